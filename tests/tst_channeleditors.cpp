// The memory channel editor, the frequency-mode channel editor and the batch editor,
// opened from the main window and driven by typing, clicking, Enter and focus
// changes; each test checks what the window shows and the bytes of the image.
#include "mainwindowsupport.h"
#include "modaldriver.h"
#include "editors/tonepicker.h"
#include "image/imagedocument.h"
#include "core/langtexts.h"
#include "editors/tonebox.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/settingsblock.h"
#include "image/tones.h"
#include "shell/mainwindow.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

using testsupport::putBytes;

// The record number of the frequency-mode channel. Its bytes start at 16 * Vfo as a memory
// channel's do, and the codec calls take it as a channel number.
constexpr int Vfo = imagemap::VfoChannelNumber;

// Copies the 16 bytes of record n, which start at byte 16 * n of the image, so a test can compare
// or slice them as hex.
QByteArray recordBytes(const RadioImage &image, int n)
{
    QByteArray bytes;
    for (int i = 0; i < 16; ++i)
        bytes.append(char(image[16 * n + i]));
    return bytes;
}

// Selects what a field holds, so that typing replaces it.
void selectAll(QWidget *w)
{
    // QWidget has no selectAll of its own, so each kind of field is reached through its own. The
    // combo branch goes through the line edit that the editable tone boxes have, and any other
    // kind of widget is left as it is.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        spin->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->lineEdit()->selectAll();
}

// Puts the focus into a field and types over what it holds (an empty text clears it).
void typeInto(QWidget *w, const QString &text)
{
    // Mouse focus, followed by the explicit selectAll, marks the whole text, so typing replaces it
    // whatever the field does on focus. A failing QVERIFY here returns only from this helper.
    w->setFocus(Qt::MouseFocusReason);
    QVERIFY(w->hasFocus());
    selectAll(w);
    // Backspace deletes the selected text. keyClicks with an empty string would send no key and
    // leave the old text in place.
    if (text.isEmpty())
        QTest::keyClick(w, Qt::Key_Backspace);
    else
        QTest::keyClicks(w, text);
}

// Types into a field and ends the entry with Enter.
void enter(QWidget *w, const QString &text)
{
    TEST_STEP(typeInto(w, text));
    // Return goes to the same field. The editors take it as the end of the entry, store the value
    // and may move the focus on; typingTx checks the jump to the decode tone.
    QTest::keyClick(w, Qt::Key_Return);
}

// Clicks a button, check box or radio button where its indicator or text is.
void click(QWidget *w)
{
    // The point lies at most 8 pixels from the left edge and halfway down, which lands on a check
    // box's or radio button's indicator. A QCheckBox ignores clicks outside its indicator and
    // label, where the widget centre can fall beside a short text.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(qMin(8, w->width() / 2), w->height() / 2));
}

QString comboText(QWidget *w)
{
    // Callers must pass a QComboBox, since the cast result is used without a check.
    return qobject_cast<QComboBox *>(w)->currentText();
}

// What a text field, a list or a spin shows.
QString shownText(QWidget *w)
{
    // The marker returned for any other kind of widget makes a comparison fail with a readable
    // value.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(w))
        return spin->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    return QStringLiteral("<no text>");
}

// Escape where the keyboard is.
void escape()
{
    // Escape goes to the widget that holds the keyboard, as a user's key would. A field being
    // edited treats it differently from the rest of the window (escapeInAFieldBeingEdited).
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key_Escape);
}

} // namespace

// Opens each editor in a running main window and drives it as a user would. Every test gets a new
// program in init and ends it in cleanup, then checks both what the window shows and the image
// bytes.
class TestChannelEditors : public QObject, public testsupport::MainWindowTest
{
    Q_OBJECT

    QWidget *open(int code)
    {
        // The command opens the window, or brings it forward if it is already open;
        // editorOpensAsAFramedChildWindow checks that the same pointer comes back. child(code)
        // returns the window, or null once it has closed.
        m_window->ExecCommand(code);
        return m_window->child(code);
    }


    // Finds a control of the form by its object name. A missing name gives null and a warning with
    // the name, so a renamed control is named in the log before the test fails on it.
    template<typename T = QWidget>
    T *field(QWidget *form, const char *name)
    {
        T *w = form->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning("no control %s", name);
        return w;
    }

    // The texts of all messages shown so far, in the order shown.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &m : m_messages->messages)
            texts << m.text;
        return texts;
    }

    // Every out-of-band entry shows the same information message. count is the number expected,
    // and zero means no message at all. The text is compared exactly as the program shows it.
    void expectRangeMessages(int count)
    {
        QCOMPARE(m_messages->messages.size(), count);
        for (const auto &m : m_messages->messages) {
            QCOMPARE(m.caption, QStringLiteral("Caution"));
            QCOMPARE(m.text, QStringLiteral("The frequecy number come amiss!"));
            QCOMPARE(m.kind, int(MsgInformation));
        }
    }

    // The channel grid's text for a channel under a column title.
    QString gridText(int channel, const QString &title)
    {
        // Channel n sits in row n − 1, and the column is found by its header title, so the tests
        // do not depend on column order. The two markers stand for a missing grid or a missing
        // column.
        QWidget *grid = m_window->child(cmd::MemoryChannel);
        auto *table = grid ? grid->findChild<QTableView *>() : nullptr;
        if (!table)
            return QStringLiteral("<no grid>");
        const QAbstractItemModel *model = table->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->headerData(c, Qt::Horizontal).toString() == title)
                return model->index(channel - 1, c).data().toString();
        }
        return QStringLiteral("<no column>");
    }

    // A channel with data, as the grid would create it.
    void makeChannel(int n, double rx, double tx)
    {
        // RX goes first: SetChannelRx creates the channel, while TX on an empty channel writes
        // nothing (see txOfAnEmptyChannelWritesNothing in tst_channeledit.cpp).
        change([&](RadioImage &image) {
            SetChannelRx(image, n, rx);
            SetChannelTx(image, n, tx);
        });
    }

    void setBand(double low, double high)
    {
        // The band edges are stored in the image, so the editors clamp later entries to them.
        change([&](RadioImage &image) {
            image.BandLow = low;
            image.BandHigh = high;
        });
    }

