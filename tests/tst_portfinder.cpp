// Finding the cable's port: every serial device with what it is and why it cannot be
// opened (ze4k-cli ports --all), and the comparison of the ports before and after the
// cable is plugged in. The devices are pseudo-terminals that the settings file maps to
// port numbers.
#include "testsupport.h"
#include "link/portsurvey.h"
#include "pty.h"
#include <QSerialPort>
#include <QStandardPaths>
#include <QTest>
#include <memory>
#include <vector>
#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// "COM3=/dev/ttyUSB2" a device that can be opened, "COM3=/dev/ttyUSB2 busy" one that
// cannot.
QList<SerialDevice> devices(const QStringList &entries)
{
    QList<SerialDevice> list;
    for (const QString &entry : entries) {
        SerialDevice device;
        const QStringList words = entry.split(QLatin1Char(' '));
        device.name = words[0].section(QLatin1Char('='), 0, 0);
        device.devicePath = words[0].section(QLatin1Char('='), 1);
        device.state = words.size() > 1 ? SerialDevice::Busy : SerialDevice::Usable;
        list.append(device);
    }
    return list;
}

QStringList entries(const QList<SerialDevice> &list)
{
    QStringList out;
    for (const SerialDevice &device : list)
        out << device.name + QLatin1Char('=') + device.devicePath;
    return out;
}

// The lines of ports --all for the given port names, in the order printed.
QList<QByteArray> linesFor(const QByteArray &out, const QList<QByteArray> &names)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : out.split('\n')) {
        if (names.contains(line.left(line.indexOf('\t'))))
            lines << line;
    }
    return lines;
}

bool runningAsRoot()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

// A pseudo-terminal the test holds open as a serial port, as the window program
// holds its port while it reads or writes a radio.
struct HeldPort
{
    PseudoTerminal pty;
    QSerialPort port;

    bool open(QString *error)
    {
        if (!pty.open(error))
            return false;
        port.setPortName(pty.slavePath());
        if (!port.open(QIODevice::ReadWrite)) {
            *error = port.errorString();
            return false;
        }
        return true;
    }
};

} // namespace

