/*
 * Builds from one image everything the print command needs. FillPrintTables writes the header row,
 * then the key row, the VOX and optional-function rows, and the channel rows, each using the
 * captions and list items for the report's language and window. FillChannelTable builds the
 * one-line-per-channel table from the same grid texts, with the same cut header. MakePrintout
 * holds both, so a preview can switch between them.
 */
#include "report/reportrows.h"
#include "core/formtexts.h"
#include "image/channelcodec.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "image/settingsblock.h"
#include "report/windowtexts.h"

using namespace windowtexts;

namespace {

// The item a list shows for a byte: item i for the value i, nothing for a value
// the list has no item for.
QString chosenItem(const QStringList &items, int value)
{
    // For example, a value of 3 with a three-item list gives an empty cell.
    return value < items.size() ? items.at(value) : QString();
}

QString caption(const FormTexts &texts, const TextOf &text)
{
    return texts.caption(text.name, QLatin1String(text.caption));
}

QStringList itemsOf(const FormTexts &texts, const ListOf &list)
{
    return texts.items(list.name, list.items, list.tag);
}

void addSettingRow(PrintTables &tables, const QString &group, const QString &label, const QString &value)
{
    PrintItemRow row;
    // Every settings row has the same TypeID, so paginate gives the key, VOX and optional rows one
    // heading: the TypeName of the first of them, the key window's caption.
    row.TypeID = PrintSettingsGroup;
    row.TypeName = group;
    row.AField = label;
    row.AValue = value;
    tables.addItem(row);
}

void addListRows(PrintTables &tables, const RadioImage &image, const ReportTexts &report, const TextOf &window,
                 const QList<PrintedList> &rows)
{
    // Each window's texts are loaded separately, and that window's caption becomes the TypeName of
    // all its rows.
    const FormTexts texts(report.languageName, window.name);
    const QString group = caption(texts, window);
    for (const PrintedList &row : rows)
        addSettingRow(tables, group, caption(texts, row.label), chosenItem(itemsOf(texts, row.list), image[row.list.offset]));
}

PrintHeaderRow InfoRow(const RadioImage &image, const ReportTexts &report)
{
    const FormTexts texts(report.languageName, InfoWindow.name);
    PrintHeaderRow row;
    row.Title = report.productName;
    row.AField = caption(texts, InfoModel);
    row.AValue = image.ModelName;
    row.BField = caption(texts, InfoBand);
    row.BValue = image.BandText;
    row.CField = caption(texts, InfoSerial);
    // The D fields stay empty and are not printed in the page header.
    row.CValue = DecodeSerialNumber(image);
    return row;
}

// Key 1's list offers every function but "Light"; a function it does not offer
// shows as its first item.
void FillKeyRows(PrintTables &tables, const RadioImage &image, const ReportTexts &report)
{
    const FormTexts texts(report.languageName, KeyWindow.name);
    const QStringList functions = itemsOf(texts, KeyFunctions);
    QStringList offered = functions;
    offered.removeAt(KeyLeftOut);
    const int value = image[setting::Key1Function];
    // The stored value indexes the full list, but the display is by position in the offered list.
    // For example, with [A, Light, B] and Light left out, value 2 shows B and value 1 shows A. A
    // value past the list also shows A, through qMax.
    const int index = value < functions.size() ? offered.indexOf(functions.at(value)) : -1;
    addSettingRow(tables, caption(texts, KeyWindow), caption(texts, KeyOne), offered.value(qMax(0, index)));
}

// The channels that hold data, seven rows each under one empty first row.
void FillChannelRows(PrintTables &tables, const RadioImage &image, const ReportTexts &report)
{
    const FormTexts texts(report.languageName, GridWindow.name);
    const QStringList titles = texts.items(GridColumns, GridColumnDefinitions());
    QList<QStringList> lists;
    for (const ListOf &list : GridLists())
        lists.append(itemsOf(texts, list));
    const auto add = [&](const QString &aField, const QString &aValue, const QString &bField, const QString &bValue) {
        PrintItemRow row;
        row.TypeID = PrintChannelGroup;
        row.TypeName = report.channelGroup;
        row.AField = aField;
        row.AValue = aValue;
        row.BField = bField;
        row.BValue = bValue;
        tables.addItem(row);
    };
    // Titles of the grid's columns: No., RX, TX, TX Stop, Dec, Enc, Power, W/N, Scan,
    // Compander, Scrambler, Busy Lock.
    const auto title = [&titles](int column) { return titles.value(column); };
    // A value the list has no item for shows as an empty cell.
    const auto item = [&lists](GridList list, int value) { return lists.at(list).value(value); };

    // The empty first row sits directly under the channel group heading.
    add(QString(), QString(), QString(), QString());
    for (int n = 1; n <= image.ChannelCount; ++n) {
        TChannel c;
        // A channel that does not decode is left out, and the numbering keeps the channel's own
        // number n.
        if (!DecodeChannel(image, n, c))
            continue;
        // A row of its own, such as the No. title followed by 5, opens each channel's block of
        // seven rows.
        add(title(0) + QString::number(n), QString(), QString(), QString());
        add(title(1), mhzText(c.RxFrequency), title(2), mhzText(c.TxFrequency));
        add(title(3), item(YesNo, c.TxStop), title(4), item(Tone, c.DecodeTone));
        add(title(5), item(Tone, c.EncodeTone), title(6), item(Power, c.TxPower));
        add(title(7), item(Bandwidth, c.Bandwidth), title(8), item(Scan, c.ScanDelete));
        add(title(9), item(Have, c.Compander), title(10), item(Have, c.Scrambler));
        add(title(11), item(BusyLock, c.BusyLock), QString(), QString());
    }
}

// Qt's alignment for a grid column's code: 1 left, 2 centred, 3 right.
int alignmentOf(const QString &code)
{
    const int vertical = Qt::AlignVCenter;
    if (code == QLatin1String("1"))
        return Qt::AlignLeft | vertical;
    if (code == QLatin1String("3"))
        return Qt::AlignRight | vertical;
    // Any other code, including an empty one, centres the cell.
    return Qt::AlignHCenter | vertical;
}

} // namespace

