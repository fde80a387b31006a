/*
 * Reads a JSON object laid out like the export into a JsonImportPlan, checking every value against
 * the target image without changing it. It also stores a usable plan into an image. readRoot
 * checks the top-level keys, model and band, then hands each part to its reader. A reader refuses
 * by throwing Refused, which ReadImageJson turns into a plan holding only the error text. Channel
 * values are tried on a copy of the image with the JSON edit rules. ApplyJsonImport writes the raw
 * regions first, then memory channels, the frequency-mode channel, FM, settings, serial and write
 * time.
 */
#include "image/jsonimport.h"
#include "image/bytes.h"
#include "image/channelcodec.h"
#include "image/channeledits.h"
#include "image/image.h"
#include "image/imagejson.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "image/settingsblock.h"
#include "image/tones.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace {

// Thrown inside the reader only; it ends as the plan's error text.
struct Refused
{
    QString why;
};

// Every reader below stops at the first problem through this throw. Nothing catches it before
// ReadImageJson, so the caller gets either a fully read plan or only an error.
[[noreturn]] void refuseJson(const QString &why)
{
    throw Refused{why};
}

// Shows a JSON value in a message. A string gets single quotes, a number up to 12 significant
// digits, and anything else (true, null, an object) compact JSON. The value is wrapped in an array
// and the brackets are cut off, because a QJsonDocument holds only an array or an object.
QString shown(const QJsonValue &v)
{
    if (v.isString())
        return QLatin1Char('\'') + v.toString() + QLatin1Char('\'');
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 12);
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// Numbers may be written as JSON numbers or, as the export writes frequencies, as texts.
std::optional<double> number(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString())
        return parseDecimal(v.toString());
    return std::nullopt;
}

int integer(const QJsonValue &v, int low, int high, const QString &what)
{
    const auto n = number(v);
    // A value counts only if it is a number, has no fraction and lies in low..high; 3.0 passes as
    // 3. Example: 2.5 for Duplex with 0..2 is refused as "Duplex 2.5 is not a whole number from 0
    // to 2".
    if (!n || *n != std::floor(*n) || *n < low || *n > high)
        refuseJson(QStringLiteral("%1 %2 is not a whole number from %3 to %4")
                   .arg(what, shown(v), QString::number(low), QString::number(high)));
    return int(*n);
}

double frequency(const QJsonValue &v, const QString &what)
{
    const auto f = number(v);
    // Only a value that is no number is refused here; band limits are checked by the edit that
    // stores the frequency.
    if (!f)
        refuseJson(QStringLiteral("%1 %2 is not a number of MHz").arg(what, shown(v)));
    return *f;
}

QString bandText(const RadioImage &image)
{
    return mhzText(image.BandLow) + QStringLiteral(" - ") + mhzText(image.BandHigh) + QStringLiteral(" MHz");
}

[[noreturn]] void refuseBand(const RadioImage &image, double mhz, const QString &what)
{
    refuseJson(QStringLiteral("%1 %2 MHz is outside the band %3").arg(what, mhzText(mhz), bandText(image)));
}

// Any key outside known stops the import, so a misspelt field is refused rather than ignored.
// where puts the position in front of the message.
void checkKeys(const QJsonObject &o, const QStringList &known, const QString &where)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!known.contains(it.key()))
            refuseJson(QStringLiteral("%1unknown key '%2'").arg(where, it.key()));
    }
}

// Flag keys and their field ids, the same entries the key=value editor uses; ScanDelete is
// accepted only for memory channels.
const struct FlagKey
{
    const char *name;
    int field;
} FlagKeys[] = {
    {"TxStop", FieldTxStop},       {"BusyLock", FieldBusyLock},   {"Bandwidth", FieldBandwidth},
    {"TxPower", FieldTxPower},     {"Compander", FieldCompander}, {"Scrambler", FieldScrambler},
    {"Epilogue", FieldEpilogue},   {"Vox", FieldVox},             {"ScanDelete", FieldScanDelete},
};

