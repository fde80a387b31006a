// Program > Read From Several Radios against virtual radios: two radios read at once
// into a folder and saved as ze4k-cli read names them, one failing on its own line, a
// folder that cannot be used refused before anything is sent, and the window at
// 1024x768 with every control named, in both languages.
#include "severalsupport.h"
#include "core/programminglog.h"
#include "editors/readseveraldialog.h"
#include "image/datafile.h"
#include "image/imagemap.h"
#include "virtualradio.h"
#include <QDir>
#include <QLineEdit>

namespace {

using testsupport::readFile;
using testsupport::startButton;
using testsupport::statuses;
using testsupport::tickAndStart;
using testsupport::ticked;

constexpr int Header = FileHeaderSize;

} // namespace

class TestReadSeveral : public QObject
{
    Q_OBJECT
    std::unique_ptr<WindowContext> m_context;
    std::unique_ptr<testsupport::MessageRecorder> m_messages;
    std::unique_ptr<TfReadSeveral> m_readDialog;

    // The ports over the devices given (see writePortSettings), a window context anew
    // over them.
    void setUpPorts(const QTemporaryDir &dir, const QStringList &devices)
    {
        QVERIFY(testsupport::writePortSettings(dir.path(), devices));
        startProgram(dir);
    }
    void startProgram(const QTemporaryDir &dir)
    {
        m_readDialog.reset();
        m_messages.reset();
        m_context = testsupport::freshContext(dir.path());
        m_messages = std::make_unique<testsupport::MessageRecorder>(*m_context);
    }
    TfReadSeveral *openReadDialog()
    {
        m_readDialog = std::make_unique<TfReadSeveral>(*m_context);
        m_readDialog->show();
        return m_readDialog.get();
    }

private slots:
    void cleanup()
    {
        m_readDialog.reset();
        m_messages.reset();
        m_context.reset();
    }

