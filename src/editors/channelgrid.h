#pragma once
// The grid of all memory channels: a table view over the channel table model, one row
// per channel, one column per channel field. A delegate opens each cell's editor in
// place: a text editor for the frequencies and the name, a list for the other fields,
// the tone list for the tones. Typed and picked values go through the document into
// the image, by the same rules as in every other editor.
#include "editors/channeltablemodel.h"
#include "widgets/childform.h"
#include <QWidget>

class ChannelGridDelegate;
class ImageDocument;
class QComboBox;
class QTableView;
class ToneBox;

class TfChInfo : public QWidget, public ChildForm
{
    Q_OBJECT
public:
    explicit TfChInfo(ImageDocument &document, QWidget *parent = nullptr);
    ~TfChInfo() override;

    // Commits a pending in-cell edit and closes an open list editor.
    void FormDeactivate() override;
    // Show one row, or every row, from the image anew.
    void LoadRow(int channel) override;
    void LoadAllRows() override;

    static constexpr int ValueRole = ChannelTableModel::ValueRole;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ChannelGridDelegate;

    void buildForm();
    void buildColumns();

    // A typed text is committed to a cell.
    void gvDataSetForeText(int row, int column, const QString &text);
    void commitRx(int row, const QString &text);
    void commitTx(int row, const QString &text);
    // Shows the message of a checked frequency; false when there was none.
    bool reportFrequency(int problem);
    void writeField(int row, int column, const QString &text);

    // A list editor's item was chosen (the tone list: picked or typed).
    void ComBoxSetData(int row, int column, int index);
    void ComBoxDblClick(ToneBox *box, int row, int column, const QString &tone);
    void commitTypedTone(ToneBox *box, int row, int column);

    void gvDataSelectCell(const QModelIndex &index);
    void gvDataMouseDown(const QModelIndex &index);
    void ShowCellEditor(const QModelIndex &index);
    void syncCurrentChannel(int row);
    bool keyAllowed(int column, QChar c) const;

    ImageDocument &m_document;
    ChannelTableModel *m_model = nullptr;
    QTableView *gvData = nullptr;
    ChannelGridDelegate *m_delegate = nullptr;
    bool m_built = false;
    bool m_placed = false;
    bool m_committing = false;
};
