/*
 * Turns parts of the image into the texts the windows show, in a given language. Captions come
 * from the FormTexts of the window's name, with the built-in caption as fallback.
 * ChannelFieldWords loads the grid window's texts once in its constructor and keeps the column
 * titles. title() maps a field to a grid column through gridColumnOf, or else to a label of the
 * frequency or editor window. value() maps list-shown values through the grid's lists (found with
 * gridListOf) or the duplex list. CsvSkipReason takes the reason's format from the import report's
 * texts, falling back to CsvSkipFormat.
 */
#include "widgets/windowwords.h"
#include "image/channelcodec.h"
#include "image/chirpcsv.h"
#include "image/tones.h"

using namespace windowtexts;

namespace {

// The grid column of a channel field, -1 for the fields the grid does not show.
int gridColumnOf(int field)
{
    // Indexed by field, each entry a grid column: field 0 gives column 1, field 2 gives -1.
    static const int Columns[] = {1, 2, -1, -1, 4, 5, 3, 11, 7, 6, 9, 10, 8, 13, 12, -1};
    // Negative or past-the-end fields give -1 instead of reading outside the table.
    return field >= 0 && field < int(std::size(Columns)) ? Columns[field] : -1;
}

// The grid's list for a channel field's values, -1 for fields shown as they are.
int gridListOf(int field)
{
    // Fields that share a list fall through to the same case.
    switch (field) {
    case FieldTxStop:
    case FieldVox: return YesNo;
    case FieldTxPower: return Power;
    case FieldBandwidth: return Bandwidth;
    case FieldScanDelete: return Scan;
    case FieldCompander:
    case FieldScrambler: return Have;
    case FieldBusyLock: return BusyLock;
    case FieldEpilogue: return Epilogue;
    default: return -1;
    }
}

} // namespace

QString WindowCaption(const QString &language, const TextOf &window)
{
    return FormTexts(language, window.name).windowCaption(QLatin1String(window.caption));
}

QString LabelCaption(const QString &language, const TextOf &window, const TextOf &label)
{
    return FormTexts(language, window.name).caption(label.name, QLatin1String(label.caption));
}

ChannelFieldWords::ChannelFieldWords(const QString &language) : m_language(language), m_grid(language, GridWindow.name)
{
    // Titles are read once here; title() only indexes into them.
    m_titles = m_grid.items(GridColumns, GridColumnDefinitions());
}

QString ChannelFieldWords::title(int field) const
{
    const int column = gridColumnOf(field);
    // A column past the end of the titles gives an empty text.
    if (column >= 0)
        return m_titles.value(column);
    if (field == FieldOffset)
        return LabelCaption(m_language, FreqWindow, FreqOffset);
    if (field == FieldDuplex)
        return LabelCaption(m_language, FreqWindow, FreqDuplex);
    // Every field without a grid column, other than offset and duplex, falls back to the editor's
    // Vox label.
    return LabelCaption(m_language, EditorWindow, EditorVox);
}

QString ChannelFieldWords::value(int field, const QString &value) const
{
    // Duplex values are indices into the frequency window's duplex list; text that is not a number
    // reads as 0, and an index outside the list returns the value as given.
    if (field == FieldDuplex)
        return FormTexts(m_language, FreqWindow.name)
            .items(FreqDuplexList.name, FreqDuplexList.items)
            .value(value.toInt(), value);
    if (field == FieldDecodeTone || field == FieldEncodeTone) {
        const int index = toneIndexOf(value);
        // Only tone index 0 is replaced by the grid's translated first tone; every other tone
        // keeps its text.
        return index == 0 ? tone(0) : value;
    }
    const int list = gridListOf(field);
    if (list < 0)
        return value;
    const ListOf &of = GridLists().at(list);
    // As with duplex, an index outside the list returns the original value.
    return m_grid.items(of.name, of.items, of.tag).value(value.toInt(), value);
}

QString ChannelFieldWords::tone(int index) const
{
    const ListOf &of = GridLists().at(Tone);
    // An index outside the tone list gives an empty text.
    return m_grid.items(of.name, of.items, of.tag).value(index);
}

QString CsvSkipReason(const QString &language, const CsvSkip &skip)
{
    // One pass over the format: a value that holds "%2" is shown as it is.
    const QString format = FormTexts(language, "fImportReport")
                               .item("lbTexts", ImportReportReasonsFrom + skip.reason)
                               .value_or(CsvSkipFormat(skip.reason));
    // A missing report item falls back to CsvSkipFormat for the same reason.
    return CsvSkipReasonText(skip, format);
}
