/*
 * Turns a radio image into a data file and back: a 16-byte header of model text, band digits and
 * save time, then the image bytes. WriteDataFile refreshes the image's ident block, builds the
 * bytes through EncodeDataFile and EncodeFileHeader, and commits them with QSaveFile. ReadDataFile
 * reads at most one file's worth and decodes the header with DecodeFileHeader. It checks the
 * model, the length and the band digits in that order before anything reaches the caller's image.
 * Each outcome comes back as a DataFileResult, whose message() puts it into words.
 */
#include "image/datafile.h"
#include "image/image.h"
#include "image/models.h"
#include "image/numbers.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// True only for a non-empty string of ASCII 0 to 9, so a band byte such as 0x4A, decoded as "4A",
// fails the band check.
bool isDecimalDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Blanks and control characters off both ends, and nothing else.
QString trimControl(const QString &text)
{
    int from = 0, to = int(text.size());
    // Every code unit up to U+0020 counts as blank, so both NUL padding and spaces after the model
    // code are dropped.
    while (from < to && text.at(from).unicode() <= ' ')
        ++from;
    while (to > from && text.at(to - 1).unicode() <= ' ')
        --to;
    return text.mid(from, to - from);
}

QString bandDigits(double low, double high)
{
    // Low limit first, then high, as EncodeFileHeader expects its band text.
    return formatFixed(low, 0, 3) + formatFixed(high, 0, 3);
}

} // namespace

QByteArray EncodeFileHeader(const QString &modelText, const QString &dateText, const QString &bandText)
{
    // The bytes the encoding never sets, 14 and 15, stay 0xFF.
    QByteArray header(FileHeaderSize, char(0xFF));
    // Eight blanks are appended before the cut to five bytes, so a model text shorter than five
    // characters is padded with blanks rather than read past its end.
    const QByteArray model = (modelText + QString(8, QLatin1Char(' '))).toLatin1();
    for (int i = 0; i < 5; ++i)
        header[i] = model[i];
    for (int i = 0; i < 3; ++i)
        header[5 + i] = char(bandText.mid(2 * i, 2).toUInt(nullptr, 16));
    const auto number = [&dateText](int from, int length) {
        return dateText.mid(from, length).toInt();
    };
    // Fields come from fixed positions of "yyyy-MM-dd HH:mm"; the year takes two bytes, low byte
    // first, so 2024 becomes 0xE8 then 0x07.
    const int year = number(0, 4);
    header[8] = char(year & 0xFF);
    header[9] = char((year >> 8) & 0xFF);
    header[10] = char(number(5, 2));
    header[11] = char(number(8, 2));
    header[12] = char(number(11, 2));
    header[13] = char(number(14, 2));
    return header;
}

FileHeader DecodeFileHeader(const QByteArray &header)
{
    FileHeader decoded;
    // The five model bytes are kept as they are, with the leading letter and padding; ReadDataFile
    // strips them.
    decoded.modelText = QString::fromLatin1(header.left(5));
    // The bound on header.size() stops a short header from being read past its end; such a header
    // yields fewer than six digits.
    for (int i = 5; i < 8 && i < header.size(); ++i)
        decoded.bandText += QStringLiteral("%1").arg(quint8(header[i]), 2, 16, QLatin1Char('0')).toUpper();
    return decoded;
}

QString DataFileResult::message(const QString &modelError) const
{
    const QString file = QDir::toNativeSeparators(detail);
    switch (error) {
    case None:
        return QString();
    case NotReadable:
        return QStringLiteral("Cannot open the file %1.").arg(file);
    case ModelUnknown:
        return modelError;
    case BandNotNumeric:
        // Here detail holds the band text, not a path, so it is not given native separators.
        return QStringLiteral("The band field %1 of the file is not a number.").arg(detail);
    case Truncated:
        return QStringLiteral("The file %1 is too short to be a data file.").arg(file);
    case NotWritable:
        return QStringLiteral("Cannot write the file %1.").arg(file);
    }
    return QString();
}

QByteArray EncodeDataFile(const ImageBytes &image, const QString &modelCode, double bandLow, double bandHigh,
                          const QDateTime &savedAt)
{
    const QString date = savedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QByteArray bytes = EncodeFileHeader(QLatin1Char('P') + modelCode, date, bandDigits(bandLow, bandHigh));
    bytes.append(reinterpret_cast<const char *>(image.data()), qsizetype(image.size()));
    return bytes;
}

DataFileResult WriteDataFile(RadioImage &image, const QString &path)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The ident block is refreshed before encoding so that the file carries the current model and
    // band; this also writes into the caller's image.
    RefreshIdentBlock(image);
    const QByteArray bytes = EncodeDataFile(image.Bytes, image.ModelCode, image.BandLow, image.BandHigh, now);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {DataFileResult::NotWritable, path};
    file.write(bytes);
    // commit() replaces the target only when every write succeeded; otherwise the temporary file
    // is discarded and the old file stays.
    if (!file.commit())
        return {DataFileResult::NotWritable, path};
    return {};
}

DataFileResult ReadDataFile(const QString &path, RadioImage &image)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {DataFileResult::NotReadable, path};
    // Bytes after the image are ignored, so never read more than one file's worth.
    const QByteArray data = file.read(DataFileSize);
    // A read error after a successful open is reported the same way as a failed open.
    if (file.error() != QFileDevice::NoError)
        return {DataFileResult::NotReadable, path};

    const FileHeader header = DecodeFileHeader(data.left(FileHeaderSize));
    // mid(1) skips the letter that EncodeDataFile puts before the model code.
    const QString modelCode = trimControl(header.modelText.mid(1));
    // The model is checked before the length, so a short file with an unknown model reports the
    // model.
    if (!ModelList.ByCode(modelCode))
        return {DataFileResult::ModelUnknown, path};
    // A short file would leave part of the previous image behind the new one; one
    // cut inside its band field is short, not a file with a bad band.
    if (data.size() < DataFileSize)
        return {DataFileResult::Truncated, path};
    const QString lowDigits = header.bandText.left(3);
    const QString highDigits = header.bandText.mid(3, 3);
    // The band digits must be decimal even though they are stored as hexadecimal nibbles; detail
    // carries all six digits for the message.
    if (!isDecimalDigits(lowDigits) || !isDecimalDigits(highDigits))
        return {DataFileResult::BandNotNumeric, header.bandText};

    // The work is done on a copy that is assigned only at the end, so no failure leaves the
    // caller's image half loaded.
    RadioImage loaded = image;
    // Everything after the 16-byte header, which the size check makes 2048 bytes, goes into the
    // image from its start.
    std::copy(data.begin() + FileHeaderSize, data.end(), loaded.Bytes.begin());
    SelectModelFromImage(loaded, modelCode);
    NormalizeSettings(loaded);
    image = loaded;
    return {};
}
