// The JSON import, read against images of both models and applied to copies of
// them. Reading changes nothing; a usable plan holds only values an editor could
// store; applying it stores them, leaves every byte no part describes alone, and
// the result exports and imports again to the same bytes.
#include "fuzzsupport.h"
#include "image/imagejson.h"
#include "image/interchange.h"
#include <QSet>

namespace {

using namespace imagemap;

// True when the plan carries raw bytes starting at that offset; checkApplied uses it to skip the
// field-wise checks of the frequency-mode channel, the FM table and the serial number, since a raw
// part written over the same bytes decides what they end up as.
bool hasRaw(const JsonImportPlan &plan, int offset)
{
    return std::any_of(plan.raw.begin(), plan.raw.end(), [offset](const auto &r) { return r.first == offset; });
}

// Bytes some part of the object describes; every other byte stays as it was.
bool describedByte(int i)
{
    // Each region is a start and a length. Together they cover the memory channel records, the
    // frequency-mode record, the FM table up to the empty bits, 14 bytes of empty bits, the
    // scan-delete bits up to the settings block, the settings block, the serial number and the
    // write time.
    const auto in = [i](int from, int size) { return i >= from && i < from + size; };
    return in(channelRecord(FirstMemoryChannel), channelRecord(LastMemoryChannel + 1) - channelRecord(FirstMemoryChannel))
           || in(VfoChannel, ChannelRecordSize) || in(FmChannelTable, ChannelEmptyBits - FmChannelTable)
           || in(ChannelEmptyBits, 14) || in(ScanDeleteBits, SettingsBlock - ScanDeleteBits)
           || in(SettingsBlock, SettingsBlockSize) || in(SerialNumber, SerialNumberSize) || in(WriteTime, WriteTimeSize);
}

// A memory channel must be numbered 1 up to the lower of the model's channel count and
// LastMemoryChannel, and must give RX. The frequency-mode channel must carry VfoChannelNumber and
// may leave RX out.
void checkChannelPlan(const RadioImage &image, const JsonChannel &c, bool memory)
{
    const QString where = QStringLiteral("channel %1: ").arg(c.number);
    // Frequencies are compared as whole 10 Hz steps, so that doubles such as 145.5 MHz (14550000)
    // compare exactly.
    const qint64 low = fuzz::tenHz(image.BandLow), high = fuzz::tenHz(image.BandHigh);
    FUZZ_CHECK(memory ? c.number >= 1 && c.number <= qMin(image.ChannelCount, LastMemoryChannel) : c.number == VfoChannelNumber, where);
    FUZZ_CHECK(!memory || c.rx, where + QStringLiteral("no RX"));
    // RX must lie within the band and be a whole multiple of FrequencyUnit, counted in 10 Hz.
    if (c.rx)
        FUZZ_CHECK(fuzz::tenHz(*c.rx) >= low && fuzz::tenHz(*c.rx) <= high && fuzz::tenHz(*c.rx) % FrequencyUnit == 0,
                   where + QString::number(*c.rx, 'f', 6));
    // An offset and a direction come together or not at all.
    FUZZ_CHECK(c.offset.has_value() == c.duplex.has_value(), where + QStringLiteral("offset without direction"));
    if (c.offset) {
        // 7000000 steps of 10 Hz is 70 MHz. Direction 3 is refused here, as storedChannelProblem
        // also refuses it.
        FUZZ_CHECK(*c.offset >= 0 && fuzz::tenHz(*c.offset) <= 7000000, where + QString::number(*c.offset, 'f', 6));
        FUZZ_CHECK(*c.duplex >= 0 && *c.duplex <= 2, where + QString::number(*c.duplex));
    }
    for (const auto &tone : {c.decodeTone, c.encodeTone})
        FUZZ_CHECK(!tone || (*tone >= 0 && *tone < ToneCount), where + QString::number(*tone));
    // Flags are 0 or 1 and lie within FieldTxStop..FieldVox, except FieldName. Scan-delete is
    // allowed only on memory channels.
    for (const auto &[field, value] : c.flags)
        FUZZ_CHECK((value == 0 || value == 1) && field >= FieldTxStop && field <= FieldVox && field != FieldName
                       && (memory || field != FieldScanDelete),
                   where + QStringLiteral("flag %1 = %2").arg(field).arg(value));
    if (c.name) {
        // Names are cut to NameLength and hold only upper-case characters of the radio's set.
        FUZZ_CHECK(c.name->size() <= record::NameLength, where + *c.name);
        for (const QChar ch : *c.name)
            FUZZ_CHECK(IsNameCharacter(ch) && !ch.isLower(), where + *c.name);
    }
}

void checkPlan(const RadioImage &image, const JsonImportPlan &plan)
{
    // A channel number given twice in the list fails, even if both entries agree.
    if (plan.channels) {
        QSet<int> numbers;
        for (const JsonChannel &c : *plan.channels) {
            checkChannelPlan(image, c, true);
            FUZZ_CHECK(!numbers.contains(c.number), QStringLiteral("channel %1 twice").arg(c.number));
            numbers.insert(c.number);
        }
    }
    if (plan.vfo)
        checkChannelPlan(image, *plan.vfo, false);
    // The FM band runs from 76 to 108 MHz in 25 kHz steps. For example, 98.125 MHz is 9812500 tens
    // of Hz, and 9812500 % 2500 == 0, so it passes.
    const auto fmInRange = [](double f) { return fuzz::tenHz(f) >= 7600000 && fuzz::tenHz(f) <= 10800000 && fuzz::tenHz(f) % 2500 == 0; };
    if (plan.fmVfo)
        FUZZ_CHECK(fmInRange(*plan.fmVfo), QString::number(*plan.fmVfo, 'f', 6));
    if (plan.fmChannels) {
        for (const auto &[index, f] : *plan.fmChannels)
            FUZZ_CHECK(index >= 0 && index < FmChannelCount && fmInRange(f), QStringLiteral("FM %1: %2").arg(index).arg(f));
    }
    // Each setting must hit the offset of a setting that has a non-empty name, with a value from 0
    // to that setting's maximum.
    for (const auto &[offset, value] : plan.settings) {
        bool named = false;
        for (int i = 0; i < SettingCount; ++i)
            named = named || (settingAt(i).offset == offset && *settingAt(i).name && value >= 0 && value <= settingAt(i).maximum);
        FUZZ_CHECK(named, QStringLiteral("setting byte %1 = %2").arg(offset).arg(value));
    }
    if (plan.serialNumber)
        FUZZ_CHECK(plan.serialNumber->size() <= SerialNumberSize, *plan.serialNumber);
    // The serial number may be short, since applying pads it, but the write time must be exactly
    // WriteTimeSize bytes.
    if (plan.writeTime)
        FUZZ_CHECK(plan.writeTime->size() == WriteTimeSize, QString::number(plan.writeTime->size()));
    // A raw part must match one region of JsonRawRegions in both offset and size; a part that only
    // overlaps a region fails.
    for (const auto &[offset, bytes] : plan.raw) {
        bool region = false;
        for (const RawRegion &r : JsonRawRegions())
            region = region || (r.offset == offset && r.size == bytes.size());
        FUZZ_CHECK(region, QStringLiteral("raw bytes at %1, %2 of them").arg(offset).arg(bytes.size()));
    }
}

// What a channel of the plan reads as once stored: the given fields over the
// channel as it was (the frequency-mode channel) or over a new channel.
TChannel expectedChannel(const JsonChannel &c, TChannel t, bool memory)
{
    // A memory channel is built fresh from the new-channel defaults, so whatever was decoded into
    // t is thrown away. Only the frequency-mode channel keeps its old fields.
    if (memory) {
        t = TChannel();
        t.TxStop = newchannel::TxStop;
        t.BusyLock = newchannel::BusyLock;
        t.Bandwidth = newchannel::Bandwidth;
        t.TxPower = newchannel::TxPower;
        t.Compander = newchannel::Compander;
        t.Scrambler = newchannel::Scrambler;
        t.Epilogue = newchannel::Epilogue;
        t.ScanDelete = newchannel::ScanDelete;
        t.Vox = 1;   // an emptied record has every bit set
    }
    if (c.rx)
        t.RxFrequency = *c.rx;
    // With no offset given, a memory channel gets simplex and zero offset, while the
    // frequency-mode channel keeps its stored direction.
    if (c.offset) {
        t.Offset = *c.offset;
        t.Duplex = std::uint8_t(*c.duplex);
    } else if (memory) {
        t.Offset = 0;
        t.Duplex = 0;
    }
    // TX follows from the direction: 1 adds the offset and 2 subtracts it. For example, RX 145.5
    // with offset 0.6 and direction 2 gives 144.9.
    t.TxFrequency = t.Duplex == 1 ? t.RxFrequency + t.Offset : t.Duplex == 2 ? t.RxFrequency - t.Offset : t.RxFrequency;
    if (c.decodeTone)
        t.DecodeTone = *c.decodeTone;
    if (c.encodeTone)
        t.EncodeTone = *c.encodeTone;
    // The pointer array and the field array must stay in the same order, nine entries each, or a
    // flag would land in the wrong member.
    std::uint8_t *const flags[] = {&t.TxStop, &t.BusyLock, &t.Bandwidth, &t.TxPower, &t.Compander,
                                   &t.Scrambler, &t.ScanDelete, &t.Epilogue, &t.Vox};
    const int fields[] = {FieldTxStop, FieldBusyLock, FieldBandwidth, FieldTxPower, FieldCompander,
                          FieldScrambler, FieldScanDelete, FieldEpilogue, FieldVox};
    for (int i = 0; i < 9; ++i) {
        const auto it = c.flags.find(fields[i]);
        if (it != c.flags.end())
            *flags[i] = std::uint8_t(it->second);
    }
    if (c.name)
        t.Name = *c.name;
    return t;
}

void checkApplied(const RadioImage &source, const RadioImage &image, const JsonImportPlan &plan)
{
    // Every byte outside the described regions must be unchanged after applying.
    for (int i = 0; i < int(image.Bytes.size()); ++i)
        FUZZ_CHECK(describedByte(i) || image[i] == source[i], QStringLiteral("byte %1 changed").arg(i));
    // A setting byte the plan does not name must keep its old value, even though it lies in a
    // described region.
    FUZZ_CHECK(fuzz::settingsProblem(image).isEmpty(), fuzz::settingsProblem(image));
    for (int i = 0; i < SettingCount; ++i) {
        const int offset = settingAt(i).offset;
        const bool given = std::any_of(plan.settings.begin(), plan.settings.end(), [offset](const auto &s) { return s.first == offset; });
        FUZZ_CHECK(given || image[offset] == source[offset], QStringLiteral("setting byte %1 changed").arg(offset));
    }

    QSet<int> given;
    if (plan.channels) {
        for (const JsonChannel &c : *plan.channels) {
            given.insert(c.number);
            TChannel t;
            // The decoded t only feeds expectedChannel, which resets it for memory channels.
            FUZZ_CHECK(DecodeChannel(image, c.number, t), QStringLiteral("channel %1 empty").arg(c.number));
            const QString difference = fuzz::channelDifference(t, expectedChannel(c, t, true));
            FUZZ_CHECK(difference.isEmpty(), QStringLiteral("channel %1: ").arg(c.number) + difference);
        }
    }
    // A channel list replaces the whole memory, so any unlisted channel must be empty. Without a
    // list, every record and its empty bit must stay as they were.
    for (int n = FirstMemoryChannel; n <= LastMemoryChannel; ++n) {
        FUZZ_CHECK(fuzz::storedChannelProblem(image, n).isEmpty(), fuzz::storedChannelProblem(image, n));
        if (plan.channels && !given.contains(n))
            FUZZ_CHECK(IsChannelEmpty(image, n), QStringLiteral("channel %1 not emptied").arg(n));
        if (!plan.channels) {
            const int at = channelRecord(n);
            FUZZ_CHECK(std::equal(image.Bytes.begin() + at, image.Bytes.begin() + at + ChannelRecordSize, source.Bytes.begin() + at)
                           && IsChannelEmpty(image, n) == IsChannelEmpty(source, n),
                       QStringLiteral("channel %1 changed").arg(n));
        }
    }

    // The expected frequency-mode channel is built over the source's channel, because fields the
    // plan leaves out keep their old values.
    if (plan.vfo && !hasRaw(plan, VfoChannel)) {
        TChannel before, after;
        DecodeChannel(source, VfoChannelNumber, before);
        DecodeChannel(image, VfoChannelNumber, after);
        const QString difference = fuzz::channelDifference(after, expectedChannel(*plan.vfo, before, false));
        FUZZ_CHECK(difference.isEmpty(), QStringLiteral("frequency-mode channel: ") + difference);
    }
    if (!hasRaw(plan, FmChannelTable)) {
        if (plan.fmVfo)
            FUZZ_CHECK(fuzz::tenHz(DecodeFmChannel(image, FmVfoIndex)) == fuzz::tenHz(*plan.fmVfo), QStringLiteral("FM VFO"));
        // With an FM list, any index not in it must read back as empty, which shows as a negative
        // frequency.
        for (int i = 0; plan.fmChannels && i < FmChannelCount; ++i) {
            const auto it = plan.fmChannels->find(i);
            const double now = DecodeFmChannel(image, i);
            FUZZ_CHECK(it == plan.fmChannels->end() ? now < 0 : fuzz::tenHz(now) == fuzz::tenHz(it->second),
                       QStringLiteral("FM channel %1: %2").arg(i + 1).arg(now));
        }
    }
    if (plan.serialNumber && !hasRaw(plan, SerialNumber)) {
        // The expected serial is padded with spaces to SerialNumberSize and cut there. Any
        // character that is not an ASCII letter or digit shows as a space, so "a-1" reads "a 1"
        // followed by spaces.
        QString shown = (*plan.serialNumber + QString(SerialNumberSize, QLatin1Char(' '))).left(SerialNumberSize);
        for (QChar &c : shown) {
            if (!(c.unicode() < 128 && c.isLetterOrNumber()))
                c = QLatin1Char(' ');
        }
        FUZZ_CHECK(DecodeSerialNumber(image) == shown, DecodeSerialNumber(image));
    }
    if (plan.writeTime) {
        // The write-time bytes must be stored verbatim, compared as unsigned bytes.
        FUZZ_CHECK(std::equal(plan.writeTime->begin(), plan.writeTime->end(), image.Bytes.begin() + WriteTime,
                              [](char a, std::uint8_t b) { return quint8(a) == b; }),
                   DecodeWriteTime(image));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Builds the static image list once, before any input is run.
    fuzz::importImages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content = fuzz::input(data, size);
    for (const RadioImage &source : fuzz::importImages()) {
        // Kept for comparison: reading an import must leave the image it reads against as it was.
        const RadioImage before = source;
        const ImportPlan plan = ReadImport(source, InterchangeFormat::Json, content);
        FUZZ_CHECK(fuzz::imageDifference(source, before).isEmpty(), fuzz::imageDifference(source, before));
        FUZZ_CHECK(plan.format == InterchangeFormat::Json, QString());
        // A plan is usable exactly when it reports no problem.
        FUZZ_CHECK(plan.usable() == plan.problem().isEmpty(), plan.problem());
        if (!plan.usable())
            continue;
        checkPlan(source, plan.json);

        RadioImage image = source;
        ApplyImport(image, plan, false);
        checkApplied(source, image, plan.json);

        // Its export, imported onto the same image, gives back every byte.
        const ImportPlan again = ReadImport(source, InterchangeFormat::Json, ExportImage(image, InterchangeFormat::Json));
        FUZZ_CHECK(again.usable(), again.problem());
        RadioImage copy = source;
        ApplyImport(copy, again, false);
        FUZZ_CHECK(fuzz::imageDifference(copy, image).isEmpty(), fuzz::imageDifference(copy, image));
    }
    return 0;
}
