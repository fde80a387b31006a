// The memory channel grid inside the main window, driven as a user drives it:
// clicks, typing, Enter, list editors, the tone picker; checked on screen and in
// the image bytes.
#include "mainwindowsupport.h"
#include "modaldriver.h"
#include "image/imagedocument.h"
#include "core/langtexts.h"
#include "report/printtables.h"
#include "shell/printreport.h"
#include "editors/channelgrid.h"
#include "editors/tonebox.h"
#include "editors/tonepicker.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/models.h"
#include "image/numbers.h"
#include "shell/childwindows.h"
#include "shell/mainwindow.h"
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTableWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Grid column indices in the order the model lays them out. The layout test expects ColTxStop to
// be hidden and every other column to be shown.
enum Column {
    ColNo, ColRx, ColTx, ColTxStop, ColDecode, ColEncode, ColPower, ColWn, ColScan,
    ColCompander, ColScrambler, ColBusyLock, ColEpilogue, ColName
};

// Copies the raw bytes of a 1-based channel out of the image. It starts at the offset imagemap
// gives for that channel and takes ChannelRecordSize bytes, so tests can compare whole records or
// byte ranges with toHex.
QByteArray record(const RadioImage &image, int channel)
{
    const int at = imagemap::channelRecord(channel);
    return QByteArray(reinterpret_cast<const char *>(image.Bytes.data()) + at, imagemap::ChannelRecordSize);
}

// The scan-delete bitmap is indexed from zero, so channel n is bit n-1. The bit is set for a
// channel that is left out of the scan, which the grid shows as "Del".
bool scanDeleted(const RadioImage &image, int channel)
{
    return bytes::bit(image.Bytes, imagemap::ScanDeleteBits, channel - 1);
}

// The record of a channel just made from a typed RX (count of 6.25 kHz units):
// simplex, no tones, every flag bit set (TX Stop "No", High, Wide, no compander,
// scrambler or busy lock, epilogue "On"; the untouched VOX bit stays set), no name.
QByteArray newChannelRecord(quint32 count)
{
    // Every byte starts at 0xFF and only the listed bytes are changed. Bytes 0 to 2 hold the count
    // least significant byte first. For example, 69600 is 0x010FE0 and becomes E0 0F 01. Bytes 3
    // to 5 and byte 7 are zeroed, and all the others keep 0xFF.
    QByteArray r(16, '\xFF');
    r[0] = char(count & 0xFF);
    r[1] = char((count >> 8) & 0xFF);
    r[2] = char((count >> 16) & 0xFF);
    r[3] = 0;
    r[4] = 0;
    r[5] = 0;
    r[7] = 0;
    return r;
}

} // namespace

// Each private slot is one test. Before every test, init starts the program on a fresh folder with
// the grid shown, and cleanup ends it. The MainWindowTest base supplies m_window, m_context,
// m_messages, m_dir, change() and image(), which every test uses.
class TestChannelGrid : public QObject, public testsupport::MainWindowTest
{
    Q_OBJECT


    TfChInfo *form() const { return dynamic_cast<TfChInfo *>(m_window->child(cmd::MemoryChannel)); }
    // Looks the table up by object name inside the form, so it always finds the form that is open
    // now, even after reopen() has replaced it.
    QTableView *grid() const { return form()->findChild<QTableView *>(QStringLiteral("gvData")); }
    // The list editor of that name open now, or null.
    template<typename T = QComboBox>
    T *editor(const char *name) const
    {
        // More than one child may carry the same name. For example, the compander and scrambler
        // columns both use "cxHave", and both tone columns use "cxQT". Only a visible child counts
        // as open, and the first visible one found is returned.
        for (T *e : form()->findChildren<T *>(QLatin1String(name))) {
            if (e->isVisible())
                return e;
        }
        return nullptr;
    }
    bool editorVisible(const char *name) const { return editor(name) != nullptr; }
    // Channels are 1-based and model rows are 0-based. For example, channel 15 is row 14, which is
    // why listEditors reads index(14, column) for the editor's position.
    QModelIndex cell(int channel, int column) const { return grid()->model()->index(channel - 1, column); }
    Qt::ItemFlags flags(int channel, int column) const { return cell(channel, column).flags(); }
    // Returns the text the cell shows, which is the translated label for list columns.
    QString text(int channel, int column) const { return cell(channel, column).data().toString(); }
    // Returns the stored value behind the cell. For example, in rowsShowTheImage the tone cell
    // shows "D532N" but its value is "136". A row with no data has empty values.
    QString value(int channel, int column) const { return cell(channel, column).data(TfChInfo::ValueRole).toString(); }

    // The channel rows of a print of the image now.
    QList<PrintItemRow> channelRows() const
    {
        QList<PrintItemRow> rows;
        // Builds the whole print table from the current image, using the report texts of the
        // current language. Only the PrintChannelGroup rows are kept, in print order.
        for (const PrintItemRow &row : FillPrintTables(m_window->document()->image(), CurrentReportTexts(*m_context)).myAdo) {
            if (row.TypeID == PrintChannelGroup)
                rows.append(row);
        }
        return rows;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        // Returns the captured message texts in the order they were raised. Tests compare the
        // whole list, so an extra message makes the test fail.
        for (const auto &m : m_messages->messages)
            texts << m.text;
        return texts;
    }

    // The grid reopened on the image as it is now, as after opening a file.
    void reopen()
    {
        // Rebuilds the windows on the current image. processEvents then lets queued layout and
        // signals finish before any cell is read.
        m_window->windows().reopen();
        QVERIFY(form());
        QApplication::processEvents();
    }

    void click(int channel, int column)
    {
        // The cell is scrolled into view first. visualRect is only meaningful for a cell the
        // viewport shows, and clicking the centre of an off-screen cell would land on something
        // else.
        const QModelIndex index = grid()->model()->index(channel - 1, column);
        grid()->scrollTo(index);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
    }

