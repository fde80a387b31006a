#pragma once
// Whole-image routines: a new image, the settings ranges, the ident block, the
// write time and the serial number.
#include "image/imagemap.h"
#include "image/radioimage.h"
#include <QString>
#include <array>

// The part of the image that travels over the link: blocks 0 to 126.
using RadioMemory = std::array<std::uint8_t, imagemap::RadioBytes>;

// Replaces bytes 0..2031 by a fresh image for the image's model and band.
void NewImage(RadioImage &image);
// Replaces every settings byte above its range by its default.
void NormalizeSettings(RadioImage &image);
// Writes the ident block (model code, band code, user-defined limits) from the
// image's model and band. User-defined limits the block holds already are kept
// when they read as the image's band text.
void RefreshIdentBlock(RadioImage &image);

// Takes what a radio sent: its memory into bytes 0..2031 (the rest stays as it
// was), the model from its model code and the band from the received ident block.
// False, and nothing changed, for a model code not in the model list.
bool StoreReadImage(RadioImage &image, const RadioMemory &memory, const QString &modelCode);

// "yyyy-MM-dd HH:mm:ss" into the write-time bytes; false (nothing written) when the
// text does not have that layout.
bool EncodeWriteTime(RadioImage &image, const QString &text);
QString DecodeWriteTime(const RadioImage &image);
// Stamps the current local time.
void StampWriteTime(RadioImage &image);

QString DecodeSerialNumber(const RadioImage &image);
void EncodeSerialNumber(RadioImage &image, const QString &text);

// The 32-bit limit value of a frequency (units of 6.25 kHz, remainder dropped).
quint32 LimitValue(double mhz);
