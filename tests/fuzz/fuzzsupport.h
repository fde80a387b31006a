#pragma once
// What the fuzz targets share: a check that stops the run with a message (libFuzzer
// then keeps the input as an artifact), a scratch folder for the readers that take
// a path, and the images the importers are tried against.
#include "image/bytes.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/models.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "image/settingsblock.h"
#include "image/tones.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

[[noreturn]] inline void fail(const char *file, int line, const QString &what)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, qPrintable(what));
    std::fflush(stderr);
    std::abort();
}

// FUZZ_CHECK(condition, detail): detail is a QString said when the condition is false.
#define FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::fuzz::fail(__FILE__, __LINE__, QStringLiteral(#condition " - ") + (detail));         \
    } while (false)

inline QByteArray input(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A folder of this process's own, made on first use and removed when the process
// ends. It lies in memory where the system has such a place: every save syncs its
// file to the disk, which would slow the file targets down a hundredfold.
inline const QString &scratchDir()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    static QTemporaryDir dir(base + QStringLiteral("/ze4k-fuzz-XXXXXX"));
    if (!dir.isValid())
        fail(__FILE__, __LINE__, QStringLiteral("no scratch folder in %1").arg(base));
    static const QString path = dir.path();
    return path;
}

inline QString scratchFile(const QString &name)
{
    return scratchDir() + QLatin1Char('/') + name;
}