ChannelTable FillChannelTable(const RadioImage &image, const ReportTexts &report)
{
    ChannelTable table;
    // The report's header row, cut to its fields as the report cuts it.
    PrintTables header;
    header.addHeader(InfoRow(image, report));
    table.header = header.myMain.first();

    const FormTexts texts(report.languageName, GridWindow.name);
    const QStringList definitions = texts.items(GridColumns, GridColumnDefinitions());
    // The definitions hold columnCount captions first and the alignment codes in the third
    // section. With 42 items there are 14 columns, so the Name column (13) takes its alignment
    // from item 41.
    const int columnCount = int(definitions.size()) / 3;
    // The grid's columns: No., Name, RX, TX, both tones, power, W/N, scan.
    const int columns[] = {0, 13, 1, 2, 4, 5, 6, 7, 8};
    for (int column : columns) {
        table.captions.append(definitions.value(column));
        table.alignments.append(alignmentOf(definitions.value(2 * columnCount + column)));
    }
    QList<QStringList> lists;
    for (const ListOf &list : GridLists())
        lists.append(itemsOf(texts, list));
    const auto item = [&lists](GridList list, int value) { return lists.at(list).value(value); };
    for (int n = 1; n <= image.ChannelCount; ++n) {
        TChannel c;
        if (!DecodeChannel(image, n, c))
            continue;
        // The cells follow the order of columns, so each cell lands under its own caption and
        // alignment.
        table.rows.append({QString::number(n), c.Name, mhzText(c.RxFrequency), mhzText(c.TxFrequency),
                           item(Tone, c.DecodeTone), item(Tone, c.EncodeTone), item(Power, c.TxPower),
                           item(Bandwidth, c.Bandwidth), item(Scan, c.ScanDelete)});
    }
    return table;
}

Printout MakePrintout(const RadioImage &image, const ReportTexts &texts)
{
    Printout printout;
    printout.report = FillPrintTables(image, texts);
    printout.table = FillChannelTable(image, texts);
    return printout;
}

PrintTables FillPrintTables(const RadioImage &image, const ReportTexts &texts)
{
    PrintTables tables;
    // The header must come first: paintReport takes myMain's first row. The channel rows come
    // last, so the change of TypeID starts them on a new page under their own heading.
    tables.addHeader(InfoRow(image, texts));
    FillKeyRows(tables, image, texts);
    addListRows(tables, image, texts, VoxWindow, VoxRows());
    addListRows(tables, image, texts, OptWindow, OptRows());
    FillChannelRows(tables, image, texts);
    return tables;
}
