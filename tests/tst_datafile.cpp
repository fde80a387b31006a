// Data files: the 16-byte header, saving, opening, and every way an open or a
// save can fail without touching the program's state.
#include "testsupport.h"
#include "core/langtexts.h"
#include "image/bytes.h"
#include "image/datafile.h"
#include "image/image.h"
#include "image/models.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using testsupport::testImage;

namespace {

using testsupport::firstDifference;
using testsupport::readFile;
using testsupport::writeFile;

QByteArray imageBytes()
{
    // Copies the whole current test image, at its own size, so it can be compared with the part of
    // a saved file after the 16-byte header.
    return QByteArray(reinterpret_cast<const char *>(testImage().Bytes.data()), int(testImage().Bytes.size()));
}

// Everything a failed open or save must leave as it was.
struct StateSnapshot
{
    // Raw image bytes; differenceFromNow checks them first, so a byte change is reported before
    // any model or band change.
    ImageBytes image;
    const TMacType *model;
    QString modelCode, modelName, bandText;
    int bandCode, channelCount;
    double bandLow, bandHigh;

    // Copies every field straight from testImage(), in declaration order, so it must be taken
    // before the call under test.
    static StateSnapshot take()
    {
        return {testImage().Bytes, testImage().CurrentModel, testImage().ModelCode, testImage().ModelName,
                testImage().BandText, testImage().BandCode, testImage().ChannelCount, testImage().BandLow,
                testImage().BandHigh};
    }
    // Empty when the state still matches.
    QString differenceFromNow() const
    {
        const QString image = firstDifference(testImage().Bytes, this->image);
        if (!image.isEmpty())
            return image;
        // Model fields are compared as a group and reported by the model code now held, e.g.
        // "model changed to 4k45" if a failed open loaded the file's model.
        if (model != testImage().CurrentModel || modelCode != testImage().ModelCode
            || modelName != testImage().ModelName || channelCount != testImage().ChannelCount)
            return QStringLiteral("model changed to %1").arg(testImage().ModelCode);
        // Band limits are compared with exact double equality on purpose: a failure must leave
        // them untouched, not merely close.
        if (bandText != testImage().BandText || bandCode != testImage().BandCode
            || bandLow != testImage().BandLow || bandHigh != testImage().BandHigh)
            return QStringLiteral("band changed to %1").arg(testImage().BandText);
        return QString();
    }
};

} // namespace

