// One image written to several radios at once: ze4k-cli write with several --port
// against virtual radios as programs of their own (all completing, one failing in each
// way while the others complete, ports refused before anything is sent), and the
// window program's Write To Several Radios dialog against two virtual radios.
#include "severalsupport.h"
#include "editors/writeseveraldialog.h"
#include "image/datafile.h"
#include "image/imagedocument.h"
#include "image/imagemap.h"
#include "image/settingsblock.h"
#include "virtualradio.h"
#include <QApplication>
#include <QDateTime>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using testsupport::readFile;
using testsupport::rowPart;
using testsupport::startButton;
using testsupport::statuses;
using testsupport::tickAndStart;
using testsupport::ticked;
using Radio = testsupport::RadioProcess;

constexpr int Header = FileHeaderSize;
constexpr int Stamp = imagemap::WriteTime;
constexpr int StampSize = imagemap::WriteTimeSize;

// The radio memory a data file holds, without the write time a write stamps.
QByteArray unstamped(const QByteArray &file)
{
    QByteArray memory = file.mid(Header, imagemap::RadioBytes);
    return memory.size() < Stamp + StampSize ? memory : memory.remove(Stamp, StampSize);
}

} // namespace

class TestWriteSeveral : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_cli;
    QString m_image;   // a 4k45 data file with channels and settings
    QDateTime m_toolStarted, m_toolEnded;

    std::unique_ptr<WindowContext> m_context;
    std::unique_ptr<testsupport::MessageRecorder> m_messages;
    std::unique_ptr<ImageDocument> m_document;
    std::unique_ptr<TfWriteSeveral> m_dialog;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The dialog over an image with a setting changed, with COM5 and COM6 on the two
    // radios and every other port up to COM20 mapped to a device that is not there.
    TfWriteSeveral *openDialog(const QTemporaryDir &dir, const VirtualRadio &first, const VirtualRadio &second)
    {
        return openDialog(dir, {first.devicePath(), second.devicePath()});
    }
    // The same with COM5 on, COM6 and so on over the devices given.
    TfWriteSeveral *openDialog(const QTemporaryDir &dir, const QStringList &devices)
    {
        setUpPorts(dir, devices);
        return reopenDialog();
    }
    // SysInfo.Ini in dir with COM5 the current port, COM5, COM6 and so on over the
    // devices given and every other port up to COM20 mapped to a device that is not
    // there; a window context anew over it.
    void setUpPorts(const QTemporaryDir &dir, const QStringList &devices)
    {
        QVERIFY(testsupport::writePortSettings(dir.path(), devices));
        m_dialog.reset();
        m_messages.reset();
        m_context = testsupport::freshContext(dir.path());
        m_messages = std::make_unique<testsupport::MessageRecorder>(*m_context);
    }
    // The write dialog anew over the same settings.
    TfWriteSeveral *reopenDialog()
    {
        m_dialog.reset();
        m_document = std::make_unique<ImageDocument>(StartImage());
        m_document->changeSettings(EditName::inWindow(QStringLiteral("fOptFun")),
                                   [](RadioImage &image) { image[setting::SquelchLevel] = 3; });
        m_dialog = std::make_unique<TfWriteSeveral>(*m_document, *m_context);
        m_dialog->show();
        return m_dialog.get();
    }
    // Two radios at the cable's speed, both being written from the dialog (in programming
    // mode); null when they did not start or were not reached.
    std::unique_ptr<VirtualRadio> m_paced[2];
    TfWriteSeveral *writeAtCableSpeed(const QTemporaryDir &dir)
    {
        RadioOptions paced;
        paced.wire = true;
        for (std::unique_ptr<VirtualRadio> &radio : m_paced) {
            radio = std::make_unique<VirtualRadio>(paced);
            if (!radio->start())
                return nullptr;
        }
        VirtualRadio &first = *m_paced[0], &second = *m_paced[1];
        TfWriteSeveral *dialog = openDialog(dir, first, second);
        tickAndStart(dialog);
        if (QTest::currentTestFailed())
            return nullptr;
        const bool reached = QTest::qWaitFor(
            [&] { return first.inProgrammingMode() && second.inProgrammingMode(); }, 10000);
        return reached && !QTest::currentTestFailed() ? dialog : nullptr;
    }
    // Whether, once what was on the wire is in, nothing more comes to either radio: no
    // block, no end byte.
    static bool nothingMoreSent(const VirtualRadio &first, const VirtualRadio &second)
    {
        QTest::qWait(300);
        const qsizetype sentFirst = first.tracedBytes(TraceEntry::HostToRadio).size();
        const qsizetype sentSecond = second.tracedBytes(TraceEntry::HostToRadio).size();
        QTest::qWait(600);
        return first.tracedBytes(TraceEntry::HostToRadio).size() == sentFirst
               && second.tracedBytes(TraceEntry::HostToRadio).size() == sentSecond && first.inProgrammingMode()
               && second.inProgrammingMode();
    }
    // The tool run as a script runs it; the time it started (to the second) and ended
    // bound the write time of what it wrote.
    testsupport::ToolRun cli(const QStringList &args)
    {
        m_toolStarted = testsupport::wholeSecondNow();
        const testsupport::ToolRun r = testsupport::runToolIn(m_dir.path(), m_cli, args);
        m_toolEnded = QDateTime::currentDateTime();
        return r;
    }

    // Four radios on links r1 to r4, each saving what it is written; r3 with options.
    void startRadios(Radio (&radios)[4], const QStringList &thirdOptions = {})
    {
        for (int i = 0; i < 4; ++i) {
            const QString saved = path(QStringLiteral("saved%1.dat").arg(i + 1));
            QFile::remove(saved);
            QStringList options{QStringLiteral("--save"), saved};
            if (i == 2)
                options += thirdOptions;
            QVERIFY(radios[i].start(path(QStringLiteral("r%1").arg(i + 1)), options));
        }
    }
    static QStringList writeArgs(const QStringList &ports, const QString &file)
    {
        QStringList args{QStringLiteral("write")};
        for (const QString &port : ports)
            args << QStringLiteral("--port") << port;
        return args << file;
    }
    // Radio n holds the image file's memory, stamped with the time of the last tool run's
    // write. The tool ends
    // once the end byte is on its way; the radio saves what it holds when that byte is
    // in, in its own time: its note says when.
    void expectWritten(Radio (&radios)[4], int n)
    {
        const QString file = path(QStringLiteral("saved%1.dat").arg(n));
        QVERIFY2(radios[n - 1].waitForNote("saved " + file.toLocal8Bit()),
                 qPrintable(QStringLiteral("radio %1 did not save what it was written").arg(n)));
        const QByteArray saved = readFile(file);
        QVERIFY2(!saved.isEmpty(), qPrintable(QStringLiteral("radio %1 saved nothing").arg(n)));
        QCOMPARE(unstamped(saved).toHex(), unstamped(readFile(m_image)).toHex());
        const QDateTime stamped = testsupport::writeTimeIn(saved.mid(Header));
        QVERIFY2(stamped >= m_toolStarted && stamped <= m_toolEnded,
                 qPrintable(QStringLiteral("radio %1 stamped %2").arg(n).arg(stamped.toString(Qt::ISODate))));
    }
    int backups(const char *kind) const
    {
        return int(QDir(path(QStringLiteral("app/backups"))).entryList({QStringLiteral("*_%1*.dat").arg(QLatin1String(kind))}).size());
    }

