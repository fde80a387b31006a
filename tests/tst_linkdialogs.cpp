// The port dialog, and the read and write dialogs against a virtual radio, driven as
// a user would: which ports can be picked, what Ok stores, what the user sees while
// a clone runs, and how each dialog ends.
#include "mainwindowsupport.h"
#include "modaldriver.h"
#include "image/imagedocument.h"
#include "core/apppaths.h"
#include "core/inifile.h"
#include "core/langtexts.h"
#include "core/textcodec.h"
#include "editors/portdialog.h"
#include "editors/readdialog.h"
#include "editors/writedialog.h"
#include "image/channelcodec.h"
#include "image/datafile.h"
#include "image/editname.h"
#include "image/image.h"
#include "image/models.h"
#include "link/serialline.h"
#include "link/serialports.h"
#include "pty.h"
#include "shell/filedialogs.h"
#include "shell/mainwindow.h"
#include "virtualradio.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A whole clone takes a few seconds; this only catches a hang.
constexpr int CloneTimeoutMs = 10000;
// The sessions' own delays, for the waits that show that nothing more happens: a
// dialog closes itself 300 ms after its session asks, and the one restart after a
// line error comes 500 ms after it. Each wait adds a margin for a busy machine's
// late timers and events.
constexpr int CloseDelayMs = 300;
constexpr int RestartDelayMs = 500;
constexpr int MarginMs = 200;
constexpr int ImageRadioBytes = VirtualRadio::MemorySize;

using testsupport::part;
using testsupport::portButton;

QProgressBar *progressOf(const QObject *dialog) { return part<QProgressBar>(dialog, QStringLiteral("pBar")); }
QPushButton *okOf(const QObject *dialog) { return part<QPushButton>(dialog, QStringLiteral("btnOk")); }
QPushButton *cancelOf(const QObject *dialog) { return part<QPushButton>(dialog, QStringLiteral("btnCancel")); }

QByteArray radioPart(const ImageBytes &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.data()), ImageRadioBytes);
}

// Every message shown, for a failure report.
QString messageTexts(const testsupport::MessageRecorder &recorder)
{
    QStringList texts;
    for (const auto &m : recorder.messages)
        texts << m.text;
    return QStringLiteral("messages: ") + texts.join(QStringLiteral(" / "));
}

// The serial line, counting the frames a session hands to it.
class CountingLine : public SerialLine
{
public:
    int frames = 0;
    bool write(const QByteArray &bytes) override
    {
        ++frames;
        return SerialLine::write(bytes);
    }
};

// What the user saw at the moment a message came up.
struct Snapshot
{
    QString text;
    bool dialogVisible = false;
    int progress = -1;
    bool okEnabled = false;
};

} // namespace

class TestLinkDialogs : public QObject, public testsupport::MainWindowTest
{
    Q_OBJECT
    // Devices that exist while the test holds them.
    std::vector<std::unique_ptr<PseudoTerminal>> m_devices;
    std::unique_ptr<VirtualRadio> m_radio;
    // The document a write dialog writes when no main window is there.
    std::unique_ptr<ImageDocument> m_document;
    // Port number to device path, for the ports that exist in this test.
    QMap<int, QString> m_present;

    QString path(const QString &name) const { return m_dir->filePath(name); }
    const RadioImage &image() const { return m_document->image(); }
    // The image of the dialogs' document changed from outside, as an opened file changes it.
    void change(const std::function<void(RadioImage &)> &set) { testsupport::changeImage(*m_document, set); }
    QString missingDevice(int n) const { return path(QStringLiteral("no-device-%1").arg(n)); }

    // The settings file names the language in use and maps every port button to a
    // device of this test, so that no device of the machine is probed: COM4, COM17 and
    // COM25 exist, COM5 is the radio once it runs, the others do not exist. It is
    // written before the program state is created from it.
    void startWith(int languageIndex, const QString &portName)
    {
        QByteArray ini = "[SysInfo]\r\nCom=" + portName.toLatin1() + "\r\nDefaultLanguage="
                         + QByteArray::number(languageIndex)
                         + "\r\nLanguage=English|Chinese\r\nEnglish=English|Chinese\r\n"
                           "Chinese=\xD3\xA2\xCE\xC4|\xD6\xD0\xCE\xC4\r\n\r\n[Ports]\r\n";
        for (int n = 1; n <= 25; ++n) {
            if (n > 20 && !m_present.contains(n))
                continue;
            const QString device = m_present.value(n, missingDevice(n));
            ini += "COM" + QByteArray::number(n) + '=' + device.toLocal8Bit() + "\r\n";
        }
        QVERIFY(testsupport::writeFile(path(QStringLiteral("SysInfo.Ini")), ini));
        startProgram();
        m_document = std::make_unique<ImageDocument>(StartImage());
        QCOMPARE(m_context->settings.LanguageIndex, languageIndex);
        QCOMPARE(m_context->settings.PortName, portName);
    }

    // A radio on COM5, the current port.
    void startRadio(const QByteArray &modelCode = QByteArray(), const RadioFaults &faults = RadioFaults())
    {
        RadioOptions options;
        options.modelCode = modelCode;
        options.faults = faults;
        m_radio = std::make_unique<VirtualRadio>(options);
        QString error;
        QVERIFY2(m_radio->start(&error), qPrintable(error));
        m_present.insert(5, m_radio->devicePath());
        TEST_STEP(startWith(0, QStringLiteral("COM5")));
    }

    // An image as the program makes it, with a few channels of its own, for a model;
    // the radio then holds it, and the program is back on a fresh image of the first model.
    void giveRadioAnImage(const QString &modelCode, const QString &bandText, quint8 bandCode, QByteArray *memory)
    {
        RadioImage image;
        QVERIFY(SelectModelAndBand(image, modelCode, bandText, bandCode, true));
        NewImage(image);
        RefreshIdentBlock(image);
        WriteChannelField(image, 1, FieldRxFrequency, QStringLiteral("446.00625"));
        WriteChannelField(image, 7, FieldRxFrequency, QStringLiteral("430.5"));
        WriteChannelField(image, 108, FieldRxFrequency, QStringLiteral("469.9875"));
        *memory = radioPart(image.Bytes);
        m_radio->setMemory(*memory);
    }

    void shipLanguageFiles()
    {
        for (const char *name : {"English.Ini", "Chinese.Ini"}) {
            const QString source = QFINDTESTDATA(QStringLiteral("../lang/") + QLatin1String(name));
            QVERIFY(QFile::copy(source, path(QLatin1String(name))));
        }
    }

    QString shippedText(const char *language, const char *section, const char *key) const
    {
        const IniFile ini(path(QLatin1String(language) + QStringLiteral(".Ini")));
        return decodeText(ini.value(section, key).value_or(QByteArray()));
    }

    // The messages shown and the last exchanges on the cable, for a failure report.
    QString linkReport(const testsupport::MessageRecorder &messages) const
    {
        QStringList lines{::messageTexts(messages)};
        if (m_radio) {
            const QList<TraceEntry> &trace = m_radio->trace();
            for (qsizetype i = qMax<qsizetype>(0, trace.size() - 8); i < trace.size(); ++i)
                lines << trace[i].toString();
        }
        return lines.join(QLatin1Char('\n'));
    }