// A tone by its index, its tone-list text or both (which must then agree: the DCS
// code 532 is listed twice, so only the index tells the two apart).
std::optional<int> tone(const QJsonObject &o, const QString &key, const QString &where)
{
    // The Index key is checked first, so a bad index is reported before the text. With no text key
    // the result is the index alone, or nothing.
    const QJsonValue indexValue = o.value(key + QStringLiteral("Index"));
    const QJsonValue textValue = o.value(key);
    std::optional<int> index;
    if (!indexValue.isUndefined())
        index = integer(indexValue, 0, ToneCount - 1, where + key + QStringLiteral("Index"));
    if (textValue.isUndefined())
        return index;
    const QString text = textValue.toString().trimmed();
    // None is index 0; other text is upper-cased and looked up, and a negative result means not in
    // the list. A value that is not a string is refused here too.
    int byText = text.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0 ? 0 : toneIndexOf(text.toUpper());
    if (!textValue.isString() || byText < 0)
        refuseJson(QStringLiteral("%1%2 %3 is not in the tone list").arg(where, key, shown(textValue)));
    // When both are given they must name the same text. The index then wins, which keeps the
    // choice between two entries of the same text.
    if (index && ToneText(*index) != ToneText(byText))
        refuseJson(QStringLiteral("%1%2 %3 and %2Index %4 name different tones")
                   .arg(where, key, shown(textValue), QString::number(*index)));
    return index ? index : byText;
}

