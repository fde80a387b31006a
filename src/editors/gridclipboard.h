#pragma once
// What the channel grid puts on the clipboard: the selected cells as tab-separated
// text in the grid's words, a line a row (whole rows with the grid's captions first),
// and the channels of the selected rows as CHIRP CSV (text/csv), for programmers that
// read CHIRP's format. Whole channels taken out of the grid (a cut) go along as they
// are in the image too, so that a paste gives them back byte for byte.
#include <QList>
#include <QString>

class ChannelTableModel;
class QMimeData;
class RadioImage;

// The clipboard format of whole channels as the image holds them.
extern const QString ChannelsMimeType;

// rows are channel rows (0..), columns grid columns, both in order. wholeChannels:
// the rows' channels as the image holds them as well.
QMimeData *GridCopyData(const ChannelTableModel &model, const RadioImage &image, const QList<int> &rows,
                        const QList<int> &columns, bool wholeRows, bool wholeChannels = false);
