// The 16-byte channel record, its bits in the empty and scan tables, the
// frequency rounding and the FM broadcast channels.
#include "testsupport.h"
#include "image/bytes.h"
#include "image/channelcodec.h"
#include "image/models.h"
#include "image/numbers.h"
#include <QTest>

using testsupport::testImage;

namespace {

using testsupport::firstDifference;
using testsupport::putBytes;

// Bit tables of the memory channels count from 1.
void setChannelBit(ImageBytes &img, int base, int n, bool on)
{
    // bytes::setBit takes a bit index counted from the base byte, so channel n uses index n - 1;
    // the channelBits rows expect channel 9, index 8, at byte base + 1, bit 0.
    bytes::setBit(img, base, n - 1, on);
}
// Byte offsets of the empty table and the scan table, one bit per channel; channel 108 ends at
// byte 13, so each table spans 14 bytes and the empty table ends before 1840.
constexpr int EmptyBits = 1824;
constexpr int ScanBits = 1840;

// A band wide enough that every frequency of these tests decodes as stored.
void selectWideBand()
{
    // QVERIFY inside this helper returns only from the helper when it fails, so callers wrap it in
    // TEST_STEP rather than calling it bare.
    QVERIFY(SelectModelAndBand(testImage(), QStringLiteral("4k46"), QStringLiteral("134 - 520MHz"), 0xF7, true));
}

// A memory channel holding the given record.
void putRecord(int n, const QByteArray &hex)
{
    // Channel n's record starts at byte 16 * n, so channel 55 sits at 880 and channel 110 at 1760.
    putBytes(testImage().Bytes, 16 * n, QByteArray::fromHex(hex));
    // Clearing the empty bit makes the channel count as holding data; without it DecodeChannel
    // returns false, as eraseChannel shows.
    setChannelBit(testImage().Bytes, EmptyBits, n, false);
}

// Maps a field id to the TChannel member it sets so flagFields can stay table-driven; the -1 for
// other ids never equals the expected 0 or 1, so an unmapped field fails the comparison.
int flagOf(const TChannel &c, int field)
{
    switch (field) {
    case FieldTxStop: return c.TxStop;
    case FieldBusyLock: return c.BusyLock;
    case FieldBandwidth: return c.Bandwidth;
    case FieldTxPower: return c.TxPower;
    case FieldCompander: return c.Compander;
    case FieldScrambler: return c.Scrambler;
    case FieldEpilogue: return c.Epilogue;
    case FieldVox: return c.Vox;
    default: return -1;
    }
}

} // namespace

