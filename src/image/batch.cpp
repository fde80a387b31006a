/*
 * Turns a BatchPlan into channel edits. ApplyBatch walks the channel range once. For each valid
 * channel it writes RX, TX, tones, list fields and name through the codec and edit helpers, and
 * only then advances the frequency and tone sequences for the next channel. Frequencies are
 * carried between channels as integer counts of 10 Hz and turned into MHz text only when written.
 * ClampToBox and FrequencyBoxText serve the batch window's entry boxes and use the codec's 6.25
 * kHz rounding.
 */
#include "image/batch.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/channeledits.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include "image/tones.h"
#include <QRandomGenerator>

namespace {

// Sequences run in units of 10 Hz (tenHz), so that reaching a band edge exactly is
// not lost to the error of repeated floating-point addition.
QString mhzOf(qint64 tenHzValue)
{
    // 100000 units of 10 Hz make one MHz, so 14512500 becomes mhzText(145.125).
    return mhzText(double(tenHzValue) / 100000.0);
}

// One step of a frequency sequence; a step that would leave the band is not taken.
qint64 advance(qint64 f, qint64 step, bool descending, qint64 low, qint64 high)
{
    // At the band edge the frequency stays put, so every later channel repeats it: with high
    // 14600000, f 14597500 and step 250000, f is returned unchanged.
    if (descending)
        return f - step >= low ? f - step : f;
    return f + step <= high ? f + step : f;
}

// One step of a tone sequence, stopping at the ends of the tone list.
int advanceTone(int tone, int space, bool descending)
{
    // The next index is computed in 64 bits and then held to 0..ToneCount-1; tone 5 with space 10
    // descending gives -5, which is held to 0.
    const qint64 next = descending ? qint64(tone) - space : qint64(tone) + space;
    return int(qBound(qint64(0), next, qint64(ToneCount - 1)));
}

int flagValue(bool set)
{
    return set ? 1 : 0;
}

} // namespace

// A text that fails to parse and a value below the minimum both give the minimum; only after that
// is the maximum checked.
double ClampToBox(const QString &text, double minimum, double maximum)
{
    const auto value = parseDecimal(text);
    if (!value || *value < minimum)
        return minimum;
    return *value > maximum ? maximum : *value;
}

QString FrequencyBoxText(const QString &text, double minimum, double maximum)
{
    // An empty entry shows the minimum; the held value then goes through RoundFrequency, so the
    // text shows a grid value even when a limit lies off the grid.
    const QString entry = text.trimmed().isEmpty() ? mhzText(minimum) : text;
    return mhzText(RoundFrequency(3, ClampToBox(entry, minimum, maximum)));
}

void ApplyBatch(RadioImage &image, const BatchPlan &plan, const ToneDraw &draw)
{
    // A draw passed in replaces the global generator; bounded(count) yields 0..count-1, matching
    // the ToneDraw contract.
    const ToneDraw drawTone = draw ? draw : [](int count) { return int(QRandomGenerator::global()->bounded(count)); };
    // Every tone but the last can be drawn ("None" included).
    const int drawCount = ToneCount - 1;
    const qint64 low = tenHz(image.BandLow);
    const qint64 high = tenHz(image.BandHigh);
    const qint64 rxStep = tenHz(plan.rxStep);
    const qint64 txStep = tenHz(plan.txStep);
    const qint64 excursion = tenHz(plan.excursion);
    qint64 rx = tenHz(plan.rx);
    qint64 tx = tenHz(plan.tx);
    int rxTone = plan.rxTone;
    int txTone = plan.txTone;

    // Numbers outside the codec's channels or above the image's ChannelCount are skipped without
    // advancing any sequence, and a clearing plan erases each channel and writes nothing else.
    for (int n = plan.first; n <= plan.last; ++n) {
        if (!isChannelNumber(n) || n > image.ChannelCount)
            continue;
        if (plan.clear) {
            EditErase(image, n);
            continue;
        }
        WriteChannelField(image, n, FieldRxFrequency, mhzOf(rx));

        qint64 channelTx = rx;
        // The excursion is held to the band edge on its side; that value, or the sequence TX, is
        // then pulled to within 70 MHz of RX in MHz and turned back into 10 Hz units.
        if (plan.txMode == BatchPlan::TxExcursion)
            channelTx = plan.excursionBelow ? qMax(rx - excursion, low) : qMin(rx + excursion, high);
        else if (plan.txMode == BatchPlan::TxSequence)
            channelTx = tx;
        channelTx = tenHz(ClampTxToRx(double(rx) / 100000.0, double(channelTx) / 100000.0));
        WriteChannelField(image, n, FieldTxFrequency, mhzOf(channelTx));

        // A random tone is drawn anew for each channel; a TX tone that follows RX copies whatever
        // RX got, drawn or stepped.
        if (plan.rxToneRandom)
            rxTone = drawTone(drawCount);
        EditTone(image, n, FieldDecodeTone, rxTone);
        if (plan.txToneSameAsRx)
            txTone = rxTone;
        else if (plan.txToneRandom)
            txTone = drawTone(drawCount);
        EditTone(image, n, FieldEncodeTone, txTone);

        // Busy lock, scan add, compander and scrambler store 0 for "on".
        EditListField(image, n, FieldBandwidth, plan.bandwidth);
        EditListField(image, n, FieldTxPower, plan.power);
        EditListField(image, n, FieldBusyLock, flagValue(!plan.busyLock));
        EditListField(image, n, FieldScanDelete, flagValue(!plan.scanAdd));
        EditListField(image, n, FieldCompander, flagValue(!plan.compander));
        EditListField(image, n, FieldScrambler, flagValue(!plan.scrambler));
        EditListField(image, n, FieldEpilogue, flagValue(plan.epilogue));
        // VOX gets item 1 on every channel, whatever the plan holds.
        EditListField(image, n, FieldVox, 1);
        EditChannelName(image, n, plan.nameIsChannelNumber ? QString::number(n) : plan.name, EditRules::batch());

        // Sequences advance only after the channel is written, so channel first gets the plan's
        // start values; random and copied tones have no sequence to advance.
        rx = advance(rx, rxStep, plan.rxDescending, low, high);
        if (plan.txMode == BatchPlan::TxSequence)
            tx = advance(tx, txStep, plan.txDescending, low, high);
        if (!plan.rxToneRandom)
            rxTone = advanceTone(rxTone, plan.rxSpace, plan.rxToneDescending);
        if (!plan.txToneSameAsRx && !plan.txToneRandom)
            txTone = advanceTone(txTone, plan.txSpace, plan.txToneDescending);
    }
}