// Covers the header codec alone, then saving and opening against the shared testImage(), then the
// failure paths, each of which must leave that image, model and band as they were.
class TestDataFile : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // One QTemporaryDir serves every test function and data row, so files from earlier rows stay
    // unless a test removes them.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Runs before each data row too, so every row starts from a fresh image.
    void init() { testsupport::freshImage(); }

    // Worked example from the first row: "P4k46" gives 50 34 6b 34 36, the band "134174" packs two
    // digits per byte as 13 41 74, the date gives year 2007 as d7 07 low byte first, then 05 11 0e
    // 05 for month, day, hour and minute, and ff ff ends the 16 bytes.
    void encodeHeader_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("second model") << "P4k46" << "2007-05-17 14:05" << "134174"
                                      << QByteArray("50346b3436134174d70705110e05ffff");
        QTest::newRow("first model") << "P4k45" << "2024-01-02 03:04" << "400470"
                                     << QByteArray("50346b3435400470e80701020304ffff");
        // A one-letter model is padded with spaces (20) to five bytes, and a six-letter one is cut
        // to its first five.
        QTest::newRow("short model padded") << "P" << "2007-05-17 14:05" << "027072"
                                            << QByteArray("5020202020027072d70705110e05ffff");
        QTest::newRow("long model cut") << "P4k456" << "2007-05-17 14:05" << "411450"
                                        << QByteArray("50346b3435411450d70705110e05ffff");
    }
    // Compared as hex so a failing row prints readable bytes.
    void encodeHeader()
    {
        QFETCH(QString, model);
        QFETCH(QString, date);
        QFETCH(QString, band);
        QFETCH(QByteArray, header);
        QCOMPARE(EncodeFileHeader(model, date, band).toHex(), header);
    }

    void decodeHeader_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("band");
        QTest::newRow("packed digits") << QByteArray("50346b3436134174d70705110e05ffff") << "P4k46" << "134174";
        // Band nibbles above 9 are not rejected here; they come back as hex letters, while opening
        // a file refuses them as BandNotNumeric.
        QTest::newRow("hex digit") << QByteArray("50346b34354a0470d70705110e05ffff") << "P4k45" << "4A0470";
        QTest::newRow("never written") << QByteArray("50346b3435ffffffffffffffffffffff") << "P4k45" << "FFFFFF";
        // An empty header decodes to empty model and band text rather than failing.
        QTest::newRow("nothing") << QByteArray() << "" << "";
    }
    void decodeHeader()
    {
        QFETCH(QByteArray, header);
        QFETCH(QString, model);
        QFETCH(QString, band);
        const FileHeader decoded = DecodeFileHeader(QByteArray::fromHex(header));
        QCOMPARE(decoded.modelText, model);
        QCOMPARE(decoded.bandText, band);
    }

    void write_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("bandText");
        QTest::addColumn<int>("bandCode");
        // Only the first 8 header bytes are fixed; bytes 8..13 hold the save time and are checked
        // against the clock instead.
        QTest::addColumn<QByteArray>("header");   // bytes 0..7
        QTest::addColumn<QByteArray>("ident");    // image bytes 1904.., as many as are written
        QTest::newRow("standard band") << "4k45" << "400 - 470MHz" << 0xF5
                                       << QByteArray("50346b3435400470") << QByteArray("50346b3435f50000");
        // The header rounds the limits to whole MHz; the ident block keeps them exactly.
        QTest::newRow("user band") << "4k45" << "410.625 - 450.250MHz" << 0xA5
                                   << QByteArray("50346b3435411450")
                                   << QByteArray("50346b3435a50000a400010068190100");
        QTest::newRow("second model") << "4k46" << "134 - 174MHz" << 0xF2
                                      << QByteArray("50346b3436134174") << QByteArray("50346b3436f20000");
    }
    void write()
    {
        QFETCH(QString, model);
        QFETCH(QString, bandText);
        QFETCH(int, bandCode);
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, ident);
        testsupport::fillPattern(testImage());
        // Zeroing the ident block makes its refresh by the save visible in both the file and the
        // image.
        std::fill_n(testImage().Bytes.begin() + 1904, 16, 0);   // a stale ident block
        QVERIFY(SelectModelAndBand(testImage(), model, bandText, quint8(bandCode), true));
        const ImageBytes before = testImage().Bytes;
        const QString file = path(QStringLiteral("saved.dat"));
        // A longer file is already there; the size check below proves the save truncates it to
        // exactly 2064 bytes.
        writeFile(file, QByteArray(3000, 'x'));   // replaced, not appended to

        QDateTime started = QDateTime::currentDateTime();
        // The stamp has only minute resolution, so the start is cut to the minute; otherwise a
        // save in that same minute would look earlier than the start.
        started.setTime(QTime(started.time().hour(), started.time().minute()));
        const DataFileResult result = WriteDataFile(testImage(), file);
        const QDateTime finished = QDateTime::currentDateTime();
        QVERIFY2(result.ok(), qPrintable(result.message(TLanguage().ModError)));

        const QByteArray saved = readFile(file);
        // 2064 is the 16-byte header plus the image that follows it.
        QCOMPARE(saved.size(), 2064);
        QCOMPARE(saved.left(8).toHex(), header);
        QCOMPARE(saved.mid(14, 2).toHex(), QByteArray("ffff"));
        // Year is stored low byte first in bytes 8..9.
        const int year = quint8(saved[8]) | quint8(saved[9]) << 8;
        const QDateTime stamp(QDate(year, quint8(saved[10]), quint8(saved[11])),
                              QTime(quint8(saved[12]), quint8(saved[13])));
        QVERIFY2(stamp >= started && stamp <= finished, qPrintable(stamp.toString()));

        // The image goes out whole, with its ident block refreshed and nothing else changed.
        QCOMPARE(saved.mid(16), imageBytes());
        // ident holds hex, so half its length is the number of file bytes to compare.
        QCOMPARE(saved.mid(16 + 1904, ident.size() / 2).toHex(), ident);
        ImageBytes expected = before;
        // Only the 16 ident bytes at 1904 may change in memory; every other byte must equal the
        // pre-save copy.
        std::copy_n(testImage().Bytes.begin() + 1904, 16, expected.begin() + 1904);
        QCOMPARE(firstDifference(testImage().Bytes, expected), QString());
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("bandText");
        QTest::addColumn<int>("bandCode");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("user band") << "4k45" << "410.625 - 450.250MHz" << 0xA5 << 410.625 << 450.25;
        QTest::newRow("second model") << "4k46" << "200 - 260MHz" << 0xF3 << 200.0 << 260.0;
        QTest::newRow("second model, user band") << "4k46" << "410.000 - 450.000MHz" << 0xA6 << 410.0 << 450.0;
    }
    void roundTrip()
    {
        QFETCH(QString, model);
        QFETCH(QString, bandText);
        QFETCH(int, bandCode);
        QFETCH(double, low);
        QFETCH(double, high);
        testsupport::fillPattern(testImage());
        // Brings the pattern's settings into range first, since opening normalizes them and would
        // otherwise differ from the saved bytes.
        NormalizeSettings(testImage());
        QVERIFY(SelectModelAndBand(testImage(), model, bandText, quint8(bandCode), true));
        const QString file = path(QStringLiteral("round.dat"));
        QVERIFY(WriteDataFile(testImage(), file).ok());
        const ImageBytes saved = testImage().Bytes;

        // Resetting before the read means every checked value must have come from the file.
        testsupport::freshImage();
        const DataFileResult result = ReadDataFile(file, testImage());
        QVERIFY2(result.ok(), qPrintable(result.message(TLanguage().ModError)));
        QCOMPARE(firstDifference(testImage().Bytes, saved), QString());   // bytes 2032..2047 too
        QCOMPARE(testImage().ModelCode, model);
        // Compares pointers, so the open must resolve to the same entry of ModelList.
        QCOMPARE(testImage().CurrentModel, ModelList.ByCode(model));
        QCOMPARE(int(testImage().BandCode), bandCode);
        QCOMPARE(testImage().BandText, bandText);
        QCOMPARE(testImage().BandLow, low);
        QCOMPARE(testImage().BandHigh, high);
    }

    // User-defined limits as a radio or another file holds them, on the 6.25 kHz
    // grid: opened, saved and opened again, they stay where they were.
    void reopenKeepsStoredLimits_data()
    {
        // Worked example: 65700 steps × 6.25 kHz = 410625 kHz, shown as 410.625.
        QTest::addColumn<quint32>("low");    // steps of 6.25 kHz
        QTest::addColumn<quint32>("high");
        QTest::addColumn<QString>("bandText");
        QTest::newRow("whole kHz") << quint32(65700) << quint32(72040) << "410.625 - 450.250MHz";
        QTest::newRow("a step past whole kHz") << quint32(65601) << quint32(72041) << "410.006 - 450.256MHz";
        // 83199 × 6.25 = 519993.75 kHz, shown rounded to 519.994.
        QTest::newRow("three steps past") << quint32(65603) << quint32(83199) << "410.019 - 519.994MHz";
    }
    void reopenKeepsStoredLimits()
    {
        QFETCH(quint32, low);
        QFETCH(quint32, high);
        QFETCH(QString, bandText);
        QVERIFY(SelectModelAndBand(testImage(), QStringLiteral("4k46"), QStringLiteral("400 - 520MHz"), 0xF6, true));
        NewImage(testImage());
        // Byte 1909 is where the save writes the band code (f2, a5, f6 in the write rows); 0xA6
        // marks a user band of this model.
        testImage()[1909] = 0xA6;
        bytes::put32(testImage().Bytes, 1912, low);
        bytes::put32(testImage().Bytes, 1916, high);
        const ImageBytes stored = testImage().Bytes;
        const QString first = path(QStringLiteral("from-radio.dat"));
        // The header claims 400-520, which differs from the stored limits, so the band text read
        // back must come from the ident block, not the header.
        writeFile(first, EncodeDataFile(stored, QStringLiteral("4k46"), 400, 520, QDateTime::currentDateTime()));

        testsupport::freshImage();
        QVERIFY(ReadDataFile(first, testImage()).ok());
        QCOMPARE(testImage().BandText, bandText);
        const QString second = path(QStringLiteral("saved.dat"));
        QVERIFY(WriteDataFile(testImage(), second).ok());
        // The resave must write the stored ident bytes back unchanged, with no rounding of the odd
        // step counts.
        QCOMPARE(readFile(second).mid(16 + 1904, 16).toHex(), QByteArray(reinterpret_cast<const char *>(stored.data()) + 1904, 16).toHex());

        testsupport::freshImage();
        QVERIFY(ReadDataFile(second, testImage()).ok());
        QCOMPARE(testImage().BandText, bandText);
        QCOMPARE(int(testImage().BandCode), 0xA6);
    }

    // Settings come into range on opening, and bytes after the image are ignored.
    void openNormalizesSettings()
    {
        ImageBytes image = testImage().Bytes;
        // Out-of-range values in this row: opening is expected to set 1865 to 8 and 1884 to 0, and
        // to leave 1886 as it is.
        image[1865] = 41;
        image[1884] = 200;
        image[1886] = 200;
        const QByteArray raw(reinterpret_cast<const char *>(image.data()), int(image.size()));
        const QString file = path(QStringLiteral("settings.dat"));
        writeFile(file, EncodeFileHeader(QStringLiteral("P4k45"), QStringLiteral("2024-01-02 03:04"),
                                         QStringLiteral("400470"))
                            + raw + QByteArray(100, '\x11'));
        // The pattern forces the read to overwrite every byte it compares.
        testsupport::fillPattern(testImage());
        QVERIFY(ReadDataFile(file, testImage()).ok());
        image[1865] = 8;
        image[1884] = 0;
        QCOMPARE(firstDifference(testImage().Bytes, image), QString());
    }

    void openFailures_data()
    {
        QTest::addColumn<int>("kind");            // 0 file with this content, 1 missing, 2 directory
        QTest::addColumn<QByteArray>("head");     // first 8 bytes
        QTest::addColumn<int>("length");          // of the whole file
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("named");       // what the message names
        // Model P4k45 plus band bytes 40 04 70, i.e. 400470.
        const QByteArray good("P4k45\x40\x04\x70", 8);
        QTest::newRow("missing") << 1 << QByteArray() << 0 << int(DataFileResult::NotReadable) << "bad.dat";
        QTest::newRow("directory") << 2 << QByteArray() << 0 << int(DataFileResult::NotReadable) << "bad.dat";
        // With 0 or 3 bytes the model cannot be read, so these report ModelUnknown; with 6 bytes
        // the model is read and the cut band gives Truncated.
        QTest::newRow("empty") << 0 << good << 0 << int(DataFileResult::ModelUnknown) << "Model Type Wrong.";
        QTest::newRow("three bytes") << 0 << good << 3 << int(DataFileResult::ModelUnknown) << "Model Type Wrong.";
        QTest::newRow("unknown model") << 0 << QByteArray("P4k47\x40\x04\x70", 8) << 2064
                                       << int(DataFileResult::ModelUnknown) << "Model Type Wrong.";
        QTest::newRow("band with a hex digit") << 0 << QByteArray("P4k45\x4a\x04\x70", 8) << 2064
                                               << int(DataFileResult::BandNotNumeric) << "4A0470";
        QTest::newRow("high band limit with a hex digit") << 0 << QByteArray("P4k45\x40\x04\x7a", 8) << 2064
                                                          << int(DataFileResult::BandNotNumeric) << "40047A";
        QTest::newRow("band never written") << 0 << QByteArray("P4k45\xff\xff\xff", 8) << 2064
                                            << int(DataFileResult::BandNotNumeric) << "FFFFFF";
        QTest::newRow("cut in the band field") << 0 << good << 6 << int(DataFileResult::Truncated) << "bad.dat";
        QTest::newRow("header only") << 0 << good << 16 << int(DataFileResult::Truncated) << "bad.dat";
        // 2063 is one byte under 2064, so the image's last byte is missing.
        QTest::newRow("one byte short") << 0 << good << 2063 << int(DataFileResult::Truncated) << "bad.dat";
    }
    void openFailures()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, head);
        QFETCH(int, length);
        QFETCH(int, error);
        QFETCH(QString, named);
        const QString file = path(QStringLiteral("bad.dat"));
        // The directory is shared across rows, so a file or folder left by an earlier row is
        // removed first.
        QFile::remove(file);
        QDir(file).removeRecursively();
        if (kind == 0) {
            // Date bytes as in the headers above, then filler i×13 until 2064 bytes; length then
            // cuts it.
            QByteArray content = head + QByteArray::fromHex("e80701020304ffff");
            for (int i = 0; content.size() < 2064; ++i)
                content += char(i * 13);
            writeFile(file, content.left(length));
        } else if (kind == 2) {
            QVERIFY(QDir().mkpath(file));
        }

        testsupport::fillPattern(testImage());
        // The state is put on a different model and band from the file's 4k45, so any partial load
        // would show in the snapshot.
        QVERIFY(SelectModelAndBand(testImage(), QStringLiteral("4k46"), QStringLiteral("410.000 - 450.000MHz"), 0xA6, true));
        const StateSnapshot before = StateSnapshot::take();

        const DataFileResult result = ReadDataFile(file, testImage());
        QCOMPARE(int(result.error), error);
        // Each message must name the file, the model error text or the refused band digits.
        QVERIFY2(result.message(TLanguage().ModError).contains(named), qPrintable(result.message(TLanguage().ModError)));
        QCOMPARE(before.differenceFromNow(), QString());
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("directory missing") << "missing/new.dat";
        QTest::newRow("target is a directory") << "folder";
    }
    void saveFailures()
    {
        QFETCH(QString, target);
        // Recreated every row; mkpath also succeeds when the folder is already there.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder")));
        const QString file = path(target);
        const QStringList entriesBefore = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        const DataFileResult result = WriteDataFile(testImage(), file);
        QCOMPARE(int(result.error), int(DataFileResult::NotWritable));
        QVERIFY2(result.message(TLanguage().ModError).contains(QFileInfo(file).fileName()), qPrintable(result.message(TLanguage().ModError)));
        // A failed save leaves no new or partial entry in the directory.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entriesBefore);
        QVERIFY(QFileInfo(path(QStringLiteral("folder"))).isDir());
    }
};

// No window is needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
