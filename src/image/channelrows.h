#pragma once
// Whole memory channels moved about in the image, as the channel grid's row commands
// do it: a channel goes with every byte of its record and its two bits (in use, left
// out of scanning), whatever they hold. The edits say what they did as every edit
// of image/channeledits.h does.
#include "image/channeledits.h"
#include <QByteArray>
#include <QList>
#include <array>
#include <cstdint>

class RadioImage;

struct ChannelSlot
{
    std::array<std::uint8_t, 16> record{};
    bool empty = true;
    bool scanDeleted = false;
};

ChannelSlot TakeChannel(const RadioImage &image, int n);
void PutChannel(RadioImage &image, int n, const ChannelSlot &slot);

// Channels n and up move down by one; the last channel falls off, and n is empty.
EditOutcome InsertEmptyChannel(RadioImage &image, int n);
// Each of the channels (in any order) trades places with its neighbour above (step
// -1) or below (step +1), so that a block of channels moves by one as a whole.
// Refused, with nothing changed, when a channel would leave the memory channels.
EditOutcome MoveChannels(RadioImage &image, QList<int> channels, int step);
// Whole channels put in from channel first on; those that would come after the last
// memory channel are left out (refused when none fits).
EditOutcome PutChannels(RadioImage &image, int first, const QList<ChannelSlot> &whole);

// Whole channels as data for the clipboard, with the model and band they belong to.
QByteArray ChannelsData(const RadioImage &image, const QList<int> &channels);
// The channels such data holds; none when it holds none, or holds them for another
// model or band (whose frequencies would mean something else here).
QList<ChannelSlot> ChannelsOfData(const RadioImage &image, const QByteArray &data);
