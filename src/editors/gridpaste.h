#pragma once
// A table pasted into the channel grid: tab-separated text from this grid, from a
// spreadsheet or from CHIRP's grid. Its rows go to the current channel and the ones
// after it; its columns go to the grid's columns in their order from the current one,
// or by name when the first line is a header: the grid's captions in any language the
// program has, or CHIRP's column names, read as the CSV import reads them. Every cell
// goes through the rules of typing that cell; a cell whose typing would be refused (or
// corrected with a message) is left out and listed, all others are stored.
#include "image/chirpcsv.h"
#include <QList>
#include <QString>
#include <QStringList>

class ChannelTableModel;
class RadioImage;

struct PasteRefusal
{
    enum Reason { NotNumber, OutsideBand, TxTooFar, ChannelEmpty, NotInList, ChirpRow };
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
};

class GridPaste
{
public:
    // The grid's texts: its captions and list items in the window's language, and
    // those of every language file (and the built-in texts) for headers and list items.
    explicit GridPaste(const ChannelTableModel &model);

    // Stores the table into the image from channel firstChannel and grid column
    // firstColumn (which a header overrides).
    PasteOutcome apply(RadioImage &image, const QString &text, int firstChannel, int firstColumn) const;

private:
    void pasteCell(RadioImage &image, int channel, int column, const QString &text, PasteOutcome &outcome) const;
    // The grid column a header's name stands for; -1 for none.
    int columnOfTitle(const QString &title) const;
    // The item a list cell's text names, in any language; -1 for none.
    int listItem(int column, const QString &text) const;

    QList<QStringList> m_titles;            // per column, every language's caption
    QList<QList<QStringList>> m_items;      // per column, every language's list
    QList<int> m_shownColumns;              // the grid's visible columns, in order
};
