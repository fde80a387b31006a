/*
 * Links the file formats to their callers. It picks CSV or JSON for a file, exports an image in
 * either, and wraps the CSV and JSON readers in one ImportPlan that reads first and is applied
 * later. ChannelsImportWrites compares the image before and after an import to list the memory
 * channels it wrote. The file functions read whole files and write them through QSaveFile.
 */
#include "image/interchange.h"
#include "image/bytes.h"
#include "image/channelcodec.h"
#include "image/imagejson.h"
#include "image/imagemap.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <algorithm>

InterchangeFormat FormatOfFile(const QString &path, const QByteArray &content)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("json"))
        return InterchangeFormat::Json;
    if (suffix == QLatin1String("csv"))
        return InterchangeFormat::Csv;
    // With neither suffix the content decides: text whose first non-blank character is '{' is
    // JSON, anything else is CSV.
    return content.trimmed().startsWith('{') ? InterchangeFormat::Json : InterchangeFormat::Csv;
}

QByteArray ExportImage(const RadioImage &image, InterchangeFormat format)
{
    if (format == InterchangeFormat::Json)
        return QJsonDocument(ImageToJson(image)).toJson(QJsonDocument::Indented);
    return WriteChirpCsv(image).toUtf8();
}

bool ImportPlan::usable() const
{
    // Each question goes to the plan of the chosen format; the other plan stays
    // default-constructed and is never consulted.
    return format == InterchangeFormat::Json ? json.usable() : csv.usable();
}

QString ImportPlan::problem() const
{
    if (usable())
        return QString();
    if (format == InterchangeFormat::Json)
        return json.error;
    // For CSV the two failures are told apart by whether a header line was found.
    if (!csv.headerFound)
        return QStringLiteral("no CSV header line with Location and Frequency columns");
    return QStringLiteral("no row holds a channel that can be stored");
}

int ImportPlan::channelCount() const
{
    if (format == InterchangeFormat::Csv)
        return int(csv.channels.size());
    // A JSON plan without a Channels list sets no memory channels and counts 0.
    return json.channels ? int(json.channels->size()) : 0;
}

ImportPlan ReadImport(const RadioImage &image, InterchangeFormat format, const QByteArray &data)
{
    ImportPlan plan;
    plan.format = format;
    if (format == InterchangeFormat::Json)
        plan.json = ReadImageJson(image, data);
    else
        plan.csv = ReadChirpCsv(image, data);
    return plan;
}

void ApplyImport(RadioImage &image, const ImportPlan &plan, bool clearOthers)
{
    if (plan.format == InterchangeFormat::Json)
        ApplyJsonImport(image, plan.json);
    else
        ApplyCsvImport(image, plan.csv, clearOthers);
}

QList<int> ChannelsImportWrites(const ImportPlan &plan, const RadioImage &before, const RadioImage &after)
{
    // A channel counts as written when a CSV row names it, even if its bytes come out the same. No
    // channel of a JSON plan counts this way.
    const auto inFile = [&plan](int n) {
        return plan.format == InterchangeFormat::Csv
               && std::any_of(plan.csv.channels.begin(), plan.csv.channels.end(),
                              [n](const ChirpChannel &c) { return c.number == n; });
    };
    const auto changed = [&before, &after](int n) {
        const bool emptyBefore = IsChannelEmpty(before, n), emptyAfter = IsChannelEmpty(after, n);
        // When either side is empty only a change of emptiness counts, so the old bytes of an
        // empty record are not compared. Otherwise the 16-byte record is compared, and so is the
        // scan bit, channel n's being bit n-1 from ScanDeleteBits.
        if (emptyBefore || emptyAfter)
            return emptyBefore != emptyAfter;
        const auto from = before.Bytes.begin() + imagemap::channelRecord(n);
        const auto to = after.Bytes.begin() + imagemap::channelRecord(n);
        return !std::equal(from, from + imagemap::ChannelRecordSize, to)
               || bytes::bit(before.Bytes, imagemap::ScanDeleteBits, n - 1)
                      != bytes::bit(after.Bytes, imagemap::ScanDeleteBits, n - 1);
    };
    QList<int> written;
    // Channels 1 to 108 are checked in order whatever the image's ChannelCount, so the list comes
    // out ascending.
    for (int n = imagemap::FirstMemoryChannel; n <= imagemap::LastMemoryChannel; ++n) {
        if (inFile(n) || changed(n))
            written.append(n);
    }
    return written;
}

bool ReadInterchangeFile(const QString &path, QByteArray *data, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read the file (%2)").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    *data = file.readAll();
    return true;
}

bool WriteInterchangeFile(const QString &path, const QByteArray &data, QString *error)
{
    QSaveFile file(path);
    // QSaveFile writes a temporary file and replaces the target only on commit. A failed open, a
    // short write or a failed commit leaves the old file in place and reports the error string.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        *error = QStringLiteral("%1: cannot write the file (%2)").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}
