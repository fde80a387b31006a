/*
 * Moves whole memory channels within a RadioImage, and to and from clipboard bytes. A ChannelSlot
 * holds a channel's record bytes and its empty and scan-deleted bits. TakeChannel and PutChannel
 * copy between a slot and channel n, and the insert, move and put operations are built from pairs
 * of these calls. ChannelsData writes a header naming the model, band code and band limits,
 * followed by one slot per channel. ChannelsOfData accepts only data that begins with this image's
 * own header, so slots are never taken across models or bands.
 */
#include "image/channelrows.h"
#include "image/bytes.h"
#include "image/channeledit.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/radioimage.h"
#include <algorithm>

using namespace imagemap;

namespace {

// Same bound as the edits: memory channels stop at the image's channel count.
int lastChannel(const RadioImage &image)
{
    return std::min(image.ChannelCount, LastMemoryChannel);
}

// A refusal with no field and no value; nothing was changed.
EditOutcome movedNothing(EditOutcome::Reason reason)
{
    EditOutcome outcome;
    outcome.result = EditOutcome::Refused;
    outcome.reason = reason;
    return outcome;
}

// The size of each slot in clipboard data: the record, then one byte each for the empty bit and
// the scan-deleted bit.
constexpr int SlotSize = ChannelRecordSize + 2;

// What the data says it holds: the model and band first, a line each.
QByteArray channelsHeader(const RadioImage &image)
{
    // The band limits are part of the header as text, so data copied under another band fails the
    // startsWith test in ChannelsOfData.
    return QByteArrayLiteral("ze4k channels\n") + image.ModelCode.toUtf8() + '\n' + QByteArray::number(image.BandCode)
           + '\n' + mhzText(image.BandLow).toLatin1() + '\n' + mhzText(image.BandHigh).toLatin1() + '\n';
}

} // namespace

// Bit tables of the memory channels count from 1: item n - 1.
ChannelSlot TakeChannel(const RadioImage &image, int n)
{
    ChannelSlot slot;
    std::copy_n(image.Bytes.begin() + channelRecord(n), ChannelRecordSize, slot.record.begin());
    slot.empty = bytes::bit(image.Bytes, ChannelEmptyBits, n - 1);
    slot.scanDeleted = bytes::bit(image.Bytes, ScanDeleteBits, n - 1);
    return slot;
}

void PutChannel(RadioImage &image, int n, const ChannelSlot &slot)
{
    std::copy(slot.record.begin(), slot.record.end(), image.Bytes.begin() + channelRecord(n));
    bytes::setBit(image.Bytes, ChannelEmptyBits, n - 1, slot.empty);
    bytes::setBit(image.Bytes, ScanDeleteBits, n - 1, slot.scanDeleted);
}

EditOutcome InsertEmptyChannel(RadioImage &image, int n)
{
    const int last = lastChannel(image);
    if (n < FirstMemoryChannel || n > last)
        return movedNothing(EditOutcome::NoSuchChannel);
    // Works from the top down, with each channel taking its lower neighbour, so no slot is
    // overwritten before it is read. The last channel's old content is lost.
    for (int k = last; k > n; --k)
        PutChannel(image, k, TakeChannel(image, k - 1));
    // Erasing n produces the returned outcome.
    return EditErase(image, n);
}

EditOutcome MoveChannels(RadioImage &image, QList<int> channels, int step)
{
    if (channels.isEmpty() || (step != -1 && step != 1))
        return movedNothing(EditOutcome::NoSuchChannel);
    // Sorted and deduplicated so that a channel listed twice does not move twice.
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    // Checked on the sorted ends before anything moves, so a refusal leaves the image unchanged.
    if (channels.first() + step < FirstMemoryChannel || channels.last() + step > lastChannel(image))
        return movedNothing(EditOutcome::OutOfRange);
    // Upwards from the top, downwards from the bottom: each swap carries the
    // neighbour past the whole block.
    if (step > 0)
        std::reverse(channels.begin(), channels.end());
    // Example with step 1 and channels 3 and 4: 4 swaps with 5, then 3 swaps with the new 4,
    // giving 3 = old 5, 4 = old 3 and 5 = old 4.
    for (const int n : std::as_const(channels)) {
        const ChannelSlot moving = TakeChannel(image, n);
        PutChannel(image, n, TakeChannel(image, n + step));
        PutChannel(image, n + step, moving);
    }
    // A default outcome: Stored, with no value.
    return EditOutcome();
}

EditOutcome PutChannels(RadioImage &image, int first, const QList<ChannelSlot> &whole)
{
    // fit is the number of slots that fit between first and the last channel; for example, 5 slots
    // starting at channel last - 1 gives a fit of 2.
    const int fit = std::min(int(whole.size()), lastChannel(image) - first + 1);
    if (first < FirstMemoryChannel || fit <= 0)
        return movedNothing(EditOutcome::NoSuchChannel);
    for (int i = 0; i < fit; ++i)
        PutChannel(image, first + i, whole.at(i));
    EditOutcome outcome;
    // Slots that are left out make the outcome Corrected; value is the count actually put in.
    if (fit < whole.size()) {
        outcome.result = EditOutcome::Corrected;
        outcome.reason = EditOutcome::OutOfRange;
        outcome.correction = EditOutcome::HeldToRange;
    }
    outcome.value = QString::number(fit);
    return outcome;
}

QByteArray ChannelsData(const RadioImage &image, const QList<int> &channels)
{
    QByteArray data = channelsHeader(image);
    for (const int n : channels) {
        const ChannelSlot slot = TakeChannel(image, n);
        // The raw record bytes, then the two bits as bytes of 0 or 1, making SlotSize bytes in
        // all.
        data.append(reinterpret_cast<const char *>(slot.record.data()), ChannelRecordSize);
        data.append(char(slot.empty)).append(char(slot.scanDeleted));
    }
    return data;
}

QList<ChannelSlot> ChannelsOfData(const RadioImage &image, const QByteArray &data)
{
    const QByteArray header = channelsHeader(image);
    // size counts the bytes after the header and must be a positive whole number of slots.
    const qsizetype size = data.size() - header.size();
    QList<ChannelSlot> whole;
    if (!data.startsWith(header) || size <= 0 || size % SlotSize != 0)
        return whole;
    for (qsizetype at = header.size(); at < data.size(); at += SlotSize) {
        ChannelSlot slot;
        std::copy_n(data.constData() + at, ChannelRecordSize, slot.record.begin());
        // Any nonzero byte reads as set.
        slot.empty = data.at(at + ChannelRecordSize) != 0;
        slot.scanDeleted = data.at(at + ChannelRecordSize + 1) != 0;
        whole.append(slot);
    }
    return whole;
}
