// Finding the cable's port: every serial device with what it is and why it cannot be
// opened (ze4k-cli ports --all, and the port dialog beside each port), and Find Cable,
// which compares the ports before and after the cable is plugged in. The devices are
// pseudo-terminals that the settings file maps to port numbers.
#include "windowsupport.h"
#include "core/inifile.h"
#include "core/textcodec.h"
#include "editors/portdialog.h"
#include "link/portsurvey.h"
#include "link/serialports.h"
#include "pty.h"
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTest>
#include <memory>
#include <vector>
#include <cstdio>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using testsupport::readFile;
using testsupport::writeFile;

using testsupport::part;
using testsupport::portButton;

QLabel *detailsOf(const QObject *dialog, int n)
{
    return part<QLabel>(dialog, QStringLiteral("lbDetails%1").arg(n));
}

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

// As a program of its own (the test program started with ZE4K_HOLD_TERMINAL set): makes
// a pseudo-terminal, opens its device for itself alone as a serial program does, but
// takes no lock file; prints the device and holds it until its input ends.
int holdTerminalAsAnotherProgram()
{
#ifdef Q_OS_UNIX
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return 1;
    const char *name = ::ptsname(master);
    const int device = name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
    if (device < 0 || ::ioctl(device, TIOCEXCL) != 0)
        return 1;
    std::printf("%s\n", name);
    std::fflush(stdout);
    char byte;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    ::close(device);
    ::close(master);
    return 0;
#else
    return 1;
#endif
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
    std::unique_ptr<WindowContext> m_context;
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

    // The window program's settings in the test folder: English or Chinese, the
    // current port, and [Ports] entries "COMn=device". The other ports of the buttons
    // name devices that are not there, so that no device of the machine is probed.
    void startWith(int languageIndex, const QString &portName, const QStringList &ports)
    {
        QByteArray ini = "[SysInfo]\r\nCom=" + portName.toLatin1() + "\r\nDefaultLanguage="
                         + QByteArray::number(languageIndex) + "\r\nLanguage=English|Chinese\r\n\r\n[Ports]\r\n";
        QList<int> given;
        for (const QString &port : ports) {
            ini += port.toLocal8Bit() + "\r\n";
            given << PortNumber(port.section(QLatin1Char('='), 0, 0));
        }
        for (int n = 1; n <= TfSetPort::ButtonCount; ++n) {
            if (!given.contains(n))
                ini += "COM" + QByteArray::number(n) + '=' + path(QStringLiteral("absent%1").arg(n)).toLocal8Bit() + "\r\n";
        }
        QVERIFY(writeFile(path(QStringLiteral("SysInfo.Ini")), ini));
        for (const char *name : {"English.Ini", "Chinese.Ini"}) {
            const QString target = path(QLatin1String(name));
            QVERIFY(QFile::exists(target) || QFile::copy(QFINDTESTDATA(QStringLiteral("../lang/") + QLatin1String(name)), target));
        }
        m_context = testsupport::freshContext(m_dir->path());
        QCOMPARE(m_context->settings.LanguageIndex, languageIndex);
    }

    QString shippedText(const char *language, const char *section, const char *key) const
    {
        const IniFile ini(path(QLatin1String(language) + QStringLiteral(".Ini")));
        return decodeText(ini.value(section, key).value_or(QByteArray()));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_context = testsupport::freshContext(m_dir->path());
    }

    void cleanup()
    {
        m_ptys.clear();
        m_context.reset();
        m_dir.reset();
    }

    // ---- the comparison behind Find Cable ----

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
    // test holds open, COM7 one this user may not open, COM8 a device that is not there,
    // COM9 one another program holds without a lock file, found among its open files.
    void portsAll_data()
    {
        QTest::addColumn<QString>("noPermission");   // how COM7 is closed to the user
        QTest::newRow("mode 0000") << "mode";
        // The user's own device in the user's own group: no group to join would help.
        QTest::newRow("owner shut out, group the user has") << "owner";
        QTest::newRow("group the user is not in") << "group";
        QTest::newRow("group the user was added to after logging in") << "relogin";
    }

    void portsAll()
    {
        QFETCH(QString, noPermission);
#ifndef Q_OS_UNIX
        QSKIP("pseudo-terminals and file modes are POSIX matters");
#else
        const bool root = runningAsRoot();
        if ((noPermission == QLatin1String("group") || noPermission == QLatin1String("relogin")) && !root)
            QSKIP("only root can give a device to a group this user is not in");
        // As root, the tool and the other program run as nobody (its group nogroup for
        // the tool, but another one when nogroup is what it was added to since logging in).
        constexpr uid_t Nobody = 65534;
        constexpr gid_t NoGroup = 65534;
        // A group nobody is not in, by number: its name is whatever this system calls it.
        constexpr gid_t OtherGroup = 20;
        const auto groupName = [](gid_t gid) {
            const group *gr = ::getgrgid(gid);
            return gr ? QString::fromLocal8Bit(gr->gr_name) : QString::number(gid);
        };
        const QString cli = testsupport::cliProgram();
        QVERIFY2(!cli.isEmpty(), "ze4k-cli is built beside the tests or named by ZE4K_CLI");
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
        gid_t toolGroup = NoGroup;
        if (noPermission == QLatin1String("group")) {
            QCOMPARE(::chown(closedPath.constData(), 0, OtherGroup), 0);
            QCOMPARE(::chmod(closedPath.constData(), 0660), 0);
            expectedReason = QStringLiteral("no permission: join the group %1 with "
                                            "'sudo usermod -aG %1 $USER', then log in again")
                                 .arg(groupName(OtherGroup));
        } else if (noPermission == QLatin1String("relogin")) {
            // nogroup is nobody's group in the group database, not in the tool's session.
            QCOMPARE(::chown(closedPath.constData(), 0, NoGroup), 0);
            QCOMPARE(::chmod(closedPath.constData(), 0660), 0);
            toolGroup = OtherGroup;
            expectedReason = QStringLiteral("no permission: log in again, so that the group %1 you were added to "
                                            "takes effect")
                                 .arg(groupName(NoGroup));
        } else {
            const bool owner = noPermission == QLatin1String("owner");
            if (owner && root)
                QCOMPARE(::chown(closedPath.constData(), Nobody, NoGroup), 0);
            else if (owner)
                QCOMPARE(::chown(closedPath.constData(), uid_t(-1), ::getegid()), 0);
            QCOMPARE(::chmod(closedPath.constData(), owner ? 0060 : 0), 0);
            struct stat st = {};
            QCOMPARE(::stat(closedPath.constData(), &st), 0);
            const passwd *pw = ::getpwuid(st.st_uid);
            expectedReason = QStringLiteral("no permission: the device belongs to %1:%2 with mode %3")
                                 .arg(pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(st.st_uid),
                                      groupName(st.st_gid), QLatin1String(owner ? "0060" : "0000"));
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
            prefix = QStringList{QStringLiteral("--reuid=%1").arg(Nobody), QStringLiteral("--regid=%1").arg(toolGroup),
                                 QStringLiteral("--clear-groups"), QStringLiteral("--"), copy};
            program = setpriv;
        }
        // Another program holds a terminal as its own, with no lock file: the tool finds
        // it among that program's open files (as the same user and group, whose open files
        // it may see).
        QProcess other;
        QProcessEnvironment otherEnvironment = QProcessEnvironment::systemEnvironment();
        otherEnvironment.insert(QStringLiteral("ZE4K_HOLD_TERMINAL"), QStringLiteral("1"));
        other.setProcessEnvironment(otherEnvironment);
        if (root) {
            other.start(program, QStringList{QStringLiteral("--reuid=%1").arg(Nobody), QStringLiteral("--regid=%1").arg(toolGroup),
                                             QStringLiteral("--clear-groups"), QStringLiteral("--"),
                                             QCoreApplication::applicationFilePath()});
        } else {
            other.start(QCoreApplication::applicationFilePath(), QStringList());
        }
        QVERIFY2(other.waitForStarted(10000), qPrintable(other.errorString()));
        const auto endOther = qScopeGuard([&other] {
            other.closeWriteChannel();
            if (!other.waitForFinished(10000))
                other.kill();
        });
        while (!other.canReadLine())
            QVERIFY2(other.waitForReadyRead(10000), other.readAllStandardError().constData());
        const QString otherDevice = QString::fromLocal8Bit(other.readLine()).trimmed();
        QVERIFY2(otherDevice.startsWith(QLatin1String("/dev/")), qPrintable(otherDevice));
        settings = readFile(app + QStringLiteral("/SysInfo.Ini")) + "COM9=" + otherDevice.toLocal8Bit() + "\r\n";
        QVERIFY(writeFile(app + QStringLiteral("/SysInfo.Ini"), settings));
        // The holder's lock names it, wherever the tool runs.
        const QString holder = QStringLiteral("busy: held by another program (%1, process %2)")
                                   .arg(QCoreApplication::applicationName())
                                   .arg(QCoreApplication::applicationPid());

        QProcess p;
        const testsupport::ToolRun all = testsupport::runTool(p, program, prefix + QStringList{"ports", "--all"});
        QVERIFY2(all.status == 0, all.err.constData());
        const QList<QByteArray> lines = linesFor(all.out, {"COM5", "COM6", "COM7", "COM8", "COM9"});
        QCOMPARE(lines.size(), 4);
        QCOMPARE(QString::fromLocal8Bit(lines[0]), QStringLiteral("COM5\t%1\t\tok").arg(link));
        QCOMPARE(QString::fromLocal8Bit(lines[1]), QStringLiteral("COM6\t%1\t\t%2").arg(held.pty.slavePath(), holder));
        QCOMPARE(QString::fromLocal8Bit(lines[2]), QStringLiteral("COM7\t%1\t\t%2").arg(closed->slavePath(), expectedReason));
        QCOMPARE(QString::fromLocal8Bit(lines[3]),
                 QStringLiteral("COM9\t%1\t\tbusy: held by another program (%2, process %3)")
                     .arg(otherDevice, QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15))
                     .arg(other.processId()));
        // Every line has its four fields.
        for (const QByteArray &line : all.out.split('\n')) {
            if (!line.isEmpty())
                QVERIFY2(line.count('\t') == 3, line.constData());
        }

        // Without --all: only what can be opened, as it always was.
        QProcess q;
        const testsupport::ToolRun usable = testsupport::runTool(q, program, prefix + QStringList{"ports"});
        QVERIFY2(usable.status == 0, usable.err.constData());
        QCOMPARE(linesFor(usable.out, {"COM5", "COM6", "COM7", "COM8", "COM9"}),
                 QList<QByteArray>{"COM5\t" + link.toLocal8Bit()});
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
        const testsupport::ToolRun r = testsupport::runTool(p, testsupport::cliProgram(), args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith("ze4k-cli: ports: unexpected argument '" + args.last().toLocal8Bit() + "'\n"),
                 r.err.constData());
    }

    // ---- the port dialog ----

    void dialogShowsWhatIsBehindEachPort_data()
    {
        QTest::addColumn<int>("languageIndex");
        QTest::newRow("English") << 0;
        QTest::newRow("Chinese") << 1;
    }

    // COM4 can be opened, COM6 is held by another program, COM1, COM5 and COM7 are
    // not there.
    void dialogShowsWhatIsBehindEachPort()
    {
        QFETCH(int, languageIndex);
        PseudoTerminal *free = newPty();
        QVERIFY(free);
        HeldPort held;
        QString error;
        QVERIFY2(held.open(&error), qPrintable(error));
        TEST_STEP(startWith(languageIndex, QStringLiteral("COM4"),
                  {QStringLiteral("COM1=") + path(QStringLiteral("gone1")), QStringLiteral("COM4=") + free->slavePath(),
                   QStringLiteral("COM5=") + path(QStringLiteral("gone5")), QStringLiteral("COM6=") + held.pty.slavePath(),
                   QStringLiteral("COM7=") + path(QStringLiteral("gone7"))}));
        TfSetPort dialog(*m_context);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QVERIFY(portButton(&dialog, 4)->isEnabled());
        QVERIFY(detailsOf(&dialog, 4)->isVisible());
        QCOMPARE(detailsOf(&dialog, 4)->text(), free->slavePath());
        QVERIFY(!portButton(&dialog, 6)->isEnabled());
        QVERIFY(detailsOf(&dialog, 6)->isVisible());
        QString busy = QStringLiteral("In use by another program (%1).");
        if (languageIndex > 0) {
            busy = shippedText("Chinese", "fSetPort", "lbTexts.10");
            QVERIFY(busy.contains(QLatin1String("%1")));
            QCOMPARE(part<QPushButton>(&dialog, QStringLiteral("btnFind"))->text(),
                     shippedText("Chinese", "fSetPort", "btnFind.Caption"));
        } else {
            QCOMPARE(part<QPushButton>(&dialog, QStringLiteral("btnFind"))->text(), QStringLiteral("&Find Cable"));
        }
        QCOMPARE(detailsOf(&dialog, 6)->text(),
                 held.pty.slavePath() + QLatin1Char('\n') + busy.arg(QCoreApplication::applicationName()));
        for (int n : {1, 5, 7}) {
            QVERIFY(!portButton(&dialog, n)->isEnabled());
            QVERIFY2(!detailsOf(&dialog, n)->isVisible(), qPrintable(QString::number(n)));
        }
        // The details sit under their own port, in its column.
        QCOMPARE(detailsOf(&dialog, 4)->geometry().left() >= portButton(&dialog, 4)->geometry().left(), true);
        QVERIFY(detailsOf(&dialog, 4)->geometry().top() >= portButton(&dialog, 4)->geometry().bottom());
        QVERIFY(detailsOf(&dialog, 4)->geometry().bottom() <= portButton(&dialog, 5)->geometry().top());
    }

    // The English file holds the built-in texts; the Chinese one translates each with
    // the same places for what is filled in.
    void finderTextsInBothLanguageFiles()
    {
        TEST_STEP(startWith(0, QStringLiteral("COM4"), {}));
        TfSetPort dialog(*m_context);
        const auto places = [](const QString &text) {
            QStringList found;
            for (const QString &place : {QStringLiteral("%1"), QStringLiteral("%2")}) {
                if (text.contains(place))
                    found << place;
            }
            return found;
        };
        QCOMPARE(shippedText("English", "fSetPort", "btnFind.Caption"), QStringLiteral("&Find Cable"));
        for (int i = TfSetPort::UnplugText; i <= TfSetPort::FailedText; ++i) {
            const QByteArray key = "lbTexts." + QByteArray::number(i);
            const QString builtIn = dialog.text(i);
            QVERIFY2(!builtIn.isEmpty(), key.constData());
            QCOMPARE(shippedText("English", "fSetPort", key), builtIn);
            const QString chinese = shippedText("Chinese", "fSetPort", key);
            QVERIFY2(!chinese.isEmpty() && chinese != builtIn, key.constData());
            QCOMPARE(places(chinese), places(builtIn));
        }
        QVERIFY(dialog.text(TfSetPort::FailedText + 1).isEmpty());
    }

    void findCable_data()
    {
        QTest::addColumn<QString>("plugged");   // which [Ports] links the cable brings, before and after
        QTest::addColumn<QString>("expected");  // the last message; %D stands for the test folder
        QTest::addColumn<int>("checked");       // the port button marked afterwards, 0 none
        QTest::addColumn<QString>("stored");    // the port the button pressed then stores
        QTest::addColumn<QString>("button");
        QTest::newRow("cable plugged in")
            << "-/COM7" << "The cable is on COM7 (%D/cable7), which is now chosen." << 7 << "COM7" << "btnOk";
        // Cancel keeps the port the user had.
        QTest::newRow("cable plugged in, then Cancel")
            << "-/COM7" << "The cable is on COM7 (%D/cable7), which is now chosen." << 7 << "COM4" << "btnCancel";
        // The chosen port's cable unplugged and not plugged back: the port stays chosen,
        // shown as not connected.
        QTest::newRow("the chosen port unplugged, nothing plugged back")
            << "COM4/-"
            << "No new port appeared. Check that the cable is plugged in and its driver is installed, then try again."
            << 4 << "COM4" << "btnOk";
        QTest::newRow("cable unplugged and plugged in again")
            << "COM7/COM7" << "The cable is on COM7 (%D/cable7), which is now chosen." << 7 << "COM7" << "btnOk";
        QTest::newRow("nothing appeared")
            << "-/-"
            << "No new port appeared. Check that the cable is plugged in and its driver is installed, then try again."
            << 4 << "COM4" << "btnOk";
        QTest::newRow("several appeared")
            << "-/COM3,COM7"
            << "Several new ports appeared: COM3, COM7. COM3 (%D/cable3) is now chosen." << 3 << "COM3" << "btnOk";
        QTest::newRow("a port above the buttons")
            << "-/COM25" << "The cable is on COM25 (%D/cable25), which is now chosen." << 0 << "COM25" << "btnOk";
        QTest::newRow("held by another program")
            << "-/COM7held"
            << "The cable is on COM7 (%D/cable7), but it cannot be opened now. In use by another program (%A)." << 4
            << "COM4" << "btnOk";
    }

    // The user is asked to unplug, then to plug in; the links to the cable's device
    // come and go as the user answers.
    void findCable()
    {
        QFETCH(QString, plugged);
        QFETCH(QString, expected);
        QFETCH(int, checked);
        QFETCH(QString, stored);
        QFETCH(QString, button);
        PseudoTerminal *current = newPty();
        PseudoTerminal *cable = newPty();
        QVERIFY(current && cable);
        HeldPort held;
        QString error;
        if (plugged.contains(QLatin1String("held")))
            QVERIFY2(held.open(&error), qPrintable(error));
        const QString device = plugged.contains(QLatin1String("held")) ? held.pty.slavePath() : cable->slavePath();
        const auto linkOf = [this](int n) { return path(QStringLiteral("cable%1").arg(n)); };
        const QString first = plugged.section(QLatin1Char('/'), 0, 0);
        const QString second = plugged.section(QLatin1Char('/'), 1, 1);
        // COM4, the current port, is the cable's only where the row says so.
        const bool currentIsTheCable = first.split(QLatin1Char(',')).contains(QStringLiteral("COM4"));
        QStringList ports{QStringLiteral("COM4=") + linkOf(4)};
        for (int n : {3, 7, 25})
            ports << QStringLiteral("COM%1=%2").arg(n).arg(linkOf(n));
        TEST_STEP(startWith(0, QStringLiteral("COM4"), ports));
        if (!currentIsTheCable)
            QVERIFY(QFile::link(current->slavePath(), linkOf(4)));
        const auto plug = [&](const QString &which) {
            for (int n : {3, 7, 25}) {
                QFile::remove(linkOf(n));
                if (which.split(QLatin1Char(',')).contains(QStringLiteral("COM%1").arg(n))
                    || which == QStringLiteral("COM%1held").arg(n))
                    QVERIFY(QFile::link(device, linkOf(n)));
            }
            if (currentIsTheCable) {
                QFile::remove(linkOf(4));
                if (which.split(QLatin1Char(',')).contains(QStringLiteral("COM4")))
                    QVERIFY(QFile::link(current->slavePath(), linkOf(4)));
            }
        };
        plug(first);

        TfSetPort dialog(*m_context);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QList<testsupport::MessageRecorder::Message> shown;
        m_context->showMessage = [&](const QString &caption, const QString &text, int kind) {
            shown.append({caption, text, kind});
            if (shown.size() == 1)
                plug(QString());
            else if (shown.size() == 2)
                plug(second);
            return int(MsgOk);
        };
        QTest::mouseClick(part<QPushButton>(&dialog, QStringLiteral("btnFind")), Qt::LeftButton);

        QStringList texts;
        for (const auto &m : shown) {
            texts << m.text;
            QCOMPARE(m.caption, QStringLiteral("Communication Port"));
            QCOMPARE(m.kind, int(MsgInformation));
        }
        expected.replace(QLatin1String("%D"), m_dir->path()).replace(QLatin1String("%A"), QCoreApplication::applicationName());
        QCOMPARE(texts, QStringList({QStringLiteral("Unplug the programming cable from the computer, then press Ok."),
                                     QStringLiteral("Plug the programming cable into the computer, wait a moment, "
                                                    "then press Ok."),
                                     expected}));
        for (int n = 1; n <= TfSetPort::ButtonCount; ++n)
            QCOMPARE(portButton(&dialog, n)->isChecked(), n == checked);
        // What the cable brought shows at once.
        if (checked == 7 || plugged.contains(QLatin1String("held"))) {
            QVERIFY(detailsOf(&dialog, 7)->isVisible());
            QVERIFY(detailsOf(&dialog, 7)->text().startsWith(linkOf(7)));
        }
        // A chosen port that is gone says so under it.
        if (currentIsTheCable) {
            QVERIFY(detailsOf(&dialog, 4)->isVisible());
            QCOMPARE(detailsOf(&dialog, 4)->text(), linkOf(4) + QLatin1Char('\n') + m_context->texts.PortAbsent);
            QVERIFY(!portButton(&dialog, 4)->isEnabled());
        }
        QTest::mouseClick(part<QPushButton>(&dialog, button), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_context->settings.PortName, stored);
    }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("ZE4K_HOLD_TERMINAL"))
        return holdTerminalAsAnotherProgram();
    QApplication app(argc, argv);
    TestPortFinder test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_portfinder.moc"
