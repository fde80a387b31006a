/*
 * Applies each kind of user edit to a RadioImage and reports what happened in an EditOutcome. The
 * EditRules presets decide, per front end, whether a problem is corrected or refused, and how file
 * values, names and serial numbers are treated. Frequency edits pass through bandValue, which
 * checks a typed value against the image's band, then through typedTx and heldInReach, which put
 * TX on RX's step and within reach of it. meetProblem records the first problem as the reason and
 * marks the outcome Refused or Corrected. Most edits check the channel, decode or test its data,
 * and write to the image only after every check has passed, so a refusal leaves the image as it
 * was.
 */
#include "image/channeledits.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "image/settingsblock.h"
#include "image/tones.h"
#include <algorithm>

using Outcome = EditOutcome;

// Grid preset: problems are corrected, typed frequencies go through the plain CheckFrequency, and
// names go through CleanChannelName.
EditRules EditRules::grid()
{
    EditRules rules;
    rules.correct = true;
    return rules;
}

// Editor preset: corrects problems and uses CheckEditorFrequency for typed frequencies. Names are
// taken as given, so a name that is too long is still refused even though other problems are
// corrected.
EditRules EditRules::editors()
{
    EditRules rules;
    rules.correct = true;
    rules.notNumberToLowLimit = true;
    rules.nameAsGiven = true;
    return rules;
}

// Every flag is false: any problem in a value refuses the edit. A name character outside
// IsNameCharacter is refused.
EditRules EditRules::refusing()
{
    return EditRules();
}

// Not correcting. File rules round frequencies before the checks and let settings use their full
// maximum. Name characters are not checked before CleanChannelName.
EditRules EditRules::csv()
{
    EditRules rules;
    rules.file = true;
    rules.unshowableAsSpace = true;
    return rules;
}

// Like csv, but names are taken as given: they are uppercased, and refused when longer than the
// record's NameLength or when they hold a character outside IsNameCharacter.
EditRules EditRules::json()
{
    EditRules rules;
    rules.file = true;
    rules.nameAsGiven = true;
    return rules;
}

// Corrects like the grid and takes names as given. Because unshowableAsSpace is also set, the
// character check is skipped and the name is only uppercased.
EditRules EditRules::batch()
{
    EditRules rules;
    rules.correct = true;
    rules.nameAsGiven = true;
    rules.unshowableAsSpace = true;
    return rules;
}

