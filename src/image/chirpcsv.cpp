/*
 * Converts memory channels between the radio image and CHIRP's generic CSV. Writing decodes each
 * memory channel into one row whose tone columns come from toneColumns, with placeholders in the
 * columns the tone mode leaves unused. Reading finds columns by lowercased header name. A
 * RowReader then checks each data row field by field, trying frequencies on a copy of the image,
 * and either fills a ChirpChannel or yields a Refusal holding the values for its message. The
 * resulting plan changes nothing until ApplyCsvImport erases and rewrites each channel through the
 * same edit functions with CSV rules.
 */
#include "image/chirpcsv.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/channeledits.h"
#include "image/csvfile.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "image/tones.h"
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// What CHIRP puts in tone columns that the row's tone mode does not use.
const char PlaceholderTone[] = "88.5";
const char PlaceholderDcs[] = "023";
const char PlaceholderPolarity[] = "NN";
const char PlaceholderCrossMode[] = "Tone->Tone";

// The row's power in watts stands for our two levels: nominal values that CHIRP and
// other radios understand, not a measurement.
const char HighPower[] = "5.0W";
const char LowPower[] = "1.0W";
// Power read from the file at or above this many watts maps to the high level: "5.0W" gives high,
// while "1.0W" or "500mW" gives low.
constexpr double HighPowerFrom = 2.0;

// The enumerators also serve as plain ints in readCross, where -1 marks a side that names no known
// kind.
enum ToneKind { NoTone, Ctcss, Dcs };

// Classifies a tone-list index by range: CTCSS from FirstCtcssIndex up to FirstDcsNormalIndex, DCS
// from there up to ToneCount. Anything else, including -1 for a text toneIndexOf did not find, is
// NoTone, which the readers treat as not in the list.
ToneKind kindOf(int index)
{
    if (index >= FirstDcsNormalIndex && index < ToneCount)
        return Dcs;
    if (index >= FirstCtcssIndex && index < FirstDcsNormalIndex)
        return Ctcss;
    return NoTone;
}

// Takes the three characters after the first of the tone's text. dcs() looks codes up as 'D',
// three digits and a polarity letter, so this yields just the digits, such as "023".
QString dcsCode(int index)
{
    return ToneText(index).mid(1, 3);
}

// DCS indices from FirstDcsInvertedIndex on are the inverted codes, written with CHIRP's R; all
// lower indices give N.
QChar polarityLetter(int index)
{
    return QLatin1Char(index >= FirstDcsInvertedIndex ? 'R' : 'N');
}

// Gives the CrossMode side names. NoTone gives an empty side, so a DCS transmit with no receive
// tone becomes "DTCS->".
QString kindName(ToneKind kind)
{
    return kind == Ctcss ? QStringLiteral("Tone") : kind == Dcs ? QStringLiteral("DTCS") : QString();
}

QString bandText(const RadioImage &image)
{
    return mhzText(image.BandLow) + QStringLiteral(" - ") + mhzText(image.BandHigh) + QStringLiteral(" MHz");
}

QString sixDecimals(double mhz)
{
    return formatFixed(mhz, 6);
}

