#pragma once
// Whole memory channels moved about in the image, as the channel grid's row commands
// do it: a channel goes with every byte of its record and its two bits (in use, left
// out of scanning), whatever they hold.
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
void InsertEmptyChannel(RadioImage &image, int n);
// Each of the channels (in any order) trades places with its neighbour above (step
// -1) or below (step +1), so that a block of channels moves by one as a whole. False,
// with nothing changed, when a channel would leave the memory channels.
bool MoveChannels(RadioImage &image, QList<int> channels, int step);
