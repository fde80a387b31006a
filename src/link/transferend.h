#pragma once
// How one transfer with one radio ended: the port, the radio's model code, how it went
// and the image received or sent (with its serial number). The clone workflows tell it
// once per attempt, whoever drives them, so that whatever reports transfers (a status
// line, a summary, a log) takes it from one place.
#include "image/image.h"
#include "image/imagediff.h"
#include "image/radioimage.h"
#include "link/clonesession.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct TransferEnd
{
    enum class Direction { Read, Write };
    enum class Result {
        Completed,   // read; or written and, with verify, read back the same
        Differs,     // read (or read back) with differences from what was expected
        Failed,
        Cancelled,
    };

    Direction direction = Direction::Read;
    // A read compared with what the radio should hold: a verify, or a write's read-back.
    bool compared = false;
    QString port;
    QDateTime time;   // when it ended
    Result result = Result::Failed;
    std::optional<CloneSession::Failure> failure;   // Failed
    // A write whose read-back failed or was cancelled: the write itself completed.
    bool readingBack = false;
    // A write that stopped after the radio had taken blocks of the image.
    bool partlyWritten = false;
    // From the radio's ident reply; empty when none came.
    QString radioModelCode;
    // What was received (a read that completed) or sent (a write that started).
    RadioImage image;
    QList<ImageDifference> differences;   // Differs

    // Whether image holds what was received or sent.
    bool hasImage() const
    {
        return direction == Direction::Write || result == Result::Completed || result == Result::Differs;
    }
    QString serialNumber() const { return DecodeSerialNumber(image); }
};
