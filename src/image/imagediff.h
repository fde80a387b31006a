#pragma once
// The differences between two images, in the terms of ze4k-cli set: one entry per key
// whose value differs ("ch5.RxFrequency", "vfo.Offset", "fm3", "fmvfo", "Volume",
// "SerialNumber"), values written as show --json writes them; a memory or FM channel in
// use on one side only is one entry of its own ("ch5: empty -> in use"); the model,
// band and write time when they differ; and, byte by byte, whatever differs that no
// key shows ("byte[1862]: 0x00 -> 0x01").
#include <QJsonObject>
#include <QList>
#include <QString>

class RadioImage;

struct ImageDifference
{
    enum Kind { Model, Band, ChannelUse, ChannelField, FmUse, FmChannel, FmVfo, Setting, SerialNumber, WriteTime, Byte };
    Kind kind = Byte;
    QString key;
    QString a, b;
    int channel = 0;   // ChannelUse, ChannelField: 1..108 or 110; FmUse, FmChannel: 1..20; Byte: the offset
    int field = -1;    // ChannelField: the channel field number (tone indexes: the tone's field)
    bool toneIndex = false;   // ChannelField: the DecodeToneIndex / EncodeToneIndex key
    QString name;      // Setting: the setting's name

    // "KEY: A -> B"
    QString line() const;
};

struct DiffOptions
{
    // Leave out what a write sets in the radio itself (the ident block and the write
    // time) and the bytes that never travel over the link (2032 to 2047): a file
    // compared with what a radio holds.
    bool radioOnly = false;
};

QList<ImageDifference> DiffImages(const RadioImage &a, const RadioImage &b, const DiffOptions &options = {});

// What a radio holds compared with what it should hold (a file, or what was written).
QList<ImageDifference> DiffWithRadio(const RadioImage &expected, const RadioImage &radio);

// {"Same": bool, "Differences": [{"Key": ..., "A": ..., "B": ...}, ...]}
QJsonObject DiffToJson(const QList<ImageDifference> &differences);
