// The tone picker: its code tables, which cells can be picked, and what it returns.
#include "windowsupport.h"
#include "modaldriver.h"
#include "editors/tonepicker.h"
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Runs the picker as a tone field does and acts on it once it is up. Whatever the
// action leaves open is closed with the close box.
QString runPicker(const WindowContext &context, std::function<void(TfToneOption *)> act, QWidget *parent,
                  const QString &current = QString())
{
    // The driver is built before pick is called, so the action is ready to run once the dialog
    // opens. The close after the action is what ends the run whenever the action did not close the
    // picker itself.
    const testsupport::ModalDriver<TfToneOption> picker(QStringLiteral("the tone picker"), [act](TfToneOption *picker) {
        act(picker);
        if (picker->isVisible())
            picker->close();
    });
    // The return value is the code text that was picked, or an empty string when the picker closed
    // without a pick, as the tests below expect.
    return TfToneOption::pick(context, parent, current);
}

// Finds one of the three code grids (gvCtcss, gvDcsN or gvDcsI) by object name; findChild gives
// null when no child has that name.
QTableWidget *codeGrid(TfToneOption *picker, const char *name)
{
    return picker->findChild<QTableWidget *>(QLatin1String(name));
}

// Clicks the named radio button with the mouse, so the picker switches tables through its own
// click handling rather than through setChecked.
void choose(TfToneOption *picker, const char *radio)
{
    QTest::mouseClick(picker->findChild<QAbstractButton *>(QLatin1String(radio)), Qt::LeftButton);
}

