// The channel grid with many cells at once: rows selected by the "No." column, copy
// as tab-separated text and CHIRP CSV, paste from this grid, a spreadsheet (with or
// without a header, in either language) or CHIRP's grid through the rules of typing,
// refused cells listed, a paste that stops at the last channel; delete, cut, insert
// and move keeping every byte of a channel; each as one undo step.
#include "mainwindowsupport.h"
#include "editors/channelgrid.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/channelrows.h"
#include "image/imagedocument.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "shell/mainwindow.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QTimer>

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

class TestGridClipboard : public QObject, public testsupport::MainWindowTest
{
    Q_OBJECT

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
    // A click on a cell: its editor opens.
    void clickCell(int channel, int column)
    {
        const QModelIndex index = cell(channel, column);
        grid()->scrollTo(index);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
    }
    // Channel n's record, bits and all.
    QByteArray channelBytes(int n) const { return slotBytes(TakeChannel(document().image(), n)); }
    // The image with every channel in use, given to the document (and to *filled); false
    // when the grid is not there to show it.
    bool startFilled(RadioImage *filled = nullptr)
    {
        RadioImage image = document().image();
        fillChannels(image);
        if (filled)
            *filled = image;
        return startWith(image);
    }
    ImageBytes bytes() const { return document().image().Bytes; }
    // The image given to the document; false when the grid is not there to show it.
    bool startWith(const RadioImage &image)
    {
        document().replaceImage(image, false);
        return form() != nullptr;
    }

private slots:
    void init()
    {
        newFolder();
        QVERIFY(testsupport::writeWindowSettings(m_dir->path(), 0, m_dir->filePath(QStringLiteral("none"))));
        startProgram();
        m_window = std::make_unique<TfMainFrm>(*m_context);
        // Room for the whole grid: a drag ends on the cell it was aimed at.
        m_window->resize(1280, 1024);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QVERIFY(form());
    }

    void cleanup()
    {
        endProgram();
    }

