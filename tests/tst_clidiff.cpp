// ze4k-cli diff on crafted pairs of data files: every kind of line, both models, the
// JSON form, equal files, and the files it cannot read.
#include "testsupport.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/datafile.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/settingsblock.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <functional>

namespace {

using Run = testsupport::ToolRun;
using Edit = std::function<void(RadioImage &)>;

// Starts the built command-line tool with these arguments. Each call uses its own process, and the
// result holds the exit status and the captured output and error bytes that the tests compare.
Run cli(const QStringList &args)
{
    QProcess p;
    return testsupport::runTool(p, testsupport::cliProgram(), args);
}

// A new image of a model with a channel and an FM channel in use, and a fixed write
// time, so that two files differ only where a test makes them differ.
RadioImage base(const QString &model = QStringLiteral("4k45"))
{
    RadioImage image;
    // The value is true only for model 4k45. Any other model gets the 134 - 174MHz band and a 145
    // MHz channel 3, so base("4k46") differs from base() in model, band and that frequency.
    const bool first = model == QLatin1String("4k45");
    SelectModelAndBand(image, model, first ? QStringLiteral("400 - 470MHz") : QStringLiteral("134 - 174MHz"), 0xF0, true);
    NewImage(image);
    // With a fixed write time, an edit made to B is the only source of a WriteTime line. The
    // settings row moves this time by one second.
    EncodeWriteTime(image, QStringLiteral("2026-01-02 03:04:05"));
    // Channel 3 is the channel in use whose fields most rows of lines() edit and expect to see.
    SetChannelRx(image, 3, first ? 440.0 : 145.0);
    WriteFmChannel(image, 0, QStringLiteral("88.1"));
    return image;
}

bool save(const RadioImage &image, const QString &path)
{
    // The file timestamp is fixed too, so two saves of equal images give equal files. A write
    // failure makes this return false.
    return testsupport::writeFile(path, EncodeDataFile(image.Bytes, image.ModelCode, image.BandLow, image.BandHigh,
                                                        QDateTime(QDate(2026, 1, 2), QTime(3, 4))));
}

} // namespace

class TestCliDiff : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // Each test overwrites a.dat and b.dat in the temporary directory. A failed QVERIFY here
    // returns from this helper only, not from the calling test.
    void writePair(const RadioImage &a, const RadioImage &b)
    {
        QVERIFY(save(a, path("a.dat")));
        QVERIFY(save(b, path("b.dat")));
    }

