/*
 * Builds a user's channel edits from the codec's field writes. Frequencies are checked against the
 * image's band, and TX is held within 70 MHz of RX. New or changed channels are written field by
 * field through WriteChannelField. SetChannelRx stores RX before TX because the codec computes TX
 * as a distance from the stored RX. The text helpers bring names, FM frequencies, tones and
 * offsets to the forms the codec stores.
 */
#include "image/channeledit.h"
#include "image/channelcodec.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "image/tones.h"
#include <cmath>

FrequencyCheck CheckFrequency(const RadioImage &image, const QString &text)
{
    FrequencyCheck check;
    const auto value = parseDecimal(text);
    if (!value) {
        // A text that is not a number reports the band's upper limit; CheckEditorFrequency swaps
        // this for the lower one.
        check.problem = FrequencyCheck::NotNumber;
        check.value = image.BandHigh;
    } else if (*value > image.BandHigh) {
        check.problem = FrequencyCheck::AboveBand;
        check.value = image.BandHigh;
    } else if (*value < image.BandLow) {
        check.problem = FrequencyCheck::BelowBand;
        check.value = image.BandLow;
    } else {
        check.value = *value;
    }
    return check;
}

double ClampTxToRx(double rx, double tx)
{
    // With rx 145 and tx 230 this gives 215.
    return qBound(rx - MaxTxDistance, tx, rx + MaxTxDistance);
}

bool TxWithinReach(double rx, double tx)
{
    // Compare in units of 10 Hz so that 70.00000 MHz exactly is within reach.
    return std::llabs(roundHalfAway(tx * 100000.0) - roundHalfAway(rx * 100000.0)) <= 7000000;
}

void SetChannelRx(RadioImage &image, int n, double rx)
{
    const QString rxText = mhzText(rx);
    TChannel channel;
    // DecodeChannel fails for an empty channel or a number that is no channel, and the whole
    // new-channel set is then written; writing RX first clears the empty bit.
    if (!DecodeChannel(image, n, channel)) {
        const QString one = QStringLiteral("1");
        WriteChannelField(image, n, FieldRxFrequency, rxText);
        WriteChannelField(image, n, FieldTxFrequency, rxText);
        WriteChannelField(image, n, FieldTxStop, QString::number(newchannel::TxStop));
        WriteChannelField(image, n, FieldDecodeTone, QString::number(newchannel::DecodeTone));
        WriteChannelField(image, n, FieldEncodeTone, QString::number(newchannel::EncodeTone));
        WriteChannelField(image, n, FieldTxPower, QString::number(newchannel::TxPower));
        WriteChannelField(image, n, FieldBandwidth, QString::number(newchannel::Bandwidth));
        WriteChannelField(image, n, FieldScanDelete, QString::number(newchannel::ScanDelete));
        WriteChannelField(image, n, FieldCompander, QString::number(newchannel::Compander));
        WriteChannelField(image, n, FieldScrambler, QString::number(newchannel::Scrambler));
        WriteChannelField(image, n, FieldBusyLock, QString::number(newchannel::BusyLock));
        WriteChannelField(image, n, FieldEpilogue, QString::number(newchannel::Epilogue));
        // An empty name leaves every name byte at 0xFF, which decodes as an empty name.
        WriteChannelField(image, n, FieldName, QString());
        return;
    }
    // Writing RX keeps the old TX by moving the offset; TX is then written again, rounded to the
    // grid.
    WriteChannelField(image, n, FieldRxFrequency, rxText);
    const double tx = RoundFrequency(StepClass(rx), channel.TxFrequency);
    WriteChannelField(image, n, FieldTxFrequency, mhzText(tx));
}

void SetChannelTx(RadioImage &image, int n, double tx)
{
    TChannel channel;
    // An empty channel stays empty: TX alone does not create a channel.
    if (!DecodeChannel(image, n, channel))
        return;
    WriteChannelField(image, n, FieldTxFrequency, mhzText(RoundFrequency(StepClass(channel.RxFrequency), tx)));
}

void EraseChannel(RadioImage &image, int n)
{
    // An empty RX text makes the codec set the empty bit and fill the record with 0xFF.
    WriteChannelField(image, n, FieldRxFrequency, QString());
}

QString CleanChannelName(const QString &text)
{
    // Trimming comes before the cut, so leading blanks do not count toward the six characters.
    return text.trimmed().left(6).toUpper();
}

bool IsNameCharacter(QChar c)
{
    const ushort u = c.unicode();
    // Lower case is accepted here; CleanChannelName upper-cases it before it is stored.
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')
           || u == ' ' || u == '*' || u == '+' || u == '-';
}

FmFrequencyText NormalizeFmFrequency(const QString &text)
{
    FmFrequencyText result;
    auto value = parseDecimal(text);
    if (!value) {
        value = 76.0;
        result.isNumber = false;
    }
    // The value is held to 76..108 MHz in 10 Hz units, then brought to steps of 2500. 98.7125
    // gives 9871250, whose remainder of 1250 rounds down to 98.70000; 98.7126 leaves 1260 and
    // rounds up to 98.72500.
    qint64 a = qBound(qint64(7600000), roundHalfAway(*value * 100000.0), qint64(10800000));
    qint64 q = a / 2500;
    if (a % 2500 > 1250)
        ++q;
    a = q * 2500;
    result.text = mhzText(a / 100000.0);
    return result;
}

FrequencyCheck CheckEditorFrequency(const RadioImage &image, const QString &text)
{
    FrequencyCheck check = CheckFrequency(image, text);
    if (check.problem == FrequencyCheck::NotNumber)
        check.value = image.BandLow;
    return check;
}

int ToneIndexOfText(const QString &text, const QString &noneText, int currentIndex)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty() || typed == noneText)
        return 0;
    const QString tone = NormalizeToneText(typed);
    // The DCS code listed twice has the same text at two indexes, and a lookup returns only one of
    // them, so a matching current index is kept.
    if (currentIndex > 0 && ToneText(currentIndex) == tone)
        return currentIndex;
    const int index = toneIndexOf(tone);
    // A lookup result of 0 or less counts as not in the list.
    return index > 0 ? index : -1;
}

double OffsetFromText(const QString &text, int stepClass)
{
    // A text that fails to parse counts as 0.
    const double offset = qBound(0.0, parseDecimal(text).value_or(0.0), MaxTxDistance);
    return RoundFrequency(stepClass, offset);
}
