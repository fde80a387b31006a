/*
 * Presents the document's memory channels as a Qt table model in which each row keeps a decoded
 * copy of one channel, or nothing when that channel does not decode, and cell texts are formatted
 * from that copy on demand. The document's signals drive the refresh: a changed channel re-decodes
 * its one row, while a bulk change or a replaced image re-decodes every row and resets the model
 * only when the channel count differs. Column titles, widths, alignment codes and list item texts
 * arrive through setTexts, and a list cell shows the item text at the index its decoded field
 * holds.
 */
#include "editors/channeltablemodel.h"
#include "image/imagedocument.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "report/windowtexts.h"

namespace {

// Code 1 aligns left and code 3 aligns right; any other code, including the 0 of a missing or
// non-numeric entry, centres the text.
Qt::Alignment alignmentOf(int code)
{
    switch (code) {
    case 1: return Qt::AlignLeft | Qt::AlignVCenter;
    case 3: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignCenter;
    }
}

// The decoded field a list column shows; its value is the editor's item index.
int listItemOf(const TChannel &ch, int column)
{
    // The decoded field is used directly as the item index, so its values must match the column's
    // item list; -1 for No., RX, TX and Name, which have no list.
    switch (column) {
    case ChannelTableModel::ColTxStop: return ch.TxStop;
    case ChannelTableModel::ColDecode: return ch.DecodeTone;
    case ChannelTableModel::ColEncode: return ch.EncodeTone;
    case ChannelTableModel::ColPower: return ch.TxPower;
    case ChannelTableModel::ColWn: return ch.Bandwidth;
    case ChannelTableModel::ColScan: return ch.ScanDelete;
    case ChannelTableModel::ColCompander: return ch.Compander;
    case ChannelTableModel::ColScrambler: return ch.Scrambler;
    case ChannelTableModel::ColBusyLock: return ch.BusyLock;
    case ChannelTableModel::ColEpilogue: return ch.Epilogue;
    default: return -1;
    }
}

} // namespace

ChannelTableModel::ChannelTableModel(const ImageDocument &document, QObject *parent)
    : QAbstractTableModel(parent), m_document(document)
{
    decodeAll();
    connect(&document, &ImageDocument::channelChanged, this, [this](int n) { reloadChannel(n); });
    connect(&document, &ImageDocument::channelsChanged, this, &ChannelTableModel::reloadAll);
    connect(&document, &ImageDocument::imageReplaced, this, &ChannelTableModel::reloadAll);
}

void ChannelTableModel::setTexts(const QStringList &columnDefinitions, const QList<QStringList> &columnItems)
{
    m_definitions = columnDefinitions;
    // QList::value gives an empty list for a missing entry, so a short columnItems leaves the
    // trailing columns without items.
    for (int c = 0; c < ColumnCount; ++c)
        m_items[c] = columnItems.value(c);
    // With no rows, index(0, 0) would be invalid, so nothing is signalled.
    if (!m_rows.isEmpty()) {
        emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
    }
}

int ChannelTableModel::columnWidth(int column) const
{
    // The definitions are three blocks of ColumnCount entries: titles 0..13, widths 14..27,
    // alignment codes 28..41. For example, the width of ColTx (2) is entry 16, and a missing entry
    // reads as 0.
    return m_definitions.value(ColumnCount + column).toInt();
}

Qt::Alignment ChannelTableModel::columnAlignment(int column) const
{
    // The code of ColName (13) is entry 2*14+13 = 41.
    return alignmentOf(m_definitions.value(2 * ColumnCount + column).toInt());
}

int ChannelTableModel::fieldOf(int column)
{
    // The order must follow the Column enum; ColNo writes no field.
    static const int Fields[ColumnCount] = {
        -1, FieldRxFrequency, FieldTxFrequency, FieldTxStop, FieldDecodeTone, FieldEncodeTone, FieldTxPower,
        FieldBandwidth, FieldScanDelete, FieldCompander, FieldScrambler, FieldBusyLock, FieldEpilogue, FieldName,
    };
    return column >= 0 && column < ColumnCount ? Fields[column] : -1;
}

