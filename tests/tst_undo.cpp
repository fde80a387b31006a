// Undo and redo in the main window: every kind of user action is one step, taken back
// and done again byte for byte from whichever window it came; the items name the
// step in the windows' language; the modified flag follows the saved image; New,
// Open and a read start a new history; the keys work wherever the focus is.
#include "mainwindowsupport.h"
#include "modaldriver.h"
#include "editors/channeltablemodel.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/datafile.h"
#include "image/imagedocument.h"
#include "image/interchange.h"
#include "image/settingsblock.h"
#include "shell/filedialogs.h"
#include "shell/importreport.h"
#include "shell/mainwindow.h"
#include "editors/modeldialog.h"
#include "virtualradio.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

using Col = ChannelTableModel::Column;

// The kinds of user action, each from its own window.
enum Action {
    GridRx, GridName, ChannelEditor, ChannelName, FreqEditor, BatchEdit, ImportCsv, ImportJson, VoxList, Serial,
    FmChannel, ModelChange
};

// Presses the named button of the modal dialog of that class once it is up.
template <typename Dialog>
testsupport::ModalDriver<Dialog> answer(const char *button, const std::function<void(Dialog *)> &before = {})
{
    return testsupport::ModalDriver<Dialog>(QLatin1String(Dialog::staticMetaObject.className()),
                                            [button, before](Dialog *dialog) {
                                                if (before)
                                                    before(dialog);
                                                dialog->template findChild<QPushButton *>(QLatin1String(button))->click();
                                            });
}

} // namespace

class TestUndo : public QObject, public testsupport::MainWindowTest
{
    Q_OBJECT
    std::unique_ptr<VirtualRadio> m_radio;
    QString m_fileAnswer;

    QString path(const char *name) const { return m_dir->filePath(QLatin1String(name)); }
    QAction *item(const char *name) const { return m_window->findChild<QAction *>(QLatin1String(name)); }

    // The main window in a language, with COM5 on a virtual radio, channel 5 in use.
    void start(int languageIndex = 0)
    {
        m_radio = std::make_unique<VirtualRadio>();
        QVERIFY(m_radio->start());
        QVERIFY(testsupport::writeWindowSettings(m_dir->path(), languageIndex, m_radio->devicePath()));
        startProgram();
        m_context->serialEditable = true;
        m_context->openDataFile = [this](QWidget *) { return m_fileAnswer; };
        m_context->saveDataFile = [this](QWidget *) { return m_fileAnswer; };
        m_context->interchangeFile = [this](QWidget *, bool) { return m_fileAnswer; };
        QVERIFY(showWindow(true));
        RadioImage image = document().image();
        SetChannelRx(image, 5, 440.0);
        SetChannelTx(image, 5, 445.0);
        document().replaceImage(image, false);
    }