class TestChannelCodec : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Qt runs init before every test function and data row, so each case starts from a fresh
    // image.
    void init() { testsupport::freshImage(); }

    // Stored is the first three record bytes, little-endian, in 6.25 kHz units: fffa00 is 0x00FAFF
    // = 64255, and 64255 × 0.00625 = 401.59375. 400.00624 is 64000.998 units, and the fraction is
    // cut to 64000 (00fa00) rather than rounded.
    void rxOnEmptyChannel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("plain") << "401.59375" << QByteArray("fffa00");
        QTest::newRow("MHz suffix") << "435.5MHz" << QByteArray("301001");
        QTest::newRow("blank before the suffix") << " 145 MHz" << QByteArray("a05a00");
        QTest::newRow("remainder dropped") << "400.00624" << QByteArray("00fa00");
    }
    void rxOnEmptyChannel()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        testsupport::fillPattern(testImage());
        // Erasing first makes channel 12 empty whatever fillPattern left there, so the next write
        // takes the path for an empty channel.
        QVERIFY(WriteChannelField(testImage(), 12, FieldRxFrequency, QString()));
        QVERIFY(IsChannelEmpty(testImage(), 12));
        // The only expected change is in the three frequency bytes and the cleared empty bit; the
        // rest of the record stays 0xFF from the erase.
        ImageBytes expected = testImage().Bytes;
        putBytes(expected, 16 * 12, QByteArray::fromHex(stored));
        setChannelBit(expected, EmptyBits, 12, false);

        QVERIFY(WriteChannelField(testImage(), 12, FieldRxFrequency, text));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
        TChannel c;
        QVERIFY(DecodeChannel(testImage(), 12, c));
    }

    // A bare unit suffix counts as no frequency and erases the channel, just as empty text does.
    void eraseChannel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("suffix only") << "MHz";
    }
    void eraseChannel()
    {
        QFETCH(QString, text);
        testsupport::fillPattern(testImage());
        // Marks channel 30 as holding data so the erase has something to change.
        setChannelBit(testImage().Bytes, EmptyBits, 30, false);
        ImageBytes expected = testImage().Bytes;
        // An erase fills all 16 record bytes with 0xFF and sets the empty bit.
        std::fill_n(expected.begin() + 16 * 30, 16, 0xFF);
        setChannelBit(expected, EmptyBits, 30, true);   // the scan bit stays as it was

        QVERIFY(WriteChannelField(testImage(), 30, FieldRxFrequency, text));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
        TChannel c;
        c.Name = QStringLiteral("KEEP");
        c.RxFrequency = 1.5;
        // Decoding an empty channel fails and leaves every member of c as it was, which the two
        // checks below confirm.
        QVERIFY(!DecodeChannel(testImage(), 30, c));
        QCOMPARE(c.Name, QStringLiteral("KEEP"));
        QCOMPARE(c.RxFrequency, 1.5);
    }

    // Record address and table bits of memory channels across the byte boundaries.
    void channelBits_data()
    {
        // tableByte and bit are (n - 1) / 8 and (n - 1) % 8: channel 100 is index 99, so byte 12,
        // bit 3; channel 108 is index 107, so byte 13, bit 3.
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("tableByte");
        QTest::addColumn<int>("bit");
        QTest::newRow("first") << 1 << 0 << 0;
        QTest::newRow("8") << 8 << 0 << 7;
        QTest::newRow("9") << 9 << 1 << 0;
        QTest::newRow("100") << 100 << 12 << 3;
        QTest::newRow("last") << 108 << 13 << 3;
    }
    void channelBits()
    {
        QFETCH(int, n);
        QFETCH(int, tableByte);
        QFETCH(int, bit);
        const std::uint8_t mask = std::uint8_t(1u << bit);
        testsupport::fillPattern(testImage());
        // Both bits start cleared: the channel holds data, and its scan bit starts at 0 so that
        // setting it shows up as a difference.
        testImage()[EmptyBits + tableByte] &= std::uint8_t(~mask);
        testImage()[ScanBits + tableByte] &= std::uint8_t(~mask);

        ImageBytes expected = testImage().Bytes;
        expected[ScanBits + tableByte] |= mask;
        // Text "1" sets the scan bit in the scan table alone; the record and the empty table stay
        // untouched.
        QVERIFY(WriteChannelField(testImage(), n, FieldScanDelete, QStringLiteral("1")));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
        TChannel c;
        QVERIFY(DecodeChannel(testImage(), n, c));
        QCOMPARE(int(c.ScanDelete), 1);
        // Non-numeric text still counts as a successful write and reads as 0, so "yes" clears the
        // scan bit.
        QVERIFY(WriteChannelField(testImage(), n, FieldScanDelete, QStringLiteral("yes")));
        QVERIFY(DecodeChannel(testImage(), n, c));
        QCOMPARE(int(c.ScanDelete), 0);

        // The baseline is taken after the "yes" write, so the erase must leave the scan bit
        // cleared and change only the empty bit and the record.
        expected = testImage().Bytes;
        expected[EmptyBits + tableByte] |= mask;
        std::fill_n(expected.begin() + 16 * n, 16, 0xFF);
        QVERIFY(WriteChannelField(testImage(), n, FieldRxFrequency, QString()));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());

        // Writing a frequency to the erased channel clears its empty bit again; 440 MHz is 70400
        // units, which is 0x011300, stored as 00 13 01.
        expected[EmptyBits + tableByte] &= std::uint8_t(~mask);
        putBytes(expected, 16 * n, QByteArray::fromHex("001301"));
        QVERIFY(WriteChannelField(testImage(), n, FieldRxFrequency, QStringLiteral("440")));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
    }

    // The frequency-mode channel has no empty bit and keeps no transmit frequency.
    void frequencyModeChannel()
    {
        testsupport::fillPattern(testImage());
        // Channel 110 would be index 109, which is byte 13, bit 5 of the empty table; the bit is
        // set here and must stay set after the write.
        testImage()[1837] |= 0x20;   // where a bit for number 110 would sit
        ImageBytes expected = testImage().Bytes;
        // Only the three receive bytes change; 145.5 MHz is 23280 units, 0x005AF0, stored as f0 5a
        // 00.
        putBytes(expected, 1760, QByteArray::fromHex("f05a00"));
        QVERIFY(WriteChannelField(testImage(), 110, FieldRxFrequency, QStringLiteral("145.5")));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());

        // Empty text only sets the three frequency bytes to 0xFF; no empty bit changes, and the
        // channel still decodes and never reports empty.
        putBytes(expected, 1760, QByteArray::fromHex("ffffff"));
        QVERIFY(WriteChannelField(testImage(), 110, FieldRxFrequency, QString()));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
        TChannel c;
        QVERIFY(DecodeChannel(testImage(), 110, c));
        QVERIFY(!IsChannelEmpty(testImage(), 110));
    }

    // Its scan flag lands on byte 1853 bit 5 and is never decoded.
    void frequencyModeScanBit()
    {
        testsupport::fillPattern(testImage());
        // Byte 1853 is ScanBits + 13; bit 5 of it (0x20) is the place index 109 gets in the scan
        // table.
        testImage()[1853] = 0x00;
        ImageBytes expected = testImage().Bytes;
        expected[1853] = 0x20;
        QVERIFY(WriteChannelField(testImage(), 110, FieldScanDelete, QStringLiteral("1")));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());

        TChannel c;
        // The decode leaves ScanDelete as it was, 0 with the bit set here and 1 with the bit
        // cleared below, so the bit is never read back.
        c.ScanDelete = 0;
        QVERIFY(DecodeChannel(testImage(), 110, c));
        QCOMPARE(int(c.ScanDelete), 0);
        QVERIFY(WriteChannelField(testImage(), 110, FieldScanDelete, QStringLiteral("0")));
        QCOMPARE(int(testImage()[1853]), 0x00);
        c.ScanDelete = 1;
        QVERIFY(DecodeChannel(testImage(), 110, c));
        QCOMPARE(int(c.ScanDelete), 1);
    }

    // Changing the receive frequency of a channel that holds data keeps the transmit frequency and
    // derives offset and direction from the two: 145 to 145.6 with a new rx of 145.1 gives offset
    // 0.5, direction 1 (plus). Direction 3 acts as simplex, so the old tx is taken to be 440. The
    // offset is capped at 70, so 150 to 230 gives a tx of 160.
    void rxChangeKeepsTx_data()
    {
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("tx");
        QTest::addColumn<bool>("duplexThree");
        QTest::addColumn<QString>("newRx");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<int>("duplex");
        QTest::addColumn<QString>("newTx");
        QTest::newRow("plus kept") << "145" << "145.6" << false << "145.1" << "0.50000" << 1 << "145.60000";
        QTest::newRow("plus turns minus") << "440" << "445" << false << "450" << "5.00000" << 2 << "445.00000";
        QTest::newRow("minus stays") << "440" << "435" << false << "441" << "6.00000" << 2 << "435.00000";
        QTest::newRow("onto the tx") << "440" << "445" << false << "445" << "0.00000" << 0 << "445.00000";
        QTest::newRow("one step down") << "440" << "440" << false << "439.99375" << "0.00625" << 1 << "440.00000";
        QTest::newRow("direction 3 is simplex") << "440" << "445" << true << "441" << "1.00000" << 2 << "440.00000";
        QTest::newRow("80 MHz up clamped") << "150" << "150" << false << "230" << "70.00000" << 2 << "160.00000";
        QTest::newRow("80 MHz down clamped") << "300" << "300" << false << "220" << "70.00000" << 1 << "290.00000";
    }
    void rxChangeKeepsTx()
    {
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        QFETCH(bool, duplexThree);
        QFETCH(QString, newRx);
        QFETCH(QString, offset);
        QFETCH(int, duplex);
        QFETCH(QString, newTx);
        TEST_STEP(selectWideBand());
        QVERIFY(WriteChannelField(testImage(), 4, FieldRxFrequency, rx));
        QVERIFY(WriteChannelField(testImage(), 4, FieldTxFrequency, tx));
        // Sets the top two bits of record byte 4, where the direction lives, to 3.
        if (duplexThree)
            testImage()[16 * 4 + 4] |= 0xC0;

        QVERIFY(WriteChannelField(testImage(), 4, FieldRxFrequency, newRx));
        TChannel c;
        QVERIFY(DecodeChannel(testImage(), 4, c));
        // Both sides go through mhzText, so the check does not depend on how the typed text rounds
        // in binary.
        QCOMPARE(mhzText(c.RxFrequency), mhzText(parseDecimal(newRx).value()));
        QCOMPARE(mhzText(c.Offset), offset);
        QCOMPARE(int(c.Duplex), duplex);
        QCOMPARE(mhzText(c.TxFrequency), newTx);
    }

    // A transmit frequency is stored as an offset from rx 440 and a direction; 520 would be 80 MHz
    // up, so it is capped at 70 and decodes as 510, and 300 would be 140 down, so it becomes 70
    // down, 370.
    void txField_data()
    {
        QTest::addColumn<QString>("tx");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<int>("duplex");
        QTest::addColumn<QString>("decodedTx");
        QTest::newRow("above") << "445.5" << "5.50000" << 1 << "445.50000";
        QTest::newRow("below") << "435" << "5.00000" << 2 << "435.00000";
        QTest::newRow("equal") << "440" << "0.00000" << 0 << "440.00000";
        QTest::newRow("70 MHz up") << "510" << "70.00000" << 1 << "510.00000";
        QTest::newRow("80 MHz up clamped") << "520" << "70.00000" << 1 << "510.00000";
        QTest::newRow("140 MHz down clamped") << "300" << "70.00000" << 2 << "370.00000";
    }
    void txField()
    {
        QFETCH(QString, tx);
        QFETCH(QString, offset);
        QFETCH(int, duplex);
        QFETCH(QString, decodedTx);
        TEST_STEP(selectWideBand());
        testsupport::fillPattern(testImage());
        // Bytes 0–2 hold rx 440 and bytes 3–4 offset 0 with no direction; byte 9 holds the flags
        // and bytes 10–15 the name.
        putRecord(6, "001301000000ff00ff00ffffffffffff");   // 440 MHz simplex
        ImageBytes expected = testImage().Bytes;

        QVERIFY(WriteChannelField(testImage(), 6, FieldTxFrequency, tx));
        // Copying the two written bytes limits the byte comparison to everything else; their
        // values are checked through the decode below.
        expected[16 * 6 + 3] = testImage()[16 * 6 + 3];
        expected[16 * 6 + 4] = testImage()[16 * 6 + 4];
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());   // only bytes 3 and 4
        TChannel c;
        QVERIFY(DecodeChannel(testImage(), 6, c));
        QCOMPARE(mhzText(c.Offset), offset);
        QCOMPARE(int(c.Duplex), duplex);
        QCOMPARE(mhzText(c.TxFrequency), decodedTx);
    }

    // A transmit text equal to the receive frequency is simplex for every
    // frequency of the grid, whatever its binary rounding.
    void txFieldEqualToRxIsSimplex()
    {
        TEST_STEP(selectWideBand());
        // 160 steps of 6.25 kHz make one MHz, so this visits every grid point from 136 to 174 MHz.
        // units × 0.00625 is often inexact in binary, which is the case under test.
        for (qint64 units = 136 * 160; units <= 174 * 160; ++units) {
            const QString text = mhzText(units * 0.00625);
            QVERIFY(WriteChannelField(testImage(), 3, FieldRxFrequency, text));
            QVERIFY(WriteChannelField(testImage(), 3, FieldTxFrequency, text));
            TChannel c;
            QVERIFY(DecodeChannel(testImage(), 3, c));
            // QFAIL stops at the first failing frequency and names it.
            if (c.Duplex != 0)
                QFAIL(qPrintable(QStringLiteral("%1 MHz stored as duplex %2").arg(text).arg(int(c.Duplex))));
        }
    }

    void offsetField_data()
    {
        // low is byte 3 and high holds the low six bits of byte 4, a 14-bit count of 6.25 kHz
        // steps: 5 MHz is 800 = 0x0320, and 70 is 11200 = 0x2BC0. Anything above 70 is capped
        // there, so 102.4 (16384, which would wrap to 0 in 14 bits) also stores 0x2BC0. Remainders
        // under one step are dropped, and empty text stores 0.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("0.6") << "0.6" << 0x60 << 0x00;
        QTest::newRow("suffix") << "5MHz" << 0x20 << 0x03;
        QTest::newRow("70") << "70" << 0xC0 << 0x2B;
        QTest::newRow("one step above 70") << "70.00625" << 0xC0 << 0x2B;
        QTest::newRow("would wrap past 14 bits") << "102.4" << 0xC0 << 0x2B;
        QTest::newRow("remainder dropped") << "0.00624" << 0x00 << 0x00;
        QTest::newRow("empty") << "" << 0x00 << 0x00;
    }
    void offsetField()
    {
        QFETCH(QString, text);
        QFETCH(int, low);
        QFETCH(int, high);
        testsupport::fillPattern(testImage());
        // The top bits 10 mean minus; the expected byte keeps 0x80, so writing an offset replaces
        // only the low six bits and never the direction.
        testImage()[16 * 7 + 4] = 0x80 | 0x15;   // direction minus, other offset bits
        ImageBytes expected = testImage().Bytes;
        expected[16 * 7 + 3] = std::uint8_t(low);
        expected[16 * 7 + 4] = std::uint8_t(0x80 | high);
        QVERIFY(WriteChannelField(testImage(), 7, FieldOffset, text));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
    }

    void duplexField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decoded");
        // Text 3 is stored as 0xC0 but decodes as 0, while the offset bits still decode as 0.6.
        QTest::newRow("none") << "0" << 0;
        QTest::newRow("plus") << "1" << 1;
        QTest::newRow("minus") << "2" << 2;
        QTest::newRow("3 reads as none") << "3" << 0;
    }
    void duplexField()
    {
        QFETCH(QString, text);
        QFETCH(int, decoded);
        testsupport::fillPattern(testImage());
        // Bytes 3–4 are 0x60, 0x40: an offset of 96 steps (0.6 MHz) and direction 1 in the top
        // bits.
        putRecord(8, "001301604000ff00ff00ffffffffffff");   // 440 MHz, 0.6 MHz plus
        ImageBytes expected = testImage().Bytes;
        // Only the top two bits change; the offset's high bits are already 0, so byte 4 is just
        // the direction shifted left by 6.
        expected[16 * 8 + 4] = std::uint8_t(text.toInt() << 6);
        QVERIFY(WriteChannelField(testImage(), 8, FieldDuplex, text));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
        TChannel c;
        QVERIFY(DecodeChannel(testImage(), 8, c));
        QCOMPARE(int(c.Duplex), decoded);
        QCOMPARE(mhzText(c.Offset), QStringLiteral("0.60000"));
    }

    // Each flag is one bit of record byte 9, from epilogue at bit 0 to scrambler at bit 7.
    void flagFields_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("bit");
        QTest::newRow("epilogue") << int(FieldEpilogue) << 0;
        QTest::newRow("vox") << int(FieldVox) << 1;
        QTest::newRow("tx stop") << int(FieldTxStop) << 2;
        QTest::newRow("busy lock") << int(FieldBusyLock) << 3;
        QTest::newRow("bandwidth") << int(FieldBandwidth) << 4;
        QTest::newRow("tx power") << int(FieldTxPower) << 5;
        QTest::newRow("compander") << int(FieldCompander) << 6;
        QTest::newRow("scrambler") << int(FieldScrambler) << 7;
    }
    void flagFields()
    {
        QFETCH(int, field);
        QFETCH(int, bit);
        const std::uint8_t mask = std::uint8_t(1u << bit);
        testsupport::fillPattern(testImage());
        putRecord(20, "001301000000ff00ff00ffffffffffff");
        ImageBytes expected = testImage().Bytes;
        TChannel c;

        // Byte 9 starts at 0 in this record, so writing "1" must leave exactly that bit set.
        expected[16 * 20 + 9] = mask;
        QVERIFY(WriteChannelField(testImage(), 20, field, QStringLiteral("1")));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
        QVERIFY(DecodeChannel(testImage(), 20, c));
        QCOMPARE(flagOf(c, field), 1);

        // On a byte of 0xFF, both "0" and " 1" clear only the field's bit; a leading blank makes
        // the text read as off.
        for (const QString &other : {QStringLiteral("0"), QStringLiteral(" 1")}) {
            testImage()[16 * 20 + 9] = 0xFF;
            expected[16 * 20 + 9] = std::uint8_t(~mask);
            QVERIFY(WriteChannelField(testImage(), 20, field, other));
            QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
            QVERIFY(DecodeChannel(testImage(), 20, c));
            QCOMPARE(flagOf(c, field), 0);
        }
    }

    void unknownFieldWritesNothing()
    {
        testsupport::fillPattern(testImage());
        const ImageBytes before = testImage().Bytes;
        // Ids outside the known fields change no byte; the return values are not checked here,
        // only the bytes.
        WriteChannelField(testImage(), 3, 16, QStringLiteral("1"));
        WriteChannelField(testImage(), 3, -1, QStringLiteral("1"));
        QCOMPARE(firstDifference(testImage().Bytes, before), QString());
    }

    void decodeRecord_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("tx");
        QTest::addColumn<int>("duplex");
        QTest::addColumn<int>("decodeTone");
        QTest::addColumn<int>("encodeTone");
        QTest::addColumn<QString>("name");
        // In the first row, bytes 3–4 are 0x4320: the low 14 bits, 0x0320, give 5 MHz and the top
        // bits give direction 1, so tx is 435.5 + 5. Name bytes 0e 0f 10 are A, B, C.
        QTest::newRow("plus offset and tones") << QByteArray("301001204301080369000e0f10ffffff")
            << "435.50000" << "5.00000" << "440.50000" << 1 << 9 << 262 << "ABC";
        // c12501 is 75201 units, 470.00625 MHz. These rows show that an rx outside 400–470 decodes
        // as 400, and that tx then equals rx.
        QTest::newRow("rx above the band") << QByteArray("c12501000000ff00ff00ffffffffffff")
            << "400.00000" << "0.00000" << "400.00000" << 0 << 0 << 0 << "";
        QTest::newRow("rx at the top") << QByteArray("c02501000000ff00ff00ffffffffffff")
            << "470.00000" << "0.00000" << "470.00000" << 0 << 0 << 0 << "";
        QTest::newRow("rx below the band") << QByteArray("fff900000000ff00ff00ffffffffffff")
            << "400.00000" << "0.00000" << "400.00000" << 0 << 0 << 0 << "";
        // An offset field of 0x2BC1 is 11201 steps, one above 70 MHz; it decodes as 0, so tx
        // equals rx although direction 2 is kept.
        QTest::newRow("offset above 70") << QByteArray("c02501c1ab00ff00ff00ffffffffffff")
            << "470.00000" << "0.00000" << "470.00000" << 2 << 0 << 0 << "";
        QTest::newRow("offset of 70") << QByteArray("c02501c0ab00ff00ff00ffffffffffff")
            << "470.00000" << "70.00000" << "400.00000" << 2 << 0 << 0 << "";
        QTest::newRow("direction 3") << QByteArray("00130160c000ff00ff00ffffffffffff")
            << "440.00000" << "0.60000" << "440.00000" << 0 << 0 << 0 << "";
        QTest::newRow("CTCSS number past the table, unknown type")
            << QByteArray("001301000001320405ffffffffffffff")
            << "440.00000" << "0.00000" << "440.00000" << 0 << 1 << 0 << "";
        QTest::newRow("DCS numbers past the table") << QByteArray("0013010000026a03ff00ffffffffffff")
            << "440.00000" << "0.00000" << "440.00000" << 0 << 51 << 157 << "";
        // Codes 0x28, 0xFF and 0x80 are skipped and reading goes on past them, so the final 0x0A
        // still adds a trailing space.
        QTest::newRow("name codes past 39") << QByteArray("001301000000ff00ff000e280fff800a")
            << "440.00000" << "0.00000" << "440.00000" << 0 << 0 << 0 << "AB ";
        // 32 hex digits of 'f' give a record of sixteen 0xFF bytes, the same as an erased channel,
        // yet it decodes once the empty bit is cleared.
        QTest::newRow("all 0xFF") << QByteArray(32, 'f')
            << "400.00000" << "0.00000" << "400.00000" << 0 << 0 << 0 << "";
    }
    void decodeRecord()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, rx);
        QFETCH(QString, offset);
        QFETCH(QString, tx);
        QFETCH(int, duplex);
        QFETCH(int, decodeTone);
        QFETCH(int, encodeTone);
        QFETCH(QString, name);
        QCOMPARE(QByteArray::fromHex(record).size(), 16);
        testsupport::fillPattern(testImage());
        putRecord(55, record);
        TChannel c;
        QVERIFY(DecodeChannel(testImage(), 55, c));
        QCOMPARE(mhzText(c.RxFrequency), rx);
        QCOMPARE(mhzText(c.Offset), offset);
        QCOMPARE(mhzText(c.TxFrequency), tx);
        QCOMPARE(int(c.Duplex), duplex);
        QCOMPARE(c.DecodeTone, decodeTone);
        QCOMPARE(c.EncodeTone, encodeTone);
        QCOMPARE(c.Name, name);
    }

    void roundFrequency_data()
    {
        QTest::addColumn<double>("f");
        QTest::addColumn<QString>("rounded");
        QTest::addColumn<int>("stepClass");
        // Results are on the 6.25 kHz grid: 400.00312 is 3.12 kHz past 400, under half a step
        // (3.125), so it goes down. stepClass is 0 on the grid and 1 off it, and anything closer
        // than 10 Hz counts as on it.
        QTest::newRow("just below half a step") << 400.00312 << "400.00000" << 1;
        QTest::newRow("just above half a step") << 400.00313 << "400.00625" << 1;
        QTest::newRow("145.0031") << 145.0031 << "145.00000" << 1;
        QTest::newRow("145.0032") << 145.0032 << "145.00625" << 1;
        QTest::newRow("on the grid") << 145.00625 << "145.00625" << 0;
        QTest::newRow("below 10 Hz counts as on the grid") << 145.000004 << "145.00000" << 0;
        // 1562.5 units of 10 Hz: halves go away from zero (1563), and 313 of 625 rounds up.
        QTest::newRow("halves away from zero") << 0.015625 << "0.01875" << 1;
        QTest::newRow("zero") << 0.0 << "0.00000" << 0;
    }
    void roundFrequency()
    {
        QFETCH(double, f);
        QFETCH(QString, rounded);
        QFETCH(int, stepClass);
        // Every class from 0 to 3 must round the same way for these values.
        for (int cls = 0; cls <= 3; ++cls)
            QCOMPARE(mhzText(RoundFrequency(cls, f)), rounded);
        QCOMPARE(StepClass(f), stepClass);
    }

    void names_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("decoded");
        // Codes: digits 0–9, then space 10, '-' 11, '*' 12, '+' 13, and A–Z from 14 to 39. Lower
        // case and other characters store as 10, a space; text is cut to six characters, and
        // unused bytes are 0xFF.
        QTest::newRow("letters and signs") << "AB-1*" << QByteArray("0e0f0b010cff") << "AB-1*";
        QTest::newRow("lower case") << "ab" << QByteArray("0a0affffffff") << "  ";
        QTest::newRow("space and plus") << "Z9 +" << QByteArray("27090a0dffff") << "Z9 +";
        QTest::newRow("cut at six") << "ABCDEFGH" << QByteArray("0e0f10111213") << "ABCDEF";
        QTest::newRow("other characters") << QStringLiteral("\u00e9#") << QByteArray("0a0affffffff") << "  ";
        QTest::newRow("empty") << "" << QByteArray("ffffffffffff") << "";
    }
    void names()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        QFETCH(QString, decoded);
        testsupport::fillPattern(testImage());
        // Name bytes start as 00..05, so every one of the six differs from what any row writes,
        // including the six 0xFF of an empty name.
        putRecord(77, "001301000000ff00ff00000102030405");
        ImageBytes expected = testImage().Bytes;
        putBytes(expected, 16 * 77 + 10, QByteArray::fromHex(stored));
        QVERIFY(WriteChannelField(testImage(), 77, FieldName, text));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
        TChannel c;
        QVERIFY(DecodeChannel(testImage(), 77, c));
        QCOMPARE(c.Name, decoded);
    }

    void everyNameCodeRoundTrips()
    {
        const QString characters = QStringLiteral("0123456789 -*+ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        QCOMPARE(characters.size(), 40);
        for (int code = 0; code < 40; ++code) {
            QCOMPARE(nameChar(std::uint8_t(code)), characters.at(code));
            QCOMPARE(int(nameCode(characters.at(code))), code);
        }
        // Codes 40 and up have no character, and nameChar returns a null QChar for them.
        QVERIFY(nameChar(40).isNull());
        QVERIFY(nameChar(0xFF).isNull());

        putRecord(2, "001301000000ff00ff00ffffffffffff");
        // Steps of six cover all 40 codes; the last chunk, from 36, has only four characters, so
        // the two bytes after it are left unchecked but must not add characters on decode.
        for (int from = 0; from < 40; from += 6) {
            const QString name = characters.mid(from, 6);
            QVERIFY(WriteChannelField(testImage(), 2, FieldName, name));
            for (int i = 0; i < name.size(); ++i)
                QCOMPARE(int(testImage()[16 * 2 + 10 + i]), from + i);
            TChannel c;
            QVERIFY(DecodeChannel(testImage(), 2, c));
            QCOMPARE(c.Name, name);
        }
    }

    void badTextsWriteNothing_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        // A receive frequency takes an MHz suffix but a transmit frequency does not. Channels 0,
        // 109 and 111 are outside 1–108 and 110, so each field write on them fails.
        QTest::newRow("rx letters") << 3 << int(FieldRxFrequency) << "4x0";
        QTest::newRow("rx letters before suffix") << 3 << int(FieldRxFrequency) << "abc MHz";
        QTest::newRow("vfo rx letters") << 110 << int(FieldRxFrequency) << "4x0";
        QTest::newRow("tx empty") << 3 << int(FieldTxFrequency) << "";
        QTest::newRow("tx suffix") << 3 << int(FieldTxFrequency) << "445MHz";
        QTest::newRow("offset comma") << 3 << int(FieldOffset) << "0,6";
        QTest::newRow("offset word") << 3 << int(FieldOffset) << "five";
        QTest::newRow("duplex empty") << 3 << int(FieldDuplex) << "";
        QTest::newRow("duplex decimal") << 3 << int(FieldDuplex) << "1.0";
        QTest::newRow("decode tone text") << 3 << int(FieldDecodeTone) << "D023N";
        QTest::newRow("encode tone decimal") << 3 << int(FieldEncodeTone) << "1.5";
        QTest::newRow("encode tone empty") << 110 << int(FieldEncodeTone) << "";
        QTest::newRow("channel 0") << 0 << int(FieldRxFrequency) << "440";
        QTest::newRow("channel 109") << 109 << int(FieldName) << "A";
        QTest::newRow("channel 111") << 111 << int(FieldScanDelete) << "1";
    }
    void badTextsWriteNothing()
    {
        QFETCH(int, n);
        QFETCH(int, field);
        QFETCH(QString, text);
        testsupport::fillPattern(testImage());
        setChannelBit(testImage().Bytes, EmptyBits, 3, false);   // holds data: the keep-TX path
        const ImageBytes before = testImage().Bytes;
        // A rejected text returns false and leaves every byte as it was.
        QVERIFY(!WriteChannelField(testImage(), n, field, text));
        QCOMPARE(firstDifference(testImage().Bytes, before), QString());
    }

    void noSuchChannelDecodes()
    {
        TChannel c;
        // Only 1–108 and 110 are channels; 109 lies between the memory channels and the
        // frequency-mode channel.
        QVERIFY(!DecodeChannel(testImage(), 0, c));
        QVERIFY(!DecodeChannel(testImage(), 109, c));
        QVERIFY(!DecodeChannel(testImage(), 111, c));
    }

    void decodeFm_data()
    {
        // FM raw values are 25 kHz steps (3500 × 0.025 = 87.5). These rows show that only
        // 3040–4320 (76–108 MHz) decode as stored, with anything else giving 76.0. A set empty bit
        // gives -1, except at index 20, the frequency mode, which ignores it.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("raw");
        QTest::addColumn<bool>("emptyBit");
        QTest::addColumn<double>("mhz");
        QTest::newRow("channel 1") << 0 << 3500 << false << 87.5;
        QTest::newRow("empty") << 0 << 3500 << true << -1.0;
        QTest::newRow("never written") << 3 << 0xFFFF << false << 76.0;
        QTest::newRow("top of the range") << 19 << 4320 << false << 108.0;
        QTest::newRow("above the range") << 19 << 4321 << false << 76.0;
        QTest::newRow("below the range") << 5 << 3039 << false << 76.0;
        QTest::newRow("frequency mode never written") << 20 << 0xFFFF << true << 76.0;
        QTest::newRow("frequency mode") << 20 << 4004 << true << 100.1;
    }
    void decodeFm()
    {
        QFETCH(int, index);
        QFETCH(int, raw);
        QFETCH(bool, emptyBit);
        QFETCH(double, mhz);
        testsupport::fillPattern(testImage());
        // Index i keeps its 16-bit value at 1776 + 2i, and its empty bit at bit i counted from
        // byte 1820.
        bytes::put16(testImage().Bytes, 1776 + 2 * index, quint32(raw));
        bytes::setBit(testImage().Bytes, 1820, index, emptyBit);
        QCOMPARE(DecodeFmChannel(testImage(), index), mhz);
    }

    void writeFm_data()
    {
        // 87.513 MHz is 3500.52 steps, which rounds to 3501. Empty text sets the empty bit of a
        // memory channel and keeps its frequency bytes, and for the frequency mode it changes
        // nothing.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("raw");        // -1: frequency bytes kept
        QTest::addColumn<int>("emptyBit");   // -1: empty bits kept
        QTest::newRow("channel 1") << 0 << "87.5" << 3500 << 0;
        QTest::newRow("channel 20") << 19 << "108" << 4320 << 0;
        QTest::newRow("rounds to 25 kHz") << 3 << "87.513" << 3501 << 0;
        QTest::newRow("frequency mode") << 20 << "100.1" << 4004 << -1;
        QTest::newRow("empty channel") << 5 << "" << -1 << 1;
        QTest::newRow("empty frequency mode") << 20 << "" << -1 << -1;
    }
    void writeFm()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, raw);
        QFETCH(int, emptyBit);
        testsupport::fillPattern(testImage());
        // The empty bit starts opposite to the expected result, so a write that forgets to change
        // it shows up as a difference.
        bytes::setBit(testImage().Bytes, 1820, index, emptyBit == 0);
        ImageBytes expected = testImage().Bytes;
        if (raw >= 0)
            bytes::put16(expected, 1776 + 2 * index, quint32(raw));
        if (emptyBit >= 0)
            bytes::setBit(expected, 1820, index, emptyBit == 1);
        QVERIFY(WriteFmChannel(testImage(), index, text));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
        if (raw >= 0)
            QCOMPARE(DecodeFmChannel(testImage(), index), raw * 0.025);
    }

    void badFmTextWritesNothing()
    {
        testsupport::fillPattern(testImage());
        const ImageBytes before = testImage().Bytes;
        // A malformed number and index 21, past the frequency mode at 20, are both rejected
        // without a byte changing.
        QVERIFY(!WriteFmChannel(testImage(), 2, QStringLiteral("8x.5")));
        QVERIFY(!WriteFmChannel(testImage(), 21, QStringLiteral("88")));
        QCOMPARE(firstDifference(testImage().Bytes, before), QString());
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestChannelCodec)
#include "tst_channelcodec.moc"
