#pragma once
// The ports the clone commands are given: "COMn" names (any letter case) and device
// paths, and how they are named in messages.
#include <QString>

bool isComName(const QString &port);
// "COM5 (/dev/ttyUSB4)", or a device path as it was given.
QString portLabel(const QString &port);
// A device path relative to the working folder made absolute; COM names as they are.
QString absolutePort(const QString &port);
// The device a port stands for, links resolved, so that two names of one device are
// seen as one; empty when there is no such device (a COM name on Windows is taken as
// there: the system knows its devices by those names).
QString deviceOfPort(const QString &port);
