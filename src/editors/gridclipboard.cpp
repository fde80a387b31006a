/*
 * Builds the clipboard data for a grid copy or cut in one pass over the rows. Each row adds a
 * tab-separated line of the model's display texts and, when its channel decodes, a CHIRP CSV line
 * numbered by channel. The image's own bytes for the channels are added only when the caller asks
 * for whole channels.
 */
#include "editors/gridclipboard.h"
#include "editors/channeltablemodel.h"
#include "image/channelcodec.h"
#include "image/channelrows.h"
#include "image/chirpcsv.h"
#include "image/csvfile.h"
#include <QMimeData>

const QString ChannelsMimeType = QStringLiteral("application/x-ze4k-channels");

QMimeData *GridCopyData(const ChannelTableModel &model, const RadioImage &image, const QList<int> &rows,
                        const QList<int> &columns, bool wholeRows, bool wholeChannels)
{
    const auto line = [](const QStringList &cells) { return cells.join(QLatin1Char('\t')) + QLatin1Char('\n'); };
    QString text;
    if (wholeRows) {
        QStringList titles;
        for (const int c : columns)
            titles << model.headerData(c, Qt::Horizontal).toString();
        text += line(titles);
    }
    QString csv = CsvLine(ChirpHeader());
    for (const int r : rows) {
        QStringList cells;
        for (const int c : columns)
            cells << model.index(r, c).data().toString();
        text += line(cells);
        TChannel channel;
        // Channel numbers are row plus one. A row whose channel does not decode is still in the
        // text but not in the CSV, which then may hold only its header line.
        if (DecodeChannel(image, r + 1, channel))
            csv += CsvLine(ChirpRow(r + 1, channel));
    }
    auto *data = new QMimeData;
    data->setText(text);
    data->setData(QStringLiteral("text/csv"), csv.toUtf8());
    if (wholeChannels) {
        QList<int> channels;
        for (const int r : rows)
            channels.append(r + 1);
        data->setData(ChannelsMimeType, ChannelsData(image, channels));
    }
    return data;
}
