/*
 * Builds the JSON export of an image: model and band, serial number and write time, and each
 * memory channel with data. It also writes the frequency-mode channel, the FM frequencies, the
 * named settings, and hexadecimal copies of the regions JsonRawRegions lists. Frequencies go out
 * as MHz texts and tones both as text and as index. All of this uses the key names the JSON import
 * accepts.
 */
#include "image/imagejson.h"
#include "image/channelcodec.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "image/settingsblock.h"
#include "image/tones.h"
#include <QJsonArray>

namespace {

// memoryChannel leaves ScanDelete out for the frequency-mode channel, whose import does not accept
// that key. Tones are written both as text and as index because two tone-list entries share a
// text.
QJsonObject channelObject(const TChannel &c, bool memoryChannel)
{
    QJsonObject o;
    o.insert(QStringLiteral("RxFrequency"), mhzText(c.RxFrequency));
    o.insert(QStringLiteral("TxFrequency"), mhzText(c.TxFrequency));
    o.insert(QStringLiteral("Offset"), mhzText(c.Offset));
    o.insert(QStringLiteral("Duplex"), c.Duplex);
    o.insert(QStringLiteral("DecodeTone"), ToneText(c.DecodeTone));
    o.insert(QStringLiteral("EncodeTone"), ToneText(c.EncodeTone));
    o.insert(QStringLiteral("DecodeToneIndex"), c.DecodeTone);
    o.insert(QStringLiteral("EncodeToneIndex"), c.EncodeTone);
    o.insert(QStringLiteral("TxStop"), c.TxStop);
    o.insert(QStringLiteral("BusyLock"), c.BusyLock);
    o.insert(QStringLiteral("Bandwidth"), c.Bandwidth);
    o.insert(QStringLiteral("TxPower"), c.TxPower);
    o.insert(QStringLiteral("Compander"), c.Compander);
    o.insert(QStringLiteral("Scrambler"), c.Scrambler);
    o.insert(QStringLiteral("Epilogue"), c.Epilogue);
    o.insert(QStringLiteral("Vox"), c.Vox);
    if (memoryChannel)
        o.insert(QStringLiteral("ScanDelete"), c.ScanDelete);
    o.insert(QStringLiteral("Name"), c.Name);
    return o;
}

} // namespace

const QList<RawRegion> &JsonRawRegions()
{
    // Each region's size runs to the next named offset. The FM block, from 1776 to 1824, is 48
    // bytes: the FM table, the FM frequency-mode frequency and the FM empty bits. The scan bits
    // run from 1840 to 1856, 16 bytes.
    static const QList<RawRegion> regions = {
        {"VfoChannel", imagemap::VfoChannel, imagemap::ChannelRecordSize},
        {"FmBlock", imagemap::FmChannelTable, imagemap::ChannelEmptyBits - imagemap::FmChannelTable},
        {"ScanDeleteBits", imagemap::ScanDeleteBits, imagemap::SettingsBlock - imagemap::ScanDeleteBits},
        {"SerialNumber", imagemap::SerialNumber, imagemap::SerialNumberSize},
    };
    return regions;
}

QJsonObject ImageToJson(const RadioImage &image)
{
    QJsonObject root;
    root.insert(QStringLiteral("ModelCode"), image.ModelCode);
    root.insert(QStringLiteral("ModelName"), image.ModelName);
    root.insert(QStringLiteral("BandText"), image.BandText);
    root.insert(QStringLiteral("BandCode"), image.BandCode);
    root.insert(QStringLiteral("BandLow"), image.BandLow);
    root.insert(QStringLiteral("BandHigh"), image.BandHigh);
    root.insert(QStringLiteral("SerialNumber"), DecodeSerialNumber(image));
    root.insert(QStringLiteral("WriteTime"), DecodeWriteTime(image));

    QJsonArray channels;
    // Channels go from 1 to the smaller of ChannelCount and 108. A channel for which DecodeChannel
    // returns false is left out, so each entry carries its own Number.
    for (int n = 1; n <= image.ChannelCount && n <= imagemap::LastMemoryChannel; ++n) {
        TChannel c;
        if (!DecodeChannel(image, n, c))
            continue;
        QJsonObject o = channelObject(c, true);
        o.insert(QStringLiteral("Number"), n);
        channels.append(o);
    }
    root.insert(QStringLiteral("Channels"), channels);

    TChannel vfo;
    // The frequency-mode channel is written whatever DecodeChannel returns for it.
    DecodeChannel(image, imagemap::VfoChannelNumber, vfo);
    root.insert(QStringLiteral("VfoChannel"), channelObject(vfo, false));

    // The FM frequency-mode frequency is written whatever its value. FM channels reading 0 or less
    // are skipped, so FmChannels lists only the filled ones, numbered from 1.
    root.insert(QStringLiteral("FmVfoFrequency"), mhzText(DecodeFmChannel(image, imagemap::FmVfoIndex)));
    QJsonArray fm;
    for (int i = 0; i < imagemap::FmChannelCount; ++i) {
        const double f = DecodeFmChannel(image, i);
        if (f <= 0)
            continue;
        QJsonObject o;
        o.insert(QStringLiteral("Number"), i + 1);
        o.insert(QStringLiteral("Frequency"), mhzText(f));
        fm.append(o);
    }
    root.insert(QStringLiteral("FmChannels"), fm);

    QJsonObject settings;
    for (int i = 0; i < SettingCount; ++i) {
        const SettingInfo &s = settingAt(i);
        // Settings with an empty name are left out; each value is the raw byte at the setting's
        // offset.
        if (*s.name)
            settings.insert(QLatin1String(s.name), image[s.offset]);
    }
    root.insert(QStringLiteral("Settings"), settings);

    QJsonObject raw;
    for (const RawRegion &r : JsonRawRegions()) {
        // Each region is copied straight from the image bytes and written as upper-case hex, two
        // characters a byte, which is the length readRaw demands on import.
        const QByteArray part(reinterpret_cast<const char *>(image.Bytes.data()) + r.offset, r.size);
        raw.insert(QLatin1String(r.name), QString::fromLatin1(part.toHex().toUpper()));
    }
    root.insert(QStringLiteral("RawBytes"), raw);
    return root;
}
