#pragma once
// The two in-memory tables the printed report is laid out from: one header row
// per print and any number of label/value rows in groups; and the channel table,
// one line per channel, which prints instead when the user chooses it.
#include <QList>
#include <QString>
#include <QStringList>

struct PrintHeaderRow
{
    QString Title, AField, AValue, BField, BValue, CField, CValue, DFiled, DValue;
};

struct PrintItemRow
{
    int TypeID = 0;
    QString TypeName, AField, AValue, BField, BValue;
};

// The report's groups: the key, VOX and optional-function rows share one heading,
// the memory channels have their own.
constexpr int PrintSettingsGroup = 9;
constexpr int PrintChannelGroup = 8;

struct PrintTables
{
    QList<PrintHeaderRow> myMain;
    QList<PrintItemRow> myAdo;

    // Append a row. The fields have fixed sizes (in characters): a longer value is
    // cut to its field's size.
    void addHeader(PrintHeaderRow row);
    void addItem(PrintItemRow row);
};


// The channel table: under the report's page header, the grid's captions and one
// line per channel that holds data, each cell as the grid shows it.
struct ChannelTable
{
    PrintHeaderRow header;
    QStringList captions;
    QList<int> alignments;       // Qt alignment flags, one per column
    QList<QStringList> rows;
};

// What a print command puts on paper: the report by default, or the channel table;
// both are made from the same image, so a preview can switch between them.
struct Printout
{
    enum Kind { Report, Table };
    Kind kind = Report;
    PrintTables report;
    ChannelTable table;
};
