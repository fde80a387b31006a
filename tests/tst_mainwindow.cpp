// The main window in-process: start-up state, the questions before the image is
// discarded, the file commands with their cancel and failure paths, child windows.
#include "mainwindowsupport.h"
#include "modaldriver.h"
#include "core/inifile.h"
#include "core/programminglog.h"
#include "core/langtexts.h"
#include "core/textcodec.h"
#include "core/settings.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/datafile.h"
#include "image/image.h"
#include "image/models.h"
#include "link/serialports.h"
#include "editors/modeldialog.h"
#include "editors/programminglogdialog.h"
#include "shell/languagedialog.h"
#include "shell/filedialogs.h"
#include "shell/helpwindow.h"
#include "shell/childwindows.h"
#include "shell/mainwindow.h"
#include "shell/messagebox.h"
#include "shell/recentfilesmenu.h"
#include "shell/systemdialogs.h"
#include "shell/webbrowser.h"
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QDir>
#include <QProcessEnvironment>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>
#include <QTreeWidget>
#include <memory>

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// Answers the language dialog once it is up: picks a language and presses Ok.
testsupport::ModalDriver<TfSetLanguage> answerLanguageDialog(int index)
{
    // The question text names the dialog, and the lambda is what is done to it once it is up. The
    // index is captured by value so the answer outlives this call. Every caller keeps the returned
    // driver in a local block around the one ExecCommand that opens the dialog, so the answer
    // applies to that dialog only.
    return testsupport::ModalDriver<TfSetLanguage>(QStringLiteral("the language dialog"), [index](TfSetLanguage *dialog) {
        // Index 0 is English and index 1 is Chinese, as languageChange shows: after index 1 the
        // settings hold LanguageName "Chinese" and LanguageIndex 1.
        dialog->findChild<QComboBox *>(QStringLiteral("cbLanguage"))->setCurrentIndex(index);
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
}

// Answers the model dialog once it is up: picks a model and presses Ok.
testsupport::ModalDriver<TfModel> answerModelDialog(const QString &modelName)
{
    return testsupport::ModalDriver<TfModel>(QStringLiteral("the model dialog"), [modelName](TfModel *dialog) {
        // The combo is looked up by its object name as it stands. If modelName is not listed,
        // findText returns -1 and setCurrentIndex(-1) leaves no model chosen before Ok is pressed.
        auto *models = dialog->findChild<QComboBox *>(QStringLiteral("cbCopmut"));
        models->setCurrentIndex(models->findText(modelName));
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
}

} // namespace

// Each private slot runs in a new folder against a freshly started program, because init runs
// before every slot and cleanup after it. m_openAnswer and m_saveAnswer are the paths handed back
// by the hooked open and save dialogs. The data rows for cancelled saves leave the answer cleared,
// so a cleared answer plays a dialog that was cancelled.
class TestMainWindow : public QObject, public testsupport::MainWindowTest
{
    Q_OBJECT
    QString m_saveAnswer, m_openAnswer;
    // Counts how often the save hook was asked for a name. This lets a test tell a save that
    // raised the dialog apart from one that wrote the current file directly;
    // saveAsksForANameAndAddsTheExtension expects it to stay at 1 after a second save.
    int m_saveDialogs = 0;

    // Joins a bare file name onto the test's folder made by newFolder, so every file a test writes
    // or expects lies inside that folder.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Returns the text of every recorded message in the order the messages came. Tests compare it
    // with a whole QStringList, so both the order and the count of the questions are checked.
    QStringList questionTexts() const
    {
        QStringList texts;
        for (const auto &m : m_messages->messages)
            texts << m.text;
        return texts;
    }
    // The shipped settings and language files in the program's folder.
    void copyLanguageFiles()
    {
        // QFINDTESTDATA finds each file relative to the test sources. QFile::copy fails when the
        // target already exists, so this may run only once per test. A failed QVERIFY returns only
        // from this helper, which is why callers wrap the call in TEST_STEP.
        for (const char *name : {"SysInfo.Ini", "English.Ini", "Chinese.Ini"}) {
            const QString source = QFINDTESTDATA(QStringLiteral("../lang/") + QLatin1String(name));
            QVERIFY(QFile::copy(source, path(QLatin1String(name))));
        }
    }
    // The program's own help window, when it has one.
    QWidget *helpWindow() const
    {
        // Finds the help window by its object name among all top-level widgets. It returns nullptr
        // when there is none, which helpOpensInTheSystemsBrowser accepts as "not shown".
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("fHelp"))
                return w;
        }
        return nullptr;
    }
    // The program started in the test's folder, the open and save dialogs answered
    // from the test's answers, and the main window shown.
    void start()
    {
        // The hooks are installed before the window is shown. They capture this and read the
        // answer fields at the moment the dialog would appear, so a test can change m_openAnswer
        // or m_saveAnswer between commands. start is also called again mid-test, after settings
        // have been written, so the program reads them afresh.
        startProgram();
        m_context->openDataFile = [this](QWidget *) { return m_openAnswer; };
        m_context->saveDataFile = [this](QWidget *) {
            ++m_saveDialogs;
            return m_saveAnswer;
        };
        QVERIFY(showWindow());
    }
    // Makes the image differ from the last saved one, as an editor would.
    void edit()
    {
        // The change goes through the document's changeChannel with a named field edit, the same
        // path an editor takes. That way it marks the document modified and can be undone, as
        // titleMarksUnsavedChanges does with Undo. Other tests then check channel 5: New and a
        // model change empty it, and a language change keeps it.
        m_window->document()->changeChannel(5, EditName::channelField(5, FieldRxFrequency), [](RadioImage &image) {
            WriteChannelField(image, 5, FieldRxFrequency, QStringLiteral("440.0"));
        });
    }

private slots:
    void init()
    {
        // The folder comes first so the program starts in it. The answers and the counter are
        // reset so values from the previous test do not leak in; the hooks that start installs
        // read these fields.
        newFolder();
        m_saveAnswer.clear();
        m_openAnswer.clear();
        m_saveDialogs = 0;
        TEST_STEP(start());
    }

    void cleanup() { endProgram(); }

    // A dialog that closes gives the main window its keys back, also where no window
    // manager would (the offscreen platform activates nothing by itself either).
    void activeAgainAfterADialog()
    {
        // The main window has to be active before the dialog opens, otherwise the final check
        // could pass without anything having been given back.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QDialog dialog(m_window.get());
        // The zero timer fires only once exec has started the dialog's event loop. The dialog then
        // takes activation and accepts itself 50 ms later, so exec returns by itself.
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.activateWindow();
            QTimer::singleShot(50, &dialog, &QDialog::accept);
        });
        dialog.exec();
        // QTRY_COMPARE waits, because activation comes back through events after exec has
        // returned.
        QTRY_COMPARE(QApplication::activeWindow(), m_window.get());
    }

    // The port chosen last time stays chosen when its device is not there at start-up:
    // the status bar says so, a read names the port and its device, and the settings
    // keep it.
    void absentPortKept()
    {
        // The device path lies in the test's folder and is not created yet, so the port saved in
        // the settings has no device at start-up.
        const QString device = m_dir->filePath(QStringLiteral("ttyGone"));
        QVERIFY(testsupport::writeWindowSettings(m_dir->path(), 0, device));
        // Restarting makes the program read the settings just written.
        TEST_STEP(start());
        QCOMPARE(m_context->settings.PortName, QStringLiteral("COM5"));
        QCOMPARE(m_window->statusPanel(3)->text(), QStringLiteral("Port: COM5 (not connected)"));

        // The read fails while opening the port. QTRY waits because the message can arrive through
        // the event loop, and the expected text joins the port name and its device path.
        m_window->ExecCommand(cmd::ReadFromRadio);
        QTRY_COMPARE(m_messages->messages.size(), 1);
        const QString text = m_messages->messages.first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Cannot Open Commcmication Port.\nCOM5: ") + device), qPrintable(text));
        QCOMPARE(m_context->settings.PortName, QStringLiteral("COM5"));

        // This answers the exit question. Closing is what writes SysInfo.Ini, so the port must
        // still be COM5 in the file and not a replacement found at start-up.
        m_messages->answers = {MsgYes};   // exit
        QVERIFY(m_window->close());
        const IniFile settings(m_dir->filePath(QStringLiteral("SysInfo.Ini")));
        QCOMPARE(settings.value("SysInfo", "Com").value_or(QByteArray()), QByteArray("COM5"));

        // Plugged in again: connected.
        QVERIFY(testsupport::writeFile(device, QByteArray()));
        // UpdateStatus checks again whether the device exists, now that the empty file stands in
        // for it, and the "(not connected)" suffix is dropped.
        m_window->UpdateStatus();
        QCOMPARE(m_window->statusPanel(3)->text(), QStringLiteral("Port: COM5"));
    }

    void startUpState()
    {
        // These are the values of the image the program makes at start-up. The band bounds 400 and
        // 470 are what status panel 5 shows as "400 - 470MHz". Panels 0 and 6 are empty while
        // nothing is in progress.
        QCOMPARE(shownTitle(), QStringLiteral("ZE-4K V1.2"));
        QCOMPARE(image().ModelCode, QStringLiteral("4k45"));
        QCOMPARE(int(image().BandCode), 0xF5);
        QCOMPARE(image().BandLow, 400.0);
        QCOMPARE(image().BandHigh, 470.0);
        QCOMPARE(m_window->document()->currentChannel(), 1);
        QVERIFY(!m_window->document()->isModified());
        QCOMPARE(m_window->statusPanel(0)->text(), QString());
        QCOMPARE(m_window->statusPanel(4)->text(), QStringLiteral("ZE-4K(UHF)"));
        QCOMPARE(m_window->statusPanel(5)->text(), QStringLiteral("400 - 470MHz"));
        QCOMPARE(m_window->statusPanel(6)->text(), QString());

        // The port of the settings' default, COM1, whether or not its device is there:
        // no device of the machine is opened to choose another.
        QCOMPARE(m_context->settings.PortName, QStringLiteral("COM1"));
        // This expects COM1's device to be /dev/ttyUSB0 and only looks at whether that path
        // exists. The check therefore passes on machines with or without such a device.
        const bool present = QFileInfo::exists(QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(m_window->statusPanel(3)->text(),
                 QStringLiteral("Port: COM1") + (present ? QString() : QStringLiteral(" (not connected)")));

        QTreeWidget *tree = m_window->tree();
        QTreeWidgetItem *root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("ZE-4K"));
        QCOMPARE(tree->currentItem(), root);
        QVERIFY(root->isExpanded());
        // The order matters. treeDispatchesTheSelectedNode reaches "Channel Information" as child
        // 2.
        const QStringList nodes{"Radio Information", "Freq. Information", "Channel Information", "Fm Information",
                                "Vox Function", "Scan Information", "Optional Function", "Key Function"};
        QCOMPARE(root->childCount(), nodes.size());
        for (int i = 0; i < nodes.size(); ++i)
            QCOMPARE(root->child(i)->text(0), nodes[i]);
        QVERIFY(m_window->child(cmd::MemoryChannel));   // the grid opens at start-up
    }

    void menuShortcuts_data()
    {
        // item is the action's object name as it stands, and shortcut is portable key text.
        // QKeySequence parses that text, so the comparison does not depend on the platform's
        // native key names.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("new") << "nNew" << "Ctrl+N";
        QTest::newRow("open") << "O1" << "Ctrl+O";
        QTest::newRow("save") << "nSave" << "Ctrl+S";
        QTest::newRow("save as") << "nSaveAs" << "Ctrl+A";
        QTest::newRow("print") << "nPrint" << "Ctrl+P";
        QTest::newRow("preview") << "nPreview" << "Ctrl+T";
        QTest::newRow("exit") << "nExit" << "Ctrl+X";
        QTest::newRow("read") << "nRead" << "Ctrl+R";
        QTest::newRow("write") << "nWrite" << "Ctrl+W";
    }
    void menuShortcuts()
    {
        QFETCH(QString, item);
        QFETCH(QString, shortcut);
        // findChild searches all descendants by object name. A missing action fails at QVERIFY
        // before it is dereferenced.
        const auto *action = m_window->findChild<QAction *>(item);
        QVERIFY(action);
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    }

    void exitQuestions_data()
    {
        // modified decides whether edit runs first. answers are given in the order the questions
        // come, and saveAnswer is the file the save dialog returns. Worked example, row "modified,
        // yes, save cancelled": Yes to exit, Yes to save, the dialog returns nothing. That gives
        // two questions, close returns false, no SysInfo.Ini is written and the image stays
        // modified.
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("saveAnswer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("closes");
        QTest::newRow("unmodified, yes") << false << QList<int>{MsgYes} << "" << 1 << true;
        QTest::newRow("unmodified, no") << false << QList<int>{MsgNo} << "" << 1 << false;
        QTest::newRow("modified, yes, don't save") << true << QList<int>{MsgYes, MsgNo} << "" << 2 << true;
        QTest::newRow("modified, yes, save") << true << QList<int>{MsgYes, MsgYes} << "saved.dat" << 2 << true;
        QTest::newRow("modified, yes, save cancelled") << true << QList<int>{MsgYes, MsgYes} << "" << 2 << false;
    }
    void exitQuestions()
    {
        QFETCH(bool, modified);
        QFETCH(QList<int>, answers);
        QFETCH(QString, saveAnswer);
        QFETCH(int, questions);
        QFETCH(bool, closes);
        if (modified)
            edit();
        m_messages->answers = answers;
        if (!saveAnswer.isEmpty())
            m_saveAnswer = path(saveAnswer);
        // QWidget::close returns whether the close event was accepted, which is what the exit
        // question decides.
        QCOMPARE(m_window->close(), closes);
        QCOMPARE(m_messages->messages.size(), questions);
        // The first question is always the exit confirmation, modified or not. The save question
        // only follows for a modified image whose exit was confirmed.
        QCOMPARE(m_messages->messages[0].text, QStringLiteral("Do you wish to exit program?"));
        QCOMPARE(m_messages->messages[0].caption, QStringLiteral("Confirmation"));
        if (questions > 1)
            QCOMPARE(m_messages->messages[1].text, QStringLiteral("Do you wish to save the changes?"));
        // The settings are written only when the window really closes.
        QCOMPARE(QFile::exists(path(QStringLiteral("SysInfo.Ini"))), closes);
        // A save on the way out writes a full data file of DataFileSize bytes at the answered
        // path.
        if (!saveAnswer.isEmpty())
            QCOMPARE(readFile(m_saveAnswer).size(), DataFileSize);
        if (!closes && modified)
            QVERIFY(m_window->document()->isModified());
    }

    void newAsksToSaveOnlyWhenModified()
    {
        // A fresh, unmodified image is replaced without a question.
        m_window->ExecCommand(cmd::New);
        QVERIFY(m_messages->messages.isEmpty());
        edit();
        m_messages->answers = {MsgNo};
        // With the save question answered No, the new image replaces the edited one, so channel 5
        // is empty again and nothing is marked modified.
        m_window->ExecCommand(cmd::New);
        QCOMPARE(questionTexts(), QStringList{"Do you wish to save the changes?"});
        QVERIFY(!m_window->document()->isModified());
        QVERIFY(IsChannelEmpty(image(), 5));
    }

    void cancelledSaveCancelsNewAndOpen_data()
    {
        // The command is stored as an int because ExecCommand takes plain codes, as the unknown
        // code 12345 elsewhere shows.
        QTest::addColumn<int>("command");
        QTest::newRow("new") << int(cmd::New);
        QTest::newRow("open") << int(cmd::Open);
    }
    void cancelledSaveCancelsNewAndOpen()
    {
        QFETCH(int, command);
        // edit makes the save question appear. It is answered Yes, but m_saveAnswer is still
        // cleared from init, so the save dialog is cancelled and the command must stop there. The
        // open answer is set so that if Open went on, it would have a file to try.
        edit();
        const ImageBytes before = image().Bytes;
        m_messages->answers = {MsgYes};
        m_openAnswer = path(QStringLiteral("never-opened.dat"));
        m_window->ExecCommand(command);
        // Exactly one save dialog was asked for; the image bytes, the modified flag and the empty
        // current file show that neither New nor Open went ahead.
        QCOMPARE(m_saveDialogs, 1);
        QVERIFY(image().Bytes == before);
        QVERIFY(m_window->document()->isModified());
        QCOMPARE(m_window->currentFile(), QString());
    }

    void openValidFile()
    {
        const QString file = path(QStringLiteral("valid.dat"));
        RadioImage written = image();
        WriteChannelField(written, 9, FieldRxFrequency, QStringLiteral("450.0"));
        QVERIFY(WriteDataFile(written, file).ok());
        m_window->document()->setModified(true);
        m_messages->answers = {MsgNo};
        m_openAnswer = file;
        m_window->ExecCommand(cmd::Open);
        QVERIFY(!IsChannelEmpty(image(), 9));
        QVERIFY(!m_window->document()->isModified());
        QCOMPARE(m_window->currentFile(), file);
        // The title puts the path in brackets with native separators after the model and version
        // text.
        QCOMPARE(shownTitle(), QStringLiteral("ZE-4K V1.2 [%1]").arg(QDir::toNativeSeparators(file)));
        QVERIFY(m_window->child(cmd::MemoryChannel));
    }

    void openRefused_data()
    {
        // content is written to bad.dat only when exists is true. message is a piece the single
        // message must contain: the model error where the model prefix is refused, and the file's
        // name where the file is short or missing.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty file") << QByteArray() << true << "Model Type Wrong.";
        QTest::newRow("other model") << QByteArray("P4k99").append(2059, '\xFF') << true << "Model Type Wrong.";
        QTest::newRow("truncated") << QByteArray("P4k45\x40\x04\x70").append(100, '\0') << true << "bad.dat";
        QTest::newRow("band not numeric") << QByteArray("P4k45\x4A\x04\x70").append(2056, '\0') << true << "4A0470";
        QTest::newRow("missing") << QByteArray() << false << "bad.dat";
    }
    void openRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        // edit makes the image distinctive, and setModified(false) then prevents the save
        // question. The refusal is therefore the only message, and an unchanged image can be told
        // apart from a new one.
        const QString file = path(QStringLiteral("bad.dat"));
        if (exists)
            writeFile(file, content);
        edit();
        m_window->document()->setModified(false);
        const ImageBytes before = image().Bytes;
        m_openAnswer = file;
        m_window->ExecCommand(cmd::Open);
        QCOMPARE(m_messages->messages.size(), 1);
        QCOMPARE(m_messages->messages[0].caption, QStringLiteral("Confirmation"));
        QVERIFY2(m_messages->messages[0].text.contains(message), qPrintable(m_messages->messages[0].text));
        // A refused file must change nothing: not the bytes, the modified flag, the current file
        // or the title.
        QVERIFY(image().Bytes == before);
        QVERIFY(!m_window->document()->isModified());
        QCOMPARE(m_window->currentFile(), QString());
        QCOMPARE(shownTitle(), QStringLiteral("ZE-4K V1.2"));
    }

    // ze4k FILE: the file opens once the window is up, as Open opens it (a relative
    // name from the working folder); a refused file leaves the new image, with
    // Open's message.
    void fileNamedAtStart_data()
    {
        // An empty content means a valid data file is written with channel 9 set. The marker
        // "none" means no file is written at all; anything else is written as raw bytes.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("data file") << QByteArray() << QString();
        QTest::newRow("other model") << QByteArray("P4k99").append(2059, '\xFF') << "Model Type Wrong.";
        QTest::newRow("missing") << QByteArray("none") << "radio.dat";
    }
    void fileNamedAtStart()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        // The window made by init is destroyed so that a new one can be given the start-up file
        // before it is shown.
        m_window.reset();
        const QString file = path(QStringLiteral("radio.dat"));
        const RadioImage start = StartImage();
        if (content.isEmpty()) {
            RadioImage image = start;
            WriteChannelField(image, 9, FieldRxFrequency, QStringLiteral("450.0"));
            QVERIFY(WriteDataFile(image, file).ok());
        } else if (content != "none") {
            QVERIFY(writeFile(file, content));
        }
        const QString folder = QDir::currentPath();
        // The working folder is the test's folder only around openAtStart and is put back before
        // show. So the relative name "radio.dat" must be resolved when openAtStart is called, not
        // later when the file is opened.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_window = std::make_unique<TfMainFrm>(*m_context);
        m_window->openAtStart(QStringLiteral("radio.dat"));
        QVERIFY(QDir::setCurrent(folder));
        m_window->show();
        // QTRY waits because the file opens only after the window is up.
        if (message.isEmpty()) {
            QTRY_COMPARE(m_window->currentFile(), file);
            QVERIFY(!IsChannelEmpty(image(), 9));
            QVERIFY(!m_window->document()->isModified());
            QCOMPARE(shownTitle(), QStringLiteral("ZE-4K V1.2 [%1]").arg(QDir::toNativeSeparators(file)));
            QVERIFY(m_messages->messages.isEmpty());
        } else {
            QTRY_COMPARE(m_messages->messages.size(), 1);
            QCOMPARE(m_messages->messages[0].caption, QStringLiteral("Confirmation"));
            QVERIFY2(m_messages->messages[0].text.contains(message), qPrintable(m_messages->messages[0].text));
            // The new image, stamped when the window made it (a second may have passed).
            RadioImage expected = start;
            // The write time decoded from the window's image is stamped into the expected copy.
            // The bytes can then be compared whole, with only the time stamp taken from the
            // window.
            QVERIFY(EncodeWriteTime(expected, DecodeWriteTime(image())));
            QVERIFY(image().Bytes == expected.Bytes);
            QCOMPARE(m_window->currentFile(), QString());
            QCOMPARE(shownTitle(), QStringLiteral("ZE-4K V1.2"));
        }
        QVERIFY(m_window->child(cmd::MemoryChannel));
    }

    void openCancelled()
    {
        // m_openAnswer is still cleared from init, so the open dialog is cancelled. Nothing may
        // change and no message may appear.
        const ImageBytes before = image().Bytes;
        m_window->ExecCommand(cmd::Open);
        QVERIFY(image().Bytes == before);
        QVERIFY(m_messages->messages.isEmpty());
    }

    void saveAsksForANameAndAddsTheExtension()
    {
        edit();
        // The answer has no extension. The file must appear as radio.dat, which is also the name
        // kept as current and shown in the title.
        m_saveAnswer = path(QStringLiteral("radio"));
        m_window->ExecCommand(cmd::Save);
        const QString file = path(QStringLiteral("radio.dat"));
        QCOMPARE(readFile(file).size(), DataFileSize);
        QCOMPARE(m_window->currentFile(), file);
        QVERIFY(!m_window->document()->isModified());
        QVERIFY(shownTitle().endsWith(QDir::toNativeSeparators(file) + QLatin1Char(']')));
        // Saving again writes the current file without a dialog or a question.
        edit();
        m_window->ExecCommand(cmd::Save);
        // The second save still counts one dialog: a current file is written directly.
        QCOMPARE(m_saveDialogs, 1);
        QVERIFY(m_messages->messages.isEmpty());
        QVERIFY(!m_window->document()->isModified());
    }

    void replaceQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("replace") << int(MsgYes);
        QTest::newRow("keep") << int(MsgNo);
    }
    void replaceQuestion()
    {
        QFETCH(int, answer);
        // The file already exists with three bytes, so saving to it asks the replace question.
        const QString file = path(QStringLiteral("existing.dat"));
        writeFile(file, "old");
        edit();
        m_saveAnswer = file;
        m_messages->answers = {answer};
        m_window->ExecCommand(cmd::SaveAs);
        QCOMPARE(questionTexts(), QStringList{"The File is exists,replace it?"});
        // Yes overwrites the file with a full data file and makes it current. No leaves the three
        // bytes, leaves no current file because there was none before, and keeps the changes
        // unsaved.
        if (answer == MsgYes) {
            QCOMPARE(readFile(file).size(), DataFileSize);
            QCOMPARE(m_window->currentFile(), file);
            QVERIFY(!m_window->document()->isModified());
        } else {
            QCOMPARE(readFile(file), QByteArray("old"));
            QCOMPARE(m_window->currentFile(), QString());
            QVERIFY(m_window->document()->isModified());
        }
    }

    void saveAsCancelledLeavesNoFile()
    {
        // The first save names first.dat. The Save As that follows gets a cleared answer, so its
        // dialog is cancelled.
        m_saveAnswer = path(QStringLiteral("first.dat"));
        m_window->ExecCommand(cmd::Save);
        m_saveAnswer.clear();
        m_window->ExecCommand(cmd::SaveAs);
        QCOMPARE(m_saveDialogs, 2);
        // After the cancelled Save As, the window shows no current file and the plain title,
        // although first.dat was current before.
        QCOMPARE(m_window->currentFile(), QString());
        QCOMPARE(shownTitle(), QStringLiteral("ZE-4K V1.2"));
    }

    void failedSaveKeepsNameAndChanges()
    {
        edit();
        // The folder does not exist, so writing the file fails and the message names the file.
        const QString file = path(QStringLiteral("no-such-folder/radio.dat"));
        m_saveAnswer = file;
        m_window->ExecCommand(cmd::Save);
        QCOMPARE(m_messages->messages.size(), 1);
        QVERIFY(m_messages->messages[0].text.contains(QLatin1String("radio.dat")));
        // The failed save keeps the changes unsaved while the answered name stays current.
        QVERIFY(m_window->document()->isModified());
        QCOMPARE(m_window->currentFile(), file);
    }

    void modelChange_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("saveAnswer");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("changes");
        const QString clear = QStringLiteral("Do you wish to Clear Data?");
        const QString save = QStringLiteral("Do you wish to save the changes?");
        QTest::newRow("unmodified") << false << QList<int>{} << "" << QStringList{} << true;
        QTest::newRow("keep data") << true << QList<int>{MsgNo} << "" << QStringList{clear} << false;
        QTest::newRow("clear, don't save") << true << QList<int>{MsgYes, MsgNo} << "" << QStringList{clear, save} << true;
        QTest::newRow("clear, save") << true << QList<int>{MsgYes, MsgYes} << "old.dat" << QStringList{clear, save} << true;
        QTest::newRow("clear, save cancelled") << true << QList<int>{MsgYes, MsgYes} << "" << QStringList{clear, save} << false;
    }
    void modelChange()
    {
        QFETCH(bool, modified);
        QFETCH(QList<int>, answers);
        QFETCH(QString, saveAnswer);
        QFETCH(QStringList, questions);
        QFETCH(bool, changes);
        if (modified)
            edit();
        const ImageBytes before = image().Bytes;
        m_messages->answers = answers;
        if (!saveAnswer.isEmpty())
            m_saveAnswer = path(saveAnswer);
        {
            // The driver lives only in this block, so it answers just the model dialog raised by
            // this command.
            const auto answered = answerModelDialog(QStringLiteral("ZE-4K(MHF)"));
            m_window->ExecCommand(cmd::ModelInformation);
        }
        QCOMPARE(questionTexts(), questions);
        if (changes) {
            // After the change, the image carries the other model's code and band, channel 5 is
            // emptied, and the new image is unnamed and unmodified.
            QCOMPARE(image().ModelCode, QStringLiteral("4k46"));
            QCOMPARE(image().BandText, QStringLiteral("134 - 174MHz"));
            QCOMPARE(image().BandLow, 134.0);
            QCOMPARE(m_window->statusPanel(4)->text(), QStringLiteral("ZE-4K(MHF)"));
            QVERIFY(IsChannelEmpty(image(), 5));
            QVERIFY(!m_window->document()->isModified());
            QCOMPARE(m_window->currentFile(), QString());
        } else {
            QCOMPARE(image().ModelCode, QStringLiteral("4k45"));
            QVERIFY(image().Bytes == before);
            QVERIFY(m_window->document()->isModified());
        }
        // Changes saved on the way out carry the model they were made for.
        if (!saveAnswer.isEmpty())
            QCOMPARE(readFile(m_saveAnswer).left(5), QByteArray("P4k45"));
    }

    void languageChange()
    {
        // The language files are copied into the folder, and English at index 0 is set as the
        // starting point the change is measured from.
        TEST_STEP(copyLanguageFiles());
        m_context->settings.LanguageName = QStringLiteral("English");
        m_context->settings.LanguageIndex = 0;
        const IniFile chinese(path(QStringLiteral("Chinese.Ini")));
        // Reads a text from Chinese.Ini and decodes it with decodeText. A missing key decodes from
        // an empty byte array.
        const auto text = [&chinese](const char *section, const char *key) {
            return decodeText(chinese.value(section, key).value_or(QByteArray()));
        };
        // The grid's address is kept only to compare it later. After the rebuild it is not
        // dereferenced.
        QWidget *gridBefore = m_window->child(cmd::MemoryChannel);
        edit();

        {
            const auto answered = answerLanguageDialog(1);
            m_window->ExecCommand(cmd::LanguageSetup);
        }
        QCOMPARE(m_context->settings.LanguageName, QStringLiteral("Chinese"));
        QCOMPARE(m_context->settings.LanguageIndex, 1);
        QCOMPARE(m_context->texts.ExitProgram, text("Language", "ExitProgram"));
        const auto *newItem = m_window->findChild<QAction *>(QStringLiteral("nNew"));
        // This guards the next comparison, which would prove nothing if both sides were empty.
        QVERIFY(!text("fMainFrm", "nNew.Caption").isEmpty());
        QCOMPARE(newItem->text(), text("fMainFrm", "nNew.Caption"));
        QCOMPARE(m_window->tree()->topLevelItem(0)->child(0)->text(0), text("fMainFrm", "nInfo.Hint"));
        // A screen reader's names follow: the tree's and the tree's X.
        const auto spoken = [](QWidget *control) {
            // The name a screen reader would speak is taken from the widget's accessible
            // interface.
            return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        };
        auto *hideTree = m_window->findChild<QToolButton *>(QStringLiteral("btnHideTree"));
        QVERIFY(hideTree);
        QCOMPARE(spoken(m_window->tree()), QStringLiteral("树形视图"));
        QCOMPARE(spoken(hideTree), text("fMainFrm", "nHideTree.Caption"));
        QCOMPARE(hideTree->toolTip(), text("fMainFrm", "nHideTree.Caption"));
        // The port panel adds the PortAbsent text only when the port's device path does not exist,
        // as in startUpState.
        const QString absent = QFileInfo::exists(SerialDevicePath(m_context->settings.PortName)) ? QString()
                                                                                      : QLatin1Char(' ') + m_context->texts.PortAbsent;
        QCOMPARE(m_window->statusPanel(3)->text(), text("fMainFrm", "lCom.Caption") + m_context->settings.PortName + absent);
        // The image and its unsaved changes are kept, the children are rebuilt.
        QVERIFY(!IsChannelEmpty(image(), 5));
        QVERIFY(m_window->document()->isModified());
        QVERIFY(m_messages->messages.isEmpty());
        // A different grid shows that the children were rebuilt for the new language.
        QVERIFY(m_window->child(cmd::MemoryChannel) && m_window->child(cmd::MemoryChannel) != gridBefore);

        // And back: the English file carries every text again.
        {
            const auto answered = answerLanguageDialog(0);
            m_window->ExecCommand(cmd::LanguageSetup);
        }
        // The English texts are compared as literals, so a stale Chinese text would fail here.
        QCOMPARE(newItem->text(), QStringLiteral("&New"));
        QCOMPARE(m_context->texts.ExitProgram, QStringLiteral("Do you wish to exit program?"));
        QCOMPARE(m_window->tree()->topLevelItem(0)->child(0)->text(0), QStringLiteral("Radio Information"));
        QCOMPARE(spoken(m_window->tree()), QStringLiteral("Tree View"));
        QCOMPARE(spoken(hideTree), QStringLiteral("Hide the tree"));
    }

    // F6 takes the keyboard from the window in front to the tree and back (Tab stays
    // in the grid); with the tree hidden the keyboard stays where it is.
    void f6MovesBetweenTheTreeAndTheWindows()
    {
        // The main window must be active for focus and key events to reach its children.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->ExecCommand(cmd::ChannelEdit);
        QWidget *editor = m_window->child(cmd::ChannelEdit);
        QVERIFY(editor);
        // Focus arrives inside the channel editor through events, hence QTRY.
        QTRY_VERIFY(editor->isAncestorOf(QApplication::focusWidget()));
        QWidget *field = QApplication::focusWidget();
        QTest::keyClick(field, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), m_window->tree());
        QTest::keyClick(m_window->tree(), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), field);
        // With the tree hidden, F6 has nowhere to go and focus stays in the field.
        m_window->findChild<QToolButton *>(QStringLiteral("btnHideTree"))->click();
        QTest::keyClick(field, Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), field);
    }

    // One window of a kind; a cell typed into the grid is committed by any command;
    // the channel editor follows the grid's channel, and the grid shows the editor's
    // changes; a new image closes every window and opens the grid anew.
    void childWindowsAreSingleAndRefreshed()
    {
        // Asking for the grid again reuses the open one instead of opening a second.
        QWidget *grid = m_window->child(cmd::MemoryChannel);
        QVERIFY(grid);
        m_window->ExecCommand(cmd::MemoryChannel);
        QCOMPARE(m_window->child(cmd::MemoryChannel), grid);

        auto *table = testsupport::part<QTableView>(grid, QStringLiteral("gvData"));
        // Row 2 is channel 3 and column 1 its receive frequency, as IsChannelEmpty(image(), 3)
        // below shows. Row 6 later is channel 7 in the same way.
        const QModelIndex rx3 = table->model()->index(2, 1);
        table->setCurrentIndex(rx3);
        table->edit(rx3);
        auto *cell = table->viewport()->findChild<QLineEdit *>();
        QVERIFY(cell);
        // Typing into the cell's line edit does not reach the image yet, so channel 3 is still
        // empty.
        QTest::keyClicks(cell, QStringLiteral("435.5"));
        QVERIFY(IsChannelEmpty(image(), 3));
        m_window->ExecCommand(12345);   // an unknown code still commits the grid's edit
        // The committed value comes back from the model with five decimals.
        QCOMPARE(rx3.data().toString(), QStringLiteral("435.50000"));
        QVERIFY(!IsChannelEmpty(image(), 3));

        m_window->ExecCommand(cmd::ChannelEdit);
        QWidget *editor = m_window->child(cmd::ChannelEdit);
        auto *spin = testsupport::part<QSpinBox>(editor, QStringLiteral("sexd"));
        // The editor opens on the grid's current channel, channel 3.
        QCOMPARE(spin->value(), 3);
        // The grid is named as the source of the change. The editor, which is not the source,
        // follows it to 7.
        m_window->document()->setCurrentChannel(7, grid);
        QCOMPARE(spin->value(), 7);
        // This time the editor is the source, and the grid has to show its change in row 6.
        m_window->document()->changeChannel(7, EditName::wholeChannel(7), [](RadioImage &image) {
            SetChannelRx(image, 7, 440.0);
        }, editor);
        QCOMPARE(table->model()->index(6, 1).data().toString(), QStringLiteral("440.00000"));

        // A new image closes every child and reopens only the grid.
        const QPointer<QWidget> gridBefore(grid);
        m_messages->answers = {MsgNo};   // do not save the changes
        m_window->ExecCommand(cmd::New);
        QVERIFY(!m_window->child(cmd::ChannelEdit));
        QVERIFY(gridBefore.isNull());
        QVERIFY(m_window->child(cmd::MemoryChannel));
    }

    // Ctrl+W in an open child window is "Write To Radio", not the child frame's close.
    void ctrlWInAChildWindowWrites()
    {
        QWidget *grid = m_window->child(cmd::MemoryChannel);
        QVERIFY(grid);
        QString dialogShown;
        // The timer rejects whatever modal dialog is up every 10 ms and records its class. A
        // dialog opened by Ctrl+W cannot block the test, and the recorded name shows which command
        // ran. The timer stops when it goes out of scope at the end of the function.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                dialogShown = QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        closer.start(10);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_W, Qt::ControlModifier);
        QTRY_COMPARE(dialogShown, QStringLiteral("TfWriteRadio"));
        QVERIFY(m_window->child(cmd::MemoryChannel));
    }

    void treeDispatchesTheSelectedNode()
    {
        QTreeWidgetItem *root = m_window->tree()->topLevelItem(0);
        // Every child window is closed first, so the grid can only have come from the tree.
        QTreeWidgetItem *gridNode = root->child(2);   // "Channel Information"
        m_window->windows().closeAll();
        m_window->tree()->setCurrentItem(gridNode);
        // Emitting itemActivated directly stands in for a double click or Enter. The grid opens
        // only because the activated item is also the current one.
        emit m_window->tree()->itemActivated(gridNode, 0);
        QVERIFY(m_window->child(cmd::MemoryChannel));
        // A node that is not the selected one does nothing.
        m_window->windows().closeAll();
        m_window->tree()->setCurrentItem(root);
        emit m_window->tree()->itemActivated(gridNode, 0);
        QVERIFY(!m_window->child(cmd::MemoryChannel));
    }

    void viewToggles()
    {
        // Both start checked. Triggering each hides its bar, while the tree stays visible until
        // its own item is triggered.
        auto *toolbarItem = m_window->findChild<QAction *>(QStringLiteral("nToolbar"));
        auto *statusItem = m_window->findChild<QAction *>(QStringLiteral("nStatusBar"));
        QVERIFY(toolbarItem->isChecked() && statusItem->isChecked());
        toolbarItem->trigger();
        statusItem->trigger();
        QVERIFY(!m_window->findChild<QToolBar *>()->isVisible());
        QVERIFY(!m_window->statusBar()->isVisible());
        QVERIFY(m_window->tree()->isVisible());
        m_window->findChild<QAction *>(QStringLiteral("nTreeView"))->trigger();
        QVERIFY(!m_window->tree()->isVisible());
    }

    // Pointing at a menu item leaves the status bar's panels in place.
    void hintsLeaveTheStatusPanels()
    {
        // showStatusText sends a status tip event through the menu bar and returns whether one was
        // sent. The status bar must keep no temporary message, and the model and band panels must
        // stay in view.
        auto *item = m_window->findChild<QAction *>(QStringLiteral("nInfo"));
        // An open menu reports its hint through the menu bar.
        QVERIFY(item->showStatusText(m_window->menuBar()));
        QCOMPARE(m_window->statusBar()->currentMessage(), QString());
        QVERIFY(m_window->statusPanel(4)->isVisible());
        QCOMPARE(m_window->statusPanel(5)->text(), QStringLiteral("400 - 470MHz"));
    }

    void missingHelpFileIsReported()
    {
        // No help page was copied, so the page the settings name is missing. The message carries
        // its file name, QX_Chinese.html with the settings as they start.
        m_window->ExecCommand(cmd::HelpTopics);
        QCOMPARE(m_messages->messages.size(), 1);
        QVERIFY(m_messages->messages[0].text.contains(QLatin1String("QX_Chinese.html")));
    }

    void helpWithoutABrowser_data()
    {
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<QString>("heading");   // a heading of the page, linked from its contents
        QTest::newRow("English") << 0 << "Batch Edit";
        QTest::newRow("Chinese") << 1 << QString::fromUtf8("批量编辑");
    }

    // With no program that opens the help page, the page shows in a window of the
    // program's own: its title, its text, links that move within it and a search box
    // that finds the next place of a word. One such window, not modal.
    void helpWithoutABrowser()
    {
        // Both rows copy their own page and set prefix and language so that the page is
        // QX_<language>.html.
        QFETCH(int, languageIndex);
        QFETCH(QString, heading);
        TEST_STEP(copyLanguageFiles());
        const QString language = languageIndex ? QStringLiteral("Chinese") : QStringLiteral("English");
        m_context->settings.LanguageName = language;
        m_context->settings.LanguageIndex = languageIndex;
        m_context->settings.HelpPrefix = QStringLiteral("QX");
        const QString page = QStringLiteral("QX_%1.html").arg(language);
        QVERIFY(QFile::copy(QFINDTESTDATA(QStringLiteral("../lang/help/") + page), path(page)));
        QList<QUrl> offered;
        // The hook records every address offered and returns false, as if no program took the
        // page. That is what makes the program use its own window.
        m_context->openUrl = [&offered](const QUrl &url) {
            offered << url;
            return false;
        };
        m_window->ExecCommand(cmd::HelpTopics);
        QCOMPARE(offered, QList<QUrl>{QUrl::fromLocalFile(path(page))});
        QVERIFY(m_messages->messages.isEmpty());

        auto *help = qobject_cast<TfHelp *>(helpWindow());
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(!help->isModal());
        // The expected title is the text between the page's title tags.
        const QString title = QString::fromUtf8(readFile(path(page)))
                                  .section(QStringLiteral("<title>"), 1).section(QStringLiteral("</title>"), 0, 0);
        QVERIFY(!title.isEmpty());
        QCOMPARE(help->windowTitle(), title);
        QTextBrowser *browser = help->browser();
        QVERIFY(browser->toPlainText().contains(heading));

        // A link of the contents, from the keyboard, moves down to its heading.
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        browser->setFocus(Qt::OtherFocusReason);
        QCOMPARE(browser->verticalScrollBar()->value(), 0);
        bool onLink = false;
        // Tab moves through the links. Up to 40 presses are allowed before giving up on reaching
        // the one whose target is #batch.
        for (int tab = 0; tab < 40 && !onLink; ++tab) {
            QTest::keyClick(browser, Qt::Key_Tab);
            onLink = browser->textCursor().charFormat().anchorHref() == QLatin1String("#batch");
        }
        QVERIFY2(onLink, "no link to the Batch Edit heading");
        // Return follows the link, and the view scrolls down from the top where it started.
        QTest::keyClick(browser, Qt::Key_Return);
        QTRY_VERIFY(browser->verticalScrollBar()->value() > 0);

        // The search box finds a word, and the next place of it after that.
        auto *find = help->findChild<QLineEdit *>(QStringLiteral("eFind"));
        QVERIFY(find);
        // The search starts from the top, so the first find and the next can be compared by
        // position.
        browser->moveCursor(QTextCursor::Start);
        find->setFocus(Qt::ShortcutFocusReason);
        // insert puts in the whole word at once, as an input method does, instead of key by key;
        // this matters for the Chinese heading.
        find->insert(heading);   // as an input method gives it
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(browser->textCursor().selectedText(), heading);
        const int first = browser->textCursor().position();
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(browser->textCursor().selectedText(), heading);
        // A second Return finds the same word further on rather than selecting the first place
        // again.
        QVERIFY(browser->textCursor().position() > first);
        auto *notFound = help->findChild<QLabel *>(QStringLiteral("lbNotFound"));
        QVERIFY(notFound && !notFound->isVisible());
        find->clear();
        QTest::keyClicks(find, QStringLiteral("no-such-word-in-the-help"));
        QTest::keyClick(find, Qt::Key_Return);
        // A word that is not there shows the not-found label, which was hidden until then.
        QVERIFY(notFound->isVisible());

        // Help Topics again: the same window, and still no message.
        m_context->openUrl = [](const QUrl &) { return false; };
        m_window->ExecCommand(cmd::HelpTopics);
        // The same window is reused rather than a second one opened.
        QCOMPARE(helpWindow(), help);
        QVERIFY(m_messages->messages.isEmpty());
        // Escape closes it.
        QTest::keyClick(browser, Qt::Key_Escape);
        QTRY_VERIFY(!help->isVisible());
    }

    // A program that takes the page leaves the program's window closed.
    void helpOpensInTheSystemsBrowser()
    {
        m_context->settings.LanguageName = QStringLiteral("English");
        m_context->settings.HelpPrefix = QStringLiteral("QX");
        QVERIFY(QFile::copy(QFINDTESTDATA(QStringLiteral("../lang/help/QX_English.html")),
                            path(QStringLiteral("QX_English.html"))));
        int offered = 0;
        // The increment makes the hook return true on every call, as if a program took the page.
        // It is offered exactly once, and the program's own window stays closed.
        m_context->openUrl = [&offered](const QUrl &) { return ++offered > 0; };
        m_window->ExecCommand(cmd::HelpTopics);
        QCOMPARE(offered, 1);
        QVERIFY(!helpWindow() || !helpWindow()->isVisible());
        QVERIFY(m_messages->messages.isEmpty());
    }

    void desktopShowsWebPages_data()
    {
        // Each entry is a program placed on the path; "name=TEXT" makes the script print TEXT.
        // Rows cover: no xdg-open at all, xdg-open alone, the desktop naming no program or a
        // desktop entry, BROWSER set, and a browser program found by name on the path.
        QTest::addColumn<QStringList>("programs");   // on the path; xdg-mime=TEXT prints TEXT
        QTest::addColumn<QString>("browserVariable");
        QTest::addColumn<bool>("shows");
        QTest::newRow("no xdg-open: Qt's answer holds") << QStringList{} << "" << true;
        QTest::newRow("xdg-open alone") << QStringList{"xdg-open"} << "" << false;
        QTest::newRow("the desktop names no program") << QStringList{"xdg-open", "xdg-mime="} << "" << false;
        QTest::newRow("the desktop names a program")
            << QStringList{"xdg-open", "xdg-mime=firefox-esr.desktop"} << "" << true;
        QTest::newRow("$BROWSER") << QStringList{"xdg-open", "xdg-mime="} << "lynx" << true;
        QTest::newRow("a browser by name") << QStringList{"xdg-open", "xdg-mime=", "x-www-browser"} << "" << true;
    }

    // Where xdg-open is there, a page is handed to it only when it would find a program
    // to show the page; xdg-open itself reports starting as success either way.
    void desktopShowsWebPages()
    {
        QFETCH(QStringList, programs);
        QFETCH(QString, browserVariable);
        QFETCH(bool, shows);
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
        // QSKIP ends the test function here on the other platforms.
        QSKIP("Only where Qt opens pages through xdg-open");
#endif
        const QString bin = path(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        for (const QString &program : std::as_const(programs)) {
            // The part after '=' is what the script prints. "xdg-mime=" gives an empty text, so
            // that script prints nothing.
            const QString name = program.section(QLatin1Char('='), 0, 0);
            const QByteArray said = program.section(QLatin1Char('='), 1).toUtf8();
            QVERIFY(testsupport::writeFile(bin + QLatin1Char('/') + name,
                                           "#!/bin/sh\n" + (said.isEmpty() ? QByteArray() : "echo " + said + "\n")));
            // Owner read and execute are enough for the shell to run the script.
            QVERIFY(QFile::setPermissions(bin + QLatin1Char('/') + name, QFile::ReadOwner | QFile::ExeOwner));
        }
        // The environment starts empty, so only the folder of scripts is on the path and nothing
        // of the machine's own programs or variables is seen.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), bin);
        if (!browserVariable.isEmpty())
            environment.insert(QStringLiteral("BROWSER"), browserVariable);
        QCOMPARE(DesktopShowsWebPages(environment), shows);
    }

    // Qt's own texts (message-box buttons, the file and print dialogs) and the types of
    // the program's file dialogs follow the language chosen, and go back with it.
    void qtTextsFollowTheLanguage()
    {
        TEST_STEP(copyLanguageFiles());
        m_context->settings.LanguageName = QStringLiteral("English");
        m_context->settings.LanguageIndex = 0;
        const IniFile chinese(path(QStringLiteral("Chinese.Ini")));
        const QString chineseFilter = decodeText(chinese.value("Language", "DataFileFilter").value_or(QByteArray()));
        QVERIFY(!chineseFilter.isEmpty());
        // What Qt's own Chinese catalogue says, for comparison.
        QTranslator qtChinese;
        // Qt's own Chinese catalogue is loaded separately, only to know what Qt's texts should
        // read once the program switches to Chinese. The test fails with this note if the
        // catalogue cannot be loaded.
        QVERIFY2(qtChinese.load(QLocale(QStringLiteral("zh_CN")), QStringLiteral("qtbase"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                 "Qt's Chinese translations (qt6-translations-l10n) are not installed");
        const QString chineseYes = qtChinese.translate("QPlatformTheme", "&Yes");
        const QString chineseOpen = qtChinese.translate("QFileDialog", "&Open");
        const QString chinesePrint = qtChinese.translate("QPrintDialog", "Print");
        QVERIFY(!chineseYes.isEmpty() && !chineseOpen.isEmpty() && !chinesePrint.isEmpty());

        // Checks one language's texts: a question's Yes button, the open dialog's accept label and
        // file type, and the print dialog's text as the installed translators give it.
        const auto expect = [&](const QString &yes, const QString &open, const QString &print, const QString &filter) {
            // A question's buttons, in a real message box.
            QStringList buttons;
            int answer = 0;
            {
                const testsupport::ModalDriver<QMessageBox> box(QStringLiteral("the message box"), [&buttons](QMessageBox *box) {
                    buttons << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
                    box->button(QMessageBox::No)->click();
                });
                // The recorder is dropped and the system dialogs are put in, so a real QMessageBox
                // appears for the driver to read and answer No.
                m_messages.reset();
                UseSystemDialogs(*m_context);
                answer = m_context->message(m_context->texts.Confirmation, m_context->texts.SaveProgram, MsgQuestion);
            }
            // A new recorder takes the message hook back for the rest of the test.
            m_messages = std::make_unique<testsupport::MessageRecorder>(*m_context);
            QCOMPARE(answer, int(MsgNo));
            QCOMPARE(buttons.value(0), yes);
            // The open dialog of data files: its button and the file type.
            QString accept;
            QStringList filters;
            {
                // The open dialog is rejected after its label and name filters are read, so Open
                // ends with nothing opened.
                const testsupport::ModalDriver<QFileDialog> open(QStringLiteral("the open dialog"), [&](QFileDialog *dialog) {
                    accept = dialog->labelText(QFileDialog::Accept);
                    filters = dialog->nameFilters();
                    dialog->reject();
                });
                m_window->ExecCommand(cmd::Open);
            }
            QCOMPARE(accept, open);
            QCOMPARE(filters, QStringList{filter});
            QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), print);
        };
        // English first, then Chinese, then English again, to show the texts go back with the
        // language.
        expect(QStringLiteral("&Yes"), QStringLiteral("&Open"), QStringLiteral("Print"), QStringLiteral("Data File(*.dat)"));
        {
            const auto answered = answerLanguageDialog(1);
            m_window->ExecCommand(cmd::LanguageSetup);
        }
        QCOMPARE(m_context->settings.LanguageName, QStringLiteral("Chinese"));
        expect(chineseYes, chineseOpen, chinesePrint, chineseFilter);
        {
            const auto answered = answerLanguageDialog(0);
            m_window->ExecCommand(cmd::LanguageSetup);
        }
        expect(QStringLiteral("&Yes"), QStringLiteral("&Open"), QStringLiteral("Print"), QStringLiteral("Data File(*.dat)"));
    }

    // The title marks unsaved changes as the desktop does, and follows the document:
    // an edit sets the mark, undo back to the opened image and a save clear it.
    void titleMarksUnsavedChanges()
    {
        // The file holds the current image, so after an edit and an Undo the image equals the
        // opened one again.
        const QString file = path(QStringLiteral("dealer7.dat"));
        RadioImage saved = image();
        QVERIFY(WriteDataFile(saved, file).ok());
        m_openAnswer = file;
        m_window->ExecCommand(cmd::Open);
        const QString title = QStringLiteral("ZE-4K V1.2 [%1]").arg(QDir::toNativeSeparators(file));
        QCOMPARE(shownTitle(), title);
        edit();
        // Redo brings the mark back, and Save clears it again.
        QCOMPARE(shownTitle(), title + QLatin1Char('*'));
        m_window->ExecCommand(cmd::Undo);
        QCOMPARE(shownTitle(), title);
        m_window->ExecCommand(cmd::Redo);
        QCOMPARE(shownTitle(), title + QLatin1Char('*'));
        m_window->ExecCommand(cmd::Save);
        QCOMPARE(shownTitle(), title);
        // An untitled image: the mark without a name.
        m_window->ExecCommand(cmd::New);
        edit();
        // With no file, the mark follows the bare model and version text.
        QCOMPARE(shownTitle(), QStringLiteral("ZE-4K V1.2*"));
    }

    // File lists the files last opened or saved, newest first, numbered 1 to 8, kept in
    // the settings file beside its other lines and read again by the next run; a file
    // that has gone is taken off with a message naming it, and nothing is opened.
    void recentFiles()
    {
        // The settings file already holds a line of its own in CRLF form. The later check shows
        // the recent list is added after it without disturbing it.
        QVERIFY(writeFile(path(QStringLiteral("SysInfo.Ini")), "[SysInfo]\r\nCom=COM5\r\nMine=kept\r\n"));
        TEST_STEP(start());
        QStringList files;
        RadioImage saved = image();
        for (int i = 1; i <= 9; ++i) {
            // prepend puts radio9 at index 0 and radio1 at index 8.
            files.prepend(path(QStringLiteral("radio%1.dat").arg(i)));
            QVERIFY(WriteDataFile(saved, files.first()).ok());
        }
        // files.at(8) is radio1 and files.at(1) is radio8, so they are opened radio1 first, radio8
        // last.
        for (int i = 8; i >= 1; --i) {   // radio1 to radio8 opened in turn
            m_openAnswer = files.at(i);
            QVERIFY(m_window->DoOpen());
        }
        m_saveAnswer = files.at(0);   // radio9, saved: the newest; radio1 falls off
        m_messages->answers = {MsgYes};   // replace it
        QVERIFY(m_window->DoSaveAs());
        m_openAnswer = files.at(4);   // radio5 again: to the top, once
        QVERIFY(m_window->DoOpen());
        // Worked example: the opens leave radio8 down to radio1. Saving radio9 puts it on top and
        // pushes radio1 off the eighth place. Opening radio5 moves it to the top without a second
        // entry, giving radio5, radio9, radio8, radio7, radio6, radio4, radio3, radio2.
        QStringList expected{files.at(4), files.at(0), files.at(1), files.at(2), files.at(3), files.at(5), files.at(6),
                             files.at(7)};
        const auto items = [this] {
            QStringList texts;
            for (const QAction *action : m_window->recentFiles()->items())
                texts << action->text();
            return texts;
        };
        const auto numbered = [](const QStringList &paths) {
            QStringList texts;
            for (int i = 0; i < paths.size(); ++i)
                texts << QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(paths.at(i)));
            return texts;
        };
        QCOMPARE(items(), numbered(expected));
        const QByteArray settings = readFile(path(QStringLiteral("SysInfo.Ini")));
        QVERIFY2(settings.startsWith("[SysInfo]\r\nCom=COM5\r\nMine=kept\r\nRecent1="), settings.constData());

        // The next run lists them the same; the menu shows them above Exit.
        m_messages->answers = {MsgYes};
        // Answering Yes closes the window, which writes the settings. start then runs the program
        // again from the same file.
        QVERIFY(m_window->close());
        TEST_STEP(start());
        QCOMPARE(items(), numbered(expected));
        const QList<QAction *> fileMenu = m_window->findChild<QMenu *>(QStringLiteral("mFile"))->actions();
        // Two actions follow the last recent file in the File menu.
        QCOMPARE(fileMenu.indexOf(m_window->recentFiles()->items().last()), fileMenu.size() - 3);

        // One has gone: picking it opens nothing and takes it off.
        QVERIFY(QFile::remove(files.at(0)));
        const ImageBytes before = image().Bytes;
        m_window->recentFiles()->items().at(1)->trigger();
        // The message names the missing path with native separators, and the list loses that
        // entry.
        QCOMPARE(messageTexts(), QStringList{m_context->texts.RecentMissing.arg(QDir::toNativeSeparators(files.at(0)))});
        QVERIFY(image().Bytes == before);
        QCOMPARE(m_window->currentFile(), QString());
        expected.removeAt(1);
        QCOMPARE(items(), numbered(expected));
        // A listed file opens as Open opens it.
        m_window->recentFiles()->items().at(2)->trigger();
        // After the removal, item 2 is radio7, and it becomes the current file.
        QCOMPARE(m_window->currentFile(), expected.at(2));
    }

    // F1 opens the help at the section of the window in front: a child window of the
    // main window, the main window itself, or a dialog over it. The section is there in
    // both help pages.
    void helpKeyOpensTheWindowsSection_data()
    {
        // The section is the id the help page must carry for that window. Worked example: row
        // "grid" opens the grid, presses F1 in it and expects the page's address with fragment
        // "grid".
        QTest::addColumn<int>("code");   // the child window in front; 0: none
        QTest::addColumn<QString>("section");
        QTest::newRow("main window") << 0 << "main";
        QTest::newRow("grid") << int(cmd::MemoryChannel) << "grid";
        QTest::newRow("channel edit") << int(cmd::ChannelEdit) << "chedit";
        QTest::newRow("frequency mode") << int(cmd::FreqChannel) << "vfo";
        QTest::newRow("batch edit") << int(cmd::BatchEdit) << "batch";
        QTest::newRow("fm") << int(cmd::FmInformation) << "fm";
        QTest::newRow("vox") << int(cmd::VoxFunction) << "vox";
        QTest::newRow("scan") << int(cmd::ScanInformation) << "scan";
        QTest::newRow("optional") << int(cmd::OptionalFunction) << "opt";
        QTest::newRow("key") << int(cmd::KeyFunction) << "key";
        QTest::newRow("radio information") << int(cmd::RadioInformation) << "info";
        QTest::newRow("port dialog") << int(cmd::CommunicationPort) << "port";
        QTest::newRow("model dialog") << int(cmd::ModelInformation) << "model";
        QTest::newRow("a question") << int(cmd::Exit) << "messages";
    }
    void helpKeyOpensTheWindowsSection()
    {
        QFETCH(int, code);
        QFETCH(QString, section);
        for (const char *language : {"English", "Chinese"}) {
            const QString page = QStringLiteral("QX_%1.html").arg(QLatin1String(language));
            // Both source pages must carry id="section", so every row holds for either language.
            QVERIFY2(readFile(QFINDTESTDATA(QStringLiteral("../lang/help/") + page)).contains("id=\"" + section.toUtf8() + '"'),
                     qPrintable(page));
        }
        m_context->settings.LanguageName = QStringLiteral("English");
        m_context->settings.HelpPrefix = QStringLiteral("QX");
        const QString page = path(QStringLiteral("QX_English.html"));
        QVERIFY(QFile::copy(QFINDTESTDATA(QStringLiteral("../lang/help/QX_English.html")), page));
        QList<QUrl> offered;
        // Returning false means no program takes the page, so the program's own help window is
        // used.
        m_context->openUrl = [&offered](const QUrl &url) {
            offered << url;
            return false;
        };
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QUrl expected = QUrl::fromLocalFile(page);
        expected.setFragment(section);
        // These three codes bring up a modal window, where F1 has to be pressed inside the dialog
        // rather than in a child of the main window.
        const bool dialog = code == cmd::CommunicationPort || code == cmd::ModelInformation || code == cmd::Exit;
        // The recorder would answer without showing anything, so the real message box is put back
        // for Exit.
        if (code == cmd::Exit)   // the real question, not the recorder's
            m_context->showMessage = [](const QString &caption, const QString &text, int kind) {
                return RunMessageBox(caption, text, kind);
            };
        if (!code) {
            // With every child closed, the main window itself is in front.
            m_window->windows().closeAll();
            QTest::keyClick(m_window.get(), Qt::Key_F1);
        } else if (!dialog) {
            m_window->ExecCommand(code);
            QWidget *child = m_window->child(code);
            QVERIFY(child);
            // The key goes to the child's focus widget where it has one, where a real key press
            // would arrive.
            QTest::keyClick(child->focusWidget() ? child->focusWidget() : child, Qt::Key_F1);
        } else {
            // The help window belongs to the dialog, which would otherwise keep the keys.
            bool helpOfTheDialog = false;
            const testsupport::ModalDriver<QDialog> front(QStringLiteral("the dialog F1 is pressed in"),
                                                          [this, &helpOfTheDialog](QDialog *dialog) {
                // After F1, the help window must be showing and have the dialog as its parent.
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F1);
                const QWidget *help = helpWindow();
                helpOfTheDialog = help && help->isVisible() && help->parentWidget() == dialog;
                // A question is answered No (Escape does not answer it); a dialog closes at Escape.
                if (auto *question = qobject_cast<QMessageBox *>(dialog))
                    question->button(QMessageBox::No)->click();
                else
                    QTest::keyClick(dialog, Qt::Key_Escape);
            });
            // ExecCommand returns once the driver has closed the dialog. The help window's own
            // checks below are not made in this case.
            m_window->ExecCommand(code);
            QVERIFY(helpOfTheDialog);
            QCOMPARE(offered, QList<QUrl>{expected});
            return;
        }
        QCOMPARE(offered, QList<QUrl>{expected});
        // The program's own window, where no other program shows the page, at the section.
        auto *help = qobject_cast<TfHelp *>(helpWindow());
        QVERIFY(help);
        // The help window scrolls to the section, away from the top.
        QTRY_VERIFY(help->browser()->verticalScrollBar()->value() > 0);
        QVERIFY(m_messages->messages.isEmpty());
        // F1 in the help window itself leaves it where it is.
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        // F1 inside the help window offers no new address and leaves the scroll position
        // unchanged.
        const int at = help->browser()->verticalScrollBar()->value();
        QTest::keyClick(help->browser(), Qt::Key_F1);
        QCOMPARE(offered.size(), 1);
        QCOMPARE(help->browser()->verticalScrollBar()->value(), at);
    }

    // Program > Programming Log: the data file of the line picked opens as File > Open
    // opens it, unsaved changes offered for saving first.
    void programmingLogOpensTheFileOfALine()
    {
        // A data file is written with channel 9 set, so opening it can be told from the current
        // image.
        const QString file = path(QStringLiteral("SN0042.dat"));
        RadioImage written = image();
        WriteChannelField(written, 9, FieldRxFrequency, QStringLiteral("450.0"));
        QVERIFY(WriteDataFile(written, file).ok());
        // The log line's last field is the data file's path. That is what the Open button of the
        // log dialog opens.
        const ProgrammingLogEntry line{ProgrammingLog::timeText(QDateTime::currentDateTime()), QStringLiteral("read"),
                                       QStringLiteral("COM5"), QStringLiteral("4k45"), QStringLiteral("SN0042"),
                                       QStringLiteral("ok"), QString(64, QLatin1Char('0')), file};
        QString error;
        // The line is appended to the log the program reads. Any error text is printed with the
        // failure.
        QVERIFY2(ProgrammingLog::append(AppPaths::programmingLog(), line, &error), qPrintable(error));
        // Forcing the modified flag makes the Open from the log ask the save question first; it is
        // answered No.
        m_window->document()->setModified(true);
        m_messages->answers = {MsgNo};
        // The zero timer fires once the log dialog's modal loop runs and presses its Open button.
        // If another dialog is in front, it does nothing.
        QTimer::singleShot(0, [] {
            if (auto *dialog = qobject_cast<TfProgrammingLog *>(QApplication::activeModalWidget()))
                dialog->findChild<QPushButton *>(QStringLiteral("btnOpen"))->click();
        });
        m_window->ExecCommand(cmd::ProgrammingLog);
        QCOMPARE(questionTexts(), QStringList{m_context->texts.SaveProgram});
        QCOMPARE(m_window->currentFile(), file);
        QVERIFY(!IsChannelEmpty(image(), 9));
        QVERIFY(!m_window->document()->isModified());
    }
};

// QTEST_MAIN makes the application object and runs every private slot in turn. The moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