private slots:
    void initTestCase()
    {
        // Every test starts the tool, so the whole run stops here if it is missing or not
        // executable.
        QVERIFY(QFileInfo(testsupport::cliProgram()).isExecutable());
        testsupport::freshImage();
    }

    void lines_data()
    {
        // Each edit is applied to B only, while A is always an unedited base(). The lines column
        // gives the tool's expected output, in order.
        QTest::addColumn<Edit>("edit");          // made to B
        QTest::addColumn<QStringList>("lines");
        // Equal files give no output and exit status 0.
        QTest::newRow("the same") << Edit([](RadioImage &) {}) << QStringList();
        // A single RX change from 440 to 441 yields three lines: with TX unchanged, the offset
        // becomes 1.00000 and the duplex value changes too.
        QTest::newRow("RX moved, TX kept")
            << Edit([](RadioImage &i) { SetChannelRx(i, 3, 441.0); })
            << QStringList{"ch3.RxFrequency: 440.00000 -> 441.00000", "ch3.Offset: 0.00000 -> 1.00000",
                           "ch3.Duplex: 0 -> 2"};
        // A channel that becomes empty or in use gets one state line instead of field lines.
        // Channel 3 is listed before 7, whatever order the edits were made in.
        QTest::newRow("a channel in use on one side")
            << Edit([](RadioImage &i) {
                   SetChannelRx(i, 7, 430.0);
                   EraseChannel(i, 3);
               })
            << QStringList{"ch3: in use -> empty", "ch7: empty -> in use"};
        // The expected order (DecodeTone, TxPower, Name) is not the order of the edits, so the
        // output follows a fixed key order. The empty name in A leaves two spaces after the colon.
        QTest::newRow("flags, tone and name")
            << Edit([](RadioImage &i) {
                   WriteChannelField(i, 3, FieldTxPower, QStringLiteral("0"));
                   WriteChannelField(i, 3, FieldDecodeTone, QStringLiteral("9"));
                   WriteChannelField(i, 3, FieldName, QStringLiteral("AB"));
               })
            << QStringList{"ch3.DecodeTone: None -> 88.5", "ch3.DecodeToneIndex: 0 -> 9", "ch3.TxPower: 1 -> 0",
                           "ch3.Name:  -> AB"};
        QTest::newRow("the second listing of a DCS code: only its index")
            << Edit([](RadioImage &i) { WriteChannelField(i, 3, FieldEncodeTone, QStringLiteral("136")); })
            << QStringList{"ch3.EncodeTone: None -> D532N", "ch3.EncodeToneIndex: 0 -> 136"};
        // The VFO channel shows as vfo and the FM VFO as fmvfo. FM indexes 0 and 4 show as fm1 and
        // fm5, so FM names count from one, and fmvfo starts at 76 in a new image.
        QTest::newRow("frequency-mode channel, FM")
            << Edit([](RadioImage &i) {
                   WriteChannelField(i, imagemap::VfoChannelNumber, FieldOffset, QStringLiteral("5"));
                   WriteFmChannel(i, imagemap::FmVfoIndex, QStringLiteral("90"));
                   WriteFmChannel(i, 0, QStringLiteral("88.2"));
                   WriteFmChannel(i, 4, QStringLiteral("100"));
               })
            << QStringList{"vfo.Offset: 0.00000 -> 5.00000", "fmvfo: 76.00000 -> 90.00000", "fm1: 88.10000 -> 88.20000",
                           "fm5: empty -> in use"};
        QTest::newRow("settings, serial number, write time")
            << Edit([](RadioImage &i) {
                   i[setting::Volume] = 3;
                   EncodeSerialNumber(i, QStringLiteral("AB12"));
                   // The serial number lines keep their padding spaces, so the expected strings
                   // match exact field widths.
                   EncodeWriteTime(i, QStringLiteral("2026-01-02 03:04:06"));
               })
            << QStringList{"Volume: 15 -> 3", "SerialNumber:                  -> AB12            ",
                           "WriteTime: 2026-01-02 03:04:05 -> 2026-01-02 03:04:06"};
        QTest::newRow("bytes no key shows")
            << Edit([](RadioImage &i) {
                   // Bytes that no key covers appear as byte[decimal offset] with hex values. The
                   // expected line places channelRecord(9) at offset 144, and byte 2040 starts as
                   // 0x00 rather than 0xFF.
                   i[1862] = 0x01;                                    // a settings byte without a name
                   i[imagemap::channelRecord(9)] = 0x12;              // an empty channel's record
                   i[2040] = 0xAB;                                    // after the radio's part
               })
            << QStringList{"byte[144]: 0xFF -> 0x12", "byte[1862]: 0xFF -> 0x01", "byte[2040]: 0x00 -> 0xAB"};
    }
    void lines()
    {
        QFETCH(Edit, edit);
        QFETCH(QStringList, lines);
        RadioImage b = base();
        edit(b);
        TEST_STEP(writePair(base(), b));
        const Run r = cli({QStringLiteral("diff"), path("a.dat"), path("b.dat")});
        // Exit status is 0 for equal files and 1 for any difference. Status 2 is left for the
        // unreadable inputs in trouble().
        QCOMPARE(r.status, lines.isEmpty() ? 0 : 1);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        // Every line, including the last, ends with a newline.
        QCOMPARE(QString::fromUtf8(r.out), lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }

    // Two models: model and band, then every channel field decoded under each band.
    void otherModel()
    {
        // Only the first three lines are checked. After model and band, the tool decodes each
        // channel field under its own file's band.
        TEST_STEP(writePair(base(), base(QStringLiteral("4k46"))));
        const Run r = cli({QStringLiteral("diff"), path("a.dat"), path("b.dat")});
        QCOMPARE(r.status, 1);
        // SkipEmptyParts drops the empty piece after the final newline.
        const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.mid(0, 3), (QStringList{"Model: 4k45 -> 4k46", "Band: 400 - 470MHz -> 134 - 174MHz",
                                               "ch3.RxFrequency: 440.00000 -> 145.00000"}));
    }

    void json()
    {
        RadioImage b = base();
        b[setting::SquelchLevel] = 7;
        TEST_STEP(writePair(base(), b));
        // With --json the output is one object holding a Same flag and an array of Key/A/B
        // objects. Numbers such as the squelch levels 4 and 7 come as strings.
        Run r = cli({QStringLiteral("diff"), path("a.dat"), path("b.dat"), QStringLiteral("--json")});
        QCOMPARE(r.status, 1);
        QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o.value("Same").toBool(), false);
        QCOMPARE(o.value("Differences").toArray(),
                 (QJsonArray{QJsonObject{{"Key", "SquelchLevel"}, {"A", "4"}, {"B", "7"}}}));
        // A file compared with itself gives Same true, an empty array and status 0.
        r = cli({QStringLiteral("diff"), path("a.dat"), path("a.dat"), QStringLiteral("--json")});
        QCOMPARE(r.status, 0);
        o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o.value("Same").toBool(), true);
        QCOMPARE(o.value("Differences").toArray(), QJsonArray());
    }

    // The keys are those of set: a difference applied with set to A gives B.
    void keysAreThoseOfSet()
    {
        RadioImage b = base();
        SetChannelRx(b, 3, 441.0);
        WriteChannelField(b, imagemap::VfoChannelNumber, FieldOffset, QStringLiteral("5"));
        b[setting::Volume] = 3;
        TEST_STEP(writePair(base(), b));
        const Run r = cli({QStringLiteral("diff"), path("a.dat"), path("b.dat")});
        QStringList pairs;
        for (const QString &line : QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // Each "key: a -> b" line becomes "key=b", for example "ch3.RxFrequency: 440.00000 ->
            // 441.00000" becomes "ch3.RxFrequency=441.00000". This takes the text before the first
            // ": " and the text after the first " -> ".
            const int colon = line.indexOf(QStringLiteral(": "));
            pairs << line.left(colon) + QLatin1Char('=') + line.mid(line.indexOf(QStringLiteral(" -> ")) + 4);
        }
        // set rewrites a.dat in place with every pair, so a second diff against b.dat must print
        // nothing.
        QCOMPARE(cli(QStringList{QStringLiteral("set"), path("a.dat")} + pairs).status, 0);
        QCOMPARE(cli({QStringLiteral("diff"), path("a.dat"), path("b.dat")}).out, QByteArray());
    }

    void trouble_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("said");
        // Empty content means other.dat is never written. The tool then sees a missing file.
        QTest::newRow("missing") << QByteArray() << QByteArray("Cannot open the file");
        // The header is followed by only 100 bytes, short enough that the length check fails.
        QTest::newRow("too short") << QByteArray("P4k45\x40\x04\x70", 8) + QByteArray(100, '\xFF') << QByteArray("too short");
        // Here the length is enough, so the model check is what rejects the file.
        QTest::newRow("unknown model") << QByteArray("P9x99\x40\x04\x70", 8) + QByteArray(2056, '\xFF')
                                       << QByteArray("Model Type Wrong.");
    }
    void trouble()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, said);
        QVERIFY(save(base(), path("a.dat")));
        const QString other = path("other.dat");
        // The file is removed first so that a missing-file row cannot find content left by an
        // earlier row.
        QFile::remove(other);
        if (!content.isEmpty())
            QVERIFY(testsupport::writeFile(other, content));
        const Run r = cli({QStringLiteral("diff"), path("a.dat"), other});
        // Unreadable input gives status 2, nothing on standard output, and one error line that
        // names the file and the reason.
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.contains(said) && r.err.contains("other.dat"), r.err.constData());
    }
};

// Generates main() with a QCoreApplication and no GUI, which is enough for QProcess and
// QTemporaryDir.
QTEST_GUILESS_MAIN(TestCliDiff)
#include "tst_clidiff.moc"
