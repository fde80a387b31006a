#include "link/portsurvey.h"
#include "link/serialports.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QSet>
#include <QStandardPaths>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A device as the port map names it, the same for every name of it: on Windows the
// port name, elsewhere the device path with links resolved.
QString deviceKey(const QString &devicePath)
{
#ifdef Q_OS_WIN
    return devicePath.toUpper();
#else
    const QString path = QFileInfo(devicePath).canonicalFilePath();
    return path.isEmpty() ? devicePath : path;
#endif
}

// What the system knows of each serial device.
QHash<QString, QSerialPortInfo> systemDevices()
{
    QHash<QString, QSerialPortInfo> devices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
        devices.insert(deviceKey(info.portName()), info);
#else
        devices.insert(deviceKey(info.systemLocation()), info);
#endif
    }
    return devices;
}

#ifdef Q_OS_UNIX

QString userName(uid_t uid)
{
    const passwd *pw = ::getpwuid(uid);
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
}

QString groupName(gid_t gid)
{
    const group *gr = ::getgrgid(gid);
    return gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(gid);
}

// Whether this process has the group now.
bool inSessionGroups(gid_t gid)
{
    if (::getegid() == gid)
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    QList<gid_t> groups(count);
    const int got = ::getgroups(count, groups.data());
    return got > 0 && groups.mid(0, got).contains(gid);
}

// Whether the group database makes the user a member (as the next login will).
bool inGroupDatabase(uid_t uid, gid_t gid)
{
    const passwd *pw = ::getpwuid(uid);
    if (!pw)
        return false;
    if (pw->pw_gid == gid)
        return true;
    const QByteArray name(pw->pw_name);
    const group *gr = ::getgrgid(gid);
    for (char **member = gr ? gr->gr_mem : nullptr; member && *member; ++member) {
        if (name == *member)
            return true;
    }
    return false;
}

// Why the user may not open the device file, or false when the file allows it.
bool describeNoPermission(const QString &devicePath, SerialDevice *device)
{
    const QByteArray path = QFile::encodeName(devicePath);
    if (::faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) == 0)
        return false;
    if (errno != EACCES && errno != EPERM)
        return false;
    struct stat st = {};
    if (::stat(path.constData(), &st) != 0)
        return false;
    device->state = SerialDevice::NoPermission;
    device->owner = userName(st.st_uid);
    device->group = groupName(st.st_gid);
    device->mode = uint(st.st_mode & 07777);
    const bool groupMayOpen = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP) && st.st_gid != 0;
    if (!groupMayOpen || inSessionGroups(st.st_gid))
        device->remedy = SerialDevice::NoGroupHelps;
    else if (inGroupDatabase(::geteuid(), st.st_gid))
        device->remedy = SerialDevice::LogInAgain;
    else
        device->remedy = SerialDevice::JoinGroup;
    return true;
}

bool processRuns(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

QString programOf(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
}

// The lock file a Qt program (this one among them) keeps while it has the device
// open: "LCK.." and the device's name below /dev, in the first of the usual lock
// folders that has one. True when a running program holds it.
bool lockHolder(const QString &devicePath, QString *program, qint64 *pid)
{
    QString name = devicePath.startsWith(QLatin1String("/dev/")) ? devicePath.mid(5) : devicePath;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QStringList folders = {
        QStringLiteral("/var/lock"), QStringLiteral("/etc/locks"),  QStringLiteral("/var/spool/locks"),
        QStringLiteral("/var/spool/uucp"), QStringLiteral("/tmp"), QStringLiteral("/var/tmp"),
        QStringLiteral("/var/lock/lockdev"), QStringLiteral("/run/lock"),
        QStandardPaths::writableLocation(QStandardPaths::TempLocation),
    };
    for (const QString &folder : folders) {
        const QString path = folder + QStringLiteral("/LCK..") + name;
        if (!QFileInfo::exists(path))
            continue;
        QString host, app;
        qint64 owner = 0;
        if (QLockFile(path).getLockInfo(&owner, &host, &app) && processRuns(owner)) {
            *pid = owner;
            *program = app.isEmpty() ? programOf(owner) : app;
            return true;
        }
    }
    return false;
}

// Another process that has the device open, found among the open files of the
// processes this user may look into.
bool openedBy(const QString &devicePath, QString *program, qint64 *pid)
{
    const QString target = QFileInfo(devicePath).canonicalFilePath();
    if (target.isEmpty())
        return false;
    const QByteArray wanted = QFile::encodeName(target);
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : processes) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        if (!number || id == qint64(::getpid()))
            continue;
        const QString fdFolder = QStringLiteral("/proc/") + entry + QStringLiteral("/fd");
        const QStringList fds = QDir(fdFolder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &fd : fds) {
            char link[4096];
            const QByteArray fdPath = QFile::encodeName(fdFolder + QLatin1Char('/') + fd);
            const ssize_t size = ::readlink(fdPath.constData(), link, sizeof link);
            if (size > 0 && QByteArray(link, int(size)) == wanted) {
                *pid = id;
                *program = programOf(id);
                return true;
            }
        }
    }
    return false;
}

// Whether a failed open means that another program holds the device: its lock file
// is taken, or the device refuses a second opener (TIOCEXCL). Names the holder when
// it can be found.
bool describeBusy(const QSerialPort &port, const QString &devicePath, SerialDevice *device)
{
    QString program;
    qint64 pid = 0;
    if (!lockHolder(devicePath, &program, &pid)) {
        const QString text = port.errorString();
        const bool refused = text == QString::fromLocal8Bit(std::strerror(EBUSY))
                             || text == QSerialPort::tr("Permission error while locking the device");
        if (!refused)
            return false;
        openedBy(devicePath, &program, &pid);
    }
    device->state = SerialDevice::Busy;
    device->holder = program;
    device->holderPid = pid;
    return true;
}

