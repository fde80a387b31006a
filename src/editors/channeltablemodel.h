#pragma once
// The memory channels of the image document as a table: one row a channel, one
// column a channel field, the texts the channel grid shows. The model holds no
// channel data of its own beyond a decoded copy of each row, which it renews when the
// document says that channels changed, the grid's own changes too.
#include <QAbstractTableModel>
#include <QBrush>
#include <QList>
#include <QStringList>
#include <optional>
#include "image/channelcodec.h"

class ImageDocument;

class ChannelTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The grid's columns, in order.
    enum Column {
        ColNo, ColRx, ColTx, ColTxStop, ColDecode, ColEncode, ColPower, ColWn, ColScan,
        ColCompander, ColScrambler, ColBusyLock, ColEpilogue, ColName, ColumnCount
    };
    // Beside its text each cell has a value: the item index of a list column, the
    // presence marker "1" in the "No." column of a channel that holds data.
    static constexpr int ValueRole = Qt::UserRole;

    explicit ChannelTableModel(const ImageDocument &document, QObject *parent = nullptr);

    // The texts in the window's language: 14 titles, 14 widths and 14 alignment
    // codes; and the item list of every column that has one (empty for the others).
    void setTexts(const QStringList &columnDefinitions, const QList<QStringList> &columnItems);
    // The colour of the "No." column.
    void setNumberColour(const QBrush &brush) { m_numberColour = brush; }

    int columnWidth(int column) const;   // -1: hidden
    Qt::Alignment columnAlignment(int column) const;
    const QStringList &items(int column) const { return m_items[column]; }
    // The channel field a column writes; -1 for "No.".
    static int fieldOf(int column);
    static bool isTextColumn(int column) { return column == ColRx || column == ColTx || column == ColName; }
    static bool isListColumn(int column) { return column >= ColTxStop && column <= ColEpilogue; }
    static bool isToneColumn(int column) { return column == ColDecode || column == ColEncode; }
    // The item list a list column is edited with (windowtexts::GridList); -1 for the others.
    static int listOf(int column);
    // The item a list editor shows on a cell without a value.
    static int fallbackItem(int column);

    bool hasData(int row) const;
    // The decoded channel of a row that holds data.
    const TChannel *channel(int row) const;
    // The item index a list cell holds.
    int listValue(int row, int column) const;

    // Decode one channel (1..) or all of them anew and tell the view.
    void reloadChannel(int channel);
    void reloadAll();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString text(int row, int column) const;
    void decodeAll();

    const ImageDocument &m_document;
    QStringList m_definitions;
    QList<QStringList> m_items{ColumnCount};
    QList<std::optional<TChannel>> m_rows;
    QBrush m_numberColour;
};