namespace {

// Builds a refused outcome. value carries the text as given so the caller can show it, and stays
// empty when there is none.
Outcome refusedFor(Outcome::Reason reason, int field, const QString &value = QString())
{
    Outcome o;
    o.result = Outcome::Refused;
    o.reason = reason;
    o.field = field;
    o.value = value;
    return o;
}

// A Stored outcome with no reason and field -1, carrying the value as it was written.
Outcome storedAs(const QString &value)
{
    Outcome o;
    o.value = value;
    return o;
}

// A problem met on the way: the first one is the reason. Refused, or corrected with
// the system's message, unless a message was shown for this edit already.
bool meetProblem(Outcome &o, Outcome::Reason reason, int field, Outcome::Correction correction, Outcome::Message message,
          bool correct)
{
    // Only the first problem sets reason and field. A later problem, such as TX held after RX was
    // corrected, keeps the first one's.
    if (o.reason == Outcome::NoReason) {
        o.reason = reason;
        o.field = field;
    }
    // Returns false so the caller stops before writing. A refusal after an earlier correction
    // turns the result from Corrected to Refused.
    if (!correct) {
        o.result = Outcome::Refused;
        return false;
    }
    o.result = Outcome::Corrected;
    if (o.correction == Outcome::NoCorrection)
        o.correction = correction;
    if (o.message == Outcome::NoMessage)
        o.message = message;
    return true;
}

// Memory channels end at the smaller of the image's ChannelCount and the map's last memory
// channel, so a smaller model refuses higher numbers.
int lastEditableChannel(const RadioImage &image)
{
    return std::min(image.ChannelCount, imagemap::LastMemoryChannel);
}

bool isEditableMemoryChannel(const RadioImage &image, int n)
{
    return n >= imagemap::FirstMemoryChannel && n <= lastEditableChannel(image);
}

bool isEditableChannel(const RadioImage &image, int n)
{
    // The frequency-mode channel is editable in addition to the memory range. EditErase and
    // EditRxTx use only the memory test.
    return isEditableMemoryChannel(image, n) || n == imagemap::VfoChannelNumber;
}

bool insideBand(const RadioImage &image, double mhz)
{
    // Compares the tenHz forms of the values rather than the doubles; both band ends count as
    // inside.
    return tenHz(mhz) >= tenHz(image.BandLow) && tenHz(mhz) <= tenHz(image.BandHigh);
}

// A number as a text that reads back as the same number.
QString exactNumberText(double value)
{
    // Seventeen significant digits let a double survive the trip through text, so the numeric
    // overloads can reuse the text paths without losing precision.
    return QString::number(value, 'g', 17);
}

// The band rule of every typed frequency: the number, or the band limit that stands
// for it after a message. Refused, mhz is the number as it was given (files: rounded).
bool bandValue(const RadioImage &image, const QString &text, int field, const EditRules &rules, Outcome &o,
               double &mhz)
{
    QString typed = text;
    // Files first bring a number that parses onto RoundFrequency's step-0 grid, so the band check
    // sees the rounded value. A text that is no number goes on unchanged.
    if (rules.file) {
        if (const auto value = parseDecimal(text))
            typed = mhzText(RoundFrequency(0, *value));
    }
    // check.value is kept in mhz and is what a correction stores.
    const FrequencyCheck check = rules.notNumberToLowLimit ? CheckEditorFrequency(image, typed)
                                                           : CheckFrequency(image, typed);
    mhz = check.value;
    if (check.problem == FrequencyCheck::InBand)
        return true;
    const bool notNumber = check.problem == FrequencyCheck::NotNumber;
    const Outcome::Reason reason = notNumber ? Outcome::NotNumber
                                   : check.problem == FrequencyCheck::AboveBand ? Outcome::AboveBand
                                                                                 : Outcome::BelowBand;
    // A non-number under the plain check gets OutRange; every other problem, and any problem under
    // the editor check, gets ErrRange.
    const Outcome::Message message = notNumber && !rules.notNumberToLowLimit ? Outcome::OutRange : Outcome::ErrRange;
    if (meetProblem(o, reason, field, Outcome::BandLimit, message, rules.correct))
        return true;
    // When refused, mhz is the number that was given (rounded for files), or check.value when the
    // text is no number, so the outcome can name it.
    mhz = parseDecimal(typed).value_or(check.value);
    return false;
}

// TX on RX's step and within 70 MHz of it (corrected: RX +/- 70 MHz).
bool heldInReach(double rx, double &tx, int field, const EditRules &rules, Outcome &o)
{
    // TX is first put on RX's step class, so a TX typed on another grid moves to RX's grid before
    // the reach test.
    tx = RoundFrequency(StepClass(rx), tx);
    if (TxWithinReach(rx, tx))
        return true;
    if (!meetProblem(o, Outcome::TxTooFar, field, Outcome::TxHeldToRx, Outcome::ErrRange, rules.correct))
        return false;
    // ClampTxToRx gives the corrected TX; the step rounding has already been done above.
    tx = ClampTxToRx(rx, tx);
    return true;
}

// A typed TX for RX; an empty text is RX. Files check its distance before the band,
// and leave the frequency-mode channel's TX (vfo) outside the band alone.
bool typedTx(const RadioImage &image, double rx, const QString &text, const EditRules &rules, bool vfo, Outcome &o,
             double &tx)
{
    // Starting at RX makes an empty or blank text a simplex TX, stored with no reason.
    tx = rx;
    if (text.trimmed().isEmpty())
        return true;
    // Typed input is checked for the band first, then for reach. The && stops at a band refusal,
    // so no reach problem is met after it.
    if (!rules.file)
        return bandValue(image, text, FieldTxFrequency, rules, o, tx) && heldInReach(rx, tx, FieldTxFrequency, rules, o);
    // For files, a text that is no number is always refused, even under correcting rules, because
    // correct is passed as false.
    const auto value = parseDecimal(text);
    if (!value)
        return meetProblem(o, Outcome::NotNumber, FieldTxFrequency, Outcome::NoCorrection, Outcome::NoMessage, false);
    tx = *value;
    double checked = tx;
    // Reach is checked before the band. The band check works on a copy so that tx keeps the value
    // held in reach, and the frequency-mode channel skips the band check.
    return heldInReach(rx, tx, FieldTxFrequency, rules, o)
           && (vfo || bandValue(image, mhzText(tx), FieldTxFrequency, rules, o, checked));
}

// The value an outcome names: a frequency as stored (or as it would have been), or,
// refused as no number, the text as it was given.
QString frequencyValue(const Outcome &o, double mhz, const QString &given)
{
    // Example: a refused "  abc " is named "abc". Any other case names the frequency in mhzText
    // form, including a refused out-of-band number.
    return o.result == Outcome::Refused && o.reason == Outcome::NotNumber ? given.trimmed() : mhzText(mhz);
}

double txOfOffset(double rx, double offset, int duplex)
{
    // duplex 1 adds the offset, 2 subtracts it, and anything else gives simplex. Example: rx
    // 145.0, offset 0.6, duplex 2 gives 144.4.
    return duplex == 1 ? rx + offset : duplex == 2 ? rx - offset : rx;
}

// An offset or direction of a memory channel must leave its TX inside the band.
bool txStaysInBand(const RadioImage &image, int n, double rx, double offset, int duplex, int field, Outcome &o)
{
    // rx and tx are filled in even when the edit is refused, so the caller can show where TX would
    // land.
    o.rx = rx;
    o.tx = txOfOffset(rx, offset, duplex);
    // The frequency-mode channel is exempt. A memory channel whose TX falls outside the band is
    // refused under any rules, with no correction offered.
    if (n == imagemap::VfoChannelNumber || insideBand(image, o.tx))
        return true;
    return meetProblem(o, Outcome::TxOutsideBand, field, Outcome::NoCorrection, Outcome::NoMessage, false);
}

// Only these fields hold a 0 or 1 value that EditListField writes.
bool isFlagField(int field)
{
    switch (field) {
    case FieldTxStop:
    case FieldBusyLock:
    case FieldBandwidth:
    case FieldTxPower:
    case FieldCompander:
    case FieldScrambler:
    case FieldEpilogue:
    case FieldVox:
    case FieldScanDelete:
        return true;
    default:
        return false;
    }
}

} // namespace

