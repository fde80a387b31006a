// The function settings windows inside the main window: what picking an item of
// each list writes into the image, the bytes the windows carry along unchanged,
// the key functions found by text, the priority channel, the FM grid rules, the
// serial number, the translation when they fill, and their rows of the report.
#include "mainwindowsupport.h"
#include "image/imagedocument.h"
#include "report/printtables.h"
#include "core/textcodec.h"
#include "editors/fmfun.h"
#include "editors/keyfun.h"
#include "editors/optfun.h"
#include "editors/radioinfo.h"
#include "editors/scanfun.h"
#include "editors/voxfun.h"
#include "image/channelcodec.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/settingsblock.h"
#include "shell/mainwindow.h"
#include "shell/printreport.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

// Bytes the windows hold without showing them, set to values other than their
// defaults so that a window writing them back wrongly shows.
const QList<QPair<int, int>> CarriedBytes{
    {setting::VoiceLanguage, 1},   {setting::OpenTone, 0},  {setting::HighVoltageInhibitTx, 1},
    {setting::LowVoltageInhibitTx, 1}, {setting::VoxDelay, 4}, {setting::VoxInhibitOnReceive, 0},
    {setting::ScanSpeed, 7},       {setting::ScanDropoutDelay, 20}, {setting::FmStep, 3},
};

// Picks an item the way a user does: opens the list and clicks the item.
void pick(QComboBox *box, const QString &text)
{
    // A failure returns only from this helper; callers wrap it in TEST_STEP.
    QVERIFY(box);
    // findText matches the shown text exactly, so a translated list has to be picked by its
    // translated text.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(QStringLiteral("%1 has no item %2").arg(box->objectName(), text)));
    // The popup must be open for its view to have geometry; scrollTo then brings the item into the
    // viewport.
    box->showPopup();
    QAbstractItemView *view = box->view();
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    view->scrollTo(item, QAbstractItemView::PositionAtCenter);
    // The last items of a long list may be cut off at the bottom of the popup.
    const QRect shown = view->visualRect(item) & view->viewport()->rect();
    // An empty intersection means the item is still outside the viewport, and a click there would
    // miss it.
    QVERIFY(!shown.isEmpty());
    // Unlike setCurrentIndex, a real click makes the combo box emit its user-activation signals,
    // just as it does when a user picks an item.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, shown.center());
    // The popup closes once an item is clicked; if it is still visible, the click did not land on
    // an item.
    QVERIFY(!view->isVisible());
}

// Maps each byte from at to the QChar with the same code, so the result is the area as Latin-1
// text, space padding included.
QString imageText(const RadioImage &image, int at, int size)
{
    QString text;
    for (int i = 0; i < size; ++i)
        text += QChar(image[at + i]);
    return text;
}

} // namespace

// init gives each test a new folder, a started program and a shown main window, and cleanup ends
// the program. Windows are opened with ExecCommand as the menu does. The image is read through
// image() and changed through change() before a window opens.
class TestSettingsWindows : public QObject, public testsupport::MainWindowTest
{
    Q_OBJECT


    // The report of the image as it is now.
    PrintTables printed() const { return FillPrintTables(m_window->document()->image(), CurrentReportTexts(*m_context)); }

    // Runs the command as the menu would and returns the child window the main window keeps for
    // it, or null.
    QWidget *open(int code)
    {
        m_window->ExecCommand(code);
        return m_window->child(code);
    }

    // Returns null for a null window, so a window that failed to open is reported at the next
    // QVERIFY.
    template<typename Widget>
    static Widget *part(QWidget *window, const QString &name)
    {
        return window ? window->findChild<Widget *>(name) : nullptr;
    }

    // A language file named Chinese in the test's folder, written as the shipped
    // ones are (GBK), and made the current language.
    void useLanguage(const QString &ini)
    {
        // encodeText writes the file in the program's code page, like the shipped files. It has to
        // exist before a window opens, because a window translates itself when it fills.
        QVERIFY(testsupport::writeFile(m_dir->filePath(QStringLiteral("Chinese.Ini")), encodeText(ini)));
        // The name and the index are set together, so the windows look up Chinese.Ini.
        m_context->settings.LanguageName = QStringLiteral("Chinese");
        m_context->settings.LanguageIndex = 1;
    }

    // Clicks a frequency cell of the FM grid and types into its editor.
    void typeIntoCell(QTableWidget *grid, int row, int column, const QString &keys)
    {
        // The click starts the editor, a QLineEdit inside the viewport. Because all of its text is
        // selected, typed keys replace the cell. An empty string is sent as Backspace, which
        // clears the cell.
        QVERIFY(grid);
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QCOMPARE(editor->selectedText(), editor->text());   // the whole text is selected
        if (keys.isEmpty())
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(editor, keys);
        // Return commits the edit.
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid takes the text over once the key has been handled.
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        // The new folder comes before the program starts, so start-up reads only this test's
        // files. The window has to be shown for clicks to reach it.
        newFolder();
        startProgram();
        QVERIFY(showWindow());
    }

    void cleanup()
    {
        endProgram();
    }