JsonChannel readChannel(const RadioImage &image, const QJsonObject &o, bool memory, const QString &where)
{
    // Memory channels also accept Number and ScanDelete; the frequency-mode channel accepts
    // neither.
    QStringList known = {QStringLiteral("RxFrequency"), QStringLiteral("TxFrequency"), QStringLiteral("Offset"),
                         QStringLiteral("Duplex"), QStringLiteral("DecodeTone"), QStringLiteral("EncodeTone"),
                         QStringLiteral("DecodeToneIndex"), QStringLiteral("EncodeToneIndex"), QStringLiteral("Name")};
    for (const FlagKey &f : FlagKeys) {
        if (memory || f.field != FieldScanDelete)
            known << QLatin1String(f.name);
    }
    if (memory)
        known << QStringLiteral("Number");
    checkKeys(o, known, where);

    JsonChannel c;
    // A memory channel's Number runs from 1 to the smaller of ChannelCount and 108; the
    // frequency-mode channel is always 110.
    if (memory)
        c.number = integer(o.value(QStringLiteral("Number")), 1, qMin(image.ChannelCount, imagemap::LastMemoryChannel),
                           where + QStringLiteral("Number"));
    else
        c.number = imagemap::VfoChannelNumber;

    // The frequencies as the import stores them, tried on a copy of the image.
    const EditRules rules = EditRules::json();
    RadioImage trial = image;
    // A memory channel is erased on the trial first so its fields start from the new-channel
    // values, as storeMemoryChannel does later. The frequency-mode channel keeps its present
    // fields.
    if (memory)
        EditErase(trial, c.number);
    const QJsonValue rxValue = o.value(QStringLiteral("RxFrequency"));
    // A memory channel must give RxFrequency; the frequency-mode channel may leave it out.
    if (rxValue.isUndefined() && memory)
        refuseJson(where + QStringLiteral("RxFrequency is missing"));
    if (!rxValue.isUndefined()) {
        // c.rx takes the RX the edit outcome reports, not the number as written; a refused RX is
        // reported with the band limits.
        const EditOutcome stored = EditRx(trial, c.number, frequency(rxValue, where + QStringLiteral("RxFrequency")), rules);
        c.rx = stored.rx;
        if (!stored.stored())
            refuseBand(image, stored.rx, where + QStringLiteral("RxFrequency"));
    }
    // The frequency-mode channel keeps its RX when the object leaves it out.
    TChannel current;
    DecodeChannel(trial, c.number, current);
    // The RX is read back from the trial record, so the checks below use the stored RX whether or
    // not the object gave one.
    const double rx = current.RxFrequency;

    const QJsonValue offsetValue = o.value(QStringLiteral("Offset"));
    const QJsonValue duplexValue = o.value(QStringLiteral("Duplex"));
    const QJsonValue txValue = o.value(QStringLiteral("TxFrequency"));
    std::optional<EditOutcome> tx;
    if (!txValue.isUndefined()) {
        // TX is tried on a throwaway copy so that the trial keeps the offset and duplex that the
        // Offset and Duplex branch works from.
        RadioImage probe = trial;
        tx = EditTx(probe, c.number, frequency(txValue, where + QStringLiteral("TxFrequency")), rules);
    }
    if (!offsetValue.isUndefined() || !duplexValue.isUndefined()) {
        // Offset and direction are what the record holds; TX, when given, must follow from them.
        c.offset = 0.0;
        // Duplex given without Offset counts as offset 0. The kept offset is the stored text
        // parsed back, so the plan holds what the record would hold.
        if (!offsetValue.isUndefined()) {
            const EditOutcome offset = EditOffset(trial, c.number, frequency(offsetValue, where + QStringLiteral("Offset")), rules);
            if (!offset.stored())
                refuseJson(QStringLiteral("%1Offset %2 MHz is not from 0 to 70 MHz").arg(where, offset.value));
            c.offset = parseDecimal(offset.value);
        }
        c.duplex = duplexValue.isUndefined() ? 0 : integer(duplexValue, 0, 2, where + QStringLiteral("Duplex"));
        // The TX the record would give: duplex 1 adds the offset, 2 subtracts it, 0 keeps RX.
        // Example: RX 145.0, Offset 0.6, Duplex 2 gives 144.4, so TxFrequency 144.4 passes and
        // 144.5 is refused. Both sides are compared through tenHz.
        const double follows = *c.duplex == 1 ? rx + *c.offset : *c.duplex == 2 ? rx - *c.offset : rx;
        if (tx && tenHz(tx->tx) != tenHz(follows))
            refuseJson(QStringLiteral("%1TxFrequency %2 MHz does not follow from RX, Offset and Duplex (%3 MHz)")
                       .arg(where, mhzText(tx->tx), mhzText(follows)));
        // Storing the duplex on the trial shows whether the TX it implies stays in the band;
        // direction.tx is that TX, used in the message.
        const EditOutcome direction = EditDuplex(trial, c.number, *c.duplex);
        if (!direction.stored())
            refuseBand(image, direction.tx, where + QStringLiteral("TX"));
    } else if (tx) {
        // With TX alone, offset and duplex are derived from it. More than 70 MHz from RX gets its
        // own message; any other failure to store is reported against the band.
        if (tx->reason == EditOutcome::TxTooFar)
            refuseJson(QStringLiteral("%1TxFrequency %2 MHz is more than 70 MHz from RX %3 MHz").arg(where, mhzText(tx->tx), mhzText(rx)));
        if (!tx->stored())
            refuseBand(image, tx->tx, where + QStringLiteral("TX"));
        // The difference goes through tenHz. The offset is its absolute value divided by 100000,
        // and its sign gives the duplex: 1 when TX is above RX, 2 below, 0 equal.
        const qint64 d = tenHz(tx->tx) - tenHz(rx);
        c.offset = std::llabs(d) / 100000.0;
        c.duplex = d > 0 ? 1 : d < 0 ? 2 : 0;
    }

    c.decodeTone = tone(o, QStringLiteral("DecodeTone"), where);
    c.encodeTone = tone(o, QStringLiteral("EncodeTone"), where);
    // Each flag given must be 0 or 1. Flags left out are not recorded, so storing leaves them at
    // the new-channel values or, for the frequency-mode channel, as they are.
    for (const FlagKey &f : FlagKeys) {
        const QJsonValue v = o.value(QLatin1String(f.name));
        if (!v.isUndefined())
            c.flags[f.field] = integer(v, 0, 1, where + QLatin1String(f.name));
    }
    const QJsonValue nameValue = o.value(QStringLiteral("Name"));
    if (!nameValue.isUndefined()) {
        // Not trimmed: a stored name may end in spaces.
        const EditOutcome name = EditChannelName(trial, c.number, nameValue.toString(), rules);
        if (!nameValue.isString() || !name.stored())
            refuseJson(QStringLiteral("%1Name %2 is not up to 6 of A-Z, 0-9, space, '-', '*' and '+'").arg(where, shown(nameValue)));
        // The plan keeps the name the edit reports it stored, which is what storeMemoryChannel
        // writes back later.
        c.name = name.value;
    }
    return c;
}

// Places a message by array index and, when Number is a JSON number, by the channel it claims, as
// in "Channels[2] (channel 15): ".
QString channelPlace(const QJsonObject &o, int i)
{
    const QJsonValue n = o.value(QStringLiteral("Number"));
    return QStringLiteral("Channels[%1]%2: ").arg(i).arg(n.isDouble() ? QStringLiteral(" (channel %1)").arg(n.toDouble()) : QString());
}

