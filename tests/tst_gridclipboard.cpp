// The channel grid with many cells at once: rows selected by the "No." column, copy
// as tab-separated text and CHIRP CSV, paste from this grid, a spreadsheet (with or
// without a header, in either language) or CHIRP's grid through the rules of typing,
// refused cells listed, a paste that stops at the last channel; delete, cut, insert
// and move keeping every byte of a channel; each as one undo step.
#include "windowsupport.h"
#include "editors/channelgrid.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/channelrows.h"
#include "image/imagedocument.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "shell/editorwindows.h"
#include "shell/mainwindow.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTableView>
#include <QTest>

namespace {

using Col = ChannelTableModel::Column;

// Every channel in use, each field different from the channel before.
void fillChannels(RadioImage &image)
{
    for (int n = 1; n <= 108; ++n) {
        SetChannelRx(image, n, 400.0 + 0.0125 * n * 7);
        SetChannelTx(image, n, 400.0 + 0.0125 * n * 7 + (n % 3) * 5.0);
        WriteChannelField(image, n, FieldDecodeTone, QString::number(n % 200));
        WriteChannelField(image, n, FieldEncodeTone, QString::number((n * 3) % 200));
        for (int field : {FieldTxPower, FieldBandwidth, FieldScanDelete, FieldCompander, FieldScrambler,
                          FieldBusyLock, FieldEpilogue})
            WriteChannelField(image, n, field, QString::number((n + field) % 2));
        WriteChannelField(image, n, FieldName, QStringLiteral("C%1").arg(n));
    }
}

QByteArray slotBytes(const ChannelSlot &slot)
{
    return QByteArray(reinterpret_cast<const char *>(slot.record.data()), 16) + char(slot.empty) + char(slot.scanDeleted);
}

} // namespace

class TestGridClipboard : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<testsupport::MessageRecorder> m_messages;
    std::unique_ptr<TfMainFrm> m_window;

    ImageDocument &document() const { return *m_window->document(); }
    TfChInfo *form() const { return dynamic_cast<TfChInfo *>(m_window->child(cmd::MemoryChannel)); }
    QTableView *grid() const { return form()->findChild<QTableView *>(QStringLiteral("gvData")); }
    QModelIndex cell(int channel, int column) const { return grid()->model()->index(channel - 1, column); }
    QString text(int channel, int column) const { return cell(channel, column).data().toString(); }
    QString undoText() const { return m_window->findChild<QAction *>(QStringLiteral("nUndo"))->text(); }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto &m : m_messages->messages)
            texts << m.text;
        return texts;
    }

    // A click on the "No." cell of a channel, with keys held.
    void clickRow(int channel, Qt::KeyboardModifiers modifiers = {})
    {
        const QModelIndex index = cell(channel, Col::ColNo);
        grid()->scrollTo(index);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, grid()->visualRect(index).center());
    }
    void selectRows(int first, int last)
    {
        clickRow(first);
        clickRow(last, Qt::ShiftModifier);
    }
    // The current cell moved there without opening an editor.
    void goTo(int channel, int column)
    {
        grid()->setCurrentIndex(cell(channel, column));
        form()->FormDeactivate();
        grid()->setFocus();
    }
    void keys(const QKeySequence &key)
    {
        QTest::keySequence(grid(), key);
    }
    void paste(const QString &table, int channel, int column = Col::ColRx)
    {
        QGuiApplication::clipboard()->setText(table);
        goTo(channel, column);
        keys(QKeySequence(Qt::CTRL | Qt::Key_V));
    }
    // Channel n's record, bits and all.
    QByteArray channelBytes(int n) const { return slotBytes(TakeChannel(document().image(), n)); }
    void startWith(const RadioImage &image)
    {
        document().replaceImage(image, false);
        QVERIFY(form());
    }

