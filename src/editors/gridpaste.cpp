#include "editors/gridpaste.h"
#include "core/formtexts.h"
#include "core/settings.h"
#include "editors/channeltablemodel.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/csvfile.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "report/windowtexts.h"
#include "widgets/windowwords.h"
#include <algorithm>

using Model = ChannelTableModel;

namespace {

// What the keys of a cell would have let through: digits and the point in a
// frequency, name characters in a name.
QString typedKeys(int column, const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        const bool allowed = column == Model::ColName ? IsNameCharacter(c) : (c.isDigit() || c == QLatin1Char('.'));
        if (allowed)
            kept += c;
    }
    return kept;
}

bool sameText(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

GridPaste::GridPaste(const ChannelTableModel &model)
    : m_titles(Model::ColumnCount), m_items(Model::ColumnCount)
{
    // The built-in texts, then every language file's, the window's own first.
    QStringList displayNames, languages;
    ListLanguages(displayNames, languages);
    languages.removeAll(WindowsLanguage());
    languages.prepend(WindowsLanguage());
    if (!WindowsLanguage().isEmpty())
        languages.append(QString());
    for (const QString &language : std::as_const(languages)) {
        const FormTexts texts(language, windowtexts::GridWindow.name);
        const QStringList titles = texts.items(windowtexts::GridColumns, windowtexts::GridColumnDefinitions());
        for (int c = 0; c < Model::ColumnCount; ++c) {
            m_titles[c].append(titles.value(c));
            const int list = Model::listOf(c);
            if (list >= 0) {
                const ListOf &of = windowtexts::GridLists().at(list);
                m_items[c].append(texts.items(of.name, of.items, of.tag));
            }
        }
    }
    for (int c = 0; c < Model::ColumnCount; ++c) {
        if (model.columnWidth(c) >= 0)
            m_shownColumns.append(c);
    }
}

int GridPaste::columnOfTitle(const QString &title) const
{
    for (int c = 0; c < Model::ColumnCount; ++c) {
        for (const QString &t : m_titles[c]) {
            if (!t.isEmpty() && sameText(t, title))
                return c;
        }
    }
    return -1;
}

int GridPaste::listItem(int column, const QString &text) const
{
    for (const QStringList &items : m_items[column]) {
        if (Model::isToneColumn(column)) {
            const int tone = ToneIndexOfText(text, items.value(0), -1);
            if (tone >= 0)
                return tone;
            continue;
        }
        for (int i = 0; i < items.size(); ++i) {
            if (sameText(items[i], text))
                return i;
        }
    }
    return -1;
}

PasteOutcome GridPaste::apply(RadioImage &image, const QString &text, int firstChannel, int firstColumn) const
{
    PasteOutcome outcome;
    outcome.firstChannel = firstChannel;
    outcome.lastChannel = firstChannel - 1;
    QList<CsvRecord> rows = ParseTabText(text);
    if (rows.isEmpty())
        return outcome;
    const int last = std::min(image.ChannelCount, int(imagemap::LastMemoryChannel));

    // A header of CHIRP's: each row is a channel as the CSV import reads it.
    if (IsChirpHeader(rows.first().fields)) {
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
        outcome.lastChannel = firstChannel + int(rows.size()) - 2;
        return outcome;
    }

    // The grid's own columns: by a header's names, or from the current column on.
    // A header names at least one column and holds no number.
    QList<int> columns;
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
        const int start = int(std::max(qsizetype(0), m_shownColumns.indexOf(firstColumn)));
        for (int i = start; i < m_shownColumns.size(); ++i)
            columns.append(m_shownColumns[i]);
    }
    for (const int c : std::as_const(columns)) {
        if (c >= 0 && !outcome.columns.contains(c))
            outcome.columns.append(c);
    }
    // RX first in every row: the other cells of a new channel need it there.
    QList<int> order;
    for (int i = 0; i < columns.size(); ++i)
        order.append(i);
    std::stable_sort(order.begin(), order.end(), [&columns](int a, int b) {
        return (columns[a] == Model::ColRx) > (columns[b] == Model::ColRx);
    });

    for (int r = 0; r < rows.size(); ++r) {
        const int channel = firstChannel + r;
        if (channel > last) {
            outcome.leftOut = int(rows.size()) - r;
            break;
        }
        for (const int i : std::as_const(order)) {
            if (i < rows[r].fields.size() && columns[i] >= 0)
                pasteCell(image, channel, columns[i], rows[r].fields[i], outcome);
        }
        outcome.lastChannel = channel;
    }
    return outcome;
}

// Typing one cell: RX makes, moves or (empty) erases a channel and keeps its TX; TX
// lies on RX's step within 70 MHz; the other cells need a channel with data.
void GridPaste::pasteCell(RadioImage &image, int channel, int column, const QString &text, PasteOutcome &outcome) const
{
    const auto refuse = [&](PasteRefusal::Reason reason) { outcome.refused.append({channel, column, reason, {}}); };
    const auto checked = [&](const QString &typed, double *mhz) {
        const FrequencyCheck check = CheckFrequency(image, typed);
        if (check.problem == FrequencyCheck::NotNumber)
            refuse(PasteRefusal::NotNumber);
        else if (check.problem != FrequencyCheck::InBand)
            refuse(PasteRefusal::OutsideBand);
        *mhz = check.value;
        return check.problem == FrequencyCheck::InBand;
    };
    TChannel held;
    const bool hasData = DecodeChannel(image, channel, held);
    const QString typed = column == Model::ColRx || column == Model::ColTx || column == Model::ColName
                              ? typedKeys(column, text)
                              : text.trimmed();
    // An empty cell is what an empty channel's row holds: it asks nothing of an empty
    // channel, and leaves a list as it is.
    if (typed.trimmed().isEmpty() && column != Model::ColRx
        && (!hasData || (Model::isListColumn(column) && !Model::isToneColumn(column))))
        return;
    switch (column) {
    case Model::ColNo: return;
    case Model::ColRx: {
        if (typed.trimmed().isEmpty()) {
            if (hasData)
                EraseChannel(image, channel);
            return;
        }
        double rx = 0.0;
        if (!checked(typed, &rx))
            return;
        rx = RoundFrequency(0, rx);
        SetChannelRx(image, channel, rx);
        if (hasData) {
            const double tx = RoundFrequency(StepClass(rx), held.TxFrequency);
            if (!TxWithinReach(rx, tx))
                SetChannelTx(image, channel, ClampTxToRx(rx, tx));
        }
        return;
    }
    case Model::ColTx: {
        if (!hasData)
            return refuse(PasteRefusal::ChannelEmpty);
        double tx = held.RxFrequency;
        if (!typed.isEmpty()) {
            if (!checked(typed, &tx))
                return;
            tx = RoundFrequency(StepClass(held.RxFrequency), tx);
            if (!TxWithinReach(held.RxFrequency, tx))
                return refuse(PasteRefusal::TxTooFar);
        }
        WriteChannelField(image, channel, FieldTxFrequency, mhzText(tx));
        return;
    }
    case Model::ColName:
        if (!hasData)
            return refuse(PasteRefusal::ChannelEmpty);
        WriteChannelField(image, channel, FieldName, CleanChannelName(typed));
        return;
    default: {
        if (!hasData)
            return refuse(PasteRefusal::ChannelEmpty);
        const int item = listItem(column, typed);
        if (item < 0)
            return refuse(PasteRefusal::NotInList);
        WriteChannelField(image, channel, Model::fieldOf(column), QString::number(item));
        return;
    }
    }
}