void readChannels(const RadioImage &image, const QJsonValue &value, JsonImportPlan &plan)
{
    if (!value.isArray())
        refuseJson(QStringLiteral("Channels is not a list"));
    QList<JsonChannel> channels;
    QSet<int> seen;
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject())
            refuseJson(QStringLiteral("Channels[%1] is not an object").arg(i));
        const QJsonObject o = array.at(i).toObject();
        const JsonChannel c = readChannel(image, o, true, channelPlace(o, i));
        // A repeated number is refused only after that entry has been read, so a bad field in the
        // repeat is reported first.
        if (seen.contains(c.number))
            refuseJson(QStringLiteral("%1channel %2 is given twice").arg(channelPlace(o, i)).arg(c.number));
        seen.insert(c.number);
        channels.append(c);
    }
    plan.channels = channels;
}

double fmFrequency(const QJsonValue &v, const QString &what)
{
    // The frequency is tried on a default image at the FM frequency-mode index. The plan keeps the
    // value that the edit reports stored, parsed back.
    RadioImage trial;
    const EditOutcome fm = EditFmChannel(trial, imagemap::FmVfoIndex, frequency(v, what), EditRules::json());
    if (!fm.stored())
        refuseJson(QStringLiteral("%1 %2 MHz is not from 76 to 108 MHz").arg(what, fm.value));
    return parseDecimal(fm.value).value_or(76.0);
}

void readFm(const QJsonObject &root, JsonImportPlan &plan)
{
    if (root.contains(QStringLiteral("FmVfoFrequency")))
        plan.fmVfo = fmFrequency(root.value(QStringLiteral("FmVfoFrequency")), QStringLiteral("FmVfoFrequency"));
    if (!root.contains(QStringLiteral("FmChannels")))
        return;
    const QJsonValue value = root.value(QStringLiteral("FmChannels"));
    if (!value.isArray())
        refuseJson(QStringLiteral("FmChannels is not a list"));
    // Keyed by 0-based index, so FM channel 1 is key 0; a given number appearing twice is refused.
    std::map<int, double> fm;
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        const QString where = QStringLiteral("FmChannels[%1]: ").arg(i);
        if (!array.at(i).isObject())
            refuseJson(QStringLiteral("FmChannels[%1] is not an object").arg(i));
        const QJsonObject o = array.at(i).toObject();
        checkKeys(o, {QStringLiteral("Number"), QStringLiteral("Frequency")}, where);
        const int n = integer(o.value(QStringLiteral("Number")), 1, imagemap::FmChannelCount, where + QStringLiteral("Number"));
        if (fm.count(n - 1))
            refuseJson(QStringLiteral("%1FM channel %2 is given twice").arg(where).arg(n));
        fm[n - 1] = fmFrequency(o.value(QStringLiteral("Frequency")), where + QStringLiteral("Frequency"));
    }
    // Only listed FM channels get a frequency; when FmChannels is present, storeFm empties the
    // rest.
    plan.fmChannels = fm;
}

void readSettings(const QJsonValue &value, JsonImportPlan &plan)
{
    if (!value.isObject())
        refuseJson(QStringLiteral("Settings is not an object"));
    const QJsonObject o = value.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // A setting is looked up by name and must have a non-empty name. Its value must be a whole
        // number from 0 to the setting's maximum.
        const SettingInfo *s = settingByName(it.key());
        if (!s || !*s->name)
            refuseJson(QStringLiteral("Settings: unknown setting '%1'").arg(it.key()));
        plan.settings.append({s->offset, integer(it.value(), 0, s->maximum, QStringLiteral("Settings: ") + it.key())});
    }
}

void readSerial(const QJsonValue &value, JsonImportPlan &plan)
{
    const QString text = value.toString();
    RadioImage trial;
    // The serial is tried on a default image with the JSON rules; the plan keeps the text as
    // given, unpadded.
    if (!value.isString() || !EditSerialNumber(trial, text, EditRules::json()).stored())
        refuseJson(QStringLiteral("SerialNumber %1 is not up to 16 printable characters").arg(shown(value)));
    plan.serialNumber = text;
}

