// Whole-image routines: a new image, the settings ranges, the ident block, the
// write time and the serial number.
#include "testsupport.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/models.h"
#include <QDateTime>
#include <QTest>

using testsupport::testImage;

namespace {

using testsupport::firstDifference;
using testsupport::putBytes;

// What the radio accepts in each settings byte (1856..1887) and what replaces a
// value above that. A maximum of 255 means every value is accepted.
const int SettingMaximum[32] = {
    15, 107, 19, 15, 15, 255, 255, 1, 9, 40, 2, 1, 2, 4, 1, 1,
    9, 5, 1, 6, 6, 6, 4, 4, 2, 9, 28, 1, 107, 1, 255, 255,
};
// NewImage writes these defaults only where the maximum is below 255. NormalizeSettings writes
// them over any value above the maximum. Entry i belongs to byte 1856 + i.
const int SettingDefault[32] = {
    1, 0, 0, 15, 15, 0, 0, 0, 4, 8, 1, 1, 2, 4, 0, 1,
    0, 1, 1, 0, 3, 1, 2, 2, 0, 0, 12, 0, 0, 0, 0, 0,
};

} // namespace

// Every slot works on the shared image from testImage(). The init slot resets that image before
// each test function and each data row.
class TestImage : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void init() { testsupport::freshImage(); }

    // Checks the layout NewImage gives. Bytes 0..2031 become 0xFF, apart from the settings
    // defaults, the ident block and the clock. Bytes from 2032 on keep the pattern.
    void newImageLayout()
    {
        // With the pattern filled in first, a byte that NewImage should have set to 0xFF cannot
        // already hold 0xFF by chance.
        testsupport::fillPattern(testImage());
        const ImageBytes before = testImage().Bytes;
        // Reading the clock before and after NewImage gives bounds for the write time it stamps.
        const QDateTime started = QDateTime::currentDateTime();
        NewImage(testImage());
        const QDateTime finished = QDateTime::currentDateTime();

        ImageBytes expected = before;
        std::fill(expected.begin(), expected.begin() + 2032, 0xFF);
        for (int i = 0; i < 32; ++i) {
            // The four bytes with a maximum of 255 (indices 5, 6, 30 and 31) get no default, so
            // they keep the 0xFF from the fill.
            if (SettingMaximum[i] < 255)
                expected[1856 + i] = std::uint8_t(SettingDefault[i]);
        }
        // The ident block of the model and band that freshImage selects. Bytes 1912..1919 stay
        // 0xFF because this band has no user-defined limits.
        putBytes(expected, 1904, QByteArray::fromHex("50346b3435f50000"));
        // The seven clock bytes depend on when the test runs. So they are copied from the result
        // here and checked through DecodeWriteTime below.
        for (int i = 1936; i <= 1942; ++i)
            expected[i] = testImage()[i];   // the clock, checked below
        // An empty string from firstDifference means the two byte arrays are equal.
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());

        const QDateTime stamped = QDateTime::fromString(DecodeWriteTime(testImage()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(stamped.isValid(), qPrintable(DecodeWriteTime(testImage())));
        // The stamp has whole seconds, so one second of slack is allowed on each side.
        QVERIFY(stamped >= started.addSecs(-1) && stamped <= finished.addSecs(1));
    }

    // The ident block of a new image, and RefreshIdentBlock on its own: bytes
    // 1912..1919 are written only for user-defined limits, nothing outside the block.
    void identBlock_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("bandText");
        QTest::addColumn<int>("bandCode");
        QTest::addColumn<QByteArray>("ident");   // 16 bytes; "--" keeps the previous byte
        QTest::newRow("standard band")
            << "4k45" << "400 - 470MHz" << 0xF5 << QByteArray("50346b3435f50000----------------");
        QTest::newRow("second model")
            << "4k46" << "200 - 260MHz" << 0xF3 << QByteArray("50346b3436f30000----------------");
        // As the expected bytes show, a limit is a 32-bit little-endian count of 6.25 kHz steps.
        // For example, 400 MHz is 64000 steps, which is 0x0000FA00 and is stored as 00 fa 00 00.
        // 470 MHz is 75200 steps, stored as c0 25 01 00.
        QTest::newRow("user limits at the band ends")
            << "4k45" << "400.000 - 470.000MHz" << 0xA5 << QByteArray("50346b3435a5000000fa0000c0250100");
        // 410.625 MHz is 65700 steps, or 0x000100A4. 450.25 MHz is 72040 steps, or 0x00011968.
        QTest::newRow("user limits off the grid")
            << "4k46" << "410.625 - 450.250MHz" << 0xA6 << QByteArray("50346b3436a60000a400010068190100");
        // 410.006 MHz is 65600.96 steps: the remainder is dropped, not rounded.
        QTest::newRow("remainder dropped")
            << "4k45" << "410.006 - 450.000MHz" << 0xA5 << QByteArray("50346b3435a500004000010040190100");
    }
    void identBlock()
    {
        QFETCH(QString, model);
        QFETCH(QString, bandText);
        QFETCH(int, bandCode);
        QFETCH(QByteArray, ident);
        // The band code under test goes in byte 1909, the sixth byte of the ident block.
        QVERIFY(SelectModelAndBand(testImage(), model, bandText, quint8(bandCode), true));

        // New image: the untouched limit bytes are 0xFF.
        NewImage(testImage());
        // NewImage fills the whole block with 0xFF, so every "--" position is expected to read
        // 0xFF.
        for (int i = 0; i < 16; ++i) {
            const QByteArray pair = ident.mid(2 * i, 2);
            const int want = pair == "--" ? 0xFF : pair.toInt(nullptr, 16);
            QCOMPARE(int(testImage()[1904 + i]), want);
        }

        // Refresh alone: only the ident bytes change.
        testsupport::fillPattern(testImage());
        // The expected bytes keep the pattern wherever the row has "--". So for standard bands,
        // RefreshIdentBlock must leave bytes 1912..1919 untouched.
        ImageBytes expected = testImage().Bytes;
        for (int i = 0; i < 16; ++i) {
            const QByteArray pair = ident.mid(2 * i, 2);
            if (pair != "--")
                expected[1904 + i] = std::uint8_t(pair.toInt(nullptr, 16));
        }
        RefreshIdentBlock(testImage());
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
    }

    // Each byte is set exactly to its maximum, including 255. NormalizeSettings must change
    // nothing, which shows the maximum is an accepted value.
    void normalizeKeepsEveryValueInRange()
    {
        testsupport::fillPattern(testImage());
        for (int i = 0; i < 32; ++i)
            testImage()[1856 + i] = std::uint8_t(SettingMaximum[i]);
        const ImageBytes before = testImage().Bytes;
        NormalizeSettings(testImage());
        QCOMPARE(firstDifference(testImage().Bytes, before), QString());
    }

    void normalizeReplacesValuesAboveRange_data()
    {
        QTest::addColumn<int>("value");
        // A value of -1 stands for "one above each byte's own maximum".
        QTest::newRow("one above the maximum") << -1;
        QTest::newRow("0xFF") << 0xFF;
    }
    void normalizeReplacesValuesAboveRange()
    {
        QFETCH(int, value);
        testsupport::fillPattern(testImage());
        ImageBytes expected = testImage().Bytes;
        for (int i = 0; i < 32; ++i) {
            // For example, byte 0 has a maximum of 15, so 16 is stored and the default 1 is
            // expected. For bytes with a maximum of 255, qMin keeps the value at 255, which is not
            // above the maximum, so it stays.
            const int stored = value < 0 ? qMin(SettingMaximum[i] + 1, 255) : value;
            testImage()[1856 + i] = std::uint8_t(stored);
            expected[1856 + i] = std::uint8_t(stored > SettingMaximum[i] ? SettingDefault[i] : stored);
        }
        NormalizeSettings(testImage());
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
        // The bytes that accept everything stay at 0xFF.
        if (value == 0xFF) {
            // These are the bytes at indices 5, 6, 30 and 31, the ones whose maximum is 255.
            for (int at : {1861, 1862, 1886, 1887})
                QCOMPARE(int(testImage()[at]), 0xFF);
        }
    }

    void writeTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        // The year is stored as 16-bit little-endian, followed by one byte each for month, day,
        // hour, minute and second. For example, 2024 is 0x07E8, stored as e8 07.
        QTest::newRow("ordinary") << "2024-03-05 07:08:09" << QByteArray::fromHex("e8070305070809");
        QTest::newRow("end of year") << "1999-12-31 23:59:59" << QByteArray::fromHex("cf070c1f173b3b");
        // 2300 is 0x08FC, so the high year byte 08 is tested too.
        QTest::newRow("high year byte") << "2300-01-01 00:00:00" << QByteArray::fromHex("fc080101000000");
    }
    void writeTime()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        testsupport::fillPattern(testImage());
        ImageBytes expected = testImage().Bytes;
        putBytes(expected, 1936, stored);
        QVERIFY(EncodeWriteTime(testImage(), text));
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
        QCOMPARE(DecodeWriteTime(testImage()), text);
    }

    void neverWrittenTime()
    {
        for (int i = 1936; i <= 1942; ++i)
            testImage()[i] = 0xFF;
        // Decoding does no range check. 0xFFFF reads as year 65535, and every other byte is
        // printed as its raw value, 255.
        QCOMPARE(DecodeWriteTime(testImage()), QStringLiteral("65535-255-255 255:255:255"));
    }

    void malformedWriteTimeWritesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("date only") << "2024-03-05";
        QTest::newRow("letter in month") << "2024-0x-05 07:08:09";
        QTest::newRow("empty") << "";
    }
    void malformedWriteTimeWritesNothing()
    {
        QFETCH(QString, text);
        testsupport::fillPattern(testImage());
        const ImageBytes before = testImage().Bytes;
        // A text that does not parse makes EncodeWriteTime return false and leaves every byte as
        // it was.
        QVERIFY(!EncodeWriteTime(testImage(), text));
        QCOMPARE(firstDifference(testImage().Bytes, before), QString());
    }

    void decodeSerialNumber_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        // The serial number is the 16 bytes at 1920..1935. Decoding shows '-', '#', NUL and 0xFF
        // as spaces, keeps letters, digits and spaces, and always gives 16 characters.
        QTest::newRow("signs and zeros become spaces")
            << QByteArray("AB-12") + QByteArray(11, '\0') << "AB 12           ";
        QTest::newRow("never written") << QByteArray(16, char(0xFF)) << QString(16, QLatin1Char(' '));
        QTest::newRow("letters and digits") << QByteArray("azAZ09 Serial#1x") << "azAZ09 Serial 1x";
    }
    void decodeSerialNumber()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        putBytes(testImage().Bytes, 1920, stored);
        QCOMPARE(DecodeSerialNumber(testImage()), shown);
    }

    void encodeSerialNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("padded with spaces") << "ABC" << QByteArray("ABC             ");
        // Encoding stores '-' as it is, even though decoding would show it as a space. So a round
        // trip through both does not always give the same text.
        QTest::newRow("no filter") << "a-b" << QByteArray("a-b             ");
        QTest::newRow("cut at 16") << "0123456789ABCDEFGH" << QByteArray("0123456789ABCDEF");
        // Short or empty text is padded with spaces up to 16 bytes.
        QTest::newRow("empty") << "" << QByteArray(16, ' ');
    }
    void encodeSerialNumber()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        testsupport::fillPattern(testImage());
        ImageBytes expected = testImage().Bytes;
        putBytes(expected, 1920, stored);
        EncodeSerialNumber(testImage(), text);
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
    }
};

// The .moc file included after this macro is needed because the Q_OBJECT class is declared in this
// .cpp file.
QTEST_GUILESS_MAIN(TestImage)
#include "tst_image.moc"
