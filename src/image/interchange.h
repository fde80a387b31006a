#pragma once
// Channel lists and configurations as text files other programs read: CHIRP's CSV
// and the image's JSON object. What the window program and ze4k-cli share: choosing
// the format, reading a file into a plan that changes nothing, applying the plan,
// and writing an export atomically.
#include "image/chirpcsv.h"
#include "image/jsonimport.h"
#include <QByteArray>
#include <QList>
#include <QString>

class RadioImage;

enum class InterchangeFormat { Csv, Json };

// ".json" is JSON and ".csv" CSV; any other name goes by the content.
InterchangeFormat FormatOfFile(const QString &path, const QByteArray &content = QByteArray());

// The export of an image: the CSV rows of the channels with data, or the JSON object.
QByteArray ExportImage(const RadioImage &image, InterchangeFormat format);

struct ImportPlan
{
    InterchangeFormat format = InterchangeFormat::Csv;
    CsvImportPlan csv;
    JsonImportPlan json;

    bool usable() const;
    // Why nothing can be imported (empty when usable).
    QString problem() const;
    // Memory channels the import sets.
    int channelCount() const;
};

// Reads a file's content against the image's model and band. Changes nothing.
ImportPlan ReadImport(const RadioImage &image, InterchangeFormat format, const QByteArray &data);
// Applies a usable plan to the image; clearOthers empties the memory channels a CSV
// file does not give (a JSON object always sets all of them).
void ApplyImport(RadioImage &image, const ImportPlan &plan, bool clearOthers);
// The memory channels an import that made `after` of `before` writes, in order: each
// channel of a CSV file, and each channel it changes (emptied, filled, its record or its
// scan bit set otherwise).
QList<int> ChannelsImportWrites(const ImportPlan &plan, const RadioImage &before, const RadioImage &after);

// Reads a whole file; false with a message naming it when it cannot be read.
bool ReadInterchangeFile(const QString &path, QByteArray *data, QString *error);
// Writes a whole file through a temporary file; false with a message naming it.
bool WriteInterchangeFile(const QString &path, const QByteArray &data, QString *error);