// The write time as DecodeWriteTime shows it, never-written fields (255) included.
void readWriteTime(const QJsonValue &value, JsonImportPlan &plan)
{
    static const QRegularExpression layout(QStringLiteral("^(\\d{1,5})-(\\d{1,3})-(\\d{1,3}) (\\d{1,3}):(\\d{1,3}):(\\d{1,3})$"));
    const auto m = layout.match(value.toString());
    // The year must fit in 16 bits and every other part in a byte, so 255 (never written) passes.
    // The bytes are year low, year high, then the five parts in order, the 7 bytes of WriteTime;
    // year 300 gives 0x2C then 0x01.
    bool fits = value.isString() && m.hasMatch() && m.captured(1).toInt() <= 0xFFFF;
    QByteArray bytes;
    if (fits) {
        const int year = m.captured(1).toInt();
        bytes.append(char(year & 0xFF)).append(char(year >> 8));
        for (int i = 2; i <= 6; ++i) {
            const int part = m.captured(i).toInt();
            fits = fits && part <= 0xFF;
            bytes.append(char(part));
        }
    }
    if (!fits)
        refuseJson(QStringLiteral("WriteTime %1 is not of the form yyyy-MM-dd HH:mm:ss").arg(shown(value)));
    plan.writeTime = bytes;
}

void readRaw(const QJsonValue &value, JsonImportPlan &plan)
{
    if (!value.isObject())
        refuseJson(QStringLiteral("RawBytes is not an object"));
    const QJsonObject o = value.toObject();
    QStringList known;
    for (const RawRegion &r : JsonRawRegions())
        known << QLatin1String(r.name);
    checkKeys(o, known, QStringLiteral("RawBytes: "));
    for (const RawRegion &r : JsonRawRegions()) {
        const QJsonValue v = o.value(QLatin1String(r.name));
        if (v.isUndefined())
            continue;
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
        const QString text = v.toString();
        // A present region must be exactly twice its size in hex digits. The regex rejects any
        // other character, so fromHex sees only pairs of hex digits.
        if (!v.isString() || text.size() != 2 * r.size || !hex.match(text).hasMatch())
            refuseJson(QStringLiteral("RawBytes: %1 is not %2 bytes in hexadecimal").arg(QLatin1String(r.name)).arg(r.size));
        plan.raw.append({r.offset, QByteArray::fromHex(text.toLatin1())});
    }
}

// Model and band are the image's: frequencies of another band would be held to
// this one's limits and stored as something else.
void checkModelAndBand(const RadioImage &image, const QJsonObject &root)
{
    const QString here = QStringLiteral("model %1, band %2").arg(image.ModelCode, image.BandText);
    const auto mismatch = [&](const QString &what) {
        refuseJson(QStringLiteral("the file is for %1, the image is %2: make an image of that model and band first")
                   .arg(what, here));
    };
    const QJsonValue model = root.value(QStringLiteral("ModelCode"));
    // Only keys that are present are compared. ModelCode is compared as text, BandCode as a
    // number, and the band limits through LimitValue on both sides. ModelName and BandText are
    // never compared.
    if (!model.isUndefined() && model.toString() != image.ModelCode)
        mismatch(QStringLiteral("model %1").arg(shown(model)));
    const QJsonValue code = root.value(QStringLiteral("BandCode"));
    if (!code.isUndefined() && (!code.isDouble() || code.toDouble() != image.BandCode))
        mismatch(QStringLiteral("band code %1").arg(shown(code)));
    for (const auto &[key, limit] : {std::pair{"BandLow", image.BandLow}, std::pair{"BandHigh", image.BandHigh}}) {
        const QJsonValue v = root.value(QLatin1String(key));
        if (v.isUndefined())
            continue;
        const auto f = number(v);
        if (!f || LimitValue(*f) != LimitValue(limit))
            mismatch(QStringLiteral("%1 %2").arg(QLatin1String(key), shown(v)));
    }
}

