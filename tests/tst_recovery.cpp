// Recovery of unsaved changes: a program killed with changes unsaved leaves a copy
// that the next program offers; Yes brings back the image, its model, band and file,
// No removes the copy; a damaged copy is reported once and removed; saving, New and
// undoing back to the saved image remove the copy; two programs running at once keep
// a copy each; the copy follows every later change, an exit the user cancelled too,
// and a recovery folder that cannot be made stops nothing.
//
// A program that crashes is this test program started again as a child (see main):
// it opens a file, changes a channel, waits for its copy and is then killed.
#include "mainwindowsupport.h"
#include "core/apppaths.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/datafile.h"
#include "image/image.h"
#include "image/imagedocument.h"
#include "image/models.h"
#include "image/recoverycopy.h"
#include "shell/filedialogs.h"
#include "shell/mainwindow.h"
#include "shell/messagebox.h"
#include "shell/recoverykeeper.h"
#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const char ChildDirVariable[] = "ZE4K_RECOVERY_CHILD";
const char ChildFileVariable[] = "ZE4K_RECOVERY_FILE";
const char AskedChildVariable[] = "ZE4K_RECOVERY_ASKED";
constexpr double ChangedRx = 446.50000;
constexpr int ChangedChannel = 5;

QStringList copiesIn(const QString &dir)
{
    return QDir(dir + QStringLiteral("/recovery")).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

double rxOf(const RadioImage &image, int n)
{
    TChannel channel;
    return DecodeChannel(image, n, channel) ? channel.RxFrequency : 0.0;
}

// The RX of channel n in the one copy in the recovery folder; -1 when there is not
// exactly one copy or it cannot be read.
double heldRx(const QString &dir, int n)
{
    const QStringList copies = copiesIn(dir);
    RecoveryCopy held{StartImage(), QString(), QDateTime()};
    if (copies.size() != 1
        || !DecodeRecoveryCopy(testsupport::readFile(dir + QStringLiteral("/recovery/") + copies.first()), held))
        return -1;
    return rxOf(held.image, n);
}

void changeChannel(TfMainFrm &window, int n, double rx)
{
    window.document()->changeChannel(n, EditName::channelField(n, 0),
                                      [n, rx](RadioImage &image) { SetChannelRx(image, n, rx); });
}

// The child: a program with unsaved changes and its copy on disk, waiting to be killed.
int runCrashingProgram(const QString &dir, const QString &file)
{
    const std::unique_ptr<WindowContext> context = testsupport::freshContext(dir);
    testsupport::MessageRecorder messages(*context);
    context->openDataFile = [file](QWidget *) { return file; };
    TfMainFrm window(*context);
    window.show();
    QTest::qWait(50);
    if (!file.isEmpty() && !window.DoOpen())
        return 2;
    changeChannel(window, ChangedChannel, ChangedRx);
    QElapsedTimer clock;
    clock.start();
    // Its own copy: another program's may be there already.
    const QString own = QStringLiteral("ze4k-%1-").arg(QCoreApplication::applicationPid());
    const auto hasOwnCopy = [&dir, &own] {
        const QStringList copies = copiesIn(dir);
        return std::any_of(copies.begin(), copies.end(), [&own](const QString &name) { return name.startsWith(own); });
    };
    while (!hasOwnCopy() && clock.elapsed() < 10000)
        QTest::qWait(20);
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}

// The child asked: a program that starts with the system's message box and, at its
// offer of a copy, presses Escape and then the box's close button, says whether the
// box is still asking, and waits to be killed.
int runAskedProgram(const QString &dir)
{
    const std::unique_ptr<WindowContext> context = testsupport::freshContext(dir);
    context->showMessage = [](const QString &caption, const QString &text, int kind) {
        QTimer::singleShot(0, [] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            QTest::qWait(50);
            std::printf("%s\n", QApplication::activeModalWidget() == box && box->isVisible() ? "asking" : "answered");
            std::fflush(stdout);
        });
        return RunMessageBox(caption, text, kind);
    };
    TfMainFrm window(*context);
    window.show();
    return QApplication::exec();
}

} // namespace

