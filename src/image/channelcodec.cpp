/*
 * Maps channel fields to and from the bytes of the image. Each channel n has a record at
 * channelRecord(n), and each memory channel also has item n-1 in the empty and scan-delete bit
 * tables. DecodeChannel reads a whole record into a TChannel, while WriteChannelField writes one
 * field from text. RX is stored as a 24-bit count, and TX is stored as a 14-bit offset plus a
 * 2-bit direction that share one byte. Writing TX reads the stored RX, so RX must be stored first,
 * and writing RX to a channel with data shifts the offset so that its TX stays where it was. FM
 * channels use a separate table of 16-bit counts with their own empty bits.
 */
#include "image/channelcodec.h"
#include "image/bytes.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "image/tones.h"
#include <cmath>
#include <optional>

using namespace imagemap;

namespace {

// Frequencies are handled as counts of 10 Hz; this many make one MHz.
constexpr double TenHzPerMhz = 100000.0;

bool isMemoryChannel(int n)
{
    return n >= FirstMemoryChannel && n <= LastMemoryChannel;
}

int recordAt(int n)
{
    return channelRecord(n);
}

// Bit tables of the memory channels count from 1; channel 110 uses item 109.
int channelItem(int n)
{
    return n - 1;
}

// A frequency text of fields 0 and 2: anything from "MHz" on is ignored; nothing
// left means "empty" (all bits set). Count of 6.25 kHz units, remainder dropped.
struct EncodedFrequency
{
    // ok is false only when a text that is not empty fails to parse.
    bool ok = false;
    bool empty = false;
    qint64 count = 0;
};

EncodedFrequency encodeFrequencyText(const QString &text)
{
    EncodedFrequency result;
    QString value = text;
    const int mhz = value.indexOf(QLatin1String("MHz"));
    if (mhz >= 0)
        value.truncate(mhz);
    if (value.trimmed().isEmpty()) {
        result.ok = true;
        result.empty = true;
        // The all-bits-set count is never stored for a memory channel: writeRxFrequency fills the
        // record instead, and the offset field stores 0.
        result.count = 0xFFFFFFFF;
        return result;
    }
    const auto mhzValue = parseDecimal(value);
    if (!mhzValue)
        return result;
    result.ok = true;
    // Integer division truncates, so a value between two grid points encodes to the lower one,
    // unlike RoundFrequency, which rounds.
    result.count = roundHalfAway(*mhzValue * TenHzPerMhz) / FrequencyUnit;
    return result;
}

qint64 storedRxTenHz(const ImageBytes &img, int record)
{
    return qint64(bytes::get24(img, record + record::RxFrequency)) * FrequencyUnit;
}

int storedOffsetCount(const ImageBytes &img, int record)
{
    // The offset count has 14 bits: the low 6 bits of the shared byte are its high part, so the
    // largest stored count is 256 * 63 + 255 = 16383.
    return 256 * (img[record + record::OffsetHighDuplex] & 0x3F) + img[record + record::OffsetLow];
}

int storedDuplex(const ImageBytes &img, int record)
{
    // The top 2 bits hold the direction: 1 plus, 2 minus, 0 none; DecodeChannel reads 3 as none.
    return img[record + record::OffsetHighDuplex] >> 6;
}

void writeOffsetCount(ImageBytes &img, int record, qint64 count)
{
    // The radio would take a larger offset modulo 14 bits and transmit far away
    // from the intended frequency: never store more than the largest valid offset.
    const int stored = int(qBound<qint64>(qint64(0), count, qint64(MaxOffsetCount)));
    img[record + record::OffsetLow] = std::uint8_t(stored & 0xFF);
    std::uint8_t &b4 = img[record + record::OffsetHighDuplex];
    // Only the low 6 bits of the shared byte change, so the direction bits survive.
    b4 = std::uint8_t((b4 & 0xC0) | ((stored >> 8) & 0x3F));
}

void writeDuplex(ImageBytes &img, int record, int direction)
{
    std::uint8_t &b4 = img[record + record::OffsetHighDuplex];
    // The offset's high bits are kept, and the direction is masked to 2 bits, so 5 is stored as 1.
    b4 = std::uint8_t((b4 & 0x3F) | ((direction & 3) << 6));
}

// Rewrites offset and direction so that the channel transmits at distance d
// (units of 10 Hz) from its receive frequency.
void writeTransmitDistance(RadioImage &image, int n, double d)
{
    const int record = recordAt(n);
    // The distance takes the offset field's text path, so it is truncated to the grid and held to
    // MaxOffsetCount; only its sign picks the direction, and 0 gives direction 0.
    WriteChannelField(image, n, FieldOffset, mhzText(std::fabs(d) / TenHzPerMhz));
    writeDuplex(image.Bytes, record, d > 0 ? 1 : (d < 0 ? 2 : 0));
}

void writeFlag(ImageBytes &img, int record, int bitIndex, const QString &text)
{
    std::uint8_t &flags = img[record + record::Flags];
    const std::uint8_t mask = std::uint8_t(1u << bitIndex);
    // Only the exact text "1" sets the bit; any other text clears it.
    flags = text == QLatin1String("1") ? std::uint8_t(flags | mask) : std::uint8_t(flags & ~mask);
}

int flagBitOf(int field)
{
    switch (field) {
    case FieldTxStop: return record::TxStopBit;
    case FieldBusyLock: return record::BusyLockBit;
    case FieldBandwidth: return record::BandwidthBit;
    case FieldTxPower: return record::TxPowerBit;
    case FieldCompander: return record::CompanderBit;
    case FieldScrambler: return record::ScramblerBit;
    case FieldEpilogue: return record::EpilogueBit;
    case FieldVox: return record::VoxBit;
    // -1 marks fields without a flag bit, and WriteChannelField then writes no flag.
    default: return -1;
    }
}

bool writeRxFrequency(RadioImage &image, int n, const QString &text)
{
    const EncodedFrequency value = encodeFrequencyText(text);
    if (!value.ok)
        return false;
    const int record = recordAt(n);
    ImageBytes &img = image.Bytes;
    // The frequency-mode channel has no empty bit and keeps no TX: its RX count is stored as it
    // is.
    if (n == VfoChannelNumber) {
        bytes::put24(img, record + record::RxFrequency, quint32(value.count));
        return true;
    }
    // Emptying sets the channel's empty bit and fills its whole record with 0xFF; DecodeChannel
    // checks the bit first and never reads those bytes.
    if (value.empty) {
        bytes::setBit(img, ChannelEmptyBits, channelItem(n), true);
        std::fill_n(img.begin() + record, ChannelRecordSize, 0xFF);
        return true;
    }
    // A channel that was empty only has its bit cleared; its offset and direction bits are left as
    // they were.
    if (bytes::bit(img, ChannelEmptyBits, channelItem(n))) {
        bytes::setBit(img, ChannelEmptyBits, channelItem(n), false);
    } else {
        // Keep the transmit frequency: move offset and direction with the new RX.
        const qint64 oldRx = storedRxTenHz(img, record);
        const qint64 offset = qint64(storedOffsetCount(img, record)) * FrequencyUnit;
        const int direction = storedDuplex(img, record);
        const qint64 oldTx = direction == 1 ? oldRx + offset : (direction == 2 ? oldRx - offset : oldRx);
        // The count is masked to 24 bits, the width the RX field is read back with, so the
        // distance is measured from the RX that is actually stored.
        const qint64 newRx = (value.count & 0xFFFFFF) * FrequencyUnit;
        writeTransmitDistance(image, n, double(oldTx - newRx));
    }
    bytes::put24(img, record + record::RxFrequency, quint32(value.count));
    return true;
}

bool writeTxFrequency(RadioImage &image, int n, const QString &text)
{
    const auto tx = parseDecimal(text);
    if (!tx)
        return false;
    // Rounded to whole 10 Hz first: 145.1 * 100000 is not exactly 14510000 in
    // binary, and a simplex channel must not come out as "plus 0".
    const double d = double(roundHalfAway(*tx * TenHzPerMhz) - storedRxTenHz(image.Bytes, recordAt(n)));
    // d is positive when TX lies above the stored RX and picks direction plus.
    writeTransmitDistance(image, n, d);
    return true;
}

} // namespace