private slots:
    void init()
    {
        // The window is built on m_context, so newFolder and startProgram come first. It is then
        // shown and made active, since focus and key clicks need an active window. Finally the
        // document is marked unmodified, so isModified later reports only what a test did.
        newFolder();
        startProgram();
        m_window = std::make_unique<TfMainFrm>(*m_context);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->document()->setModified(false);
    }

    void cleanup()
    {
        endProgram();
    }

    // ---- the memory channel editor ----

    void editorOpensAsAFramedChildWindow()
    {
        QWidget *form = open(cmd::ChannelEdit);
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("fInfoEdit"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Channel Edit"));
        auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        QVERIFY(frame);
        // The editor opens in a frame at (20, 20) inside the main window, and the frame can be
        // minimised but not maximised.
        QCOMPARE(frame->pos(), QPoint(20, 20));
        QVERIFY(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
        // The form has one page, Information. TX stop and VOX are hidden in this editor, while
        // Beat Shift shows.
        auto *pages = field<QTabWidget>(form, "pcInfo");
        QCOMPARE(pages->count(), 1);
        QCOMPARE(pages->tabText(0), QStringLiteral("Information"));
        const QList<QPair<const char *, QString>> labels = {
            {"lbChannel", "Channel No."}, {"lbRx", "RX Frequency[MHz]"}, {"lbTx", "TX Frequency[MHz]"},
            {"lbRxDcts", "QT/DQT Deconde"}, {"lbTxDcts", "QT/DQT Encode"}, {"lbWn", "Wide/Narrow"},
            {"lbPower", "TX Power"}, {"lbName", "Name"}};
        for (const auto &label : labels)
            QCOMPARE(field<QLabel>(form, label.first)->text(), label.second);
        QVERIFY(field<QLabel>(form, "lbTxDis")->isHidden());
        QVERIFY(field(form, "cxTxDis")->isHidden());
        QVERIFY(field(form, "cxVox")->isHidden());
        QVERIFY(field(form, "chpppy")->isVisible());
        QCOMPARE(field<QCheckBox>(form, "chpppy")->text(), QStringLiteral("Beat Shift"));
        auto *tones = field<QComboBox>(form, "cxRxDcts");
        // The tone list holds all ToneCount entries, and index 136 is the second of the two D532N
        // entries.
        QCOMPARE(tones->count(), ToneCount);
        QCOMPARE(tones->itemText(136), QStringLiteral("D532N"));

        // A second command brings the same window to the front.
        QCOMPARE(open(cmd::ChannelEdit), form);
        field<QPushButton>(form, "btnClose")->click();
        // QTRY_VERIFY lets the event loop run until the window is gone, since it may close only
        // after click() returns.
        QTRY_VERIFY(!m_window->child(cmd::ChannelEdit));
    }

    void editorShowsAnEmptyChannel()
    {
        // Channel 5 is empty here. The fields are blank or show a new channel's defaults, and
        // everything but the channel number and RX stays disabled until an RX is entered.
        m_window->document()->setCurrentChannel(5);
        QWidget *form = open(cmd::ChannelEdit);
        QCOMPARE(field<QSpinBox>(form, "sexd")->value(), 5);
        QCOMPARE(field<QLineEdit>(form, "eRx")->text(), QString());
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), QString());
        QCOMPARE(comboText(field(form, "cxRxDcts")), QStringLiteral("None"));
        QCOMPARE(comboText(field(form, "cxTxDcts")), QStringLiteral("None"));
        QCOMPARE(comboText(field(form, "cxWn")), QStringLiteral("Wide"));
        QCOMPARE(comboText(field(form, "cxPower")), QStringLiteral("High"));
        QCOMPARE(comboText(field(form, "cxTxDis")), QStringLiteral("No"));
        for (const char *name : {"cxBclo", "cxScan", "cxComp", "cxScrm", "chpppy", "cxVox"})
            QVERIFY2(!field<QCheckBox>(form, name)->isChecked(), name);
        // Of these boxes, only Epilogue is ticked on an empty channel.
        QVERIFY(field<QCheckBox>(form, "cxTxRev")->isChecked());
        QCOMPARE(field<QLineEdit>(form, "cxName")->text(), QString());
        QVERIFY(field(form, "sexd")->isEnabled());
        QVERIFY(field(form, "eRx")->isEnabled());
        for (const char *name : {"eTX", "cxRxDcts", "cxTxDcts", "cxWn", "cxPower", "cxBclo", "cxScan", "cxComp",
                                 "cxScrm", "cxTxRev", "chpppy", "cxName"})
            QVERIFY2(!field(form, name)->isEnabled(), name);
    }

    void editorShowsAChannelWithData()
    {
        // Tone index 12 shows as 97.4, and index 157 as D023I. Busy lock, scan delete, epilogue
        // and power are written as 0, so busy lock and scan add show ticked, epilogue unticked and
        // power Low: a stored 0 means on for the first two but off for epilogue.
        makeChannel(3, 440.0, 445.5);
        change([&](RadioImage &image) {
            WriteChannelField(image, 3, FieldDecodeTone, QStringLiteral("12"));
            WriteChannelField(image, 3, FieldEncodeTone, QStringLiteral("157"));
            WriteChannelField(image, 3, FieldBusyLock, QStringLiteral("0"));
            WriteChannelField(image, 3, FieldScanDelete, QStringLiteral("0"));
            WriteChannelField(image, 3, FieldEpilogue, QStringLiteral("0"));
            WriteChannelField(image, 3, FieldTxPower, QStringLiteral("0"));
            WriteChannelField(image, 3, FieldName, QStringLiteral("RPT-1"));
        });
        m_window->document()->setCurrentChannel(3);
        QWidget *form = open(cmd::ChannelEdit);
        QCOMPARE(field<QLineEdit>(form, "eRx")->text(), QStringLiteral("440.00000"));
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), QStringLiteral("445.50000"));
        QCOMPARE(comboText(field(form, "cxRxDcts")), QStringLiteral("97.4"));
        QCOMPARE(comboText(field(form, "cxTxDcts")), QStringLiteral("D023I"));
        QCOMPARE(comboText(field(form, "cxPower")), QStringLiteral("Low"));
        QVERIFY(field<QCheckBox>(form, "cxBclo")->isChecked());
        QVERIFY(field<QCheckBox>(form, "cxScan")->isChecked());
        QVERIFY(!field<QCheckBox>(form, "cxComp")->isChecked());
        QVERIFY(!field<QCheckBox>(form, "cxTxRev")->isChecked());
        QCOMPARE(field<QLineEdit>(form, "cxName")->text(), QStringLiteral("RPT-1"));
        for (const char *name : {"eTX", "cxRxDcts", "cxWn", "chpppy", "cxName"})
            QVERIFY2(field(form, name)->isEnabled(), name);
        // Opening the editor and filling its form must not mark the document modified.
        QVERIFY(!m_window->document()->isModified());
    }

    void typingRxCreatesAChannel_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("messages");
        // In-band entries round to the 6.25 kHz grid. Out-of-band entries go to the nearer edge,
        // and non-numeric text goes to the lower edge, each with one message.
        QTest::newRow("inside the band") << "435.0625" << "435.06250" << 0;
        QTest::newRow("rounded down") << "435.0031" << "435.00000" << 0;
        QTest::newRow("rounded up") << "435.0032" << "435.00625" << 0;
        QTest::newRow("above the band") << "480" << "470.00000" << 1;
        QTest::newRow("below the band") << "145" << "400.00000" << 1;
        QTest::newRow("not a number") << "4.3.5" << "400.00000" << 1;
    }
    void typingRxCreatesAChannel()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, messages);
        // Channel 7 is erased inside a patterned image, so writes to its neighbours would show.
        // The typed RX must create the channel.
        change([&](RadioImage &image) {
            testsupport::fillPattern(image);
            EraseChannel(image, 7);
        });
        m_window->document()->setCurrentChannel(7);
        QWidget *form = open(cmd::ChannelEdit);
        enter(field(form, "eRx"), typed);

        TEST_STEP(expectRangeMessages(messages));
        QCOMPARE(field<QLineEdit>(form, "eRx")->text(), shown);
        // TX takes the same value, which makes the new channel simplex with an offset of 0, and
        // the remaining fields become enabled.
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), shown);
        for (const char *name : {"eTX", "cxRxDcts", "cxName", "cxTxRev"})
            QVERIFY2(field(form, name)->isEnabled(), name);
        QVERIFY(m_window->document()->isModified());

        TChannel c;
        QVERIFY(DecodeChannel(image(), 7, c));
        QCOMPARE(mhzText(c.RxFrequency), shown);
        QCOMPARE(mhzText(c.TxFrequency), shown);
        QCOMPARE(mhzText(c.Offset), QStringLiteral("0.00000"));
        // The new channel's values: tones none, wide, high, TX stop "No", busy lock,
        // scan add, compander, scrambler and VOX off, epilogue on, no name.
        QCOMPARE(recordBytes(image(), 7).mid(5), QByteArray::fromHex("00ff00ffffffffffffffff"));
        // A ScanDelete of 1 shows in the grid as "Del", and the epilogue as "On".
        QCOMPARE(int(c.ScanDelete), 1);
        // The grid shows the same.
        QCOMPARE(gridText(7, "RX Frequency"), shown);
        QCOMPARE(gridText(7, "Scan Add"), QStringLiteral("Del"));
        QCOMPARE(gridText(7, "Epilogue"), QStringLiteral("On"));
    }

    // Tab after the RX of a channel goes on to TX, which a new channel has just
    // enabled; Shift+Tab goes back to the channel number.
    void tabAfterRx_data()
    {
        QTest::addColumn<bool>("newChannel");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("next");
        QTest::newRow("new channel, Tab") << true << int(Qt::Key_Tab) << "eTX";
        QTest::newRow("channel with data, Tab") << false << int(Qt::Key_Tab) << "eTX";
        // Shift+Tab goes back to the channel number, while the typed RX is still taken.
        QTest::newRow("new channel, Shift+Tab") << true << int(Qt::Key_Backtab) << "sexd";
    }
    void tabAfterRx()
    {
        QFETCH(bool, newChannel);
        QFETCH(int, key);
        QFETCH(QString, next);
        if (!newChannel)
            makeChannel(7, 440.0, 445.0);
        m_window->document()->setCurrentChannel(7);
        QWidget *form = open(cmd::ChannelEdit);
        QWidget *rx = field(form, "eRx");
        // There is no Enter here: the Tab key alone must take the typed RX, round it, and create
        // or update the channel before the focus moves.
        typeInto(rx, QStringLiteral("435.0625"));
        QTest::keyClick(rx, Qt::Key(key));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), next);
        QCOMPARE(field<QLineEdit>(form, "eRx")->text(), QStringLiteral("435.06250"));
        // A new channel's TX follows RX, while a channel with data keeps its TX of 445.
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), newChannel ? QStringLiteral("435.06250") : QStringLiteral("445.00000"));
        TChannel c;
        QVERIFY(DecodeChannel(image(), 7, c));
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("435.06250"));
        // Typing goes on in the field Tab went to.
        if (next == QLatin1String("eTX")) {
            // The field that Tab reached must take input: typing there and pressing Enter stores
            // TX 436.
            selectAll(focus);
            QTest::keyClicks(focus, QStringLiteral("436"));
            QTest::keyClick(focus, Qt::Key_Return);
            QVERIFY(DecodeChannel(image(), 7, c));
            QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("436.00000"));
        }
    }

    // An entered TX puts the keyboard on the decode tone; the Tab that entered it goes
    // no further, so the decode tone is not skipped.
    void tabAfterTx_data()
    {
        QTest::addColumn<QString>("typed");
        // Tabbing from an unchanged TX moves the focus the same way, so the jump does not depend
        // on a change.
        QTest::newRow("TX typed") << "446";
        QTest::newRow("TX as it was") << "445.00000";
    }
    void tabAfterTx()
    {
        QFETCH(QString, typed);
        makeChannel(7, 440.0, 445.0);
        m_window->document()->setCurrentChannel(7);
        QWidget *form = open(cmd::ChannelEdit);
        QWidget *tx = field(form, "eTX");
        typeInto(tx, typed);
        QTest::keyClick(tx, Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), QStringLiteral("cxRxDcts"));
        TChannel c;
        QVERIFY(DecodeChannel(image(), 7, c));
        QCOMPARE(mhzText(c.TxFrequency), mhzText(typed.toDouble()));
        // What is typed there replaces the tone the field shows.
        QTest::keyClicks(focus, QStringLiteral("88.5"));
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(DecodeChannel(image(), 7, c));
        QCOMPARE(ToneText(c.DecodeTone), QStringLiteral("88.5"));
    }

    void newChannelBytes()
    {
        m_window->document()->setCurrentChannel(2);
        QWidget *form = open(cmd::ChannelEdit);
        // Channel 2 is empty in the fresh image, and Enter on RX creates it.
        enter(field(form, "eRx"), QStringLiteral("400.0625"));
        // 400.0625 MHz = 64010 units of 6.25 kHz = 0A FA 00, simplex.
        QCOMPARE(recordBytes(image(), 2).toHex(), QByteArray("0afa00000000ff00ffffffffffffffff"));
        QVERIFY(!IsChannelEmpty(image(), 2));
    }

    void rxChangeKeepsTx()
    {
        makeChannel(4, 440.0, 445.0);
        m_window->document()->setCurrentChannel(4);
        QWidget *form = open(cmd::ChannelEdit);
        // RX 441 against the kept TX of 445 gives an offset of 4 MHz and duplex 1, TX above, and
        // the grid follows at once.
        enter(field(form, "eRx"), QStringLiteral("441"));
        QCOMPARE(field<QLineEdit>(form, "eRx")->text(), QStringLiteral("441.00000"));
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), QStringLiteral("445.00000"));
        TChannel c;
        QVERIFY(DecodeChannel(image(), 4, c));
        QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("445.00000"));
        QCOMPARE(mhzText(c.Offset), QStringLiteral("4.00000"));
        QCOMPARE(int(c.Duplex), 1);
        QCOMPARE(gridText(4, "RX Frequency"), QStringLiteral("441.00000"));
        QCOMPARE(gridText(4, "TX Frequency"), QStringLiteral("445.00000"));
    }

    void typingTx_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("duplex");
        QTest::addColumn<int>("messages");
        // With RX at 440: 445.0032 rounds up and lies above RX (duplex 1); 435 lies below (duplex
        // 2); 471 is held at the 470 edge with one message; non-numeric text gives the lower edge,
        // 400, below RX.
        QTest::newRow("above RX") << "445.0032" << "445.00625" << 1 << 0;
        QTest::newRow("below RX") << "435" << "435.00000" << 2 << 0;
        QTest::newRow("above the band") << "471" << "470.00000" << 1 << 1;
        QTest::newRow("not a number") << "1.2.3" << "400.00000" << 2 << 1;
        // Clearing TX makes the channel simplex.
        QTest::newRow("cleared") << "" << "440.00000" << 0 << 0;
    }
    void typingTx()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, duplex);
        QFETCH(int, messages);
        // TX starts at 442, so every row changes it.
        makeChannel(6, 440.0, 442.0);
        m_window->document()->setCurrentChannel(6);
        QWidget *form = open(cmd::ChannelEdit);
        enter(field(form, "eTX"), typed);
        TEST_STEP(expectRangeMessages(messages));
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), shown);
        TChannel c;
        QVERIFY(DecodeChannel(image(), 6, c));
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("440.00000"));
        QCOMPARE(mhzText(c.TxFrequency), shown);
        QCOMPARE(int(c.Duplex), duplex);
        QCOMPARE(gridText(6, "TX Frequency"), shown);
        // A typed TX sends the user on to the decode tone.
        if (!typed.isEmpty())
            QVERIFY(field(form, "cxRxDcts")->hasFocus());
    }

    void txIsTakenWhenTheFocusLeaves()
    {
        makeChannel(6, 440.0, 440.0);
        m_window->document()->setCurrentChannel(6);
        QWidget *form = open(cmd::ChannelEdit);
        TEST_STEP(typeInto(field(form, "eTX"), QStringLiteral("450")));
        // Nothing is stored while the focus stays in the field: record bytes 3 and 4, the offset,
        // are still zero for this simplex channel.
        QCOMPARE(recordBytes(image(), 6).mid(3, 2).toHex(), QByteArray("0000"));
        // Moving the focus elsewhere takes the typed TX just as Enter would.
        field(form, "cxName")->setFocus(Qt::TabFocusReason);
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), QStringLiteral("450.00000"));
        TChannel c;
        QVERIFY(DecodeChannel(image(), 6, c));
        QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("450.00000"));
    }

    // TX further than 70 MHz from RX is held to RX +/- 70 MHz after one message.
    void txIsHeldWithinSeventyMegahertz_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        // Within reach of RX 150, TX may go up to 220, so 300 is held there with one message. 134
        // is only 16 MHz below and lies inside the band, so it is stored without a message.
        QTest::newRow("TX far above") << "eTX" << "300" << "150.00000" << "220.00000";
        QTest::newRow("TX far below") << "eTX" << "134" << "150.00000" << "134.00000";
        // Moving RX to 400 leaves TX 200 MHz below it, so TX is pulled up to 400 − 70 = 330.
        QTest::newRow("RX moved away from TX") << "eRx" << "400" << "400.00000" << "330.00000";
        // 600 lies both outside the band and far from RX, yet only one message is shown, and TX
        // ends at 220.
        QTest::newRow("TX outside the band and far") << "eTX" << "600" << "150.00000" << "220.00000";
    }
    void txIsHeldWithinSeventyMegahertz()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        setBand(134.0, 520.0);
        makeChannel(8, 150.0, 200.0);
        m_window->document()->setCurrentChannel(8);
        QWidget *form = open(cmd::ChannelEdit);
        enter(field(form, box.toLatin1().constData()), typed);
        TEST_STEP(expectRangeMessages(typed == "134" ? 0 : 1));
        QCOMPARE(field<QLineEdit>(form, "eRx")->text(), rx);
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), tx);
        TChannel c;
        QVERIFY(DecodeChannel(image(), 8, c));
        QCOMPARE(mhzText(c.RxFrequency), rx);
        QCOMPARE(mhzText(c.TxFrequency), tx);
        QVERIFY(TxWithinReach(c.RxFrequency, c.TxFrequency));
    }

    void clearingRxErasesTheChannel()
    {
        makeChannel(9, 440.0, 445.0);
        change([&](RadioImage &image) { WriteChannelField(image, 9, FieldName, QStringLiteral("ABC")); });
        m_window->document()->setCurrentChannel(9);
        QWidget *form = open(cmd::ChannelEdit);
        // Beat shift is ticked first, to show that clearing RX resets it too.
        field<QCheckBox>(form, "chpppy")->click();
        // Enter on an empty RX erases the channel, setting all 16 bytes to 0xFF, and the form
        // returns to the empty-channel state of editorShowsAnEmptyChannel.
        enter(field(form, "eRx"), QString());
        QVERIFY(IsChannelEmpty(image(), 9));
        QCOMPARE(recordBytes(image(), 9), QByteArray(16, char(0xFF)));
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), QString());
        QCOMPARE(field<QLineEdit>(form, "cxName")->text(), QString());
        QVERIFY(!field<QCheckBox>(form, "chpppy")->isChecked());
        QVERIFY(field<QCheckBox>(form, "cxTxRev")->isChecked());
        for (const char *name : {"eTX", "cxRxDcts", "cxWn", "cxScan", "chpppy", "cxName"})
            QVERIFY2(!field(form, name)->isEnabled(), name);
        QCOMPARE(gridText(9, "RX Frequency"), QString());
        QCOMPARE(gridText(9, "Name"), QString());
    }

    void choosingATone_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("decode");
        QTest::addColumn<int>("encode");
        // Channel 10 starts with decode index 12 (97.4) and encode index 20 (127.3). D023N typed
        // in the encode box is stored as index 51.
        QTest::newRow("code in the encode list") << "cxTxDcts" << "D023N" << "D023N" << 12 << 51;
        // "67" is found as 67.0, index 1, and "88.54" as 88.5, index 9. An emptied box selects
        // None, index 0.
        QTest::newRow("whole number") << "cxRxDcts" << "67" << "67.0" << 1 << 20;
        QTest::newRow("rounded") << "cxRxDcts" << "88.54" << "88.5" << 9 << 20;
        QTest::newRow("cleared") << "cxTxDcts" << "" << "None" << 12 << 0;
        // Tones the list does not have leave the stored tone, and the list shows it again.
        QTest::newRow("clamped to 290") << "cxRxDcts" << "300" << "97.4" << 12 << 20;
        QTest::newRow("clamped to 30") << "cxRxDcts" << "5" << "97.4" << 12 << 20;
        QTest::newRow("no such code") << "cxTxDcts" << "D777N" << "127.3" << 12 << 20;
        QTest::newRow("lower-case suffix") << "cxTxDcts" << "D023n" << "127.3" << 12 << 20;
    }
    void choosingATone()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, decode);
        QFETCH(int, encode);
        makeChannel(10, 440.0, 440.0);
        change([&](RadioImage &image) {
            WriteChannelField(image, 10, FieldDecodeTone, QStringLiteral("12"));
            WriteChannelField(image, 10, FieldEncodeTone, QStringLiteral("20"));
        });
        m_window->document()->setCurrentChannel(10);
        QWidget *form = open(cmd::ChannelEdit);
        auto *tone = field<QComboBox>(form, box.toLatin1().constData());
        enter(tone, typed);
        QCOMPARE(tone->currentText(), shown);
        TChannel c;
        QVERIFY(DecodeChannel(image(), 10, c));
        QCOMPARE(c.DecodeTone, decode);
        QCOMPARE(c.EncodeTone, encode);
        // The grid column of the changed tone shows the same text as the box.
        QCOMPARE(gridText(10, box == "cxRxDcts" ? "QT/DQT Dec" : "QT/DQT Enc"), shown);
    }

    void toneIsTakenFromTheListAndOnLeaving()
    {
        makeChannel(10, 440.0, 440.0);
        m_window->document()->setCurrentChannel(10);
        QWidget *form = open(cmd::ChannelEdit);
        auto *decode = field<QComboBox>(form, "cxRxDcts");
        decode->setFocus(Qt::MouseFocusReason);
        // Down moves from None to 67.0, and a move in the list is stored at once, without Enter.
        QTest::keyClick(decode, Qt::Key_Down);
        QCOMPARE(decode->currentText(), QStringLiteral("67.0"));
        TChannel c;
        QVERIFY(DecodeChannel(image(), 10, c));
        QCOMPARE(c.DecodeTone, 1);
        // A typed tone counts when the user leaves the field.
        TEST_STEP(typeInto(decode, QStringLiteral("D754I")));
        // A typed tone is not stored while the focus stays in the box.
        QVERIFY(DecodeChannel(image(), 10, c));
        QCOMPARE(c.DecodeTone, 1);
        // Tab takes the typed tone: D754I is index 262. The encode tone stays 0, since this editor
        // does not copy the decode tone into it.
        QTest::keyClick(decode, Qt::Key_Tab);
        QVERIFY(DecodeChannel(image(), 10, c));
        QCOMPARE(c.DecodeTone, 262);
        QCOMPARE(c.EncodeTone, 0);
    }

    void aSecondOfTwoEqualCodesStays()
    {
        makeChannel(10, 440.0, 440.0);
        change([&](RadioImage &image) { WriteChannelField(image, 10, FieldEncodeTone, QStringLiteral("136")); });
        m_window->document()->setCurrentChannel(10);
        QWidget *form = open(cmd::ChannelEdit);
        auto *encode = field<QComboBox>(form, "cxTxDcts");
        QCOMPARE(encode->currentText(), QStringLiteral("D532N"));
        encode->setFocus(Qt::MouseFocusReason);
        // Encode index 136 is the second D532N. Enter on the unchanged text keeps 136 and does not
        // switch to the first entry, 135.
        QTest::keyClick(encode, Qt::Key_Return);
        TChannel c;
        QVERIFY(DecodeChannel(image(), 10, c));
        QCOMPARE(c.EncodeTone, 136);
    }

    void pickedTones_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("encode");
        // D023I is in the list at 157. The two unlisted codes leave the stored 20 in place, and
        // the box shows 127.3 again.
        QTest::newRow("listed") << "D023I" << "D023I" << 157;
        QTest::newRow("not listed") << "D143N" << "127.3" << 20;
        QTest::newRow("not listed either") << "D525N" << "127.3" << 20;
    }
    void pickedTones()
    {
        QFETCH(QString, picked);
        QFETCH(QString, shown);
        QFETCH(int, encode);
        makeChannel(10, 440.0, 440.0);
        change([&](RadioImage &image) { WriteChannelField(image, 10, FieldEncodeTone, QStringLiteral("20")); });
        m_window->document()->setCurrentChannel(10);
        QWidget *form = open(cmd::ChannelEdit);
        auto *box = field<ToneBox>(form, "cxTxDcts");
        // What the tone picker hands back after a double click.
        emit box->tonePicked(picked);
        QCOMPARE(box->currentText(), shown);
        TChannel c;
        QVERIFY(DecodeChannel(image(), 10, c));
        QCOMPARE(c.EncodeTone, encode);
    }

    void closingThePickerChangesNothing()
    {
        makeChannel(10, 440.0, 440.0);
        m_window->document()->setCurrentChannel(10);
        QWidget *form = open(cmd::ChannelEdit);
        auto *box = field<ToneBox>(form, "cxRxDcts");
        const ImageBytes before = image().Bytes;
        bool closed = false;
        // The driver hands the picker to the callback once it opens. The callback only closes it,
        // so no tone is chosen.
        const testsupport::ModalDriver<TfToneOption> picker(QStringLiteral("the tone picker"), [&closed](TfToneOption *picker) {
            picker->close();
            closed = true;
        });
        // A double click in the tone box's line edit opens the picker.
        QTest::mouseDClick(box->lineEdit(), Qt::LeftButton);
        // closed shows that the double click did open the picker. Afterwards nothing is stored,
        // and the document stays unmodified.
        QVERIFY(closed);
        QCOMPARE(box->currentText(), QStringLiteral("None"));
        QCOMPARE(testsupport::firstDifference(image().Bytes, before), QString());
        QVERIFY(!m_window->document()->isModified());
    }

    // The picker opens on the field's tone, by a double click or Ctrl+Enter in the
    // field; the keyboard picks the next code.
    void pickerByKeyboardFromTheField_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("double click") << false;
        QTest::newRow("Ctrl+Enter") << true;
    }
    void pickerByKeyboardFromTheField()
    {
        QFETCH(bool, byKeyboard);
        makeChannel(10, 440.0, 440.0);
        change([](RadioImage &image) { WriteChannelField(image, 10, FieldEncodeTone, QStringLiteral("20")); });   // 127.3
        m_window->document()->setCurrentChannel(10);
        QWidget *form = open(cmd::ChannelEdit);
        auto *box = field<ToneBox>(form, "cxTxDcts");
        QString current;
        // The zero-time timer fires once an event loop runs, which is the picker's modal loop
        // after the double click or Ctrl+Enter has opened it. If no modal picker is up, it
        // returns, current stays empty and the check below fails.
        QTimer::singleShot(0, [&current] {
            QWidget *picker = QApplication::activeModalWidget();
            if (!picker)
                return;
            auto *codes = picker->findChild<QTableWidget *>(QStringLiteral("gvCtcss"));
            // The picker's table must start on the field's tone, 127.3.
            current = codes->currentItem() ? codes->currentItem()->text() : QString();
            // Down and Return pick the next code in the table, 131.8. The picker is closed here
            // only if Return left it open.
            QTest::keyClick(codes, Qt::Key_Down);
            QTest::keyClick(codes, Qt::Key_Return);
            if (picker->isVisible())
                picker->close();
        });
        if (byKeyboard) {
            box->setFocus(Qt::TabFocusReason);
            // Ctrl+Enter is sent to whichever widget took the focus from setFocus on the box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        } else {
            QTest::mouseDClick(box->lineEdit(), Qt::LeftButton);
        }
        QCOMPARE(current, QStringLiteral("127.3"));
        QCOMPARE(box->currentText(), QStringLiteral("131.8"));
        TChannel c;
        QVERIFY(DecodeChannel(image(), 10, c));
        QCOMPARE(ToneText(c.EncodeTone), QStringLiteral("131.8"));
    }

    void keyFilters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The frequency fields keep digits and the point: letters, '-' and ',' are dropped from
        // "4a4-0,.5x", leaving "440.5". The TX row drops the space and the '+'.
        QTest::newRow("frequency") << "eRx" << "4a4-0,.5x" << "440.5";
        QTest::newRow("TX") << "eTX" << "44 1+" << "441";
        // The name field upper-cases letters, drops '.' and '#', keeps '-' and '+', and stops at
        // six characters, a space included. The tone field drops 'x' and ',' but leaves letter
        // case as typed.
        QTest::newRow("name") << "cxName" << "a.b#-1+" << "AB-1+";
        QTest::newRow("name is cut at six") << "cxName" << "abc def" << "ABC DE";
        QTest::newRow("tone") << "cxRxDcts" << "d0x2,3n" << "d023n";
    }
    void keyFilters()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        makeChannel(11, 440.0, 440.0);
        m_window->document()->setCurrentChannel(11);
        QWidget *form = open(cmd::ChannelEdit);
        QWidget *w = field(form, box.toLatin1().constData());
        // Only typing is done, with no Enter, so the filter is seen before any entry is taken.
        TEST_STEP(typeInto(w, typed));
        if (auto *combo = qobject_cast<QComboBox *>(w))
            QCOMPARE(combo->currentText(), shown);
        else
            QCOMPARE(qobject_cast<QLineEdit *>(w)->text(), shown);
    }

    void nameIsStoredAsTyped()
    {
        makeChannel(11, 440.0, 440.0);
        m_window->document()->setCurrentChannel(11);
        QWidget *form = open(cmd::ChannelEdit);
        auto *name = field<QLineEdit>(form, "cxName");
        QCOMPARE(name->contextMenuPolicy(), Qt::NoContextMenu);
        // The name is stored while it is typed, without Enter.
        TEST_STEP(typeInto(name, QStringLiteral("ab-1*")));
        QCOMPARE(name->text(), QStringLiteral("AB-1*"));
        // Bytes 10 to 15 of the record hold the name at one byte per character, with 0xFF after
        // the five typed characters. The grid shows the same name.
        QCOMPARE(recordBytes(image(), 11).mid(10).toHex(), QByteArray("0e0f0b010cff"));
        QCOMPARE(gridText(11, "Name"), QStringLiteral("AB-1*"));
        QVERIFY(m_window->document()->isModified());
    }

    void checkBoxesAndLists_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("byteIndex");   // image byte that changes
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("value");       // the bits under the mask afterwards
        QTest::addColumn<QString>("gridColumn");
        QTest::addColumn<QString>("gridText");
        // Scan add is kept outside the channel record, at an offset from imagemap::ScanDeleteBits.
        // The other flags share byte 9 of record 12 (16 * 12 + 9), each under its own mask.
        QTest::newRow("scan add") << "cxScan" << imagemap::ScanDeleteBits + 1 << 0x08 << 0 << "Scan Add" << "Add";
        QTest::newRow("busy lock") << "cxBclo" << 16 * 12 + 9 << 0x08 << 0 << "Busy Lock" << "Yes";
        QTest::newRow("compander") << "cxComp" << 16 * 12 + 9 << 0x40 << 0 << "Compander" << "Yes";
        QTest::newRow("scrambler") << "cxScrm" << 16 * 12 + 9 << 0x80 << 0 << "Scrambler" << "Yes";
        QTest::newRow("epilogue") << "cxTxRev" << 16 * 12 + 9 << 0x01 << 0 << "Epilogue" << "Off";
        QTest::newRow("narrow") << "cxWn" << 16 * 12 + 9 << 0x10 << 0 << "W/N" << "Narrow";
        QTest::newRow("low power") << "cxPower" << 16 * 12 + 9 << 0x20 << 0 << "TX Power" << "Low";
    }
    void checkBoxesAndLists()
    {
        QFETCH(QString, control);
        QFETCH(int, byteIndex);
        QFETCH(int, mask);
        QFETCH(int, value);
        QFETCH(QString, gridColumn);
        QFETCH(QString, gridText);
        makeChannel(12, 440.0, 440.0);
        m_window->document()->setCurrentChannel(12);
        QWidget *form = open(cmd::ChannelEdit);
        QWidget *w = field(form, control.toLatin1().constData());
        // A channel made by makeChannel has each of these bits set, and one click or key must
        // clear exactly that bit.
        QVERIFY(image()[byteIndex] & mask);
        if (auto *box = qobject_cast<QCheckBox *>(w)) {
            // Epilogue starts ticked, the others not.
            click(box);
        } else {
            // The lists change with Up: Wide moves to Narrow and High to Low, the items before
            // them.
            w->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(w, Qt::Key_Up);
        }
        QCOMPARE(image()[byteIndex] & mask, value);
        QVERIFY(m_window->document()->isModified());
        // this-> is needed because the fetched QString gridText hides the member function of the
        // same name.
        QCOMPARE(this->gridText(12, gridColumn), gridText);
    }

    // Beat shift has no field behind it: ticking it changes no byte.
    void beatShiftWritesNothing()
    {
        makeChannel(12, 440.0, 440.0);
        m_window->document()->setCurrentChannel(12);
        QWidget *form = open(cmd::ChannelEdit);
        const ImageBytes before = image().Bytes;
        auto *beat = field<QCheckBox>(form, "chpppy");
        click(beat);
        QVERIFY(beat->isChecked());
        QCOMPARE(testsupport::firstDifference(image().Bytes, before), QString());
    }

    void storingWhatWasLoadedChangesNothing()
    {
        change([&](RadioImage &image) {
            testsupport::fillPattern(image);
            // Every memory channel is erased within the pattern, so only channel 13 holds data.
            for (int n = 1; n <= 108; ++n)
                EraseChannel(image, n);
        });
        makeChannel(13, 433.0, 438.0);
        change([&](RadioImage &image) {
            // Bytes 5 to 8 and the flags byte get values that a new channel would not have, and
            // the name holds a space and a '*'.
            putBytes(image.Bytes, 16 * 13 + 5, QByteArray::fromHex("02100120"));
            image[16 * 13 + 9] = 0x5A;
            WriteChannelField(image, 13, FieldName, QStringLiteral("Z9 *"));
        });
        m_window->document()->setCurrentChannel(13);
        QWidget *form = open(cmd::ChannelEdit);
        const ImageBytes before = image().Bytes;
        // Touching a control of the form must leave every byte as loaded, including these unusual
        // ones.
        click(field(form, "chpppy"));
        QCOMPARE(testsupport::firstDifference(image().Bytes, before), QString());
    }

    void spinReachesEveryChannel_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("channel");
        // The channel number spin reaches 108. Typed numbers above that are held at 108, and 0 is
        // held at 1.
        QTest::newRow("inside") << "42" << 42;
        QTest::newRow("above 99") << "105" << 105;
        QTest::newRow("last") << "108" << 108;
        QTest::newRow("above the last") << "200" << 108;
        QTest::newRow("zero") << "0" << 1;
    }
    void spinReachesEveryChannel()
    {
        QFETCH(QString, typed);
        QFETCH(int, channel);
        // makeChannel puts data on the channel that the row expects, so the fields show that
        // channel's frequencies.
        makeChannel(channel, 460.0, 465.0);
        QWidget *form = open(cmd::ChannelEdit);
        auto *spin = field<QSpinBox>(form, "sexd");
        QCOMPARE(spin->maximum(), 108);
        enter(spin, typed);
        QCOMPARE(spin->value(), channel);
        QCOMPARE(m_window->document()->currentChannel(), channel);
        QCOMPARE(field<QLineEdit>(form, "eRx")->text(), QStringLiteral("460.00000"));
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), QStringLiteral("465.00000"));
        // Moving between channels changes the current channel but not the document.
        QVERIFY(!m_window->document()->isModified());
    }

    void spinArrowsStepThroughChannels()
    {
        makeChannel(2, 460.0, 460.0);
        QWidget *form = open(cmd::ChannelEdit);
        auto *spin = field<QSpinBox>(form, "sexd");
        spin->setFocus(Qt::MouseFocusReason);
        // The current channel starts at 1, so the first Up shows channel 2, and the second Up
        // shows the empty channel 3 with TX disabled.
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(m_window->document()->currentChannel(), 2);
        QCOMPARE(field<QLineEdit>(form, "eRx")->text(), QStringLiteral("460.00000"));
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(field<QLineEdit>(form, "eRx")->text(), QString());
        QVERIFY(!field(form, "eTX")->isEnabled());
    }

    // The grid and the editor share the current channel and keep each other up to date.
    void editorFollowsTheGrid()
    {
        makeChannel(104, 455.0, 455.0);
        QWidget *form = open(cmd::ChannelEdit);
        auto *table = m_window->child(cmd::MemoryChannel)->findChild<QTableView *>();
        QVERIFY(table);
        // The user selects the row of channel 104 in the grid.
        table->setCurrentIndex(table->model()->index(103, 1));
        QCOMPARE(m_window->document()->currentChannel(), 104);
        QCOMPARE(field<QSpinBox>(form, "sexd")->value(), 104);
        QCOMPARE(field<QLineEdit>(form, "eRx")->text(), QStringLiteral("455.00000"));
        // A change written by the grid reaches the editor.
        m_window->document()->changeChannel(104, EditName::channelField(104, FieldName), [](RadioImage &image) {
            WriteChannelField(image, 104, FieldName, QStringLiteral("GRID"));
        }, m_window->child(cmd::MemoryChannel));
        QCOMPARE(field<QLineEdit>(form, "cxName")->text(), QStringLiteral("GRID"));
        QCOMPARE(field<QSpinBox>(form, "sexd")->value(), 104);
    }

    void translatedEditor()
    {
        // The language file has a section named after the form, captions under name.Caption and
        // list items under name.index, with CRLF line ends.
        QByteArray ini = "[fInfoEdit]\r\nfInfoEdit.Caption=Kanal\r\nlbRx.Caption=RX [MHz]\r\ntsInfo.Caption=Info\r\n"
                         "cxBclo.Caption=Belegt\r\nbtnClose.Caption=&Zu\r\ncxWn.0=Schmal\r\ncxWn.1=Breit\r\n"
                         "cxRxDcts.0=Kein\r\ncxRxDcts.1=Falsch\r\n";
        QVERIFY(testsupport::writeFile(m_dir->filePath(QStringLiteral("Test.Ini")), ini));
        // LanguageName matches the file's base name, Test. Both settings are made before the
        // editor opens, so its texts come from this file.
        m_context->settings.LanguageName = QStringLiteral("Test");
        m_context->settings.LanguageIndex = 1;
        makeChannel(14, 440.0, 440.0);
        m_window->document()->setCurrentChannel(14);
        QWidget *form = open(cmd::ChannelEdit);
        QCOMPARE(form->windowTitle(), QStringLiteral("Kanal"));
        QCOMPARE(field<QLabel>(form, "lbRx")->text(), QStringLiteral("RX [MHz]"));
        QCOMPARE(field<QTabWidget>(form, "pcInfo")->tabText(0), QStringLiteral("Info"));
        QCOMPARE(field<QCheckBox>(form, "cxBclo")->text(), QStringLiteral("Belegt"));
        QCOMPARE(field<QPushButton>(form, "btnClose")->text(), QStringLiteral("&Zu"));
        QCOMPARE(comboText(field(form, "cxWn")), QStringLiteral("Breit"));
        auto *decode = field<QComboBox>(form, "cxRxDcts");
        // Only the first tone item takes the translation: item 1 stays 67.0, even though the file
        // gives another text for it.
        QCOMPARE(decode->currentText(), QStringLiteral("Kein"));
        QCOMPARE(decode->itemText(1), QStringLiteral("67.0"));
        QVERIFY(!m_window->document()->isModified());
        // Choosing the translated first item is "None".
        enter(decode, QStringLiteral("67"));
        decode->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(decode, Qt::Key_Up);
        QCOMPARE(decode->currentText(), QStringLiteral("Kein"));
        TChannel c;
        QVERIFY(DecodeChannel(image(), 14, c));
        QCOMPARE(c.DecodeTone, 0);
    }

    // ---- the frequency-mode channel editor ----

    void frequencyModeOnANewImage()
    {
        QWidget *form = open(cmd::FreqChannel);
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("fFreqEdit"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Channel Edit"));
        QCOMPARE(qobject_cast<QWidget *>(form->parent())->pos(), QPoint(20, 20));
        QCOMPARE(field<QLabel>(form, "lbRx")->text(), QStringLiteral("Frequency[MHz]"));
        QCOMPARE(field<QLabel>(form, "lbTx")->text(), QStringLiteral("Offset Freq.[MHz]"));
        QCOMPARE(field<QLabel>(form, "lbFreqStep")->text(), QStringLiteral("Freq. Step[KHz]"));
        // A new image gives the frequency-mode channel 400 MHz, no offset, duplex OFF and a 25 kHz
        // step.
        QCOMPARE(field<QLineEdit>(form, "eRx")->text(), QStringLiteral("400.00000"));
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), QStringLiteral("0.00000"));
        auto *duplex = field<QComboBox>(form, "cxDuplex");
        QCOMPARE(duplex->currentText(), QStringLiteral("OFF"));
        QCOMPARE(duplex->itemText(1), QStringLiteral("+Dup"));
        QCOMPARE(duplex->itemText(2), QStringLiteral("-Dup"));
        auto *step = field<QComboBox>(form, "cxFreqStep");
        QCOMPARE(step->currentText(), QStringLiteral(" 25.00"));
        // The step items are padded with leading spaces to six characters; index 0 is 6.25 kHz and
        // index 4 is 100 kHz.
        QCOMPARE(step->itemText(0), QStringLiteral("  6.25"));
        QCOMPARE(step->itemText(4), QStringLiteral("100.00"));
        // This editor has no channel number spin and no name field, scan add is hidden, and every
        // control is enabled.
        QVERIFY(!form->findChild<QSpinBox *>());
        QVERIFY(!form->findChild<QLineEdit *>(QStringLiteral("cxName")));
        QVERIFY(field(form, "cxScan")->isHidden());
        QVERIFY(field(form, "chpppy")->isVisible());
        for (QWidget *w : form->findChildren<QWidget *>())
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!m_window->document()->isModified());
    }

    void frequencyModeFrequency_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("messages");
        QTest::newRow("inside") << "435.0032" << "435.00625" << 0;
        QTest::newRow("above the band") << "500" << "470.00000" << 1;
        QTest::newRow("below the band") << "300" << "400.00000" << 1;
        // Clearing the frequency gives the lower edge, 400, without a message, whereas clearing RX
        // in the memory channel editor erases the channel.
        QTest::newRow("cleared") << "" << "400.00000" << 0;
    }
    void frequencyModeFrequency()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, messages);
        change([&](RadioImage &image) {
            // The channel gets an offset of 1.5 MHz and an RX of 440, and every row must leave the
            // offset unchanged.
            WriteChannelField(image, Vfo, FieldOffset, QStringLiteral("1.5"));
            WriteChannelField(image, Vfo, FieldRxFrequency, QStringLiteral("440"));
        });
        QWidget *form = open(cmd::FreqChannel);
        enter(field(form, "eRx"), typed);
        TEST_STEP(expectRangeMessages(messages));
        QCOMPARE(field<QLineEdit>(form, "eRx")->text(), shown);
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), QStringLiteral("1.50000"));
        TChannel c;
        QVERIFY(DecodeChannel(image(), Vfo, c));
        QCOMPARE(mhzText(c.RxFrequency), shown);
        QCOMPARE(mhzText(c.Offset), QStringLiteral("1.50000"));
        QVERIFY(m_window->document()->isModified());
    }

    void frequencyModeOffset_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("bytes");   // record bytes 3 and 4
        // Bytes 3 and 4 hold the offset in 6.25 kHz units, low byte first. 5 MHz is 800 units,
        // 0x0320, written 20 03; 0.00625 is 1 unit; 70 MHz is 11200 units, 0x2BC0, written c0 2b.
        QTest::newRow("inside") << "5" << "5.00000" << QByteArray("2003");
        QTest::newRow("rounded") << "0.0032" << "0.00625" << QByteArray("0100");
        // 85 is held at 70 without a message, as are all offsets here.
        QTest::newRow("above 70") << "85" << "70.00000" << QByteArray("c02b");
        QTest::newRow("cleared") << "" << "0.00000" << QByteArray("0000");
    }
    void frequencyModeOffset()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QByteArray, bytes);
        QWidget *form = open(cmd::FreqChannel);
        enter(field(form, "eTX"), typed);
        TEST_STEP(expectRangeMessages(0));
        QCOMPARE(field<QLineEdit>(form, "eTX")->text(), shown);
        QCOMPARE(recordBytes(image(), Vfo).mid(3, 2).toHex(), bytes);
        // After the offset is entered, the focus moves on to the decode tone, as it does after TX
        // in the memory channel editor.
        QVERIFY(field(form, "cxRxDcts")->hasFocus());
        QVERIFY(m_window->document()->isModified());
    }

    void frequencyModeDuplex()
    {
        QWidget *form = open(cmd::FreqChannel);
        enter(field(form, "eTX"), QStringLiteral("5"));
        auto *duplex = field<QComboBox>(form, "cxDuplex");
        duplex->setFocus(Qt::MouseFocusReason);
        // Down moves duplex from OFF to +Dup, which is stored at once as 1.
        QTest::keyClick(duplex, Qt::Key_Down);
        QCOMPARE(duplex->currentText(), QStringLiteral("+Dup"));
        TChannel c;
        QVERIFY(DecodeChannel(image(), Vfo, c));
        QCOMPARE(int(c.Duplex), 1);
        QCOMPARE(mhzText(c.Offset), QStringLiteral("5.00000"));
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("400.00000"));
        // Bytes 0 to 2 hold 400 MHz, 64000 units, 0x00FA00, low byte first. Bytes 3 and 4 hold the
        // 5 MHz offset, where byte 4 has 0x40 set beside the 20 03 that frequencyModeOffset sees
        // with duplex OFF.
        QCOMPARE(recordBytes(image(), Vfo).mid(0, 5).toHex(), QByteArray("00fa002043"));
    }

    void frequencyModeStep()
    {
        QWidget *form = open(cmd::FreqChannel);
        auto *step = field<QComboBox>(form, "cxFreqStep");
        step->setFocus(Qt::MouseFocusReason);
        // Up moves from 25.00 to 12.50. The stored step setting is the list index, 1 here, and End
        // gives the last item, index 4.
        QTest::keyClick(step, Qt::Key_Up);
        QCOMPARE(step->currentText(), QStringLiteral(" 12.50"));
        QCOMPARE(int(image()[setting::VfoStep]), 1);
        QVERIFY(m_window->document()->isModified());
        // The channel was stored with what the window shows.
        QCOMPARE(recordBytes(image(), Vfo).mid(0, 3).toHex(), QByteArray("00fa00"));
        QTest::keyClick(step, Qt::Key_End);
        QCOMPARE(int(image()[setting::VfoStep]), 4);
    }

    void frequencyModeKeepsHiddenFieldsAndScanBits()
    {
        change([&](RadioImage &image) {
            testsupport::fillPattern(image);
            // Step setting 3 shows as 50.00. The record gets RX 430 and a zero offset, a zero byte
            // 4, set values in bytes 5 to 8, and a flags byte of 0x2D.
            image[setting::VfoStep] = 3;
            WriteChannelField(image, Vfo, FieldRxFrequency, QStringLiteral("430"));
            WriteChannelField(image, Vfo, FieldOffset, QStringLiteral("0"));
            image[16 * Vfo + 4] = 0;
            putBytes(image.Bytes, 16 * Vfo + 5, QByteArray::fromHex("01020330"));
            image[16 * Vfo + 9] = 0x2D;
        });
        QWidget *form = open(cmd::FreqChannel);
        QCOMPARE(comboText(field(form, "cxFreqStep")), QStringLiteral(" 50.00"));
        const ImageBytes before = image().Bytes;
        click(field(form, "chpppy"));
        // TX stop and VOX went back as they were; the scan bits beyond the memory
        // channels and the name bytes are not written.
        QCOMPARE(testsupport::firstDifference(image().Bytes, before), QString());
        // Busy lock is bit 0x08 of byte 9, and 0x2D has it set, so the click clears it, giving
        // 0x25, and keeps every other bit. The scan byte at ScanDeleteBits + 13 keeps its value.
        click(field(form, "cxBclo"));
        QCOMPARE(int(image()[16 * Vfo + 9]), 0x2D ^ 0x08);
        QCOMPARE(image()[imagemap::ScanDeleteBits + 13], before[imagemap::ScanDeleteBits + 13]);
    }

    void frequencyModeTones()
    {
        // Index 20 is the tone 127.3.
        change([&](RadioImage &image) { WriteChannelField(image, Vfo, FieldDecodeTone, QStringLiteral("20")); });
        QWidget *form = open(cmd::FreqChannel);
        auto *decode = field<QComboBox>(form, "cxRxDcts");
        QCOMPARE(decode->currentText(), QStringLiteral("127.3"));
        // D143N is not in the list, so both the stored tone and the shown text stay. D025I is in
        // the encode list at 158.
        enter(decode, QStringLiteral("D143N"));
        QCOMPARE(decode->currentText(), QStringLiteral("127.3"));
        enter(field(form, "cxTxDcts"), QStringLiteral("D025I"));
        TChannel c;
        QVERIFY(DecodeChannel(image(), Vfo, c));
        QCOMPARE(c.DecodeTone, 20);
        QCOMPARE(c.EncodeTone, 158);
    }

    // ---- batch edit ----

    void batchOpensWithItsDefaults()
    {
        // With a 134 to 174 MHz band, both begin boxes open at its lower edge, 134.
        setBand(134.0, 174.0);
        QWidget *form = open(cmd::BatchEdit);
        QVERIFY(form);
        QCOMPARE(form->objectName(), QStringLiteral("fBatch"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Batch Channel Edit"));
        auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        QCOMPARE(frame->pos(), QPoint(20, 20));
        // Unlike the channel editors' frames, this frame has no minimise button.
        QVERIFY(!(frame->windowFlags() & Qt::WindowMinimizeButtonHint));
        // The defaults are: all channels, begin frequencies at the band's lower edge, steps and
        // excursion at 0, tone None with space 0, High, Wide, and epilogue ticked.
        QVERIFY(field<QRadioButton>(form, "cxAll")->isChecked());
        QCOMPARE(field<QSpinBox>(form, "cxFrom")->value(), 1);
        QCOMPARE(field<QSpinBox>(form, "cxTo")->value(), 108);
        QCOMPARE(field<QLineEdit>(form, "cxRx_freq")->text(), QStringLiteral("134.00000"));
        QCOMPARE(field<QLineEdit>(form, "cxTx_Freq")->text(), QStringLiteral("134.00000"));
        for (const char *name : {"cxRx_Step", "cxExc_Freq", "cxTx_step"})
            QCOMPARE(field<QLineEdit>(form, name)->text(), QStringLiteral("0.00000"));
        QCOMPARE(field<QLineEdit>(form, "cxRx_Dcts_step")->text(), QStringLiteral("0"));
        QCOMPARE(comboText(field(form, "cxRx_Dcts")), QStringLiteral("None"));
        QCOMPARE(qobject_cast<QComboBox *>(field(form, "cxTx_Dcts"))->count(), ToneCount);
        // This tone list cannot be edited, unlike the editors' tone boxes.
        QVERIFY(!qobject_cast<QComboBox *>(field(form, "cxRx_Dcts"))->isEditable());
        QCOMPARE(comboText(field(form, "cxPower")), QStringLiteral("High"));
        QCOMPARE(comboText(field(form, "cxWn")), QStringLiteral("Wide"));
        QVERIFY(field<QCheckBox>(form, "cxTxRev")->isChecked());
        QVERIFY(field(form, "cxVox")->isHidden());
        // These are the default choices of the radio button groups.
        for (const char *name : {"cxRx_asc", "cxTx_def", "cxDup_add", "cxTx_asc", "cxRx_Dcts_asc", "cxTx_Dcts_def",
                                 "cxTx_Dcts_asc"})
            QVERIFY2(field<QRadioButton>(form, name)->isChecked(), name);
        // The range, excursion and own-TX controls stay disabled until their mode is chosen, and
        // the TX tone controls stay disabled until cxTx_Dcts_self is chosen.
        for (const char *name : {"cxFrom", "cxTo", "cxExc_Freq", "cxDup_add", "cxTx_Freq", "cxTx_step", "cxTx_asc",
                                 "cxTx_ran", "cxTx_Dcts", "cxTx_Dcts_step", "cxTx_Dcts_dec"})
            QVERIFY2(!field(form, name)->isEnabled(), name);
        for (const char *name : {"cxClear", "cxRx_Dcts", "cxRx_Dcts_step", "cxRx_Ran", "cxName", "cxUse_Chs"})
            QVERIFY2(field(form, name)->isEnabled(), name);
    }

    void batchEnablingRules_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        // Each row clicks its buttons in order, then checks the controls that must be enabled and
        // those that must be disabled; an empty list checks nothing.
        QTest::newRow("channel range") << QStringList{"cxChs"} << QStringList{"cxFrom", "cxTo"} << QStringList{};
        QTest::newRow("back to all") << QStringList{"cxChs", "cxAll"} << QStringList{} << QStringList{"cxFrom", "cxTo"};
        // Excursion mode enables the excursion and its direction and disables the own TX sequence;
        // cxTx_Self does the reverse.
        QTest::newRow("excursion") << QStringList{"cxTx_Exc"} << QStringList{"cxExc_Freq", "cxDup_add", "cxDup_Dec"}
                                   << QStringList{"cxTx_Freq", "cxTx_step", "cxTx_asc", "cxTx_dec"};
        QTest::newRow("TX begin") << QStringList{"cxTx_Self"} << QStringList{"cxTx_Freq", "cxTx_step", "cxTx_asc", "cxTx_dec"}
                                  << QStringList{"cxExc_Freq", "cxDup_Dec"};
        // A random RX tone disables the tone, space and direction of the RX sequence, while the
        // random box itself stays enabled.
        QTest::newRow("random RX tone") << QStringList{"cxRx_Ran"} << QStringList{"cxRx_Ran"}
                                        << QStringList{"cxRx_Dcts", "cxRx_Dcts_step", "cxRx_Dcts_asc", "cxRx_Dcts_dec"};
        QTest::newRow("TX tone begin") << QStringList{"cxTx_Dcts_self"}
                                       << QStringList{"cxTx_ran", "cxTx_Dcts", "cxTx_Dcts_step", "cxTx_Dcts_asc"}
                                       << QStringList{};
        QTest::newRow("random TX tone") << QStringList{"cxTx_Dcts_self", "cxTx_ran"} << QStringList{"cxTx_ran"}
                                        << QStringList{"cxTx_Dcts", "cxTx_Dcts_step", "cxTx_Dcts_asc", "cxTx_Dcts_dec"};
        // Going back to the default TX tone disables the TX tone controls again.
        QTest::newRow("TX tone default again") << QStringList{"cxTx_Dcts_self", "cxTx_Dcts_def"} << QStringList{}
                                               << QStringList{"cxTx_ran", "cxTx_Dcts", "cxTx_Dcts_step"};
        // Clear data leaves the RX begin and the RX tone enabled.
        QTest::newRow("clear data") << QStringList{"cxClear"} << QStringList{"cxRx_freq", "cxRx_Dcts"} << QStringList{};
    }
    void batchEnablingRules()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        QWidget *form = open(cmd::BatchEdit);
        for (const QString &name : clicks)
            click(field(form, name.toLatin1().constData()));
        for (const QString &name : enabled)
            QVERIFY2(field(form, name.toLatin1().constData())->isEnabled(), qPrintable(name));
        for (const QString &name : disabled)
            QVERIFY2(!field(form, name.toLatin1().constData())->isEnabled(), qPrintable(name));
    }

    void batchFrequencyBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Begin boxes are bound to the band, here 134 to 174, and rounded onto the grid; step and
        // excursion boxes are bound to 0 to 70. The results match ClampToBox and FrequencyBoxText
        // in tst_channeledit.cpp, and non-numeric or empty text gives the lower bound.
        QTest::newRow("begin inside") << "cxRx_freq" << "146.0032" << "146.00625";
        QTest::newRow("begin above") << "cxRx_freq" << "200" << "174.00000";
        QTest::newRow("begin below") << "cxTx_Freq" << "100" << "134.00000";
        QTest::newRow("begin not a number") << "cxRx_freq" << "1.4.6" << "134.00000";
        QTest::newRow("begin cleared") << "cxTx_Freq" << "" << "134.00000";
        QTest::newRow("step") << "cxRx_Step" << ".025" << "0.02500";
        QTest::newRow("step above 70") << "cxTx_step" << "80" << "70.00000";
        QTest::newRow("excursion") << "cxExc_Freq" << "5.0031" << "5.00000";
        QTest::newRow("excursion cleared") << "cxExc_Freq" << "" << "0.00000";
        // Letters, ',', '-' and '+' are dropped, so "0a,-.0+5" arrives as "0.05".
        QTest::newRow("keys") << "cxRx_Step" << "0a,-.0+5" << "0.05000";
    }
    void batchFrequencyBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        setBand(134.0, 174.0);
        QWidget *form = open(cmd::BatchEdit);
        // cxExc_Freq needs excursion mode, and the TX begin and step boxes need cxTx_Self, so the
        // modes are tried in turn until the box is enabled. Boxes that are already enabled get no
        // click.
        for (const char *mode : {"cxTx_Exc", "cxTx_Self"}) {
            if (!field(form, box.toLatin1().constData())->isEnabled())
                click(field(form, mode));
        }
        enter(field(form, box.toLatin1().constData()), typed);
        QCOMPARE(field<QLineEdit>(form, box.toLatin1().constData())->text(), shown);
        // Typing in a batch box shows no message and changes nothing in the image; only OK writes.
        QVERIFY(m_messages->messages.isEmpty());
        QVERIFY(!m_window->document()->isModified());
    }

    void batchRangeBoxes()
    {
        QWidget *form = open(cmd::BatchEdit);
        click(field(form, "cxChs"));
        auto *from = field<QSpinBox>(form, "cxFrom");
        auto *to = field<QSpinBox>(form, "cxTo");
        // To is held at 108, the last channel.
        enter(to, QStringLiteral("500"));
        QCOMPARE(to->value(), 108);
        enter(to, QStringLiteral("50"));
        // From is held at To, so 60 becomes 50, while To can still go below From;
        // batchReversedRangeWritesNothing shows what OK does then.
        enter(from, QStringLiteral("60"));
        QCOMPARE(from->value(), 50);
        // "To" may go below "From".
        enter(to, QStringLiteral("5"));
        QCOMPARE(to->value(), 5);
        QCOMPARE(from->value(), 50);
    }

    void batchFillsTheBand()
    {
        setBand(134.0, 174.0);
        QWidget *form = open(cmd::BatchEdit);
        // RX begins at 146 and steps by 0.025, and the name is upper-cased on entry.
        enter(field(form, "cxRx_freq"), QStringLiteral("146"));
        enter(field(form, "cxRx_Step"), QStringLiteral("0.025"));
        enter(field(form, "cxName"), QStringLiteral("rpt"));
        QCOMPARE(field<QLineEdit>(form, "cxName")->text(), QStringLiteral("RPT"));
        // Busy lock is ticked, and power moves from High to Low with Up.
        click(field(form, "cxBclo"));
        auto *power = field<QComboBox>(form, "cxPower");
        power->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(power, Qt::Key_Up);
        click(field(form, "btnOk"));

        QVERIFY(m_window->document()->isModified());
        // OK writes but leaves the batch window open.
        QVERIFY(m_window->child(cmd::BatchEdit));
        const QStringList rx = {"146.00000", "146.02500", "146.05000"};
        TChannel c;
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(DecodeChannel(image(), n, c));
            QCOMPARE(mhzText(c.RxFrequency), rx.at(n - 1));
            QCOMPARE(mhzText(c.TxFrequency), rx.at(n - 1));
            QCOMPARE(c.DecodeTone, 0);
            QCOMPARE(c.EncodeTone, 0);
            QCOMPARE(c.Name, QStringLiteral("RPT"));
            QCOMPARE(int(c.TxPower), 0);
            QCOMPARE(int(c.BusyLock), 0);
            QCOMPARE(int(c.Epilogue), 1);
            QCOMPARE(int(c.Vox), 1);
            // Scan add is not chosen in the form, so ScanDelete stays 1.
            QCOMPARE(int(c.ScanDelete), 1);
            QCOMPARE(gridText(n, "RX Frequency"), rx.at(n - 1));
            QCOMPARE(gridText(n, "Busy Lock"), QStringLiteral("Yes"));
        }
        QVERIFY(DecodeChannel(image(), 108, c));
        // Channel 108 lies 107 steps from channel 1: 146 + 107 × 0.025 = 148.675. For the flags
        // byte of channel 1 checked next, 0xDF & ~0x08 = 0xD7: starting from 0xFF, low power
        // clears 0x20 and busy lock clears 0x08, the masks of checkBoxesAndLists.
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("148.67500"));
        QCOMPARE(gridText(108, "Name"), QStringLiteral("RPT"));
        // The flags byte of a new channel: TX stop stays "No" from the erased record.
        QCOMPARE(int(image()[16 * 1 + 9]), 0xDF & ~0x08);
    }

    void batchStopsAtTheBandEdge()
    {
        QWidget *form = open(cmd::BatchEdit);
        click(field(form, "cxChs"));
        // Channels 1 to 4 in 0.0625 steps from 469.9 stop at 469.9625, as in
        // batchStopsAtTheBandEdges, while 469.9 + 5 is held at 470 for every TX.
        enter(field(form, "cxTo"), QStringLiteral("4"));
        enter(field(form, "cxRx_freq"), QStringLiteral("469.9"));
        enter(field(form, "cxRx_Step"), QStringLiteral("0.0625"));
        click(field(form, "cxTx_Exc"));
        enter(field(form, "cxExc_Freq"), QStringLiteral("5"));
        click(field(form, "btnOk"));
        const QStringList rx = {"469.90000", "469.96250", "469.96250", "469.96250"};
        TChannel c;
        for (int n = 1; n <= 4; ++n) {
            QVERIFY(DecodeChannel(image(), n, c));
            QCOMPARE(mhzText(c.RxFrequency), rx.at(n - 1));
            QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("470.00000"));
        }
        // Channel 5 lies outside the range and stays empty.
        QVERIFY(IsChannelEmpty(image(), 5));

        // cxDup_Dec subtracts the excursion: 468 − 5 = 463, which puts TX below RX and gives
        // duplex 2.
        click(field(form, "cxDup_Dec"));
        enter(field(form, "cxRx_freq"), QStringLiteral("468"));
        click(field(form, "btnOk"));
        QVERIFY(DecodeChannel(image(), 1, c));
        QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("463.00000"));
        QCOMPARE(int(c.Duplex), 2);
    }

    void batchToneSequences_data()
    {
        QTest::addColumn<int>("begin");
        QTest::addColumn<QString>("space");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("ascending") << 1 << "2" << false << QList<int>{1, 3, 5, 7, 9};
        QTest::newRow("descending") << 5 << "2" << true << QList<int>{5, 3, 1, 0, 0};
    }
    void batchToneSequences()
    {
        QFETCH(int, begin);
        QFETCH(QString, space);
        QFETCH(bool, descending);
        QFETCH(QList<int>, expected);
        QWidget *form = open(cmd::BatchEdit);
        enter(field(form, "cxRx_freq"), QStringLiteral("440"));
        auto *tone = field<QComboBox>(form, "cxRx_Dcts");
        tone->setFocus(Qt::MouseFocusReason);
        // Each Down moves one item on from None at index 0, so begin presses reach index begin.
        for (int i = 0; i < begin; ++i)
            QTest::keyClick(tone, Qt::Key_Down);
        QCOMPARE(tone->currentIndex(), begin);
        enter(field(form, "cxRx_Dcts_step"), space);
        if (descending)
            click(field(form, "cxRx_Dcts_dec"));
        click(field(form, "btnOk"));
        TChannel c;
        for (int k = 0; k < expected.size(); ++k) {
            QVERIFY(DecodeChannel(image(), k + 1, c));
            QCOMPARE(c.DecodeTone, expected.at(k));
            // "Default" TX tone follows the RX tone.
            QCOMPARE(c.EncodeTone, expected.at(k));
        }
        QVERIFY(DecodeChannel(image(), 108, c));
        // Ascending, channel 108 gets 1 + 2 × 107 = 215; descending clamps it at 0.
        QCOMPARE(c.DecodeTone, descending ? 0 : 215);
        // The grid shows channel 2's decode tone as its tone text.
        QCOMPARE(gridText(2, "QT/DQT Dec"), ToneText(expected.at(1)));
    }

    void batchRandomTonesStayInTheList()
    {
        QWidget *form = open(cmd::BatchEdit);
        enter(field(form, "cxRx_freq"), QStringLiteral("440"));
        // The TX tone is switched to its own setting first, since cxTx_ran stays disabled until
        // then.
        click(field(form, "cxRx_Ran"));
        click(field(form, "cxTx_Dcts_self"));
        click(field(form, "cxTx_ran"));
        click(field(form, "btnOk"));
        QSet<int> tones;
        TChannel c;
        for (int n = 1; n <= 108; ++n) {
            QVERIFY(DecodeChannel(image(), n, c));
            // Indices stay within 0 to 261, as the bound of 262 in tst_channeledit's
            // batchRandomTones allows, so the last index, 262, is never drawn.
            QVERIFY(c.DecodeTone >= 0 && c.DecodeTone <= 261);
            QVERIFY(c.EncodeTone >= 0 && c.EncodeTone <= 261);
            tones << c.DecodeTone << c.EncodeTone;
        }
        // 216 draws from 262 tones do not all fall on a handful.
        QVERIFY(tones.size() > 20);
    }

    void batchRefusesASpaceThatIsNotWhole_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("greyedOut");
        // The tone space must be a whole number: a fraction, an empty box and ".." are refused
        // when OK is pressed.
        QTest::newRow("fraction") << "cxRx_Dcts_step" << "2.5" << false;
        QTest::newRow("empty") << "cxRx_Dcts_step" << "" << false;
        QTest::newRow("points") << "cxTx_Dcts_step" << ".." << false;
        // Ticking Random disables the RX space box, so the focus cannot return to it, yet the
        // message is still shown.
        QTest::newRow("fraction left in a box Random greys out") << "cxRx_Dcts_step" << "2.5" << true;
    }
    void batchRefusesASpaceThatIsNotWhole()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, greyedOut);
        QWidget *form = open(cmd::BatchEdit);
        // cxTx_Dcts_self enables the TX space box that the ".." row types into.
        click(field(form, "cxTx_Dcts_self"));
        enter(field(form, box.toLatin1().constData()), typed);
        if (greyedOut)
            click(field(form, "cxRx_Ran"));
        const ImageBytes before = image().Bytes;
        click(field(form, "btnOk"));
        QCOMPARE(testsupport::firstDifference(image().Bytes, before), QString());
        QVERIFY(!m_window->document()->isModified());
        // The refusal is said, also where the focus cannot point at the box.
        QCOMPARE(m_messages->messages.size(), 1);
        // The message quotes the refused text as typed, empty text included. Nothing is written,
        // the box keeps its text, and it gets the focus unless it is disabled.
        QCOMPARE(m_messages->messages[0].text, QStringLiteral("'%1' is not a valid integer value").arg(typed));
        QCOMPARE(field(form, box.toLatin1().constData())->hasFocus(), !greyedOut);
        QCOMPARE(field<QLineEdit>(form, box.toLatin1().constData())->text(), typed);
    }

    void batchReversedRangeWritesNothing()
    {
        QWidget *form = open(cmd::BatchEdit);
        click(field(form, "cxChs"));
        enter(field(form, "cxFrom"), QStringLiteral("10"));
        enter(field(form, "cxTo"), QStringLiteral("5"));
        const ImageBytes before = image().Bytes;
        click(field(form, "btnOk"));
        QCOMPARE(testsupport::firstDifference(image().Bytes, before), QString());
    }

    void batchClearsEveryChannel()
    {
        // Data goes on channels 1, 8, 15 and so on, up to 106.
        for (int n = 1; n <= 108; n += 7)
            makeChannel(n, 440.0, 445.0);
        QWidget *form = open(cmd::BatchEdit);
        // Clear data with all channels selected erases every record, not only those with data.
        click(field(form, "cxClear"));
        click(field(form, "btnOk"));
        for (int n = 1; n <= 108; ++n) {
            QVERIFY(IsChannelEmpty(image(), n));
            QCOMPARE(recordBytes(image(), n), QByteArray(16, char(0xFF)));
            QCOMPARE(gridText(n, "RX Frequency"), QString());
        }
    }

    void batchNamesChannelsByNumber()
    {
        QWidget *form = open(cmd::BatchEdit);
        enter(field(form, "cxName"), QStringLiteral("x"));
        // Naming by channel number overrides the typed name "x".
        click(field(form, "cxUse_Chs"));
        click(field(form, "btnOk"));
        QCOMPARE(gridText(7, "Name"), QStringLiteral("7"));
        QCOMPARE(gridText(100, "Name"), QStringLiteral("100"));
        // Channel 100's name is its three digits, stored as 01 00 00 and followed by three 0xFF
        // bytes.
        QCOMPARE(recordBytes(image(), 100).mid(10).toHex(), QByteArray("010000ffffff"));
    }

    void batchChangesAreOfferedForSaving()
    {
        QWidget *form = open(cmd::BatchEdit);
        // OK with the default plan writes and marks the document modified; Cancel then closes the
        // window without undoing that change.
        click(field(form, "btnOk"));
        QVERIFY(m_window->document()->isModified());
        field<QPushButton>(form, "btnCancel")->click();
        QTRY_VERIFY(!m_window->child(cmd::BatchEdit));
        // Closing asks the exit question and then the save question, since the document is
        // modified; the list answers Yes to the first and No to the second.
        m_messages->answers = {MsgYes, MsgNo};
        m_window->close();
        QCOMPARE(messageTexts(), QStringList({m_context->texts.ExitProgram, m_context->texts.SaveProgram}));
    }

    // ---- every editor window ----

    // Escape closes the window as its Close (or Cancel) button does, wherever the
    // keyboard is in it, and changes nothing.
    void escapeClosesTheWindow_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("focus");
        // Short names for the commands the rows open.
        const int edit = cmd::ChannelEdit, freq = cmd::FreqChannel, batch = cmd::BatchEdit, fm = cmd::FmInformation;
        QTest::newRow("channel edit, channel number") << edit << "sexd";
        QTest::newRow("channel edit, RX") << edit << "eRx";
        QTest::newRow("channel edit, tone") << edit << "cxTxDcts";
        QTest::newRow("channel edit, list") << edit << "cxPower";
        QTest::newRow("channel edit, name") << edit << "cxName";
        QTest::newRow("channel edit, check box") << edit << "cxScan";
        QTest::newRow("channel edit, Close") << edit << "btnClose";
        QTest::newRow("freq. channel, frequency") << freq << "eRx";
        QTest::newRow("freq. channel, duplex") << freq << "cxDuplex";
        QTest::newRow("freq. channel, tone") << freq << "cxRxDcts";
        QTest::newRow("batch edit, range") << batch << "cxAll";
        QTest::newRow("batch edit, frequency") << batch << "cxRx_freq";
        QTest::newRow("batch edit, tone") << batch << "cxRx_Dcts";
        QTest::newRow("batch edit, name") << batch << "cxName";
        QTest::newRow("batch edit, Ok") << batch << "btnOk";
        QTest::newRow("FM, frequency") << fm << "eRx";
        QTest::newRow("FM, volume") << fm << "cxFMVol";
        // The radio information and optional function windows must close on Escape too.
        QTest::newRow("radio information, serial number") << int(cmd::RadioInformation) << "cxSerial";
        QTest::newRow("optional function, list") << int(cmd::OptionalFunction) << "cxSQL";
    }
    void escapeClosesTheWindow()
    {
        QFETCH(int, command);
        QFETCH(QString, focus);
        makeChannel(10, 440.0, 445.0);
        m_window->document()->setCurrentChannel(10);
        auto *mdi = m_window->findChild<QMdiArea *>(QStringLiteral("mdiClient"));
        // The frame count before the window opens; Escape must bring it back to this number.
        const qsizetype before = mdi->subWindowList().size();
        QWidget *form = open(command);
        QVERIFY(form);
        // The document is marked unmodified after opening, so the check below covers only what
        // Escape does.
        m_window->document()->setModified(false);
        const ImageBytes bytes = image().Bytes;
        QWidget *w = field(form, focus.toLatin1().constData());
        QVERIFY(w);
        w->setFocus(Qt::TabFocusReason);
        // The focus must lie inside the main window, since the MDI children have it as their
        // top-level window.
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == m_window.get());
        escape();
        QTRY_VERIFY(!m_window->child(command));
        // QTRY lets the event loop run until the frame is removed.
        QTRY_COMPARE(mdi->subWindowList().size(), before);
        QCOMPARE(testsupport::firstDifference(image().Bytes, bytes), QString());
        QVERIFY(!m_window->document()->isModified());
        QVERIFY(m_messages->messages.isEmpty());
        // The main window stays, and so does the keyboard in it.
        QVERIFY(m_window->isVisible());
    }

    // A field with a typed entry not yet taken, or a cell being edited, takes the
    // first Escape: it shows again what it showed, and nothing is stored. The
    // second Escape closes the window.
    void escapeInAFieldBeingEdited_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("typed");
        const int edit = cmd::ChannelEdit, freq = cmd::FreqChannel, batch = cmd::BatchEdit, fm = cmd::FmInformation;
        QTest::newRow("channel edit, RX") << edit << "eRx" << "441";
        QTest::newRow("channel edit, TX") << edit << "eTX" << "446";
        QTest::newRow("channel edit, channel number") << edit << "sexd" << "5";
        QTest::newRow("channel edit, tone") << edit << "cxRxDcts" << "88";
        QTest::newRow("freq. channel, offset") << freq << "eTX" << "5";
        QTest::newRow("freq. channel, tone") << freq << "cxTxDcts" << "D02";
        QTest::newRow("batch edit, frequency") << batch << "cxRx_freq" << "441";
        QTest::newRow("batch edit, channel from") << batch << "cxFrom" << "7";
        QTest::newRow("FM, frequency") << fm << "eRx" << "88.1";
        QTest::newRow("FM, channel cell") << fm << "gvData" << "88.1";
    }
    void escapeInAFieldBeingEdited()
    {
        QFETCH(int, command);
        QFETCH(QString, focus);
        QFETCH(QString, typed);
        makeChannel(10, 440.0, 445.0);
        m_window->document()->setCurrentChannel(10);
        // FM channel 0 holds 100.0, which its table cell shows as 100.00000.
        change([](RadioImage &image) { QVERIFY(WriteFmChannel(image, 0, QStringLiteral("100.0"))); });
        QWidget *form = open(command);
        QVERIFY(form);
        m_window->document()->setModified(false);
        const ImageBytes bytes = image().Bytes;
        QWidget *w = field(form, focus.toLatin1().constData());
        QVERIFY(w);
        // In batch edit the range spin boxes stay disabled until cxChs is chosen.
        if (command == cmd::BatchEdit && qobject_cast<QSpinBox *>(w))
            field<QRadioButton>(form, "cxChs")->click();   // the range boxes are enabled with it
        QString before;
        if (auto *cells = qobject_cast<QTableWidget *>(w)) {
            // The FM channel table is on page 1. A key typed on cell (0, 1) opens the cell's
            // editor, which takes the focus from the table.
            field<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
            before = cells->item(0, 1)->text();
            QCOMPARE(before, QStringLiteral("100.00000"));
            cells->setFocus(Qt::TabFocusReason);
            cells->setCurrentCell(0, 1);
            QTest::keyClicks(cells, typed);   // a key opens the cell's editor
            QVERIFY(QApplication::focusWidget() != cells);
        } else {
            before = shownText(w);
            typeInto(w, typed);
            // The typed text must be showing, so that the first Escape has something to undo.
            QVERIFY(shownText(w) != before);
        }
        escape();
        // The first Escape keeps the window open: it restores the shown text, or it closes the
        // cell editor and returns the focus to the table.
        QVERIFY(m_window->child(command));
        if (auto *cells = qobject_cast<QTableWidget *>(w)) {
            QCOMPARE(cells->item(0, 1)->text(), before);
            QCOMPARE(QApplication::focusWidget(), w);
        } else {
            QCOMPARE(shownText(w), before);
        }
        QCOMPARE(testsupport::firstDifference(image().Bytes, bytes), QString());
        QVERIFY(!m_window->document()->isModified());
        // The second Escape closes the window, and still nothing has been written.
        escape();
        QTRY_VERIFY(!m_window->child(command));
        QCOMPARE(testsupport::firstDifference(image().Bytes, bytes), QString());
        QVERIFY(m_messages->messages.isEmpty());
    }

    void closeButtonClosesTheFrame_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("button");
        QTest::newRow("memory channel editor, Close") << int(cmd::ChannelEdit) << "btnClose";
        QTest::newRow("frequency-mode editor, Close") << int(cmd::FreqChannel) << "btnClose";
        QTest::newRow("batch edit, Cancel") << int(cmd::BatchEdit) << "btnCancel";
        QTest::newRow("FM radio, Close") << int(cmd::FmInformation) << "btnCancel";
    }

    // The window's own button closes the window with its frame: no empty frame with
    // the window's caption stays behind, and opening it again makes one window again.
    void closeButtonClosesTheFrame()
    {
        QFETCH(int, command);
        QFETCH(QString, button);
        auto *mdi = m_window->findChild<QMdiArea *>(QStringLiteral("mdiClient"));
        QVERIFY(mdi);
        // Counts frames left without a widget, which a close that removed only the form would
        // leave behind.
        const auto emptyFrames = [mdi] {
            int empty = 0;
            for (QMdiSubWindow *frame : mdi->subWindowList())
                empty += frame->widget() ? 0 : 1;
            return empty;
        };
        // Only the grid's frame exists before the editor opens.
        const qsizetype before = mdi->subWindowList().size();   // the grid
        // The second round checks that reopening after a close makes exactly one window again.
        for (int round = 1; round <= 2; ++round) {
            QWidget *form = open(command);
            QVERIFY(form);
            QCOMPARE(mdi->subWindowList().size(), before + 1);
            const QString caption = form->windowTitle();
            auto *pressed = field<QPushButton>(form, button.toLatin1().constData());
            QVERIFY(pressed);
            // From the keyboard: the button takes the focus, Space presses it.
            pressed->setFocus(Qt::TabFocusReason);
            // Space presses the focused button from the keyboard.
            QTest::keyClick(pressed, Qt::Key_Space);
            QTRY_VERIFY(!m_window->child(command));
            QTRY_COMPARE(mdi->subWindowList().size(), before);
            QCOMPARE(emptyFrames(), 0);
            // No frame may be left with the closed window's caption.
            for (QMdiSubWindow *frame : mdi->subWindowList())
                QVERIFY2(frame->windowTitle() != caption, qPrintable(caption));
        }
    }
};

QTEST_MAIN(TestChannelEditors)
#include "tst_channeleditors.moc"