private slots:
    void initTestCase() { RegisterEditorWindows(); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(testsupport::writeWindowSettings(m_dir->path(), 0, m_dir->filePath(QStringLiteral("none"))));
        testsupport::freshState(m_dir->path());
        m_messages = std::make_unique<testsupport::MessageRecorder>();
        m_window = std::make_unique<TfMainFrm>();
        // Room for the whole grid: a drag ends on the cell it was aimed at.
        m_window->resize(1280, 1024);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(form());
    }

    void cleanup()
    {
        m_window.reset();
        m_messages.reset();
    }

    // All 108 rows copied and pasted into an empty image give the image back byte for
    // byte, in one undo step; the clipboard also holds them as CHIRP CSV.
    void copyAndPasteAllRows()
    {
        const RadioImage empty = document().image();
        RadioImage full = empty;
        fillChannels(full);
        startWith(full);
        selectRows(1, 108);
        keys(QKeySequence(Qt::CTRL | Qt::Key_C));
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        const QStringList lines = copied->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 109);
        QCOMPARE(lines.first(), QStringLiteral("No.\tRX Frequency\tTX Frequency\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tW/N\t"
                                               "Scan Add\tCompander\tScrambler\tBusy Lock\tEpilogue\tName"));
        QCOMPARE(lines.at(5).section(QLatin1Char('\t'), 0, 2), QStringLiteral("5\t400.43750\t410.43750"));
        const QStringList csv = QString::fromUtf8(copied->data(QStringLiteral("text/csv"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(csv.size(), 109);
        QVERIFY(csv.first().startsWith(QLatin1String("Location,Name,Frequency,Duplex,Offset,Tone")));
        QVERIFY(csv.at(5).startsWith(QLatin1String("5,C5,400.437500,+,10.000000,")));

        document().replaceImage(empty, false);
        goTo(1, Col::ColRx);
        keys(QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(messages(), QStringList());
        QCOMPARE(testsupport::firstDifference(document().image().Bytes, full.Bytes), QString());
        QCOMPARE(undoText(), QStringLiteral("&Undo Paste"));
        m_window->ExecCommand(cmd::Undo);
        QCOMPARE(testsupport::firstDifference(document().image().Bytes, empty.Bytes), QString());
        QVERIFY(!document().canUndo());
    }

    // Columns by a header in the grid's captions (either language) or CHIRP's names,
    // or in the grid's order from the current column.
    void pasteColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        const QString values = QStringLiteral("440\t445\t67.0\tD023N\tLow\tNarrow\tAdd\tYes\tYes\tYes\tOff\tabc*1\n");
        QTest::newRow("no header, from RX") << values << int(Col::ColRx);
        QTest::newRow("no header, from No.") << QStringLiteral("99\t") + values << int(Col::ColNo);
        QTest::newRow("the grid's captions, in another order")
            << QStringLiteral("Name\tTX Frequency\tRX Frequency\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tW/N\tScan Add\t"
                              "Compander\tScrambler\tBusy Lock\tEpilogue\n"
                              "abc*1\t445\t440\t67.0\tD023N\tLow\tNarrow\tAdd\tYes\tYes\tYes\tOff\n")
            << int(Col::ColName);
        QTest::newRow("Chinese captions")
            << QString::fromUtf8("接收频率\t发射频率\tQT/DQT 解码\tQT/DQT 编码\t发射功率\t宽/窄带\t扫描添加\t压扩\t扰频\t"
                                 "遇忙禁发\t尾音消除\t名称\n440\t445\t67.0\tD023N\t低\t窄带\t添加\t是\t是\t是\t关\tabc*1\n")
            << int(Col::ColTx);
        QTest::newRow("CHIRP's names")
            << QStringLiteral("Location\tName\tFrequency\tDuplex\tOffset\tTone\trToneFreq\tcToneFreq\tDtcsCode\t"
                              "DtcsPolarity\tMode\tSkip\tPower\n"
                              "1\tabc*1\t440.000000\t+\t5.000000\tTSQL\t67.0\t67.0\t023\tNN\tNFM\t\t1.0W\n")
            << int(Col::ColPower);
    }
    void pasteColumns()
    {
        QFETCH(QString, table);
        QFETCH(int, column);
        paste(table, 10, column);
        QCOMPARE(messages(), QStringList());
        TChannel c;
        QVERIFY(DecodeChannel(document().image(), 10, c));
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("440.00000"));
        QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("445.00000"));
        QCOMPARE(c.Name, QStringLiteral("ABC*1"));
        QCOMPARE(c.TxPower, 0);
        QCOMPARE(c.Bandwidth, 0);
        QCOMPARE(c.ScanDelete, 0);
        QCOMPARE(text(10, Col::ColDecode), QStringLiteral("67.0"));
        if (QTest::currentDataTag() == QByteArray("CHIRP's names")) {
            QCOMPARE(text(10, Col::ColEncode), QStringLiteral("67.0"));
            return;
        }
        QCOMPARE(text(10, Col::ColEncode), QStringLiteral("D023N"));
        QCOMPARE(c.Compander, 0);
        QCOMPARE(c.Scrambler, 0);
        QCOMPARE(c.BusyLock, 0);
        QCOMPARE(c.Epilogue, 0);
        QVERIFY(IsChannelEmpty(document().image(), 11));
        QVERIFY(IsChannelEmpty(document().image(), 9));
    }

    // Rows under CHIRP's names are read as the CSV import reads them: a unit after a
    // frequency, one tone column for both tones, scanned without a Skip column; a row
    // with fewer cells than the header is refused whole.
    void pasteChirpRowsAsTheImport()
    {
        paste(QStringLiteral("Location\tFrequency\tTone\trToneFreq\n"
                             "1\t440.5 MHz\tTSQL\t100.0\n"
                             "2\t441.0\n"),
              10);
        QCOMPARE(messages(), QStringList{QStringLiteral("These cells were not pasted:\n"
                                                        "Channel 11: line 3 has 2 fields, the header has 4")});
        TChannel c;
        QVERIFY(DecodeChannel(document().image(), 10, c));
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("440.50000"));
        QCOMPARE(text(10, Col::ColDecode), QStringLiteral("100.0"));
        QCOMPARE(text(10, Col::ColEncode), QStringLiteral("100.0"));
        QCOMPARE(c.ScanDelete, 0);
        QVERIFY(IsChannelEmpty(document().image(), 11));
    }

    // Cells whose typing would be refused are listed in one message, row, column and
    // why; every other cell is stored.
    void refusedCellsListed()
    {
        paste(QStringLiteral("500\t445\tHigh\n"       // 20: RX outside the band, then TX on an empty channel
                             "440\t600\n"             // 21: TX outside the band
                             "440\t445\t1.2.3\n"      // 22: no tone
                             "440\t520.125\n"         // 23: TX outside the band too
                             "4..4\n"),               // 24: no number
              20);
        QCOMPARE(messages(), QStringList{QStringLiteral(
                                 "These cells were not pasted:\n"
                                 "Channel 20, RX Frequency: outside the band 400 - 470MHz\n"
                                 "Channel 20, TX Frequency: the channel is empty\n"
                                 "Channel 20, QT/DQT Dec: the channel is empty\n"
                                 "Channel 21, TX Frequency: outside the band 400 - 470MHz\n"
                                 "Channel 22, QT/DQT Dec: not in the list\n"
                                 "Channel 23, TX Frequency: outside the band 400 - 470MHz\n"
                                 "Channel 24, RX Frequency: not a number")});
        QVERIFY(IsChannelEmpty(document().image(), 20));
        QCOMPARE(text(21, Col::ColTx), QStringLiteral("440.00000"));
        QCOMPARE(text(22, Col::ColTx), QStringLiteral("445.00000"));
        QCOMPARE(text(22, Col::ColDecode), QStringLiteral("None"));
        QCOMPARE(undoText(), QStringLiteral("&Undo Paste"));
    }

    // 20 rows at channel 100: 100 to 108 are stored, and the message says so.
    void pasteStopsAtTheLastChannel()
    {
        QString table;
        for (int i = 0; i < 20; ++i)
            table += QStringLiteral("%1\n").arg(440.0 + i, 0, 'f', 1);
        paste(table, 100);
        QCOMPARE(messages(), QStringList{QStringLiteral("The paste stopped at channel 108: 11 rows were left out.")});
        QCOMPARE(text(100, Col::ColRx), QStringLiteral("440.00000"));
        QCOMPARE(text(108, Col::ColRx), QStringLiteral("448.00000"));
        QVERIFY(IsChannelEmpty(document().image(), 99));
    }

    // Insert and move take every byte of a channel along (record and both bits); each
    // is one undo step; the last channel is lost only after a question.
    void insertAndMove()
    {
        RadioImage image = document().image();
        fillChannels(image);
        for (int n : {6, 108})
            WriteChannelField(image, n, FieldScanDelete, QStringLiteral("0"));
        startWith(image);
        QList<QByteArray> before{QByteArray()};
        for (int n = 1; n <= 108; ++n)
            before << channelBytes(n);
        auto *insert = form()->findChild<QAction *>(QStringLiteral("nInsert"));
        goTo(6, Col::ColName);

        m_messages->answers = {MsgNo};   // channel 108 holds data: not lost
        insert->trigger();
        QCOMPARE(messages(), QStringList{QStringLiteral(
                                 "Channel 108 holds data, which will be lost. Do you wish to insert an empty channel?")});
        QCOMPARE(channelBytes(6), before[6]);
        m_messages->answers = {MsgYes};
        insert->trigger();
        QVERIFY(IsChannelEmpty(document().image(), 6));
        for (int n = 7; n <= 108; ++n)
            QCOMPARE(channelBytes(n), before[n - 1]);
        QCOMPARE(channelBytes(5), before[5]);
        QCOMPARE(undoText(), QStringLiteral("&Undo Insert Empty Channel"));
        m_window->ExecCommand(cmd::Undo);
        for (int n = 1; n <= 108; ++n)
            QCOMPARE(channelBytes(n), before[n]);

        // Rows 6 and 7 up: 5 goes below them; the selection goes with them.
        selectRows(6, 7);
        form()->findChild<QAction *>(QStringLiteral("nMoveUp"))->trigger();
        QCOMPARE(channelBytes(5), before[6]);
        QCOMPARE(channelBytes(6), before[7]);
        QCOMPARE(channelBytes(7), before[5]);
        QVERIFY(grid()->selectionModel()->isRowSelected(4, QModelIndex()));
        QCOMPARE(undoText(), QStringLiteral("&Undo Move Up"));
        form()->findChild<QAction *>(QStringLiteral("nMoveDown"))->trigger();
        for (int n = 5; n <= 7; ++n)
            QCOMPARE(channelBytes(n), before[n]);
        m_window->ExecCommand(cmd::Undo);
        m_window->ExecCommand(cmd::Undo);
        for (int n = 1; n <= 108; ++n)
            QCOMPARE(channelBytes(n), before[n]);
        // Nothing moves above the first channel.
        selectRows(1, 2);
        const ImageBytes unmoved = document().image().Bytes;
        form()->findChild<QAction *>(QStringLiteral("nMoveUp"))->trigger();
        QVERIFY(document().image().Bytes == unmoved);
    }

    // Delete empties the selected rows after one question; Shift+Delete copies them
    // and empties them without one. Ctrl+X is still the menu's.
    void deleteAndCut()
    {
        RadioImage image = document().image();
        fillChannels(image);
        startWith(image);
        selectRows(3, 5);
        m_messages->answers = {MsgNo};
        keys(QKeySequence(Qt::Key_Delete));
        QCOMPARE(messages(), QStringList{QStringLiteral("Do you wish to empty the channels of the selected rows?")});
        QVERIFY(!IsChannelEmpty(document().image(), 4));
        m_messages->answers = {MsgYes};
        keys(QKeySequence(Qt::Key_Delete));
        for (int n = 3; n <= 5; ++n)
            QVERIFY(IsChannelEmpty(document().image(), n));
        QVERIFY(!IsChannelEmpty(document().image(), 6));
        QCOMPARE(undoText(), QStringLiteral("&Undo Delete"));
        m_window->ExecCommand(cmd::Undo);

        m_messages->messages.clear();
        selectRows(7, 8);
        keys(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
        QVERIFY(m_messages->messages.isEmpty());
        QVERIFY(IsChannelEmpty(document().image(), 7) && IsChannelEmpty(document().image(), 8));
        QCOMPARE(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), 3);   // the captions and two rows
        QCOMPARE(undoText(), QStringLiteral("&Undo Cut"));
    }

    // A drag over cells selects them and opens no editor; a click still opens one.
    void dragSelectsCells()
    {
        RadioImage image = document().image();
        fillChannels(image);
        startWith(image);
        const QPoint from = grid()->visualRect(cell(1, Col::ColTx)).center();
        const QPoint to = grid()->visualRect(cell(3, Col::ColPower)).center();
        QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(grid()->viewport(), (from + to) / 2);
        QTest::mouseMove(grid()->viewport(), to);
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(grid()->selectionModel()->selectedIndexes().size(), 3 * 5);   // the hidden TX Stop too
        QVERIFY(!grid()->isPersistentEditorOpen(cell(3, Col::ColPower)));
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QVERIFY(!form()->findChild<QComboBox *>(QStringLiteral("cxPower")));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, to);
        QVERIFY(form()->findChild<QComboBox *>(QStringLiteral("cxPower")));
    }

    // Cells selected with Shift and the arrows are copied as they are, without the
    // captions; no list opens on the way.
    void copyCells()
    {
        RadioImage image = document().image();
        fillChannels(image);
        startWith(image);
        goTo(2, Col::ColRx);
        QTest::keyClick(grid(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(grid(), Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(!form()->findChild<QWidget *>(QStringLiteral("cxQT")));
        keys(QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(QGuiApplication::clipboard()->text(), text(2, Col::ColRx) + QLatin1Char('\t') + text(2, Col::ColTx)
                                                             + QLatin1Char('\n') + text(3, Col::ColRx) + QLatin1Char('\t')
                                                             + text(3, Col::ColTx) + QLatin1Char('\n'));
    }
};

QTEST_MAIN(TestGridClipboard)
#include "tst_gridclipboard.moc"