bool isChannelNumber(int n)
{
    return isMemoryChannel(n) || n == VfoChannelNumber;
}

bool IsChannelEmpty(const RadioImage &image, int n)
{
    // The frequency-mode channel is never reported empty.
    return isMemoryChannel(n) && bytes::bit(image.Bytes, ChannelEmptyBits, channelItem(n));
}

bool DecodeChannel(const RadioImage &image, int n, TChannel &channel)
{
    if (!isChannelNumber(n) || IsChannelEmpty(image, n))
        return false;
    const ImageBytes &img = image.Bytes;
    const int record = recordAt(n);

    double rx = storedRxTenHz(img, record) / TenHzPerMhz;
    // An out-of-band RX decodes as the band's lower limit, and an offset above MaxOffset decodes
    // as 0; the stored bytes stay unchanged.
    if (rx > image.BandHigh || rx < image.BandLow)
        rx = image.BandLow;
    channel.RxFrequency = RoundFrequency(0, rx);

    double offset = storedOffsetCount(img, record) * double(FrequencyUnit) / TenHzPerMhz;
    if (offset > image.MaxOffset)
        offset = 0.0;
    channel.Offset = RoundFrequency(0, offset);

    const int direction = storedDuplex(img, record);
    channel.Duplex = std::uint8_t(direction == 3 ? 0 : direction);
    // TX is not stored; it is derived from the rounded RX, the offset and the direction.
    channel.TxFrequency = channel.Duplex == 1 ? channel.RxFrequency + channel.Offset
                        : channel.Duplex == 2 ? channel.RxFrequency - channel.Offset
                                              : channel.RxFrequency;

    // Tone types above 3 are read as 0.
    const auto toneType = [](std::uint8_t t) { return std::uint8_t(t > 3 ? 0 : t); };
    channel.DecodeTone = decodeTone(toneType(img[record + record::DecodeToneType]),
                                    img[record + record::DecodeToneNumber]);
    channel.EncodeTone = decodeTone(toneType(img[record + record::EncodeToneType]),
                                    img[record + record::EncodeToneNumber]);

    const std::uint8_t flags = img[record + record::Flags];
    const auto bitOf = [flags](int b) { return std::uint8_t((flags >> b) & 1); };
    channel.Epilogue = bitOf(record::EpilogueBit);
    channel.Vox = bitOf(record::VoxBit);
    channel.TxStop = bitOf(record::TxStopBit);
    channel.BusyLock = bitOf(record::BusyLockBit);
    channel.Bandwidth = bitOf(record::BandwidthBit);
    channel.TxPower = bitOf(record::TxPowerBit);
    channel.Compander = bitOf(record::CompanderBit);
    channel.Scrambler = bitOf(record::ScramblerBit);

    channel.Name.clear();
    // Codes without a character (40 and up, such as the 0xFF fill) are dropped rather than shown
    // as blanks, so a cleared name decodes as empty.
    for (int i = 0; i < record::NameLength; ++i) {
        const QChar c = nameChar(img[record + record::Name + i]);
        if (!c.isNull())
            channel.Name += c;
    }

    // The frequency-mode channel has no scan-delete item, so its ScanDelete keeps whatever the
    // caller's TChannel held.
    if (n != VfoChannelNumber)
        channel.ScanDelete = bytes::bit(img, ScanDeleteBits, channelItem(n)) ? 1 : 0;
    return true;
}