class TestRecovery : public QObject, public testsupport::MainWindowTest
{
    Q_OBJECT
    QList<QProcess *> m_children;

    QString dir() const { return m_dir->path(); }

    // A program that changed channel 5 of file (none: a new image) and keeps running.
    QProcess *startChangingProgram(const QString &file)
    {
        auto *child = new QProcess(this);
        m_children.append(child);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(ChildDirVariable), dir());
        env.insert(QLatin1String(ChildFileVariable), file);
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(), {});
        if (!child->waitForStarted(10000))
            return nullptr;
        QElapsedTimer clock;
        clock.start();
        while (!child->canReadLine() && clock.elapsed() < 30000)
            child->waitForReadyRead(100);
        return child->readLine().trimmed() == "ready" ? child : nullptr;
    }

    // The first line a child program prints, within a time.
    static QByteArray firstLine(QProcess *child)
    {
        QElapsedTimer clock;
        clock.start();
        while (!child->canReadLine() && clock.elapsed() < 30000)
            child->waitForReadyRead(100);
        return child->readLine().trimmed();
    }

    // Kills the program (SIGKILL: nothing of it runs any more); false when it did not end.
    static bool crash(QProcess *child)
    {
        child->kill();
        return child->waitForFinished(10000);
    }

    // The main window shown, and the offer made once it is up; false when it did not show.
    bool startWindow()
    {
        if (!showWindow())
            return false;
        QTest::qWait(50);
        return true;
    }

    // After the one message of a start: nothing was restored, the copy is gone, and the
    // next start says nothing more.
    void checkCopyGoneForGood()
    {
        QVERIFY(!m_window->document()->isModified());
        m_window->recovery()->flush();
        QCOMPARE(copiesIn(dir()), QStringList());
        QVERIFY(startWindow());
        QCOMPARE(m_messages->messages.size(), 1);
    }

    QString savedFile()
    {
        const QString path = m_dir->filePath(QStringLiteral("club.dat"));
        RadioImage image = StartImage();
        SetChannelRx(image, 1, 439.0);
        return WriteDataFile(image, path).ok() ? path : QString();
    }