    // All 108 rows copied and pasted into an empty image give the image back byte for
    // byte, in one undo step; the clipboard also holds them as CHIRP CSV.
    void copyAndPasteAllRows()
    {
        const RadioImage empty = document().image();
        RadioImage full = empty;
        fillChannels(full);
        QVERIFY(startWith(full));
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
        // CHIRP's rows carry one tone both ways (TSQL) and no compander, scrambler, busy
        // lock or epilogue: those take the new-channel values ("No", "No", "No", "On").
        QTest::addColumn<QString>("encode");
        QTest::addColumn<int>("uncarried");
        const QString values = QStringLiteral("440\t445\t67.0\tD023N\tLow\tNarrow\tAdd\tYes\tYes\tYes\tOff\tabc*1\n");
        QTest::newRow("no header, from RX") << values << int(Col::ColRx) << "D023N" << 0;
        QTest::newRow("no header, from No.") << QStringLiteral("99\t") + values << int(Col::ColNo) << "D023N" << 0;
        QTest::newRow("the grid's captions, in another order")
            << QStringLiteral("Name\tTX Frequency\tRX Frequency\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tW/N\tScan Add\t"
                              "Compander\tScrambler\tBusy Lock\tEpilogue\n"
                              "abc*1\t445\t440\t67.0\tD023N\tLow\tNarrow\tAdd\tYes\tYes\tYes\tOff\n")
            << int(Col::ColName) << "D023N" << 0;
        QTest::newRow("Chinese captions")
            << QString::fromUtf8("接收频率\t发射频率\tQT/DQT 解码\tQT/DQT 编码\t发射功率\t宽/窄带\t扫描添加\t压扩\t扰频\t"
                                 "遇忙禁发\t尾音消除\t名称\n440\t445\t67.0\tD023N\t低\t窄带\t添加\t是\t是\t是\t关\tabc*1\n")
            << int(Col::ColTx) << "D023N" << 0;
        QTest::newRow("CHIRP's names")
            << QStringLiteral("Location\tName\tFrequency\tDuplex\tOffset\tTone\trToneFreq\tcToneFreq\tDtcsCode\t"
                              "DtcsPolarity\tMode\tSkip\tPower\n"
                              "1\tabc*1\t440.000000\t+\t5.000000\tTSQL\t67.0\t67.0\t023\tNN\tNFM\t\t1.0W\n")
            << int(Col::ColPower) << "67.0" << 1;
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
        QFETCH(QString, encode);
        QFETCH(int, uncarried);
        QCOMPARE(text(10, Col::ColDecode), QStringLiteral("67.0"));
        QCOMPARE(text(10, Col::ColEncode), encode);
        QCOMPARE(int(c.Compander), uncarried);
        QCOMPARE(int(c.Scrambler), uncarried);
        QCOMPARE(int(c.BusyLock), uncarried);
        QCOMPARE(int(c.Epilogue), uncarried);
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
        QVERIFY(startWith(image));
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
        QVERIFY(startWith(image));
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
        QCOMPARE(testsupport::firstDifference(document().image().Bytes, image.Bytes), QString());

        m_messages->messages.clear();
        selectRows(7, 8);
        keys(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
        QVERIFY(m_messages->messages.isEmpty());
        QVERIFY(IsChannelEmpty(document().image(), 7) && IsChannelEmpty(document().image(), 8));
        // The captions and the two rows, whole.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("No.\tRX Frequency\tTX Frequency\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tW/N\tScan Add\t"
                                "Compander\tScrambler\tBusy Lock\tEpilogue\tName\n"
                                "7\t400.61250\t405.61250\t82.5\t131.8\tLow\tWide\tDel\tNo\tYes\tYes\tOn\tC7\n"
                                "8\t400.70000\t410.70000\t85.4\t146.2\tHigh\tNarrow\tAdd\tYes\tNo\tNo\tOff\tC8\n"));
        QCOMPARE(undoText(), QStringLiteral("&Undo Cut"));
        m_window->ExecCommand(cmd::Undo);
        QCOMPARE(testsupport::firstDifference(document().image().Bytes, image.Bytes), QString());
    }

    // A cell that is not a value of its column is left out and named, never made into
    // something else, and a channel in use keeps every byte; the rest of a row whose
    // RX is left out stays out with it. A paste that stores nothing says why.
    void refusedCellsLeaveChannelsInUse_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("message");
        const QString head = QStringLiteral("These cells were not pasted:\n");
        const QString rowLeft = QStringLiteral(": the RX Frequency of its row was not pasted");
        QTest::newRow("letters in RX") << "abc\t440.0" << int(Col::ColRx)
                                       << head + "Channel 10, RX Frequency: not a number\nChannel 10, TX Frequency" + rowLeft;
        QTest::newRow("letters in TX") << "4x0" << int(Col::ColTx) << head + "Channel 10, TX Frequency: not a number";
        QTest::newRow("a header the grid does not know")
            << "Freq\tShift\tTone\n" << int(Col::ColRx)
            << head + "Channel 10, RX Frequency: not a number\nChannel 10, TX Frequency" + rowLeft
                   + "\nChannel 10, QT/DQT Dec" + rowLeft;
        QTest::newRow("RX outside the band") << "480" << int(Col::ColRx)
                                             << head + "Channel 10, RX Frequency: outside the band 400 - 470MHz";
        QTest::newRow("a tone the list does not hold") << "69.4" << int(Col::ColDecode)
                                                       << head + "Channel 10, QT/DQT Dec: not in the list";
        QTest::newRow("an item the list does not hold") << "Medium" << int(Col::ColPower)
                                                        << head + "Channel 10, TX Power: not in the list";
        QTest::newRow("a name the radio cannot show") << "a.b" << int(Col::ColName)
                                                      << head + "Channel 10, Name: characters the radio cannot show";
        const QString noValues = QStringLiteral("Nothing was pasted: the clipboard holds no values.");
        QTest::newRow("blank") << " \n\t\n" << int(Col::ColRx) << noValues;
        QTest::newRow("the grid's captions alone") << "RX Frequency\tTX Frequency\n" << int(Col::ColRx) << noValues;
        QTest::newRow("CHIRP's header alone") << "Location,Frequency\r\n" << int(Col::ColRx) << noValues;
        QTest::newRow("on the No. column alone") << "5" << int(Col::ColNo)
                                                 << "Nothing was pasted: no value falls on a column that takes one.";
    }
    void refusedCellsLeaveChannelsInUse()
    {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(QString, message);
        RadioImage image;
        QVERIFY(startFilled(&image));
        paste(table, 10, column);
        QCOMPARE(messages(), QStringList{message});
        QCOMPARE(testsupport::firstDifference(bytes(), image.Bytes), QString());
        QVERIFY(!document().canUndo());
    }

    // An RX pasted alone would leave the channel's TX more than 70 MHz away: left out.
    // With the TX of its row it goes in.
    void pastedRxThatLeavesTxTooFar()
    {
        RadioImage image = document().image();
        SetChannelRx(image, 10, 400.0);
        SetChannelTx(image, 10, 330.0);
        QVERIFY(startWith(image));
        paste(QStringLiteral("401"), 10);
        QCOMPARE(messages(), QStringList{QStringLiteral("These cells were not pasted:\nChannel 10, RX Frequency: "
                                                        "the channel's TX would be more than 70 MHz from it")});
        QCOMPARE(testsupport::firstDifference(bytes(), image.Bytes), QString());
        m_messages->messages.clear();
        paste(QStringLiteral("401\t402"), 10);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(text(10, Col::ColRx), QStringLiteral("401.00000"));
        QCOMPARE(text(10, Col::ColTx), QStringLiteral("402.00000"));
    }

    // An RX in the band over a channel in use moves it: its TX stays, and every other
    // byte of it.
    void rxPastedOverAChannelInUse()
    {
        QVERIFY(startFilled());
        const QByteArray before = channelBytes(10);
        paste(QStringLiteral("440.5"), 10);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(text(10, Col::ColRx), QStringLiteral("440.50000"));
        QCOMPARE(text(10, Col::ColTx), QStringLiteral("405.87500"));
        QCOMPARE(channelBytes(10).mid(5), before.mid(5));
    }

    // CHIRP's rows over channels in use: a row is a channel as the import stores it;
    // a row the import refuses leaves its channel as it was.
    void chirpRowsOverChannelsInUse()
    {
        QVERIFY(startFilled());
        const QByteArray eleven = channelBytes(11);
        paste(QStringLiteral("Location\tFrequency\tName\n1\t441.0\tnew\n2\tx\tbad\n"), 10);
        QCOMPARE(messages(), QStringList{QStringLiteral("These cells were not pasted:\n"
                                                        "Channel 11: frequency 'x' is not a number of MHz")});
        TChannel c;
        QVERIFY(DecodeChannel(document().image(), 10, c));
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("441.00000"));
        QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("441.00000"));
        QCOMPARE(c.Name, QStringLiteral("NEW"));
        QCOMPARE(c.DecodeTone, 0);
        QCOMPARE(int(c.Compander), 1);
        QCOMPARE(channelBytes(11), eleven);
    }

    // Shift+Delete then Ctrl+V gives the rows back byte for byte, what the grid does
    // not show included; the clipboard holds them as the grid's text and as CSV.
    void cutThenPasteGivesTheRowsBack()
    {
        RadioImage image = document().image();
        fillChannels(image);
        WriteChannelField(image, 7, FieldVox, QStringLiteral("0"));
        WriteChannelField(image, 7, FieldTxStop, QStringLiteral("0"));
        WriteChannelField(image, 8, FieldName, QStringLiteral("AB "));
        QVERIFY(startWith(image));
        selectRows(7, 8);
        keys(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
        QVERIFY(IsChannelEmpty(document().image(), 7) && IsChannelEmpty(document().image(), 8));
        const QMimeData *cut = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(cut->text().section(QLatin1Char('\n'), 2, 2),
                 QStringLiteral("8\t400.70000\t410.70000\t85.4\t146.2\tHigh\tNarrow\tAdd\tYes\tNo\tNo\tOff\tAB "));
        const QStringList csv = QString::fromUtf8(cut->data(QStringLiteral("text/csv"))).split(QStringLiteral("\r\n"));
        QVERIFY2(csv.value(1).startsWith(QLatin1String("7,C7,400.612500,off,0.000000,")), qPrintable(csv.value(1)));
        QVERIFY2(csv.value(2).startsWith(QLatin1String("8,AB ,400.700000,+,10.000000,")), qPrintable(csv.value(2)));
        keys(QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(messages(), QStringList());
        QCOMPARE(testsupport::firstDifference(bytes(), image.Bytes), QString());
        QCOMPARE(undoText(), QStringLiteral("&Undo Paste"));
    }

    // With a list cell's editor open, Shift+Delete still cuts the channel, and Ctrl+V
    // puts it back.
    void cutFromAnOpenListEditor()
    {
        RadioImage image;
        QVERIFY(startFilled(&image));
        clickCell(10, Col::ColPower);
        auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(list);
        QTest::keySequence(list, QKeySequence(Qt::SHIFT | Qt::Key_Delete));
        QVERIFY(IsChannelEmpty(document().image(), 10));
        QVERIFY(!IsChannelEmpty(document().image(), 11));
        keys(QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(messages(), QStringList());
        QCOMPARE(testsupport::firstDifference(bytes(), image.Bytes), QString());
    }

    // A paste of which some cells were left out is one step; undo gives every byte back.
    void undoOfAPartlyRefusedPaste()
    {
        RadioImage image;
        QVERIFY(startFilled(&image));
        paste(QStringLiteral("441\t446\nabc\t447\n442\t600\n"), 10);
        QCOMPARE(messages(), QStringList{QStringLiteral(
                                 "These cells were not pasted:\n"
                                 "Channel 11, RX Frequency: not a number\n"
                                 "Channel 11, TX Frequency: the RX Frequency of its row was not pasted\n"
                                 "Channel 12, TX Frequency: outside the band 400 - 470MHz")});
        QCOMPARE(text(10, Col::ColTx), QStringLiteral("446.00000"));
        QCOMPARE(text(12, Col::ColRx), QStringLiteral("442.00000"));
        QCOMPARE(text(12, Col::ColTx), QStringLiteral("401.05000"));
        m_window->ExecCommand(cmd::Undo);
        QCOMPARE(testsupport::firstDifference(bytes(), image.Bytes), QString());
        QVERIFY(!document().canUndo());
    }

    // Redo does a paste, an insert and a move again, byte for byte.
    void redoOfPasteInsertAndMove()
    {
        QVERIFY(startFilled());
        const auto undoAndRedo = [this] {
            const ImageBytes done = bytes();
            m_window->ExecCommand(cmd::Undo);
            QVERIFY(bytes() != done);
            m_window->ExecCommand(cmd::Redo);
            QCOMPARE(testsupport::firstDifference(bytes(), done), QString());
        };
        paste(QStringLiteral("441\t446\n"), 10);
        undoAndRedo();
        goTo(6, Col::ColName);
        m_messages->answers = {MsgYes};
        form()->findChild<QAction *>(QStringLiteral("nInsert"))->trigger();
        QVERIFY(IsChannelEmpty(document().image(), 6));
        undoAndRedo();
        selectRows(20, 21);
        form()->findChild<QAction *>(QStringLiteral("nMoveUp"))->trigger();
        undoAndRedo();
    }

    // More refused cells than fit a message: the first twenty, and how many there were.
    void refusedCellsCappedWithTheirCount()
    {
        paste(QStringLiteral("abc\n").repeated(25), 1);
        QStringList lines{QStringLiteral("These cells were not pasted:")};
        for (int n = 1; n <= 20; ++n)
            lines << QStringLiteral("Channel %1, RX Frequency: not a number").arg(n);
        lines << QStringLiteral("... (25)");
        QCOMPARE(messages(), QStringList{lines.join(QLatin1Char('\n'))});
    }

    // CSV alone on the clipboard, as another programmer puts it there; CHIRP's CSV as
    // text, comma-separated, pastes as the tab-separated table does.
    void chirpCsvOnTheClipboard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("CSV only") << QString() << QByteArray("Location,Frequency,Name\r\n1,440.5,abc\r\n");
        QTest::newRow("CHIRP's CSV as text") << QStringLiteral("Location,Frequency,Name\r\n1,440.5,abc\r\n") << QByteArray();
        QTest::newRow("the same, tab-separated") << QStringLiteral("Location\tFrequency\tName\n1\t440.5\tabc\n")
                                                 << QByteArray();
    }
    void chirpCsvOnTheClipboard()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, csv);
        auto *data = new QMimeData;
        if (!text.isEmpty())
            data->setText(text);
        if (!csv.isEmpty())
            data->setData(QStringLiteral("text/csv"), csv);
        QGuiApplication::clipboard()->setMimeData(data);
        goTo(10, Col::ColRx);
        keys(QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(messages(), QStringList());
        QCOMPARE(this->text(10, Col::ColRx), QStringLiteral("440.50000"));
        QCOMPARE(this->text(10, Col::ColName), QStringLiteral("ABC"));
        QVERIFY(IsChannelEmpty(document().image(), 11));
    }

    // CHIRP's rows past the last channel are left out, and the message says so.
    void chirpRowsBeyondTheLastChannel()
    {
        QString table = QStringLiteral("Location\tFrequency\n");
        for (int i = 0; i < 12; ++i)
            table += QStringLiteral("%1\t%2\n").arg(i + 1).arg(440 + i);
        paste(table, 100);
        QCOMPARE(messages(), QStringList{QStringLiteral("The paste stopped at channel 108: 3 rows were left out.")});
        QCOMPARE(text(100, Col::ColRx), QStringLiteral("440.00000"));
        QCOMPARE(text(108, Col::ColRx), QStringLiteral("448.00000"));
    }

    // Ctrl+V right after a click on a cell: the click opened its editor, which takes
    // one value as typed; more cells close it and go into the grid from its cell.
    void ctrlVInAnOpenCellEditor()
    {
        QVERIFY(startFilled());
        clickCell(10, Col::ColRx);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QGuiApplication::clipboard()->setText(QStringLiteral("441\t446\n442\t447\n"));
        QTest::keySequence(editor, QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(messages(), QStringList());
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QCOMPARE(text(10, Col::ColTx), QStringLiteral("446.00000"));
        QCOMPARE(text(11, Col::ColRx), QStringLiteral("442.00000"));
        QCOMPARE(text(11, Col::ColTx), QStringLiteral("447.00000"));

        clickCell(12, Col::ColRx);
        editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        const QByteArray twelve = channelBytes(12);
        QGuiApplication::clipboard()->setText(QStringLiteral("4a43.5\n"));
        QTest::keySequence(editor, QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(editor->text(), QStringLiteral("443.5"));
        QCOMPARE(channelBytes(12), twelve);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(text(12, Col::ColRx), QStringLiteral("443.50000"));

        clickCell(13, Col::ColPower);
        auto *list = qobject_cast<QComboBox *>(QApplication::focusWidget());
        QVERIFY(list);
        QGuiApplication::clipboard()->setText(QStringLiteral("Low\tNarrow\n"));
        QTest::keySequence(list, QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(text(13, Col::ColPower), QStringLiteral("Low"));
        QCOMPARE(text(13, Col::ColWn), QStringLiteral("Narrow"));
    }

    // Ctrl+Z in an open cell editor takes back what was typed there first, then the
    // last step of the image.
    void ctrlZInAnOpenCellEditor()
    {
        RadioImage image;
        QVERIFY(startFilled(&image));
        paste(QStringLiteral("441"), 10);
        clickCell(10, Col::ColRx);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("9"));
        QCOMPARE(editor->text(), QStringLiteral("9"));
        QTest::keySequence(editor, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(editor->text(), QStringLiteral("441.00000"));
        QCOMPARE(text(10, Col::ColRx), QStringLiteral("441.00000"));
        QTest::keySequence(editor, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(testsupport::firstDifference(bytes(), image.Bytes), QString());
        QCOMPARE(text(10, Col::ColRx), QStringLiteral("400.87500"));
    }

    // The context menu offers what can be done here: no Paste with nothing to paste
    // (CSV alone is something), no Move Up on the first row, no Move Down on the last.
    void contextMenuDisabledItems()
    {
        QVERIFY(startFilled());
        const auto enabledItems = [this](int channel) {
            clickRow(channel);
            QStringList enabled;
            QTimer::singleShot(0, this, [&enabled] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (const QAction *action : menu->actions()) {
                    if (!action->isSeparator() && action->isEnabled())
                        enabled << action->objectName();
                }
                menu->close();
            });
            keys(QKeySequence(Qt::SHIFT | Qt::Key_F10));
            return enabled;
        };
        QGuiApplication::clipboard()->clear();
        QCOMPARE(enabledItems(1), QStringList({"nCut", "nCopy", "nDelete", "nInsert", "nMoveDown"}));
        auto *csv = new QMimeData;
        csv->setData(QStringLiteral("text/csv"), "Location,Frequency\r\n1,440\r\n");
        QGuiApplication::clipboard()->setMimeData(csv);
        QCOMPARE(enabledItems(108), QStringList({"nCut", "nCopy", "nPaste", "nDelete", "nInsert", "nMoveUp"}));
        QCOMPARE(enabledItems(50), QStringList({"nCut", "nCopy", "nPaste", "nDelete", "nInsert", "nMoveUp", "nMoveDown"}));
    }

    // A drag over cells selects them and opens no editor; a click still opens one.
    void dragSelectsCells()
    {
        RadioImage image = document().image();
        fillChannels(image);
        QVERIFY(startWith(image));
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
        QVERIFY(startWith(image));
        goTo(2, Col::ColRx);
        QTest::keyClick(grid(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(grid(), Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(!form()->findChild<QWidget *>(QStringLiteral("cxQT")));
        keys(QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("400.17500\t410.17500\n400.26250\t400.26250\n"));
    }
};

QTEST_MAIN(TestGridClipboard)
#include "tst_gridclipboard.moc"