class TestPortFinder : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::vector<std::unique_ptr<PseudoTerminal>> m_ptys;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    PseudoTerminal *newPty()
    {
        auto pty = std::make_unique<PseudoTerminal>();
        QString error;
        if (!pty->open(&error)) {
            qWarning("pseudo-terminal: %s", qPrintable(error));
            return nullptr;
        }
        m_ptys.push_back(std::move(pty));
        return m_ptys.back().get();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void cleanup()
    {
        m_ptys.clear();
        m_dir.reset();
    }

    // ---- the comparison of two surveys ----

    void comparePortLists_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("appeared");
        QTest::addColumn<QStringList>("vanished");
        QTest::addColumn<QString>("chosen");   // empty: none
        QTest::newRow("none appeared") << QStringList{"COM1=/dev/ttyUSB0", "COM13=/dev/ttyS0"}
                                       << QStringList{"COM1=/dev/ttyUSB0", "COM13=/dev/ttyS0"} << QStringList()
                                       << QStringList() << "";
        QTest::newRow("nothing before or after") << QStringList() << QStringList() << QStringList() << QStringList()
                                                 << "";
        QTest::newRow("one appeared") << QStringList{"COM13=/dev/ttyS0"}
                                      << QStringList{"COM2=/dev/ttyUSB1", "COM13=/dev/ttyS0"}
                                      << QStringList{"COM2=/dev/ttyUSB1"} << QStringList() << "COM2";
        QTest::newRow("one appeared and one vanished")
            << QStringList{"COM1=/dev/ttyUSB0", "COM13=/dev/ttyS0"} << QStringList{"COM2=/dev/ttyUSB1", "COM13=/dev/ttyS0"}
            << QStringList{"COM2=/dev/ttyUSB1"} << QStringList{"COM1=/dev/ttyUSB0"} << "COM2";
        QTest::newRow("several appeared: the first is chosen")
            << QStringList{"COM13=/dev/ttyS0"}
            << QStringList{"COM1=/dev/ttyUSB0", "COM9=/dev/ttyACM0", "COM13=/dev/ttyS0"}
            << QStringList{"COM1=/dev/ttyUSB0", "COM9=/dev/ttyACM0"} << QStringList() << "COM1";
        QTest::newRow("several appeared, the first cannot be opened")
            << QStringList() << QStringList{"COM1=/dev/ttyUSB0 busy", "COM2=/dev/ttyUSB1"}
            << QStringList{"COM1=/dev/ttyUSB0", "COM2=/dev/ttyUSB1"} << QStringList() << "COM2";
        QTest::newRow("the one that appeared cannot be opened")
            << QStringList() << QStringList{"COM1=/dev/ttyUSB0 busy"} << QStringList{"COM1=/dev/ttyUSB0"}
            << QStringList() << "COM1";
        // Devices without a fixed number are numbered in name order: a new one can
        // push an old one to the next number, which makes neither new nor gone.
        QTest::newRow("a device that only got another number")
            << QStringList{"COM21=/dev/rfcomm0"} << QStringList{"COM21=/dev/rfcomm0", "COM22=/dev/ttyCH341USB0"}
            << QStringList{"COM22=/dev/ttyCH341USB0"} << QStringList() << "COM22";
        QTest::newRow("a new device took the number of an old one")
            << QStringList{"COM21=/dev/ttyX1"} << QStringList{"COM21=/dev/ttyA0", "COM22=/dev/ttyX1"}
            << QStringList{"COM21=/dev/ttyA0"} << QStringList() << "COM21";
        QTest::newRow("one device under two names counts once")
            << QStringList() << QStringList{"COM1=/dev/ttyUSB0", "COM5=/dev/ttyUSB0"}
            << QStringList{"COM1=/dev/ttyUSB0"} << QStringList() << "COM1";
    }

    void comparePortLists()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, appeared);
        QFETCH(QStringList, vanished);
        QFETCH(QString, chosen);
        const PortChange change = ComparePortLists(devices(before), devices(after));
        QCOMPARE(entries(change.appeared), appeared);
        QCOMPARE(entries(change.vanished), vanished);
        QCOMPARE(change.chosen >= 0 ? change.appeared.value(change.chosen).name : QString(), chosen);
        // The devices come back as the later list has them.
        for (const SerialDevice &device : change.appeared) {
            const SerialDevice given = devices(after).value(entries(devices(after)).indexOf(
                device.name + QLatin1Char('=') + device.devicePath));
            QCOMPARE(device.state, given.state);
        }
    }

    // ---- ze4k-cli ports --all ----

    // Mapped through [Ports]: COM5 a link to a free pseudo-terminal, COM6 one this
    // test holds open, COM7 one this user may not open, COM8 a device that is not there.
    void portsAll_data()
    {
        QTest::addColumn<QString>("noPermission");   // how COM7 is closed to the user
        QTest::newRow("mode 0000") << "mode";
        QTest::newRow("group the user is not in") << "group";
    }

    void portsAll()
    {
        QFETCH(QString, noPermission);
#ifndef Q_OS_UNIX
        QSKIP("pseudo-terminals and file modes are POSIX matters");
#else
        const bool root = runningAsRoot();
        if (noPermission == QLatin1String("group") && !root)
            QSKIP("only root can give a device to a group this user is not in");
        const QString cli = qEnvironmentVariable("ZE4K_CLI");
        QVERIFY2(!cli.isEmpty(), "ZE4K_CLI names the tool");
        const QString app = path(QStringLiteral("app"));
        const QString copy = testsupport::portableCopy(cli, app);
        QVERIFY(!copy.isEmpty());

        PseudoTerminal *free = newPty();
        PseudoTerminal *closed = newPty();
        QVERIFY(free && closed);
        HeldPort held;
        QString error;
        QVERIFY2(held.open(&error), qPrintable(error));
        const QString link = path(QStringLiteral("radio"));
        QVERIFY(QFile::link(free->slavePath(), link));
        QByteArray settings = readFile(app + QStringLiteral("/SysInfo.Ini"));
        settings += "\r\n[Ports]\r\nCOM5=" + link.toLocal8Bit() + "\r\nCOM6=" + held.pty.slavePath().toLocal8Bit()
                    + "\r\nCOM7=" + closed->slavePath().toLocal8Bit() + "\r\nCOM8=" + path(QStringLiteral("gone")).toLocal8Bit()
                    + "\r\n";
        QVERIFY(writeFile(app + QStringLiteral("/SysInfo.Ini"), settings));

        // Root opens any file: it runs the tool as nobody, and gives the devices it
        // should open to nobody.
        const QByteArray closedPath = QFile::encodeName(closed->slavePath());
        QString expectedReason;
        if (noPermission == QLatin1String("group")) {
            QCOMPARE(::chown(closedPath.constData(), 0, 20), 0);   // root:dialout
            QCOMPARE(::chmod(closedPath.constData(), 0660), 0);
            expectedReason = QStringLiteral("no permission: join the group dialout with "
                                            "'sudo usermod -aG dialout $USER', then log in again");
        } else {
            QCOMPARE(::chmod(closedPath.constData(), 0), 0);
            struct stat st = {};
            QCOMPARE(::stat(closedPath.constData(), &st), 0);
            expectedReason = QStringLiteral("no permission: the device belongs to %1:%2 with mode 0000")
                                 .arg(QString::fromLocal8Bit(::getpwuid(st.st_uid)->pw_name),
                                      QString::fromLocal8Bit(::getgrgid(st.st_gid)->gr_name));
        }
        QString program = copy;
        QStringList prefix;
        if (root) {
            const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
            if (setpriv.isEmpty())
                QSKIP("running as root without setpriv to run the tool as another user");
            for (const QString &p : {m_dir->path(), app})
                QVERIFY(QFile::setPermissions(p, QFile::permissions(p) | QFile::ReadOther | QFile::ExeOther));
            QVERIFY(QFile::setPermissions(app + QStringLiteral("/SysInfo.Ini"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
            for (const QString &device : {free->slavePath(), held.pty.slavePath()})
                QCOMPARE(::chown(QFile::encodeName(device).constData(), 65534, 65534), 0);
            prefix = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                 QStringLiteral("--clear-groups"), QStringLiteral("--"), copy};
            program = setpriv;
        }
        // The holder's lock names it, wherever the tool runs.
        const QString holder = QStringLiteral("busy: held by another program (%1, process %2)")
                                   .arg(QCoreApplication::applicationName())
                                   .arg(QCoreApplication::applicationPid());

        QProcess p;
        const testsupport::ToolRun all = testsupport::runTool(p, program, prefix + QStringList{"ports", "--all"});
        QVERIFY2(all.status == 0, all.err.constData());
        const QList<QByteArray> lines = linesFor(all.out, {"COM5", "COM6", "COM7", "COM8"});
        QCOMPARE(lines.size(), 3);
        QCOMPARE(QString::fromLocal8Bit(lines[0]), QStringLiteral("COM5\t%1\t\tok").arg(link));
        QCOMPARE(QString::fromLocal8Bit(lines[1]), QStringLiteral("COM6\t%1\t\t%2").arg(held.pty.slavePath(), holder));
        QCOMPARE(QString::fromLocal8Bit(lines[2]), QStringLiteral("COM7\t%1\t\t%2").arg(closed->slavePath(), expectedReason));
        // Every line has its four fields.
        for (const QByteArray &line : all.out.split('\n')) {
            if (!line.isEmpty())
                QVERIFY2(line.count('\t') == 3, line.constData());
        }

        // Without --all: only what can be opened, as it always was.
        QProcess q;
        const testsupport::ToolRun usable = testsupport::runTool(q, program, prefix + QStringList{"ports"});
        QVERIFY2(usable.status == 0, usable.err.constData());
        QCOMPARE(linesFor(usable.out, {"COM5", "COM6", "COM7", "COM8"}), QList<QByteArray>{"COM5\t" + link.toLocal8Bit()});
#endif
    }

    void portsUsage_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown option") << QStringList{"ports", "--every"};
        QTest::newRow("--all twice") << QStringList{"ports", "--all", "--all"};
        QTest::newRow("an argument") << QStringList{"ports", "COM1"};
    }

    void portsUsage()
    {
        QFETCH(QStringList, args);
        QProcess p;
        const testsupport::ToolRun r = testsupport::runTool(p, qEnvironmentVariable("ZE4K_CLI"), args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith("ze4k-cli: ports: unexpected argument '" + args.last().toLocal8Bit() + "'\n"),
                 r.err.constData());
    }

};

QTEST_MAIN(TestPortFinder)
#include "tst_portfinder.moc"