EditOutcome EditRx(RadioImage &image, int n, const QString &text, const EditRules &rules)
{
    if (!isEditableChannel(image, n))
        return refusedFor(Outcome::NoSuchChannel, FieldRxFrequency);
    const bool vfo = n == imagemap::VfoChannelNumber;
    QString typed = text.trimmed();
    // An empty text erases a memory channel. The frequency-mode channel cannot be empty, so it
    // takes the band's lower limit instead.
    if (typed.isEmpty()) {
        if (!vfo)
            return EditErase(image, n);
        typed = mhzText(image.BandLow);
    }
    TChannel held;
    // Decoded before anything is written, so hasData and the old TX, offset and duplex describe
    // the channel as it was before the edit.
    const bool hasData = DecodeChannel(image, n, held);
    Outcome o;
    double rx = 0.0;
    const bool inBandOrCorrected = bandValue(image, typed, FieldRxFrequency, rules, o, rx);
    // Rounded on step 0 even when refused, so o.rx and o.value name the value as it would be
    // stored.
    rx = RoundFrequency(0, rx);
    o.rx = o.tx = rx;
    o.value = frequencyValue(o, rx, typed);
    if (!inBandOrCorrected)
        return o;
    if (vfo) {
        // The frequency-mode channel writes only RX. Its TX is derived from the kept offset and
        // duplex; for example, rx 146.0, offset 0.6, duplex 1 gives tx 146.6.
        WriteChannelField(image, n, FieldRxFrequency, o.value);
        o.tx = txOfOffset(rx, held.Offset, held.Duplex);
        return o;
    }
    if (!hasData) {
        // An empty channel becomes a new one through SetChannelRx alone.
        SetChannelRx(image, n, rx);
        return o;
    }
    // The channel keeps its TX, on the new RX's step and within its reach.
    const double kept = RoundFrequency(StepClass(rx), held.TxFrequency);
    o.tx = held.TxFrequency;
    if (!heldInReach(rx, o.tx, FieldRxFrequency, rules, o))
        return o;
    SetChannelRx(image, n, rx);
    if (tenHz(o.tx) != tenHz(kept))
        SetChannelTx(image, n, o.tx);
    return o;
}

EditOutcome EditRx(RadioImage &image, int n, double mhz, const EditRules &rules)
{
    return EditRx(image, n, exactNumberText(mhz), rules);
}

