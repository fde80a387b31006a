#pragma once
// A table pasted into the channel grid: tab-separated text from this grid, from a
// spreadsheet or from CHIRP's grid (or CHIRP's CSV). Its rows go to the current
// channel and the ones after it; its columns go to the grid's columns in their order
// from the current one, or by name when the first line is a header: the grid's
// captions in any language the program has, or CHIRP's column names, read as the CSV
// import reads them. Every cell is stored through the edit of its column, as a paste
// stores values: a cell whose text is not a value of its column, or whose typing
// would be corrected after a message, is left out and listed, never made into
// something else; the other cells are stored. RX and TX of a row go together. Only an
// empty RX cell of a row that is itself empty empties a channel.
#include "image/chirpcsv.h"
#include <QList>
#include <QString>
#include <QStringList>

class ChannelTableModel;
class RadioImage;
struct CsvRecord;
struct EditOutcome;

struct PasteRefusal
{
    enum Reason {
        NotNumber,
        OutsideBand,
        TxTooFar,
        ChannelEmpty,
        NotInList,
        ChirpRow,
        RxLeavesTxTooFar,   // an RX cell: the channel's TX would be more than 70 MHz away
        NotShown,           // a name with characters the radio cannot show
        RxNotPasted,        // a cell of a row whose RX cell was left out
    };
    int channel = 0;
    int column = -1;   // the grid column; -1 for a CHIRP row as a whole
    Reason reason = NotNumber;
    CsvSkip chirp;     // ChirpRow: why, as the CSV import says it
};

struct PasteOutcome
{
    int firstChannel = 0;
    int lastChannel = 0;    // the last channel a row went to; below firstChannel when none
    int leftOut = 0;        // rows past the last memory channel
    QList<int> columns;     // the grid columns the cells went to
    QList<PasteRefusal> refused;
    bool stored = false;    // some cell or row was stored
};

class GridPaste
{
public:
    // The grid's texts: its captions and list items in the window's language (a
    // language file's name, empty for the built-in texts), and those of every language
    // file (and the built-in texts) for headers and list items.
    GridPaste(const ChannelTableModel &model, const QString &windowsLanguage);

    // Stores the table into the image from channel firstChannel and grid column
    // firstColumn (which a header overrides).
    PasteOutcome apply(RadioImage &image, QList<CsvRecord> rows, int firstChannel, int firstColumn) const;

private:
    struct Cell
    {
        int column;
        QString text;
    };
    // One row of cells onto a channel, RX first.
    void pasteRow(RadioImage &image, int channel, const QList<Cell> &cells, PasteOutcome &outcome) const;
    // A cell other than RX (and TX, when it went with RX).
    EditOutcome pasteCell(RadioImage &image, int channel, const Cell &cell) const;
    // The grid column a header's name stands for; -1 for none.
    int columnOfTitle(const QString &title) const;
    // The item a list cell's text names, in any language; -1 for none (not for tones).
    int listItem(int column, const QString &text) const;

    QList<QStringList> m_titles;            // per column, every language's caption
    QList<QList<QStringList>> m_items;      // per column, every language's list
    QList<int> m_shownColumns;              // the grid's visible columns, in order
};