void readRoot(const RadioImage &image, const QJsonObject &root, JsonImportPlan &plan)
{
    // The known keys are the ones ImageToJson writes, so an exported object passes this check. An
    // empty where leaves the message as plain "unknown key".
    checkKeys(root,
              {QStringLiteral("ModelCode"), QStringLiteral("ModelName"), QStringLiteral("BandText"),
               QStringLiteral("BandCode"), QStringLiteral("BandLow"), QStringLiteral("BandHigh"),
               QStringLiteral("SerialNumber"), QStringLiteral("WriteTime"), QStringLiteral("Channels"),
               QStringLiteral("VfoChannel"), QStringLiteral("FmVfoFrequency"), QStringLiteral("FmChannels"),
               QStringLiteral("Settings"), QStringLiteral("RawBytes")},
              QString());
    // Model and band are checked before any channel, since the channel checks use this image's
    // band limits.
    checkModelAndBand(image, root);
    if (root.contains(QStringLiteral("Channels")))
        readChannels(image, root.value(QStringLiteral("Channels")), plan);
    if (root.contains(QStringLiteral("VfoChannel"))) {
        if (!root.value(QStringLiteral("VfoChannel")).isObject())
            refuseJson(QStringLiteral("VfoChannel is not an object"));
        plan.vfo = readChannel(image, root.value(QStringLiteral("VfoChannel")).toObject(), false, QStringLiteral("VfoChannel: "));
    }
    readFm(root, plan);
    if (root.contains(QStringLiteral("Settings")))
        readSettings(root.value(QStringLiteral("Settings")), plan);
    if (root.contains(QStringLiteral("SerialNumber")))
        readSerial(root.value(QStringLiteral("SerialNumber")), plan);
    if (root.contains(QStringLiteral("WriteTime")))
        readWriteTime(root.value(QStringLiteral("WriteTime")), plan);
    if (root.contains(QStringLiteral("RawBytes")))
        readRaw(root.value(QStringLiteral("RawBytes")), plan);
}


// A memory channel is stored whole: emptied, created with the new-channel values,
// then every field the object gives.
void storeMemoryChannel(RadioImage &image, const JsonChannel &c)
{
    const int n = c.number;
    const EditRules rules = EditRules::json();
    EditErase(image, n);
    EditRx(image, n, *c.rx, rules);
    // RX is stored before offset and duplex because the TX they give follows from it. readChannel
    // sets offset and duplex together, so a present c.offset means c.duplex is present too.
    if (c.offset) {
        EditOffset(image, n, *c.offset, rules);
        EditDuplex(image, n, *c.duplex);
    }
    if (c.decodeTone)
        EditTone(image, n, FieldDecodeTone, *c.decodeTone);
    if (c.encodeTone)
        EditTone(image, n, FieldEncodeTone, *c.encodeTone);
    for (const auto &[field, value] : c.flags)
        EditListField(image, n, field, value);
    if (c.name)
        EditChannelName(image, n, *c.name, rules);
}

// The flag a field id names, read from a decoded channel; any id not listed is taken as
// ScanDelete.
std::uint8_t flagOf(const TChannel &t, int field)
{
    switch (field) {
    case FieldTxStop: return t.TxStop;
    case FieldBusyLock: return t.BusyLock;
    case FieldBandwidth: return t.Bandwidth;
    case FieldTxPower: return t.TxPower;
    case FieldCompander: return t.Compander;
    case FieldScrambler: return t.Scrambler;
    case FieldEpilogue: return t.Epilogue;
    case FieldVox: return t.Vox;
    default: return t.ScanDelete;
    }
}

// The frequency-mode channel's fields are written one by one, each only when it
// reads differently: a field never written keeps its bytes.
void storeVfo(RadioImage &image, const JsonChannel &c)
{
    const int n = imagemap::VfoChannelNumber;
    const EditRules rules = EditRules::json();
    TChannel t;
    DecodeChannel(image, n, t);
    // Each value is compared with the decoded record before it is written; frequencies compare
    // through tenHz on both sides.
    if (c.rx && tenHz(*c.rx) != tenHz(t.RxFrequency))
        EditRx(image, n, *c.rx, rules);
    if (c.offset && tenHz(*c.offset) != tenHz(t.Offset))
        EditOffset(image, n, *c.offset, rules);
    if (c.duplex && *c.duplex != t.Duplex)
        EditDuplex(image, n, *c.duplex);
    if (c.decodeTone && *c.decodeTone != t.DecodeTone)
        EditTone(image, n, FieldDecodeTone, *c.decodeTone);
    if (c.encodeTone && *c.encodeTone != t.EncodeTone)
        EditTone(image, n, FieldEncodeTone, *c.encodeTone);
    for (const auto &[field, value] : c.flags) {
        if (value != flagOf(t, field))
            EditListField(image, n, field, value);
    }
    if (c.name && *c.name != t.Name)
        EditChannelName(image, n, *c.name, rules);
}