EditOutcome EditTx(RadioImage &image, int n, const QString &text, const EditRules &rules)
{
    if (!isEditableChannel(image, n))
        return refusedFor(Outcome::NoSuchChannel, FieldTxFrequency);
    TChannel held;
    // A TX needs an existing channel to belong to. The empty-channel refusal keeps the text as it
    // was given.
    if (!DecodeChannel(image, n, held))
        return refusedFor(Outcome::ChannelEmpty, FieldTxFrequency, text);
    Outcome o;
    o.rx = held.RxFrequency;
    // typedTx writes the TX straight into o.tx, starting from RX.
    const bool ok = typedTx(image, held.RxFrequency, text, rules, n == imagemap::VfoChannelNumber, o, o.tx);
    o.value = frequencyValue(o, o.tx, text);
    if (ok)
        WriteChannelField(image, n, FieldTxFrequency, o.value);
    return o;
}

EditOutcome EditTx(RadioImage &image, int n, double mhz, const EditRules &rules)
{
    return EditTx(image, n, exactNumberText(mhz), rules);
}

EditOutcome EditRxTx(RadioImage &image, int n, const QString &rx, const QString &tx, const EditRules &rules)
{
    // Only memory channels are accepted; the frequency-mode channel's TX follows its offset
    // instead.
    if (!isEditableMemoryChannel(image, n))
        return refusedFor(Outcome::NoSuchChannel, FieldRxFrequency);
    // An empty RX goes to EditRx, which erases the channel; tx is ignored.
    if (rx.trimmed().isEmpty())
        return EditRx(image, n, rx, rules);
    Outcome o;
    const bool rxOk = bandValue(image, rx.trimmed(), FieldRxFrequency, rules, o, o.rx);
    o.rx = o.tx = RoundFrequency(0, o.rx);
    // TX is tested against the rounded new RX, not the channel's old RX. A refused RX skips the TX
    // check.
    const bool stored = rxOk && typedTx(image, o.rx, tx, rules, false, o, o.tx);
    // The value names whichever field the reason is about. With no problem, field is -1, so the
    // value names RX.
    o.value = o.field == FieldTxFrequency ? frequencyValue(o, o.tx, tx) : frequencyValue(o, o.rx, rx);
    if (!stored)
        return o;
    // Both are written only when both checks passed, so a refused TX also leaves the old RX in
    // place.
    SetChannelRx(image, n, o.rx);
    SetChannelTx(image, n, o.tx);
    return o;
}

EditOutcome EditRxTx(RadioImage &image, int n, double rx, double tx, const EditRules &rules)
{
    return EditRxTx(image, n, exactNumberText(rx), exactNumberText(tx), rules);
}

EditOutcome EditOffset(RadioImage &image, int n, const QString &text, const EditRules &rules)
{
    if (!isEditableChannel(image, n))
        return refusedFor(Outcome::NoSuchChannel, FieldOffset);
    TChannel held;
    if (!DecodeChannel(image, n, held))
        return refusedFor(Outcome::ChannelEmpty, FieldOffset, text);
    Outcome o;
    // Until a problem replaces it, the value is the text as it was given.
    o.value = text;
    // Corrected, silently: no number is no offset, and it lies from 0 to 70 MHz.
    const auto given = parseDecimal(text);
    // Under correcting rules, a non-number becomes offset 0 through value_or below, with no
    // message shown.
    if (!given && !meetProblem(o, Outcome::NotNumber, FieldOffset, Outcome::HeldToRange, Outcome::NoMessage, rules.correct))
        return o;
    double offset = given.value_or(0.0);
    if (rules.file)
        offset = RoundFrequency(0, offset);
    if (offset < 0.0) {
        o.value = mhzText(offset);
        if (!meetProblem(o, Outcome::Negative, FieldOffset, Outcome::HeldToRange, Outcome::NoMessage, rules.correct))
            return o;
        offset = 0.0;
    }
    // Put on RX's step before the range test, so the test sees the value that would be stored.
    offset = RoundFrequency(StepClass(held.RxFrequency), offset);
    if (offset > MaxTxDistance) {
        o.value = mhzText(offset);
        if (!meetProblem(o, Outcome::OutOfRange, FieldOffset, Outcome::HeldToRange, Outcome::NoMessage, rules.correct))
            return o;
        // The cap is also rounded on RX's step, as every stored offset is.
        offset = RoundFrequency(StepClass(held.RxFrequency), MaxTxDistance);
    }
    o.value = mhzText(offset);
    // The band test uses the channel's current duplex. When refused, value stays as the offset
    // that would have been stored.
    if (!txStaysInBand(image, n, held.RxFrequency, offset, held.Duplex, FieldOffset, o))
        return o;
    WriteChannelField(image, n, FieldOffset, o.value);
    return o;
}