bool WriteChannelField(RadioImage &image, int n, int field, const QString &text)
{
    if (!isChannelNumber(n))
        return false;
    const int record = recordAt(n);
    ImageBytes &img = image.Bytes;
    switch (field) {
    case FieldRxFrequency:
        return writeRxFrequency(image, n, text);
    case FieldTxFrequency:
        return writeTxFrequency(image, n, text);
    case FieldOffset: {
        const EncodedFrequency value = encodeFrequencyText(text);
        if (!value.ok)
            return false;
        writeOffsetCount(img, record, value.empty ? 0 : value.count);
        return true;
    }
    case FieldDuplex: {
        const auto direction = parseInteger(text);
        if (!direction)
            return false;
        writeDuplex(img, record, *direction);
        return true;
    }
    case FieldDecodeTone:
    case FieldEncodeTone: {
        const auto index = parseInteger(text);
        if (!index)
            return false;
        const ToneBytes tone = encodeTone(*index);
        // The tone's number byte is written at the byte right after its type byte.
        const int at = record + (field == FieldDecodeTone ? record::DecodeToneType : record::EncodeToneType);
        img[at] = tone.type;
        img[at + 1] = tone.number;
        return true;
    }
    case FieldScanDelete:
        bytes::setBit(img, ScanDeleteBits, channelItem(n), text == QLatin1String("1"));
        return true;
    case FieldName:
        // The 0xFF fill leaves the bytes after a short name unset; characters past NameLength are
        // dropped.
        std::fill_n(img.begin() + record + record::Name, record::NameLength, 0xFF);
        for (int i = 0; i < record::NameLength && i < text.size(); ++i)
            img[record + record::Name + i] = nameCode(text.at(i));
        return true;
    default: {
        const int bitIndex = flagBitOf(field);
        if (bitIndex >= 0)
            writeFlag(img, record, bitIndex, text);
        return true;
    }
    }
}