    // Two radios read at once into a folder made for them: a radio with a serial number
    // is saved under it, one without under its port's name, as ze4k-cli read names
    // them; each status line names its file, the log has a line for each, and the folder
    // and the ports are offered again next time. A radio that does not answer fails on
    // its own line; the other is saved all the same.
    void readDialog_data()
    {
        QTest::addColumn<bool>("secondSilent");
        QTest::addColumn<QString>("secondStatus");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("both read") << false << QStringLiteral("Reading Completed. COM6.dat")
                                   << QStringList{"COM6.dat", "SN0001.dat"};
        QTest::newRow("the second silent")
            << true << QStringLiteral("Please check all connections and communication port settings.")
            << QStringList{"SN0001.dat"};
    }
    void readDialog()
    {
        QFETCH(bool, secondSilent);
        QFETCH(QString, secondStatus);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        RadioOptions silent;
        if (secondSilent)
            silent.faults.silentAt.append(*RadioStep::parse(QStringLiteral("handshake")));
        VirtualRadio first, second(silent);
        QVERIFY(first.start());
        QVERIFY(second.start());
        for (VirtualRadio *radio : {&first, &second}) {
            QByteArray memory = radio->memory();
            const QByteArray serial = radio == &first ? QByteArray("SN0001") : QByteArray();
            memory.replace(imagemap::SerialNumber, imagemap::SerialNumberSize,
                           serial.leftJustified(imagemap::SerialNumberSize, ' '));
            // Channel 1 told apart from the other radio's.
            memory.replace(0, 16, QByteArray(16, radio == &first ? '\x11' : '\x22'));
            radio->setMemory(memory);
        }
        setUpPorts(dir, {first.devicePath(), second.devicePath()});
        TfReadSeveral *dialog = openReadDialog();
        QVERIFY(!startButton(dialog)->isEnabled());
        const QString folder = dir.filePath(QStringLiteral("in/today"));
        testsupport::part<QLineEdit>(dialog, QStringLiteral("edFolder"))->setText(folder);
        tickAndStart(dialog);
        QTRY_COMPARE_WITH_TIMEOUT(statuses(dialog), QStringList({"Reading Completed. SN0001.dat", secondStatus}), 20000);
        QVERIFY(m_messages->messages.isEmpty());
        QVERIFY(startButton(dialog)->isEnabled());
        QCOMPARE(QDir(folder).entryList(QDir::Files), files);
        // Each file holds its own radio's channels and serial number.
        const auto heldBy = [](const QByteArray &file, const VirtualRadio &radio) {
            const QByteArray memory = radio.memory();
            return file.mid(Header, imagemap::SettingsBlock) == memory.left(imagemap::SettingsBlock)
                   && file.mid(Header + imagemap::SerialNumber, imagemap::SerialNumberSize)
                          == memory.mid(imagemap::SerialNumber, imagemap::SerialNumberSize);
        };
        QVERIFY(heldBy(readFile(folder + QStringLiteral("/SN0001.dat")), first));
        if (!secondSilent)
            QVERIFY(heldBy(readFile(folder + QStringLiteral("/COM6.dat")), second));

        QList<ProgrammingLogEntry> lines;
        QString error;
        QVERIFY2(ProgrammingLog::read(AppPaths::programmingLog(), &lines, &error), qPrintable(error));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].operation, QStringLiteral("read"));
        QCOMPARE(lines[0].port, QStringLiteral("COM5"));
        QCOMPARE(lines[0].serialNumber, QStringLiteral("SN0001"));
        QCOMPARE(QDir::cleanPath(lines[0].file), QDir::cleanPath(folder + QStringLiteral("/SN0001.dat")));
        QCOMPARE(lines[1].result == QLatin1String("ok"), !secondSilent);

        dialog = openReadDialog();
        QCOMPARE(QDir::fromNativeSeparators(testsupport::part<QLineEdit>(dialog, QStringLiteral("edFolder"))->text()),
                 folder);
        QVERIFY(ticked(dialog, 5) && ticked(dialog, 6));
    }

    // Start without a usable folder says why and sends nothing to any radio.
    void readDialogFolderRefused_data()
    {
        QTest::addColumn<QString>("folder");   // in the test's folder; empty: none given
        QTest::addColumn<QString>("message");
        QTest::newRow("none given") << QString() << QStringLiteral("Choose the folder the data files go in.");
        QTest::newRow("a file in the way")
            << QStringLiteral("taken") << QStringLiteral("Cannot write into the folder %1; nothing was read.");
    }
    void readDialogFolderRefused()
    {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        QTemporaryDir dir;
        VirtualRadio first, second;
        QVERIFY(first.start());
        QVERIFY(second.start());
        setUpPorts(dir, {first.devicePath(), second.devicePath()});
        TfReadSeveral *dialog = openReadDialog();
        if (!folder.isEmpty()) {
            folder = dir.filePath(folder);
            QVERIFY(testsupport::writeFile(folder, "a file"));
            message = message.arg(QDir::toNativeSeparators(folder));
        }
        testsupport::part<QLineEdit>(dialog, QStringLiteral("edFolder"))->setText(folder);
        QTest::mouseClick(testsupport::part<QPushButton>(dialog, QStringLiteral("btnSelectAll")), Qt::LeftButton);
        QTest::mouseClick(startButton(dialog), Qt::LeftButton);
        QCOMPARE(m_messages->messages.size(), 1);
        QCOMPARE(m_messages->messages[0].text, message);
        QVERIFY(startButton(dialog)->isEnabled());
        QTest::qWait(300);
        for (const VirtualRadio *radio : {&first, &second})
            QVERIFY(radio->tracedBytes(TraceEntry::HostToRadio).isEmpty());
        // The ticks are the user's and kept; the refused folder is not.
        const QByteArray settings = readFile(dir.filePath(QStringLiteral("SysInfo.Ini")));
        QVERIFY2(settings.contains("\r\nReadSeveralPorts=COM5|COM6\r\n") && !settings.contains("SeveralReadFolder"),
                 settings.constData());
    }

    // The window fits a 1024x768 screen and names every control for a screen reader, in
    // both languages.
    void dialogFitsAndNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << 0 << QStringLiteral("Read From Several Radios");
        QTest::newRow("Chinese") << 1 << QStringLiteral("同时读取多台对讲机");
    }
    void dialogFitsAndNamed()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QTemporaryDir dir;
        VirtualRadio first;
        QVERIFY(first.start());
        QVERIFY(testsupport::writeWindowSettings(dir.path(), language, first.devicePath()));
        startProgram(dir);
        TfReadSeveral *dialog = openReadDialog();
        QCOMPARE(dialog->windowTitle(), title);
        testsupport::part<QCheckBox>(dialog, QStringLiteral("cxPort5"))->setChecked(true);
        QVERIFY(testsupport::fitsSmallScreen(dialog));
        QCOMPARE(testsupport::unnamedControls(dialog), QString());
    }
};

QTEST_MAIN(TestReadSeveral)
#include "tst_readseveral.moc"