EditOutcome EditOffset(RadioImage &image, int n, double mhz, const EditRules &rules)
{
    return EditOffset(image, n, exactNumberText(mhz), rules);
}

EditOutcome EditDuplex(RadioImage &image, int n, int direction)
{
    if (!isEditableChannel(image, n))
        return refusedFor(Outcome::NoSuchChannel, FieldDuplex);
    TChannel held;
    if (!DecodeChannel(image, n, held))
        return refusedFor(Outcome::ChannelEmpty, FieldDuplex);
    // 0, 1 and 2 match the cases in txOfOffset; any other number is refused before the band is
    // looked at.
    if (direction < 0 || direction > 2)
        return refusedFor(Outcome::OutOfRange, FieldDuplex, QString::number(direction));
    Outcome o = storedAs(QString::number(direction));
    // The channel's existing offset is tested under the new direction.
    if (txStaysInBand(image, n, held.RxFrequency, held.Offset, direction, FieldDuplex, o))
        WriteChannelField(image, n, FieldDuplex, o.value);
    return o;
}

EditOutcome EditTone(RadioImage &image, int n, int field, int index)
{
    // A field other than the two tone fields is also refused as NoSuchChannel.
    if (!isEditableChannel(image, n) || (field != FieldDecodeTone && field != FieldEncodeTone))
        return refusedFor(Outcome::NoSuchChannel, field);
    if (IsChannelEmpty(image, n))
        return refusedFor(Outcome::ChannelEmpty, field);
    // Index 0 is what the text overload uses for "None".
    if (index < 0 || index >= ToneCount)
        return refusedFor(Outcome::OutOfRange, field, QString::number(index));
    WriteChannelField(image, n, field, QString::number(index));
    // The record gets the index, while the outcome shows the tone's text.
    return storedAs(ToneText(index));
}

EditOutcome EditTone(RadioImage &image, int n, int field, const QString &text, const QStringList &noneTexts)
{
    TChannel held;
    if (!isEditableChannel(image, n) || !DecodeChannel(image, n, held))
        return EditTone(image, n, field, 0);   // refused: no such channel, or empty
    const QString typed = text.trimmed();
    // Blank entries in noneTexts are skipped so they can never match. The comparison ignores
    // letter case and surrounding spaces.
    const bool none = typed.isEmpty() || std::any_of(noneTexts.begin(), noneTexts.end(), [&typed](const QString &t) {
                          return !t.trimmed().isEmpty() && typed.compare(t.trimmed(), Qt::CaseInsensitive) == 0;
                      });
    const int own = field == FieldDecodeTone ? held.DecodeTone : held.EncodeTone;
    // The channel's own tone is passed so that a text listed twice resolves to the tone the
    // channel already holds.
    const int index = none ? 0 : ToneIndexOfText(typed, QString(), own);
    if (index < 0)
        return refusedFor(Outcome::NotInList, field, typed);
    return EditTone(image, n, field, index);
}

EditOutcome EditChannelName(RadioImage &image, int n, const QString &text, const EditRules &rules)
{
    if (!isEditableChannel(image, n))
        return refusedFor(Outcome::NoSuchChannel, FieldName);
    if (IsChannelEmpty(image, n))
        return refusedFor(Outcome::ChannelEmpty, FieldName, text);
    // The length counts the raw text, spaces included, because nameAsGiven does no trimming.
    if (rules.nameAsGiven && text.size() > imagemap::record::NameLength)
        return refusedFor(Outcome::TooLong, FieldName, text);
    // An empty text passes all_of.
    if (!rules.unshowableAsSpace && !std::all_of(text.begin(), text.end(), IsNameCharacter))
        return refusedFor(Outcome::BadCharacter, FieldName, text);
    // Given names are only uppercased; all others go through CleanChannelName. The outcome reports
    // the form that was stored.
    const QString name = rules.nameAsGiven ? text.toUpper() : CleanChannelName(text);
    WriteChannelField(image, n, FieldName, name);
    return storedAs(name);
}

EditOutcome EditListField(RadioImage &image, int n, int field, int value)
{
    // The frequency-mode channel has no scan-delete flag to set, so that pair is refused as
    // NoSuchChannel.
    const bool vfoScan = n == imagemap::VfoChannelNumber && field == FieldScanDelete;
    if (!isEditableChannel(image, n) || !isFlagField(field) || vfoScan)
        return refusedFor(Outcome::NoSuchChannel, field);
    if (IsChannelEmpty(image, n))
        return refusedFor(Outcome::ChannelEmpty, field);
    if (value != 0 && value != 1)
        return refusedFor(Outcome::OutOfRange, field, QString::number(value));
    WriteChannelField(image, n, field, QString::number(value));
    return storedAs(QString::number(value));
}