    template <typename T = QWidget>
    T *part(QWidget *form, const char *name) const
    {
        return form ? form->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    QWidget *open(int code)
    {
        m_window->ExecCommand(code);
        return m_window->child(code);
    }
    QTableView *grid() const { return part<QTableView>(m_window->child(cmd::MemoryChannel), "gvData"); }

    // Keys go where the user's keys go: to the widget that has the focus.
    static void keys(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    void gridEnter(int channel, int column, const QString &text)
    {
        const QModelIndex index = grid()->model()->index(channel - 1, column);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
        if (text.isEmpty())
            key(Qt::Key_Backspace);
        keys(text);
        key(Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QString gridText(int channel, int column) const
    {
        return grid()->model()->index(channel - 1, column).data().toString();
    }
    // Types into a field over what it holds and ends the entry with Enter.
    static void enter(QLineEdit *field, const QString &text)
    {
        QVERIFY(field);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // An interchange file of the image with channel 5 changed, imported through the
    // file dialog and the report's Ok.
    void importFile(const char *name)
    {
        RadioImage other = document().image();
        SetChannelRx(other, 5, 446.0);
        SetChannelRx(other, 9, 447.0);
        m_fileAnswer = path(name);
        QString error;
        QVERIFY2(WriteInterchangeFile(m_fileAnswer, ExportImage(other, FormatOfFile(m_fileAnswer)), &error),
                 qPrintable(error));
        const auto report = answer<TfImportReport>("btnOk");
        m_window->ExecCommand(cmd::ImportChannels);
    }

    void act(Action action)
    {
        switch (action) {
        case GridRx: gridEnter(5, Col::ColRx, QStringLiteral("441")); break;
        case GridName: gridEnter(5, Col::ColName, QStringLiteral("ab")); break;
        case ChannelEditor:
            document().setCurrentChannel(5);
            TEST_STEP(enter(part<QLineEdit>(open(cmd::ChannelEdit), "eRx"), QStringLiteral("442")));
            break;
        case ChannelName: {
            document().setCurrentChannel(5);
            auto *name = part<QLineEdit>(open(cmd::ChannelEdit), "cxName");
            TEST_STEP(enter(name, QStringLiteral("abc")));
            break;
        }
        case FreqEditor: enter(part<QLineEdit>(open(cmd::FreqChannel), "eRx"), QStringLiteral("443")); break;
        case BatchEdit: QTest::mouseClick(part<QPushButton>(open(cmd::BatchEdit), "btnOk"), Qt::LeftButton); break;
        case ImportCsv: importFile("channels.csv"); break;
        case ImportJson: importFile("image.json"); break;
        case VoxList: {
            auto *list = part<QComboBox>(open(cmd::VoxFunction), "cxVox");
            QVERIFY(list);
            list->setCurrentIndex((list->currentIndex() + 1) % list->count());
            break;
        }
        case Serial: {
            auto *serial = part<QLineEdit>(open(cmd::RadioInformation), "cxSerial");
            QVERIFY(serial);
            serial->setFocus();
            serial->selectAll();
            QTest::keyClicks(serial, QStringLiteral("ab12"));
            QTest::keyClick(serial, Qt::Key_Return);
            break;
        }
        case FmChannel: {
            auto *fm = part<QTableWidget>(open(cmd::FmInformation), "gvData");
            QVERIFY(fm);
            QTest::mouseClick(fm->viewport(), Qt::LeftButton, {}, fm->visualRect(fm->model()->index(0, 1)).center());
            keys(QStringLiteral("88.1"));
            key(Qt::Key_Return);
            QCoreApplication::processEvents();
            break;
        }
        case ModelChange: {
            const auto model = answer<TfModel>("btnOk", [](TfModel *dialog) {
                auto *models = dialog->findChild<QComboBox *>(QStringLiteral("cbCopmut"));
                models->setCurrentIndex(models->findText(QStringLiteral("ZE-4K(MHF)")));
            });
            m_window->ExecCommand(cmd::ModelInformation);
            break;
        }
        }
    }

    // Runs a command while a clone dialog comes up, pressing its Ok.
    void runWithClone(int code)
    {
        const testsupport::ModalDriver<QDialog> clone(
            QStringLiteral("the clone dialog"),
            [](QDialog *dialog) {
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
            },
            m_window.get());
        m_window->ExecCommand(code);
    }

private slots:
    void init() { newFolder(); }

    void cleanup()
    {
        endWindow();
        m_radio.reset();
        endProgram();
    }

    // Each kind of action is one step: undone, the image is as before it, model and
    // band included; redone, as after it. The items name it; the current channel
    // stays where it is.
    void eachActionIsOneStep_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("undoText");
        QTest::addColumn<QString>("redoText");
        QTest::newRow("grid RX, TX kept") << int(GridRx) << "&Undo Channel 5 RX Frequency" << "Re&do Channel 5 RX Frequency";
        QTest::newRow("grid name") << int(GridName) << "&Undo Channel 5 Name" << "Re&do Channel 5 Name";
        QTest::newRow("channel editor") << int(ChannelEditor) << "&Undo Channel 5" << "Re&do Channel 5";
        QTest::newRow("channel editor, name typed") << int(ChannelName) << "&Undo Channel 5" << "Re&do Channel 5";
        QTest::newRow("frequency-mode editor") << int(FreqEditor) << "&Undo Freq. Channel" << "Re&do Freq. Channel";
        QTest::newRow("batch edit") << int(BatchEdit) << "&Undo Batch Edit" << "Re&do Batch Edit";
        QTest::newRow("CSV import") << int(ImportCsv) << "&Undo Import" << "Re&do Import";
        QTest::newRow("JSON import") << int(ImportJson) << "&Undo Import" << "Re&do Import";
        QTest::newRow("VOX list") << int(VoxList) << "&Undo Vox Function" << "Re&do Vox Function";
        QTest::newRow("serial number typed") << int(Serial) << "&Undo Radio Information" << "Re&do Radio Information";
        QTest::newRow("FM channel") << int(FmChannel) << "&Undo FM Information" << "Re&do FM Information";
        QTest::newRow("model change") << int(ModelChange) << "&Undo Model Change" << "Re&do Model Change";
    }
    void eachActionIsOneStep()
    {
        QFETCH(int, action);
        QFETCH(QString, undoText);
        QFETCH(QString, redoText);
        TEST_STEP(start());
        QVERIFY(!item("nUndo")->isEnabled());
        QCOMPARE(item("nUndo")->text(), QStringLiteral("&Undo"));
        const RadioImage before = document().image();

        TEST_STEP(act(Action(action)));
        const RadioImage after = document().image();
        QVERIFY(!SameImage(before, after));
        QVERIFY(item("nUndo")->isEnabled());
        QCOMPARE(item("nUndo")->text(), undoText);
        QCOMPARE(item("tbUndo")->toolTip(), QString(undoText).remove(QLatin1Char('&')));
        QVERIFY(!item("nRedo")->isEnabled());
        const int current = document().currentChannel();

        m_window->ExecCommand(cmd::Undo);
        QVERIFY(SameImage(document().image(), before));
        QCOMPARE(m_window->statusPanel(4)->text(), before.ModelName);
        QCOMPARE(document().currentChannel(), current);
        QVERIFY(!document().canUndo());   // one step, however many keys it took
        QVERIFY(!item("nUndo")->isEnabled());
        QVERIFY(item("nRedo")->isEnabled());
        QCOMPARE(item("nRedo")->text(), redoText);
        QCOMPARE(gridText(5, Col::ColRx), QStringLiteral("440.00000"));

        m_window->ExecCommand(cmd::Redo);
        QVERIFY(SameImage(document().image(), after));
        QCOMPARE(m_window->statusPanel(4)->text(), after.ModelName);
        QCOMPARE(document().currentChannel(), current);
        QVERIFY(!document().canRedo());
    }

    // Steps from several windows interleave; undoing them one by one walks back
    // through every image, and the open windows show each.
    void stepsFromSeveralWindows()
    {
        TEST_STEP(start());
        QList<RadioImage> images{document().image()};
        TEST_STEP(act(GridRx));
        images << document().image();
        TEST_STEP(act(VoxList));
        auto *vox = part<QComboBox>(m_window->child(cmd::VoxFunction), "cxVox");
        const int voxAfter = vox->currentIndex();
        images << document().image();
        TEST_STEP(act(ChannelEditor));
        images << document().image();
        TEST_STEP(act(GridName));
        images << document().image();

        for (int i = images.size() - 2; i >= 0; --i) {
            m_window->ExecCommand(cmd::Undo);
            QVERIFY2(SameImage(document().image(), images[i]), qPrintable(QString::number(i)));
            if (i == 1) {
                QCOMPARE(gridText(5, Col::ColRx), QStringLiteral("441.00000"));
                QCOMPARE(vox->currentIndex(), (voxAfter + vox->count() - 1) % vox->count());
            }
        }
        QCOMPARE(gridText(5, Col::ColRx), QStringLiteral("440.00000"));
        QVERIFY(!document().canUndo());
        for (int i = 1; i < images.size(); ++i) {
            m_window->ExecCommand(cmd::Redo);
            QVERIFY(SameImage(document().image(), images[i]));
        }
        QCOMPARE(part<QLineEdit>(m_window->child(cmd::ChannelEdit), "eRx")->text(), QStringLiteral("442.00000"));
        // A new step after an undo leaves nothing to redo.
        m_window->ExecCommand(cmd::Undo);
        TEST_STEP(act(GridRx));
        QVERIFY(!document().canRedo());
    }

    // Modified follows the saved image: undoing back to it clears the flag, and only
    // an image that differs from it asks to be saved.
    void modifiedFollowsTheSavedImage()
    {
        TEST_STEP(start());
        m_fileAnswer = path("saved.dat");
        TEST_STEP(act(GridRx));
        QVERIFY(m_window->DoSave());
        QVERIFY(!document().isModified());
        const QByteArray saved = testsupport::readFile(m_fileAnswer);
        TEST_STEP(act(GridName));
        QVERIFY(document().isModified());
        m_window->ExecCommand(cmd::Undo);
        QVERIFY(!document().isModified());
        m_window->ExecCommand(cmd::Undo);
        QVERIFY(document().isModified());
        m_window->ExecCommand(cmd::Redo);
        QVERIFY(!document().isModified());
        m_window->ExecCommand(cmd::Redo);
        QVERIFY(document().isModified());
        // Typed back to what was saved: no longer modified either.
        gridEnter(5, Col::ColName, QString());
        QVERIFY(!document().isModified());

        // Back at the saved image, New asks nothing and the file is as saved.
        m_window->ExecCommand(cmd::Undo);
        m_window->ExecCommand(cmd::Undo);
        QVERIFY(!document().isModified());
        m_messages->messages.clear();
        QVERIFY(m_window->DoNew());
        QVERIFY(m_messages->messages.isEmpty());
        QCOMPARE(testsupport::readFile(path("saved.dat")), saved);
    }

    // A model change leaves the image to no file; its undo gives it back to the file
    // it came from, so that Save writes that file again without asking for a name.
    void undoingAModelChangeKeepsTheFile()
    {
        TEST_STEP(start());
        m_fileAnswer = path("club.dat");
        QVERIFY(m_window->DoSave());
        TEST_STEP(act(GridName));
        const RadioImage named = document().image();
        m_messages->answers = {MsgYes, MsgNo};   // clear the data, do not save it
        TEST_STEP(act(ModelChange));
        QCOMPARE(m_window->currentFile(), QString());

        m_window->ExecCommand(cmd::Undo);
        QVERIFY(SameImage(document().image(), named));
        QCOMPARE(m_window->currentFile(), path("club.dat"));
        QVERIFY(shownTitle().contains(QLatin1Char('[') + QDir::toNativeSeparators(path("club.dat")) + QLatin1Char(']')));
        m_fileAnswer = path("asked.dat");
        m_messages->messages.clear();
        m_window->ExecCommand(cmd::Save);
        QVERIFY(m_messages->messages.isEmpty());
        QVERIFY(!QFileInfo::exists(path("asked.dat")));
        RadioImage saved = StartImage();
        QVERIFY(ReadDataFile(path("club.dat"), saved).ok());
        QCOMPARE(saved.ModelCode, QStringLiteral("4k45"));
        QCOMPARE(testsupport::firstDifference(saved.Bytes, document().image().Bytes), QString());
        QVERIFY(!document().isModified());

        m_window->ExecCommand(cmd::Redo);
        QCOMPARE(m_window->currentFile(), QString());
        QCOMPARE(document().image().ModelCode, QStringLiteral("4k46"));
    }

    // New, Open and a read replace the image from outside: the history starts anew.
    void newOpenAndReadStartANewHistory_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("New") << int(cmd::New);
        QTest::newRow("Open") << int(cmd::Open);
        QTest::newRow("Read From Radio") << int(cmd::ReadFromRadio);
    }
    void newOpenAndReadStartANewHistory()
    {
        QFETCH(int, command);
        TEST_STEP(start());
        m_fileAnswer = path("other.dat");
        RadioImage other = document().image();
        QVERIFY(WriteDataFile(other, m_fileAnswer).ok());
        TEST_STEP(act(GridRx));
        TEST_STEP(act(GridName));
        m_window->ExecCommand(cmd::Undo);
        QVERIFY(document().canUndo() && document().canRedo());
        m_messages->answers = {MsgNo};   // do not save the changes
        if (command == cmd::ReadFromRadio)
            runWithClone(command);
        else
            m_window->ExecCommand(command);
        QVERIFY(!document().canUndo());
        QVERIFY(!document().canRedo());
        QVERIFY(!item("nUndo")->isEnabled() && !item("tbUndo")->isEnabled());
        QVERIFY(!item("nRedo")->isEnabled() && !item("tbRedo")->isEnabled());
        QCOMPARE(item("nUndo")->text(), QStringLiteral("&Undo"));
        QCOMPARE(item("nRedo")->text(), QStringLiteral("Re&do"));
    }

    // The keys work with the focus in the grid and in a settings window; in a text
    // field its own undo goes first, then the image's.
    void keysWhereverTheFocusIs()
    {
        TEST_STEP(start());
        TEST_STEP(act(GridRx));
        grid()->setFocus();
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(gridText(5, Col::ColRx), QStringLiteral("440.00000"));
        key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(gridText(5, Col::ColRx), QStringLiteral("441.00000"));

        TEST_STEP(act(VoxList));
        auto *vox = part<QComboBox>(m_window->child(cmd::VoxFunction), "cxVox");
        const int after = vox->currentIndex();
        vox->setFocus();
        key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(vox->currentIndex() != after);
        key(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(vox->currentIndex(), after);

        // Typed, not yet entered: the field takes its own text back first.
        document().setCurrentChannel(5);
        auto *rx = part<QLineEdit>(open(cmd::ChannelEdit), "eRx");
        rx->setFocus();
        rx->selectAll();
        QTest::keyClicks(rx, QStringLiteral("9"));
        const RadioImage before = document().image();
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rx->text(), QStringLiteral("441.00000"));
        key(Qt::Key_Y, Qt::ControlModifier);   // any of the items' keys, not only the platform's
        QCOMPARE(rx->text(), QStringLiteral("9"));
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rx->text(), QStringLiteral("441.00000"));
        QVERIFY(SameImage(document().image(), before));
        key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!SameImage(document().image(), before));
        QCOMPARE(gridText(5, Col::ColRx), QStringLiteral("441.00000"));
    }

    // The items in the windows' language.
    void chineseTexts()
    {
        TEST_STEP(start(1));
        TEST_STEP(act(GridRx));
        QCOMPARE(item("nUndo")->text(), QString::fromUtf8("撤销 信道 5 接收频率(&U)"));
        QCOMPARE(item("tbUndo")->toolTip(), QString::fromUtf8("撤销 信道 5 接收频率"));
        QCOMPARE(item("nRedo")->text(), QString::fromUtf8("重做(&D)"));
        m_window->ExecCommand(cmd::Undo);
        QCOMPARE(item("nRedo")->text(), QString::fromUtf8("重做 信道 5 接收频率(&D)"));
        QCOMPARE(item("nUndo")->text(), QString::fromUtf8("撤销(&U)"));
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
