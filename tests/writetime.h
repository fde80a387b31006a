#pragma once
// The write time a write stamps into the radio, as the tests see it, without the
// program's own routines for it.
#include "image/imagemap.h"
#include <QByteArray>
#include <QDateTime>

namespace testsupport {

// The write time radio memory holds, read from its bytes as the radio keeps it: year
// (low byte first), month, day, hour, minute, second.
inline QDateTime writeTimeIn(const QByteArray &memory)
{
    const auto at = [&memory](int i) { return int(quint8(memory.at(imagemap::WriteTime + i))); };
    return QDateTime(QDate(at(0) | at(1) << 8, at(2), at(3)), QTime(at(4), at(5), at(6)));
}

// Now, to the second: a write time taken from now has no fraction of a second.
inline QDateTime wholeSecondNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

} // namespace testsupport
