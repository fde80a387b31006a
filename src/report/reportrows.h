#pragma once
// The rows of the printed report, made from an image: the header row of the
// radio-information window, then the rows of the key-function, VOX and
// optional-function windows (group 9) and of the channel grid (group 8), each as
// that window shows the image, in the language the windows are shown in.
#include "report/printtables.h"
#include <QString>

class RadioImage;

struct ReportTexts
{
    // The language file the window texts come from; empty while the windows are
    // not translated (they then show their built-in texts).
    QString languageName;
    // The header's title.
    QString productName;
    // The channel group's heading: the message texts "Channel" and "Info" joined.
    QString channelGroup;
};

PrintTables FillPrintTables(const RadioImage &image, const ReportTexts &texts);

// The channel table of the same image, in the same words: the report's header row,
// the grid's captions and alignments, and a line for each channel that holds data.
ChannelTable FillChannelTable(const RadioImage &image, const ReportTexts &texts);

// Both, for a print command that lets the user choose; the report is chosen.
Printout MakePrintout(const RadioImage &image, const ReportTexts &texts);
