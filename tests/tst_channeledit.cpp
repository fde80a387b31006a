// The editing rules shared by the channel grid, the editors and ze4k-cli.
#include "testsupport.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/batch.h"
#include "image/tones.h"
#include "image/numbers.h"
#include <QTest>

using testsupport::testImage;

// Checks the channel editing rules on the shared test image without any window; each slot checks
// one rule through the image bytes or the decoded TChannel.
class TestChannelEdit : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Puts the shared image back to its starting state before every test. Later rows that expect
    // the 400 and 470 MHz band edges rely on this reset after batchFillsASequence and
    // batchTxIsHeldToReach widen the band.
    void init() { testsupport::freshImage(); }

    void checkFrequency_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("problem");
        QTest::addColumn<double>("value");
        // The rows show the band edges of the fresh image, 400 and 470 MHz. In-band text comes
        // back as its own value, and the lower edge itself counts as inside.
        QTest::newRow("inside") << "435.5" << int(FrequencyCheck::InBand) << 435.5;
        QTest::newRow("lower edge") << "400" << int(FrequencyCheck::InBand) << 400.0;
        // 470.00625 is one 6.25 kHz step above the upper edge, so it is already out and the value
        // falls back to the edge, 470. Text below the band gets the lower edge.
        QTest::newRow("above") << "470.00625" << int(FrequencyCheck::AboveBand) << 470.0;
        QTest::newRow("below") << "145" << int(FrequencyCheck::BelowBand) << 400.0;
        // Text that is not a number, empty text included, comes back as the upper edge in this
        // grid check. editorFrequency_data shows that the editors use the lower edge instead.
        QTest::newRow("not a number") << "4x0" << int(FrequencyCheck::NotNumber) << 470.0;
        QTest::newRow("empty") << "" << int(FrequencyCheck::NotNumber) << 470.0;
    }
    void checkFrequency()
    {
        QFETCH(QString, text);
        QFETCH(int, problem);
        QFETCH(double, value);
        // Both the kind of problem and the replacement value come from one call, so both are
        // compared.
        const FrequencyCheck check = CheckFrequency(testImage(), text);
        QCOMPARE(int(check.problem), problem);
        QCOMPARE(check.value, value);
    }

    void newChannelGetsTheGridValues()
    {
        // The pattern gives byte i the value 0x5A ^ (i * 7), cut to 8 bits, as the checks below
        // compute it, so a stray write into a neighbouring record shows up.
        testsupport::fillPattern(testImage());
        WriteChannelField(testImage(), 7, FieldRxFrequency, QString());   // erase: record all 0xFF, empty bit set
        // RoundFrequency puts 435.0032 on the 6.25 kHz grid: 435.0032 / 0.00625 = 69600.512 steps,
        // which rounds up to 69601 steps, 435.00625 MHz. Setting RX on the erased record creates
        // the channel whose values are checked below.
        SetChannelRx(testImage(), 7, RoundFrequency(0, 435.0032));
        TChannel c;
        QVERIFY(DecodeChannel(testImage(), 7, c));
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("435.00625"));
        // A new channel is simplex: TX equals RX and duplex is 0.
        QCOMPARE(c.TxFrequency, c.RxFrequency);
        QCOMPARE(int(c.Duplex), 0);
        QCOMPARE(c.DecodeTone, 0);
        QCOMPARE(c.EncodeTone, 0);
        // Every flag field of a new record reads 1. The editor tests show the sense differs by
        // field: busy lock and scan add read as off, epilogue as on.
        QCOMPARE(int(c.TxStop), 1);
        QCOMPARE(int(c.TxPower), 1);
        QCOMPARE(int(c.Bandwidth), 1);
        QCOMPARE(int(c.ScanDelete), 1);
        QCOMPARE(int(c.Compander), 1);
        QCOMPARE(int(c.Scrambler), 1);
        QCOMPARE(int(c.BusyLock), 1);
        QCOMPARE(int(c.Epilogue), 1);
        QCOMPARE(c.Name, QString());
        // Neighbouring records are untouched.
        QCOMPARE(testImage()[16 * 6 + 15], std::uint8_t(0x5A ^ ((16 * 6 + 15) * 7)));
        // Record n starts at byte 16 * n. The line above checks the last byte of record 6, and
        // this line checks the first byte of record 8, on either side of the rewritten record 7.
        QCOMPARE(testImage()[16 * 8], std::uint8_t(0x5A ^ ((16 * 8) * 7)));
    }

    void rxChangeKeepsTx()
    {
        // RX goes first, since TX on an empty channel writes nothing
        // (txOfAnEmptyChannelWritesNothing). Changing RX from 440 to 441 keeps TX at 445, which
        // lies 4 MHz above, so duplex is 1.
        SetChannelRx(testImage(), 3, 440.0);
        SetChannelTx(testImage(), 3, 445.0);
        SetChannelRx(testImage(), 3, 441.0);
        TChannel c;
        QVERIFY(DecodeChannel(testImage(), 3, c));
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("441.00000"));
        QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("445.00000"));
        QCOMPARE(int(c.Duplex), 1);
        // Moving RX to 450 leaves the kept TX of 445 below it, so duplex becomes 2 and the offset
        // is 450 − 445 = 5 MHz.
        SetChannelRx(testImage(), 3, 450.0);
        QVERIFY(DecodeChannel(testImage(), 3, c));
        QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("445.00000"));
        QCOMPARE(int(c.Duplex), 2);
        QCOMPARE(mhzText(c.Offset), QStringLiteral("5.00000"));
    }

    void txIsRoundedToTheGrid()
    {
        SetChannelRx(testImage(), 1, 440.0);
        // 440.0032 is 0.0032 MHz above 440. That is more than half a 6.25 kHz step (0.003125), so
        // TX rounds up one step to 440.00625, as RX does.
        SetChannelTx(testImage(), 1, 440.0032);
        TChannel c;
        QVERIFY(DecodeChannel(testImage(), 1, c));
        QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("440.00625"));
    }

    void txOfAnEmptyChannelWritesNothing()
    {
        // Channel 5 is empty here, and TX alone does not create a channel, so the whole image must
        // compare equal afterwards.
        const ImageBytes before = testImage().Bytes;
        SetChannelTx(testImage(), 5, 440.0);
        QVERIFY(testImage().Bytes == before);
    }

    void eraseEmptiesTheChannel()
    {
        SetChannelRx(testImage(), 9, 430.0);
        // Erasing a channel that has data must set all 16 bytes of its record to 0xFF, the state
        // that IsChannelEmpty reports as empty.
        EraseChannel(testImage(), 9);
        QVERIFY(IsChannelEmpty(testImage(), 9));
        for (int i = 0; i < 16; ++i)
            QCOMPARE(testImage()[16 * 9 + i], std::uint8_t(0xFF));
    }

    void txReach_data()
    {
        QTest::addColumn<double>("rx");
        QTest::addColumn<double>("tx");
        QTest::addColumn<bool>("within");
        QTest::addColumn<double>("clamped");
        // TX may lie up to 70 MHz either way from RX, and the limit is inclusive. 470 is within
        // reach of 400, but one 6.25 kHz step more is not and is clamped back to 400 + 70.
        QTest::newRow("simplex") << 145.0 << 145.0 << true << 145.0;
        QTest::newRow("exactly 70 up") << 400.0 << 470.0 << true << 470.0;
        QTest::newRow("above by one step") << 400.0 << 470.00625 << false << 470.0;
        // 420 lies 100 MHz below an RX of 520, so the clamp raises it to 520 − 70 = 450.
        QTest::newRow("below by 100") << 520.0 << 420.0 << false << 450.0;
    }
    void txReach()
    {
        QFETCH(double, rx);
        QFETCH(double, tx);
        QFETCH(bool, within);
        QFETCH(double, clamped);
        QCOMPARE(TxWithinReach(rx, tx), within);
        QCOMPARE(ClampTxToRx(rx, tx), clamped);
    }

    void names_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Names are trimmed, upper-cased and cut to six characters. " abc def " trims to "abc
        // def", which has seven characters, and keeps "ABC DE".
        QTest::newRow("trimmed and cut") << " abc def " << "ABC DE";
        // The signs '-', '*' and '+' pass unchanged. A name of spaces only becomes empty.
        QTest::newRow("signs") << "r-1*+" << "R-1*+";
        QTest::newRow("empty") << "   " << "";
    }
    void names()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(CleanChannelName(typed), stored);
    }

    void nameCharacters()
    {
        // The accepted set covers the ends of the digit and letter ranges plus space, '*', '+' and
        // '-'. The refused set holds other punctuation and two non-ASCII letters.
        for (QChar c : QStringLiteral("09AZaz *+-"))
            QVERIFY2(IsNameCharacter(c), qPrintable(QString(c)));
        for (QChar c : QStringLiteral("._/#\u00e9\u4e2d"))
            QVERIFY2(!IsNameCharacter(c), qPrintable(QString(c)));
    }

    void editorFrequency_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("problem");
        QTest::addColumn<double>("value");
        QTest::newRow("inside") << "435.5" << int(FrequencyCheck::InBand) << 435.5;
        // Above and below the band, the editors give the same edges as the grid check.
        QTest::newRow("above") << "480" << int(FrequencyCheck::AboveBand) << 470.0;
        QTest::newRow("below") << "145" << int(FrequencyCheck::BelowBand) << 400.0;
        // Unlike the grid, the editors fall back to the lower limit.
        QTest::newRow("not a number") << "4.3.5" << int(FrequencyCheck::NotNumber) << 400.0;
    }
    void editorFrequency()
    {
        QFETCH(QString, text);
        QFETCH(int, problem);
        QFETCH(double, value);
        const FrequencyCheck check = CheckEditorFrequency(testImage(), text);
        QCOMPARE(int(check.problem), problem);
        QCOMPARE(check.value, value);
    }

    void toneOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("noneText");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("index");
        // The "current" column is the tone index already stored; it matters only where the text
        // matches two list entries. Blank text, and the text of the first item in whatever
        // language noneText carries, both give index 0.
        QTest::newRow("empty is none") << "  " << "None" << 7 << 0;
        QTest::newRow("first item") << "None" << "None" << 7 << 0;
        QTest::newRow("translated first item") << "\u65e0" << "\u65e0" << 7 << 0;
        // Numbers are matched after rounding to one decimal: "67" finds 67.0 at index 1, and "
        // 88.54 " finds 88.5 at index 9, the surrounding spaces being ignored.
        QTest::newRow("whole number") << "67" << "None" << 0 << 1;
        QTest::newRow("rounded") << " 88.54 " << "None" << 0 << 9;
        // Codes must match a list entry exactly: D023N is index 51, and D754I is index 262.
        QTest::newRow("dcs") << "D023N" << "None" << 0 << 51;
        QTest::newRow("dcs inverted") << "D754I" << "None" << 0 << 262;
        // D532N stands at both 135 and 136. A current index of 136 keeps 136; any other current
        // index gets the first entry, 135.
        QTest::newRow("listed twice keeps the second") << "D532N" << "None" << 136 << 136;
        QTest::newRow("listed twice finds the first") << "D532N" << "None" << 4 << 135;
        // As the row names say, numbers out of range are clamped first, and the clamped number is
        // not in the list, so the result is −1. An unlisted code, a lower-case suffix and a code
        // with only two digits give −1 too.
        QTest::newRow("clamped above, not listed") << "300" << "None" << 3 << -1;
        QTest::newRow("clamped below, not listed") << "12" << "None" << 3 << -1;
        QTest::newRow("code the list lacks") << "D143N" << "None" << 3 << -1;
        QTest::newRow("lower-case suffix") << "D023n" << "None" << 3 << -1;
        QTest::newRow("malformed code") << "D89N" << "None" << 3 << -1;
    }
    void toneOfText()
    {
        QFETCH(QString, text);
        QFETCH(QString, noneText);
        QFETCH(int, current);
        QFETCH(int, index);
        QCOMPARE(ToneIndexOfText(text, noneText, current), index);
    }

    void offsetOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("offset");
        // Empty or non-numeric text gives an offset of 0. Numbers go onto the 6.25 kHz grid and
        // stop at 70 MHz.
        QTest::newRow("empty") << "" << "0.00000";
        QTest::newRow("not a number") << "1.2.3" << "0.00000";
        QTest::newRow("inside") << "5" << "5.00000";
        // 0.0031 is less than half a step (0.003125), so it falls to 5.00000; 0.0032 is more than
        // half, so it rises to 5.00625.
        QTest::newRow("rounded down") << "5.0031" << "5.00000";
        QTest::newRow("rounded up") << "5.0032" << "5.00625";
        QTest::newRow("exactly 70") << "70" << "70.00000";
        QTest::newRow("above 70") << "85" << "70.00000";
    }
    void offsetOfText()
    {
        QFETCH(QString, text);
        QFETCH(QString, offset);
        // mhzText writes five decimals, enough to show a single 6.25 kHz step in the comparison.
        QCOMPARE(mhzText(OffsetFromText(text, 0)), offset);
    }

    void frequencyBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("clamped");
        QTest::addColumn<QString>("shown");
        // ClampToBox only bounds the number, so 146.0032 stays unrounded. FrequencyBoxText also
        // puts it on the grid, giving 146.00625.
        QTest::newRow("inside, rounded") << "146.0032" << 134.0 << 174.0 << 146.0032 << "146.00625";
        QTest::newRow("above") << "200" << 134.0 << 174.0 << 174.0 << "174.00000";
        QTest::newRow("below") << "100" << 134.0 << 174.0 << 134.0 << "134.00000";
        // Non-numeric text gives the box minimum, and so does empty text in the row below.
        QTest::newRow("not a number") << "1..4" << 134.0 << 174.0 << 134.0 << "134.00000";
        QTest::newRow("empty is the minimum") << "" << 0.0 << 70.0 << 0.0 << "0.00000";
        // The same functions serve the step and excursion boxes, whose bounds are 0 and 70: 0.025
        // is kept and shown as 0.02500, and 71 becomes 70.
        QTest::newRow("step") << "0.025" << 0.0 << 70.0 << 0.025 << "0.02500";
        QTest::newRow("step above 70") << "71" << 0.0 << 70.0 << 70.0 << "70.00000";
    }
    void frequencyBox()
    {
        QFETCH(QString, text);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, clamped);
        QFETCH(QString, shown);
        QCOMPARE(ClampToBox(text, minimum, maximum), clamped);
        QCOMPARE(FrequencyBoxText(text, minimum, maximum), shown);
    }

    // A range filled in a 134 to 174 MHz band with the attributes of the window.
    void batchFillsASequence()
    {
        // A 134 to 174 MHz band keeps all 108 steps of 0.025 from 146 MHz inside it.
        testImage().BandLow = 134.0;
        testImage().BandHigh = 174.0;
        testsupport::fillPattern(testImage());
        BatchPlan plan;
        // The range covers every memory channel. Power and bandwidth 0 are stored as given, while
        // busyLock and scanAdd set to true are stored as 0, as the checks below show.
        plan.first = 1;
        plan.last = testImage().ChannelCount;
        plan.rx = 146.0;
        plan.rxStep = 0.025;
        plan.power = 0;
        plan.bandwidth = 0;
        plan.busyLock = true;
        plan.scanAdd = true;
        plan.name = QStringLiteral("AB-1");
        ApplyBatch(testImage(), plan);
        TChannel c;
        // Each channel lies one rxStep above the one before, and with the plan's default TX
        // settings TX equals RX.
        const QStringList expected = {"146.00000", "146.02500", "146.05000", "146.07500"};
        for (int n = 1; n <= 4; ++n) {
            QVERIFY(DecodeChannel(testImage(), n, c));
            QCOMPARE(mhzText(c.RxFrequency), expected.at(n - 1));
            QCOMPARE(mhzText(c.TxFrequency), expected.at(n - 1));
            QCOMPARE(c.DecodeTone, 0);
            QCOMPARE(c.EncodeTone, 0);
            QCOMPARE(int(c.TxPower), 0);
            QCOMPARE(int(c.Bandwidth), 0);
            QCOMPARE(int(c.BusyLock), 0);
            QCOMPARE(int(c.ScanDelete), 0);
            // Compander, scrambler, epilogue and VOX are not set by the plan and read 1. TX stop
            // is checked against the pattern below.
            QCOMPARE(int(c.Compander), 1);
            QCOMPARE(int(c.Scrambler), 1);
            QCOMPARE(int(c.Epilogue), 1);
            QCOMPARE(int(c.Vox), 1);
            QCOMPARE(c.Name, QStringLiteral("AB-1"));
        }
        // Channel 108 is 107 steps after channel 1: 146 + 107 × 0.025 = 148.675 MHz.
        QVERIFY(DecodeChannel(testImage(), 108, c));
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("148.67500"));
        // The TX stop flag is left as the pattern had it (bit 2 of byte 9).
        const int flags = 16 * 1 + 9;
        QCOMPARE(testImage()[flags] & 0x04, (0x5A ^ (flags * 7)) & 0x04);
        // The frequency-mode channel after the last memory channel is not touched.
        QCOMPARE(testImage()[16 * 110], std::uint8_t(0x5A ^ (16 * 110 * 7)));
    }

    void batchStopsAtTheBandEdges_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::addColumn<double>("begin");
        QTest::addColumn<QStringList>("expected");
        // From 469.9 in 0.0625 steps, 469.9625 fits, but the next value, 470.025, would pass the
        // 470 edge. That channel and all later ones therefore keep 469.9625 rather than being
        // clamped to 470; going down, the same holds at 400.0375.
        QTest::newRow("up") << false << 469.9 << QStringList{"469.90000", "469.96250", "469.96250", "469.96250"};
        QTest::newRow("down") << true << 400.1 << QStringList{"400.10000", "400.03750", "400.03750", "400.03750"};
    }
    void batchStopsAtTheBandEdges()
    {
        QFETCH(bool, descending);
        QFETCH(double, begin);
        QFETCH(QStringList, expected);
        BatchPlan plan;
        plan.first = 1;
        plan.last = 4;
        plan.rx = begin;
        plan.rxStep = 0.0625;
        plan.rxDescending = descending;
        ApplyBatch(testImage(), plan);
        TChannel c;
        for (int n = 1; n <= 4; ++n) {
            QVERIFY(DecodeChannel(testImage(), n, c));
            QCOMPARE(mhzText(c.RxFrequency), expected.at(n - 1));
        }
    }

    void batchReachesTheEdgeExactly_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::addColumn<double>("begin");
        QTest::addColumn<QStringList>("expected");
        // Here the sequence lands on the edge itself: 469.95 + 2 × 0.025 = 470, which counts as
        // inside and is written, unlike the overshoot in batchStopsAtTheBandEdges.
        QTest::newRow("up to the upper edge") << false << 469.95 << QStringList{"469.95000", "469.97500", "470.00000"};
        QTest::newRow("down to the lower edge") << true << 400.05 << QStringList{"400.05000", "400.02500", "400.00000"};
    }
    void batchReachesTheEdgeExactly()
    {
        QFETCH(bool, descending);
        QFETCH(double, begin);
        QFETCH(QStringList, expected);
        BatchPlan plan;
        plan.first = 1;
        plan.last = 3;
        plan.rx = begin;
        plan.rxStep = 0.025;
        plan.rxDescending = descending;
        ApplyBatch(testImage(), plan);
        TChannel c;
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(DecodeChannel(testImage(), n, c));
            QCOMPARE(mhzText(c.RxFrequency), expected.at(n - 1));
        }
    }

    void batchTx_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("below");
        QTest::addColumn<double>("rx");
        QTest::addColumn<double>("txOrExcursion");
        QTest::addColumn<QStringList>("expected");
        // TxExcursion adds the excursion to RX: 468 + 5 = 473 lies above the band and is held at
        // 470. With excursionBelow the result is 468 − 5 = 463.
        QTest::newRow("excursion up, held to the band") << int(BatchPlan::TxExcursion) << false << 468.0 << 5.0
                                                        << QStringList{"470.00000", "470.00000"};
        QTest::newRow("excursion down") << int(BatchPlan::TxExcursion) << true << 468.0 << 5.0
                                        << QStringList{"463.00000", "463.00000"};
        // TxSequence starts TX at plan.tx and steps it by txStep per channel, giving 440 and then
        // 440.1, while the loop checks that RX keeps the plan's rx.
        QTest::newRow("own sequence") << int(BatchPlan::TxSequence) << false << 430.0 << 440.0
                                      << QStringList{"440.00000", "440.10000"};
    }
    void batchTx()
    {
        QFETCH(int, mode);
        QFETCH(bool, below);
        QFETCH(double, rx);
        QFETCH(double, txOrExcursion);
        QFETCH(QStringList, expected);
        BatchPlan plan;
        plan.first = 20;
        plan.last = 21;
        plan.rx = rx;
        plan.txMode = BatchPlan::TxMode(mode);
        // Both excursion and tx get the row's number; the mode decides which one counts.
        plan.excursion = txOrExcursion;
        plan.excursionBelow = below;
        plan.tx = txOrExcursion;
        plan.txStep = 0.1;
        ApplyBatch(testImage(), plan);
        TChannel c;
        for (int n = 20; n <= 21; ++n) {
            QVERIFY(DecodeChannel(testImage(), n, c));
            QCOMPARE(mhzText(c.RxFrequency), mhzText(rx));
            QCOMPARE(mhzText(c.TxFrequency), expected.at(n - 20));
        }
    }

    // A TX sequence that runs more than 70 MHz away from RX is held to RX +/- 70 MHz,
    // while the sequence itself runs on.
    void batchTxIsHeldToReach()
    {
        testImage().BandLow = 134.0;
        testImage().BandHigh = 520.0;
        BatchPlan plan;
        plan.first = 1;
        plan.last = 3;
        // The band is widened to 134–520 MHz so that only the 70 MHz reach, not the band, limits
        // TX.
        plan.rx = 150.0;
        plan.txMode = BatchPlan::TxSequence;
        plan.tx = 210.0;
        plan.txStep = 15.0;
        plan.txDescending = true;
        ApplyBatch(testImage(), plan);
        TChannel c;
        // Going down from 210 in steps of 15 gives 210, 195 and 180, each within 70 MHz of RX 150,
        // whose upper limit is 220.
        const QStringList expected = {"210.00000", "195.00000", "180.00000"};
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(DecodeChannel(testImage(), n, c));
            QCOMPARE(mhzText(c.TxFrequency), expected.at(n - 1));
        }
        // Going up from 240 gives 240, 255 and 270, all beyond 150 + 70 = 220, so every channel is
        // held at 220 with an offset of 70.
        plan.tx = 240.0;
        plan.txDescending = false;
        ApplyBatch(testImage(), plan);
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(DecodeChannel(testImage(), n, c));
            QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("220.00000"));
            QCOMPARE(mhzText(c.Offset), QStringLiteral("70.00000"));
        }
    }

    void batchTones_data()
    {
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("space");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QList<int>>("expected");
        // The RX tone runs from begin by space per channel and is clamped to indices 0 to 262.
        // Here 255 + 3 × 2 = 261, and the next value, 264, is clamped to 262.
        QTest::newRow("up by 2") << 1 << 2 << false << QList<int>{1, 3, 5, 7, 9, 11};
        QTest::newRow("up to the end") << 255 << 3 << false << QList<int>{255, 258, 261, 262, 262, 262};
        // Going down from 5 by 2 gives 5, 3 and 1; after that −1 and below are clamped to 0, which
        // is "None".
        QTest::newRow("down to none") << 5 << 2 << true << QList<int>{5, 3, 1, 0, 0, 0};
        QTest::newRow("fixed") << 51 << 0 << false << QList<int>{51, 51, 51, 51, 51, 51};
        // With a space of 2147483647, the second tone, 2 + 2147483647, does not fit an int. The
        // expected 262 requires the sequence to clamp that value rather than wrap it round.
        QTest::newRow("huge space") << 2 << 2147483647 << false << QList<int>{2, 262, 262, 262, 262, 262};
    }
    void batchTones()
    {
        QFETCH(int, begin);
        QFETCH(int, space);
        QFETCH(bool, descending);
        QFETCH(QList<int>, expected);
        BatchPlan plan;
        plan.first = 1;
        plan.last = testImage().ChannelCount;
        plan.rx = 440.0;
        plan.rxTone = begin;
        plan.rxSpace = space;
        plan.rxToneDescending = descending;
        // The TX tone runs its own sequence the other way.
        plan.txToneSameAsRx = false;
        plan.txTone = begin;
        plan.txSpace = space;
        plan.txToneDescending = !descending;
        ApplyBatch(testImage(), plan);
        TChannel c;
        for (int k = 0; k < expected.size(); ++k) {
            QVERIFY(DecodeChannel(testImage(), k + 1, c));
            QCOMPARE(c.DecodeTone, expected.at(k));
        }
        // Channel 108 is 107 spaces from begin. The product is formed in 64 bits because it
        // overflows an int in the huge-space row, and qBound then clamps it to 0..262.
        const qint64 distance = qint64(space) * (testImage().ChannelCount - 1);
        QVERIFY(DecodeChannel(testImage(), 108, c));
        QCOMPARE(c.DecodeTone, int(qBound(qint64(0), descending ? begin - distance : begin + distance, qint64(262))));
        QVERIFY(DecodeChannel(testImage(), 2, c));
        // The TX tone runs the other way, so channel 2 gets begin − space when RX ascends. In the
        // "up by 2" row that is 1 − 2 = −1, clamped to 0.
        QCOMPARE(c.EncodeTone, qBound(0, descending ? begin + space : begin - space, 262));
    }

    void batchRandomTones()
    {
        QList<int> bounds;
        int next = 0;
        // The draw records each bound it is given and returns values that can be worked out by
        // hand: 97, then 194, then 291 mod 262 = 29, adding 97 each time.
        const ToneDraw draw = [&](int count) {
            bounds << count;
            next = (next + 97) % count;
            return next;
        };
        BatchPlan plan;
        plan.first = 10;
        plan.last = 12;
        plan.rx = 440.0;
        plan.rxToneRandom = true;
        plan.txToneSameAsRx = true;
        ApplyBatch(testImage(), plan, draw);
        // Every tone but the last can be drawn, "None" included; TX takes RX's tone.
        QCOMPARE(bounds, QList<int>({262, 262, 262}));
        TChannel c;
        // Channel 10 gets the first draw, 97, for both RX and TX; channel 12 gets the third, 29.
        QVERIFY(DecodeChannel(testImage(), 10, c));
        QCOMPARE(c.DecodeTone, 97);
        QCOMPARE(c.EncodeTone, 97);
        QVERIFY(DecodeChannel(testImage(), 12, c));
        QCOMPARE(c.DecodeTone, 291 % 262);

        // next is not reset, so the draws go on from 29. Only TX is random now, so there are again
        // three draws: channel 10 gets 126 and channel 11 gets 223, that is (291 + 97 + 97) mod
        // 262.
        bounds.clear();
        plan.rxToneRandom = false;
        plan.rxTone = 4;
        plan.txToneSameAsRx = false;
        plan.txToneRandom = true;
        ApplyBatch(testImage(), plan, draw);
        QCOMPARE(bounds.size(), 3);
        QVERIFY(DecodeChannel(testImage(), 11, c));
        QCOMPARE(c.DecodeTone, 4);
        QCOMPARE(c.EncodeTone, (291 + 97 + 97) % 262);
    }

    void batchWritesNothingForAnEmptyRange()
    {
        testsupport::fillPattern(testImage());
        const ImageBytes before = testImage().Bytes;
        BatchPlan plan;
        plan.first = 10;
        // A first channel above the last one is an empty range, and the whole image must stay as
        // the pattern left it.
        plan.last = 5;
        plan.rx = 440.0;
        ApplyBatch(testImage(), plan);
        QCOMPARE(testsupport::firstDifference(testImage().Bytes, before), QString());
    }

    void batchClears()
    {
        BatchPlan plan;
        plan.first = 1;
        plan.last = testImage().ChannelCount;
        plan.rx = 440.0;
        ApplyBatch(testImage(), plan);
        // The second run clears only channels 3 to 5; channels 2 and 6 keep the data of the first
        // run.
        plan.clear = true;
        plan.first = 3;
        plan.last = 5;
        ApplyBatch(testImage(), plan);
        QVERIFY(!IsChannelEmpty(testImage(), 2));
        for (int n = 3; n <= 5; ++n) {
            QVERIFY(IsChannelEmpty(testImage(), n));
            for (int i = 0; i < 16; ++i)
                QCOMPARE(testImage()[16 * n + i], std::uint8_t(0xFF));
        }
        QVERIFY(!IsChannelEmpty(testImage(), 6));
    }

    void batchNamesChannelsByNumber()
    {
        BatchPlan plan;
        plan.first = 1;
        plan.last = testImage().ChannelCount;
        plan.rx = 440.0;
        plan.name = QStringLiteral("XYZ");
        // With nameIsChannelNumber, the typed name "XYZ" is ignored and each channel gets its own
        // number as its name.
        plan.nameIsChannelNumber = true;
        ApplyBatch(testImage(), plan);
        TChannel c;
        QVERIFY(DecodeChannel(testImage(), 7, c));
        QCOMPARE(c.Name, QStringLiteral("7"));
        QVERIFY(DecodeChannel(testImage(), 100, c));
        QCOMPARE(c.Name, QStringLiteral("100"));
        // Channel 100's name starts at byte 10 of its record, where its first digit, 1, is stored
        // as the byte 1. Byte 13, after the three characters, is 0xFF.
        QCOMPARE(testImage()[16 * 100 + 10], std::uint8_t(1));
        QCOMPARE(testImage()[16 * 100 + 13], std::uint8_t(0xFF));
    }

    void fmFrequency_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("isNumber");
        // FM frequencies lie between 76 and 108 MHz on a 0.025 MHz grid. 88.1125 is exactly half a
        // step above 88.1 and rounds down; 88.1126 is past the half and rounds up to 88.125.
        QTest::newRow("on the grid") << "88.1" << "88.10000" << true;
        QTest::newRow("half a step rounds down") << "88.1125" << "88.10000" << true;
        QTest::newRow("more than half rounds up") << "88.1126" << "88.12500" << true;
        QTest::newRow("above") << "120" << "108.00000" << true;
        QTest::newRow("below") << "50" << "76.00000" << true;
        // Non-numeric text gives the lower limit with isNumber false, so a caller can tell it
        // apart from a typed 76.
        QTest::newRow("not a number") << "8a" << "76.00000" << false;
    }
    void fmFrequency()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, isNumber);
        const FmFrequencyText fm = NormalizeFmFrequency(typed);
        QCOMPARE(fm.text, stored);
        QCOMPARE(fm.isNumber, isNumber);
    }
};

QTEST_GUILESS_MAIN(TestChannelEdit)
#include "tst_channeledit.moc"
