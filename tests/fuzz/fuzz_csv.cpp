// The CSV import: the record reader, the CHIRP column mapping and the plan, read
// against images of both models and applied to copies of them. Reading changes
// nothing; a plan holds only channels an editor could store, and applying it stores
// exactly those and touches nothing else; what is imported exports and imports again
// to the same channels.
#include "fuzzsupport.h"
#include "image/csvfile.h"
#include "image/interchange.h"
#include <QSet>
#include <algorithm>

namespace {

using namespace imagemap;

// Checks the record reader on raw bytes. Each record lies on a line of the input, in strictly
// increasing order, and has at least one field. Only a record with an unclosed quote may be blank.
// Closed records, rewritten the export's way, must parse back equal.
void checkRecords(const QByteArray &data)
{
    const QList<CsvRecord> records = ParseCsv(data);
    // Counts newlines plus one, so a trailing newline adds a line: "a\nb\n" gives 3.
    const int lines = int(data.count('\n')) + 1;
    // A header record goes first, so the reread list holds one more record than closed, and reread
    // record i+1 must match closed record i.
    QStringList written{CsvLine({QStringLiteral("Location")})};
    QList<QStringList> closed;
    for (int i = 0; i < records.size(); ++i) {
        const CsvRecord &r = records.at(i);
        FUZZ_CHECK(r.line >= 1 && r.line <= lines, QStringLiteral("record %1 on line %2").arg(i).arg(r.line));
        FUZZ_CHECK(i == 0 || r.line > records.at(i - 1).line, QStringLiteral("record %1 on line %2").arg(i).arg(r.line));
        FUZZ_CHECK(!r.fields.isEmpty(), QStringLiteral("record %1 has no field").arg(i));
        // An unclosed quote runs on to the end of the input, so only the last record may carry
        // one.
        FUZZ_CHECK(!r.unclosedQuote || i == records.size() - 1, QStringLiteral("unclosed quote before the end"));
        const bool blank = std::all_of(r.fields.begin(), r.fields.end(), [](const QString &f) { return f.trimmed().isEmpty(); });
        FUZZ_CHECK(!blank || r.unclosedQuote, QStringLiteral("blank record %1").arg(i));
        // Only closed records are rewritten and compared.
        if (!r.unclosedQuote) {
            written << CsvLine(r.fields);
            closed << r.fields;
        }
    }
    // Records written as the export writes them read back the same.
    const QList<CsvRecord> again = ParseCsv(written.join(QString()).toUtf8());
    FUZZ_CHECK(again.size() == closed.size() + 1, QStringLiteral("%1 records read back, %2 written").arg(again.size()).arg(closed.size() + 1));
    for (int i = 0; i < closed.size(); ++i)
        FUZZ_CHECK(again.at(i + 1).fields == closed.at(i), QStringLiteral("record %1: %2").arg(i).arg(closed.at(i).join(QLatin1Char('|'))));

    // Tab-separated pasted text is checked only for records with no field.
    for (const CsvRecord &r : ParseTabText(QString::fromUtf8(data)))
        FUZZ_CHECK(!r.fields.isEmpty(), QStringLiteral("pasted record without a field"));
}

void checkPlan(const RadioImage &image, const CsvImportPlan &plan, int lines)
{
    // Channel numbers are capped by the smaller of the image's channel count and the last memory
    // channel.
    const int count = qMin(image.ChannelCount, LastMemoryChannel);
    QSet<int> numbers;
    for (const ChirpChannel &c : plan.channels) {
        const QString where = QStringLiteral("line %1, channel %2: ").arg(c.line).arg(c.number);
        FUZZ_CHECK(c.line >= 2 && c.line <= lines, where);
        FUZZ_CHECK(c.number >= 1 && c.number <= count && !numbers.contains(c.number), where);
        numbers.insert(c.number);
        // Frequencies are compared as tenHz counts, both against the band edges and for the step
        // test below.
        const qint64 low = fuzz::tenHz(image.BandLow), high = fuzz::tenHz(image.BandHigh);
        FUZZ_CHECK(fuzz::tenHz(c.rx) >= low && fuzz::tenHz(c.rx) <= high, where + QString::number(c.rx, 'f', 6));
        FUZZ_CHECK(fuzz::tenHz(c.tx) >= low && fuzz::tenHz(c.tx) <= high, where + QString::number(c.tx, 'f', 6));
        FUZZ_CHECK(fuzz::tenHz(c.rx) % FrequencyUnit == 0 && fuzz::tenHz(c.tx) % FrequencyUnit == 0,
                   where + QStringLiteral("off the 6.25 kHz grid"));
        FUZZ_CHECK(TxWithinReach(c.rx, c.tx), where + QString::number(c.tx, 'f', 6));
        FUZZ_CHECK(c.decodeTone >= 0 && c.decodeTone < ToneCount && c.encodeTone >= 0 && c.encodeTone < ToneCount,
                   where + QStringLiteral("tones %1/%2").arg(c.decodeTone).arg(c.encodeTone));
        // Flags the file leaves out are absent and are not checked.
        for (const auto &flag : {c.txStop, c.bandwidth, c.txPower, c.scanDelete})
            FUZZ_CHECK(!flag || *flag == 0 || *flag == 1, where + QString::number(*flag));
    }
    for (const CsvSkip &s : plan.skipped) {
        FUZZ_CHECK(s.line >= 1 && s.line <= lines, QString::number(s.line));
        FUZZ_CHECK(s.reason >= 0 && s.reason < CsvSkip::ReasonCount, QString::number(s.reason));
        // The message quotes what the file says as it is.
        for (const QString &value : s.values)
            FUZZ_CHECK(CsvSkipText(s).contains(value), CsvSkipText(s));
    }
}

// The bytes an import may change: the records of the memory channels, plus the 14 bytes each from
// ChannelEmptyBits and ScanDeleteBits.
bool channelByte(int i)
{
    return (i >= channelRecord(FirstMemoryChannel) && i < channelRecord(LastMemoryChannel + 1))
           || (i >= ChannelEmptyBits && i < ChannelEmptyBits + 14) || (i >= ScanDeleteBits && i < ScanDeleteBits + 14);
}

// A channel's record followed by its empty bit and scan-delete bit (bit n-1), so equal results
// mean channel n was left as it was.
QByteArray channelBytes(const RadioImage &image, int n)
{
    QByteArray bytes(reinterpret_cast<const char *>(image.Bytes.data()) + channelRecord(n), ChannelRecordSize);
    bytes += char(bytes::bit(image.Bytes, ChannelEmptyBits, n - 1)) + char(bytes::bit(image.Bytes, ScanDeleteBits, n - 1));
    return bytes;
}

// Checks an applied plan. No byte outside channelByte changed, settings stay valid, and each
// planned channel decodes to the plan's values with new-channel defaults for the rest. Every
// memory channel is stored validly, and unplanned ones are emptied under clearOthers or are
// otherwise unchanged.
void checkApplied(const RadioImage &source, const RadioImage &image, const CsvImportPlan &plan, bool clearOthers)
{
    for (int i = 0; i < int(image.Bytes.size()); ++i)
        FUZZ_CHECK(channelByte(i) || image[i] == source[i], QStringLiteral("byte %1 changed").arg(i));
    FUZZ_CHECK(fuzz::settingsProblem(image).isEmpty(), fuzz::settingsProblem(image));
    QSet<int> given;
    for (const ChirpChannel &c : plan.channels) {
        given.insert(c.number);
        TChannel t;
        FUZZ_CHECK(DecodeChannel(image, c.number, t), QStringLiteral("channel %1 empty").arg(c.number));
        // Starting from the decoded channel means only the fields set below are compared.
        TChannel expected = t;
        expected.RxFrequency = c.rx;
        expected.TxFrequency = c.tx;
        expected.DecodeTone = c.decodeTone;
        expected.EncodeTone = c.encodeTone;
        // A flag absent from the plan is expected at the new-channel default.
        expected.TxStop = std::uint8_t(c.txStop.value_or(newchannel::TxStop));
        expected.Bandwidth = std::uint8_t(c.bandwidth.value_or(newchannel::Bandwidth));
        expected.TxPower = std::uint8_t(c.txPower.value_or(newchannel::TxPower));
        expected.ScanDelete = std::uint8_t(c.scanDelete.value_or(newchannel::ScanDelete));
        expected.BusyLock = newchannel::BusyLock;
        expected.Compander = newchannel::Compander;
        expected.Scrambler = newchannel::Scrambler;
        expected.Epilogue = newchannel::Epilogue;
        expected.Vox = 1;   // an emptied record has every bit set
        // A channel without a name is expected to have an empty name.
        if (!c.name)
            expected.Name.clear();
        const QString difference = fuzz::channelDifference(t, expected);
        FUZZ_CHECK(difference.isEmpty(), QStringLiteral("line %1, channel %2: ").arg(c.line).arg(c.number) + difference);
        if (c.name) {
            // Other characters than the radio's become spaces.
            FUZZ_CHECK(t.Name.size() == qMin<qsizetype>(c.name->size(), record::NameLength), t.Name);
            for (int i = 0; i < t.Name.size(); ++i) {
                const QChar ch = c.name->at(i);
                // Lowercase letters count as characters the radio does not take, so they become
                // spaces as well.
                FUZZ_CHECK(t.Name.at(i) == (IsNameCharacter(ch) && !ch.isLower() ? ch : QLatin1Char(' ')), t.Name);
            }
        }
    }
    for (int n = FirstMemoryChannel; n <= LastMemoryChannel; ++n) {
        FUZZ_CHECK(fuzz::storedChannelProblem(image, n).isEmpty(), fuzz::storedChannelProblem(image, n));
        // Planned channels were checked above; only the rest are checked for clearing or being
        // unchanged.
        if (given.contains(n))
            continue;
        if (clearOthers)
            FUZZ_CHECK(IsChannelEmpty(image, n), QStringLiteral("channel %1 not cleared").arg(n));
        else
            FUZZ_CHECK(channelBytes(image, n) == channelBytes(source, n), QStringLiteral("channel %1 changed").arg(n));
    }
}

// The channels exported as CSV and imported again onto the source read the same.
void checkExportReads(const RadioImage &source, const RadioImage &image)
{
    // Exports the imported image, reads the export onto the source and applies it with other
    // channels cleared. The result must skip no row, mark the same channels in use and give the
    // same channel contents.
    const QByteArray exported = ExportImage(image, InterchangeFormat::Csv);
    const ImportPlan plan = ReadImport(source, InterchangeFormat::Csv, exported);
    FUZZ_CHECK(plan.csv.skipped.isEmpty(), CsvSkipText(plan.csv.skipped.value(0)));
    RadioImage again = source;
    ApplyImport(again, plan, true);
    for (int n = FirstMemoryChannel; n <= LastMemoryChannel; ++n) {
        TChannel a, b;
        const bool inUse = DecodeChannel(image, n, a);
        FUZZ_CHECK(DecodeChannel(again, n, b) == inUse, QStringLiteral("channel %1 in use %2").arg(n).arg(inUse));
        // The reader trims names: one that ends in a space comes back without it.
        a.Name = a.Name.trimmed();
        b.Name = b.Name.trimmed();
        FUZZ_CHECK(!inUse || fuzz::channelDifference(b, a).isEmpty(),
                   QStringLiteral("channel %1: ").arg(n) + fuzz::channelDifference(b, a));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::importImages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The record reader is checked once per input, independent of any image.
    const QByteArray content = fuzz::input(data, size);
    checkRecords(content);
    const int lines = int(content.count('\n')) + 1;

    for (const RadioImage &source : fuzz::importImages()) {
        const RadioImage before = source;
        // Reading must leave the source unchanged, checked against the copy taken just before.
        const ImportPlan plan = ReadImport(source, InterchangeFormat::Csv, content);
        FUZZ_CHECK(fuzz::imageDifference(source, before).isEmpty(), fuzz::imageDifference(source, before));
        FUZZ_CHECK(plan.format == InterchangeFormat::Csv, QString());
        // A plan is usable exactly when it holds channels, and exactly when it reports no problem.
        FUZZ_CHECK(plan.usable() == !plan.csv.channels.isEmpty() && plan.usable() == plan.problem().isEmpty(), plan.problem());
        FUZZ_CHECK(plan.channelCount() == plan.csv.channels.size(), QString::number(plan.channelCount()));
        checkPlan(source, plan.csv, lines);
        // An unusable plan has nothing to apply.
        if (!plan.usable())
            continue;
        // Each mode applies to a fresh copy of the source; the export round trip runs only on the
        // copy with the other channels cleared.
        for (const bool clearOthers : {false, true}) {
            RadioImage image = source;
            ApplyImport(image, plan, clearOthers);
            checkApplied(source, image, plan.csv, clearOthers);
            if (clearOthers)
                checkExportReads(source, image);
        }
    }
    return 0;
}