    // Keys go where the user's keys go: to the widget that has the focus.
    void type(const QString &keys)
    {
        // Each character is looked up in the focus widget again before it is sent. If the first
        // key opens an editor, the following keys go to that editor, just as a user's keys would.
        // A character outside Latin-1 is sent as key 0.
        for (const QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

    // Clicks the cell to open its editor, puts the keys in, and commits them with Return.
    void enter(int channel, int column, const QString &keys)
    {
        click(channel, column);
        // With nothing to type, Backspace erases the cell's text, so Return commits an empty
        // value. clearingRxErasesTheChannel relies on this.
        if (keys.isEmpty())
            key(Qt::Key_Backspace);
        else
            type(keys);
        key(Qt::Key_Return);
    }

    // Channel n with data, made the way the grid makes one, then shown.
    void makeChannel(int n, double rx, double tx)
    {
        // Writes RX and TX straight into the image, then reopens so the grid shows the channel.
        // Clearing the modified flag lets a test tell whether a later grid action marks the
        // document as changed.
        change([&](RadioImage &image) {
            SetChannelRx(image, n, rx);
            SetChannelTx(image, n, tx);
        });
        TEST_STEP(reopen());
        m_window->document()->setModified(false);
    }

    void useWideBand()
    {
        change([&](RadioImage &image) {
            // Switches to the model and band covering 134 to 520 MHz and rebuilds the image for
            // it. The 140 to 600 MHz inputs in txOutOfReach need this range.
            QVERIFY(SelectModelAndBand(image, QStringLiteral("4k46"), QStringLiteral("134 - 520MHz"), 0, true));
            NewImage(image);
        });
        TEST_STEP(reopen());
    }

    // Runs fn on the tone picker once it is up; closes it if fn left it open.
    static testsupport::ModalDriver<TfToneOption> onPicker(std::function<void(TfToneOption *)> fn)
    {
        // The driver runs fn when the modal picker appears. Calling reject only while the picker
        // is still visible avoids closing it a second time after fn has already accepted a tone.
        // Callers keep the returned driver alive until the picker has been opened and closed.
        return testsupport::ModalDriver<TfToneOption>(QStringLiteral("the tone picker"), [fn](TfToneOption *picker) {
            fn(picker);
            if (picker->isVisible())
                picker->reject();
        });
    }

    static void doubleClickCode(TfToneOption *picker, const char *gridName, const char *radioName, int row, int column)
    {
        // The radio button selects which code grid the picker uses. A single click then makes the
        // chosen cell current, and the double click picks it.
        auto *radio = picker->findChild<QAbstractButton *>(QLatin1String(radioName));
        QTest::mouseClick(radio, Qt::LeftButton);
        auto *codes = picker->findChild<QTableWidget *>(QLatin1String(gridName));
        const QRect r = codes->visualRect(codes->model()->index(row, column));
        QTest::mouseClick(codes->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(codes->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    void init()
    {
        // Each test starts in a new folder with a new program. The grid must already be open,
        // because every helper goes through form().
        newFolder();
        startProgram();
        QVERIFY(showWindow(true));
        QVERIFY(form());
    }

    void cleanup()
    {
        endProgram();
    }

    void layoutAsOpened()
    {
        // The form keeps its designed object name and title, and its subwindow opens at (20, 20)
        // in the work area.
        QCOMPARE(form()->objectName(), QStringLiteral("fChInfo"));
        QCOMPARE(form()->windowTitle(), QStringLiteral("Channel Information"));
        auto *sub = qobject_cast<QMdiSubWindow *>(form()->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->pos(), QPoint(20, 20));

        QTableView *gv = grid();
        const QStringList titles{"No.",      "RX Frequency", "TX Frequency", "TX Stop",   "QT/DQT Dec",
                                 "QT/DQT Enc", "TX Power",    "W/N",          "Scan Add",  "Compander",
                                 "Scrambler", "Busy Lock",   "Epilogue",     "Name"};
        // A width of -1 marks the hidden TX Stop column.
        const QList<int> widths{50, 80, 80, -1, 80, 80, 60, 60, 60, 60, 60, 60, 60, 80};
        const QList<Qt::Alignment> alignments{Qt::AlignCenter, Qt::AlignRight, Qt::AlignRight, Qt::AlignCenter,
                                              Qt::AlignRight,  Qt::AlignRight, Qt::AlignCenter, Qt::AlignCenter,
                                              Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter,
                                              Qt::AlignCenter, Qt::AlignLeft};
        QCOMPARE(gv->model()->columnCount(), titles.size());
        // The designed widths, wider only where a title would not fit.
        const QFontMetrics titleFont(gv->horizontalHeader()->font());
        int sum = 0;
        for (int c = 0; c < titles.size(); ++c) {
            QCOMPARE(gv->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
            QCOMPARE(gv->isColumnHidden(c), widths[c] < 0);
            if (widths[c] >= 0) {
                const int needed = titleFont.horizontalAdvance(titles[c]);
                // Every visible column must be wider than its title.
                QVERIFY2(gv->columnWidth(c) > needed, qPrintable(titles[c]));
                // A column keeps its designed width exactly when the title plus 12 px fits.
                // Otherwise it may only grow. For example, if "No." needs about 20 px, then 20 +
                // 12 is less than 50, so that column must be exactly 50.
                if (needed + 12 < widths[c])
                    QCOMPARE(gv->columnWidth(c), widths[c]);
                else
                    QVERIFY(gv->columnWidth(c) >= widths[c]);
            }
            // With every visible column at its designed width, the sum is 50 + 80×4 + 60×7 + 80 =
            // 870, plus -1 for the hidden column, giving 869. The subwindow is then expected to be
            // 919 wide whenever the work area is at least 939 wide.
            sum += widths[c] < 0 ? -1 : gv->columnWidth(c);
            QCOMPARE(Qt::Alignment(cell(1, c).data(Qt::TextAlignmentRole).toInt()), alignments[c] | Qt::AlignVCenter);
        }
        // Sum of the widths (the hidden column counts -1) and 50, where the work area
        // has room for it.
        if (sub->mdiArea()->viewport()->width() >= sum + 70)
            QCOMPARE(sub->width(), sum + 50);
        // The header height and row height are fixed pixel sizes. The row numbers are drawn by the
        // model's No. column, not by the vertical header.
        QCOMPARE(gv->horizontalHeader()->height(), 23);
        QCOMPARE(gv->rowHeight(0), 20);
        QVERIFY(gv->verticalHeader()->isHidden());
        // There is one row per channel, 108 in all, and each row is numbered from 1 in its No.
        // cell.
        QCOMPARE(gv->model()->rowCount(), 108);
        QCOMPARE(text(1, ColNo), QStringLiteral("1"));
        QCOMPARE(text(108, ColNo), QStringLiteral("108"));
        // Number cells are painted in the palette's Button colour even on an empty row. Channel 6
        // is one of the rows a new image leaves empty.
        QCOMPARE(cell(6, ColNo).data(Qt::BackgroundRole).value<QBrush>().color(),
                 form()->palette().color(QPalette::Button));
        // The grid starts on channel 1's RX cell. This is what lets rxTypedWithoutClickingFirst
        // type without clicking first.
        QCOMPARE(gv->currentIndex().row(), 0);
        QCOMPARE(gv->currentIndex().column(), int(ColRx));
        // A new image: every row empty, only RX takes typing.
        QCOMPARE(text(1, ColRx), QString());
        // In an empty row, RX is the only cell that takes input. TX, the list columns and Name
        // become editable only once the row has data.
        QVERIFY(flags(1, ColRx) & Qt::ItemIsEditable);
        QVERIFY(!(flags(1, ColTx) & Qt::ItemIsEditable));
        QVERIFY(!(flags(1, ColName) & Qt::ItemIsEditable));
        QVERIFY(!(flags(1, ColPower) & Qt::ItemIsEditable));
        // One grid only: the command brings it to the front.
        TfChInfo *first = form();
        // Running the command again brings the existing form to the front instead of opening a
        // second grid.
        m_window->ExecCommand(cmd::MemoryChannel);
        QCOMPARE(form(), first);
    }

    // On a 1024x768 screen the grid opens inside the work area, its table scrolling
    // to the last column; a window that cannot be made smaller (the batch edit) has
    // the work area scroll to it. Titles fit in Chinese too.
    void fitsASmallScreen()
    {
        // The window manager may apply the resize later, so QTRY waits for it.
        m_window->resize(1024, 768);
        QTRY_COMPARE(m_window->size(), QSize(1024, 768));
        // The grid is closed and reopened so that it sizes itself against the smaller work area,
        // instead of keeping the size it had on the larger one.
        m_window->windows().closeAll();
        m_window->ExecCommand(cmd::MemoryChannel);
        auto *sub = qobject_cast<QMdiSubWindow *>(form()->parentWidget());
        QMdiArea *area = sub->mdiArea();
        QVERIFY2(area->viewport()->rect().contains(sub->geometry()),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(sub->width()).arg(sub->height())
                                .arg(area->viewport()->width()).arg(area->viewport()->height())));
        // The grid fits in the area by being narrower than its columns, so its own horizontal
        // scroll bar has range. Scrolling to the Name column must then bring it fully into view.
        QVERIFY(grid()->horizontalScrollBar()->maximum() > 0);
        grid()->scrollTo(cell(1, ColName));
        QVERIFY(grid()->viewport()->rect().contains(grid()->visualRect(cell(1, ColName))));

        // The batch editor cannot be made smaller than its content. It counts as reachable if it
        // lies fully inside the viewport, or if the work area shows a scroll bar to reach it.
        m_window->ExecCommand(cmd::BatchEdit);
        QMdiSubWindow *batch = area->activeSubWindow();
        QVERIFY(batch && batch != sub);
        const auto reachable = [area, batch] {
            return area->viewport()->rect().contains(batch->geometry()) || area->horizontalScrollBar()->isVisible()
                   || area->verticalScrollBar()->isVisible();
        };
        QTRY_VERIFY2(reachable(), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(batch->x()).arg(batch->y())
                                                 .arg(batch->width()).arg(batch->height())
                                                 .arg(area->viewport()->width()).arg(area->viewport()->height())));
        // A negative position would put part of the window beyond the reach of the area's scroll
        // bars.
        QVERIFY(batch->x() >= 0 && batch->y() >= 0);
    }

    // Scrolled sideways, the grid keeps the "No." column in view at its left edge, on
    // the rows it shows; a click there selects the whole row as the column itself does,
    // and a cell made current beside it is not left under it. Back at the left edge the
    // grid's own column shows again.
    void numberColumnStaysInView()
    {
        m_window->resize(1024, 768);
        QTRY_COMPARE(m_window->size(), QSize(1024, 768));
        QTableView *gv = grid();
        // The subwindow is made narrow enough that the grid must scroll sideways. The grid is then
        // scrolled to its right end and down past the first rows.
        form()->parentWidget()->resize(420, 300);
        QTRY_VERIFY(gv->horizontalScrollBar()->maximum() > 0);
        gv->horizontalScrollBar()->setValue(gv->horizontalScrollBar()->maximum());
        gv->verticalScrollBar()->setValue(20);
        QTableView *frozen = nullptr;
        // The overlay is a child QTableView, and the last visible one found is taken. The test
        // then checks that it is pinned to the viewport's left edge.
        for (QTableView *view : gv->findChildren<QTableView *>()) {
            if (view->isVisible())
                frozen = view;
        }
        QVERIFY(frozen);
        // The overlay starts at the viewport's left edge, raised by the header height so its own
        // header lines up with the grid's header. Its width equals the No. column.
        QCOMPARE(frozen->mapTo(gv, QPoint()), gv->viewport()->mapTo(gv, QPoint()) - QPoint(0, gv->horizontalHeader()->height()));
        QCOMPARE(frozen->width(), gv->columnWidth(ColNo));
        const int row = gv->rowAt(gv->viewport()->height() / 2);
        QVERIFY(row > 20);
        // The overlay's rows follow the grid's vertical scrolling. The number cell it shows sits
        // level with the RX cell of the same row and shows that row's number.
        QCOMPARE(frozen->visualRect(cell(row + 1, ColNo)).top(), gv->visualRect(cell(row + 1, ColRx)).top());
        QCOMPARE(frozen->indexAt(frozen->visualRect(cell(row + 1, ColNo)).center()).data().toString(),
                 QString::number(row + 1));

        // A click on the overlay's number cell selects the whole row in the grid itself, across RX
        // through Name, and nothing of the row above. The focus then goes back to the grid.
        QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, frozen->visualRect(cell(row + 1, ColNo)).center());
        for (int c : {ColRx, ColName})
            QVERIFY(gv->selectionModel()->isSelected(cell(row + 1, c)));
        QVERIFY(!gv->selectionModel()->isSelected(cell(row, ColName)));
        QVERIFY(gv->hasFocus());

        // This is the grid column lying under the overlay. Making a cell in it current must scroll
        // the grid so the cell sits to the right of the overlay.
        const int under = gv->columnAt(frozen->width() / 2);
        QVERIFY(under > ColNo);
        gv->setCurrentIndex(cell(row + 1, under));
        QVERIFY(gv->visualRect(gv->currentIndex()).left() >= frozen->width());

        // Once the grid is scrolled back to its left edge, its own No. column is in view again and
        // the overlay is hidden.
        gv->horizontalScrollBar()->setValue(0);
        QVERIFY(!frozen->isVisible());
    }

    void titlesFitInChinese()
    {
        // Restarts the program with window settings written by the support helper. Each visible
        // column is then checked against the title the grid shows under those settings.
        QVERIFY(testsupport::writeWindowSettings(m_dir->path(), 1, m_dir->filePath(QStringLiteral("none"))));
        startProgram();
        QVERIFY(showWindow());
        QTableView *gv = grid();
        const QFontMetrics titleFont(gv->horizontalHeader()->font());
        for (int c = 0; c < gv->model()->columnCount(); ++c) {
            const QString title = gv->model()->headerData(c, Qt::Horizontal).toString();
            if (!gv->isColumnHidden(c))
                QVERIFY2(gv->columnWidth(c) > titleFont.horizontalAdvance(title), qPrintable(title));
        }
    }

    void rowsShowTheImage()
    {
        // Gives channel 4 data through the image, including a decode value of 136, a low power
        // setting and a scan-add bit. This checks how the stored values map to the shown text.
        change([&](RadioImage &image) {
            SetChannelRx(image, 4, 440.0);
            SetChannelTx(image, 4, 445.0);
            WriteChannelField(image, 4, FieldDecodeTone, QStringLiteral("136"));   // the second "D532N"
            WriteChannelField(image, 4, FieldEncodeTone, QStringLiteral("262"));
            WriteChannelField(image, 4, FieldTxPower, QStringLiteral("0"));
            WriteChannelField(image, 4, FieldScanDelete, QStringLiteral("0"));
            WriteChannelField(image, 4, FieldName, QStringLiteral("AB-1*"));
        });
        TEST_STEP(reopen());
        // A value of "1" in the No. cell marks a row with data. Channel 3, which is empty, has an
        // empty value there.
        QCOMPARE(value(4, ColNo), QStringLiteral("1"));
        QCOMPARE(value(3, ColNo), QString());
        const QStringList shown{"4", "440.00000", "445.00000", "No", "D532N", "D754I", "Low", "Wide", "Add",
                                "No", "No", "No", "On", "AB-1*"};
        // The RX, TX and Name cells keep no separate value, while every list column has one. For
        // example, power 0 shows "Low", scan-delete 0 shows "Add", and TX Stop 1 shows "No".
        const QStringList values{"1", "", "", "1", "136", "262", "0", "1", "0", "1", "1", "1", "1", ""};
        for (int c = 0; c < shown.size(); ++c) {
            QCOMPARE(text(4, c), shown[c]);
            QCOMPARE(value(4, c), values[c]);
        }
        QVERIFY(flags(4, ColTx) & Qt::ItemIsEditable);
        QVERIFY(flags(4, ColName) & Qt::ItemIsEditable);
        // Reopening the grid on the image only reads it, so the document stays unmodified.
        QVERIFY(!m_window->document()->isModified());
    }

    void rxTypedIntoEmptyRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<QString>("message");
        // The typed MHz are rounded to the nearest 6.25 kHz step. 435.0031 / 0.00625 is 69600.496,
        // so it goes to 69600. 435.0032 gives 69600.512, so it goes to 69601, shown as 435.00625.
        // A value of 470 is the band's top (75200) and is taken without a message. Values outside
        // the band are brought to its edge with a message, and an unparsable entry ends on 470
        // with a different message.
        QTest::newRow("rounds down") << "435.0031" << "435.00000" << 69600u << "";
        QTest::newRow("rounds up") << "435.0032" << "435.00625" << 69601u << "";
        QTest::newRow("band edge") << "470" << "470.00000" << 75200u << "";
        QTest::newRow("above band") << "470.5" << "470.00000" << 75200u << "The frequecy number come amiss!";
        QTest::newRow("below band") << "399.99" << "400.00000" << 64000u << "The frequecy number come amiss!";
        QTest::newRow("not a number") << "4.3.5" << "470.00000" << 75200u << "Frequecy is Out of range.";
    }
    void rxTypedIntoEmptyRow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(quint32, count);
        QFETCH(QString, message);
        // Channel 3 is empty in a new image, so typing RX there creates the channel.
        enter(3, ColRx, typed);

        // There must be exactly one message for a rejected value and none otherwise. A message is
        // an information box captioned "Caution".
        QCOMPARE(messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(m_messages->messages[0].caption, QStringLiteral("Caution"));
            QCOMPARE(m_messages->messages[0].kind, int(MsgInformation));
        }
        // The new channel is simplex, so TX shows the same value as RX. Scan shows "Del" because
        // the new record's scan-delete bit is set, as checked below.
        const QStringList row{"3", shown, shown, "No", "None", "None", "High", "Wide", "Del", "No", "No", "No", "On", ""};
        const QStringList values{"1", "", "", "1", "0", "0", "1", "1", "1", "1", "1", "1", "1", ""};
        for (int c = 0; c < row.size(); ++c) {
            QCOMPARE(text(3, c), row[c]);
            QCOMPARE(value(3, c), values[c]);
        }
        QVERIFY(flags(3, ColTx) & Qt::ItemIsEditable);
        QVERIFY(flags(3, ColName) & Qt::ItemIsEditable);
        // The whole record must equal the one newChannelRecord builds for the expected count, byte
        // for byte.
        QCOMPARE(record(image(), 3).toHex(' '), newChannelRecord(count).toHex(' '));
        QVERIFY(!IsChannelEmpty(image(), 3));
        QVERIFY(scanDeleted(image(), 3));
        QVERIFY(m_window->document()->isModified());
        // The neighbouring channels stay empty, so the write touched only channel 3.
        QVERIFY(IsChannelEmpty(image(), 2));
        QVERIFY(IsChannelEmpty(image(), 4));
    }

    void rxTypedWithoutClickingFirst()
    {
        // The current cell takes typing straight away: Down, digits, Enter.
        grid()->setFocus();
        key(Qt::Key_Down);
        type(QStringLiteral("435.5"));
        key(Qt::Key_Return);
        QCOMPARE(text(2, ColRx), QStringLiteral("435.50000"));
        QCOMPARE(m_window->document()->currentChannel(), 2);
        QVERIFY(!IsChannelEmpty(image(), 2));
    }

    void clearingRxErasesTheChannel()
    {
        // Channel 6 is given a name and reopened before its RX is cleared. This shows that
        // clearing RX erases the name too, not only the frequencies.
        makeChannel(6, 440.0, 445.0);
        change([&](RadioImage &image) { WriteChannelField(image, 6, FieldName, QStringLiteral("KEEP")); });
        TEST_STEP(reopen());
        enter(6, ColRx, QString());
        for (int c = ColRx; c <= ColName; ++c) {
            QCOMPARE(text(6, c), QString());
            QCOMPARE(value(6, c), QString());
        }
        QCOMPARE(value(6, ColNo), QString());
        QCOMPARE(text(6, ColNo), QStringLiteral("6"));
        // After clearing, the record is back to all 0xFF, the same as a channel that was never
        // used, and its number cell loses its value.
        QCOMPARE(record(image(), 6), QByteArray(16, '\xFF'));
        QVERIFY(IsChannelEmpty(image(), 6));
        QVERIFY(m_window->document()->isModified());
        QVERIFY(!(flags(6, ColTx) & Qt::ItemIsEditable));
        QVERIFY(!(flags(6, ColName) & Qt::ItemIsEditable));
        // No list editor on the emptied row, and TX cannot be typed into.
        click(6, ColPower);
        QVERIFY(!editorVisible("cxPower"));
        click(6, ColTx);
        type(QStringLiteral("4"));
        QCOMPARE(text(6, ColTx), QString());
        QVERIFY(IsChannelEmpty(image(), 6));
    }

    void leavingAnUntouchedCellWritesNothing()
    {
        makeChannel(2, 440.0, 445.0);
        // Takes a snapshot of the image bytes. Clicking in and out of editable cells without
        // typing must leave every byte unchanged and the document unmodified.
        const ImageBytes before = image().Bytes;
        click(2, ColRx);
        click(2, ColTx);
        click(3, ColRx);
        click(5, ColRx);
        QVERIFY(image().Bytes == before);
        QVERIFY(!m_window->document()->isModified());
    }

    void typedTx_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("offsetBytes");   // bytes 3 and 4 of the record
        QTest::addColumn<QString>("message");
        // An empty TX makes the channel simplex again, with TX equal to RX and both offset bytes
        // zero. 445.0031 rounds down to 445.00000, an offset above RX, and 435.0032 rounds up to
        // 435.00625, below RX. The bad inputs end on the band top of 470 with their messages.
        QTest::newRow("cleared: simplex") << "" << "440.00000" << QByteArray("\x00\x00", 2) << "";
        QTest::newRow("plus, rounded down") << "445.0031" << "445.00000" << QByteArray("\x20\x43", 2) << "";
        QTest::newRow("minus, rounded up") << "435.0032" << "435.00625" << QByteArray("\x1F\x83", 2) << "";
        QTest::newRow("above band") << "471" << "470.00000" << QByteArray("\xC0\x52", 2)
                                    << "The frequecy number come amiss!";
        QTest::newRow("not a number") << "44..5" << "470.00000" << QByteArray("\xC0\x52", 2)
                                      << "Frequecy is Out of range.";
    }
    void typedTx()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, offsetBytes);
        QFETCH(QString, message);
        // Channel 8 starts with RX 440 and TX 450, so every typed TX changes the stored offset.
        makeChannel(8, 440.0, 450.0);
        enter(8, ColTx, typed);
        QCOMPARE(messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(text(8, ColTx), shown);
        QCOMPARE(text(8, ColRx), QStringLiteral("440.00000"));
        // Only bytes 3 and 4 are compared, the two bytes the data column names as the offset.
        QCOMPARE(record(image(), 8).mid(3, 2).toHex(' '), offsetBytes.toHex(' '));
        TChannel ch;
        // Decoding the record back must give the TX the cell shows, so what is displayed and what
        // is stored agree.
        QVERIFY(DecodeChannel(image(), 8, ch));
        QCOMPARE(mhzText(ch.TxFrequency), shown);
        QVERIFY(m_window->document()->isModified());
    }

    void rxChangeKeepsTx()
    {
        // Gives the channel an encode tone before RX changes. The test can then show that bytes
        // from 5 onwards, which include the tones, survive an RX edit.
        makeChannel(10, 440.0, 445.0);
        change([&](RadioImage &image) { WriteChannelField(image, 10, FieldEncodeTone, QStringLiteral("7")); });
        TEST_STEP(reopen());
        const QByteArray before = record(image(), 10);
        enter(10, ColRx, QStringLiteral("436.0031"));
        QCOMPARE(text(10, ColRx), QStringLiteral("436.00000"));
        QCOMPARE(text(10, ColTx), QStringLiteral("445.00000"));
        QCOMPARE(text(10, ColEncode), QStringLiteral("82.5"));
        // RX, offset (9 MHz) and direction change; every other byte stays.
        const QByteArray after = record(image(), 10);
        // 436.0031 rounds to 436.00000, which is 69760 steps of 6.25 kHz, or 0x011080, stored as
        // "80 10 01". TX stays at 445, so the offset becomes 9 MHz, which is 1440 steps, and it is
        // rewritten in bytes 3 and 4.
        QCOMPARE(after.left(5).toHex(' '), QByteArray("80 10 01 a0 45"));
        // Every byte from offset 5 to the end is compared with the snapshot taken before the edit.
        QCOMPARE(after.mid(5).toHex(' '), before.mid(5).toHex(' '));
        QVERIFY(messageTexts().isEmpty());
    }

    void txOutOfReach_data()
    {
        // In the wide band a TX can lie further than 70 MHz from RX; it is brought to
        // RX +/- 70 MHz after one message.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        // Each case starts with RX and TX at 150. TX 300 is 150 MHz away, so it is brought to 150
        // + 70 = 220 with a message. TX 140 is only 10 MHz below and is kept. TX 600 gives one
        // message, not two, and ends on 220. Moving RX to 400 leaves TX 250 MHz below, so TX
        // becomes 400 - 70 = 330. A TX of 220, exactly 70 MHz away, passes silently.
        QTest::newRow("TX far above") << int(ColTx) << "300" << "150.00000" << "220.00000";
        QTest::newRow("TX far below") << int(ColTx) << "140" << "150.00000" << "140.00000";
        QTest::newRow("TX above band and far") << int(ColTx) << "600" << "150.00000" << "220.00000";
        QTest::newRow("RX moved away from TX") << int(ColRx) << "400" << "400.00000" << "330.00000";
        QTest::newRow("exactly 70 MHz") << int(ColTx) << "220" << "150.00000" << "220.00000";
    }
    void txOutOfReach()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        TEST_STEP(useWideBand());
        // The channel is made after the band switch, so it already lies inside the wide band.
        makeChannel(12, 150.0, 150.0);
        enter(12, column, typed);
        // Only the rows where TX had to be moved expect the message.
        const bool far = QTest::currentDataTag() != QByteArray("TX far below")
                         && QTest::currentDataTag() != QByteArray("exactly 70 MHz");
        QCOMPARE(messageTexts(), far ? QStringList{"The frequecy number come amiss!"} : QStringList());
        QCOMPARE(text(12, ColRx), rx);
        QCOMPARE(text(12, ColTx), tx);
        TChannel ch;
        QVERIFY(DecodeChannel(image(), 12, ch));
        QCOMPARE(mhzText(ch.RxFrequency), rx);
        QCOMPARE(mhzText(ch.TxFrequency), tx);
    }

    void nameTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("stored");
        // The cell takes six characters while typing: the leading blank is one of them.
        QTest::newRow("trimmed, cut, upper case") << " abc def " << "ABC D" << QByteArray("\x0E\x0F\x10\x0A\x11\xFF", 6);
        QTest::newRow("no more than a name holds") << "Repeater1" << "REPEAT" << QByteArray("\x1F\x12\x1D\x12\x0E\x21", 6);
        QTest::newRow("signs") << "a-1*+" << "A-1*+" << QByteArray("\x0E\x0B\x01\x0C\x0D\xFF", 6);
        QTest::newRow("other keys dropped") << "x!y@z#" << "XYZ" << QByteArray("\x25\x26\x27\xFF\xFF\xFF", 6);
        QTest::newRow("cleared") << "" << "" << QByteArray(6, '\xFF');
    }
    void nameTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, stored);
        // Channel 20 starts with the name "OLD", so every case, including the empty one, must
        // replace an existing name.
        makeChannel(20, 440.0, 440.0);
        change([&](RadioImage &image) { WriteChannelField(image, 20, FieldName, QStringLiteral("OLD")); });
        TEST_STEP(reopen());
        m_window->document()->setModified(false);
        click(20, ColName);
        type(typed);
        // The name editor is a line edit that holds the focus, and it never holds more than six
        // characters, whatever was typed.
        auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(edit);
        QVERIFY(edit->text().size() <= 6);
        // When the input is empty, Backspace erases "OLD" so that Return stores an empty name.
        if (typed.isEmpty())
            key(Qt::Key_Backspace);
        key(Qt::Key_Return);
        QCOMPARE(text(20, ColName), shown);
        // The name is the last six bytes of the record, starting at offset 10.
        QCOMPARE(record(image(), 20).mid(10).toHex(' '), stored.toHex(' '));
        QVERIFY(m_window->document()->isModified());
    }

    void keyFilters_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // RX and TX keep only digits and the point. For example, "4x3a5,-.+5 " leaves "435.5",
        // shown as 435.50000. Name keeps letters, digits, space and * + -, so "a1.b,c*d" becomes
        // "A1BC*D". If the first key is dropped, no editor opens and RX stays 440.
        QTest::newRow("RX: digits and point") << int(ColRx) << "4x3a5,-.+5 " << "435.50000";
        QTest::newRow("TX: digits and point") << int(ColTx) << "q44e2.0" << "442.00000";
        QTest::newRow("Name: letters, digits, space, * + -") << int(ColName) << "a1.b,c*d" << "A1BC*D";
        QTest::newRow("a dropped first key opens nothing") << int(ColRx) << "z" << "440.00000";
    }
    void keyFilters()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        makeChannel(7, 440.0, 440.0);
        // The cell is made current without a click, so it is the first typed key that must open
        // the editor.
        grid()->setCurrentIndex(cell(7, column));
        grid()->setFocus();
        type(typed);
        // An editor counts as opened when the focus has left the grid.
        const bool opened = QApplication::focusWidget() != grid();
        QCOMPARE(opened, typed != QLatin1String("z"));
        if (opened)
            key(Qt::Key_Return);
        QCOMPARE(text(7, column), shown);
        // After Return, or after a dropped key, the focus is on the grid.
        QCOMPARE(QApplication::focusWidget(), grid());
    }

    void listEditors_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("editorName");
        QTest::addColumn<int>("keyPressed");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("field");   // decoded field checked in the image
        QTest::addColumn<int>("stored");
        // Each list opens on the new channel's setting. Up goes from "High" to "Low", "Wide" to
        // "Narrow", "Del" to "Add", "No" to "Yes" and "On" to "Off", each stored as 0. For the
        // tones, Down goes from "None" to "67.0", stored as 1.
        QTest::newRow("power") << int(ColPower) << "cxPower" << int(Qt::Key_Up) << "High" << "Low" << int(FieldTxPower) << 0;
        QTest::newRow("W/N") << int(ColWn) << "cxWn" << int(Qt::Key_Up) << "Wide" << "Narrow" << int(FieldBandwidth) << 0;
        QTest::newRow("scan") << int(ColScan) << "cxScan" << int(Qt::Key_Up) << "Del" << "Add" << int(FieldScanDelete) << 0;
        QTest::newRow("compander") << int(ColCompander) << "cxHave" << int(Qt::Key_Up) << "No" << "Yes" << int(FieldCompander) << 0;
        QTest::newRow("scrambler") << int(ColScrambler) << "cxHave" << int(Qt::Key_Up) << "No" << "Yes" << int(FieldScrambler) << 0;
        QTest::newRow("busy lock") << int(ColBusyLock) << "cxBclo" << int(Qt::Key_Up) << "No" << "Yes" << int(FieldBusyLock) << 0;
        QTest::newRow("epilogue") << int(ColEpilogue) << "cxTxRev" << int(Qt::Key_Up) << "On" << "Off" << int(FieldEpilogue) << 0;
        QTest::newRow("decode tone") << int(ColDecode) << "cxQT" << int(Qt::Key_Down) << "None" << "67.0" << int(FieldDecodeTone) << 1;
        QTest::newRow("encode tone") << int(ColEncode) << "cxQT" << int(Qt::Key_Down) << "None" << "67.0" << int(FieldEncodeTone) << 1;
    }
    void listEditors()
    {
        QFETCH(int, column);
        QFETCH(QString, editorName);
        QFETCH(int, keyPressed);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, field);
        QFETCH(int, stored);
        const QByteArray name = editorName.toLatin1();

        // Nothing opens on a row without data.
        click(14, column);
        QVERIFY(!editorVisible(name));

        // Channel 15 is created through the grid. The modified flag is then cleared and a snapshot
        // taken, so opening the editor can be checked on its own.
        enter(15, ColRx, QStringLiteral("440"));
        m_window->document()->setModified(false);
        const ImageBytes untouched = image().Bytes;
        click(15, column);
        QPointer<QComboBox> box = editor(name);
        QVERIFY(box);
        // For the editable tone box, the focus may sit in its line edit rather than in the box
        // itself.
        QVERIFY(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(box->currentText(), before);
        // The editor takes the column's width and sits 2 px inside the cell's top-left corner. Row
        // 14 is channel 15.
        QCOMPARE(box->width(), grid()->columnWidth(column));
        const QRect r = grid()->visualRect(grid()->model()->index(14, column));
        QCOMPARE(box->pos(), r.topLeft() + QPoint(2, 2));
        QVERIFY(image().Bytes == untouched);   // showing the editor writes nothing
        QVERIFY(!m_window->document()->isModified());

        // The value changes in the dropped-down list: F4 drops it, an arrow moves in it,
        // Enter takes the item.
        key(Qt::Key_F4);
        QTRY_VERIFY(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key(keyPressed));
        QTest::keyClick(box->view(), Qt::Key_Return);
        QTRY_VERIFY(!box->view()->isVisible());
        QCOMPARE(text(15, column), after);
        QVERIFY(m_window->document()->isModified());
        TChannel ch;
        QVERIFY(DecodeChannel(image(), 15, ch));
        // Picks the decoded field that matches the row's field id. The image must store exactly
        // the value the cell reports.
        const int decoded = field == FieldTxPower ? ch.TxPower : field == FieldBandwidth ? ch.Bandwidth
                          : field == FieldScanDelete ? ch.ScanDelete : field == FieldCompander ? ch.Compander
                          : field == FieldScrambler ? ch.Scrambler : field == FieldBusyLock ? ch.BusyLock
                          : field == FieldEpilogue ? ch.Epilogue : field == FieldDecodeTone ? ch.DecodeTone
                                                                                             : ch.EncodeTone;
        QCOMPARE(decoded, stored);
        QCOMPARE(value(15, column), QString::number(stored));

        // Enter hides the editor and gives the focus back to the grid, on the same cell.
        key(Qt::Key_Return);
        QVERIFY(!editorVisible(name));
        QCOMPARE(QApplication::focusWidget(), grid());
        QCOMPARE(grid()->currentIndex(), cell(15, column));
    }

    void arrowsLeaveListCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("arrow");
        QTest::addColumn<int>("channelAfter");
        QTest::addColumn<int>("columnAfter");
        QTest::newRow("decode tone, right") << int(ColDecode) << int(Qt::Key_Right) << 15 << int(ColEncode);
        QTest::newRow("decode tone, left") << int(ColDecode) << int(Qt::Key_Left) << 15 << int(ColTx);
        QTest::newRow("encode tone, down") << int(ColEncode) << int(Qt::Key_Down) << 16 << int(ColEncode);
        QTest::newRow("encode tone, up") << int(ColEncode) << int(Qt::Key_Up) << 14 << int(ColEncode);
        QTest::newRow("power, right") << int(ColPower) << int(Qt::Key_Right) << 15 << int(ColWn);
        QTest::newRow("power, up") << int(ColPower) << int(Qt::Key_Up) << 14 << int(ColPower);
        QTest::newRow("W/N, down") << int(ColWn) << int(Qt::Key_Down) << 16 << int(ColWn);
        QTest::newRow("scan, left") << int(ColScan) << int(Qt::Key_Left) << 15 << int(ColWn);
        QTest::newRow("compander, right") << int(ColCompander) << int(Qt::Key_Right) << 15 << int(ColScrambler);
    }
    // An arrow leaves a list cell for its neighbour and changes nothing; a list cell
    // reached so opens its own list.
    void arrowsLeaveListCells()
    {
        QFETCH(int, column);
        QFETCH(int, arrow);
        QFETCH(int, channelAfter);
        QFETCH(int, columnAfter);
        // Channels 14 to 16 are given data, so every neighbour that the arrows reach is an
        // editable row.
        for (int n = 14; n <= 16; ++n)
            makeChannel(n, 440.0 + n, 440.0 + n);
        const ImageBytes before = image().Bytes;
        click(15, column);
        // The click has opened a list editor, so the arrow goes to that editor and not to the
        // grid.
        QVERIFY(QApplication::focusWidget() != grid());
        // The arrow moves to the neighbouring cell instead of moving within the list. Nothing is
        // written and the document stays unmodified.
        key(Qt::Key(arrow));
        QCOMPARE(grid()->currentIndex(), cell(channelAfter, columnAfter));
        QCOMPARE(testsupport::firstDifference(image().Bytes, before), QString());
        QVERIFY(!m_window->document()->isModified());
        // Arrows on: never a change on the way.
        for (const Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Right})
            key(k);
        QCOMPARE(testsupport::firstDifference(image().Bytes, before), QString());
    }

    // Escape closes a list or the tone field, the stored value kept, the focus back
    // on the cell.
    void escapeKeepsTheStoredValue_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        // In the decode case, "88.5" is typed over the shown tone before Escape. The other cases
        // press Escape on an untouched editor.
        QTest::newRow("tone typed over") << int(ColDecode) << "88.5";
        QTest::newRow("tone untouched") << int(ColEncode) << "";
        QTest::newRow("power") << int(ColPower) << "";
    }
    void escapeKeepsTheStoredValue()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        makeChannel(15, 440.0, 440.0);
        const ImageBytes before = image().Bytes;
        click(15, column);
        type(typed);
        key(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), grid());
        QCOMPARE(grid()->currentIndex(), cell(15, column));
        QCOMPARE(testsupport::firstDifference(image().Bytes, before), QString());
        // After Escape, the cell shows the new channel's stored value: "None" for the tones and
        // "High" for power.
        QCOMPARE(text(15, column), (column == ColDecode || column == ColEncode) ? QStringLiteral("None") : QStringLiteral("High"));
    }

    // The tone field opens with its text selected: what is typed replaces it.
    void typingReplacesTheShownTone()
    {
        makeChannel(15, 440.0, 440.0);
        // The click opens the tone field with its text selected, so "D023N" replaces "None" rather
        // than being added after it.
        click(15, ColDecode);
        type(QStringLiteral("D023N"));
        key(Qt::Key_Return);
        QCOMPARE(text(15, ColDecode), QStringLiteral("D023N"));
        // Arrowed into, the same.
        click(15, ColTx);
        key(Qt::Key_Return);   // closes the TX editor the click opened
        key(Qt::Key_Right);
        QVERIFY(editorVisible("cxQT"));
        type(QStringLiteral("88.5"));
        key(Qt::Key_Return);
        QCOMPARE(text(15, ColDecode), QStringLiteral("88.5"));
    }

    void listEditorFollowsTheCell()
    {
        // Both rows are made through the grid, and channel 2's power is then set to low through
        // the image. Clicking each power cell in turn shows the editor loading that cell's own
        // value. Moving to another column swaps to that column's editor, and moving to Name hides
        // every list editor.
        enter(1, ColRx, QStringLiteral("440"));
        enter(2, ColRx, QStringLiteral("441"));
        change([&](RadioImage &image) { WriteChannelField(image, 2, FieldTxPower, QStringLiteral("0")); });
        QCOMPARE(text(2, ColPower), QStringLiteral("Low"));
        click(1, ColPower);
        QCOMPARE(editor("cxPower")->currentText(), QStringLiteral("High"));
        click(2, ColPower);
        QCOMPARE(editor("cxPower")->currentText(), QStringLiteral("Low"));
        click(2, ColWn);
        QVERIFY(!editorVisible("cxPower"));
        QVERIFY(editorVisible("cxWn"));
        click(2, ColName);
        QVERIFY(!editorVisible("cxWn"));
    }

    void toneTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a CTCSS tone") << "88.5" << "88.5" << "9";
        QTest::newRow("a DCS code") << "D023I" << "D023I" << "157";
        QTest::newRow("the second D532N is reached as the first") << "D532N" << "D532N" << "135";
        QTest::newRow("not in the list") << "150.0" << "D754I" << "262";
        QTest::newRow("letters other than D, I, N are dropped") << "D0x2y3Nz" << "D023N" << "51";
    }
    void toneTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        enter(30, ColRx, QStringLiteral("440"));
        // The tone is set after the row is made, so the field opens on "D754I" and not on "None".
        change([&](RadioImage &image) { WriteChannelField(image, 30, FieldDecodeTone, QStringLiteral("262")); });
        click(30, ColDecode);
        auto *box = editor<ToneBox>("cxQT");
        QVERIFY(box);
        QCOMPARE(box->currentText(), QStringLiteral("D754I"));
        // Selecting everything first means the typed text replaces "D754I" instead of being added
        // to it.
        box->lineEdit()->selectAll();
        type(typed);
        key(Qt::Key_Return);
        QVERIFY(!editorVisible("cxQT"));
        QCOMPARE(text(30, ColDecode), shown);
        QCOMPARE(value(30, ColDecode), stored);
        TChannel ch;
        QVERIFY(DecodeChannel(image(), 30, ch));
        QCOMPARE(ch.DecodeTone, stored.toInt());
        // Reopening the field shows the tone that was stored, not the text that was typed.
        click(30, ColDecode);
        QCOMPARE(editor("cxQT")->currentText(), shown);
    }

    // The second of two equal codes ("D532N" is listed twice) stays what it is when
    // its tone field is visited and left without a change.
    void toneFieldLeftUnchanged_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("stored");
        // Each case stores the tone value directly in the image. The field is then opened and left
        // without a change, by Enter, by a click on another cell, or by a command. The stored
        // value must still be exactly the same afterwards.
        QTest::newRow("decode, Enter") << "enter" << int(ColDecode) << 136;
        QTest::newRow("encode, Enter") << "enter" << int(ColEncode) << 242;
        QTest::newRow("decode, another cell") << "click" << int(ColDecode) << 136;
        QTest::newRow("encode, a command") << "command" << int(ColEncode) << 242;
    }
    void toneFieldLeftUnchanged()
    {
        QFETCH(QString, how);
        QFETCH(int, column);
        QFETCH(int, stored);
        makeChannel(31, 440.0, 440.0);
        change([&](RadioImage &image) { WriteChannelField(image, 31, column == ColDecode ? FieldDecodeTone : FieldEncodeTone, QString::number(stored)); });
        TEST_STEP(reopen());
        m_window->document()->setModified(false);
        const ImageBytes before = image().Bytes;
        click(31, column);
        QVERIFY(editorVisible("cxQT"));
        if (how == QLatin1String("enter"))
            key(Qt::Key_Return);
        else if (how == QLatin1String("click"))
            click(31, ColWn);
        else
            m_window->ExecCommand(99);
        QCOMPARE(testsupport::firstDifference(image().Bytes, before), QString());
        QCOMPARE(value(31, column), QString::number(stored));
        QVERIFY(!m_window->document()->isModified());
    }

    void tonePicked_data()
    {
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<QString>("radioName");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("modified");
        // A double-click in the picker writes the chosen tone: CTCSS row 0, column 1 gives 67.0
        // (1), and DCS-N row 0, column 1 gives D023N (51). Picking 88.5, which the cell already
        // holds, leaves the document unmodified. A code missing from the list, or a cell in the
        // letters column, leaves 88.5 (9) in place.
        QTest::newRow("67.0") << "gvCtcss" << "rCTCSS" << 0 << 1 << "67.0" << 1 << true;
        QTest::newRow("D023N") << "gvDcsN" << "rDCSN" << 0 << 1 << "D023N" << 51 << true;
        // Picking the tone the cell already holds leaves the image as saved.
        QTest::newRow("88.5 again") << "gvCtcss" << "rCTCSS" << 8 << 1 << "88.5" << 9 << false;
        QTest::newRow("D143N is not in the list") << "gvDcsN" << "rDCSN" << 10 << 3 << "88.5" << 9 << false;
        QTest::newRow("code letters pick nothing") << "gvCtcss" << "rCTCSS" << 0 << 2 << "88.5" << 9 << false;
    }
    void tonePicked()
    {
        QFETCH(QString, gridName);
        QFETCH(QString, radioName);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        QFETCH(bool, modified);
        // Channel 40 is given encode tone 9, and the modified flag is cleared afterwards, so the
        // cases where nothing is picked can show that the document stays unmodified.
        enter(40, ColRx, QStringLiteral("440"));
        change([&](RadioImage &image) { WriteChannelField(image, 40, FieldEncodeTone, QStringLiteral("9")); });
        m_window->document()->setModified(false);
        click(40, ColEncode);
        auto *box = editor<ToneBox>("cxQT");
        QVERIFY(box);
        const QByteArray g = gridName.toLatin1(), r = radioName.toLatin1();
        // The driver must exist before the double-click, because the picker opens modally and runs
        // its own event loop until it closes.
        const auto picker = onPicker([g, r, row, column](TfToneOption *picker) { doubleClickCode(picker, g, r, row, column); });
        // Double-clicking the tone field's line edit opens the picker.
        QTest::mouseDClick(box->lineEdit(), Qt::LeftButton);
        QCOMPARE(box->currentText(), shown);
        QCOMPARE(text(40, ColEncode), shown);
        QCOMPARE(value(40, ColEncode), QString::number(stored));
        TChannel ch;
        QVERIFY(DecodeChannel(image(), 40, ch));
        QCOMPARE(ch.EncodeTone, stored);
        QCOMPARE(m_window->document()->isModified(), modified);
    }

    // Ctrl+Enter in the tone cell's field opens the picker on the cell's tone, and
    // the keyboard picks in it.
    void tonePickedByKeyboard()
    {
        enter(40, ColRx, QStringLiteral("440"));
        change([&](RadioImage &image) { WriteChannelField(image, 40, FieldEncodeTone, QStringLiteral("9")); });   // 88.5
        click(40, ColEncode);
        auto *box = editor<ToneBox>("cxQT");
        QVERIFY(box);
        QString current;
        // Records the item the picker made current when it opened, which should be the cell's
        // 88.5. Down then moves one entry and Return picks it.
        const auto picker = onPicker([&current](TfToneOption *picker) {
            auto *codes = picker->findChild<QTableWidget *>(QStringLiteral("gvCtcss"));
            current = codes->currentItem() ? codes->currentItem()->text() : QString();
            QTest::keyClick(codes, Qt::Key_Down);
            QTest::keyClick(codes, Qt::Key_Return);
        });
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus == box || focus == box->lineEdit());
        // Ctrl+Return in the tone field opens the picker. The entry after 88.5 is 91.5, stored as
        // 10, one more than 9.
        QTest::keyClick(focus, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(current, QStringLiteral("88.5"));
        QCOMPARE(text(40, ColEncode), QStringLiteral("91.5"));
        TChannel ch;
        QVERIFY(DecodeChannel(image(), 40, ch));
        QCOMPARE(ch.EncodeTone, 10);
    }

    void commandCommitsPendingEdit()
    {
        // The typed text is still in the open editor, so the image stays empty until something
        // commits it.
        click(3, ColRx);
        type(QStringLiteral("435.5"));
        QVERIFY(IsChannelEmpty(image(), 3));
        // Triggering the menu action commits the open edit before the action runs, so the channel
        // is written.
        m_window->findChild<QAction *>(QStringLiteral("nChInfo"))->trigger();
        QCOMPARE(text(3, ColRx), QStringLiteral("435.50000"));
        QVERIFY(!IsChannelEmpty(image(), 3));
        QVERIFY(m_window->document()->isModified());
        // An open list editor is hidden by the next command.
        click(3, ColPower);
        QVERIFY(editorVisible("cxPower"));
        // Running a command hides a list editor that was left open.
        m_window->ExecCommand(99);
        QVERIFY(!editorVisible("cxPower"));
    }

    void anotherWindowCommitsPendingEdit()
    {
        // A second child window is opened. Making it the active subwindow must commit the text
        // typed into the grid and hide any open list editor.
        QWidget *other = m_window->windows().show(cmd::ChannelEdit);
        QVERIFY(other);
        click(4, ColRx);
        type(QStringLiteral("441"));
        QVERIFY(IsChannelEmpty(image(), 4));
        auto *area = m_window->findChild<QMdiArea *>();
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(other->parentWidget()));
        QCOMPARE(text(4, ColRx), QStringLiteral("441.00000"));
        QVERIFY(!IsChannelEmpty(image(), 4));
        // The same for a list editor left open: it is hidden.
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(form()->parentWidget()));
        click(4, ColWn);
        QVERIFY(editorVisible("cxWn"));
        area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(other->parentWidget()));
        QVERIFY(!editorVisible("cxWn"));
    }

    void closingWhileEditing()
    {
        // The window is closed while an RX editor holds uncommitted text. QTRY waits until the
        // deleted form has cleared the QPointer.
        click(4, ColRx);
        type(QStringLiteral("44"));
        QPointer<TfChInfo> grid = form();
        qobject_cast<QMdiSubWindow *>(grid->parentWidget())->close();
        QTRY_VERIFY(grid.isNull());
        m_window->windows().reopen();
        click(4, ColRx);
        type(QStringLiteral("44"));
        // The windows are reopened while a cell editor is still open. A new form must come up.
        m_window->windows().reopen();   // the windows opened anew while a cell is open
        QVERIFY(form());
    }

    // The channel editor follows the channel chosen in the grid (told once for each
    // other channel), and each shows what the other writes.
    void currentChannelFollowsSelection()
    {
        m_window->ExecCommand(cmd::ChannelEdit);
        QWidget *editor = m_window->child(cmd::ChannelEdit);
        auto *spin = testsupport::part<QSpinBox>(editor, QStringLiteral("sexd"));
        // The spy records each currentChannelChanged signal. Its second argument is the object
        // that made the change, which here must be the grid's form.
        QSignalSpy moved(m_window->document(), &ImageDocument::currentChannelChanged);
        click(7, ColName);
        QCOMPARE(m_window->document()->currentChannel(), 7);
        QCOMPARE(spin->value(), 7);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved[0][1].value<QObject *>(), form());
        click(7, ColRx);
        // Clicking another cell of the same channel sends no new signal.
        QCOMPARE(moved.size(), 1);   // the same channel
        grid()->setFocus();
        // Down moves to channel 8, and the channel editor's spin box follows with one more signal.
        key(Qt::Key_Down);
        QCOMPARE(m_window->document()->currentChannel(), 8);
        QCOMPARE(spin->value(), 8);
        QCOMPARE(moved.size(), 2);
        // Every write from the grid reaches the editor.
        type(QStringLiteral("440"));
        key(Qt::Key_Return);
        QCOMPARE(testsupport::part<QLineEdit>(editor, QStringLiteral("eRx"))->text(), QStringLiteral("440.00000"));
        // The editor's changes reach the row of the current channel.
        auto *name = testsupport::part<QLineEdit>(editor, QStringLiteral("cxName"));
        name->setFocus();
        // Typing lower-case letters into the channel editor's name field shows them upper-cased in
        // channel 8's row of the grid.
        QTest::keyClicks(name, QStringLiteral("edited"));
        QCOMPARE(text(8, ColName), QStringLiteral("EDITED"));
    }

    // The report prints the channels as the grid shows them.
    void printRows()
    {
        // Channel 9 is given only RX, and the print shows its TX equal to RX. The table starts
        // with one blank row, then seven rows for each channel with data, so 1 + 2 × 7 = 15 rows.
        // Epilogue and Name are not printed.
        makeChannel(2, 440.0, 445.0);
        change([&](RadioImage &image) {
            SetChannelRx(image, 9, 450.0);
            WriteChannelField(image, 9, FieldEpilogue, QStringLiteral("0"));
            WriteChannelField(image, 9, FieldName, QStringLiteral("NINE"));
        });
        TEST_STEP(reopen());
        const QList<PrintItemRow> printed = channelRows();
        const QList<QStringList> expected{
            {"", "", "", ""},
            {"No.2", "", "", ""},
            {"RX Frequency", "440.00000", "TX Frequency", "445.00000"},
            {"TX Stop", "No", "QT/DQT Dec", "None"},
            {"QT/DQT Enc", "None", "TX Power", "High"},
            {"W/N", "Wide", "Scan Add", "Del"},
            {"Compander", "No", "Scrambler", "No"},
            {"Busy Lock", "No", "", ""},
            {"No.9", "", "", ""},
            {"RX Frequency", "450.00000", "TX Frequency", "450.00000"},
            {"TX Stop", "No", "QT/DQT Dec", "None"},
            {"QT/DQT Enc", "None", "TX Power", "High"},
            {"W/N", "Wide", "Scan Add", "Del"},
            {"Compander", "No", "Scrambler", "No"},
            {"Busy Lock", "No", "", ""},
        };
        QCOMPARE(printed.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const PrintItemRow &row = printed[i];
            QCOMPARE(row.TypeName, QStringLiteral("Channel Information"));
            QCOMPARE((QStringList{row.AField, row.AValue, row.BField, row.BValue}), expected[i]);
        }
        // Printed row 9 is channel 9's frequency line, row 10 is its TX Stop line, and row 12 is
        // its scan line. These are compared with the grid's own cell texts.
        QCOMPARE(printed[9].AValue, text(9, ColRx));
        QCOMPARE(printed[10].AValue, text(9, ColTxStop));
        QCOMPARE(printed[12].BValue, text(9, ColScan));
    }

    void closingFreesTheWindow()
    {
        // Closing the subwindow deletes the form, which QTRY waits for. The window registry then
        // has no grid, and the next command builds a new form.
        QPointer<TfChInfo> grid = form();
        auto *sub = qobject_cast<QMdiSubWindow *>(grid->parentWidget());
        sub->close();
        QTRY_VERIFY(grid.isNull());
        QVERIFY(!m_window->child(cmd::MemoryChannel));
        m_window->ExecCommand(cmd::MemoryChannel);
        QVERIFY(form());
        QVERIFY(form() != grid.data());
    }

    void translated()
    {
        // The form's section in the language file sets the caption and two of the column titles,
        // one of them stored as GBK bytes. It also sets the High item of the power list and the
        // first item of the tone list. The title columns that are not mentioned keep their English
        // text.
        const QByteArray language =
            "[fChInfo]\r\n"
            "fChInfo.Caption=Kanal\r\n"
            "BColText.1=RX-F\r\n"
            "BColText.13=\xC3\xFB\xB3\xC6\r\n"   // GBK
            "gvData.3=Never\r\n"
            "cxPower.1=HOCH\r\n"
            "cxQT.0=Kein\r\n"
            "cxQT.1=Wrong\r\n";
        QVERIFY(testsupport::writeFile(m_dir->filePath(QStringLiteral("Test.Ini")), language));
        // Setting the language name and index and then reopening makes the grid load Test.Ini from
        // the test folder.
        m_context->settings.LanguageName = QStringLiteral("Test");
        m_context->settings.LanguageIndex = 1;
        TEST_STEP(reopen());
        QCOMPARE(form()->windowTitle(), QStringLiteral("Kanal"));
        QAbstractItemModel *gv = grid()->model();
        QCOMPARE(gv->headerData(ColRx, Qt::Horizontal).toString(), QStringLiteral("RX-F"));
        QCOMPARE(gv->headerData(ColName, Qt::Horizontal).toString(), QString::fromUtf8("名称"));
        QCOMPARE(gv->headerData(ColTx, Qt::Horizontal).toString(), QStringLiteral("TX Frequency"));
        QCOMPARE(gv->headerData(ColNo, Qt::Horizontal).toString(), QStringLiteral("No."));

        // The translated list texts appear in the cells and in the printed report: "HOCH" for High
        // power and "Kein" for no tone.
        enter(1, ColRx, QStringLiteral("440"));
        QCOMPARE(text(1, ColPower), QStringLiteral("HOCH"));
        QCOMPARE(text(1, ColDecode), QStringLiteral("Kein"));
        const QList<PrintItemRow> printed = channelRows();
        QCOMPARE(printed[2].AField, QStringLiteral("RX-F"));
        QCOMPARE(printed[4].BValue, QStringLiteral("HOCH"));

        // An emptied tone field keeps the stored tone.
        click(1, ColDecode);
        // Only item 0 of the tone list takes its translation, while item 1 still reads "67.0".
        QCOMPARE(editor("cxQT")->itemText(0), QStringLiteral("Kein"));
        QCOMPARE(editor("cxQT")->itemText(1), QStringLiteral("67.0"));
        auto *box = editor<ToneBox>("cxQT");
        key(Qt::Key_F4);
        QTRY_VERIFY(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Return);
        QCOMPARE(text(1, ColDecode), QStringLiteral("67.0"));
        // Emptying the field and pressing Return keeps the stored 67.0 rather than clearing the
        // tone.
        box->lineEdit()->clear();
        key(Qt::Key_Return);
        QCOMPARE(text(1, ColDecode), QStringLiteral("67.0"));
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestChannelGrid)
#include "tst_channelgrid.moc"