int ChannelTableModel::listOf(int column)
{
    switch (column) {
    case ColTxStop: return windowtexts::YesNo;
    case ColDecode:
    case ColEncode: return windowtexts::Tone;
    case ColPower: return windowtexts::Power;
    case ColWn: return windowtexts::Bandwidth;
    case ColScan: return windowtexts::Scan;
    case ColCompander:
    case ColScrambler: return windowtexts::Have;
    case ColBusyLock: return windowtexts::BusyLock;
    case ColEpilogue: return windowtexts::Epilogue;
    default: return -1;
    }
}

int ChannelTableModel::fallbackItem(int column)
{
    // ColTxStop and ColPower fall back to item 1, every other column to item 0.
    return column == ColTxStop || column == ColPower ? 1 : 0;
}

bool ChannelTableModel::hasData(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows[row].has_value();
}

const TChannel *ChannelTableModel::channel(int row) const
{
    // The pointer goes into m_rows, so the next reload of the row can change or invalidate it.
    return hasData(row) ? &*m_rows[row] : nullptr;
}

int ChannelTableModel::listValue(int row, int column) const
{
    const TChannel *ch = channel(row);
    return ch ? listItemOf(*ch, column) : -1;
}

void ChannelTableModel::decodeAll()
{
    const RadioImage &image = m_document.image();
    // A negative channel count gives an empty table. Row r holds channel r+1.
    m_rows.resize(qMax(0, image.ChannelCount));
    for (int row = 0; row < m_rows.size(); ++row) {
        TChannel ch;
        // A channel that fails to decode becomes an empty row.
        m_rows[row] = DecodeChannel(image, row + 1, ch) ? std::optional<TChannel>(ch) : std::nullopt;
    }
}

void ChannelTableModel::reloadChannel(int channel)
{
    // Channels are numbered from 1, so channel 0 or any number beyond the table is ignored.
    const int row = channel - 1;
    if (row < 0 || row >= m_rows.size())
        return;
    TChannel ch;
    m_rows[row] = DecodeChannel(m_document.image(), channel, ch) ? std::optional<TChannel>(ch) : std::nullopt;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// A model of another size (a new model's channel count) is a new table.
void ChannelTableModel::reloadAll()
{
    // dataChanged cannot add or remove rows, so a different count needs a reset. With the same
    // count, the rows are decoded again and every cell is reported changed, so the view keeps its
    // selection and current cell.
    if (m_rows.size() != qMax(0, m_document.image().ChannelCount)) {
        beginResetModel();
        decodeAll();
        endResetModel();
        return;
    }
    decodeAll();
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
}

int ChannelTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ChannelTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString ChannelTableModel::text(int row, int column) const
{
    // The number shows even on empty rows.
    if (column == ColNo)
        return QString::number(row + 1);
    const TChannel *ch = channel(row);
    if (!ch)
        return QString();
    switch (column) {
    case ColRx: return mhzText(ch->RxFrequency);
    case ColTx: return mhzText(ch->TxFrequency);
    case ColName: return ch->Name;
    // An index of -1 or one beyond the item list gives an empty text through QList::value.
    default: return m_items[column].value(listItemOf(*ch, column));
    }
}

QVariant ChannelTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(row, column);
    case ValueRole:
        // "1" marks a row with data. Text columns and empty rows have no value.
        if (column == ColNo)
            return hasData(row) ? QStringLiteral("1") : QString();
        return isListColumn(column) && hasData(row) ? QString::number(listValue(row, column)) : QString();
    case Qt::TextAlignmentRole:
        return int(columnAlignment(column));
    case Qt::BackgroundRole:
        // Only the No. column is coloured; other cells use the view's default background.
        return column == ColNo ? QVariant(m_numberColour) : QVariant();
    default:
        return QVariant();
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections get the base class defaults.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_definitions.value(section);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

// RX takes typing in every row; the other fields only in a row that holds data.
Qt::ItemFlags ChannelTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = index.column();
    // No. is never editable, RX is always editable, and every other column needs a decoded
    // channel.
    if (column == ColRx || (column != ColNo && hasData(index.row())))
        flags |= Qt::ItemIsEditable;
    return flags;
}
