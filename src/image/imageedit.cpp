/*
 * Turns one key=value edit into a call to the channel, FM, setting or serial-number edit
 * functions, always with the refusing rules. ApplyEdit trims the key and hands it to dispatch.
 * dispatch tries channel keys, then FM keys, then SerialNumber, then the setting names, and calls
 * the helper for the first match. Each helper turns the edit's outcome into an EditResult with a
 * message in this tool's words. ApplyEdit then puts the key and value in front of any refusal.
 */
#include "image/imageedit.h"
#include "image/channelcodec.h"
#include "image/channeledits.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "image/settingsblock.h"
#include <QRegularExpression>

namespace {

// A refusal. An EditResult with ok true and no message stands for success, and the bare {} returns
// below rely on that.
EditResult refuse(const QString &why)
{
    return {false, why};
}

// The band limits as the messages show them, built from the image's BandLow and BandHigh.
QString bandLimitsText(const RadioImage &image)
{
    return mhzText(image.BandLow) + QStringLiteral(" - ") + mhzText(image.BandHigh) + QStringLiteral(" MHz");
}

// Why a channel edit was refused, in this tool's words.
EditResult channelResult(const RadioImage &image, const EditOutcome &o)
{
    // NotNumber and Negative share one message, worded by whether the field was the offset. Any
    // reason not listed here gives an ok result with no message, so editChannel calls this only
    // when the edit stored nothing.
    switch (o.reason) {
    case EditOutcome::NotNumber:
    case EditOutcome::Negative:
        return refuse(o.field == FieldOffset ? QStringLiteral("not an offset in MHz") : QStringLiteral("not a frequency in MHz"));
    case EditOutcome::AboveBand:
    case EditOutcome::BelowBand:
        return refuse(QStringLiteral("outside the band %1").arg(bandLimitsText(image)));
    case EditOutcome::TxTooFar:
        return refuse(QStringLiteral("TX %1 MHz is more than 70 MHz from RX %2 MHz").arg(mhzText(o.tx), mhzText(o.rx)));
    case EditOutcome::TxOutsideBand:
        return refuse(QStringLiteral("TX %1 MHz would be outside the band %2").arg(mhzText(o.tx), bandLimitsText(image)));
    // OutOfRange is shared by several fields, so the field picks the message. Any field other than
    // offset, duplex or a tone is taken to be one of the flags.
    case EditOutcome::OutOfRange:
        if (o.field == FieldOffset)
            return refuse(QStringLiteral("an offset of more than 70 MHz"));
        if (o.field == FieldDuplex)
            return refuse(QStringLiteral("duplex takes 0, 1 or 2"));
        if (o.field == FieldDecodeTone || o.field == FieldEncodeTone)
            return refuse(QStringLiteral("not a tone index from 0 to 262"));
        return refuse(QStringLiteral("the flag takes 0 or 1"));
    case EditOutcome::NotInList:
        return refuse(QStringLiteral("not in the tone list"));
    case EditOutcome::BadCharacter:
        return refuse(QStringLiteral("a channel name holds only A-Z, 0-9, space, '-', '*' and '+'"));
    case EditOutcome::NoSuchChannel:
        return refuse(QStringLiteral("unknown channel field"));
    default:
        return {};
    }
}

// The flag fields a key may name, each with the field id passed to EditListField. The JSON import
// keeps a table with the same entries.
const struct FlagField
{
    const char *name;
    int field;
} FlagFields[] = {
    {"TxStop", FieldTxStop},       {"BusyLock", FieldBusyLock},   {"Bandwidth", FieldBandwidth},
    {"TxPower", FieldTxPower},     {"Compander", FieldCompander}, {"Scrambler", FieldScrambler},
    {"Epilogue", FieldEpilogue},   {"Vox", FieldVox},             {"ScanDelete", FieldScanDelete},
};

// Field names, keys and setting names match without regard to case, so ch3.rxfrequency and
// ch3.RxFrequency name the same field.
bool is(const QString &field, const char *name)
{
    return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A tone by its index in the tone list ("DecodeToneIndex") or by its text.
EditOutcome editTone(RadioImage &image, int n, const QString &field, const QString &value)
{
    // Any field starting with Decode is the decode tone. Everything else reaching here is the
    // encode tone, since editChannelField passes only the four tone names.
    const int tone = field.startsWith(QLatin1String("Decode"), Qt::CaseInsensitive) ? FieldDecodeTone : FieldEncodeTone;
    // Without the Index suffix the value is tone-list text. It is upper-cased and handed to
    // EditTone together with the word None.
    if (!field.endsWith(QLatin1String("Index"), Qt::CaseInsensitive))
        return EditTone(image, n, tone, value.toUpper(), {QStringLiteral("None")});
    // Not a whole number is no index of the list either.
    return EditTone(image, n, tone, parseInteger(value).value_or(-1));
}

EditOutcome editChannelField(RadioImage &image, int n, const QString &field, const QString &value)
{
    // These rules make a value that an editor window would correct count as not stored.
    // channelResult then words the refusal.
    const EditRules rules = EditRules::refusing();
    if (is(field, "RxFrequency"))
        return EditRx(image, n, value, rules);
    if (is(field, "TxFrequency"))
        return EditTx(image, n, value, rules);
    if (is(field, "Offset"))
        return EditOffset(image, n, value, rules);
    // A duplex that is not a whole number is passed on as -1, so the refusal comes from EditDuplex
    // and reaches channelResult like any other.
    if (is(field, "Duplex"))
        return EditDuplex(image, n, parseInteger(value).value_or(-1));
    if (is(field, "DecodeTone") || is(field, "EncodeTone") || is(field, "DecodeToneIndex") || is(field, "EncodeToneIndex"))
        return editTone(image, n, field, value);
    if (is(field, "Name"))
        return EditChannelName(image, n, value, rules);
    for (const FlagField &flag : FlagFields) {
        if (!is(field, flag.name))
            continue;
        // A flag takes only the exact text 0 or 1 after trimming. Anything else, such as "01" or
        // "true", is passed on as -1.
        const QString bit = value.trimmed();
        const bool isBit = bit == QLatin1String("0") || bit == QLatin1String("1");
        return EditListField(image, n, flag.field, isBit ? bit.toInt() : -1);
    }
    // A field name that no branch recognised is reported as NoSuchChannel, which channelResult
    // words as an unknown channel field.
    EditOutcome unknown;
    unknown.result = EditOutcome::Refused;
    unknown.reason = EditOutcome::NoSuchChannel;
    return unknown;
}

EditResult editChannel(RadioImage &image, int n, const QString &field, const QString &value)
{
    // An empty channel can only be started by setting its RX frequency. Every other field of an
    // empty channel is refused before any edit runs: ch5.Name=HOME on an empty channel 5 is
    // refused, ch5.RxFrequency=145.5 is not.
    if (!is(field, "RxFrequency") && IsChannelEmpty(image, n))
        return refuse(QStringLiteral("channel %1 is empty: set its RxFrequency first").arg(n));
    const EditOutcome outcome = editChannelField(image, n, field, value);
    // stored() alone decides: a stored edit is ok with no message, whatever its reason field
    // holds.
    return outcome.stored() ? EditResult() : channelResult(image, outcome);
}

EditResult editFm(RadioImage &image, int index, const QString &value)
{
    // The index is 0-based here: 0..19 for the FM channels, FmVfoIndex for the FM frequency-mode
    // frequency. Every failure to store gets the same message.
    if (!EditFmChannel(image, index, value, EditRules::refusing()).stored())
        return refuse(QStringLiteral("not an FM frequency in MHz"));
    return {};
}

EditResult editSetting(RadioImage &image, const SettingInfo &s, const QString &value)
{
    // The value must parse as an integer before EditSetting sees it. The message cites the
    // setting's listMaximum.
    const auto v = parseInteger(value);
    if (!v || !EditSetting(image, s.offset, *v, EditRules::refusing()).stored())
        return refuse(QStringLiteral("the setting takes a whole number from 0 to %1").arg(s.listMaximum));
    return {};
}

EditResult editSerial(RadioImage &image, const QString &value)
{
    const EditOutcome o = EditSerialNumber(image, value, EditRules::refusing());
    // TooLong is checked first so that a long serial gets its own message. Every other failure to
    // store is put down to the characters.
    if (o.reason == EditOutcome::TooLong)
        return refuse(QStringLiteral("a serial number has at most 16 characters"));
    if (!o.stored())
        return refuse(QStringLiteral("a serial number holds only printable ASCII characters"));
    return {};
}

EditResult dispatch(RadioImage &image, const QString &key, const QString &value)
{
    // The frequency-mode channel's fields are "chvfo.Field" or, as diff writes them, "vfo.Field".
    static const QRegularExpression channelKey(QStringLiteral("^(?:ch(\\d+|vfo)|(vfo))\\.(\\w+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fmKey(QStringLiteral("^fm(\\d+|vfo)$"), QRegularExpression::CaseInsensitiveOption);

    const auto channelMatch = channelKey.match(key);
    if (channelMatch.hasMatch()) {
        // The regex captures the channel either in group 1 (chN or chvfo) or in group 2 (bare
        // vfo), never both, so joining them gives the one that matched. Group 3 is the field name.
        const QString which = channelMatch.captured(1) + channelMatch.captured(2);
        // vfo, in any case, becomes channel 110. A number must be from 1 to the smaller of
        // ChannelCount and 108: ch120.Name is refused here whatever the image.
        int n = imagemap::VfoChannelNumber;
        if (which.compare(QLatin1String("vfo"), Qt::CaseInsensitive) != 0) {
            // toInt gives 0 for a digit string too long for an int, and the range check below
            // refuses 0.
            n = which.toInt();
            if (n < 1 || n > image.ChannelCount || n > imagemap::LastMemoryChannel)
                return refuse(QStringLiteral("no such channel: channels are 1 to %1").arg(image.ChannelCount));
        }
        return editChannel(image, n, channelMatch.captured(3), value);
    }
    const auto fmMatch = fmKey.match(key);
    if (fmMatch.hasMatch()) {
        const QString which = fmMatch.captured(1);
        // fmvfo edits the FM frequency-mode frequency. fm1..fm20 count from 1 but are stored from
        // index 0, so fm3 edits index 2.
        if (which.compare(QLatin1String("vfo"), Qt::CaseInsensitive) == 0)
            return editFm(image, imagemap::FmVfoIndex, value);
        const int n = which.toInt();
        if (n < 1 || n > imagemap::FmChannelCount)
            return refuse(QStringLiteral("no such FM channel: FM channels are 1 to 20"));
        return editFm(image, n - 1, value);
    }
    if (key.compare(QLatin1String("SerialNumber"), Qt::CaseInsensitive) == 0)
        return editSerial(image, value);
    // A setting with an empty name is never matched, so no key can reach it.
    for (int i = 0; i < SettingCount; ++i) {
        const SettingInfo &s = settingAt(i);
        if (*s.name && key.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return editSetting(image, s, value);
    }
    // A key matching none of the forms is refused without touching the image.
    return refuse(QStringLiteral("unknown key"));
}

} // namespace

EditResult ApplyEdit(RadioImage &image, const QString &key, const QString &value)
{
    // Only the key is trimmed; the value goes on as given, so each field decides whether spaces
    // matter (the flags trim theirs, channel names are passed as they are).
    const EditResult result = dispatch(image, key.trimmed(), value);
    if (!result.ok)
        return {false, key.trimmed() + QLatin1Char('=') + value + QStringLiteral(": ") + result.message};
    return result;
}
