#pragma once
// The recovery copy: while changes are unsaved, the image is kept in a file of its
// own so that a crash or a power cut loses at most the last second of work. The copy
// holds the image with the model and band it is decoded under, the data file it came
// from and the moment it was taken.
//
// Text lines, then the image:
//   ZE4K recovery copy 1
//   Saved: 2026-12-13T01:23:45.678Z
//   Model: 4k45
//   BandCode: 245
//   Band: 400 - 470MHz
//   File: /home/me/radios/club.dat        (percent-encoded UTF-8, empty for none)
//   Check: 1a2b                            (CRC-16 of every byte above and the image)
//   <empty line>
//   <the 2048 bytes>
#include "image/radioimage.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>

struct RecoveryCopy
{
    RadioImage image;
    QString fileName;
    QDateTime savedAt;
};

QByteArray EncodeRecoveryCopy(const RecoveryCopy &copy);

// Takes a copy made by EncodeRecoveryCopy: the bytes, model, band, file name and time
// into copy; the image's other members stay as they were. False, and copy untouched,
// for anything else: damaged, cut short, an unknown model, a band that is none.
bool DecodeRecoveryCopy(const QByteArray &data, RecoveryCopy &copy);