    // Whether the radio has answered everything the program sent it.
    bool radioHasAnswered() const
    {
        const QList<TraceEntry> &trace = m_radio->trace();
        for (qsizetype i = trace.size() - 1; i >= 0; --i) {
            if (trace[i].direction == TraceEntry::RadioToHost)
                return true;
            if (trace[i].direction == TraceEntry::HostToRadio)
                return false;
        }
        return true;
    }

    // Runs a command that shows the modal dialog named expected (none: no dialog may
    // come up); answer acts on it once it is up. A dialog that does not come up, or does
    // not end within the time-out, fails the test by its name.
    void runModal(TfMainFrm &window, int code, const QString &expected, std::function<void(QDialog *)> answer)
    {
        if (expected.isEmpty()) {
            QString came;
            QTimer guard;
            connect(&guard, &QTimer::timeout, &window, [&came] {
                if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                    came = dialog->objectName();
                    dialog->reject();
                }
            });
            guard.start(20);
            window.ExecCommand(code);
            QVERIFY2(came.isEmpty(), qPrintable(came + QStringLiteral(" came up")));
            return;
        }
        const testsupport::ModalDriver<QDialog> driver(expected, std::move(answer), &window, CloneTimeoutMs, expected);
        window.ExecCommand(code);
    }

private slots:
    void init()
    {
        newFolder();
        QVERIFY(m_dir->isValid());
        m_devices.clear();
        m_present.clear();
        for (int n : {4, 17, 25}) {
            m_devices.push_back(std::make_unique<PseudoTerminal>());
            QString error;
            QVERIFY2(m_devices.back()->open(&error), qPrintable(error));
            m_present.insert(n, m_devices.back()->slavePath());
        }
    }

    void cleanup()
    {
        endWindow();
        m_document.reset();
        m_radio.reset();
        m_devices.clear();
        endProgram();
    }

    // ---- port dialog ----

    void portButtonsFollowTheListedPorts()
    {
        TEST_STEP(startWith(0, QStringLiteral("COM4")));
        QStringList listed;
        ListSerialPorts(&listed);
        QVERIFY(listed.contains(QStringLiteral("COM4")));
        QVERIFY(listed.contains(QStringLiteral("COM17")));
        QVERIFY(listed.contains(QStringLiteral("COM25")));

        TfSetPort dialog(*m_context);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Communication Port"));
        QCOMPARE(part<QGroupBox>(&dialog, QStringLiteral("cxPort"))->title(), QStringLiteral("Communication Port"));
        QCOMPARE(okOf(&dialog)->text(), QStringLiteral("&Ok"));
        QCOMPARE(cancelOf(&dialog)->text(), QStringLiteral("&Cancel"));
        auto *lbName = part<QLabel>(&dialog, QStringLiteral("lbName"));
        QVERIFY(!lbName->isVisible());
        QCOMPARE(lbName->text(), QStringLiteral("Port:"));
        auto *cbCom = part<QComboBox>(&dialog, QStringLiteral("cbCom"));
        QVERIFY(!cbCom->isVisible());
        // The machine's own devices are left out: another program probing one at the same
        // moment holds its lock, and it is missing from one of the two lists.
        const auto ours = [this](const QStringList &names) {
            QStringList kept;
            for (const QString &name : names) {
                if (m_present.contains(PortNumber(name)))
                    kept << name;
            }
            return kept;
        };
        QStringList hidden;
        for (int i = 0; i < cbCom->count(); ++i)
            hidden << cbCom->itemText(i);
        QCOMPARE(ours(hidden), ours(listed));
        QCOMPARE(ours(listed), QStringList({QStringLiteral("COM4"), QStringLiteral("COM17"), QStringLiteral("COM25")}));

        for (int n = 1; n <= TfSetPort::ButtonCount; ++n) {
            QRadioButton *button = portButton(&dialog, n);
            QCOMPARE(button->text(), QStringLiteral("COM%1").arg(n));
            QCOMPARE(button->isChecked(), n == 4);
            QCOMPARE(button->isEnabled(), m_present.contains(n));
            QCOMPARE(button->toolTip(), m_present.value(n, missingDevice(n)));
        }
    }

    // Without a [Ports] entry a port is where the fixed map puts it, as the port buttons'
    // tool tips show it. Looked up only: no device of the machine is opened.
    void fixedMapWithoutAnEntry()
    {
        QVERIFY(testsupport::writeFile(path(QStringLiteral("SysInfo.Ini")),
                                       "[SysInfo]\r\nCom=COM4\r\n\r\n[Ports]\r\nCOM4=" + m_present.value(4).toLocal8Bit()
                                           + "\r\n"));
        startProgram();
        const QStringList places = SerialDevicePaths(TfSetPort::ButtonCount);
        QCOMPARE(places.value(3), m_present.value(4));
        QCOMPARE(places.value(8), QStringLiteral("/dev/ttyACM0"));
        QCOMPARE(places.value(12), QStringLiteral("/dev/ttyS0"));
    }

    // Four columns of five: 1-5, 6-10, 11-15, 16-20.
    void portButtonsInFourColumns()
    {
        TEST_STEP(startWith(0, QStringLiteral("COM1")));
        TfSetPort dialog(*m_context);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int n = 1; n <= TfSetPort::ButtonCount; ++n) {
            const QPoint at = portButton(&dialog, n)->pos();
            QCOMPARE(at.x(), portButton(&dialog, (n - 1) / 5 * 5 + 1)->pos().x());
            QCOMPARE(at.y(), portButton(&dialog, (n - 1) % 5 + 1)->pos().y());
            if (n % 5 != 1)
                QVERIFY(at.y() > portButton(&dialog, n - 1)->pos().y());
            if (n > 5)
                QVERIFY(at.x() > portButton(&dialog, n - 5)->pos().x());
        }
    }

    void portChoice_data()
    {
        QTest::addColumn<QString>("portName");
        QTest::addColumn<int>("checked");   // 0: none
        QTest::addColumn<int>("click");     // 0: none
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("stored");
        QTest::newRow("present and current") << "COM4" << 4 << 0 << "btnOk" << "COM4";
        QTest::newRow("another present port picked") << "COM4" << 4 << 17 << "btnOk" << "COM17";
        QTest::newRow("absent port stays current") << "COM7" << 7 << 0 << "btnOk" << "COM7";
        QTest::newRow("absent port, present one picked") << "COM7" << 7 << 4 << "btnOk" << "COM4";
        QTest::newRow("absent port cannot be picked") << "COM4" << 4 << 7 << "btnOk" << "COM4";
        QTest::newRow("settings default") << "Com1" << 1 << 0 << "btnOk" << "COM1";
        QTest::newRow("leading zero") << "COM04" << 4 << 0 << "btnOk" << "COM4";
        QTest::newRow("port above 20") << "COM25" << 0 << 0 << "btnOk" << "COM25";
        QTest::newRow("no number") << "" << 0 << 0 << "btnOk" << "";
        QTest::newRow("cancel") << "COM4" << 4 << 17 << "btnCancel" << "COM4";
    }

    void portChoice()
    {
        QFETCH(QString, portName);
        QFETCH(int, checked);
        QFETCH(int, click);
        QFETCH(QString, button);
        QFETCH(QString, stored);
        TEST_STEP(startWith(0, portName));
        TfSetPort dialog(*m_context);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int n = 1; n <= TfSetPort::ButtonCount; ++n)
            QCOMPARE(portButton(&dialog, n)->isChecked(), n == checked);
        // The user's port is kept when its device is absent, and shown as not connected.
        if (checked) {
            auto *details = part<QLabel>(&dialog, QStringLiteral("lbDetails%1").arg(checked));
            QVERIFY(details->isVisible());
            QCOMPARE(details->text().endsWith(m_context->texts.PortAbsent), !m_present.contains(checked));
            QVERIFY(details->text().startsWith(m_present.value(checked, missingDevice(checked))));
        }
        if (click)
            QTest::mouseClick(portButton(&dialog, click), Qt::LeftButton);
        QTest::mouseClick(part<QPushButton>(&dialog, button), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_context->settings.PortName, stored);
    }

    // The close box changes nothing either.
    void portDialogClosedByTheCloseBox()
    {
        TEST_STEP(startWith(0, QStringLiteral("COM4")));
        TfSetPort dialog(*m_context);
        dialog.show();
        QTest::mouseClick(portButton(&dialog, 17), Qt::LeftButton);
        QVERIFY(portButton(&dialog, 17)->isChecked());
        QVERIFY(dialog.close());
        QCOMPARE(m_context->settings.PortName, QStringLiteral("COM4"));
    }

    void portDialogTranslated_data()
    {
        QTest::addColumn<int>("languageIndex");
        QTest::newRow("first language: built-in texts") << 0;
        QTest::newRow("second language: from its file") << 1;
    }

    // A translated dialog names its buttons after the translated hidden label,
    // directly followed by the number.
    void portDialogTranslated()
    {
        QFETCH(int, languageIndex);
        TEST_STEP(shipLanguageFiles());
        TEST_STEP(startWith(languageIndex, QStringLiteral("COM17")));
        TfSetPort dialog(*m_context);
        dialog.show();
        QString caption = QStringLiteral("Communication Port");
        QString prefix = QStringLiteral("COM");
        QString ok = QStringLiteral("&Ok");
        if (languageIndex > 0) {
            caption = shippedText("Chinese", "fSetPort", "fSetPort.Caption");
            prefix = shippedText("Chinese", "fSetPort", "lbName.Caption");
            ok = shippedText("Chinese", "fSetPort", "btnOk.Caption");
            QCOMPARE(prefix, QString::fromUtf8("端口"));
            QCOMPARE(part<QLabel>(&dialog, QStringLiteral("lbName"))->text(), prefix);
        }
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(part<QGroupBox>(&dialog, QStringLiteral("cxPort"))->title(), caption);
        QCOMPARE(okOf(&dialog)->text(), ok);
        for (int n = 1; n <= TfSetPort::ButtonCount; ++n)
            QCOMPARE(portButton(&dialog, n)->text(), prefix + QString::number(n));
        // The captions are only captions: the name stored is "COM" and the number.
        QVERIFY(portButton(&dialog, 17)->isChecked());
        QTest::mouseClick(portButton(&dialog, 4), Qt::LeftButton);
        QTest::mouseClick(okOf(&dialog), Qt::LeftButton);
        QCOMPARE(m_context->settings.PortName, QStringLiteral("COM4"));
    }

    // The port command runs the dialog and shows the port chosen in the status bar.
    void portCommand()
    {
        TEST_STEP(startWith(0, QStringLiteral("COM4")));
        testsupport::MessageRecorder messages(*m_context);
        QVERIFY(showWindow());
        TfMainFrm &window = *m_window;
        QCOMPARE(window.statusPanel(3)->text(), QStringLiteral("Port: COM4"));
        runModal(window, cmd::CommunicationPort, QStringLiteral("fSetPort"), [](QDialog *dialog) {
            QTest::mouseClick(portButton(dialog, 17), Qt::LeftButton);
            QTest::mouseClick(okOf(dialog), Qt::LeftButton);
        });
        QCOMPARE(m_context->settings.PortName, QStringLiteral("COM17"));
        QCOMPARE(window.statusPanel(3)->text(), QStringLiteral("Port: COM17"));
        QVERIFY(messages.messages.isEmpty());
    }

    // The port chosen is in the settings file as soon as the dialog closes, not only
    // when the program ends normally; every other line of the file stays as it was.
    void portChoiceSavedAtOnce_data()
    {
        QTest::addColumn<int>("click");   // 0: none
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("comLine");
        QTest::newRow("another port") << 17 << "btnOk" << QByteArray("Com=COM17");
        QTest::newRow("cancelled") << 17 << "btnCancel" << QByteArray(" Com = COM4 ");
        QTest::newRow("the same port") << 0 << "btnOk" << QByteArray(" Com = COM4 ");
    }
    void portChoiceSavedAtOnce()
    {
        QFETCH(int, click);
        QFETCH(QString, button);
        QFETCH(QByteArray, comLine);
        TEST_STEP(startWith(0, QStringLiteral("COM4")));
        const QString settings = path(QStringLiteral("SysInfo.Ini"));
        QByteArray before = testsupport::readFile(settings);
        before.replace("Com=COM4\r\n", " Com = COM4 \r\n");
        before.replace("[SysInfo]\r\n", "; the cable is on the left\r\n[SysInfo]\r\nPicID = 007\r\n");
        before += "\r\n[Mine]\r\nCom=COM9\r\n";
        QVERIFY(testsupport::writeFile(settings, before));
        startProgram();
        QCOMPARE(m_context->settings.PortName, QStringLiteral("COM4"));
        QVERIFY(showWindow());
        TfMainFrm &window = *m_window;
        runModal(window, cmd::CommunicationPort, QStringLiteral("fSetPort"), [click, button](QDialog *dialog) {
            if (click)
                QTest::mouseClick(portButton(dialog, click), Qt::LeftButton);
            QTest::mouseClick(part<QPushButton>(dialog, button), Qt::LeftButton);
        });
        QByteArray expected = before;
        expected.replace(" Com = COM4 \r\n", comLine + "\r\n");
        QCOMPARE(testsupport::readFile(settings), expected);
        QVERIFY(window.isVisible());
    }

    // ---- read and write dialogs ----

    void cloneDialogTexts_data()
    {
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<QString>("caption");
        for (int language : {0, 1}) {
            const QByteArray suffix = language ? ", translated" : "";
            QTest::newRow("read" + suffix) << "fReadRadio" << language << "Read data From radio";
            QTest::newRow("write" + suffix) << "fWriteRadio" << language << "Write data to radio";
        }
    }

    void cloneDialogTexts()
    {
        QFETCH(QString, dialogName);
        QFETCH(int, languageIndex);
        QFETCH(QString, caption);
        TEST_STEP(shipLanguageFiles());
        TEST_STEP(startWith(languageIndex, QStringLiteral("COM4")));
        testsupport::MessageRecorder messages(*m_context);
        std::unique_ptr<QDialog> dialog;
        if (dialogName == QLatin1String("fReadRadio"))
            dialog = std::make_unique<TfReadRadio>(image(), *m_context);
        else
            dialog = std::make_unique<TfWriteRadio>(*m_document, *m_context);
        dialog->show();
        QCOMPARE(dialog->objectName(), dialogName);
        QString ok = QStringLiteral("&Ok");
        QString cancel = QStringLiteral("&Cancel");
        if (languageIndex > 0) {
            const QByteArray section = dialogName.toLatin1();
            caption = shippedText("Chinese", section, section + ".Caption");
            ok = shippedText("Chinese", section, "btnOk.Caption");
            cancel = shippedText("Chinese", section, "btnCancel.Caption");
            QVERIFY(!caption.isEmpty() && !ok.isEmpty() && !cancel.isEmpty());
        }
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(okOf(dialog.get())->text(), ok);
        QCOMPARE(cancelOf(dialog.get())->text(), cancel);
        QCOMPARE(progressOf(dialog.get())->maximum(), 126);
        QCOMPARE(progressOf(dialog.get())->value(), 0);
        // The port the dialog will use.
        QCOMPARE(part<QLabel>(dialog.get(), QStringLiteral("lbPort"))->text(),
                 languageIndex > 0 ? shippedText("Chinese", dialogName.toLatin1(), "lbPort.Caption")
                                   : QStringLiteral("Port:"));
        QCOMPARE(part<QLabel>(dialog.get(), QStringLiteral("lbPortName"))->text(), QStringLiteral("COM4"));
        QVERIFY(okOf(dialog.get())->isEnabled());
        QVERIFY(messages.messages.isEmpty());
        // Nothing is sent before Ok, and the port is closed with the dialog.
        QTest::mouseClick(cancelOf(dialog.get()), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(messages.messages.isEmpty());
    }

    // The radio holds an image of the other model. While it is read the user sees Ok
    // disabled and the progress moving to its end; "Reading Completed." comes up over
    // the open dialog, the dialog closes itself a moment later, and only then does the
    // main window show the new image.
    void readThroughTheMainWindow()
    {
        TEST_STEP(startRadio(QByteArrayLiteral("4k46")));
        QByteArray radioMemory;
        TEST_STEP(giveRadioAnImage(QStringLiteral("4k46"), QStringLiteral("400 - 520MHz"), 0xF6, &radioMemory));

        QVERIFY(showWindow());
        TfMainFrm &window = *m_window;
        QCOMPARE(window.document()->image().ModelCode, QStringLiteral("4k45"));
        // Bytes the radio does not hold keep what they were.
        testsupport::changeImage(*window.document(), [](RadioImage &image) {
            testsupport::putBytes(image.Bytes, ImageRadioBytes, QByteArray(16, '\x5A'));
        });
        const ImageBytes before = window.document()->image().Bytes;
        // The image came from a file; after the read it no longer does.
        m_context->saveDataFile = [this](QWidget *) { return path(QStringLiteral("old.dat")); };
        QVERIFY(window.DoSaveAs());
        QVERIFY(!window.currentFile().isEmpty());
        QVERIFY(!window.document()->isModified());
        QWidget *gridBefore = window.child(cmd::MemoryChannel);
        QVERIFY(gridBefore);

        TfReadRadio *dialog = nullptr;
        QList<int> progress;
        QList<bool> okWhileReading;
        QList<Snapshot> seen;
        bool imageUntouchedAtMessage = false;
        bool gridUntouchedAtMessage = false;
        testsupport::MessageRecorder messages(*m_context);
        m_context->showMessage = [&](const QString &, const QString &text, int) {
            seen.append({text, dialog && dialog->isVisible(), dialog ? progressOf(dialog)->value() : -1,
                         dialog && okOf(dialog)->isEnabled()});
            imageUntouchedAtMessage = window.document()->image().Bytes == before;
            gridUntouchedAtMessage = window.child(cmd::MemoryChannel) == gridBefore;
            return int(MsgOk);
        };
        runModal(window, cmd::ReadFromRadio, QStringLiteral("fReadRadio"), [&](QDialog *d) {
            dialog = qobject_cast<TfReadRadio *>(d);
            connect(progressOf(d), &QProgressBar::valueChanged, d, [&, d](int value) {
                progress.append(value);
                okWhileReading.append(okOf(d)->isEnabled());
            });
            QVERIFY(okOf(d)->isEnabled());
            QTest::mouseClick(okOf(d), Qt::LeftButton);
            QVERIFY(!okOf(d)->isEnabled());
        });

        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].text, QStringLiteral("Reading Completed."));
        QVERIFY(seen[0].dialogVisible);
        QCOMPARE(seen[0].progress, 126);
        QVERIFY(!seen[0].okEnabled);
        QVERIFY(imageUntouchedAtMessage);
        QVERIFY(gridUntouchedAtMessage);

        // The bar moved a block at a time up to its end, with Ok disabled all along.
        QVERIFY(progress.size() > 100);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QCOMPARE(progress.last(), 126);
        QVERIFY(!okWhileReading.contains(true));

        // The image, the model and the main window are the radio's now.
        QCOMPARE(radioPart(window.document()->image().Bytes), radioMemory);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(window.document()->image().Bytes.data()) + ImageRadioBytes, 16),
                 QByteArray(16, '\x5A'));
        QCOMPARE(window.document()->image().ModelCode, QStringLiteral("4k46"));
        QVERIFY(window.document()->isModified());
        QVERIFY(window.currentFile().isEmpty());
        // No file, and changes not saved.
        QCOMPARE(testsupport::shownTitle(&window), m_context->productName + m_context->versionText + QLatin1Char('*'));
        QCOMPARE(window.statusPanel(4)->text(), QStringLiteral("ZE-4K(MHF)"));
        QVERIFY(window.child(cmd::MemoryChannel));
        QVERIFY(window.child(cmd::MemoryChannel) != gridBefore);
        QVERIFY(!m_radio->inProgrammingMode());
    }

    void readAsksToSaveTheChangesFirst_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");      // to "Do you wish to save the changes?"
        QTest::addColumn<QString>("saveAs");  // the save dialog's answer; empty: cancelled
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("reads");
        QTest::newRow("no changes: no question") << false << int(MsgNo) << "" << false << true;
        QTest::newRow("changes not saved") << true << int(MsgNo) << "" << false << true;
        QTest::newRow("changes saved") << true << int(MsgYes) << "saved.dat" << true << true;
        QTest::newRow("save cancelled: no read") << true << int(MsgYes) << "" << false << false;
        QTest::newRow("save failed: no read") << true << int(MsgYes) << "no-such-folder/saved.dat" << false << false;
    }

    // A read replaces the image: unsaved changes are offered for saving first, as New
    // and Open offer them, and a save that does not happen cancels the read.
    void readAsksToSaveTheChangesFirst()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, saved);
        QFETCH(bool, reads);
        TEST_STEP(startRadio());
        QByteArray radioMemory;
        TEST_STEP(giveRadioAnImage(QStringLiteral("4k45"), QStringLiteral("400 - 470MHz"), 0xF5, &radioMemory));
        QVERIFY(showWindow());
        TfMainFrm &window = *m_window;
        if (modified) {
            window.document()->changeChannel(12, EditName::channelField(12, FieldRxFrequency), [](RadioImage &image) {
                WriteChannelField(image, 12, FieldRxFrequency, QStringLiteral("433.5"));
            });
        }
        QCOMPARE(window.document()->isModified(), modified);
        const ImageBytes before = window.document()->image().Bytes;
        int saveDialogs = 0;
        m_context->saveDataFile = [&](QWidget *) {
            ++saveDialogs;
            return saveAs.isEmpty() ? QString() : path(saveAs);
        };
        testsupport::MessageRecorder messages(*m_context);
        messages.answers = {answer};
        runModal(window, cmd::ReadFromRadio, reads ? QStringLiteral("fReadRadio") : QString(),
                 [](QDialog *d) { QTest::mouseClick(okOf(d), Qt::LeftButton); });

        QStringList texts;
        for (const auto &m : messages.messages)
            texts << m.text;
        QCOMPARE(texts.value(0), modified ? QStringLiteral("Do you wish to save the changes?")
                                          : QStringLiteral("Reading Completed."));
        QCOMPARE(saveDialogs, modified && answer == MsgYes ? 1 : 0);
        if (saved) {
            // The file holds the changes; the read that followed took the radio's image.
            RadioImage file = StartImage();
            QVERIFY(ReadDataFile(path(saveAs), file).ok());
            TChannel channel;
            QVERIFY(DecodeChannel(file, 12, channel));
            QCOMPARE(channel.RxFrequency, 433.5);
        }
        if (reads) {
            QCOMPARE(texts.last(), QStringLiteral("Reading Completed."));
            QCOMPARE(radioPart(window.document()->image().Bytes), radioMemory);
            QVERIFY(window.currentFile().isEmpty());
        } else {
            // The changes stay, unsaved, and nothing was sent to the radio.
            QVERIFY(window.document()->image().Bytes == before);
            QVERIFY(window.document()->isModified());
            QVERIFY(m_radio->tracedBytes(TraceEntry::HostToRadio).isEmpty());
            QVERIFY(!texts.contains(QStringLiteral("Reading Completed.")));
        }
    }

    // A backup that cannot be written shows in the status bar; the read still completes.
    void failedBackupIsShownAndTheReadCompletes()
    {
        TEST_STEP(startRadio());
        QDir(AppPaths::backupDir()).removeRecursively();
        QVERIFY(testsupport::writeFile(QDir::cleanPath(AppPaths::backupDir()), "a file, not a folder"));
        QVERIFY(showWindow());
        TfMainFrm &window = *m_window;
        QVERIFY(window.statusPanel(6)->text().isEmpty());
        testsupport::MessageRecorder messages(*m_context);
        runModal(window, cmd::ReadFromRadio, QStringLiteral("fReadRadio"),
                 [](QDialog *d) { QTest::mouseClick(okOf(d), Qt::LeftButton); });
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].text, QStringLiteral("Reading Completed."));
        QVERIFY(window.document()->isModified());
        QVERIFY2(window.statusPanel(6)->text().startsWith(QStringLiteral("Cannot create the backup folder")),
                 qPrintable(window.statusPanel(6)->text()));
    }

    // A read that cannot start reports nothing to the main window.
    void failedReadLeavesTheMainWindowAlone()
    {
        TEST_STEP(startWith(0, QStringLiteral("COM7")));
        QVERIFY(showWindow());
        TfMainFrm &window = *m_window;
        m_context->settings.PortName = QStringLiteral("COM7");
        m_context->saveDataFile = [this](QWidget *) { return path(QStringLiteral("kept.dat")); };
        QVERIFY(window.DoSaveAs());
        const QString file = window.currentFile();
        QWidget *grid = window.child(cmd::MemoryChannel);
        const ImageBytes before = window.document()->image().Bytes;
        testsupport::MessageRecorder messages(*m_context);
        // Nobody presses anything: the dialog ends by itself after its message.
        runModal(window, cmd::ReadFromRadio, QStringLiteral("fReadRadio"), [](QDialog *) {});
        QCOMPARE(messages.messages.size(), 1);
        // The system's message, then the port and why it could not be opened.
        QVERIFY2(messages.messages[0].text.startsWith(QStringLiteral("Cannot Open Commcmication Port.\nCOM7: "))
                     && messages.messages[0].text.endsWith(QStringLiteral("no-device-7: ") + QString::fromLocal8Bit(std::strerror(ENOENT))),
                 qPrintable(messages.messages[0].text));
        QCOMPARE(window.currentFile(), file);
        QCOMPARE(window.child(cmd::MemoryChannel), grid);
        QVERIFY(window.document()->image().Bytes == before);
        QVERIFY(!window.document()->isModified());
    }

    void portFailureClosesTheDialog_data()
    {
        QTest::addColumn<QString>("dialogName");
        QTest::newRow("read") << "fReadRadio";
        QTest::newRow("write") << "fWriteRadio";
    }

    // A port that cannot be opened: the message, then the dialog closes by itself.
    void portFailureClosesTheDialog()
    {
        QFETCH(QString, dialogName);
        TEST_STEP(startWith(0, QStringLiteral("COM7")));
        std::unique_ptr<QDialog> dialog;
        if (dialogName == QLatin1String("fReadRadio"))
            dialog = std::make_unique<TfReadRadio>(image(), *m_context);
        else
            dialog = std::make_unique<TfWriteRadio>(*m_document, *m_context);
        testsupport::MessageRecorder messages(*m_context);
        dialog->show();
        QCOMPARE(part<QLabel>(dialog.get(), QStringLiteral("lbPortName"))->text(), QStringLiteral("COM7 (not connected)"));
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].caption, QStringLiteral("Confirmation"));
        // The system's message, then the port and why it could not be opened.
        QVERIFY2(messages.messages[0].text.startsWith(QStringLiteral("Cannot Open Commcmication Port.\nCOM7: "))
                     && messages.messages[0].text.endsWith(QStringLiteral("no-device-7: ") + QString::fromLocal8Bit(std::strerror(ENOENT))),
                 qPrintable(messages.messages[0].text));
        QCOMPARE(messages.messages[0].kind, int(MsgInformation));
        QVERIFY(dialog->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), CloneTimeoutMs);
        QCOMPARE(messages.messages.size(), 1);
        if (auto *read = qobject_cast<TfReadRadio *>(dialog.get()))
            QVERIFY(!read->readCompleted());
    }

    // After "Writing Completed." the dialog stays open with Ok enabled and the bar
    // back at 0, and Ok writes again; Cancel then closes it at once.
    void writeStaysOpenAndWritesAgain()
    {
        TEST_STEP(startRadio());
        change([&](RadioImage &image) { WriteChannelField(image, 3, FieldRxFrequency, QStringLiteral("433.125")); });
        QList<Snapshot> seen;
        TfWriteRadio dialog(*m_document, *m_context);
        testsupport::MessageRecorder recorder(*m_context);   // removes the handler below at the end
        m_context->showMessage = [&](const QString &, const QString &text, int) {
            seen.append({text, dialog.isVisible(), progressOf(&dialog)->value(), okOf(&dialog)->isEnabled()});
            return int(MsgOk);
        };
        QSignalSpy written(&dialog.session(), &WriteSession::writeCompleted);
        QList<int> progress;
        connect(progressOf(&dialog), &QProgressBar::valueChanged, &dialog, [&](int v) { progress.append(v); });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        for (int round = 1; round <= 2; ++round) {
            progress.clear();
            QTest::mouseClick(okOf(&dialog), Qt::LeftButton);
            QVERIFY(!okOf(&dialog)->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(written.size() == round || !dialog.isVisible(), CloneTimeoutMs);
            QVERIFY2(written.size() == round, qPrintable(seen.isEmpty() ? QString() : seen.last().text));
            QCOMPARE(seen.size(), round);
            QCOMPARE(seen.last().text, QStringLiteral("Writing Completed."));
            QVERIFY(seen.last().dialogVisible);
            QCOMPARE(seen.last().progress, 126);
            QVERIFY(!seen.last().okEnabled);
            QVERIFY(progress.size() > 100);
            QVERIFY(std::is_sorted(progress.begin(), progress.end() - 1));
            QCOMPARE(progress.last(), 0);
            QVERIFY(dialog.isVisible());
            QVERIFY(okOf(&dialog)->isEnabled());
            QCOMPARE(progressOf(&dialog)->value(), 0);
            QCOMPARE(m_radio->memory(), radioPart(image().Bytes));
            // The radio takes the end byte off its line in its own time.
            QTRY_VERIFY(!m_radio->inProgrammingMode());
        }
        // Still open well after a dialog that closes itself would have gone: only the
        // user closes it.
        QTest::qWait(CloseDelayMs + MarginMs);
        QVERIFY(dialog.isVisible());
        QCOMPARE(seen.size(), 2);

        QTest::mouseClick(cancelOf(&dialog), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.session().isPortOpen());
    }

    void writeCommand()
    {
        TEST_STEP(startRadio());
        QVERIFY(showWindow());
        TfMainFrm &window = *m_window;
        testsupport::changeImage(*window.document(), [](RadioImage &image) {
            WriteChannelField(image, 3, FieldRxFrequency, QStringLiteral("433.125"));
        });
        testsupport::MessageRecorder messages(*m_context);
        runModal(window, cmd::WriteToRadio, QStringLiteral("fWriteRadio"), [](QDialog *d) {
            auto *dialog = qobject_cast<TfWriteRadio *>(d);
            connect(&dialog->session(), &WriteSession::writeCompleted, d, [d] {
                QTimer::singleShot(0, d, [d] { QTest::mouseClick(cancelOf(d), Qt::LeftButton); });
            });
            QTest::mouseClick(okOf(d), Qt::LeftButton);
        });
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].text, QStringLiteral("Writing Completed."));
        QCOMPARE(m_radio->memory(), radioPart(window.document()->image().Bytes));
    }

    void writeStoppedPartWay_data()
    {
        QTest::addColumn<QString>("fault");     // silent: no answer; pull: the cable is pulled; wrong: a NAK;
                                            // line: a line error
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<bool>("partly");       // blocks were written before it stopped
        QTest::newRow("silent at the handshake") << "silent" << "handshake" << 0 << false;
        QTest::newRow("silent at the first block") << "silent" << "write:0" << 0 << false;
        QTest::newRow("silent after 40 blocks") << "silent" << "write:40" << 0 << true;
        QTest::newRow("a NAK after 10 blocks") << "wrong" << "write:10" << 0 << true;
        QTest::newRow("cable pulled after 60 blocks") << "pull" << "write:60" << 0 << true;
        QTest::newRow("a line error after 30 blocks") << "line" << "write:30" << 0 << true;
        QTest::newRow("silent after 40 blocks, translated") << "silent" << "write:40" << 1 << true;
        QTest::newRow("silent at the handshake, translated") << "silent" << "handshake" << 1 << false;
    }

    // A write that stops after the radio has taken blocks of the image says, after the
    // usual message, that the radio holds part of the new configuration; one that stops
    // before any block keeps the usual message alone.
    void writeStoppedPartWay()
    {
        QFETCH(QString, fault);
        QFETCH(QString, step);
        QFETCH(int, languageIndex);
        QFETCH(bool, partly);
        RadioFaults faults;
        const std::optional<RadioStep> at = RadioStep::parse(step);
        QVERIFY(at);
        if (fault == QLatin1String("silent"))
            faults.silentAt.append(*at);
        else if (fault == QLatin1String("wrong"))
            faults.wrongAckAt.append(*at);
        else if (fault == QLatin1String("line"))
            faults.lineErrorAt.append(*at);
        else
            faults.cablePullAt = at;
        TEST_STEP(shipLanguageFiles());
        TEST_STEP(startRadio(QByteArray(), faults));
        TEST_STEP(startWith(languageIndex, QStringLiteral("COM5")));
        QString usual = QStringLiteral("Please check all connections and communication port settings.");
        QString second = QStringLiteral(
            "The radio now holds part of the new configuration: write it again before using the radio.");
        if (languageIndex > 0) {
            usual = shippedText("Chinese", "Language", "ComError");
            second = shippedText("Chinese", "Language", "WritePartly");
            QVERIFY(!second.isEmpty());
        }
        testsupport::MessageRecorder messages(*m_context);
        TfWriteRadio dialog(*m_document, *m_context);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(okOf(&dialog), Qt::LeftButton);
        QTRY_VERIFY2_WITH_TIMEOUT(!messages.messages.isEmpty(), qPrintable(linkReport(messages)), CloneTimeoutMs);
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].text, partly ? usual + QLatin1Char('\n') + second : usual);
        QCOMPARE(dialog.session().partlyWritten(), partly);
        if (fault == QLatin1String("line")) {
            // The block whose sending failed is dropped, not sent when the line works again.
            const auto noted = [this](const char *text) {
                for (const TraceEntry &entry : m_radio->trace()) {
                    if (entry.direction == TraceEntry::Note && entry.bytes.startsWith(text))
                        return true;
                }
                return false;
            };
            QTRY_VERIFY_WITH_TIMEOUT(noted("the line works again"), CloneTimeoutMs);
            QTest::qWait(MarginMs);
            QByteArray afterError;
            bool past = false;
            for (const TraceEntry &entry : m_radio->trace()) {
                past = past || (entry.direction == TraceEntry::Note && entry.bytes.startsWith("line error after"));
                if (past && entry.direction == TraceEntry::HostToRadio)
                    afterError += entry.bytes;
            }
            QVERIFY2(afterError.isEmpty(), afterError.toHex(' ').constData());
        }
    }

    void cancelStopsAtOnce_data()
    {
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("read, Cancel") << "fReadRadio" << false;
        QTest::newRow("read, close box") << "fReadRadio" << true;
        QTest::newRow("write, Cancel") << "fWriteRadio" << false;
        QTest::newRow("write, close box") << "fWriteRadio" << true;
    }

    // In the middle of a clone Cancel (or the close box) closes the dialog at once,
    // closes the port and sends nothing more; a cancelled read changes nothing.
    void cancelStopsAtOnce()
    {
        QFETCH(QString, dialogName);
        QFETCH(bool, closeBox);
        TEST_STEP(startRadio());
        const ImageBytes before = image().Bytes;
        testsupport::MessageRecorder messages(*m_context);
        std::unique_ptr<QDialog> dialog;
        auto *line = new CountingLine;
        if (dialogName == QLatin1String("fReadRadio")) {
            auto read = std::make_unique<TfReadRadio>(image(), *m_context);
            read->session().setLine(line);
            dialog = std::move(read);
        } else {
            auto write = std::make_unique<TfWriteRadio>(*m_document, *m_context);
            write->session().setLine(line);
            dialog = std::move(write);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The user closes the dialog as the bar shows the 20th block; a block takes
        // only a moment against the virtual radio, so the test acts on the bar itself.
        QDialog *d = dialog.get();
        bool closing = false;
        int framesAtClose = -1;
        connect(progressOf(d), &QProgressBar::valueChanged, d, [d, closeBox, line, &closing, &framesAtClose](int value) {
            if (value != 20 || closing)
                return;
            closing = true;
            QTimer::singleShot(0, d, [d, closeBox, line, &framesAtClose] {
                framesAtClose = line->frames;
                if (closeBox)
                    d->close();
                else
                    QTest::mouseClick(cancelOf(d), Qt::LeftButton);
            });
        });
        QTest::mouseClick(okOf(d), Qt::LeftButton);
        QTRY_VERIFY2_WITH_TIMEOUT(!d->isVisible(), qPrintable(linkReport(messages)), CloneTimeoutMs);
        QVERIFY(closing);
        QVERIFY2(progressOf(d)->value() < 126, qPrintable(linkReport(messages)));
        if (auto *read = qobject_cast<TfReadRadio *>(dialog.get())) {
            QVERIFY(!read->session().isPortOpen());
            QVERIFY2(!read->readCompleted(), qPrintable(linkReport(messages)));
        } else {
            QVERIFY(!qobject_cast<TfWriteRadio *>(dialog.get())->session().isPortOpen());
        }
        // The radio may still be taking in the frame that was on its way; once it has
        // answered that, nothing more arrives, not even the end byte: a session that
        // went on would have sent its next frame at that answer.
        QTRY_VERIFY_WITH_TIMEOUT(radioHasAnswered(), CloneTimeoutMs);
        QTest::qWait(MarginMs);
        const QByteArray sent = m_radio->tracedBytes(TraceEntry::HostToRadio);
        QTest::qWait(MarginMs);
        const QByteArray later = m_radio->tracedBytes(TraceEntry::HostToRadio).mid(sent.size());
        QVERIFY2(later.isEmpty(), later.toHex().constData());
        // Not a frame was handed to the line once the dialog was closed.
        QCOMPARE(line->frames, framesAtClose);
        // The radio was left where the transfer stopped.
        QVERIFY(m_radio->inProgrammingMode());
        QVERIFY(messages.messages.isEmpty());
        if (dialogName == QLatin1String("fReadRadio")) {
            QVERIFY(image().Bytes == before);
        }
    }

    // The first line error of a read schedules a silent restart. Cancel before it is
    // due ends the read for good: no new handshake, no message.
    void cancelWhileARestartIsDue()
    {
        RadioFaults faults;
        faults.cablePullAt = RadioStep::parse(QStringLiteral("read:4"));
        TEST_STEP(startRadio(QByteArray(), faults));
        testsupport::MessageRecorder messages(*m_context);
        TfReadRadio dialog(image(), *m_context);
        QSignalSpy lineErrors(&dialog.session().line(), &Line::lineError);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(okOf(&dialog), Qt::LeftButton);
        QSignalSpy okChanges(&dialog.session(), &CloneSession::canStartAttemptChanged);
        QTRY_VERIFY2_WITH_TIMEOUT(!lineErrors.isEmpty(), qPrintable(linkReport(messages)), CloneTimeoutMs);
        QElapsedTimer sinceError;
        sinceError.start();
        QVERIFY(dialog.isVisible());
        QTest::mouseClick(cancelOf(&dialog), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // Past the moment the restart was due, had it still come: a restart begins by
        // enabling Ok for the new attempt.
        QTest::qWait(qMax<qint64>(0, RestartDelayMs + MarginMs - sinceError.elapsed()));
        QVERIFY2(okChanges.isEmpty(), qPrintable(linkReport(messages)));
        QVERIFY2(messages.messages.isEmpty(), qPrintable(linkReport(messages)));
        QVERIFY(!dialog.session().isPortOpen());
        QVERIFY(!dialog.readCompleted());
        QVERIFY(!okOf(&dialog)->isEnabled());
    }

    void lineErrorRestartsTheReadOnce_data()
    {
        QTest::addColumn<QStringList>("steps");   // where the line fails, in the order they come
        QTest::addColumn<bool>("completes");
        QTest::newRow("one line error: a silent restart") << QStringList{"readack:5"} << true;
        QTest::newRow("a second line error ends the read") << QStringList{"readack:5", "readack:40"} << false;
    }

    // The first line error of a showing restarts the read from the handshake on, on the
    // same port, and the user sees only how the read ended; a second one in the same
    // showing ends the read, and the image stays as it was.
    void lineErrorRestartsTheReadOnce()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, completes);
        RadioFaults faults;
        for (const QString &step : std::as_const(steps))
            faults.lineErrorAt.append(*RadioStep::parse(step));
        TEST_STEP(startRadio(QByteArray(), faults));
        QByteArray radioMemory;
        TEST_STEP(giveRadioAnImage(QStringLiteral("4k45"), QStringLiteral("400 - 470MHz"), 0xF5, &radioMemory));
        QVERIFY(showWindow());
        TfMainFrm &window = *m_window;
        const ImageBytes before = window.document()->image().Bytes;
        testsupport::MessageRecorder messages(*m_context);
        int lineErrors = 0;
        runModal(window, cmd::ReadFromRadio, QStringLiteral("fReadRadio"), [&lineErrors](QDialog *d) {
            const Line &line = qobject_cast<TfReadRadio *>(d)->session().line();
            connect(&line, &Line::lineError, d, [&lineErrors] { ++lineErrors; });
            QTest::mouseClick(okOf(d), Qt::LeftButton);
        });

        // Every line error the radio made was seen by the program.
        int made = 0;
        for (const TraceEntry &entry : m_radio->trace())
            made += entry.direction == TraceEntry::Note && entry.bytes.startsWith("line error after") ? 1 : 0;
        QCOMPARE(made, int(steps.size()));
        QCOMPARE(lineErrors, int(steps.size()));
        // The restart said "PROGRAM" again on the port it had.
        QCOMPARE(m_radio->tracedBytes(TraceEntry::HostToRadio).count("PROGRAM"), 2);
        QStringList texts;
        for (const auto &m : messages.messages)
            texts << m.text;
        if (completes) {
            QCOMPARE(texts, QStringList{QStringLiteral("Reading Completed.")});
            QCOMPARE(radioPart(window.document()->image().Bytes), radioMemory);
            QVERIFY(window.document()->isModified());
        } else {
            QCOMPARE(texts,
                     QStringList{QStringLiteral("Please check all connections and communication port settings.")});
            QVERIFY(window.document()->image().Bytes == before);
            QVERIFY(!window.document()->isModified());
        }
    }

    void strayByteEndsTheRead_data()
    {
        QTest::addColumn<bool>("separate");
        QTest::newRow("in the same write as the reply") << false;
        QTest::newRow("in a write of its own") << true;
    }

    // A stray byte with a block's reply would shift that block in the image: the read
    // ends as a time-out ends it, and the image stays as it was.
    void strayByteEndsTheRead()
    {
        QFETCH(bool, separate);
        RadioFaults faults;
        faults.strayBeforeAt.append(*RadioStep::parse(QStringLiteral("read:5")));
        faults.straySeparate = separate;
        TEST_STEP(startRadio(QByteArray("4k46"), faults));
        QVERIFY(showWindow());
        TfMainFrm &window = *m_window;
        const ImageBytes before = window.document()->image().Bytes;
        testsupport::MessageRecorder messages(*m_context);
        runModal(window, cmd::ReadFromRadio, QStringLiteral("fReadRadio"),
                 [](QDialog *d) { QTest::mouseClick(okOf(d), Qt::LeftButton); });
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].text,
                 QStringLiteral("Please check all connections and communication port settings."));
        QVERIFY(window.document()->image().Bytes == before);
        QCOMPARE(window.document()->image().ModelCode, QStringLiteral("4k45"));
        QVERIFY(!window.document()->isModified());
    }

    void haltedAttemptKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QByteArray>("radioModel");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("okAfter");
        QTest::addColumn<QString>("status");   // under the bar of the write window
        QTest::newRow("read, unknown model") << "fReadRadio" << QByteArray("zz99") << "Model Type Wrong." << false
                                             << QString();
        QTest::newRow("write, other model, not forced")
            << "fWriteRadio" << QByteArray("4k46") << "Do you wish to Force write data?" << true
            << "Not written: the radio is another model.";
    }

    // An attempt that stops where only the user can end it leaves the dialog open;
    // Cancel closes it. The read's Ok stays disabled; the write says what happened
    // and Ok tries again.
    void haltedAttemptKeepsTheDialogOpen()
    {
        QFETCH(QString, dialogName);
        QFETCH(QByteArray, radioModel);
        QFETCH(QString, message);
        QFETCH(bool, okAfter);
        QFETCH(QString, status);
        TEST_STEP(startRadio(radioModel));
        testsupport::MessageRecorder messages(*m_context);   // answers No
        std::unique_ptr<QDialog> dialog;
        CloneSession *session = nullptr;
        if (dialogName == QLatin1String("fReadRadio")) {
            auto read = std::make_unique<TfReadRadio>(image(), *m_context);
            session = &read->session();
            dialog = std::move(read);
        } else {
            auto write = std::make_unique<TfWriteRadio>(*m_document, *m_context);
            session = &write->session();
            dialog = std::move(write);
        }
        QSignalSpy halted(session, &CloneSession::halted);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTest::mouseClick(okOf(dialog.get()), Qt::LeftButton);
        QTRY_VERIFY2_WITH_TIMEOUT(!halted.isEmpty() || !dialog->isVisible(), qPrintable(linkReport(messages)),
                                  CloneTimeoutMs);
        QVERIFY2(halted.size() == 1, qPrintable(linkReport(messages)));
        QCOMPARE(messages.messages.size(), 1);
        QCOMPARE(messages.messages[0].text, message);
        // Past the moment a dialog closes itself after a failed attempt.
        QTest::qWait(CloseDelayMs + MarginMs);
        QVERIFY(dialog->isVisible());
        QCOMPARE(okOf(dialog.get())->isEnabled(), okAfter);
        if (!status.isEmpty())
            QCOMPARE(part<QLabel>(dialog.get(), QStringLiteral("lbStatus"))->text(), status);
        QTest::mouseClick(cancelOf(dialog.get()), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }

    // After the read-back of a verified write, whether it failed (the first) or found
    // what was sent (the second), the write has its port again and Ok writes again; Ok is
    // disabled through every read-back.
    void writesAgainAfterTheReadBack()
    {
        RadioFaults faults;
        faults.silentAt.append(*RadioStep::parse(QStringLiteral("read:5")));   // the first time only
        TEST_STEP(startRadio(QByteArray(), faults));
        testsupport::MessageRecorder messages(*m_context);
        TfWriteRadio dialog(*m_document, *m_context);
        part<QCheckBox>(&dialog, QStringLiteral("cxVerify"))->setChecked(true);
        QSignalSpy verified(&dialog, &TfWriteRadio::verified);
        QList<bool> okWhileReadingBack;
        connect(&dialog.readBack(), &CloneSession::progressChanged, &dialog,
                [&] { okWhileReadingBack.append(okOf(&dialog)->isEnabled()); });
        // The differences window is closed as soon as it is up.
        QTimer closer;
        connect(&closer, &QTimer::timeout, &dialog, [] {
            if (auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                window && window->objectName() == QLatin1String("fDiff"))
                window->accept();
        });
        closer.start(20);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (int round = 1; round <= 2; ++round) {
            QTest::mouseClick(okOf(&dialog), Qt::LeftButton);
            QTRY_VERIFY2_WITH_TIMEOUT(verified.size() == round, qPrintable(linkReport(messages)), CloneTimeoutMs);
            QTRY_VERIFY2(okOf(&dialog)->isEnabled(), qPrintable(linkReport(messages)));
            QVERIFY(dialog.session().isPortOpen());
        }
        QVERIFY(okWhileReadingBack.size() > 10);
        QVERIFY(!okWhileReadingBack.contains(true));
        QStringList texts;
        for (const auto &m : messages.messages)
            texts << m.text;
        QCOMPARE(texts, QStringList({"Writing Completed.",
                                     "Please check all connections and communication port settings.",
                                     "Writing Completed."}));
        QCOMPARE(m_radio->memory(), radioPart(image().Bytes));
    }

    void writeTriedAgain_data()
    {
        QTest::addColumn<QByteArray>("radioModel");
        QTest::addColumn<QString>("lineErrorAt");
        QTest::addColumn<QList<int>>("answers");   // to the messages, in their order
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("status");       // after the first attempt
        const QString usual = QStringLiteral("Please check all connections and communication port settings.");
        const QString second = QStringLiteral("The radio now holds part of the new configuration: write it again "
                                              "before using the radio.");
        QTest::newRow("a line error after 30 blocks")
            << QByteArray() << "write:30" << QList<int>{}
            << QStringList{usual + QLatin1Char('\n') + second, "Writing Completed."} << usual + QLatin1Char(' ') + second;
        QTest::newRow("other model: No, then Yes")
            << QByteArray("4k46") << QString() << QList<int>{MsgNo, MsgYes}
            << QStringList{"Do you wish to Force write data?", "Do you wish to Force write data?", "Writing Completed."}
            << "Not written: the radio is another model.";
    }

    // After a failure that leaves the write window open, or a No to the force question,
    // the window says what happened and Ok writes again; the status follows the new try.
    void writeTriedAgain()
    {
        QFETCH(QByteArray, radioModel);
        QFETCH(QString, lineErrorAt);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, messages);
        QFETCH(QString, status);
        RadioFaults faults;
        if (!lineErrorAt.isEmpty())
            faults.lineErrorAt.append(*RadioStep::parse(lineErrorAt));
        TEST_STEP(startRadio(radioModel, faults));
        change([&](RadioImage &image) { WriteChannelField(image, 3, FieldRxFrequency, QStringLiteral("433.125")); });
        testsupport::MessageRecorder recorder(*m_context);
        recorder.answers = answers;
        TfWriteRadio dialog(*m_document, *m_context);
        QSignalSpy halted(&dialog.session(), &CloneSession::halted);
        QSignalSpy completed(&dialog.session(), &WriteSession::writeCompleted);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *lbStatus = part<QLabel>(&dialog, QStringLiteral("lbStatus"));
        QVERIFY(lbStatus->text().isEmpty());
        QTest::mouseClick(okOf(&dialog), Qt::LeftButton);
        QTRY_VERIFY2_WITH_TIMEOUT(!halted.isEmpty(), qPrintable(linkReport(recorder)), CloneTimeoutMs);
        QTRY_COMPARE(lbStatus->text(), status);
        QVERIFY(okOf(&dialog)->isEnabled());
        QVERIFY(dialog.isVisible());

        // The line works again, or the user has changed his mind.
        QTest::qWait(RestartDelayMs);
        QTest::mouseClick(okOf(&dialog), Qt::LeftButton);
        QVERIFY(lbStatus->text().isEmpty());
        QTRY_VERIFY2_WITH_TIMEOUT(!completed.isEmpty(), qPrintable(linkReport(recorder)), CloneTimeoutMs);
        QCOMPARE(lbStatus->text(), QStringLiteral("Writing Completed."));
        QStringList texts;
        for (const auto &m : recorder.messages)
            texts << m.text;
        QCOMPARE(texts, messages);
        QCOMPARE(m_radio->memory(), radioPart(image().Bytes));
    }
};

QTEST_MAIN(TestLinkDialogs)
#include "tst_linkdialogs.moc"
