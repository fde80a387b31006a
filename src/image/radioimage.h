#pragma once
// One radio's configuration memory as a value: the 2048 bytes together with what
// they are decoded under - the model they belong to and the band its frequencies are
// held to. Every codec routine, editing rule, file and interchange format takes the
// image it works on, so any number of images can be handled side by side (the
// window program's current one, a file to compare with, a radio read back).
#include "image/bytes.h"
#include <QString>

class TMacType;

class RadioImage
{
public:
    ImageBytes Bytes{};

    // The model (set by SelectModelAndBand from the model list).
    const TMacType *CurrentModel = nullptr;
    QString ModelCode;
    QString ModelName;
    int ChannelCount = 0;
    double ModelHigh = 0.0;   // the model entry's limits; nothing reads them
    double ModelLow = 0.0;

    // The band: 0xF0..0xF7 for a fixed band, 0xA0 + band number for user-defined
    // limits; the text and its two limits in MHz.
    quint8 BandCode = 0;
    QString BandText;
    double BandLow = 0.0;
    double BandHigh = 0.0;

    // The largest transmit offset (MHz) a decoded channel may have; a larger stored
    // offset decodes as 0.
    double MaxOffset = 70.0;

    std::uint8_t &operator[](int at) { return Bytes[at]; }
    std::uint8_t operator[](int at) const { return Bytes[at]; }
};