#endif

// Opens the device once and says how that went. A link is followed first: the lock
// that other programs take is named after the device itself.
void probe(const QString &portPath, SerialDevice *device)
{
#ifdef Q_OS_WIN
    const QString devicePath = portPath;
#else
    const QString canonical = QFileInfo(portPath).canonicalFilePath();
    const QString devicePath = canonical.isEmpty() ? portPath : canonical;
#endif
    QSerialPort port;
    port.setPortName(devicePath);
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        device->state = SerialDevice::Usable;
        return;
    }
    const QSerialPort::SerialPortError error = port.error();
#ifdef Q_OS_UNIX
    // Qt reports a device another program holds as a permission error as well.
    if (error == QSerialPort::PermissionError || error == QSerialPort::ResourceError) {
        if (describeNoPermission(devicePath, device) || describeBusy(port, devicePath, device))
            return;
    }
#else
    // Windows refuses a port another program has open with "access denied".
    if (error == QSerialPort::PermissionError) {
        device->state = SerialDevice::Busy;
        return;
    }
#endif
    device->state = SerialDevice::Failed;
    device->error = port.errorString();
}

} // namespace

QList<SerialDevice> SurveySerialPorts()
{
    const QHash<QString, QSerialPortInfo> known = systemDevices();
    QList<SerialDevice> devices;
    for (const SerialPortName &port : KnownSerialPorts()) {
#ifndef Q_OS_WIN
        if (!QFileInfo::exists(port.devicePath))
            continue;
#endif
        const auto info = known.constFind(deviceKey(port.devicePath));
#ifdef Q_OS_WIN
        if (info == known.constEnd())
            continue;   // a [Ports] entry naming a port Windows does not have
#endif
        SerialDevice device;
        device.name = port.name;
        device.devicePath = port.devicePath;
        if (info != known.constEnd()) {
            device.manufacturer = info->manufacturer().trimmed();
            device.product = info->description().trimmed();
            device.serialNumber = info->serialNumber().trimmed();
            if (info->hasVendorIdentifier())
                device.vendorId = info->vendorIdentifier();
            if (info->hasProductIdentifier())
                device.productId = info->productIdentifier();
        }
        probe(port.devicePath, &device);
        devices.append(device);
    }
    return devices;
}

QString SerialDeviceDescription(const SerialDevice &device)
{
    QStringList words;
    if (!device.manufacturer.isEmpty())
        words << device.manufacturer;
    // Some adapters repeat their maker as their product.
    if (!device.product.isEmpty() && device.product != device.manufacturer)
        words << device.product;
    QStringList details;
    if (device.vendorId != 0 || device.productId != 0)
        details << QStringLiteral("%1:%2").arg(device.vendorId, 4, 16, QLatin1Char('0')).arg(device.productId, 4, 16, QLatin1Char('0'));
    if (!device.serialNumber.isEmpty())
        details << QStringLiteral("serial ") + device.serialNumber;
    if (!details.isEmpty())
        words << QLatin1Char('(') + details.join(QStringLiteral(", ")) + QLatin1Char(')');
    return words.join(QLatin1Char(' '));
}

QString SerialDeviceStateText(const SerialDevice &device)
{
    switch (device.state) {
    case SerialDevice::Usable:
        return QStringLiteral("ok");
    case SerialDevice::NoPermission:
        switch (device.remedy) {
        case SerialDevice::JoinGroup:
            return QStringLiteral("no permission: join the group %1 with 'sudo usermod -aG %1 $USER', then log in again")
                .arg(device.group);
        case SerialDevice::LogInAgain:
            return QStringLiteral("no permission: log in again, so that the group %1 you were added to takes effect")
                .arg(device.group);
        case SerialDevice::NoGroupHelps:
            break;
        }
        return QStringLiteral("no permission: the device belongs to %1:%2 with mode %3")
            .arg(device.owner, device.group)
            .arg(device.mode, 4, 8, QLatin1Char('0'));
    case SerialDevice::Busy:
        if (device.holder.isEmpty() && device.holderPid == 0)
            return QStringLiteral("busy: held by another program");
        if (device.holder.isEmpty())
            return QStringLiteral("busy: held by another program (process %1)").arg(device.holderPid);
        return QStringLiteral("busy: held by another program (%1, process %2)").arg(device.holder).arg(device.holderPid);
    case SerialDevice::Failed:
        break;
    }
    return QStringLiteral("error: ") + device.error;
}

PortChange ComparePortLists(const QList<SerialDevice> &before, const QList<SerialDevice> &after)
{
    QSet<QString> earlier, later, taken;
    for (const SerialDevice &device : before)
        earlier.insert(device.devicePath);
    for (const SerialDevice &device : after)
        later.insert(device.devicePath);
    PortChange change;
    for (const SerialDevice &device : after) {
        // A device under two names counts once, by the first.
        if (!earlier.contains(device.devicePath) && !taken.contains(device.devicePath)) {
            taken.insert(device.devicePath);
            change.appeared.append(device);
        }
    }
    taken.clear();
    for (const SerialDevice &device : before) {
        if (!later.contains(device.devicePath) && !taken.contains(device.devicePath)) {
            taken.insert(device.devicePath);
            change.vanished.append(device);
        }
    }
    for (int i = 0; i < change.appeared.size() && change.chosen < 0; ++i) {
        if (change.appeared[i].state == SerialDevice::Usable)
            change.chosen = i;
    }
    if (change.chosen < 0 && !change.appeared.isEmpty())
        change.chosen = 0;
    return change;
}