// A frequency or offset in MHz: a plain number is MHz; a number may also carry its
// unit, MHz or kHz in any letter case, blanks between them allowed ("600 kHz").
std::optional<double> parseMhz(const QString &text)
{
    // Static, so the pattern is compiled once. \S+ backtracks to leave room for the unit, so
    // "146.52MHz" captures "146.52"; a text without a unit falls through to a plain number.
    static const QRegularExpression withUnit(QStringLiteral("^(\\S+)[ \\t]*([mk])hz$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = withUnit.match(text);
    if (!m.hasMatch())
        return parseDecimal(text);
    const auto value = parseDecimal(m.captured(1));
    if (!value)
        return std::nullopt;
    // kHz divides by 1000, so "600 kHz" gives 0.6; MHz leaves the value as it is.
    return m.captured(2).compare(QLatin1String("k"), Qt::CaseInsensitive) == 0 ? *value / 1000.0 : *value;
}

// Holds the tone columns of one row. tone starts empty for a row without tones; the other columns
// start as placeholders, and only those the mode uses are replaced.
struct ToneColumns
{
    QString tone;
    QString rTone = QLatin1String(PlaceholderTone);
    QString cTone = QLatin1String(PlaceholderTone);
    QString dtcs = QLatin1String(PlaceholderDcs);
    QString polarity = QLatin1String(PlaceholderPolarity);
    QString rxDtcs = QLatin1String(PlaceholderDcs);
    QString crossMode = QLatin1String(PlaceholderCrossMode);
};

// Encode is what the radio transmits, decode what it listens for.
ToneColumns toneColumns(int decode, int encode)
{
    ToneColumns t;
    const ToneKind tx = kindOf(encode);
    const ToneKind rx = kindOf(decode);
    // With no tone in either direction the row gets an empty Tone column and all placeholders.
    if (tx == NoTone && rx == NoTone)
        return t;
    // A transmitted CTCSS tone with nothing decoded is CHIRP's Tone mode: the tone goes in
    // rToneFreq, and cToneFreq keeps the placeholder.
    if (tx == Ctcss && rx == NoTone) {
        t.tone = QStringLiteral("Tone");
        t.rTone = ToneText(encode);
    } else if (tx == Ctcss && rx == Ctcss && encode == decode) {
        // The same CTCSS index both ways is TSQL, with the tone written in both tone columns.
        t.tone = QStringLiteral("TSQL");
        t.rTone = t.cTone = ToneText(encode);
    } else if (tx == Dcs && rx == Dcs && dcsCode(encode) == dcsCode(decode)
               && polarityLetter(encode) == polarityLetter(decode)) {
        // The same DCS code with the same polarity letter both ways is DTCS, and the polarity
        // column repeats that letter, as "NN" or "RR".
        t.tone = QStringLiteral("DTCS");
        t.dtcs = t.rxDtcs = dcsCode(encode);
        t.polarity = QString(2, polarityLetter(encode));
    } else {
        // Every other pair is Cross, including DCS codes that differ only in polarity. Each side
        // writes its own column, and a side without DCS gets polarity N. For example, CTCSS out
        // and DCS in gives "Tone->DTCS", with N followed by the receive code's letter.
        t.tone = QStringLiteral("Cross");
        t.crossMode = kindName(tx) + QStringLiteral("->") + kindName(rx);
        if (tx == Ctcss)
            t.rTone = ToneText(encode);
        if (rx == Ctcss)
            t.cTone = ToneText(decode);
        if (tx == Dcs)
            t.dtcs = dcsCode(encode);
        if (rx == Dcs)
            t.rxDtcs = dcsCode(decode);
        t.polarity = QString(tx == Dcs ? polarityLetter(encode) : QLatin1Char('N'))
                     + QString(rx == Dcs ? polarityLetter(decode) : QLatin1Char('N'));
    }
    return t;
}

// One data row of the file, its columns found by header name.
class Row
{
public:
    // Keeps references to the column map and the record, so a Row must not outlive them;
    // ReadChirpRecords builds one per record on the stack.
    Row(const QHash<QString, int> &columns, const CsvRecord &record) : m_columns(columns), m_record(record) {}

    // Header names are keyed in lower case, so the asked name is lowered too and matches a file
    // column in any case.
    bool has(const char *column) const { return m_columns.contains(QString::fromLatin1(column).toLower()); }
    // The trimmed field; empty for a column the file lacks.
    QString operator[](const char *column) const
    {
        // A column index past the end of the record yields an empty field instead of failing,
        // although ReadChirpRecords already skips rows shorter than the header.
        const int at = m_columns.value(QString::fromLatin1(column).toLower(), -1);
        return at >= 0 && at < m_record.fields.size() ? m_record.fields.at(at).trimmed() : QString();
    }
    // Tells a missing column (nullopt) apart from a present but empty one (an empty string); that
    // difference decides whether the Name is stored.
    std::optional<QString> optional(const char *column) const
    {
        return has(column) ? std::optional<QString>((*this)[column]) : std::nullopt;
    }

private:
    const QHash<QString, int> &m_columns;
    const CsvRecord &m_record;
};

// A row that cannot be stored stops at its first problem.
struct Refusal
{
    // values fill the %1, %2 of the reason's format in CsvSkipFormat.
    CsvSkip::Reason reason;
    QStringList values;
};

// Reads one row into a ChirpChannel against the image's band and channel count without changing
// the image. Mode, tones and power leave their fields untouched when the column is empty, so those
// fields keep their defaults.
class RowReader
{
public:
    RowReader(const RadioImage &image, const Row &row) : m_image(image), m_row(row) {}

    // With c.number set already the row's Location is not read.
    std::optional<Refusal> read(ChirpChannel &c)
    {
        // The order matters: frequencies are tried on c.number, so the location must come first.
        // The first refusal ends the read with c partly filled, and the caller then drops it.
        if (auto r = c.number > 0 ? std::nullopt : readLocation(c))
            return r;
        if (auto r = readFrequencies(c))
            return r;
        if (auto r = readMode(c))
            return r;
        if (auto r = readTones(c))
            return r;
        if (auto r = readPower(c))
            return r;
        if (auto r = readSkip(c))
            return r;
        // Only a Name column the file has sets the name; a present but empty Name is passed on as
        // well.
        if (const auto name = m_row.optional("Name"))
            c.name = CleanChannelName(*name);   // as EditChannelName stores it
        return std::nullopt;
    }

private:
    static std::optional<Refusal> refuse(CsvSkip::Reason reason, const QStringList &values)
    {
        return Refusal{reason, values};
    }

    std::optional<Refusal> readLocation(ChirpChannel &c) const
    {
        const QString text = m_row["Location"];
        const auto n = parseInteger(text);
        // Locations run from 1 to the smaller of the image's channel count and the last memory
        // channel. "0", "abc" or anything past that limit is refused, with the limit in the
        // message.
        const int count = qMin(m_image.ChannelCount, imagemap::LastMemoryChannel);
        if (!n || *n < 1 || *n > count)
            return refuse(CsvSkip::BadLocation, {text, QString::number(count)});
        c.number = *n;
        return std::nullopt;
    }

    // RX and TX as an import stores them, tried on a copy of the image.
    std::optional<Refusal> readFrequencies(ChirpChannel &c) const
    {
        const QString text = m_row["Frequency"];
        const auto f = parseMhz(text);
        if (!f)
            return refuse(CsvSkip::BadFrequency, {text});
        // The copy has the channel erased first, so the checks run as on a fresh channel, the same
        // start that storeChannel makes; the real image is never touched.
        RadioImage trial = m_image;
        EditErase(trial, c.number);
        const EditOutcome rx = EditRx(trial, c.number, *f, EditRules::csv());
        // c.rx takes the RX as the edit would store it, which is also the value the OutsideBand
        // message reports.
        c.rx = rx.rx;
        if (!rx.stored())
            return refuse(CsvSkip::OutsideBand, {mhzText(c.rx), bandText(m_image)});

        const QString duplex = m_row["Duplex"].toLower();
        const QString offsetText = m_row["Offset"];
        // An empty Offset means zero. An offset in text uses the same units as the frequency, so
        // "600 kHz" is 0.6.
        std::optional<double> offset = offsetText.isEmpty() ? 0.0 : parseMhz(offsetText);
        double tx = c.rx;
        // For + and - the offset is added to or taken from RX; for split it is the TX frequency
        // itself. Example: 146.94 with - and 0.6 gives TX 146.34. A missing or negative offset is
        // refused in all three cases.
        if (duplex == QLatin1String("+") || duplex == QLatin1String("-") || duplex == QLatin1String("split")) {
            if (!offset || *offset < 0)
                return refuse(CsvSkip::BadOffset, {offsetText});
            tx = duplex == QLatin1String("+") ? c.rx + *offset : duplex == QLatin1String("-") ? c.rx - *offset : *offset;
        } else if (!duplex.isEmpty() && duplex != QLatin1String("off")) {
            return refuse(CsvSkip::BadDuplex, {m_row["Duplex"]});
        }
        // Only a file with a Duplex column sets the TX stop; without that column storeChannel
        // keeps the new-channel value.
        if (m_row.has("Duplex"))
            c.txStop = duplex == QLatin1String("off") ? 0 : 1;   // 0 blocks transmitting
        // TX is tried together with RX on the same trial copy. A pair that is too far apart gets
        // its own reason before the general band refusal, and both report the TX as the edit
        // adjusted it.
        const EditOutcome both = EditRxTx(trial, c.number, c.rx, tx, EditRules::csv());
        c.tx = both.tx;
        if (both.reason == EditOutcome::TxTooFar)
            return refuse(CsvSkip::TxTooFar, {mhzText(c.tx), mhzText(c.rx)});
        if (!both.stored())
            return refuse(CsvSkip::OutsideBand, {mhzText(c.tx), bandText(m_image)});
        return std::nullopt;
    }

    std::optional<Refusal> readMode(ChirpChannel &c) const
    {
        // An empty Mode leaves bandwidth unset. FM maps to bit value 1 and NFM to 0, in any letter
        // case; any other mode is refused.
        const QString mode = m_row["Mode"];
        if (mode.isEmpty())
            return std::nullopt;
        if (mode.compare(QLatin1String("FM"), Qt::CaseInsensitive) == 0)
            c.bandwidth = 1;
        else if (mode.compare(QLatin1String("NFM"), Qt::CaseInsensitive) == 0)
            c.bandwidth = 0;
        else
            return refuse(CsvSkip::BadMode, {mode});
        return std::nullopt;
    }

    // A CTCSS tone of a tone column: its index in the tone list. A file with only one
    // of the two tone columns gives that tone both ways.
    std::optional<Refusal> ctcss(const char *column, int &index) const
    {
        // If this column is missing but the other tone column exists, the other one is read
        // instead, so a file that has only rToneFreq still gives TSQL its tone.
        const char *other = qstrcmp(column, "rToneFreq") == 0 ? "cToneFreq" : "rToneFreq";
        const QString text = m_row[!m_row.has(column) && m_row.has(other) ? other : column];
        const auto hz = parseDecimal(text);
        // The Hz value is normalised to one decimal before the lookup, so "88.50" and "88.5" find
        // the same entry. An unparsable text gives -1, which kindOf treats as no tone, so the row
        // is refused.
        const int found = hz ? toneIndexOf(formatFixed(*hz, 1)) : -1;
        if (kindOf(found) != Ctcss)
            return refuse(CsvSkip::ToneNotInList, {text});
        index = found;
        return std::nullopt;
    }

    // A DCS code of a code column with the polarity letter at position side (0 TX, 1 RX).
    std::optional<Refusal> dcs(const char *column, int side, int &index) const
    {
        // Without a DtcsPolarity column both sides default to N. The letters are uppercased first,
        // so "nr" is accepted as NR.
        const QString polarity = m_row.has("DtcsPolarity") ? m_row["DtcsPolarity"].toUpper()
                                                            : QLatin1String(PlaceholderPolarity);
        static const QRegularExpression twoLetters(QStringLiteral("^[NR]{2}$"));
        if (!twoLetters.match(polarity).hasMatch())
            return refuse(CsvSkip::BadPolarity, {m_row["DtcsPolarity"]});
        const QString code = m_row[column];
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
        // Codes of one to three digits are left-padded with zeros: code "23" with R on this side
        // looks up "D023I". A code outside the tone list's DCS range is refused.
        const QChar suffix = polarity.at(side) == QLatin1Char('R') ? QLatin1Char('I') : QLatin1Char('N');
        const int found = digits.match(code).hasMatch()
                              ? toneIndexOf(QLatin1Char('D') + code.rightJustified(3, QLatin1Char('0')) + suffix)
                              : -1;
        if (kindOf(found) != Dcs)
            return refuse(CsvSkip::DcsNotInList, {code});
        index = found;
        return std::nullopt;
    }

    // Maps the Tone mode to the channel's two tone indices; an empty mode leaves both at their
    // defaults. TSQL takes its tone from cToneFreq and uses it both ways. The -R modes set only
    // the decode tone. DTCS reads the same code twice, with the TX and RX polarity letters.
    std::optional<Refusal> readTones(ChirpChannel &c) const
    {
        const QString mode = m_row["Tone"];
        const auto is = [&mode](const char *name) { return mode.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        if (mode.isEmpty())
            return std::nullopt;
        if (is("Tone"))
            return ctcss("rToneFreq", c.encodeTone);
        if (is("TSQL")) {
            auto r = ctcss("cToneFreq", c.encodeTone);
            // The copy happens even when the read was refused; the refused row is dropped anyway.
            c.decodeTone = c.encodeTone;
            return r;
        }
        if (is("TSQL-R"))
            return ctcss("cToneFreq", c.decodeTone);
        if (is("DTCS")) {
            if (auto r = dcs("DtcsCode", 0, c.encodeTone))
                return r;
            return dcs("DtcsCode", 1, c.decodeTone);
        }
        if (is("DTCS-R"))
            return dcs("DtcsCode", 1, c.decodeTone);
        if (is("Cross"))
            return readCross(c);
        return refuse(CsvSkip::BadToneMode, {mode});
    }

    std::optional<Refusal> readCross(ChirpChannel &c) const
    {
        // Files written before cross modes were named mean Tone->Tone; before the
        // receive code had its column, one code served both ways.
        const QString cross = m_row.has("CrossMode") ? m_row["CrossMode"] : QLatin1String(PlaceholderCrossMode);
        // Splitting on the arrow must give exactly two sides, so "Tone" alone or
        // "Tone->Tone->DTCS" is refused.
        const QStringList sides = cross.split(QStringLiteral("->"));
        // -1 for a side that names no kind of tone
        const auto sideKind = [](const QString &s) {
            if (s.isEmpty())
                return int(NoTone);
            if (s.compare(QLatin1String("Tone"), Qt::CaseInsensitive) == 0)
                return int(Ctcss);
            if (s.compare(QLatin1String("DTCS"), Qt::CaseInsensitive) == 0)
                return int(Dcs);
            return -1;
        };
        if (sides.size() != 2)
            return refuse(CsvSkip::BadCrossMode, {cross});
        const int tx = sideKind(sides.at(0).trimmed());
        const int rx = sideKind(sides.at(1).trimmed());
        // Either side may be empty, but not both, and an unknown side name is refused. For
        // example, "->DTCS" sets only the decode DCS code.
        if (tx < 0 || rx < 0 || (tx == NoTone && rx == NoTone))
            return refuse(CsvSkip::BadCrossMode, {cross});
        if (tx == Ctcss) {
            if (auto r = ctcss("rToneFreq", c.encodeTone))
                return r;
        } else if (tx == Dcs) {
            if (auto r = dcs("DtcsCode", 0, c.encodeTone))
                return r;
        }
        if (rx == Ctcss)
            return ctcss("cToneFreq", c.decodeTone);
        // The receive code comes from RxDtcsCode when the file has that column and from DtcsCode
        // otherwise, read with the RX polarity letter.
        if (rx == Dcs)
            return dcs(m_row.has("RxDtcsCode") ? "RxDtcsCode" : "DtcsCode", 1, c.decodeTone);
        return std::nullopt;
    }

    std::optional<Refusal> readPower(ChirpChannel &c) const
    {
        const QString text = m_row["Power"];
        if (text.isEmpty())
            return std::nullopt;
        if (text.compare(QLatin1String("High"), Qt::CaseInsensitive) == 0) {
            c.txPower = 1;
            return std::nullopt;
        }
        if (text.compare(QLatin1String("Low"), Qt::CaseInsensitive) == 0) {
            c.txPower = 0;
            return std::nullopt;
        }
        // A bare number is watts, and mW is divided by 1000. "500mW" gives 0.5 W, below
        // HighPowerFrom, so it is low; "5W" is high. The digits may not be empty, so "W" alone is
        // refused.
        static const QRegularExpression watts(QStringLiteral("^([0-9]*\\.?[0-9]+)\\s*(mW|W)?$"),
                                              QRegularExpression::CaseInsensitiveOption);
        const auto m = watts.match(text);
        if (!m.hasMatch())
            return refuse(CsvSkip::BadPower, {text});
        double w = parseDecimal(m.captured(1)).value_or(0.0);
        if (m.captured(2).compare(QLatin1String("mW"), Qt::CaseInsensitive) == 0)
            w /= 1000.0;
        c.txPower = w >= HighPowerFrom ? 1 : 0;
        return std::nullopt;
    }

    std::optional<Refusal> readSkip(ChirpChannel &c) const
    {
        // CHIRP scans a channel unless its row says otherwise.
        if (!m_row.has("Skip")) {
            c.scanDelete = 0;
            return std::nullopt;
        }
        // The text is uppercased, so "s" and "p" count too; anything other than empty, S or P is
        // refused, quoted as written.
        const QString text = m_row["Skip"].toUpper();
        // "P" marks a priority channel, which is scanned.
        if (text.isEmpty() || text == QLatin1String("P"))
            c.scanDelete = 0;
        else if (text == QLatin1String("S"))
            c.scanDelete = 1;
        else
            return refuse(CsvSkip::BadSkip, {m_row["Skip"]});
        return std::nullopt;
    }

    const RadioImage &m_image;
    const Row &m_row;
};

// Writes one channel that RowReader accepted into the image, using the edit functions with CSV
// rules.
void storeChannel(RadioImage &image, const ChirpChannel &c)
{
    const int n = c.number;
    const EditRules rules = EditRules::csv();
    // Start from an empty row, so that what the file does not carry takes the
    // new-channel values and nothing of the old channel stays.
    EditErase(image, n);
    EditRxTx(image, n, c.rx, c.tx, rules);
    EditTone(image, n, FieldDecodeTone, c.decodeTone);
    EditTone(image, n, FieldEncodeTone, c.encodeTone);
    // Optional fields are written only when the file gave them, so after EditErase an absent
    // column leaves the new-channel value in place.
    const auto flag = [&image, n](int field, const std::optional<int> &value) {
        if (value)
            EditListField(image, n, field, *value);
    };
    flag(FieldTxStop, c.txStop);
    flag(FieldBandwidth, c.bandwidth);
    flag(FieldTxPower, c.txPower);
    flag(FieldScanDelete, c.scanDelete);
    if (c.name) {
        EditRules asRead = rules;   // trimmed and cut already
        // The name already went through CleanChannelName when it was read, so it is stored with
        // nameAsGiven set.
        asRead.nameAsGiven = true;
        EditChannelName(image, n, *c.name, asRead);
    }
}

} // namespace

// Built once. ChirpRow returns exactly as many fields, in this order, so every row lines up with
// this header.
const QStringList &ChirpHeader()
{
    static const QStringList header = QStringLiteral(
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
        "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE").split(QLatin1Char(','));
    return header;
}

QStringList ChirpRow(int number, const TChannel &c)
{
    QString duplex;
    double offset = 0.0;
    // A channel that may not transmit is written as duplex off with a zero offset. Otherwise the
    // sign of TX minus RX picks + or -, and its size divided by 100000 becomes the Offset, written
    // with six decimals. Equal TX and RX leave Duplex empty.
    if (c.TxStop == 0) {
        duplex = QStringLiteral("off");
    } else {
        const qint64 d = tenHz(c.TxFrequency) - tenHz(c.RxFrequency);
        duplex = d > 0 ? QStringLiteral("+") : d < 0 ? QStringLiteral("-") : QString();
        offset = std::abs(d) / 100000.0;
    }
    const ToneColumns t = toneColumns(c.DecodeTone, c.EncodeTone);
    // Bandwidth 1 writes FM and 0 writes NFM, and a set ScanDelete writes S. Power is a nominal
    // wattage that readPower maps back to the same level. TStep is fixed, and the comment and
    // D-STAR columns stay empty.
    return {QString::number(number),
            c.Name,
            sixDecimals(c.RxFrequency),
            duplex,
            sixDecimals(offset),
            t.tone,
            t.rTone,
            t.cTone,
            t.dtcs,
            t.polarity,
            t.rxDtcs,
            t.crossMode,
            c.Bandwidth ? QStringLiteral("FM") : QStringLiteral("NFM"),
            QStringLiteral("6.25"),
            c.ScanDelete ? QStringLiteral("S") : QString(),
            QLatin1String(c.TxPower ? HighPower : LowPower),
            QString(), QString(), QString(), QString(), QString()};
}

QString WriteChirpCsv(const RadioImage &image)
{
    QString text = CsvLine(ChirpHeader());
    // Channel numbers run from 1 up to the smaller of the channel count and the last memory
    // channel. A channel that DecodeChannel does not decode gets no row, so Location numbers may
    // have gaps.
    for (int n = 1; n <= image.ChannelCount && n <= imagemap::LastMemoryChannel; ++n) {
        TChannel c;
        if (DecodeChannel(image, n, c))
            text += CsvLine(ChirpRow(n, c));
    }
    return text;
}

QString CsvSkipFormat(CsvSkip::Reason reason)
{
    // Returns the English templates; ReasonCount and any value outside the enum give an empty
    // string.
    switch (reason) {
    case CsvSkip::BadLocation: return QStringLiteral("Location '%1' is not a channel from 1 to %2");
    case CsvSkip::RepeatedLocation: return QStringLiteral("channel %1 was already given in line %2");
    case CsvSkip::BadFrequency: return QStringLiteral("frequency '%1' is not a number of MHz");
    case CsvSkip::OutsideBand: return QStringLiteral("frequency %1 MHz is outside the band %2");
    case CsvSkip::TxTooFar: return QStringLiteral("TX %1 MHz is more than 70 MHz from RX %2 MHz");
    case CsvSkip::BadDuplex: return QStringLiteral("duplex '%1' is not empty, +, -, split or off");
    case CsvSkip::BadOffset: return QStringLiteral("offset '%1' is not a number of MHz");
    case CsvSkip::BadMode: return QStringLiteral("mode '%1' is not FM or NFM");
    case CsvSkip::BadToneMode: return QStringLiteral("tone mode '%1' is not known");
    case CsvSkip::BadCrossMode: return QStringLiteral("cross mode '%1' is not known");
    case CsvSkip::ToneNotInList: return QStringLiteral("tone '%1' is not in the tone list");
    case CsvSkip::DcsNotInList: return QStringLiteral("DCS code '%1' is not in the tone list");
    case CsvSkip::BadPolarity: return QStringLiteral("DCS polarity '%1' is not two letters N or R");
    case CsvSkip::BadPower: return QStringLiteral("power '%1' is not a number of watts");
    case CsvSkip::BadSkip: return QStringLiteral("skip '%1' is not empty, S or P");
    case CsvSkip::UnclosedQuote: return QStringLiteral("a quoted field is not closed");
    case CsvSkip::TooFewFields: return QStringLiteral("line %1 has %2 fields, the header has %3");
    case CsvSkip::ReasonCount: break;
    }
    return QString();
}

QString FillInValues(const QString &format, const QStringList &values)
{
    QString text;
    text.reserve(format.size());
    for (int i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('%') && i + 1 < format.size()) {
            const int n = format.at(i + 1).unicode() - '0';
            if (n >= 1 && n <= 9 && n <= values.size()) {
                text += values.at(n - 1);
                ++i;
                continue;
            }
        }
        text += format.at(i);
    }
    return text;
}

QString CsvSkipReasonText(const CsvSkip &skip, const QString &reasonFormat)
{
    return FillInValues(reasonFormat.isEmpty() ? CsvSkipFormat(skip.reason) : reasonFormat, skip.values);
}

QString CsvSkipText(const CsvSkip &skip, const QString &lineFormat, const QString &reasonFormat)
{
    const QString line = lineFormat.isEmpty() ? QStringLiteral("line %1: %2") : lineFormat;
    // The line number fills %1 and the reason text fills %2, so a translated line format may place
    // them in either order.
    return FillInValues(line, {QString::number(skip.line), CsvSkipReasonText(skip, reasonFormat)});
}

bool IsChirpHeader(const QStringList &fields)
{
    // Only a Frequency column is needed here, trimmed and in any case; ReadChirpRecords also
    // requires a Location unless it is given a first channel.
    for (const QString &field : fields) {
        if (field.trimmed().compare(QLatin1String("Frequency"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

CsvImportPlan ReadChirpCsv(const RadioImage &image, const QByteArray &data)
{
    return ReadChirpRecords(image, ParseCsv(data), 0);
}

CsvImportPlan ReadChirpRecords(const RadioImage &image, const QList<CsvRecord> &records, int firstChannel)
{
    // Takes the first record as the header and reads the rest as rows; each row becomes either a
    // channel or a skip that carries its line.
    CsvImportPlan plan;
    if (records.isEmpty())
        return plan;
    QHash<QString, int> columns;
    const QStringList &names = records.first().fields;
    // Names are trimmed and lowered; of two columns with the same name, the first one wins.
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names.at(i).trimmed().toLower();
        if (!columns.contains(name))
            columns.insert(name, i);
    }
    // Without Frequency, or without Location when rows are not placed by firstChannel, nothing is
    // read and headerFound stays false, which tells this case apart from a header whose rows were
    // all refused.
    if ((firstChannel <= 0 && !columns.contains(QStringLiteral("location")))
        || !columns.contains(QStringLiteral("frequency")))
        return plan;
    plan.headerFound = true;

    QHash<int, int> lineOfChannel;
    for (int i = 1; i < records.size(); ++i) {
        const CsvRecord &record = records.at(i);
        const auto skip = [&plan, &record](CsvSkip::Reason reason, const QStringList &values) {
            plan.skipped.append({record.line, reason, values});
        };
        if (record.unclosedQuote) {
            skip(CsvSkip::UnclosedQuote, {});
            continue;
        }
        // A shorter row may follow another layout than the header (CHIRP writes D-STAR
        // rows in its older 18 columns): read by position it would be another channel.
        if (record.fields.size() < names.size()) {
            skip(CsvSkip::TooFewFields, {QString::number(record.line), QString::number(record.fields.size()),
                                         QString::number(names.size())});
            continue;
        }
        ChirpChannel c;
        c.line = record.line;
        // Row i goes to firstChannel + i - 1: with firstChannel 10, the first data row is channel
        // 10 and the third is channel 12, whatever their Location.
        if (firstChannel > 0)
            c.number = firstChannel + i - 1;
        const Row row(columns, record);
        if (const auto refusal = RowReader(image, row).read(c)) {
            skip(refusal->reason, refusal->values);
        } else if (lineOfChannel.contains(c.number)) {
            skip(CsvSkip::RepeatedLocation, {QString::number(c.number), QString::number(lineOfChannel.value(c.number))});
        } else {
            lineOfChannel.insert(c.number, c.line);
            plan.channels.append(c);
        }
    }
    return plan;
}

void ApplyCsvImport(RadioImage &image, const CsvImportPlan &plan, bool clearOthers)
{
    // A plan without channels changes nothing, even with clearOthers, so a file that yielded no
    // channel cannot empty the memory.
    if (!plan.usable())
        return;
    // Channels in the plan are not erased here, because storeChannel erases each one before
    // writing; channels that are already empty are left alone.
    if (clearOthers) {
        QSet<int> kept;
        for (const ChirpChannel &c : plan.channels)
            kept.insert(c.number);
        for (int n = 1; n <= image.ChannelCount && n <= imagemap::LastMemoryChannel; ++n) {
            if (!kept.contains(n) && !IsChannelEmpty(image, n))
                EditErase(image, n);
        }
    }
    for (const ChirpChannel &c : plan.channels)
        storeChannel(image, c);
}
