/*
 * Classifies a port as a COM name or a device path, and derives from it a label for messages, an
 * absolute path, or the device it stands for. deviceOfPort builds on the other three, so that two
 * spellings of one device give one string that callers can compare.
 */
#include "cli/cloneports.h"
#include "link/serialports.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

bool isComName(const QString &port)
{
    static const QRegularExpression comName(QStringLiteral("^COM\\d+$"), QRegularExpression::CaseInsensitiveOption);
    return comName.match(port).hasMatch();
}

QString portLabel(const QString &port)
{
    if (!isComName(port))
        return QDir::toNativeSeparators(port);
    // Rebuilding the name from its number gives one spelling for "com5", "Com5" and "COM5".
    const QString name = QStringLiteral("COM%1").arg(PortNumber(port));
    const QString device = SerialDevicePath(port);
    return device.isEmpty() || device == name ? name : QStringLiteral("%1 (%2)").arg(name, device);
}

QString absolutePort(const QString &port)
{
    // "./radio" or "ttyUSB0.link": a device path relative to where we run.
    return isComName(port) || port.isEmpty() ? port : QFileInfo(port).absoluteFilePath();
}

QString deviceOfPort(const QString &port)
{
    const QString device = isComName(port) ? SerialDevicePath(port) : absolutePort(port);
#ifdef Q_OS_WIN
    if (isComName(device))
        return device.toUpper();
#endif
    // canonicalFilePath resolves links, and it is empty when nothing exists at the path; callers
    // take empty to mean there is no such port.
    return QFileInfo(device).canonicalFilePath();
}