// The step class argument is not used, so every frequency rounds to the same grid. After rounding
// to whole 10 Hz, a remainder of 312 rounds down and one of 313 rounds up.
double RoundFrequency(int, double f)
{
    qint64 a = roundHalfAway(f * TenHzPerMhz);
    const qint64 r = a % FrequencyUnit;
    if (r != 0)
        a = a - r + (r >= 313 ? FrequencyUnit : 0);
    return a / TenHzPerMhz;
}

int StepClass(double f)
{
    // The same 10 Hz rounding comes first, so a value whose binary form is a hair off a grid point
    // still counts as on the grid.
    return roundHalfAway(f * TenHzPerMhz) % FrequencyUnit != 0 ? 1 : 0;
}

double DecodeFmChannel(const RadioImage &image, int i)
{
    // Index FmVfoIndex is the frequency-mode value and has no empty bit.
    if (i < 0 || i > FmVfoIndex)
        return -1.0;
    if (i != FmVfoIndex && bytes::bit(image.Bytes, FmEmptyBits, i))
        return -1.0;
    quint32 raw = bytes::get16(image.Bytes, FmChannelTable + 2 * i);
    // A stored count outside 3040..4320 decodes as 3040; WriteFmChannel stores any count it gets.
    if (raw > 4320 || raw < 3040)
        raw = 3040;
    return raw * double(FmFrequencyUnit) / TenHzPerMhz;
}

bool WriteFmChannel(RadioImage &image, int i, const QString &text)
{
    if (i < 0 || i > FmVfoIndex)
        return false;
    if (text.isEmpty()) {
        // Emptying the FM frequency-mode value writes nothing but still returns true.
        if (i != FmVfoIndex)
            bytes::setBit(image.Bytes, FmEmptyBits, i, true);
        return true;
    }
    const auto mhz = parseDecimal(text);
    if (!mhz)
        return false;
    if (i != FmVfoIndex)
        bytes::setBit(image.Bytes, FmEmptyBits, i, false);
    // The MHz value is rounded half away from zero to whole FmFrequencyUnit steps.
    const qint64 count = roundHalfAway(*mhz * TenHzPerMhz / FmFrequencyUnit);
    bytes::put16(image.Bytes, FmChannelTable + 2 * i, quint32(count));
    return true;
}

std::uint8_t nameCode(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return std::uint8_t(u - '0');
    if (u >= 'A' && u <= 'Z')
        return std::uint8_t(14 + (u - 'A'));
    switch (u) {
    case '-': return 11;
    case '*': return 12;
    case '+': return 13;
    default: return 10;
    }
}

QChar nameChar(std::uint8_t code)
{
    // A code is its index here, so nameChar(nameCode(c)) gives back c for every character of this
    // set.
    static const char Characters[] = "0123456789 -*+ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return code < 40 ? QLatin1Char(Characters[code]) : QChar();
}