private slots:
    void init()
    {
        newFolder();
        QVERIFY(testsupport::writeWindowSettings(dir(), 0, m_dir->filePath(QStringLiteral("none"))));
        startProgram();
    }

    void cleanup()
    {
        for (QProcess *child : std::as_const(m_children)) {
            child->kill();
            child->waitForFinished(10000);
        }
        qDeleteAll(m_children);
        m_children.clear();
        endProgram();
    }

    // The copy keeps everything a user would lose: bytes, model, user-defined band,
    // the file name whatever its characters, and the time.
    void copyRoundTrip()
    {
        RecoveryCopy copy{StartImage(), QStringLiteral("/home/ü ser/50%\nclub Check: 1.dat"),
                          QDateTime(QDate(2026, 12, 13), QTime(1, 2, 3, 456))};
        QVERIFY(SelectModelAndBand(copy.image, ModelList.ByIndex(1)->code(), UserBandText(420.0, 430.0), 0xA5, true));
        testsupport::fillPattern(copy.image);
        RecoveryCopy read{testsupport::testImage(), QString(), QDateTime()};
        QVERIFY(DecodeRecoveryCopy(EncodeRecoveryCopy(copy), read));
        QCOMPARE(read.image.Bytes, copy.image.Bytes);
        QCOMPARE(read.image.ModelCode, copy.image.ModelCode);
        QCOMPARE(read.image.ChannelCount, copy.image.ChannelCount);
        QCOMPARE(int(read.image.BandCode), 0xA5);
        QCOMPARE(read.image.BandText, copy.image.BandText);
        QCOMPARE(read.image.BandLow, 420.0);
        QCOMPARE(read.image.BandHigh, 430.0);
        QCOMPARE(read.fileName, copy.fileName);
        QCOMPARE(read.savedAt, copy.savedAt);
    }

    // Killed with a change unsaved; the next program offers it, and Yes restores the
    // image with its file name, modified, in the grid. The copy is then the restored
    // program's own: another program started now is offered nothing.
    void crashThenRestore()
    {
        const QString file = savedFile();
        QVERIFY(!file.isEmpty());
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QProcess *child = startChangingProgram(file);
        QVERIFY(child);
        QCOMPARE(copiesIn(dir()).size(), 1);
        QVERIFY(crash(child));
        const QDateTime after = QDateTime::currentDateTime();

        m_messages->answers = {MsgYes};
        QVERIFY(startWindow());
        QTRY_COMPARE(m_messages->messages.size(), 1);
        const auto &offer = m_messages->messages.first();
        QCOMPARE(offer.kind, int(MsgQuestion));
        const QRegularExpression text(QStringLiteral(
            "^The program was not closed normally\\. Restore the changes made until (\\S+ \\S+)\\?$"));
        const QRegularExpressionMatch match = text.match(offer.text);
        QVERIFY2(match.hasMatch(), qPrintable(offer.text));
        const QDateTime when = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        QVERIFY2(when >= before && when <= after, qPrintable(match.captured(1)));

        const RadioImage &image = m_window->document()->image();
        QCOMPARE(rxOf(image, ChangedChannel), ChangedRx);
        QCOMPARE(rxOf(image, 1), 439.0);
        QVERIFY(m_window->document()->isModified());
        QCOMPARE(m_window->currentFile(), file);
        QVERIFY(m_window->windowTitle().contains(QDir::toNativeSeparators(file)));
        QVERIFY(m_window->child(cmd::MemoryChannel));
        QVERIFY(!m_window->document()->canUndo());

        const int shown = m_messages->messages.size();
        TfMainFrm second(*m_context);
        second.show();
        QTest::qWait(100);
        QCOMPARE(m_messages->messages.size(), shown);
        QCOMPARE(copiesIn(dir()).size(), 1);
    }

    // Escape and the close button at the offer, with the system's message box, are no
    // answer: the copy stays, and a program that is then ended by force leaves it for
    // the next start, which offers it again.
    void escapeAtTheOfferKeepsTheCopy()
    {
        QProcess *changing = startChangingProgram(QString());
        QVERIFY(changing);
        QVERIFY(crash(changing));
        const QStringList left = copiesIn(dir());
        QCOMPARE(left.size(), 1);

        auto *asked = new QProcess(this);
        m_children.append(asked);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(AskedChildVariable), dir());
        asked->setProcessEnvironment(env);
        asked->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        asked->start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(asked->waitForStarted(10000));
        QCOMPARE(firstLine(asked), QByteArray("asking"));
        QCOMPARE(copiesIn(dir()), left);
        QVERIFY(crash(asked));
        QCOMPARE(copiesIn(dir()), left);

        m_messages->answers = {MsgNo};
        QVERIFY(startWindow());
        QTRY_COMPARE(m_messages->messages.size(), 1);
        QCOMPARE(m_messages->messages.first().kind, int(MsgQuestion));
        QVERIFY2(m_messages->messages.first().text.startsWith(QStringLiteral("The program was not closed normally.")),
                 qPrintable(m_messages->messages.first().text));
        TEST_STEP(checkCopyGoneForGood());
    }

    // No removes the copy; the image is the new one, and nothing is offered again.
    void crashThenDecline()
    {
        QProcess *child = startChangingProgram(QString());
        QVERIFY(child);
        QVERIFY(crash(child));
        QVERIFY(startWindow());
        QTRY_COMPARE(m_messages->messages.size(), 1);
        QCOMPARE(rxOf(m_window->document()->image(), ChangedChannel), 0.0);
        checkCopyGoneForGood();
    }

    // A program that runs has its copy to itself: the next one offers nothing and
    // keeps its own beside it; once the first is killed, its copy is offered.
    void twoProgramsKeepTheirCopies()
    {
        QProcess *child = startChangingProgram(QString());
        QVERIFY(child);
        QVERIFY(startWindow());
        QCOMPARE(m_messages->messages.size(), 0);
        changeChannel(*m_window, 7, 447.0);
        m_window->recovery()->flush();
        QCOMPARE(copiesIn(dir()).size(), 2);

        QVERIFY(crash(child));
        TfMainFrm third(*m_context);
        third.show();
        QTRY_COMPARE(m_messages->messages.size(), 1);
        // The killed program's copy declined and gone; this program's kept.
        QTRY_COMPARE(copiesIn(dir()).size(), 1);
        QVERIFY(copiesIn(dir()).first().startsWith(QStringLiteral("ze4k-%1-").arg(QCoreApplication::applicationPid())));
    }

    // A program killed with nothing unsaved leaves only its lock, which the next
    // start clears away without a word.
    void leftLockCleared()
    {
        QProcess *child = startChangingProgram(QString());
        QVERIFY(child);
        QVERIFY(crash(child));
        QVERIFY(QFile::remove(dir() + QStringLiteral("/recovery/") + copiesIn(dir()).first()));
        QVERIFY(startWindow());
        QCOMPARE(m_messages->messages.size(), 0);
        QCOMPARE(QDir(dir() + QStringLiteral("/recovery")).entryList(QDir::Files), QStringList());
    }

    void damagedCopy_data()
    {
        QTest::addColumn<int>("damage");
        QTest::newRow("empty") << 0;
        QTest::newRow("cut short") << 1;
        QTest::newRow("a byte of the image changed") << 2;
        QTest::newRow("unknown model") << 3;
        QTest::newRow("not a copy") << 4;
    }

    // Reported once, removed, and the start goes on with the new image.
    void damagedCopy()
    {
        QFETCH(int, damage);
        RecoveryCopy copy{StartImage(), QString(), QDateTime::currentDateTime()};
        QByteArray data = EncodeRecoveryCopy(copy);
        switch (damage) {
        case 0: data.clear(); break;
        case 1: data.chop(100); break;
        case 2: data[data.size() - 10] = char(data[data.size() - 10] ^ 0x01); break;
        case 3: data.replace("Model: 4k45", "Model: 9x99"); break;
        case 4: data = QByteArray(3000, '\n'); break;
        }
        QVERIFY(QDir().mkpath(dir() + QStringLiteral("/recovery")));
        QVERIFY(testsupport::writeFile(dir() + QStringLiteral("/recovery/ze4k-1-0badc0de.recovery"), data));

        QVERIFY(startWindow());
        QTRY_COMPARE(m_messages->messages.size(), 1);
        QCOMPARE(m_messages->messages.first().kind, int(MsgInformation));
        QCOMPARE(m_messages->messages.first().text,
                 QStringLiteral("The copy of the unsaved changes could not be read and has been removed."));
        checkCopyGoneForGood();
    }

    void removedWhenNothingIsUnsaved_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("save") << int(cmd::SaveAs);
        QTest::newRow("new") << int(cmd::New);
        QTest::newRow("undo to the saved image") << int(cmd::Undo);
    }

    // A change makes a copy within a second; what leaves nothing unsaved removes it.
    void removedWhenNothingIsUnsaved()
    {
        QFETCH(int, command);
        const QString file = m_dir->filePath(QStringLiteral("saved.dat"));
        m_context->saveDataFile = [file](QWidget *) { return file; };
        QVERIFY(startWindow());
        changeChannel(*m_window, 3, 441.0);
        QTRY_COMPARE_WITH_TIMEOUT(copiesIn(dir()).size(), 1, RecoveryKeeper::DelayMs + 1000);
        RecoveryCopy held{m_window->document()->image(), QString(), QDateTime()};
        QVERIFY(DecodeRecoveryCopy(testsupport::readFile(dir() + QStringLiteral("/recovery/") + copiesIn(dir()).first()),
                                   held));
        QCOMPARE(rxOf(held.image, 3), 441.0);

        m_messages->answers = {MsgNo};   // New: do not save
        m_window->ExecCommand(command);
        QVERIFY(!m_window->document()->isModified());
        m_window->recovery()->flush();
        QCOMPARE(copiesIn(dir()), QStringList());
    }

    // An untitled image brought back is the restored program's to keep: later changes
    // go into the same copy, and saving it under a name removes the copy; the file holds
    // what was brought back.
    void restoredUntitledImageSaved()
    {
        QProcess *child = startChangingProgram(QString());
        QVERIFY(child);
        QVERIFY(crash(child));
        const QString file = m_dir->filePath(QStringLiteral("named.dat"));
        m_context->saveDataFile = [file](QWidget *) { return file; };
        m_messages->answers = {MsgYes};
        QVERIFY(startWindow());
        QTRY_COMPARE(m_messages->messages.size(), 1);
        QCOMPARE(rxOf(image(), ChangedChannel), ChangedRx);
        QVERIFY(document().isModified());
        QVERIFY(m_window->currentFile().isEmpty());

        changeChannel(*m_window, 6, 447.0);
        m_window->recovery()->flush();
        QCOMPARE(heldRx(dir(), 6), 447.0);
        QCOMPARE(heldRx(dir(), ChangedChannel), ChangedRx);

        m_window->ExecCommand(cmd::Save);
        QCOMPARE(m_window->currentFile(), file);
        QVERIFY(!document().isModified());
        m_window->recovery()->flush();
        QCOMPARE(copiesIn(dir()), QStringList());
        RadioImage saved = StartImage();
        QVERIFY(ReadDataFile(file, saved).ok());
        QCOMPARE(rxOf(saved, ChangedChannel), ChangedRx);
        QCOMPARE(rxOf(saved, 6), 447.0);
        // Nothing is offered at the next start.
        QVERIFY(startWindow());
        QCOMPARE(m_messages->messages.size(), 1);
    }

    // The copy follows every change, as its timer writes it, undo included.
    void copyFollowsLaterChanges()
    {
        QVERIFY(startWindow());
        changeChannel(*m_window, 3, 441.0);
        QTRY_COMPARE_WITH_TIMEOUT(heldRx(dir(), 3), 441.0, RecoveryKeeper::DelayMs + 1000);
        changeChannel(*m_window, 4, 442.0);
        QTRY_COMPARE_WITH_TIMEOUT(heldRx(dir(), 4), 442.0, RecoveryKeeper::DelayMs + 1000);
        QCOMPARE(heldRx(dir(), 3), 441.0);
        changeChannel(*m_window, 3, 443.0);
        QTRY_COMPARE_WITH_TIMEOUT(heldRx(dir(), 3), 443.0, RecoveryKeeper::DelayMs + 1000);
        document().undo();
        QTRY_COMPARE_WITH_TIMEOUT(heldRx(dir(), 3), 441.0, RecoveryKeeper::DelayMs + 1000);
        QCOMPARE(heldRx(dir(), 4), 442.0);
        QCOMPARE(m_messages->messages.size(), 0);
    }

    // Two programs killed with changes unsaved: the next start offers the newer copy,
    // a second program the other one; each brings back its own image and keeps its copy.
    void copiesOfTwoCrashedPrograms()
    {
        const QString file = savedFile();
        QVERIFY(!file.isEmpty());
        QProcess *older = startChangingProgram(QString());
        QVERIFY(older);
        QProcess *newer = startChangingProgram(file);
        QVERIFY(newer);
        QCOMPARE(copiesIn(dir()).size(), 2);
        QVERIFY(crash(older));
        QVERIFY(crash(newer));

        m_messages->answers = {MsgYes, MsgYes};
        QVERIFY(startWindow());
        QTRY_COMPARE(m_messages->messages.size(), 1);
        QCOMPARE(m_window->currentFile(), file);
        QCOMPARE(rxOf(image(), 1), 439.0);
        QCOMPARE(rxOf(image(), ChangedChannel), ChangedRx);

        TfMainFrm second(*m_context);
        second.show();
        QTRY_COMPARE(m_messages->messages.size(), 2);
        QVERIFY(second.currentFile().isEmpty());
        QCOMPARE(rxOf(second.document()->image(), 1), 0.0);
        QCOMPARE(rxOf(second.document()->image(), ChangedChannel), ChangedRx);
        QVERIFY(second.document()->isModified());
        QCOMPARE(copiesIn(dir()).size(), 2);

        // Nothing is left to offer to a third.
        TfMainFrm third(*m_context);
        third.show();
        QTest::qWait(100);
        QCOMPARE(m_messages->messages.size(), 2);
    }

    // A recovery folder that cannot be made (a file stands in its place): changes,
    // saving and the exit go on as ever; once it can be made, the next change is kept.
    void recoveryFolderCannotBeMade()
    {
        const QString folder = dir() + QStringLiteral("/recovery");
        QVERIFY(testsupport::writeFile(folder, "a file where the folder should be"));
        QVERIFY(startWindow());
        changeChannel(*m_window, 3, 441.0);
        m_window->recovery()->flush();
        QVERIFY(QFileInfo(folder).isFile());
        QCOMPARE(rxOf(image(), 3), 441.0);
        QVERIFY(document().isModified());

        QVERIFY(QFile::remove(folder));
        changeChannel(*m_window, 4, 442.0);
        m_window->recovery()->flush();
        QCOMPARE(heldRx(dir(), 3), 441.0);
        QCOMPARE(heldRx(dir(), 4), 442.0);

        QVERIFY(QFile::remove(dir() + QStringLiteral("/recovery/") + copiesIn(dir()).first()));
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(testsupport::writeFile(folder, "a file where the folder should be"));
        const QString file = m_dir->filePath(QStringLiteral("saved.dat"));
        m_context->saveDataFile = [file](QWidget *) { return file; };
        m_window->ExecCommand(cmd::Save);
        QVERIFY(!document().isModified());
        RadioImage saved = StartImage();
        QVERIFY(ReadDataFile(file, saved).ok());
        QCOMPARE(rxOf(saved, 4), 442.0);
        changeChannel(*m_window, 5, 443.0);
        m_messages->answers = {MsgYes, MsgNo};   // exit: yes; save: no
        QVERIFY(m_window->close());
        QCOMPARE(m_messages->messages.size(), 2);
    }

    void cancelledExitKeepsTheCopy_data()
    {
        QTest::addColumn<QList<int>>("answers");   // to the exit and save questions
        QTest::newRow("exit answered No") << QList<int>{MsgNo};
        QTest::newRow("the save's file dialog cancelled") << QList<int>{MsgYes, MsgYes};
    }

    // An exit that does not happen leaves the changes unsaved and their copy in place,
    // and the copy goes on following them.
    void cancelledExitKeepsTheCopy()
    {
        QFETCH(QList<int>, answers);
        m_context->saveDataFile = [](QWidget *) { return QString(); };
        QVERIFY(startWindow());
        changeChannel(*m_window, 3, 441.0);
        m_window->recovery()->flush();
        QCOMPARE(heldRx(dir(), 3), 441.0);
        m_messages->answers = answers;
        QVERIFY(!m_window->close());
        QCOMPARE(m_messages->messages.size(), answers.size());
        QVERIFY(m_window->isVisible());
        QVERIFY(document().isModified());
        m_window->recovery()->flush();
        QCOMPARE(heldRx(dir(), 3), 441.0);
        changeChannel(*m_window, 4, 442.0);
        m_window->recovery()->flush();
        QCOMPARE(heldRx(dir(), 4), 442.0);
    }

    // A normal exit, after the save question was answered, leaves nothing behind.
    void normalExitRemovesTheCopy()
    {
        QVERIFY(startWindow());
        changeChannel(*m_window, 3, 441.0);
        m_window->recovery()->flush();
        QCOMPARE(copiesIn(dir()).size(), 1);
        m_messages->answers = {MsgYes, MsgNo};   // exit: yes; save: no
        QVERIFY(m_window->close());
        QCOMPARE(copiesIn(dir()), QStringList());
        QVERIFY(startWindow());
        QCOMPARE(m_messages->messages.size(), 2);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(AskedChildVariable))
        return runAskedProgram(qEnvironmentVariable(AskedChildVariable));
    if (qEnvironmentVariableIsSet(ChildDirVariable))
        return runCrashingProgram(qEnvironmentVariable(ChildDirVariable), qEnvironmentVariable(ChildFileVariable));
    TestRecovery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