EditOutcome EditErase(RadioImage &image, int n)
{
    // Only memory channels can be erased; EditRx never sends the frequency-mode channel here.
    if (!isEditableMemoryChannel(image, n))
        return refusedFor(Outcome::NoSuchChannel, FieldRxFrequency);
    EraseChannel(image, n);
    return storedAs(QString());
}

EditOutcome EditSetting(RadioImage &image, int offset, int value, const EditRules &rules)
{
    // offset is an absolute image offset; index counts from the start of the settings block.
    const int index = offset - imagemap::SettingsBlock;
    if (index < 0 || index >= SettingCount)
        return refusedFor(Outcome::NoSuchChannel, -1);
    // Set from outside the windows, a setting takes one of its window's items.
    const SettingInfo &s = settingAt(index);
    // Either correcting or file rules allow the setting's full maximum. Only the refusing preset,
    // with neither flag set, is held to the list maximum.
    const int maximum = rules.correct || rules.file ? s.maximum : s.listMaximum;
    if (value < 0)
        return refusedFor(Outcome::Negative, -1, QString::number(value));
    if (value > maximum)
        return refusedFor(Outcome::OutOfRange, -1, QString::number(value));
    image[offset] = std::uint8_t(value);
    return storedAs(QString::number(value));
}

EditOutcome EditFmChannel(RadioImage &image, int index, const QString &text, const EditRules &rules)
{
    // Indices run from 0 up to FmVfoIndex inclusive; the last one is the FM frequency-mode
    // frequency.
    if (index < 0 || index > imagemap::FmVfoIndex)
        return refusedFor(Outcome::NoSuchChannel, -1);
    QString typed = text.trimmed();
    if (typed.isEmpty()) {
        // An empty text clears an FM memory channel. The frequency-mode entry gets 76 MHz instead.
        if (index != imagemap::FmVfoIndex) {
            WriteFmChannel(image, index, QString());
            return storedAs(QString());
        }
        typed = mhzText(76.0);   // the FM frequency-mode frequency cannot be empty
    }
    const auto given = parseDecimal(typed);
    // Compares tenHz forms against the two FM band ends. A non-number is never counted as outside.
    const bool outside = given && (tenHz(*given) < 7600000 || tenHz(*given) > 10800000);
    // Only used when the value is outside: 75.9 gives BelowBand and 108.1 gives AboveBand.
    const Outcome::Reason side = given && *given < 76.0 ? Outcome::BelowBand : Outcome::AboveBand;
    // Files refuse an out-of-band number outright, before it is normalized.
    if (rules.file && outside)
        return refusedFor(side, -1, mhzText(*given));
    const FmFrequencyText fm = NormalizeFmFrequency(typed);
    Outcome o = storedAs(fm.text);
    // A non-number is corrected only under correcting, non-file rules. When refused, a fresh
    // outcome naming the trimmed text replaces o.
    if (!fm.isNumber && !meetProblem(o, Outcome::NotNumber, -1, Outcome::BandLimit, Outcome::OutRange, rules.correct && !rules.file))
        return refusedFor(Outcome::NotNumber, -1, typed);
    if (outside) {
        // Held to the band of FM broadcasting without a word, as the FM window does.
        o.result = Outcome::Corrected;
        o.reason = side;
        o.correction = Outcome::HeldToRange;
    }
    // The normalized text from NormalizeFmFrequency is what gets written.
    WriteFmChannel(image, index, fm.text);
    return o;
}

EditOutcome EditFmChannel(RadioImage &image, int index, double mhz, const EditRules &rules)
{
    return EditFmChannel(image, index, exactNumberText(mhz), rules);
}

EditOutcome EditSerialNumber(RadioImage &image, const QString &text, const EditRules &rules)
{
    // Only non-correcting rules check the text; correcting rules hand any text to
    // EncodeSerialNumber.
    if (!rules.correct) {
        if (text.size() > imagemap::SerialNumberSize)
            return refusedFor(Outcome::TooLong, -1, text);
        // Printable ASCII, from space through tilde.
        if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7E; }))
            return refusedFor(Outcome::BadCharacter, -1, text);
    }
    // Letters are capitals; a file's serial number is stored as the file gives it.
    const QString serial = rules.file ? text : text.toUpper();
    EncodeSerialNumber(image, serial);
    return storedAs(serial);
}