private slots:
    void cleanup()
    {
        m_dialog.reset();
        m_document.reset();
        m_messages.reset();
        m_context.reset();
        for (std::unique_ptr<VirtualRadio> &radio : m_paced)
            radio.reset();
    }

    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_cli = testsupport::portableCopy(testsupport::cliProgram(), path(QStringLiteral("app")));
        QVERIFY(!m_cli.isEmpty());
        QVERIFY2(QFileInfo(testsupport::radioSimProgram()).isExecutable(), "ze4k-radio-sim is built beside the tests or named by ZE4K_RADIO_SIM");
        m_image = path(QStringLiteral("image.dat"));
        QCOMPARE(cli({QStringLiteral("new"), m_image}).status, 0);
        QCOMPARE(cli({QStringLiteral("set"), m_image, QStringLiteral("ch1.RxFrequency=433.025"),
                      QStringLiteral("ch108.RxFrequency=446.5"), QStringLiteral("fm3=98.7"),
                      QStringLiteral("SquelchLevel=7")}).status, 0);
    }

    // Four radios written in one call: each holds the image, each has its own backup.
    void fourRadiosAtOnce_data()
    {
        QTest::addColumn<bool>("verify");
        QTest::newRow("write") << false;
        QTest::newRow("write --verify") << true;
    }
    void fourRadiosAtOnce()
    {
        QFETCH(bool, verify);
        Radio radios[4];
        TEST_STEP(startRadios(radios));
        const int writeBackups = backups("write"), readBackups = backups("read");
        QStringList args = writeArgs({"r1", "r2", "r3", "r4"}, m_image);
        if (verify)
            args << QStringLiteral("--verify");
        const testsupport::ToolRun r = cli(args);
        QVERIFY2(r.status == 0, r.err.constData());
        QCOMPARE(r.out, QByteArray("r1: ok\nr2: ok\nr3: ok\nr4: ok\n"));
        for (int n = 1; n <= 4; ++n)
            TEST_STEP(expectWritten(radios, n));
        QCOMPARE(backups("write"), writeBackups + 4);
        QCOMPARE(backups("read"), readBackups + (verify ? 4 : 0));
    }

    // One radio fails in each of the ways a radio can fail; the other three complete.
    void oneRadioFails_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("line");
        const QByteArray noAnswer = "r3: Please check all connections and communication port settings.";
        // After blocks were written, on the same line: the radio holds part of the image.
        const QByteArray partly = noAnswer + " The radio now holds part of the new configuration: "
                                             "write it again before using the radio.";
        QTest::newRow("silent") << QStringList{"--silent-at", "handshake"} << noAnswer;
        QTest::newRow("no ACK at block 0") << QStringList{"--silent-at", "write:0"} << noAnswer;
        QTest::newRow("no ACK at block 40") << QStringList{"--silent-at", "write:40"} << partly;
        QTest::newRow("wrong ACK at block 10") << QStringList{"--wrong-ack", "write:10"} << partly;
        QTest::newRow("late ACK at block 5") << QStringList{"--late-ack", "600:write:5"} << partly;
        QTest::newRow("cable pulled at block 60") << QStringList{"--cable-pull", "60"} << partly;
        QTest::newRow("unknown model") << QStringList{"--model", "zz99"} << QByteArray("r3: Model Type Wrong.");
        QTest::newRow("other model, no --force")
            << QStringList{"--model", "4k46"} << QByteArray("r3: another model than 4k45; nothing was written (--force writes anyway)");
    }
    void oneRadioFails()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, line);
        Radio radios[4];
        TEST_STEP(startRadios(radios, options));
        const testsupport::ToolRun r = cli(writeArgs({"r1", "r2", "r3", "r4"}, m_image));
        QVERIFY2(r.status == 1, r.err.constData());
        QCOMPARE(r.out, "r1: ok\nr2: ok\n" + line + "\nr4: ok\n");
        for (int n : {1, 2, 4})
            TEST_STEP(expectWritten(radios, n));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("saved3.dat"))));
    }

    // With --verify, one radio that does not hold what was written, or that cannot be
    // read back, is never reported as written; the others are.
    void oneRadioFailsTheVerify_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("listed");   // on stderr
        QTest::newRow("one wrong bit in block 10")
            << QStringList{"--wrong-bit", "10"} << QByteArray("r3: the radio does not hold what was written (1 differences)")
            << QByteArray("r3: byte[160]: 0xFF -> 0xFE\n");
        QTest::newRow("silent during the read-back")
            << QStringList{"--silent-at", "read:5"}
            << QByteArray("r3: Please check all connections and communication port settings. (reading back; the write completed)")
            << QByteArray();
    }
    void oneRadioFailsTheVerify()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, listed);
        Radio radios[4];
        TEST_STEP(startRadios(radios, options));
        const testsupport::ToolRun r = cli(writeArgs({"r1", "r2", "r3", "r4"}, m_image) << QStringLiteral("--verify"));
        QVERIFY2(r.status == 1, r.err.constData());
        QCOMPARE(r.out, "r1: ok\nr2: ok\n" + line + "\nr4: ok\n");
        QVERIFY2(r.err.contains(listed), r.err.constData());
        for (int n : {1, 2, 4})
            TEST_STEP(expectWritten(radios, n));
    }

    // --force answers the question of every radio of the other model.
    void otherModelForced()
    {
        Radio radios[4];
        TEST_STEP(startRadios(radios, {QStringLiteral("--model"), QStringLiteral("4k46")}));
        const testsupport::ToolRun r = cli(writeArgs({"r1", "r2", "r3", "r4"}, m_image) << QStringLiteral("--force"));
        QVERIFY2(r.status == 0, r.err.constData());
        QVERIFY(r.err.contains("r3: Confirmation: Do you wish to Force write data? Yes (--force)"));
        for (int n = 1; n <= 4; ++n)
            TEST_STEP(expectWritten(radios, n));
    }

    // A port given twice (by one name or two) or one that is not there: refused before
    // anything is sent to any radio, with a line that names it.
    void portsRefused_data()
    {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QByteArray>("named");
        QTest::newRow("the same port twice") << QStringList{"r1", "r2", "r1"} << QByteArray("port r1 is given twice");
        QTest::newRow("one device by two names") << QStringList{"r1", "r2", "./r2"} << QByteArray("port ./r2 is given twice");
        QTest::newRow("no such port") << QStringList{"r1", "nothere", "r2"} << QByteArray("there is no port nothere");
    }
    void portsRefused()
    {
        QFETCH(QStringList, ports);
        QFETCH(QByteArray, named);
        Radio radios[2];
        for (int i = 0; i < 2; ++i)
            QVERIFY(radios[i].start(path(QStringLiteral("r%1").arg(i + 1)), {}));
        const testsupport::ToolRun r = cli(writeArgs(ports, m_image));
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(named), r.err.constData());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.out.isEmpty());
        for (Radio &radio : radios)
            QVERIFY(!Radio::hostSentAnything(radio.stop()));
    }

    // The dialog lists the ports that can be opened now; Start writes the ticked ones
    // at once, each with its own bar and status line.
    void dialogWithTwoRadios()
    {
        QTemporaryDir dir;
        VirtualRadio first, second;
        QVERIFY(first.start());
        QVERIFY(second.start());
        TfWriteSeveral *dialog = openDialog(dir, first, second);
        QVERIFY(!dialog->findChild<QCheckBox *>(QStringLiteral("cxPort7")));   // not there now
        QVERIFY(!startButton(dialog)->isEnabled());
        const QDateTime started = testsupport::wholeSecondNow();
        TEST_STEP(tickAndStart(dialog));
        QTRY_COMPARE_WITH_TIMEOUT(statuses(dialog), QStringList({"Writing Completed.", "Writing Completed."}), 20000);
        const QDateTime ended = QDateTime::currentDateTime();
        QVERIFY(startButton(dialog)->isEnabled());
        QVERIFY(m_messages->messages.isEmpty());

        // Each radio holds the image with the time of its own write; the image took the
        // time of the later one.
        QByteArray image(reinterpret_cast<const char *>(m_document->image().Bytes.data()), VirtualRadio::MemorySize);
        const QDateTime firstTime = testsupport::writeTimeIn(first.memory());
        const QDateTime secondTime = testsupport::writeTimeIn(second.memory());
        for (const QDateTime &time : {firstTime, secondTime})
            QVERIFY2(time >= started && time <= ended, qPrintable(time.toString(Qt::ISODate)));
        QCOMPARE(testsupport::writeTimeIn(image), std::max(firstTime, secondTime));
        image.remove(Stamp, StampSize);
        for (VirtualRadio *radio : {&first, &second})
            QCOMPARE(radio->memory().remove(Stamp, StampSize).toHex(), image.toHex());
        QCOMPARE(image.at(setting::SquelchLevel), '\x03');

        // With nothing running, Cancel closes the dialog.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    }

    // A radio that stops answering after 40 blocks: its status says what it holds now,
    // on its own line; the other radio is written.
    void dialogRadioStoppedPartWay()
    {
        QTemporaryDir dir;
        RadioOptions stopping;
        stopping.faults.silentAt.append(*RadioStep::parse(QStringLiteral("write:40")));
        VirtualRadio first, second(stopping);
        QVERIFY(first.start());
        QVERIFY(second.start());
        TfWriteSeveral *dialog = openDialog(dir, first, second);
        TEST_STEP(tickAndStart(dialog));
        const QString stopped = QStringLiteral("Please check all connections and communication port settings. "
                                               "The radio now holds part of the new configuration: "
                                               "write it again before using the radio.");
        QTRY_COMPARE_WITH_TIMEOUT(statuses(dialog), QStringList({"Writing Completed.", stopped}), 20000);
        QVERIFY(m_messages->messages.isEmpty());
        // The long status wraps, and the dialog is tall enough for all of its lines.
        auto *box = dialog->findChild<QCheckBox *>(QStringLiteral("cxPort6"));
        auto *status = rowPart<QLabel>(dialog, 6, 2);
        QVERIFY(status->wordWrap());
        QTRY_VERIFY(status->height() >= status->heightForWidth(status->width()));
        // The rows grow with the dialog once its layout has caught up.
        QTRY_VERIFY(status->geometry().bottom() <= box->parentWidget()->height());
    }

    // Cancel while radios at the cable's speed are being written: both stop at once,
    // their ports closed, and the dialog stays for another try.
    void dialogCancel()
    {
        QTemporaryDir dir;
        TfWriteSeveral *dialog = writeAtCableSpeed(dir);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(statuses(dialog), QStringList({"Cancelled", "Cancelled"}));
        QVERIFY(startButton(dialog)->isEnabled());
        QVERIFY(nothingMoreSent(*m_paced[0], *m_paced[1]));
    }

    // Start after a Cancel writes every ticked radio again from the start.
    void dialogStartAgainAfterCancel()
    {
        QTemporaryDir dir;
        // At the cable's speed: a radio that answers late to the start of programming
        // (a busy machine) is still midway when the other is, not started after it ends.
        RadioOptions paced;
        paced.wire = true;
        VirtualRadio first(paced), second(paced);
        QVERIFY(first.start());
        QVERIFY(second.start());
        TfWriteSeveral *dialog = openDialog(dir, first, second);
        // Cancelled once both bars show the 20th block, before either is done.
        QProgressBar *bars[] = {rowPart<QProgressBar>(dialog, 5, 1), rowPart<QProgressBar>(dialog, 6, 1)};
        auto *cancel = testsupport::part<QPushButton>(dialog, QStringLiteral("btnCancel"));
        bool cancelled = false;
        const auto cancelMidway = [&] {
            const int least = qMin(bars[0]->value(), bars[1]->value());
            const int most = qMax(bars[0]->value(), bars[1]->value());
            if (cancelled || least < 20 || most >= CloneSession::ProgressMaximum)
                return;
            cancelled = true;
            QTimer::singleShot(0, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
        };
        QList<QMetaObject::Connection> watching;
        for (QProgressBar *bar : bars)
            watching << connect(bar, &QProgressBar::valueChanged, dialog, cancelMidway);
        TEST_STEP(tickAndStart(dialog));
        QTRY_COMPARE_WITH_TIMEOUT(statuses(dialog), QStringList({"Cancelled", "Cancelled"}), 20000);
        for (const QMetaObject::Connection &connection : std::as_const(watching))
            disconnect(connection);
        QVERIFY(first.inProgrammingMode() && second.inProgrammingMode());

        QTest::mouseClick(startButton(dialog), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(statuses(dialog), QStringList({"Writing Completed.", "Writing Completed."}), 40000);
        QByteArray image(reinterpret_cast<const char *>(m_document->image().Bytes.data()), VirtualRadio::MemorySize);
        image.remove(Stamp, StampSize);
        for (VirtualRadio *radio : {&first, &second}) {
            QCOMPARE(radio->memory().remove(Stamp, StampSize).toHex(), image.toHex());
            QTRY_VERIFY(!radio->inProgrammingMode());
        }
    }

    // With verify ticked, each radio is read back: only one that holds what was written
    // says so; one that cannot be read back never does.
    void dialogVerify_data()
    {
        QTest::addColumn<QString>("secondFault");
        QTest::addColumn<QString>("secondStatus");
        const QString holds = QStringLiteral("Writing Completed. The radio was read back and holds what was written.");
        QTest::newRow("both kept") << QString() << holds;
        QTest::newRow("one bit wrong in the second")
            << QStringLiteral("wrong-bit") << QStringLiteral("The radio does not hold what was written: 1 differences.");
        QTest::newRow("the second silent during the read-back")
            << QStringLiteral("silent") << QStringLiteral("Please check all connections and communication port settings.");
    }
    void dialogVerify()
    {
        QFETCH(QString, secondFault);
        QFETCH(QString, secondStatus);
        QTemporaryDir dir;
        RadioOptions faulty;
        if (secondFault == QLatin1String("wrong-bit"))
            faulty.faults.wrongBitBlock = 10;
        else if (secondFault == QLatin1String("silent"))
            faulty.faults.silentAt.append(*RadioStep::parse(QStringLiteral("read:5")));
        VirtualRadio first, second(faulty);
        QVERIFY(first.start());
        QVERIFY(second.start());
        TfWriteSeveral *dialog = openDialog(dir, first, second);
        auto *verify = testsupport::part<QCheckBox>(dialog, QStringLiteral("cxVerify"));
        verify->setChecked(true);
        TEST_STEP(tickAndStart(dialog));
        const QString holds = QStringLiteral("Writing Completed. The radio was read back and holds what was written.");
        QTRY_COMPARE_WITH_TIMEOUT(statuses(dialog), QStringList({holds, secondStatus}), 20000);
        QVERIFY(startButton(dialog)->isEnabled());
        QVERIFY(m_messages->messages.isEmpty());
        // Both were read back: the program sent each radio its read requests.
        for (const VirtualRadio *radio : {&first, &second})
            QVERIFY(radio->tracedBytes(TraceEntry::HostToRadio).contains(QByteArray("R\x00\x40\x10", 4)));
    }

    // A radio of the other model: the question names its port, and only Yes writes it.
    void dialogForceQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("secondStatus");
        QTest::newRow("yes") << int(MsgYes) << QStringLiteral("Writing Completed.");
        QTest::newRow("no") << int(MsgNo) << QStringLiteral("Not written: the radio is another model.");
    }
    void dialogForceQuestion()
    {
        QFETCH(int, answer);
        QFETCH(QString, secondStatus);
        QTemporaryDir dir;
        RadioOptions other;
        other.modelCode = "4k46";
        VirtualRadio first, second(other);
        QVERIFY(first.start());
        QVERIFY(second.start());
        const QByteArray before = second.memory();
        TfWriteSeveral *dialog = openDialog(dir, first, second);
        m_messages->answers = {answer};
        TEST_STEP(tickAndStart(dialog));
        QTRY_COMPARE_WITH_TIMEOUT(statuses(dialog), QStringList({"Writing Completed.", secondStatus}), 20000);
        QCOMPARE(m_messages->messages.size(), 1);
        QCOMPARE(m_messages->messages[0].text, QStringLiteral("COM6: Do you wish to Force write data?"));
        QCOMPARE(m_messages->messages[0].kind, int(MsgQuestion));
        QByteArray image(reinterpret_cast<const char *>(m_document->image().Bytes.data()), VirtualRadio::MemorySize);
        if (answer == MsgYes) {
            QCOMPARE(second.memory().remove(Stamp, StampSize).toHex(), image.remove(Stamp, StampSize).toHex());
        } else {
            QCOMPARE(second.memory(), before);
            QVERIFY(second.inProgrammingMode());   // left waiting, nothing more sent
        }
    }

    // Escape or the close box while radios are being written: both stop at once, the
    // dialog closes and nothing more goes to either radio.
    void dialogClosedWhileWriting_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Escape") << false;
        QTest::newRow("close box") << true;
    }
    void dialogClosedWhileWriting()
    {
        QFETCH(bool, closeBox);
        QTemporaryDir dir;
        TfWriteSeveral *dialog = writeAtCableSpeed(dir);
        QVERIFY(dialog);
        if (closeBox)
            dialog->close();
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QVERIFY(nothingMoreSent(*m_paced[0], *m_paced[1]));
        QVERIFY(m_messages->messages.isEmpty());
    }

    // No port can be opened: the dialog says so and Start stays disabled. A port listed
    // whose device has gone when Start is pressed fails on its own line; the other
    // radio is written.
    void dialogWithoutAPort()
    {
        QTemporaryDir dir;
        TfWriteSeveral *dialog = openDialog(dir, QStringList());
        QVERIFY(!dialog->findChild<QCheckBox *>(QStringLiteral("cxPort5")));
        QVERIFY(!startButton(dialog)->isEnabled());
        QStringList shown;
        for (const QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->isVisible())
                shown << label->text();
        }
        QVERIFY2(shown.contains(QStringLiteral("No port can be opened now.")), qPrintable(shown.join(QLatin1Char('|'))));
    }
    void dialogPortGoneAtStart()
    {
        QTemporaryDir dir;
        VirtualRadio first;
        VirtualRadio second;
        QVERIFY(first.start());
        QVERIFY(second.start());
        // The second cable's device is a name of our own, taken away after the dialog
        // listed it: a terminal number given back by a radio that ended may be handed at
        // once to a test running beside this one.
        const QString cable = dir.filePath(QStringLiteral("second-cable"));
        QVERIFY(QFile::link(second.devicePath(), cable));
        TfWriteSeveral *dialog = openDialog(dir, {first.devicePath(), cable});
        QVERIFY(QFile::remove(cable));   // unplugged after the dialog listed it
        TEST_STEP(tickAndStart(dialog));
        QTRY_COMPARE_WITH_TIMEOUT(statuses(dialog), QStringList({"Writing Completed.", "Cannot Open Commcmication Port."}),
                                  20000);
        QVERIFY(m_messages->messages.isEmpty());
        QVERIFY(startButton(dialog)->isEnabled());
    }

    // The ports ticked are kept as they are ticked (before Start) and ticked again when
    // the dialog next opens, the rest of the settings file as it was; Select All ticks every port; the dialog counts the
    // radios it has written since it opened.
    void dialogRemembersPortsAndCounts()
    {
        QTemporaryDir dir;
        VirtualRadio first, second;
        QVERIFY(first.start());
        QVERIFY(second.start());
        TfWriteSeveral *dialog = openDialog(dir, first, second);
        const QByteArray before = readFile(dir.filePath(QStringLiteral("SysInfo.Ini")));
        auto *written = testsupport::part<QLabel>(dialog, QStringLiteral("lbWritten"));
        QCOMPARE(written->text(), QStringLiteral("Radios written since this window opened: 0"));
        auto *sixth = testsupport::part<QCheckBox>(dialog, QStringLiteral("cxPort6"));
        QTest::mouseClick(sixth, Qt::LeftButton, {}, QPoint(8, sixth->height() / 2));
        const QByteArray tickKept = QByteArray(before).replace("Com=COM5\r\n", "Com=COM5\r\nWriteSeveralPorts=COM6\r\n");
        QCOMPARE(readFile(dir.filePath(QStringLiteral("SysInfo.Ini"))), tickKept);
        QTest::mouseClick(startButton(dialog), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rowPart<QLabel>(dialog, 6, 2)->text(), QStringLiteral("Writing Completed."), 20000);
        QCOMPARE(written->text(), QStringLiteral("Radios written since this window opened: 1"));
        QTest::mouseClick(startButton(dialog), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(written->text(), QStringLiteral("Radios written since this window opened: 2"), 20000);
        QCOMPARE(readFile(dir.filePath(QStringLiteral("SysInfo.Ini"))), tickKept);

        dialog = reopenDialog();
        QVERIFY(!ticked(dialog, 5));
        QVERIFY(ticked(dialog, 6));
        QCOMPARE(testsupport::part<QLabel>(dialog, QStringLiteral("lbWritten"))->text(),
                 QStringLiteral("Radios written since this window opened: 0"));
        QTest::mouseClick(testsupport::part<QPushButton>(dialog, QStringLiteral("btnSelectAll")), Qt::LeftButton);
        QVERIFY(ticked(dialog, 5) && ticked(dialog, 6));
        QTest::mouseClick(startButton(dialog), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(statuses(dialog), QStringList({"Writing Completed.", "Writing Completed."}), 20000);
        QCOMPARE(testsupport::part<QLabel>(dialog, QStringLiteral("lbWritten"))->text(),
                 QStringLiteral("Radios written since this window opened: 2"));
        QVERIFY(readFile(dir.filePath(QStringLiteral("SysInfo.Ini"))).contains("\r\nWriteSeveralPorts=COM5|COM6\r\n"));
    }

    // The window fits a 1024x768 screen and names every control for a screen reader, in
    // both languages.
    void dialogFitsAndNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << 0 << QStringLiteral("Write To Several Radios");
        QTest::newRow("Chinese") << 1 << QStringLiteral("同时写入多台对讲机");
    }
    void dialogFitsAndNamed()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QTemporaryDir dir;
        VirtualRadio first;
        QVERIFY(first.start());
        QVERIFY(testsupport::writeWindowSettings(dir.path(), language, first.devicePath()));
        m_dialog.reset();
        m_messages.reset();
        m_context = testsupport::freshContext(dir.path());
        TfWriteSeveral *dialog = reopenDialog();
        QCOMPARE(dialog->windowTitle(), title);
        testsupport::part<QCheckBox>(dialog, QStringLiteral("cxPort5"))->setChecked(true);
        QVERIFY(testsupport::fitsSmallScreen(dialog));
        QCOMPARE(testsupport::unnamedControls(dialog), QString());
    }
};

QTEST_MAIN(TestWriteSeveral)
#include "tst_writeseveral.moc"