void doubleClick(QTableWidget *grid, int row, int column)
{
    // visualRect is in viewport coordinates, so both clicks go to the viewport at the centre of
    // the cell.
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    // A double click as the system delivers it: a click, then the second press.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// Each test opens a real modal picker over a shown parent window and inspects it from inside the
// running dialog through runPicker.
class TestTonePicker : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // The context reads its settings, such as the language, from the temporary directory, and
    // tests may change them before they open the picker.
    std::unique_ptr<WindowContext> m_context;
    std::unique_ptr<QWidget> m_parent;

private slots:
    // Runs before every test, so each one starts with an empty directory, default settings and a
    // new parent.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_context = testsupport::freshContext(m_dir->path());
        m_parent = std::make_unique<QWidget>();
        m_parent->resize(800, 600);
        // The parent is shown and exposed before any picker opens, so the dialog has a visible
        // window to be modal over.
        m_parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
    }

    // Only the parent is dropped here; the directory and context are replaced by the next init.
    void cleanup() { m_parent.reset(); }

    // A picker closed only with the close box returns an empty string. The action does nothing but
    // record the dialog's modality, name and title.
    void closeBoxPicksNothing()
    {
        bool wasDialog = false;
        const QString picked = runPicker(*m_context, [&](TfToneOption *picker) {
            wasDialog = picker->isModal() && picker->objectName() == QLatin1String("fToneOption")
                        && picker->windowTitle() == QLatin1String("Channel Tone Option");
        }, m_parent.get());
        QVERIFY(wasDialog);
        QCOMPARE(picked, QString());
    }

    void opensOnCtcss()
    {
        runPicker(*m_context, [](TfToneOption *picker) {
            QVERIFY(picker->findChild<QAbstractButton *>(QStringLiteral("rCTCSS"))->isChecked());
            QVERIFY(codeGrid(picker, "gvCtcss")->isVisible());
            QVERIFY(!codeGrid(picker, "gvDcsN")->isVisible());
            QVERIFY(!codeGrid(picker, "gvDcsI")->isVisible());
            QCOMPARE(picker->findChild<QGroupBox *>(QStringLiteral("gbList"))->title(), QStringLiteral("CTCSS"));
            // Switching to DCS-I swaps the visible grid and the list title, and the CTCSS grid
            // stays hidden afterwards.
            choose(picker, "rDCSI");
            QVERIFY(codeGrid(picker, "gvDcsI")->isVisible());
            QVERIFY(!codeGrid(picker, "gvCtcss")->isVisible());
            QCOMPARE(picker->findChild<QGroupBox *>(QStringLiteral("gbList"))->title(), QStringLiteral("DCS-I"));
            // lbValue is a hidden list box inside the picker, and its size is pinned at 133
            // entries.
            const auto *values = picker->findChild<QListWidget *>(QStringLiteral("lbValue"));
            QCOMPARE(values->count(), 133);
            QVERIFY(values->isHidden());
        }, m_parent.get());
    }

    // Coordinates are table rows and columns. A CTCSS group is three columns wide (number, tone,
    // code letters) and a DCS group is two (number, code). So the tone column of group g is 3g+1,
    // and the DCS code column is 2g+1.
    void picks_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("closes");
        QTest::newRow("first tone") << "rCTCSS" << "gvCtcss" << 0 << 1 << "67.0" << true;
        QTest::newRow("last tone") << "rCTCSS" << "gvCtcss" << 5 << 13 << "254.1" << true;
        // Number and code-letter cells are not picks. The dialog stays open, and the later close
        // gives an empty result.
        QTest::newRow("tone number") << "rCTCSS" << "gvCtcss" << 0 << 0 << "" << false;
        QTest::newRow("code letters") << "rCTCSS" << "gvCtcss" << 0 << 2 << "" << false;
        // Row 8 of the last CTCSS group holds no tone. A double click there still closes the
        // picker, with nothing picked.
        QTest::newRow("empty tone cell") << "rCTCSS" << "gvCtcss" << 8 << 13 << "" << true;
        // Column 3 is the code column of DCS group 1, and row 10 is that group's last cell, the
        // 22nd code of the grid.
        QTest::newRow("DCS-N 143") << "rDCSN" << "gvDcsN" << 10 << 3 << "D143N" << true;
        QTest::newRow("DCS-N 525") << "rDCSN" << "gvDcsN" << 8 << 11 << "D525N" << true;
        QTest::newRow("DCS-N number") << "rDCSN" << "gvDcsN" << 10 << 2 << "" << false;
        QTest::newRow("DCS-I first") << "rDCSI" << "gvDcsI" << 0 << 1 << "D023I" << true;
        QTest::newRow("DCS-I last") << "rDCSI" << "gvDcsI" << 7 << 15 << "D754I" << true;
        QTest::newRow("DCS-I empty cell") << "rDCSI" << "gvDcsI" << 10 << 15 << "" << true;
    }
    // Sends a single double click for each row, then checks whether that click alone closed the
    // dialog and what pick returned.
    void picks()
    {
        QFETCH(QString, radio);
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, picked);
        QFETCH(bool, closes);
        bool closed = false;
        const QString result = runPicker(*m_context, [&](TfToneOption *picker) {
            choose(picker, radio.toLatin1());
            doubleClick(codeGrid(picker, grid.toLatin1()), row, column);
            // This is read before runPicker's own close, so it tells whether the double click
            // itself closed the picker.
            closed = !picker->isVisible();
        }, m_parent.get());
        QCOMPARE(closed, closes);
        QCOMPARE(result, picked);
    }

    // From the keyboard, as the keys reach the picker: it opens on the tone of the
    // field, the arrows move from code to code, Enter or Space picks as the double
    // click does, Escape closes without a pick.
    void byKeyboard_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("picked");
        using L = QList<int>;
        // The field's tone is the current cell when the picker opens, so a bare Enter returns it
        // unchanged.
        QTest::newRow("Enter picks the field's tone") << "88.5" << L{Qt::Key_Return} << "88.5";
        QTest::newRow("Space picks") << "146.2" << L{Qt::Key_Space} << "146.2";
        QTest::newRow("keypad Enter") << "D047N" << L{Qt::Key_Enter} << "D047N";
        QTest::newRow("inverted code") << "D754I" << L{Qt::Key_Return} << "D754I";
        // Down moves down the column within a group: 67.0, then 69.3, then 71.9.
        QTest::newRow("down") << "67.0" << L{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "71.9";
        // 88.5 is the last row (8) of group 0, so Down wraps to row 0 of the next group, 91.5.
        QTest::newRow("down into the next group") << "88.5" << L{Qt::Key_Down, Qt::Key_Return} << "91.5";
        QTest::newRow("up into the group before") << "D072N" << L{Qt::Key_Up, Qt::Key_Return} << "D071N";
        // Right jumps to the same row of the next group's tone column, skipping its number column:
        // 67.0 at row 0 of group 0 goes to 91.5 at row 0 of group 1.
        QTest::newRow("right to the next group") << "67.0" << L{Qt::Key_Right, Qt::Key_Return} << "91.5";
        QTest::newRow("left") << "D072I" << L{Qt::Key_Left, Qt::Key_Space} << "D023I";
        // At the first code, neither Up nor Left moves the current cell.
        QTest::newRow("not past the first code") << "67.0" << L{Qt::Key_Up, Qt::Key_Left, Qt::Key_Return} << "67.0";
        // 254.1 is the last filled cell (row 5 of group 4). The cell below it is empty and no
        // group lies to its right, so both keys leave it current.
        QTest::newRow("not onto an empty cell") << "254.1" << L{Qt::Key_Down, Qt::Key_Right, Qt::Key_Return}
                                                << "254.1";
        // 143 has a cell in the DCS-N grid, though the tone list has no 143, and the picker still
        // returns it.
        QTest::newRow("143, not in the tone list") << "D143N" << L{Qt::Key_Return} << "D143N";
        QTest::newRow("no tone: the first code") << "None" << L{Qt::Key_Return} << "67.0";
        // The CTCSS grid holds 42 tones (four groups of nine plus six), fewer than the 50 of the
        // tone list. So 159.8 has no cell, and the first code becomes current.
        QTest::newRow("a tone the table lacks") << "159.8" << L{Qt::Key_Return} << "67.0";
        // Backtab moves focus from the grid to the checked radio button. Right checks the next one
        // (DCS-N), and Tab returns to that table's grid, whose first code is current.
        QTest::newRow("another table") << "67.0" << L{Qt::Key_Backtab, Qt::Key_Right, Qt::Key_Tab, Qt::Key_Return}
                                       << "D023N";
        // Return on the radio button still picks the grid's current code.
        QTest::newRow("Enter on the table's button") << "88.5" << L{Qt::Key_Backtab, Qt::Key_Return} << "88.5";
        // Escape closes the dialog and returns an empty string, even after the current cell has
        // moved.
        QTest::newRow("Escape") << "88.5" << L{Qt::Key_Escape} << "";
        QTest::newRow("Escape after moving") << "88.5" << L{Qt::Key_Up, Qt::Key_Escape} << "";
    }
    // Each key goes to whichever widget holds focus at that moment, so focus moves made by earlier
    // keys carry over to later ones.
    void byKeyboard()
    {
        QFETCH(QString, current);
        QFETCH(QList<int>, keys);
        QFETCH(QString, picked);
        bool closed = false;
        const QString result = runPicker(*m_context, [&](TfToneOption *picker) {
            // The window system makes the dialog the active window.
            QApplication::setActiveWindow(picker);
            // Keys are sent only once the dialog is the active window.
            QVERIFY(QTest::qWaitForWindowActive(picker));
            for (const int key : keys) {
                QWidget *focus = QApplication::focusWidget();
                // Focus must stay inside the picker; any key that moved it to another window fails
                // here.
                QVERIFY(focus && focus->window() == picker);
                QTest::keyClick(focus, Qt::Key(key));
            }
            closed = !picker->isVisible();
        }, m_parent.get(), current);
        // Every key sequence here ends with a pick or with Escape, so the dialog must have closed
        // itself before runPicker's own close.
        QVERIFY(closed);
        QCOMPARE(result, picked);
    }

    // The table shown is the one of the field's tone, with that code current.
    void opensOnTheFieldsTone_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("title");
        // 100.0 sits at row 3 of group 1, and the tone column of group 1 is 3·1+1 = 4.
        QTest::newRow("CTCSS") << "100.0" << "rCTCSS" << "gvCtcss" << 3 << 4 << "CTCSS";
        QTest::newRow("DCS-N") << "D143N" << "rDCSN" << "gvDcsN" << 10 << 3 << "DCS-N";
        QTest::newRow("DCS-I") << "D754I" << "rDCSI" << "gvDcsI" << 7 << 15 << "DCS-I";
        // With no tone, the picker opens on CTCSS with its first tone current.
        QTest::newRow("none") << "None" << "rCTCSS" << "gvCtcss" << 0 << 1 << "CTCSS";
    }
    void opensOnTheFieldsTone()
    {
        QFETCH(QString, current);
        QFETCH(QString, radio);
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, title);
        runPicker(*m_context, [&](TfToneOption *picker) {
            QVERIFY(picker->findChild<QAbstractButton *>(radio)->isChecked());
            QTableWidget *codes = codeGrid(picker, grid.toLatin1());
            QVERIFY(codes->isVisible());
            // The grid holds keyboard focus as well as the current cell, which the keyboard tests
            // rely on.
            QCOMPARE(picker->focusWidget(), codes);
            QCOMPARE(codes->currentRow(), row);
            QCOMPARE(codes->currentColumn(), column);
            // The current cell is also selected, not only current.
            QVERIFY(codes->currentItem()->isSelected());
            QCOMPARE(picker->findChild<QGroupBox *>(QStringLiteral("gbList"))->title(), title);
        }, m_parent.get(), current);
    }

    // Cells are checked in threes: the number, tone and code-letter cells of one row of one group.
    void ctcssTable_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("first") << 0 << 0 << QStringList{"01", "67.0", "XZ"};
        QTest::newRow("down the first group") << 8 << 0 << QStringList{"09", "88.5", "YB"};
        QTest::newRow("on in the second") << 0 << 1 << QStringList{"0A", "91.5", "ZZ"};
        QTest::newRow("two-letter codes") << 5 << 3 << QStringList{"21", "203.5", "M1"};
        QTest::newRow("last") << 5 << 4 << QStringList{"2A", "254.1", "0Z"};
        // Row 6 of the last group lies past the last tone. Its cells hold empty texts but still
        // carry the widths and colours of their columns.
        QTest::newRow("empty") << 6 << 4 << QStringList{"", "", ""};
    }
    void ctcssTable()
    {
        QFETCH(int, row);
        QFETCH(int, group);
        QFETCH(QStringList, texts);
        runPicker(*m_context, [&](TfToneOption *picker) {
            QTableWidget *grid = codeGrid(picker, "gvCtcss");
            QCOMPARE(grid->rowCount(), 9);
            QCOMPARE(grid->columnCount(), 15);
            QVERIFY(grid->horizontalHeader()->isHidden());
            QVERIFY(grid->verticalHeader()->isHidden());
            // Widths and background colours repeat in every group and are indexed by a column's
            // position within its group.
            const QList<int> widths{32, 47, 32};
            const QList<QColor> colours{QColor(249, 141, 227), QColor(Qt::white), QColor(225, 249, 112)};
            for (int i = 0; i < 3; ++i) {
                // For group 4 this gives columns 12, 13 and 14, and column 13 holds 254.1 at row
                // 5.
                const int column = 3 * group + i;
                QCOMPARE(grid->item(row, column)->text(), texts[i]);
                QCOMPARE(grid->columnWidth(column), widths[i]);
                QCOMPARE(grid->item(row, column)->background().color(), colours[i]);
                QVERIFY(!(grid->item(row, column)->flags() & Qt::ItemIsEditable));
            }
        }, m_parent.get());
    }

    // A DCS grid has eight groups of two columns over 11 rows. The number cell counts codes down
    // each group, so row r of group g shows 11g + r + 1: row 10 of group 1 shows 22, and row 7 of
    // group 7 shows 85.
    void dcsTables_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("N first") << "gvDcsN" << 0 << 0 << QStringList{"1", "D023N"};
        QTest::newRow("N 143") << "gvDcsN" << 10 << 1 << QStringList{"22", "D143N"};
        QTest::newRow("I second group") << "gvDcsI" << 0 << 1 << QStringList{"12", "D072I"};
        QTest::newRow("I last") << "gvDcsI" << 7 << 7 << QStringList{"85", "D754I"};
        QTest::newRow("I empty") << "gvDcsI" << 8 << 7 << QStringList{"", ""};
    }
    void dcsTables()
    {
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(int, group);
        QFETCH(QStringList, texts);
        runPicker(*m_context, [&](TfToneOption *picker) {
            QTableWidget *codes = codeGrid(picker, grid.toLatin1());
            QCOMPARE(codes->rowCount(), 11);
            QCOMPARE(codes->columnCount(), 16);
            const QList<int> widths{23, 46};
            const QList<QColor> colours{QColor(47, 231, 220), QColor(Qt::white)};
            for (int i = 0; i < 2; ++i) {
                // Group 7 gives columns 14 and 15, the last pair of the 16.
                const int column = 2 * group + i;
                QCOMPARE(codes->item(row, column)->text(), texts[i]);
                QCOMPARE(codes->columnWidth(column), widths[i]);
                QCOMPARE(codes->item(row, column)->background().color(), colours[i]);
            }
        }, m_parent.get());
    }

    // Captions come from a language file in the context's directory, chosen by LanguageName and
    // LanguageIndex.
    void translated()
    {
        const QByteArray language =
            "[fToneOption]\r\n"
            "fToneOption.Caption=Ton\r\n"
            "rDCSN.Caption=DCS normal\r\n"
            "gbVoice.Caption=Auswahl\r\n"
            "lbSel.1=DCS-Liste\r\n"
            "lbValue.0=99-99.9-QQ\r\n";   // the code table is never translated
        // The file is named after the language with an .Ini extension, matching the LanguageName
        // set below.
        QVERIFY(testsupport::writeFile(m_dir->filePath(QStringLiteral("Test.Ini")), language));
        m_context->settings.LanguageName = QStringLiteral("Test");
        // With index 1, the file's [fToneOption] section is applied when the picker opens.
        m_context->settings.LanguageIndex = 1;
        runPicker(*m_context, [](TfToneOption *picker) {
            QCOMPARE(picker->windowTitle(), QStringLiteral("Ton"));
            QCOMPARE(picker->findChild<QAbstractButton *>(QStringLiteral("rDCSN"))->text(), QStringLiteral("DCS normal"));
            QCOMPARE(picker->findChild<QGroupBox *>(QStringLiteral("gbVoice"))->title(), QStringLiteral("Auswahl"));
            QCOMPARE(codeGrid(picker, "gvCtcss")->item(0, 1)->text(), QStringLiteral("67.0"));
            choose(picker, "rDCSN");
            // lbSel.1 gives the list title shown once DCS-N is chosen.
            QCOMPARE(picker->findChild<QGroupBox *>(QStringLiteral("gbList"))->title(), QStringLiteral("DCS-Liste"));
        }, m_parent.get());
        // Language 0 keeps the built-in texts whatever the file says.
        m_context->settings.LanguageIndex = 0;
        // The file and language name are the same as in the first run.
        runPicker(*m_context, [](TfToneOption *picker) {
            QCOMPARE(picker->windowTitle(), QStringLiteral("Channel Tone Option"));
        }, m_parent.get());
    }
};

QTEST_MAIN(TestTonePicker)
#include "tst_tonepicker.moc"
