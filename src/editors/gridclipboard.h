#pragma once
// What the channel grid puts on the clipboard: the selected cells as tab-separated
// text in the grid's words, a line a row (whole rows with the grid's captions first),
// and the channels of the selected rows as CHIRP CSV (text/csv), for programmers that
// read CHIRP's format.
#include <QList>

class ChannelTableModel;
class QMimeData;
class RadioImage;

// rows are channel rows (0..), columns grid columns, both in order.
QMimeData *GridCopyData(const ChannelTableModel &model, const RadioImage &image, const QList<int> &rows,
                        const QList<int> &columns, bool wholeRows);
