/*
 * Maps "COM" port numbers to serial devices and back. Off Windows, portMap gives fixed numbers to
 * three device families, numbers the remaining devices from 21 in sorted path order, and lets
 * [Ports] entries in the settings file replace any number. On Windows it uses the native names.
 * SerialDevicePath avoids listing the system's devices when an override or a fixed number already
 * answers the question. AvailableSerialPorts keeps only the ports that open right now.
 */
#include "link/serialports.h"
#include "core/apppaths.h"
#include "core/inifile.h"
#include "core/textcodec.h"
#include "image/numbers.h"
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

// Device prefix plus index i, for i from 0 to count - 1, gets number firstNumber + i.
struct FixedRange
{
    const char *prefix;
    int firstNumber;
    int count;
};

const FixedRange FixedMap[] = {
    {"/dev/ttyUSB", 1, 8},
    {"/dev/ttyACM", 9, 4},
    {"/dev/ttyS", 13, 8},
};
// The first number after the last fixed range, which ends at 13 + 8 - 1 = 20.
constexpr int FirstFreeNumber = 21;

QMap<int, QString> overrides()
{
    QMap<int, QString> map;
    const IniFile ini(AppPaths::settingsFile());
    // The settings file is read again on every call, and only keys COM1 to COM256 are looked at.
    for (int n = 1; n <= 256; ++n) {
        if (const auto path = ini.value("Ports", "COM" + QByteArray::number(n)))
            map.insert(n, decodeText(*path));
    }
    return map;
}

// For example, "/dev/ttyACM2" matches the second range at index 2 and gives 9 + 2 = 11.
// "/dev/ttyUSB8" is past that range's count of 8 and gives 0, as does a path with no number after
// the prefix.
int fixedNumber(const QString &path)
{
    for (const FixedRange &range : FixedMap) {
        const QString prefix = QLatin1String(range.prefix);
        if (!path.startsWith(prefix))
            continue;
        bool ok = false;
        const int index = path.mid(prefix.size()).toInt(&ok);
        if (ok && index >= 0 && index < range.count)
            return range.firstNumber + index;
    }
    return 0;
}

// Number to device path for every device the system knows, with the overrides applied.
QMap<int, QString> portMap()
{
    QMap<int, QString> map;
#ifdef Q_OS_WIN
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        const int n = PortNumber(info.portName());
        // A native name such as "COM5" gives 5. Names without a number are left out.
        if (n > 0)
            map.insert(n, info.portName());
    }
#else
    QStringList others;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        const QString path = info.systemLocation();
        const int n = fixedNumber(path);
        if (n > 0)
            map.insert(n, path);
        else
            others.append(path);
    }
    // Sorting keeps the numbers from 21 up the same between calls while the same devices exist. A
    // device added or removed shifts the numbers of those after it.
    others.sort();
    int next = FirstFreeNumber;
    for (const QString &path : others)
        map.insert(next++, path);
#endif
    const QMap<int, QString> extra = overrides();
    // Inserted last, so an override replaces whatever device had that number.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

// Actually opens the device, so a port that another program holds counts as not openable.
bool canOpen(const QString &device)
{
    QSerialPort port;
    port.setPortName(device);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.close();
    return true;
}

} // namespace

int PortNumber(const QString &portName)
{
    // Skips the first three characters without checking that they are "COM". "COM12" gives 12, and
    // whatever parseInteger cannot read gives 0.
    return parseInteger(portName.mid(3)).value_or(0);
}

namespace {

// The device behind a port number: the map's, else the fixed place of that number.
QString devicePathOf(const QMap<int, QString> &map, int n)
{
    if (map.contains(n))
        return map.value(n);
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(n);
#else
    // For example, 10 lies in the ttyACM range, which starts at 9, so it gives "/dev/ttyACM1". A
    // number of 21 or more that is not in the map gives an empty path.
    for (const FixedRange &range : FixedMap) {
        if (n >= range.firstNumber && n < range.firstNumber + range.count)
            return QLatin1String(range.prefix) + QString::number(n - range.firstNumber);
    }
    return QString();
#endif
}

} // namespace

QString SerialDevicePath(const QString &portName)
{
    // Only "COM" followed by digits, in any letter case, is mapped. Any other name, such as a
    // device path, comes back unchanged.
    static const QRegularExpression comName(QStringLiteral("^COM\\d+$"), QRegularExpression::CaseInsensitiveOption);
    if (!comName.match(portName).hasMatch())
        return portName;
    const int n = PortNumber(portName);
#ifndef Q_OS_WIN
    // A number of the fixed map or of [Ports] is known without asking the system for
    // its devices, which takes a walk through all of /sys for every look-up (the
    // status bar asks every second).
    const QMap<int, QString> extra = overrides();
    if (extra.contains(n))
        return extra.value(n);
    // Passing an empty map keeps this to the fixed ranges and does no device listing. Numbers from
    // 21 up depend on the listing.
    if (n < FirstFreeNumber)
        return devicePathOf({}, n);
#endif
    return devicePathOf(portMap(), n);
}

bool SerialPortPresent(const QString &portName)
{
#ifdef Q_OS_WIN
    // On Windows the native name is compared directly, ignoring case.
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        if (info.portName().compare(portName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
#else
    const QString device = SerialDevicePath(portName);
    // Checks only that the device file exists; no permission or open test is made.
    return !device.isEmpty() && QFileInfo::exists(device);
#endif
}

QStringList SerialDevicePaths(int last)
{
    const QMap<int, QString> map = portMap();
    QStringList paths;
    // One listing serves every number. A number with no device gets its fixed path, or an empty
    // string.
    for (int n = 1; n <= last; ++n)
        paths.append(devicePathOf(map, n));
    return paths;
}

QList<SerialPortName> KnownSerialPorts()
{
    QList<SerialPortName> ports;
    const QMap<int, QString> map = portMap();
    for (auto it = map.begin(); it != map.end(); ++it)
        ports.append({QStringLiteral("COM%1").arg(it.key()), it.value()});
    return ports;
}

QList<SerialPortName> AvailableSerialPorts()
{
    QList<SerialPortName> ports;
    for (const SerialPortName &port : KnownSerialPorts()) {
        // Opens and closes each known device in turn.
        if (canOpen(port.devicePath))
            ports.append(port);
    }
    return ports;
}

void ListSerialPorts(QStringList *names)
{
    if (!names)
        return;
    for (const SerialPortName &port : AvailableSerialPorts())
        names->append(port.name);
}
