/*
 * Turns a pasted table into edits of an image's channels. The constructor gathers every column's
 * titles and list items in every language, so pasted text is matched whatever language it came in.
 * apply chooses a path: a CHIRP header hands the rows to the CSV import; otherwise cells are put
 * to columns by a header row or from the current column on. Each row then goes through pasteRow
 * and pasteCell, which record refusals in the PasteOutcome and carry on rather than stop.
 */
#include "editors/gridpaste.h"
#include "core/formtexts.h"
#include "core/settings.h"
#include "editors/channeltablemodel.h"
#include "image/channelcodec.h"
#include "image/channeledits.h"
#include "image/csvfile.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "report/windowtexts.h"
#include "widgets/windowwords.h"
#include <algorithm>

using Model = ChannelTableModel;

namespace {

bool sameText(const QString &a, const QString &b)
{
    // Blanks around the texts and letter case are ignored, so " wide" matches "Wide".
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

PasteRefusal::Reason refusalOf(const EditOutcome &o, int column)
{
    switch (o.reason) {
    case EditOutcome::NotNumber: return PasteRefusal::NotNumber;
    case EditOutcome::AboveBand:
    case EditOutcome::BelowBand: return PasteRefusal::OutsideBand;
    case EditOutcome::TxTooFar:
        // On the RX column, TxTooFar means the new RX would leave the channel's TX too far away,
        // so it gets its own reason.
        return column == Model::ColRx ? PasteRefusal::RxLeavesTxTooFar : PasteRefusal::TxTooFar;
    case EditOutcome::ChannelEmpty: return PasteRefusal::ChannelEmpty;
    case EditOutcome::BadCharacter:
    case EditOutcome::TooLong: return PasteRefusal::NotShown;
    default: return PasteRefusal::NotInList;
    }
}

EditOutcome notInList()
{
    EditOutcome o;
    o.result = EditOutcome::Refused;
    o.reason = EditOutcome::NotInList;
    return o;
}

} // namespace

GridPaste::GridPaste(const ChannelTableModel &model, const QString &windowsLanguage)
    : m_titles(Model::ColumnCount), m_items(Model::ColumnCount)
{
    // The built-in texts, then every language file's, the window's own first.
    QStringList displayNames, languages;
    ListLanguages(windowsLanguage, displayNames, languages);
    // The window's language is moved to the front without appearing twice. The built-in texts, the
    // empty language, are added last unless the window's language is the built-in one and so
    // already first.
    languages.removeAll(windowsLanguage);
    languages.prepend(windowsLanguage);
    if (!windowsLanguage.isEmpty())
        languages.append(QString());
    for (const QString &language : std::as_const(languages)) {
        const FormTexts texts(language, windowtexts::GridWindow.name);
        const QStringList titles = texts.items(windowtexts::GridColumns, windowtexts::GridColumnDefinitions());
        for (int c = 0; c < Model::ColumnCount; ++c) {
            // Each column gets one title per language, in the same order. value() gives an empty
            // title when a language has fewer, and columnOfTitle skips empty titles.
            m_titles[c].append(titles.value(c));
            const int list = Model::listOf(c);
            if (list >= 0) {
                const ListOf &of = windowtexts::GridLists().at(list);
                // An item's index is the same in every language's list, so listItem can return the
                // index from whichever language matched.
                m_items[c].append(texts.items(of.name, of.items, of.tag));
            }
        }
    }
    for (int c = 0; c < Model::ColumnCount; ++c) {
        // m_shownColumns, in model order, is the order cells fill when no header names the
        // columns.
        if (model.columnWidth(c) >= 0)
            m_shownColumns.append(c);
    }
}

int GridPaste::columnOfTitle(const QString &title) const
{
    for (int c = 0; c < Model::ColumnCount; ++c) {
        for (const QString &t : m_titles[c]) {
            // The first column with a matching title in any language wins; -1 means no column.
            if (!t.isEmpty() && sameText(t, title))
                return c;
        }
    }
    return -1;
}

int GridPaste::listItem(int column, const QString &text) const
{
    for (const QStringList &items : m_items[column]) {
        for (int i = 0; i < items.size(); ++i) {
            // Returns the item's index in the list, or -1 when no language's list holds the text.
            if (sameText(items[i], text))
                return i;
        }
    }
    return -1;
}

PasteOutcome GridPaste::apply(RadioImage &image, QList<CsvRecord> rows, int firstChannel, int firstColumn) const
{
    PasteOutcome outcome;
    outcome.firstChannel = firstChannel;
    outcome.lastChannel = firstChannel - 1;
    if (rows.isEmpty())
        return outcome;
    // The last channel a paste may reach is the image's count or LastMemoryChannel, whichever is
    // lower.
    const int last = std::min(image.ChannelCount, int(imagemap::LastMemoryChannel));

    // A header of CHIRP's: each row is a channel as the CSV import reads it.
    if (IsChirpHeader(rows.first().fields)) {
        // The first row is CHIRP's header. Pasting at 198 with a last channel of 200 gives a fit
        // of 3; five data rows then leave 2 out, and the header plus three rows are kept.
        const int fit = std::max(0, last - firstChannel + 1);
        outcome.leftOut = std::max(0, int(rows.size()) - 1 - fit);
        rows = rows.mid(0, fit + 1);
        const CsvImportPlan plan = ReadChirpRecords(image, rows, firstChannel);
        for (const CsvSkip &skip : plan.skipped) {
            // The record's line is its row of the table.
            const int row = int(std::find_if(rows.begin(), rows.end(), [&](const CsvRecord &r) { return r.line == skip.line; })
                                - rows.begin());
            outcome.refused.append({firstChannel + row - 1, -1, PasteRefusal::ChirpRow, skip});
        }
        ApplyCsvImport(image, plan, false);
        outcome.stored = plan.usable();
        // The last channel is the first plus the number of data rows minus one.
        outcome.lastChannel = firstChannel + int(rows.size()) - 2;
        return outcome;
    }

    // The grid's own columns: by a header's names, or from the current column on.
    // A header names at least one column and holds no number.
    QList<int> columns;
    // A first row is a header when a field matches a column title and no field reads as a number.
    // "RX Frequency, Name" is a header; "145.500, Repeater" is not.
    bool header = false, numbers = false;
    for (const QString &name : rows.first().fields) {
        const int column = columnOfTitle(name);
        columns.append(column);
        header = header || column >= 0;
        numbers = numbers || parseDecimal(name.trimmed()).has_value();
    }
    header = header && !numbers;
    if (header) {
        rows.removeFirst();
    } else {
        columns.clear();
        // A current column that is not shown starts the fill at the first shown column.
        const int start = int(std::max(qsizetype(0), m_shownColumns.indexOf(firstColumn)));
        for (int i = start; i < m_shownColumns.size(); ++i)
            columns.append(m_shownColumns[i]);
    }
    // outcome.columns keeps each known column once; pasteClipboard selects these columns.
    for (const int c : std::as_const(columns)) {
        if (c >= 0 && !outcome.columns.contains(c))
            outcome.columns.append(c);
    }

    for (int r = 0; r < rows.size(); ++r) {
        const int channel = firstChannel + r;
        if (channel > last) {
            // Rows past the last channel are counted as left out and are not pasted.
            outcome.leftOut = int(rows.size()) - r;
            break;
        }
        // The cells that go to a column that takes a value, RX first: the other
        // cells of a new channel need it there.
        QList<Cell> cells;
        for (int i = 0; i < columns.size() && i < rows[r].fields.size(); ++i) {
            // Cells under titles that match no column (-1) and under columns up to "No." are
            // dropped.
            if (columns[i] > Model::ColNo)
                cells.append({columns[i], rows[r].fields[i]});
        }
        // The stable sort moves the RX cell to the front and keeps the other cells in their pasted
        // order.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Cell &a, const Cell &b) { return (a.column == Model::ColRx) > (b.column == Model::ColRx); });
        pasteRow(image, channel, cells, outcome);
        // lastChannel advances even when every cell of the row was refused, so the selection and
        // message cover the row.
        outcome.lastChannel = channel;
    }
    return outcome;
}

// RX makes, moves or (from an empty row) empties a channel; TX of the same row is
// held to it. A row whose RX is left out leaves the channel it would have changed as
// it is. The other cells need a channel with data; an empty one asks nothing of an
// empty channel, and leaves RX and a list as they are.
void GridPaste::pasteRow(RadioImage &image, int channel, const QList<Cell> &cells, PasteOutcome &outcome) const
{
    const auto refuse = [&](const Cell &cell, PasteRefusal::Reason reason) {
        outcome.refused.append({channel, cell.column, reason, {}});
    };
    const auto take = [&](const Cell &cell, const EditOutcome &o) {
        if (o.stored())
            outcome.stored = true;
        else
            refuse(cell, refusalOf(o, cell.column));
        return o.stored();
    };
    const auto find = [&cells](int column) -> const Cell * {
        const auto it = std::find_if(cells.begin(), cells.end(), [column](const Cell &c) { return c.column == column; });
        return it == cells.end() ? nullptr : &*it;
    };
    const Cell *rx = find(Model::ColRx);
    // A row of blanks empties the channel only if it has an RX cell. Otherwise it changes nothing.
    if (std::all_of(cells.begin(), cells.end(), [](const Cell &c) { return c.text.trimmed().isEmpty(); })) {
        if (rx)
            take(*rx, EditErase(image, channel));
        return;
    }
    // hadData is taken before any edit, since the RX edit can give an empty channel data.
    const bool hadData = !IsChannelEmpty(image, channel);
    const EditRules rules = EditRules::refusing();
    const Cell *tx = find(Model::ColTx);
    const Cell *txTaken = nullptr;
    bool rxLeftOut = false;
    if (rx && !rx->text.trimmed().isEmpty()) {
        // RX and TX go in together first, so a pair that fits only as a pair is taken. Without a
        // TX cell, the default outcome is never looked at.
        const EditOutcome both = tx ? EditRxTx(image, channel, rx->text, tx->text, rules) : EditOutcome();
        if (tx && both.stored()) {
            outcome.stored = true;
            txTaken = tx;
        } else if (tx && both.field == FieldTxFrequency) {
            // RX on its own; the TX cell is left out.
            refuse(*tx, refusalOf(both, Model::ColTx));
            txTaken = tx;
            rxLeftOut = !take(*rx, EditRx(image, channel, rx->text, rules));
        } else {
            // This covers both a refusal on RX itself and a row with no TX cell; RX is refused or
            // stored on its own.
            rxLeftOut = !take(*rx, tx ? both : EditRx(image, channel, rx->text, rules));
        }
    }
    for (const Cell &cell : cells) {
        if (&cell == rx || &cell == txTaken)
            continue;
        const bool empty = cell.text.trimmed().isEmpty();
        const bool fixedList = Model::isListColumn(cell.column) && !Model::isToneColumn(cell.column);
        // A blank in a tone, TX or name cell still goes on to pasteCell for a channel with data.
        // Blanks in RX and in fixed lists are skipped.
        if (empty && (cell.column == Model::ColRx || fixedList || IsChannelEmpty(image, channel)))
            continue;
        // When RX is refused on a channel that had data, no other cell changes it. When the
        // channel was empty, the cells still go on, and pasteCell may refuse them because the
        // channel is empty.
        if (rxLeftOut && hadData) {
            if (!empty)
                refuse(cell, PasteRefusal::RxNotPasted);
            continue;
        }
        take(cell, pasteCell(image, channel, cell));
    }
}

EditOutcome GridPaste::pasteCell(RadioImage &image, int channel, const Cell &cell) const
{
    const EditRules rules = EditRules::refusing();
    const int field = Model::fieldOf(cell.column);
    switch (cell.column) {
    case Model::ColRx:
        return EditRx(image, channel, cell.text, rules);
    case Model::ColTx:
        return EditTx(image, channel, cell.text, rules);
    case Model::ColName:
        return EditChannelName(image, channel, cell.text, rules);
    default:
        break;
    }
    if (Model::isToneColumn(cell.column)) {
        // "None" in any language.
        QStringList none;
        // Item 0 of each language's list is its "None"; all of them are passed so that any
        // language's word is understood.
        for (const QStringList &items : m_items[cell.column])
            none.append(items.value(0));
        return EditTone(image, channel, field, cell.text, none);
    }
    const int item = listItem(cell.column, cell.text);
    if (item < 0 && !IsChannelEmpty(image, channel))
        return notInList();
    // On an empty channel, text that matches no item gives item 0.
    return EditListField(image, channel, field, std::max(item, 0));
}
