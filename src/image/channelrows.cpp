#include "image/channelrows.h"
#include "image/bytes.h"
#include "image/channeledit.h"
#include "image/imagemap.h"
#include "image/radioimage.h"
#include <algorithm>

using namespace imagemap;

namespace {

int lastChannel(const RadioImage &image)
{
    return std::min(image.ChannelCount, LastMemoryChannel);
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

void InsertEmptyChannel(RadioImage &image, int n)
{
    const int last = lastChannel(image);
    if (n < FirstMemoryChannel || n > last)
        return;
    for (int k = last; k > n; --k)
        PutChannel(image, k, TakeChannel(image, k - 1));
    EraseChannel(image, n);
}

bool MoveChannels(RadioImage &image, QList<int> channels, int step)
{
    if (channels.isEmpty() || (step != -1 && step != 1))
        return false;
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    if (channels.first() + step < FirstMemoryChannel || channels.last() + step > lastChannel(image))
        return false;
    // Upwards from the top, downwards from the bottom: each swap carries the
    // neighbour past the whole block.
    if (step > 0)
        std::reverse(channels.begin(), channels.end());
    for (const int n : std::as_const(channels)) {
        const ChannelSlot moving = TakeChannel(image, n);
        PutChannel(image, n, TakeChannel(image, n + step));
        PutChannel(image, n + step, moving);
    }
    return true;
}
