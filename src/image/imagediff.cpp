/*
 * Compares two radio images and lists their differences under keys a user can set, falling back to
 * raw bytes for the rest. Differ walks the ident block, the memory channels, the VFO, the FM VFO
 * and FM channels, the settings, the serial number and the write time. For each differing value it
 * adds an ImageDifference and marks the bits that value accounts for in an Explained mask. A final
 * byte pass reports only the differing bits no key covered. Channel fields come from the fieldKeys
 * table, which pairs each key with its text form and the record bits it stands for.
 */
#include "image/imagediff.h"
#include "image/channelcodec.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "image/settingsblock.h"
#include "image/tones.h"
#include <QJsonArray>
#include <array>
#include <functional>

using namespace imagemap;

namespace {

const QString Empty = QStringLiteral("empty");
const QString InUse = QStringLiteral("in use");

// Which bits of the image the differences found so far account for; what differs
// beyond them is told byte by byte.
class Explained
{
public:
    // Masks are ORed, so several fields that share a byte each add their own bits.
    void bits(int offset, std::uint8_t mask) { m_mask[offset] |= mask; }
    void bytes(int offset, int count)
    {
        for (int i = 0; i < count; ++i)
            m_mask[offset + i] = 0xFF;
    }
    // The item counts bits across a bit table, lowest bit first: item 9 is bit 1 of the byte at
    // table + 1.
    void bit(int table, int item) { bits(table + item / 8, std::uint8_t(1u << (item % 8))); }
    std::uint8_t mask(int offset) const { return m_mask[offset]; }

private:
    // One mask per image byte, starting at zero; a set bit means a difference in that bit has
    // already been reported under a key.
    std::array<std::uint8_t, ImageSize> m_mask{};
};

QString number(int value)
{
    return QString::number(value);
}

// A name is shown without the blanks a short name ends in.
QString withoutTrailingBlanks(QString text)
{
    // Only spaces are stripped, so any other padding byte in a name still shows.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// A channel field as show --json writes it, and the bits of the record it stands for.
struct FieldKey
{
    const char *name;
    int field;
    // Set only for the two ...ToneIndex keys, which share their tone's field number and bits but
    // print the raw index.
    bool toneIndex;
    std::function<QString(const TChannel &)> text;
    // Marks the bits this field occupies; it is called with the record's start offset and the
    // channel number.
    std::function<void(Explained &, int record, int n)> explain;
};

std::function<void(Explained &, int, int)> recordBytes(int from, int count, std::uint8_t mask = 0xFF)
{
    // The returned function ORs the mask into count consecutive bytes, starting at the record
    // start plus from; the channel number is not used.
    return [from, count, mask](Explained &e, int record, int) {
        for (int i = 0; i < count; ++i)
            e.bits(record + from + i, mask);
    };
}

std::function<void(Explained &, int, int)> flagBit(int bit)
{
    return [bit](Explained &e, int record, int) { e.bits(record + record::Flags, std::uint8_t(1u << bit)); };
}

const QList<FieldKey> &fieldKeys()
{
    // The order of this list is the order of a channel's entries in the output. A tone change can
    // show under both the tone key and its index key, each with its own text.
    static const QList<FieldKey> keys{
        {"RxFrequency", FieldRxFrequency, false, [](const TChannel &c) { return mhzText(c.RxFrequency); },
         recordBytes(record::RxFrequency, 3)},
        {"TxFrequency", FieldTxFrequency, false, [](const TChannel &c) { return mhzText(c.TxFrequency); },
         recordBytes(record::RxFrequency, 5)},
        {"Offset", FieldOffset, false, [](const TChannel &c) { return mhzText(c.Offset); },
         [](Explained &e, int r, int) {
             // The offset shares its high byte with the duplex: the offset owns the low six bits
             // and Duplex owns the top two.
             e.bits(r + record::OffsetLow, 0xFF);
             e.bits(r + record::OffsetHighDuplex, 0x3F);
         }},
        {"Duplex", FieldDuplex, false, [](const TChannel &c) { return number(c.Duplex); },
         recordBytes(record::OffsetHighDuplex, 1, 0xC0)},
        {"DecodeTone", FieldDecodeTone, false, [](const TChannel &c) { return ToneText(c.DecodeTone); },
         recordBytes(record::DecodeToneType, 2)},
        {"EncodeTone", FieldEncodeTone, false, [](const TChannel &c) { return ToneText(c.EncodeTone); },
         recordBytes(record::EncodeToneType, 2)},
        {"DecodeToneIndex", FieldDecodeTone, true, [](const TChannel &c) { return number(c.DecodeTone); },
         recordBytes(record::DecodeToneType, 2)},
        {"EncodeToneIndex", FieldEncodeTone, true, [](const TChannel &c) { return number(c.EncodeTone); },
         recordBytes(record::EncodeToneType, 2)},
        {"TxStop", FieldTxStop, false, [](const TChannel &c) { return number(c.TxStop); }, flagBit(record::TxStopBit)},
        {"BusyLock", FieldBusyLock, false, [](const TChannel &c) { return number(c.BusyLock); },
         flagBit(record::BusyLockBit)},
        {"Bandwidth", FieldBandwidth, false, [](const TChannel &c) { return number(c.Bandwidth); },
         flagBit(record::BandwidthBit)},
        {"TxPower", FieldTxPower, false, [](const TChannel &c) { return number(c.TxPower); },
         flagBit(record::TxPowerBit)},
        {"Compander", FieldCompander, false, [](const TChannel &c) { return number(c.Compander); },
         flagBit(record::CompanderBit)},
        {"Scrambler", FieldScrambler, false, [](const TChannel &c) { return number(c.Scrambler); },
         flagBit(record::ScramblerBit)},
        {"Epilogue", FieldEpilogue, false, [](const TChannel &c) { return number(c.Epilogue); },
         flagBit(record::EpilogueBit)},
        {"Vox", FieldVox, false, [](const TChannel &c) { return number(c.Vox); }, flagBit(record::VoxBit)},
        {"ScanDelete", FieldScanDelete, false, [](const TChannel &c) { return number(c.ScanDelete); },
         [](Explained &e, int, int n) { e.bit(ScanDeleteBits, n - 1); }},
        {"Name", FieldName, false, [](const TChannel &c) { return withoutTrailingBlanks(c.Name); },
         recordBytes(record::Name, record::NameLength)},
    };
    return keys;
}

class Differ
{
public:
    // Holds references to both images, so they must outlive the Differ; DiffImages uses it only
    // within one call.
    Differ(const RadioImage &a, const RadioImage &b, const DiffOptions &options) : m_a(a), m_b(b), m_options(options) {}

    // The byte pass runs last because it relies on every mask the keyed passes set; the ident and
    // write-time passes are skipped when comparing with a radio.
    QList<ImageDifference> run()
    {
        if (!m_options.radioOnly)
            ident();
        for (int n = FirstMemoryChannel; n <= LastMemoryChannel; ++n)
            memoryChannel(n);
        channelFields(VfoChannelNumber, QStringLiteral("vfo"));
        fmVfo();
        for (int i = 0; i < FmChannelCount; ++i)
            fmChannel(i);
        settings();
        serialNumber();
        if (!m_options.radioOnly)
            writeTime();
        bytes();
        return m_out;
    }

private:
    ImageDifference &add(ImageDifference::Kind kind, const QString &key, const QString &a, const QString &b)
    {
        ImageDifference d;
        d.kind = kind;
        d.key = key;
        d.a = a;
        d.b = b;
        m_out.append(d);
        // Returns the stored entry so that callers can fill in channel, field or name after
        // appending; the reference is valid only until the next append.
        return m_out.last();
    }

    void ident()
    {
        if (m_a.ModelCode != m_b.ModelCode) {
            add(ImageDifference::Model, QStringLiteral("Model"), m_a.ModelCode, m_b.ModelCode);
            // Model and band differences cover their ident bytes, so those bytes do not show up
            // again as byte entries.
            m_explained.bytes(IdentModelCode, 4);
        }
        if (m_a.BandText != m_b.BandText) {
            add(ImageDifference::Band, QStringLiteral("Band"), m_a.BandText, m_b.BandText);
            m_explained.bytes(IdentBandCode, 1);
            m_explained.bytes(IdentBandLow, 8);
        }
    }

    void memoryChannel(int n)
    {
        const bool usedA = !IsChannelEmpty(m_a, n), usedB = !IsChannelEmpty(m_b, n);
        // Channels empty on both sides give no entry and explain nothing, so any leftover bytes
        // that differ in their records appear in the byte pass.
        if (!usedA && !usedB)
            return;
        // A channel in use on one side only is a single entry. Its whole record and its empty and
        // scan-delete bits are marked, so no field or byte entries follow for it.
        if (usedA != usedB) {
            ImageDifference &d = add(ImageDifference::ChannelUse, QStringLiteral("ch%1").arg(n), usedA ? InUse : Empty,
                                     usedB ? InUse : Empty);
            d.channel = n;
            m_explained.bytes(channelRecord(n), ChannelRecordSize);
            m_explained.bit(ChannelEmptyBits, n - 1);
            m_explained.bit(ScanDeleteBits, n - 1);
            return;
        }
        channelFields(n, QStringLiteral("ch%1").arg(n));
    }

    void channelFields(int n, const QString &prefix)
    {
        // Fields are compared through their text forms, so values that print the same count as
        // equal; their differing bits stay unexplained and surface as byte entries.
        TChannel a, b;
        DecodeChannel(m_a, n, a);
        DecodeChannel(m_b, n, b);
        for (const FieldKey &f : fieldKeys()) {
            // The scan-delete key is not listed for the VFO.
            if (f.field == FieldScanDelete && n == VfoChannelNumber)
                continue;
            const QString ta = f.text(a), tb = f.text(b);
            if (ta == tb)
                continue;
            ImageDifference &d = add(ImageDifference::ChannelField, prefix + QLatin1Char('.') + QLatin1String(f.name), ta, tb);
            d.channel = n;
            d.field = f.field;
            d.toneIndex = f.toneIndex;
            f.explain(m_explained, channelRecord(n), n);
        }
    }

    void fmVfo()
    {
        const QString a = mhzText(DecodeFmChannel(m_a, FmVfoIndex)), b = mhzText(DecodeFmChannel(m_b, FmVfoIndex));
        if (a != b) {
            add(ImageDifference::FmVfo, QStringLiteral("fmvfo"), a, b);
            // Only the two FM VFO frequency bytes are explained, and only when the printed MHz
            // differ.
            m_explained.bytes(FmVfoFrequency, 2);
        }
    }

    void fmChannel(int i)
    {
        const double fa = DecodeFmChannel(m_a, i), fb = DecodeFmChannel(m_b, i);
        // A frequency above zero counts as in use.
        const bool usedA = fa > 0, usedB = fb > 0;
        const QString key = QStringLiteral("fm%1").arg(i + 1);
        // Use on one side only covers the two table bytes and the empty bit; otherwise a change is
        // reported only when the printed MHz differ.
        if (usedA != usedB) {
            add(ImageDifference::FmUse, key, usedA ? InUse : Empty, usedB ? InUse : Empty).channel = i + 1;
            m_explained.bytes(FmChannelTable + 2 * i, 2);
            m_explained.bit(FmEmptyBits, i);
        } else if (usedA && mhzText(fa) != mhzText(fb)) {
            add(ImageDifference::FmChannel, key, mhzText(fa), mhzText(fb)).channel = i + 1;
            m_explained.bytes(FmChannelTable + 2 * i, 2);
        }
    }

    void settings()
    {
        for (int i = 0; i < SettingCount; ++i) {
            const SettingInfo &s = settingAt(i);
            // Settings with an empty name are skipped, so a change in their byte shows only as a
            // byte entry.
            if (!*s.name || m_a[s.offset] == m_b[s.offset])
                continue;
            add(ImageDifference::Setting, QLatin1String(s.name), number(m_a[s.offset]), number(m_b[s.offset])).name =
                QLatin1String(s.name);
            m_explained.bytes(s.offset, 1);
        }
    }

    void serialNumber()
    {
        const QString a = DecodeSerialNumber(m_a), b = DecodeSerialNumber(m_b);
        if (a != b) {
            add(ImageDifference::SerialNumber, QStringLiteral("SerialNumber"), a, b);
            m_explained.bytes(imagemap::SerialNumber, SerialNumberSize);
        }
    }

    void writeTime()
    {
        const QString a = DecodeWriteTime(m_a), b = DecodeWriteTime(m_b);
        if (a != b) {
            add(ImageDifference::WriteTime, QStringLiteral("WriteTime"), a, b);
            m_explained.bytes(WriteTime, WriteTimeSize);
        }
    }

    bool leftOut(int offset) const
    {
        // Without radioOnly, no byte is left out.
        if (!m_options.radioOnly)
            return false;
        // Left out: everything from RadioBytes on, the 16 ident-block bytes and the write-time
        // bytes.
        return offset >= RadioBytes || (offset >= IdentBlock && offset < IdentBlock + 16)
               || (offset >= WriteTime && offset < WriteTime + WriteTimeSize);
    }

    void bytes()
    {
        const auto hex = [](std::uint8_t v) {
            return QStringLiteral("0x") + QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
        };
        for (int offset = 0; offset < ImageSize; ++offset) {
            // XOR gives the differing bits and the mask removes those already explained. With a =
            // 0x05, b = 0x04 and mask 0x01, the result is 0x01 & 0xFE = 0, so there is no entry;
            // with mask 0x00 the byte would be reported.
            if (leftOut(offset) || !((m_a[offset] ^ m_b[offset]) & ~m_explained.mask(offset)))
                continue;
            // For byte entries, the channel member carries the offset.
            add(ImageDifference::Byte, QStringLiteral("byte[%1]").arg(offset), hex(m_a[offset]), hex(m_b[offset])).channel =
                offset;
        }
    }

    const RadioImage &m_a;
    const RadioImage &m_b;
    // The options are held by value, unlike the two images.
    const DiffOptions m_options;
    Explained m_explained;
    QList<ImageDifference> m_out;
};

} // namespace

QString ImageDifference::line() const
{
    return key + QStringLiteral(": ") + a + QStringLiteral(" -> ") + b;
}

QList<ImageDifference> DiffImages(const RadioImage &a, const RadioImage &b, const DiffOptions &options)
{
    return Differ(a, b, options).run();
}

QJsonObject DiffToJson(const QList<ImageDifference> &differences)
{
    QJsonArray list;
    for (const ImageDifference &d : differences)
        list.append(QJsonObject{{QStringLiteral("Key"), d.key}, {QStringLiteral("A"), d.a}, {QStringLiteral("B"), d.b}});
    // Same is true exactly when the list is empty.
    return QJsonObject{{QStringLiteral("Same"), differences.isEmpty()}, {QStringLiteral("Differences"), list}};
}

QList<ImageDifference> DiffWithRadio(const RadioImage &expected, const RadioImage &radio)
{
    DiffOptions options;
    // A radio comparison always uses radioOnly, with the expected image as a and the radio as b.
    options.radioOnly = true;
    return DiffImages(expected, radio, options);
}
