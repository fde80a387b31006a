// Named edits of the image, as ze4k-cli set applies them.
#include "testsupport.h"
#include "image/channelcodec.h"
#include "image/image.h"
#include "image/imageedit.h"
#include "image/imagemap.h"
#include "image/models.h"
#include "image/numbers.h"
#include "image/settingsblock.h"
#include <QTest>

using testsupport::testImage;

// Each test works on the shared image from testsupport, which init rebuilds before every test
// function. Most tests check what ApplyEdit wrote by decoding it back; the refusal tests compare
// the whole byte array instead.
class TestImageEdit : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Fails the running test with the edit's own message when ApplyEdit refuses it, so a step that
    // should succeed reports why it did not.
    static void apply(const QString &key, const QString &value)
    {
        const EditResult r = ApplyEdit(testImage(), key, value);
        QVERIFY2(r.ok, qPrintable(r.message));
    }

    // An empty channel only logs a warning and returns a default-constructed TChannel, so the
    // comparison that follows is what fails.
    static TChannel channel(int n)
    {
        TChannel c;
        const bool holdsData = DecodeChannel(testImage(), n, c);
        if (!holdsData)
            qWarning("channel %d is empty", n);
        return c;
    }

private slots:
    // Qt Test calls init before each test function. Every test therefore starts from a new image
    // with channel 1 at RX 145.5 and TX 145.0 and channel 2 empty, which the refused-edit rows
    // rely on.
    void init()
    {
        testsupport::freshImage();
        // The 134–174 MHz band sets the limits the refused rows test against: RX 100, RX 175 and
        // TX 180 all fall outside it.
        SelectModelAndBand(testImage(), QStringLiteral("4k46"), QStringLiteral("134 - 174MHz"), 0xF0, true);
        NewImage(testImage());
        // RX goes first because it is the edit that creates a channel; a field edit on an empty
        // channel is refused, as the "field of empty channel" row shows.
        TEST_STEP(apply(QStringLiteral("ch1.RxFrequency"), QStringLiteral("145.5")));
        TEST_STEP(apply(QStringLiteral("ch1.TxFrequency"), QStringLiteral("145.0")));
    }

    void channelFields()
    {
        TEST_STEP(apply(QStringLiteral("ch1.DecodeTone"), QStringLiteral("88.5")));
        TEST_STEP(apply(QStringLiteral("ch1.EncodeTone"), QStringLiteral("d023n")));
        TEST_STEP(apply(QStringLiteral("ch1.Name"), QStringLiteral("rpt-1*x")));
        TEST_STEP(apply(QStringLiteral("ch1.TxPower"), QStringLiteral("0")));
        TEST_STEP(apply(QStringLiteral("ch1.Vox"), QStringLiteral("0")));
        TEST_STEP(apply(QStringLiteral("ch1.ScanDelete"), QStringLiteral("0")));
        const TChannel c = channel(1);
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("145.50000"));
        QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("145.00000"));
        // RX 145.5 with TX 145.0 reads back as duplex 2, meaning TX below RX by 0.5 MHz;
        // offsetAndDuplex builds on this pair.
        QCOMPARE(int(c.Duplex), 2);
        QCOMPARE(c.DecodeTone, 9);
        // Tone texts are taken in any letter case: "d023n" is accepted and stored as index 51.
        QCOMPARE(c.EncodeTone, 51);
        // Names are upper-cased and cut to six characters, so "rpt-1*x" is stored as "RPT-1*".
        QCOMPARE(c.Name, QStringLiteral("RPT-1*"));
        QCOMPARE(int(c.TxPower), 0);
        QCOMPARE(int(c.Vox), 0);
        QCOMPARE(int(c.ScanDelete), 0);
    }

    void duplicateToneReachedByIndex()
    {
        // Setting the tone by its text selects index 135; index 136, which this test's name calls
        // a duplicate, can be reached only through the DecodeToneIndex key.
        TEST_STEP(apply(QStringLiteral("ch1.DecodeTone"), QStringLiteral("D532N")));
        QCOMPARE(channel(1).DecodeTone, 135);
        TEST_STEP(apply(QStringLiteral("ch1.DecodeToneIndex"), QStringLiteral("136")));
        QCOMPARE(channel(1).DecodeTone, 136);
    }

    void rxChangeKeepsTxAndEmptyRxErases()
    {
        // RX is rounded to the 6.25 kHz grid: 146.0032 / 0.00625 = 23360.512 steps, which rounds
        // to 23361, or 146.00625. TX keeps its 145.0, so an RX change does not move TX.
        TEST_STEP(apply(QStringLiteral("ch1.RxFrequency"), QStringLiteral("146.0032")));
        TChannel c = channel(1);
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("146.00625"));
        QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("145.00000"));
        // An empty RX value erases the whole channel rather than leaving it without a frequency.
        TEST_STEP(apply(QStringLiteral("ch1.RxFrequency"), QString()));
        QVERIFY(IsChannelEmpty(testImage(), 1));
    }

    void offsetAndDuplex()
    {
        // Duplex 1 puts TX above RX by the offset the channel already holds: 145.5 + 0.5 = 146.0.
        TEST_STEP(apply(QStringLiteral("ch1.Duplex"), QStringLiteral("1")));
        QCOMPARE(mhzText(channel(1).TxFrequency), QStringLiteral("146.00000"));
        // A new offset takes effect at once with the current duplex: 145.5 + 0.6 = 146.1.
        TEST_STEP(apply(QStringLiteral("ch1.Offset"), QStringLiteral("0.6")));
        QCOMPARE(mhzText(channel(1).TxFrequency), QStringLiteral("146.10000"));
    }

    void frequencyModeChannel()
    {
        // 150.0031 is 24000.496 grid steps, which rounds down to 150.00000. The VFO channel is
        // addressed as "chvfo" and decoded at imagemap::VfoChannelNumber.
        TEST_STEP(apply(QStringLiteral("chvfo.RxFrequency"), QStringLiteral("150.0031")));
        TEST_STEP(apply(QStringLiteral("chvfo.Offset"), QStringLiteral("5")));
        // Duplex 2 with offset 5 puts TX below RX: 150 − 5 = 145.
        TEST_STEP(apply(QStringLiteral("chvfo.Duplex"), QStringLiteral("2")));
        TChannel c = channel(imagemap::VfoChannelNumber);
        QCOMPARE(mhzText(c.RxFrequency), QStringLiteral("150.00000"));
        QCOMPARE(mhzText(c.TxFrequency), QStringLiteral("145.00000"));
        // An empty RX does not erase the VFO the way it erases a memory channel; its RX falls back
        // to 134.00000, the low edge of this test's band.
        TEST_STEP(apply(QStringLiteral("chvfo.RxFrequency"), QString()));
        QCOMPARE(mhzText(channel(imagemap::VfoChannelNumber).RxFrequency), QStringLiteral("134.00000"));
    }

    void fmSettingsAndSerial()
    {
        // FM keys count from 1 and DecodeFmChannel counts from 0, so "fm3" is slot 2. 88.1126
        // rounds on a 25 kHz grid: 3524.504 steps become 3525, or 88.125.
        TEST_STEP(apply(QStringLiteral("fm3"), QStringLiteral("88.1126")));
        QCOMPARE(mhzText(DecodeFmChannel(testImage(), 2)), QStringLiteral("88.12500"));
        TEST_STEP(apply(QStringLiteral("fm3"), QString()));
        // An empty value clears an FM slot, which then decodes as -1.0.
        QCOMPARE(DecodeFmChannel(testImage(), 2), -1.0);
        TEST_STEP(apply(QStringLiteral("fmvfo"), QString()));
        QCOMPARE(mhzText(DecodeFmChannel(testImage(), imagemap::FmVfoIndex)), QStringLiteral("76.00000"));
        // The FM VFO is clamped rather than refused: an empty value gives 76 MHz and 120 gives 108
        // MHz, the two ends of the FM range.
        TEST_STEP(apply(QStringLiteral("fmvfo"), QStringLiteral("120")));
        QCOMPARE(mhzText(DecodeFmChannel(testImage(), imagemap::FmVfoIndex)), QStringLiteral("108.00000"));
        TEST_STEP(apply(QStringLiteral("SquelchLevel"), QStringLiteral("9")));
        QCOMPARE(int(testImage()[setting::SquelchLevel]), 9);
        TEST_STEP(apply(QStringLiteral("SerialNumber"), QStringLiteral("ab12")));
        // The serial number is upper-cased and padded with blanks to 16 characters.
        QCOMPARE(DecodeSerialNumber(testImage()), QStringLiteral("AB12            "));
    }

    void rxMoveThatLeavesTxTooFarIsRefused()
    {
        // The wider band makes 300 MHz a valid RX. The only ground for refusal is then TX, which
        // stays at 145.0, 155 MHz away and beyond the 70 MHz limit the message names.
        SelectModelAndBand(testImage(), QStringLiteral("4k46"), QStringLiteral("134 - 520MHz"), 0xF0, true);
        const ImageBytes before = testImage().Bytes;
        const EditResult r = ApplyEdit(testImage(), QStringLiteral("ch1.RxFrequency"), QStringLiteral("300"));
        QVERIFY(!r.ok);
        QVERIFY(r.message.contains(QLatin1String("70 MHz")));
        QVERIFY(testImage().Bytes == before);
    }

    // Each row is one edit that must be refused on the image as init leaves it. In "offset leaves
    // band", channel 1 is duplex 2, so TX would become 145.5 − 40 = 105.5, below 134. "no channel
    // 109" and "no channel 0" bound the memory channels to 1 through 108.
    void refusedEditsChangeNothing_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("rx above band") << "ch2.RxFrequency" << "175";
        QTest::newRow("rx below band") << "ch2.RxFrequency" << "100";
        QTest::newRow("rx not a number") << "ch2.RxFrequency" << "14a";
        QTest::newRow("tx outside band") << "ch1.TxFrequency" << "180";
        QTest::newRow("field of empty channel") << "ch2.Name" << "X";
        QTest::newRow("tone not in list") << "ch1.DecodeTone" << "290.0";
        QTest::newRow("dcs not in list") << "ch1.EncodeTone" << "D777N";
        QTest::newRow("tone index too high") << "ch1.DecodeToneIndex" << "263";
        QTest::newRow("flag not a bit") << "ch1.TxPower" << "2";
        QTest::newRow("name character") << "ch1.Name" << "a.b";
        QTest::newRow("offset above 70") << "ch1.Offset" << "70.5";
        QTest::newRow("offset leaves band") << "ch1.Offset" << "40";
        QTest::newRow("duplex 3") << "ch1.Duplex" << "3";
        QTest::newRow("no channel 109") << "ch109.RxFrequency" << "145";
        QTest::newRow("no channel 0") << "ch0.RxFrequency" << "145";
        QTest::newRow("vfo has no scan bit") << "chvfo.ScanDelete" << "1";
        QTest::newRow("unknown field") << "ch1.Colour" << "1";
        QTest::newRow("fm 21") << "fm21" << "88";
        QTest::newRow("fm not a number") << "fm1" << "x";
        QTest::newRow("setting above list") << "TxTimeOut" << "11";
        QTest::newRow("setting negative") << "Volume" << "-1";
        QTest::newRow("setting not a number") << "Volume" << "loud";
        QTest::newRow("serial too long") << "SerialNumber" << "0123456789ABCDEFG";
        QTest::newRow("unknown key") << "Brightness" << "1";
    }
    void refusedEditsChangeNothing()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const ImageBytes before = testImage().Bytes;
        const EditResult r = ApplyEdit(testImage(), key, value);
        QVERIFY(!r.ok);
        // The message starts with "key=" and holds no line break, so a list of refused edits
        // prints one edit per line, each naming its key.
        QVERIFY2(r.message.startsWith(key + QLatin1Char('=')), qPrintable(r.message));
        QVERIFY(!r.message.contains(QLatin1Char('\n')));
        // A refused edit must leave every byte as it was, with nothing partly applied.
        QVERIFY(testImage().Bytes == before);
    }
};

QTEST_GUILESS_MAIN(TestImageEdit)
#include "tst_imageedit.moc"