void storeFm(RadioImage &image, const JsonImportPlan &plan)
{
    const EditRules rules = EditRules::json();
    // The FM frequency-mode frequency is rewritten only when it reads differently.
    if (plan.fmVfo && tenHz(*plan.fmVfo) != tenHz(DecodeFmChannel(image, imagemap::FmVfoIndex)))
        EditFmChannel(image, imagemap::FmVfoIndex, *plan.fmVfo, rules);
    if (!plan.fmChannels)
        return;
    for (int i = 0; i < imagemap::FmChannelCount; ++i) {
        const auto it = plan.fmChannels->find(i);
        const double now = DecodeFmChannel(image, i);
        // With FmChannels present, a channel the plan leaves out is emptied (an empty text to
        // EditFmChannel) if it reads above 0. A listed channel is written when it reads negative
        // or differently through tenHz.
        if (it == plan.fmChannels->end()) {
            if (now > 0)
                EditFmChannel(image, i, QString(), rules);
        } else if (now < 0 || tenHz(now) != tenHz(it->second)) {
            EditFmChannel(image, i, it->second, rules);
        }
    }
}

} // namespace

JsonImportPlan ReadImageJson(const RadioImage &image, const QByteArray &data)
{
    JsonImportPlan plan;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // A parse error gives Qt's message and the character offset it reports.
        plan.error = QStringLiteral("not JSON: %1 at character %2").arg(parseError.errorString()).arg(parseError.offset);
        return plan;
    }
    if (!doc.isObject()) {
        plan.error = QStringLiteral("not a JSON object");
        return plan;
    }
    // readRoot throws Refused on the first problem. The partly filled plan is then dropped and a
    // fresh one carries only the error, so no half-read part reaches the caller.
    try {
        readRoot(image, doc.object(), plan);
    } catch (const Refused &refused) {
        JsonImportPlan refusedPlan;
        refusedPlan.error = refused.why;
        return refusedPlan;
    }
    return plan;
}

void ApplyJsonImport(RadioImage &image, const JsonImportPlan &plan)
{
    // An unusable plan changes nothing.
    if (!plan.usable())
        return;
    ImageBytes &img = image.Bytes;
    // The raw bytes first: the named fields then change only what they read differently.
    for (const auto &[offset, bytes] : plan.raw) {
        for (int i = 0; i < bytes.size(); ++i)
            img[offset + i] = std::uint8_t(bytes.at(i));
    }
    // When Channels is given, every memory channel it leaves out is erased. Without Channels the
    // memory channels stay as they are.
    if (plan.channels) {
        QSet<int> given;
        for (const JsonChannel &c : *plan.channels) {
            storeMemoryChannel(image, c);
            given.insert(c.number);
        }
        for (int n = 1; n <= image.ChannelCount && n <= imagemap::LastMemoryChannel; ++n) {
            // Only channels that are not already empty are erased, so an empty record keeps its
            // bytes.
            if (!given.contains(n) && !IsChannelEmpty(image, n))
                EditErase(image, n);
        }
    }
    if (plan.vfo)
        storeVfo(image, *plan.vfo);
    storeFm(image, plan);
    // Settings are stored in the order the object lists them.
    for (const auto &[offset, value] : plan.settings)
        EditSetting(image, offset, value, EditRules::json());
    if (plan.serialNumber) {
        // The serial is compared after padding with spaces to 16 characters, the form it is
        // checked against here, and is rewritten only when it differs.
        const QString padded = (*plan.serialNumber + QString(imagemap::SerialNumberSize, QLatin1Char(' ')))
                                   .left(imagemap::SerialNumberSize);
        if (DecodeSerialNumber(image) != padded)
            EditSerialNumber(image, *plan.serialNumber, EditRules::json());
    }
    if (plan.writeTime) {
        // The write time bytes are copied straight in, without an edit function, exactly as
        // readWriteTime built them.
        for (int i = 0; i < plan.writeTime->size(); ++i)
            img[imagemap::WriteTime + i] = std::uint8_t(plan.writeTime->at(i));
    }
}
