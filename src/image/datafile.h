#pragma once
// Data files: a 16-byte header naming the model, the band limits and the time of
// saving, followed by the 2048-byte image.
#include "image/radioimage.h"
#include <QByteArray>
#include <QDateTime>
#include <QString>

constexpr int FileHeaderSize = 16;
constexpr int DataFileSize = FileHeaderSize + 2048;

// modelText is "P" + model code; dateText "yyyy-MM-dd HH:mm"; bandText the two
// limits as "000" digits, lower first ("400470").
QByteArray EncodeFileHeader(const QString &modelText, const QString &dateText, const QString &bandText);

struct FileHeader
{
    QString modelText;   // bytes 0..4 as they are
    QString bandText;    // bytes 5..7 as six upper-case hexadecimal digits
};
FileHeader DecodeFileHeader(const QByteArray &header);

struct DataFileResult
{
    enum Error { None, NotReadable, ModelUnknown, BandNotNumeric, Truncated, NotWritable };
    Error error = None;
    QString detail;      // the file, or the offending value, for the message

    bool ok() const { return error == None; }
    // One line saying what went wrong; an unknown model is told with modelError,
    // the language's text for it.
    QString message(const QString &modelError) const;
};

// The whole file for an image of the given model and band limits (MHz), saved at
// savedAt. The image goes in byte for byte.
QByteArray EncodeDataFile(const ImageBytes &image, const QString &modelCode, double bandLow, double bandHigh,
                          const QDateTime &savedAt);

// Refreshes the image's ident block and writes the image to the file through a
// temporary file, so that a failed save leaves the previous file as it was.
DataFileResult WriteDataFile(RadioImage &image, const QString &path);

// Loads the file into image: bytes, model and band from the file, settings brought
// into range. On any failure the image is left as it was.
DataFileResult ReadDataFile(const QString &path, RadioImage &image);