    void showingPlacesTheWindowAndChangesNothing_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("caption");
        QTest::newRow("radio information") << int(cmd::RadioInformation) << "fInfoMsg" << "Radio Information";
        QTest::newRow("optional function") << int(cmd::OptionalFunction) << "fOptFun" << "Optional Function";
        QTest::newRow("key function") << int(cmd::KeyFunction) << "fKeyFun" << "Key Function";
        QTest::newRow("vox") << int(cmd::VoxFunction) << "fVoxFun" << "Vox Function";
        QTest::newRow("scan") << int(cmd::ScanInformation) << "fScanFun" << "Scan Information";
        QTest::newRow("fm") << int(cmd::FmInformation) << "fFmFun" << "FM Information";
    }
    void showingPlacesTheWindowAndChangesNothing()
    {
        QFETCH(int, command);
        QFETCH(QString, object);
        QFETCH(QString, caption);
        // A non-default pattern passed through NormalizeSettings, with the modified flag cleared.
        // After that, just opening a window must leave both the bytes and the flag as they are.
        change([&](RadioImage &image) {
            testsupport::fillPattern(image);
            NormalizeSettings(image);
        });
        const ImageBytes before = image().Bytes;
        m_window->document()->setModified(false);

        QWidget *window = open(command);
        QVERIFY(window);
        QCOMPARE(window->objectName(), object);
        QCOMPARE(window->windowTitle(), caption);
        auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        QVERIFY(frame);
        // Each settings window opens in an MDI frame at (20, 20).
        QCOMPARE(frame->pos(), QPoint(20, 20));
        QCOMPARE(testsupport::firstDifference(image().Bytes, before), QString());
        QVERIFY(!m_window->document()->isModified());

        // A second command brings the same window forward.
        QCOMPARE(open(command), window);

        // The close button is named btnCancel but reads "&Close".
        auto *close = part<QPushButton>(window, QStringLiteral("btnCancel"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("&Close"));
        QTest::mouseClick(close, Qt::LeftButton);
        // The window is deleted through a deferred delete. Those events are delivered here, so
        // child(command) can see that it is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_window->child(command));
        QVERIFY(!m_window->document()->isModified());
    }

    // Each list's items, exactly and in order. For most lists the item index is the stored byte
    // value; the key lists differ, as the picking rows show.
    void listItems_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("items");
        const QStringList offOn{"Off", "On"};
        QTest::newRow("channel display") << int(cmd::OptionalFunction) << "cxSMode" << QStringList{"Chs Freq.", "Chs Name"};
        QTest::newRow("volume") << int(cmd::OptionalFunction) << "cxVol"
                                << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};
        QTest::newRow("squelch") << int(cmd::OptionalFunction) << "cxSQL"
                                 << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        QTest::newRow("time-out") << int(cmd::OptionalFunction) << "cxTOT"
                                  << QStringList{"Off", "30", "60", "90", "120", "150", "180", "210", "240", "270", "300"};
        QTest::newRow("dual watch") << int(cmd::OptionalFunction) << "cxDW" << offOn;
        QTest::newRow("lamp") << int(cmd::OptionalFunction) << "cxLamp" << QStringList{"Off", "Auto", "On"};
        QTest::newRow("key tone") << int(cmd::OptionalFunction) << "cxKeyTone" << QStringList{"Off", "Tone", "Voice"};
        QTest::newRow("key lock") << int(cmd::OptionalFunction) << "cxKeyLock" << QStringList{"Auto", "Manual"};
        QTest::newRow("battery save") << int(cmd::OptionalFunction) << "cxRate" << QStringList{"OFF", "1:1", "1:2", "1:3", "1:4"};
        QTest::newRow("incept alarm") << int(cmd::OptionalFunction) << "cxAlt" << offOn;
        QTest::newRow("power off") << int(cmd::OptionalFunction) << "cxAPO"
                                   << QStringList{"Off", "30", "60", "90", "120", "150", "180"};
        // Six items, while the master list has seven: the value 2 is not offered, so from
        // "Electricity" on, the item index is one below the byte value.
        QTest::newRow("key 1") << int(cmd::KeyFunction) << "cxKey1"
                               << QStringList{"OFF", "Monmome", "Electricity", "Tx 1750Hz", "Alarm-1", "Alarm-2"};
        QTest::newRow("key 2") << int(cmd::KeyFunction) << "cxKey2"
                               << QStringList{"OFF", "Monmome", "Electricity", "Tx 1750Hz", "Alarm-1", "Alarm-2"};
        QTest::newRow("vox gain") << int(cmd::VoxFunction) << "cxVox"
                                  << QStringList{"Off", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        QTest::newRow("vox delay") << int(cmd::VoxFunction) << "cxVoxDely"
                                   << QStringList{"0.5", "1.0", "1.5", "2.0", "2.5", "3.0"};
        QTest::newRow("scan mode") << int(cmd::ScanInformation) << "cxScanMode" << QStringList{"TE", "SO", "CO"};
        QTest::newRow("scan speed") << int(cmd::ScanInformation) << "cxScanSpeed"
                                    << QStringList{"50", "100", "150", "200", "250", "300", "350", "400", "450", "500"};
        QTest::newRow("priority") << int(cmd::ScanInformation) << "cxPriority" << QStringList{"No", "Yes"};
        QTest::newRow("fm step") << int(cmd::FmInformation) << "cxFMStep" << QStringList{"25", "50", "100", "200", "500"};
    }
    void listItems()
    {
        QFETCH(int, command);
        QFETCH(QString, list);
        QFETCH(QStringList, items);
        auto *box = part<QComboBox>(open(command), list);
        QVERIFY(box);
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        QCOMPARE(texts, items);
    }

    // The scan dropout delay list has 28 items ending in "30". The priority channel list has 108
    // items labelled 1 to 108. The FM volume list has 16 items.
    void lengthsOfLongLists()
    {
        auto *delay = part<QComboBox>(open(cmd::ScanInformation), QStringLiteral("cxScanDely"));
        auto *channel = part<QComboBox>(m_window->child(cmd::ScanInformation), QStringLiteral("cxPriCh"));
        QVERIFY(delay && channel);
        QCOMPARE(delay->count(), 28);
        QCOMPARE(delay->itemText(27), QStringLiteral("30"));
        QCOMPARE(channel->count(), 108);
        QCOMPARE(channel->itemText(107), QStringLiteral("108"));
        auto *volume = part<QComboBox>(open(cmd::FmInformation), QStringLiteral("cxFMVol"));
        QVERIFY(volume);
        QCOMPARE(volume->count(), 16);
    }

    // Picking an item writes its value into the list's byte and rewrites the other
    // bytes of the window unchanged; every other byte of the image stays as it was.
    void pickingWritesTheByte_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("value");
        const int opt = cmd::OptionalFunction;
        // Each row is a list, its byte offset, the byte's starting value, the item to pick and the
        // byte expected afterwards.
        QTest::newRow("Chs Name") << opt << "cxSMode" << 1861 << 0 << "Chs Name" << 1;
        QTest::newRow("volume 7") << opt << "cxVol" << 1859 << 15 << "7" << 7;
        QTest::newRow("squelch 0") << opt << "cxSQL" << 1864 << 4 << "0" << 0;
        // "300" is item 10 of Off, 30 … 300, so the byte holds the item index 10, not seconds.
        QTest::newRow("time-out 300") << opt << "cxTOT" << 1865 << 8 << "300" << 10;
        QTest::newRow("time-out off") << opt << "cxTOT" << 1865 << 8 << "Off" << 0;
        QTest::newRow("dual watch on") << opt << "cxDW" << 1863 << 0 << "On" << 1;
        QTest::newRow("lamp auto") << opt << "cxLamp" << 1866 << 0 << "Auto" << 1;
        QTest::newRow("lamp on") << opt << "cxLamp" << 1866 << 1 << "On" << 2;
        QTest::newRow("key tone") << opt << "cxKeyTone" << 1868 << 2 << "Tone" << 1;
        QTest::newRow("key lock auto") << opt << "cxKeyLock" << 1867 << 1 << "Auto" << 0;
        QTest::newRow("battery 1:2") << opt << "cxRate" << 1869 << 4 << "1:2" << 2;
        QTest::newRow("incept alarm on") << opt << "cxAlt" << 1885 << 0 << "On" << 1;
        QTest::newRow("power off 180") << opt << "cxAPO" << 1875 << 0 << "180" << 6;
        const int key = cmd::KeyFunction;
        // "Electricity" is item 2 of cxKey1 but stores 3, its index in the seven-item master list,
        // where 2 is "Light".
        QTest::newRow("key 1 electricity") << key << "cxKey1" << 1876 << 0 << "Electricity" << 3;
        QTest::newRow("key 1 tx 1750") << key << "cxKey1" << 1876 << 3 << "Tx 1750Hz" << 4;
        // "Alarm-2" is the last of six items and stores 6.
        QTest::newRow("key 2 alarm-2") << key << "cxKey2" << 1877 << 1 << "Alarm-2" << 6;
        QTest::newRow("key 2 off") << key << "cxKey2" << 1877 << 1 << "OFF" << 0;
        const int vox = cmd::VoxFunction;
        QTest::newRow("vox gain 5") << vox << "cxVox" << 1872 << 0 << "5" << 5;
        QTest::newRow("vox gain off") << vox << "cxVox" << 1872 << 3 << "Off" << 0;
        const int scan = cmd::ScanInformation;
        QTest::newRow("scan mode CO") << scan << "cxScanMode" << 1880 << 0 << "CO" << 2;
        QTest::newRow("priority yes") << scan << "cxPriority" << 1883 << 0 << "Yes" << 1;
        // Channel labels count from 1 and the byte from 0, so "25" stores 24 and "108" stores 107.
        QTest::newRow("priority channel 25") << scan << "cxPriCh" << 1884 << 0 << "25" << 24;
        QTest::newRow("priority channel 108") << scan << "cxPriCh" << 1884 << 0 << "108" << 107;
        QTest::newRow("fm volume 3") << int(cmd::FmInformation) << "cxFMVol" << 1860 << 15 << "3" << 3;
    }
    void pickingWritesTheByte()
    {
        QFETCH(int, command);
        QFETCH(QString, list);
        QFETCH(int, byte);
        QFETCH(int, before);
        QFETCH(QString, item);
        QFETCH(int, value);
        change([&](RadioImage &image) {
            // The carried bytes get values that are not their defaults, so a window that writes
            // them back from the wrong place changes them.
            for (const auto &[at, carried] : CarriedBytes)
                image[at] = std::uint8_t(carried);
            image[setting::PriorityScan] = 1;   // so that the channel list can be used
            image[byte] = std::uint8_t(before);
        });
        // Only the picked byte may differ. An empty firstDifference also proves that the carried
        // bytes were written back unchanged.
        ImageBytes expected = image().Bytes;
        expected[byte] = std::uint8_t(value);
        // The flag is cleared, so modified afterwards shows that the pick set it.
        m_window->document()->setModified(false);

        auto *box = part<QComboBox>(open(command), list);
        QVERIFY(box);
        // A disabled list cannot be picked; that is why PriorityScan was set to 1 for the channel
        // list.
        QVERIFY(box->isEnabled());
        QVERIFY(!m_window->document()->isModified());
        TEST_STEP(pick(box, item));
        QCOMPARE(box->currentText(), item);
        QCOMPARE(int(image()[byte]), value);
        QVERIFY(m_window->document()->isModified());
        QCOMPARE(testsupport::firstDifference(image().Bytes, expected), QString());
    }

    // The lists the windows do not show still show their byte's item, and a change
    // of a shown list writes their bytes back as they were.
    void hiddenListsKeepTheirBytes_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("hidden");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<QString>("shownList");
        QTest::addColumn<QString>("item");
        const int opt = cmd::OptionalFunction;
        // Each row is a hidden list, its byte and value, the text it must show, and a visible list
        // and item to pick.
        QTest::newRow("voice language") << opt << "cxVoice" << 1870 << 1 << "English" << "cxLamp" << "On";
        QTest::newRow("open tone") << opt << "cxOpenTone" << 1871 << 0 << "Off" << "cxLamp" << "On";
        QTest::newRow("high voltage") << opt << "cxHighVol" << 1886 << 1 << "On" << "cxVol" << "3";
        QTest::newRow("low voltage") << opt << "cxLowVol" << 1887 << 1 << "On" << "cxVol" << "3";
        QTest::newRow("vox delay") << int(cmd::VoxFunction) << "cxVoxDely" << 1873 << 4 << "2.5" << "cxVox" << "9";
        QTest::newRow("vox inhibit") << int(cmd::VoxFunction) << "cxRxDis" << 1874 << 0 << "No" << "cxVox" << "9";
        QTest::newRow("scan speed") << int(cmd::ScanInformation) << "cxScanSpeed" << 1881 << 7 << "400"
                                    << "cxScanMode" << "SO";
        // 27 is the last index of the dropout delay list, whose item is "30".
        QTest::newRow("dropout delay") << int(cmd::ScanInformation) << "cxScanDely" << 1882 << 27 << "30"
                                       << "cxScanMode" << "SO";
        QTest::newRow("fm step") << int(cmd::FmInformation) << "cxFMStep" << 1879 << 4 << "500" << "cxFMVol" << "0";
    }
    void hiddenListsKeepTheirBytes()
    {
        QFETCH(int, command);
        QFETCH(QString, hidden);
        QFETCH(int, byte);
        QFETCH(int, value);
        QFETCH(QString, shows);
        QFETCH(QString, shownList);
        QFETCH(QString, item);
        change([&](RadioImage &image) { image[byte] = std::uint8_t(value); });
        QWidget *window = open(command);
        auto *box = part<QComboBox>(window, hidden);
        QVERIFY(box);
        // The list exists and is filled, but it is not shown.
        QVERIFY(box->isHidden());
        QCOMPARE(box->currentText(), shows);
        // Picking in a visible list writes the window's bytes, and the hidden byte must survive
        // that.
        TEST_STEP(pick(part<QComboBox>(window, shownList), item));
        QVERIFY(m_window->document()->isModified());
        QCOMPARE(int(image()[byte]), value);
    }

    // A byte holding a value its list has no item for: the list shows nothing,
    // and changing another list leaves that byte as it was.
    void valueWithoutItemIsKept_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("otherList");
        QTest::addColumn<QString>("item");
        const int opt = cmd::OptionalFunction;
        // The time-out list has items for 0 to 10 only, so 20 has none.
        QTest::newRow("time-out 20") << opt << "cxTOT" << 1865 << 20 << "cxDW" << "On";
        QTest::newRow("channel display 0xFF") << opt << "cxSMode" << 1861 << 0xFF << "cxDW" << "On";
        QTest::newRow("hidden high voltage 0x80") << opt << "cxHighVol" << 1886 << 0x80 << "cxLamp" << "Off";
        // The dropout delay list ends at index 27, so 28 has no item.
        QTest::newRow("dropout delay 28") << int(cmd::ScanInformation) << "cxScanDely" << 1882 << 28
                                          << "cxScanMode" << "CO";
    }
    void valueWithoutItemIsKept()
    {
        QFETCH(int, command);
        QFETCH(QString, list);
        QFETCH(int, byte);
        QFETCH(int, value);
        QFETCH(QString, otherList);
        QFETCH(QString, item);
        change([&](RadioImage &image) { image[byte] = std::uint8_t(value); });
        QWidget *window = open(command);
        auto *box = part<QComboBox>(window, list);
        QVERIFY(box);
        // With no item for the value, the list is blank: index -1 and empty text.
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), QString());
        TEST_STEP(pick(part<QComboBox>(window, otherList), item));
        QVERIFY(m_window->document()->isModified());
        QCOMPARE(int(image()[byte]), value);
        // The list stays blank after the write, so the window did not move it to an item.
        QCOMPARE(box->currentIndex(), -1);
    }

    void keyByteShowsFunction_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shows");
        QTest::newRow("0") << 0 << "OFF";
        QTest::newRow("1") << 1 << "Monmome";
        // The key lists leave out the value 2; it shows as "OFF", though the byte keeps 2 until
        // something changes.
        QTest::newRow("2, not offered") << 2 << "OFF";
        QTest::newRow("3") << 3 << "Electricity";
        QTest::newRow("4") << 4 << "Tx 1750Hz";
        QTest::newRow("5") << 5 << "Alarm-1";
        QTest::newRow("6") << 6 << "Alarm-2";
    }
    void keyByteShowsFunction()
    {
        QFETCH(int, value);
        QFETCH(QString, shows);
        change([&](RadioImage &image) {
            image[setting::Key1Function] = std::uint8_t(value);
            image[setting::Key2Function] = std::uint8_t(value);
        });
        QWidget *window = open(cmd::KeyFunction);
        QCOMPARE(part<QComboBox>(window, QStringLiteral("cxKey1"))->currentText(), shows);
        QCOMPARE(part<QComboBox>(window, QStringLiteral("cxKey2"))->currentText(), shows);
        // Opening the window alone does not rewrite the value, and the flag stays clear.
        QCOMPARE(int(image()[setting::Key1Function]), value);
        QVERIFY(!m_window->document()->isModified());
    }

    // A new image starts with Key 1 on "Electricity" and Key 2 on "Monmome".
    void newImageKeysAreElectricityAndMonmome()
    {
        QWidget *window = open(cmd::KeyFunction);
        QCOMPARE(part<QComboBox>(window, QStringLiteral("cxKey1"))->currentText(), QStringLiteral("Electricity"));
        QCOMPARE(part<QComboBox>(window, QStringLiteral("cxKey2"))->currentText(), QStringLiteral("Monmome"));
        // The hidden master list holds all seven functions, and its index is the byte value; item
        // 2, "Light", is the one the key lists leave out.
        auto *master = part<QComboBox>(window, QStringLiteral("cxKey_List"));
        QVERIFY(master && master->isHidden());
        QCOMPARE(master->count(), 7);
        QCOMPARE(master->itemText(2), QStringLiteral("Light"));
    }

    // "Light", shown as "OFF", becomes 0 with the first change of either key.
    void lightBecomesOffWithTheFirstChange()
    {
        change([&](RadioImage &image) { image[setting::Key1Function] = 2; });
        QWidget *window = open(cmd::KeyFunction);
        // Opening the window leaves the 2 in place.
        QCOMPARE(int(image()[setting::Key1Function]), 2);
        // Changing Key 2 writes both keys from what they show, so Key 1 goes from "Light" (2) to
        // "OFF" (0), and Alarm-1 stores 5.
        TEST_STEP(pick(part<QComboBox>(window, QStringLiteral("cxKey2")), QStringLiteral("Alarm-1")));
        QCOMPARE(int(image()[setting::Key1Function]), 0);
        QCOMPARE(int(image()[setting::Key2Function]), 5);
    }

    void priorityChannelFollowsPriority()
    {
        change([&](RadioImage &image) {
            // Priority is off and the channel byte holds 30.
            image[setting::PriorityScan] = 0;
            image[setting::PriorityChannel] = 30;
        });
        QWidget *window = open(cmd::ScanInformation);
        auto *priority = part<QComboBox>(window, QStringLiteral("cxPriority"));
        auto *channel = part<QComboBox>(window, QStringLiteral("cxPriCh"));
        QVERIFY(priority && channel);
        // The list is greyed out but still shows the byte as the one-based label "31".
        QVERIFY(!channel->isEnabled());
        QCOMPARE(channel->currentText(), QStringLiteral("31"));

        TEST_STEP(pick(priority, QStringLiteral("Yes")));
        QVERIFY(channel->isEnabled());
        QCOMPARE(int(image()[setting::PriorityScan]), 1);
        // Enabling priority does not touch the channel byte.
        QCOMPARE(int(image()[setting::PriorityChannel]), 30);
        TEST_STEP(pick(channel, QStringLiteral("25")));
        QCOMPARE(int(image()[setting::PriorityChannel]), 24);

        // Switched off again, the list is greyed out and still stores its channel.
        TEST_STEP(pick(priority, QStringLiteral("No")));
        QVERIFY(!channel->isEnabled());
        QCOMPARE(channel->currentText(), QStringLiteral("25"));
        QCOMPARE(int(image()[setting::PriorityScan]), 0);
        QCOMPARE(int(image()[setting::PriorityChannel]), 24);
    }

    void fmWindowShowsTheImage()
    {
        change([&](RadioImage &image) {
            // Channels 0 and 19 are the first and last memory channels. FmVfoIndex is the channel
            // behind the eRx field.
            QVERIFY(WriteFmChannel(image, 0, QStringLiteral("88.1")));
            QVERIFY(WriteFmChannel(image, 19, QStringLiteral("107.9")));
            QVERIFY(WriteFmChannel(image, imagemap::FmVfoIndex, QStringLiteral("99.5")));
            image[setting::FmVolume] = 9;
        });
        QWidget *window = open(cmd::FmInformation);
        auto *pages = part<QTabWidget>(window, QStringLiteral("PageControl1"));
        QVERIFY(pages);
        QCOMPARE(pages->tabText(0), QStringLiteral("Information"));
        QCOMPARE(pages->tabText(1), QStringLiteral("Memoney Channel"));
        // Frequencies are shown with five decimals.
        QCOMPARE(part<QLineEdit>(window, QStringLiteral("eRx"))->text(), QStringLiteral("99.50000"));
        QCOMPARE(part<QComboBox>(window, QStringLiteral("cxFMVol"))->currentText(), QStringLiteral("9"));

        auto *grid = part<QTableWidget>(window, QStringLiteral("gvData"));
        QVERIFY(grid);
        // Twenty channels in ten rows of two number/frequency pairs: channel n sits in row n % 10,
        // in the second pair from n = 10 on. Channel 19 is row 9, columns 2 and 3.
        QCOMPARE(grid->rowCount(), 10);
        QCOMPARE(grid->columnCount(), 4);
        const QStringList titles{"No.", "Frequancy[MHz]", "No.", "Frequancy[MHz]"};
        const QList<int> widths{50, 100, 50, 100};
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(grid->horizontalHeaderItem(c)->text(), titles[c]);
            QCOMPARE(grid->columnWidth(c), widths[c]);
        }
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(grid->item(9, 2)->text(), QStringLiteral("20"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("88.10000"));
        QCOMPARE(grid->item(9, 3)->text(), QStringLiteral("107.90000"));
        // An empty FM channel shows an empty cell.
        QCOMPARE(grid->item(1, 1)->text(), QString());   // an empty FM channel
        QVERIFY(!m_window->document()->isModified());
    }

    // What a typed frequency becomes: held to 76..108 MHz without a message, on the
    // 25 kHz grid with 12.5 kHz rounding down; a text that is no number gives 76
    // MHz after a message. Keys other than digits and the point are dropped.
    void fmCellTyping_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("message");
        // The stored count is the frequency in 25 kHz steps: 88.1 MHz is 88100 / 25 = 3524.
        // 88.1125 is 3524.5 steps and rounds down to 3524, while 88.1126 gives 3525, which is
        // 88.125 MHz. The limits give 108 / 0.025 = 4320 and 76 / 0.025 = 3040.
        QTest::newRow("88.1") << "88.1" << "88.10000" << 3524 << false;
        QTest::newRow("remainder 12.5 kHz rounds down") << "88.1125" << "88.10000" << 3524 << false;
        QTest::newRow("just above rounds up") << "88.1126" << "88.12500" << 3525 << false;
        QTest::newRow("above 108") << "120" << "108.00000" << 4320 << false;
        QTest::newRow("below 76") << "50" << "76.00000" << 3040 << false;
        QTest::newRow("letters dropped") << "8a8.1x" << "88.10000" << 3524 << false;
        QTest::newRow("no number") << "1..2" << "76.00000" << 3040 << true;
    }
    void fmCellTyping()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, count);
        QFETCH(bool, message);
        auto *grid = part<QTableWidget>(open(cmd::FmInformation), QStringLiteral("gvData"));
        TEST_STEP(typeIntoCell(grid, 0, 1, keys));
        QCOMPARE(grid->item(0, 1)->text(), shown);
        // Channel 0's count is the first 16-bit value of the FM channel table.
        QCOMPARE(int(bytes::get16(image().Bytes, imagemap::FmChannelTable)), count);
        // Storing a frequency clears the channel's empty bit.
        QVERIFY(!bytes::bit(image().Bytes, imagemap::FmEmptyBits, 0));
        QVERIFY(m_window->document()->isModified());
        // Message boxes are recorded by the fixture. "1..2" brings the out-of-range text under the
        // Caution caption, as an information box.
        if (message) {
            QCOMPARE(m_messages->messages.size(), 1);
            QCOMPARE(m_messages->messages[0].caption, QStringLiteral("Caution"));
            QCOMPARE(m_messages->messages[0].text, QStringLiteral("Frequecy is Out of range."));
            QCOMPARE(m_messages->messages[0].kind, int(MsgInformation));
        } else {
            QVERIFY(m_messages->messages.isEmpty());
        }
    }

    void fmCellOfTheFourthColumn()
    {
        auto *grid = part<QTableWidget>(open(cmd::FmInformation), QStringLiteral("gvData"));
        const ImageBytes before = image().Bytes;
        // Row 2 of the second pair is channel 10 + 2 = 12. Its count sits 2 × 12 bytes into the
        // table, and 100 MHz is 4000 steps.
        TEST_STEP(typeIntoCell(grid, 2, 3, QStringLiteral("100")));
        QCOMPARE(DecodeFmChannel(image(), 12), 100.0);
        QCOMPARE(int(bytes::get16(image().Bytes, imagemap::FmChannelTable + 2 * 12)), 4000);
        ImageBytes expected = before;
        bytes::put16(expected, imagemap::FmChannelTable + 2 * 12, 4000);
        bytes::setBit(expected, imagemap::FmEmptyBits, 12, false);
        // Only the count and the empty bit of channel 12 may change.
        QCOMPARE(testsupport::firstDifference(image().Bytes, expected), QString());
    }

    void fmClearedCellEmptiesTheChannel()
    {
        change([&](RadioImage &image) { QVERIFY(WriteFmChannel(image, 4, QStringLiteral("100.0"))); });
        const ImageBytes before = image().Bytes;
        auto *grid = part<QTableWidget>(open(cmd::FmInformation), QStringLiteral("gvData"));
        QCOMPARE(grid->item(4, 1)->text(), QStringLiteral("100.00000"));
        // Clearing the cell sets the empty bit and leaves the frequency bytes as they were;
        // DecodeFmChannel then gives -1.
        TEST_STEP(typeIntoCell(grid, 4, 1, QString()));
        QCOMPARE(grid->item(4, 1)->text(), QString());
        QCOMPARE(DecodeFmChannel(image(), 4), -1.0);
        QVERIFY(m_window->document()->isModified());
        ImageBytes expected = before;
        bytes::setBit(expected, imagemap::FmEmptyBits, 4, true);   // the frequency bytes stay
        QCOMPARE(testsupport::firstDifference(image().Bytes, expected), QString());
    }

    // Committing the unchanged text writes nothing and leaves the flag clear.
    void fmCellLeftUntouchedChangesNothing()
    {
        auto *grid = part<QTableWidget>(open(cmd::FmInformation), QStringLiteral("gvData"));
        const ImageBytes before = image().Bytes;
        const QRect cell = grid->visualRect(grid->model()->index(3, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(testsupport::firstDifference(image().Bytes, before), QString());
        QVERIFY(!m_window->document()->isModified());
    }

    void fmFrequencyModeField_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("count");
        // In the eRx field, unlike a grid cell, an empty field does not mean "empty": it gives the
        // 76 MHz lower limit, with no message.
        QTest::newRow("cleared") << "" << "76.00000" << 3040;
        QTest::newRow("typed") << "88.1126" << "88.12500" << 3525;
        QTest::newRow("above") << "200" << "108.00000" << 4320;
    }
    void fmFrequencyModeField()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, count);
        change([&](RadioImage &image) { QVERIFY(WriteFmChannel(image, imagemap::FmVfoIndex, QStringLiteral("100.0"))); });
        auto *field = part<QLineEdit>(open(cmd::FmInformation), QStringLiteral("eRx"));
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("100.00000"));
        // Ctrl+A selects all and Backspace clears it, so the field holds only the typed keys.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, keys);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), shown);
        // The frequency-mode field stores its 25 kHz count at FmVfoFrequency.
        QCOMPARE(int(bytes::get16(image().Bytes, imagemap::FmVfoFrequency)), count);
        QVERIFY(m_window->document()->isModified());
        QVERIFY(m_messages->messages.isEmpty());
    }

    void serialNumberTyping_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // Letters are upper-cased and the stored area is padded with spaces to 16. Longer input is
        // cut at 16.
        QTest::newRow("letters upper-cased") << "ab12" << "AB12" << "AB12            ";
        QTest::newRow("cleared") << "" << "" << "                ";
        QTest::newRow("at most 16") << "abcdefghijklmnopqrs" << "ABCDEFGHIJKLMNOP" << "ABCDEFGHIJKLMNOP";
    }
    void serialNumberTyping()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        change([&](RadioImage &image) { EncodeSerialNumber(image, QStringLiteral("OLD123")); });
        QWidget *window = open(cmd::RadioInformation);
        auto *serial = part<QLineEdit>(window, QStringLiteral("cxSerial"));
        QVERIFY(serial);
        QVERIFY(!serial->isReadOnly());
        // The field shows the stored area with its padding, so it is always 16 characters long.
        QCOMPARE(serial->text(), QStringLiteral("OLD123          "));
        QVERIFY(!m_window->document()->isModified());
        QTest::keyClick(serial, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(serial, Qt::Key_Backspace);
        // No Return is pressed, so the image is written while the keys are typed.
        QTest::keyClicks(serial, keys);
        QCOMPARE(serial->text(), shown);
        QCOMPARE(imageText(image(), imagemap::SerialNumber, imagemap::SerialNumberSize), stored);
        QVERIFY(m_window->document()->isModified());
    }

    // Typing into a text field as the window opens, or after clicking into it,
    // replaces the value that the field shows (the serial field is always full).
    void typingReplacesTheFieldValue_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("focusFirst");   // empty: type as the window opens
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("stored");
        const int info = cmd::RadioInformation;
        QTest::newRow("serial, window opened") << info << "cxSerial" << "" << "ab12" << "AB12"
                                               << int(imagemap::SerialNumber) << QByteArray("AB12            ");
        QTest::newRow("serial, clicked into") << info << "cxSerial" << "cxModel" << "ab12" << "AB12"
                                              << int(imagemap::SerialNumber) << QByteArray("AB12            ");
        const int fm = cmd::FmInformation;
        QTest::newRow("fm field, window opened") << fm << "eRx" << "" << "88.1" << "88.10000"
                                                 << int(imagemap::FmVfoFrequency) << QByteArray("\xC4\x0D", 2);
        QTest::newRow("fm field, clicked into") << fm << "eRx" << "cxFMVol" << "88.1" << "88.10000"
                                                << int(imagemap::FmVfoFrequency) << QByteArray("\xC4\x0D", 2);
    }
    void typingReplacesTheFieldValue()
    {
        QFETCH(int, command);
        QFETCH(QString, field);
        QFETCH(QString, focusFirst);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, at);
        QFETCH(QByteArray, stored);
        change([&](RadioImage &image) {
            EncodeSerialNumber(image, QStringLiteral("OLD123"));
            QVERIFY(WriteFmChannel(image, imagemap::FmVfoIndex, QStringLiteral("100.0")));
        });
        QWidget *window = open(command);
        // The main window must be active for focus and key clicks to reach the field.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto *edit = part<QLineEdit>(window, field);
        QVERIFY(edit);
        // Focus first goes to another widget, then a click puts it into the field. Typing must
        // still replace the full padded serial or the "100.00000" text.
        if (!focusFirst.isEmpty()) {
            auto *other = part<QWidget>(window, focusFirst);
            QVERIFY(other);
            other->setFocus(Qt::TabFocusReason);
            QVERIFY(other->hasFocus());
            QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        }
        // In both cases the field has to hold the focus before typing.
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(edit, keys);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), shown);
        // The bytes at the field's offset are compared raw with the expected bytes.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(image().Bytes.data() + at), stored.size()), stored);
        QVERIFY(m_window->document()->isModified());
        QVERIFY(m_messages->messages.isEmpty());
    }

    void radioInformationFields()
    {
        change([&](RadioImage &image) { QVERIFY(EncodeWriteTime(image, QStringLiteral("2024-03-05 07:08:09"))); });
        QWidget *window = open(cmd::RadioInformation);
        // Model, band and write time come from the image and are read-only; an image with no
        // serial number shows 16 spaces.
        QCOMPARE(part<QLineEdit>(window, QStringLiteral("cxModel"))->text(), QStringLiteral("ZE-4K(UHF)"));
        QCOMPARE(part<QLineEdit>(window, QStringLiteral("cxFreq"))->text(), QStringLiteral("400 - 470MHz"));
        QCOMPARE(part<QLineEdit>(window, QStringLiteral("cxRadioTime"))->text(), QStringLiteral("2024-03-05 07:08:09"));
        QCOMPARE(part<QLineEdit>(window, QStringLiteral("cxSerial"))->text(), QString(16, QLatin1Char(' ')));
        for (const char *readOnly : {"cxModel", "cxFreq", "cxRadioTime"})
            QVERIFY(part<QLineEdit>(window, QLatin1String(readOnly))->isReadOnly());
        // The information window only shows its Close button.
        QVERIFY(part<QPushButton>(window, QStringLiteral("btnOk"))->isHidden());
    }

    void headerRowOfTheReport_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("window open") << true;
        QTest::newRow("temporary window") << false;
    }
    void headerRowOfTheReport()
    {
        QFETCH(bool, open);
        change([&](RadioImage &image) { EncodeSerialNumber(image, QStringLiteral("QX7")); });
        // The report must be the same whether the information window is open or not.
        if (open)
            QVERIFY(qobject_cast<TfInfoMsg *>(this->open(cmd::RadioInformation)));
        const PrintTables tables = printed();
        // One header row with the product name as title and three field/value pairs; the serial
        // value keeps its padding.
        QCOMPARE(tables.myMain.size(), 1);
        const PrintHeaderRow &row = tables.myMain[0];
        QCOMPARE(row.Title, QStringLiteral("ZE-4K"));
        QCOMPARE(row.AField, QStringLiteral("Model Type"));
        QCOMPARE(row.AValue, QStringLiteral("ZE-4K(UHF)"));
        QCOMPARE(row.BField, QStringLiteral("Frequency[MHz]"));
        QCOMPARE(row.BValue, QStringLiteral("400 - 470MHz"));
        QCOMPARE(row.CField, QStringLiteral("Serial Number"));
        QCOMPARE(row.CValue, QStringLiteral("QX7             "));
        QVERIFY(row.DFiled.isEmpty() && row.DValue.isEmpty());
        // Building the report does not mark the document modified.
        QVERIFY(!m_window->document()->isModified());
    }

    // The item rows of the three windows that print, from a new image's settings.
    void itemRowsOfTheReport_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("values");
        const QStringList optFields{"Volume", "Squelch level ", "TX Time Out[s]", "DW", "LAMP",
                                    "Key Tone", "Key Lock", "Battery Save", "Incept Alarm", "APO [Min]"};
        // A new image's values: the time-out byte 8 prints as "240", the item at index 8.
        const QStringList optValues{"15", "4", "240", "Off", "Auto", "Voice", "Manual", "1:4", "Off", "Off"};
        QTest::newRow("optional, temporary") << int(cmd::OptionalFunction) << false << "Optional Function"
                                             << optFields << optValues;
        QTest::newRow("optional, open") << int(cmd::OptionalFunction) << true << "Optional Function"
                                        << optFields << optValues;
        // The key window prints one row, for Key 1 only.
        QTest::newRow("key, temporary") << int(cmd::KeyFunction) << false << "Key Function"
                                        << QStringList{"Key - 1"} << QStringList{"Electricity"};
        QTest::newRow("vox, temporary") << int(cmd::VoxFunction) << false << "Vox Function"
                                        << QStringList{"VOX Gain Level", "VOX Delay Time[s]"}
                                        << QStringList{"Off", "1.0"};
        QTest::newRow("vox, open") << int(cmd::VoxFunction) << true << "Vox Function"
                                   << QStringList{"VOX Gain Level", "VOX Delay Time[s]"} << QStringList{"Off", "1.0"};
    }
    void itemRowsOfTheReport()
    {
        QFETCH(int, command);
        QFETCH(bool, open);
        QFETCH(QString, heading);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, values);
        // Each row is checked both with the window open and without it, and the printed rows must
        // not differ.
        QWidget *window = open ? this->open(command) : nullptr;
        QList<PrintItemRow> rows;
        // Only rows under this window's heading are kept, in report order.
        for (const PrintItemRow &row : printed().myAdo) {
            if (row.TypeName == heading)
                rows.append(row);
        }
        QCOMPARE(rows.size(), fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            const PrintItemRow &row = rows[i];
            // Every item row of these windows has TypeID 9 and an empty second pair.
            QCOMPARE(row.TypeID, 9);
            QCOMPARE(row.TypeName, heading);
            QCOMPARE(row.AField, fields[i]);
            QCOMPARE(row.AValue, values[i]);
            QVERIFY(row.BField.isEmpty() && row.BValue.isEmpty());
        }
        // An open window shows what is printed.
        if (window && command == cmd::VoxFunction)
            QCOMPARE(part<QComboBox>(window, QStringLiteral("cxVox"))->currentText(), values[0]);
        QVERIFY(!m_window->document()->isModified());
    }

    // Filling a window translates it from the language file: the caption, labels,
    // tab sheets and the items of the lists that are translated, all or only the
    // first; the report rows follow.
    void windowsTranslateWhenTheyFill()
    {
        // Sections are named after the window's object name; keys are "object.Caption" or
        // "list.index".
        TEST_STEP(useLanguage(QStringLiteral("[fOptFun]\n"
                                   "fOptFun.Caption=可选功能\n"
                                   "Label1.Caption=音量\n"
                                   "Label3.Caption=发射限时[秒]\n"
                                   "cxTOT.0=关\n"
                                   "cxTOT.1=三十\n"
                                   "cxVol.0=零\n"
                                   "cxLamp.1=自动\n"
                                   "cxVoice.1=英文\n"
                                   "[fFmFun]\n"
                                   "tsChannel.Caption=存储频道\n"
                                   "Label5.Caption=频率[MHz]\n")));
        change([&](RadioImage &image) {
            // Time-out 0 and voice language 1 make the translated items the current ones.
            image[setting::TxTimeOut] = 0;
            image[setting::VoiceLanguage] = 1;
        });
        QWidget *opt = open(cmd::OptionalFunction);
        QCOMPARE(opt->windowTitle(), QStringLiteral("可选功能"));
        auto *tot = part<QComboBox>(opt, QStringLiteral("cxTOT"));
        QCOMPARE(tot->itemText(0), QStringLiteral("关"));
        // cxTOT.1 is given but item 1 stays "30": only the first time-out item is translated.
        QCOMPARE(tot->itemText(1), QStringLiteral("30"));
        QCOMPARE(tot->currentIndex(), 0);
        // The volume list is not translated at all, so cxVol.0 is ignored.
        QCOMPARE(part<QComboBox>(opt, QStringLiteral("cxVol"))->itemText(0), QStringLiteral("0"));
        QCOMPARE(part<QComboBox>(opt, QStringLiteral("cxLamp"))->currentText(), QStringLiteral("自动"));
        // The hidden voice list is translated as well.
        QCOMPARE(part<QComboBox>(opt, QStringLiteral("cxVoice"))->currentText(), QStringLiteral("英文"));

        const QList<PrintItemRow> rows = printed().myAdo;
        // The three rows before index 3 belong to other windows; indexes 3 and 5 are the Volume
        // and TX Time Out rows.
        QCOMPARE(rows[3].TypeName, QStringLiteral("可选功能"));
        QCOMPARE(rows[3].AField, QStringLiteral("音量"));
        QCOMPARE(rows[5].AField, QStringLiteral("发射限时[秒]"));
        QCOMPARE(rows[5].AValue, QStringLiteral("关"));

        QWidget *fm = open(cmd::FmInformation);
        QCOMPARE(part<QTabWidget>(fm, QStringLiteral("PageControl1"))->tabText(1), QStringLiteral("存储频道"));
        auto *grid = part<QTableWidget>(fm, QStringLiteral("gvData"));
        // Both frequency columns take their title from Label5.Caption.
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("频率[MHz]"));
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("频率[MHz]"));
        QVERIFY(!m_window->document()->isModified());
    }

    // The keys find byte values by the text of the translated master list.
    void keyFunctionsMapByTextInEveryLanguage()
    {
        TEST_STEP(useLanguage(QStringLiteral("[fKeyFun]\n"
                                   "cxKey_List.0=关\n"
                                   "cxKey_List.2=照明\n"
                                   "cxKey_List.3=电量\n"
                                   "cxKey_List.4=1750Hz\n")));
        // Byte 4 is master item 4, shown with its translated text.
        change([&](RadioImage &image) { image[setting::Key1Function] = 4; });
        QWidget *window = open(cmd::KeyFunction);
        auto *key1 = part<QComboBox>(window, QStringLiteral("cxKey1"));
        QCOMPARE(key1->currentText(), QStringLiteral("1750Hz"));
        // The key lists copy the translated master items except "Light" (master 2), so item 2 here
        // is master item 3.
        QCOMPARE(key1->itemText(2), QStringLiteral("电量"));
        QCOMPARE(key1->findText(QStringLiteral("照明")), -1);
        TEST_STEP(pick(key1, QStringLiteral("电量")));
        // Picking by text finds the master index again: item "电量" stores 3, and "关" stores 0.
        QCOMPARE(int(image()[setting::Key1Function]), 3);
        TEST_STEP(pick(key1, QStringLiteral("关")));
        QCOMPARE(int(image()[setting::Key1Function]), 0);
    }
};

// The windows are real widgets, so the test needs a QApplication.
QTEST_MAIN(TestSettingsWindows)
#include "tst_settingswindows.moc"