// Writes bytes to a file of the scratch folder and gives its path.
inline QString writeScratch(const QString &name, const QByteArray &bytes)
{
    const QString path = scratchFile(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail(__FILE__, __LINE__, QStringLiteral("cannot write %1").arg(path));
    return path;
}

inline QByteArray readScratch(const QString &name)
{
    QFile file(scratchFile(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Empty when the two images are the same in bytes, model and band; else what differs.
inline QString imageDifference(const RadioImage &a, const RadioImage &b)
{
    for (int i = 0; i < int(a.Bytes.size()); ++i) {
        if (a[i] != b[i])
            return QStringLiteral("byte %1: %2, was %3").arg(i).arg(a[i]).arg(b[i]);
    }
    if (a.CurrentModel != b.CurrentModel || a.ModelCode != b.ModelCode || a.ModelName != b.ModelName
        || a.ChannelCount != b.ChannelCount || a.ModelHigh != b.ModelHigh || a.ModelLow != b.ModelLow)
        return QStringLiteral("model %1, was %2").arg(a.ModelCode, b.ModelCode);
    if (a.BandCode != b.BandCode || a.BandText != b.BandText || a.BandLow != b.BandLow || a.BandHigh != b.BandHigh
        || a.MaxOffset != b.MaxOffset)
        return QStringLiteral("band %1 (code %2), was %3 (code %4)").arg(a.BandText).arg(a.BandCode).arg(b.BandText).arg(b.BandCode);
    return QString();
}

// A new image of a model and band, with a fixed write time so that every run sees
// the same bytes. A user-defined band has high > 0: limits low..high in that band.
inline RadioImage newImage(const char *model, const char *band, double low = 0, double high = 0)
{
    RadioImage image;
    QString text = QLatin1String(band);
    quint8 code = BandNames.CodeOf(text);
    if (high > 0) {
        text = UserBandText(low, high);
        code = quint8(0xA0 | (code & 0x0F));
    }
    if (!SelectModelAndBand(image, QLatin1String(model), text, code, true))
        fail(__FILE__, __LINE__, QStringLiteral("no model %1").arg(QLatin1String(model)));
    NewImage(image);
    EncodeWriteTime(image, QStringLiteral("2024-01-02 03:04:05"));
    return image;
}

// The images the importers read against: each model with its default band, the
// widest band, and user-defined limits inside a band. One of them has channels in
// use, for an import to replace or to leave alone.
inline const QList<RadioImage> &importImages()
{
    static const QList<RadioImage> images = [] {
        RadioImage used = newImage("4k46", "134 - 174MHz");
        SetChannelRx(used, 1, 145.5);
        SetChannelTx(used, 1, 145.0);
        WriteChannelField(used, 1, FieldName, QStringLiteral("RPT1"));
        SetChannelRx(used, 2, 146.0125);
        WriteChannelField(used, 2, FieldEncodeTone, QStringLiteral("9"));
        WriteChannelField(used, 2, FieldDecodeTone, QStringLiteral("200"));
        SetChannelRx(used, 50, 134.0);
        SetChannelRx(used, 108, 174.0);
        WriteChannelField(used, 108, FieldScanDelete, QStringLiteral("0"));
        return QList<RadioImage>{
            newImage("4k45", "400 - 470MHz"),
            used,
            newImage("4k46", "134 - 520MHz"),
            newImage("4k46", "400 - 520MHz", 410.625, 450.25),
        };
    }();
    return images;
}

inline qint64 tenHz(double mhz)
{
    return roundHalfAway(mhz * 100000.0);
}

// Empty when memory channel n is empty or holds only what a channel editor can
// store: RX and TX inside the image's band, TX at most 70 MHz from RX, a known
// direction, tones of the tone list, name characters of the radio's set.
inline QString storedChannelProblem(const RadioImage &image, int n)
{
    using namespace imagemap;
    if (bytes::bit(image.Bytes, ChannelEmptyBits, n - 1))
        return QString();
    const int at = channelRecord(n);
    const qint64 low = tenHz(image.BandLow), high = tenHz(image.BandHigh);
    const qint64 rx = qint64(bytes::get24(image.Bytes, at + record::RxFrequency)) * FrequencyUnit;
    if (rx < low || rx > high)
        return QStringLiteral("channel %1: RX %2 outside %3..%4 (10 Hz)").arg(n).arg(rx).arg(low).arg(high);
    const int offset = 256 * (image[at + record::OffsetHighDuplex] & 0x3F) + image[at + record::OffsetLow];
    const int duplex = image[at + record::OffsetHighDuplex] >> 6;
    if (offset > MaxOffsetCount)
        return QStringLiteral("channel %1: offset %2 steps").arg(n).arg(offset);
    if (duplex == 3)
        return QStringLiteral("channel %1: direction 3").arg(n);
    const qint64 tx = duplex == 1 ? rx + qint64(offset) * FrequencyUnit
                    : duplex == 2 ? rx - qint64(offset) * FrequencyUnit
                                  : rx;
    if (tx < low || tx > high)
        return QStringLiteral("channel %1: TX %2 outside %3..%4 (10 Hz)").arg(n).arg(tx).arg(low).arg(high);
    for (const int type : {record::DecodeToneType, record::EncodeToneType}) {
        const int kind = image[at + type], number = image[at + type + 1];
        const bool known = (kind == 0 && number == 0xFF) || (kind == 1 && number < CtcssCount)
                           || ((kind == 2 || kind == 3) && number < DcsCount);
        if (!known)
            return QStringLiteral("channel %1: tone bytes %2 %3").arg(n).arg(kind).arg(number);
    }
    for (int i = 0; i < record::NameLength; ++i) {
        const int code = image[at + record::Name + i];
        if (code >= 40 && code != 0xFF)
            return QStringLiteral("channel %1: name code %2").arg(n).arg(code);
    }
    return QString();
}

// Empty when the two channels read the same; else the first field that differs.
inline QString channelDifference(const TChannel &a, const TChannel &b)
{
    const auto mhz = [](double f) { return QString::number(f, 'f', 5); };
    if (tenHz(a.RxFrequency) != tenHz(b.RxFrequency))
        return QStringLiteral("RX %1, %2").arg(mhz(a.RxFrequency), mhz(b.RxFrequency));
    if (tenHz(a.TxFrequency) != tenHz(b.TxFrequency))
        return QStringLiteral("TX %1, %2").arg(mhz(a.TxFrequency), mhz(b.TxFrequency));
    if (a.DecodeTone != b.DecodeTone || a.EncodeTone != b.EncodeTone)
        return QStringLiteral("tones %1/%2, %3/%4").arg(a.DecodeTone).arg(a.EncodeTone).arg(b.DecodeTone).arg(b.EncodeTone);
    const int flagsA[] = {a.TxStop, a.BusyLock, a.Bandwidth, a.TxPower, a.Compander, a.Scrambler, a.Epilogue, a.Vox, a.ScanDelete};
    const int flagsB[] = {b.TxStop, b.BusyLock, b.Bandwidth, b.TxPower, b.Compander, b.Scrambler, b.Epilogue, b.Vox, b.ScanDelete};
    for (int i = 0; i < 9; ++i) {
        if (flagsA[i] != flagsB[i])
            return QStringLiteral("flag %1: %2, %3").arg(i).arg(flagsA[i]).arg(flagsB[i]);
    }
    if (a.Name != b.Name)
        return QStringLiteral("name '%1', '%2'").arg(a.Name, b.Name);
    return QString();
}

// Empty when every settings byte lies in its range.
inline QString settingsProblem(const RadioImage &image)
{
    for (int i = 0; i < SettingCount; ++i) {
        const SettingInfo &s = settingAt(i);
        if (image[s.offset] > s.maximum)
            return QStringLiteral("setting byte %1 is %2, above %3").arg(s.offset).arg(image[s.offset]).arg(s.maximum);
    }
    return QString();
}

} // namespace fuzz
