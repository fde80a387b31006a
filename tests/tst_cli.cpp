// ze4k-cli new, show and set, run as a user's script would run them.
#include "testsupport.h"
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using testsupport::readFile;

using Run = testsupport::ToolRun;

// Each call starts the tool as its own process through the shared helper. The result carries the
// exit status and both output streams, so tests can check the stderr text as well as the status.
Run cli(const QStringList &args)
{
    QProcess p;
    return testsupport::runTool(p, testsupport::cliProgram(), args);
}

// Runs show with --json and returns the top-level object. On a nonzero status the error text is
// logged. Output that is not a JSON object parses to a null document, whose object() is empty, so
// later field checks fail instead of crashing.
QJsonObject showJson(const QString &path)
{
    const Run r = cli({QStringLiteral("show"), path, QStringLiteral("--json")});
    if (r.status != 0)
        qWarning("show failed: %s", r.err.constData());
    return QJsonDocument::fromJson(r.out).object();
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Every file goes into one temporary folder that lives as long as the test object, so each
    // test picks its own file name.
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    // Stops the run at the start when the tool is missing, instead of letting every test fail on
    // its exit status.
    void initTestCase() { QVERIFY(QFileInfo(testsupport::cliProgram()).isExecutable()); }

    // Each row is wrong on the command line itself, so x.dat is never opened or created.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("unknown command") << QStringList{"flash"};
        QTest::newRow("new without file") << QStringList{"new"};
        QTest::newRow("show unknown option") << QStringList{"show", "x.dat", "--xml"};
        QTest::newRow("set without pairs") << QStringList{"set", "x.dat"};
        QTest::newRow("set pair without =") << QStringList{"set", "x.dat", "Volume"};
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        const Run r = cli(args);
        // Usage errors exit with 2, apart from refused input, which exits with 1 in the tests
        // below.
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("usage: ze4k-cli"));
    }

    void newDefaultImage()
    {
        const QString file = path("default.dat");
        QCOMPARE(cli({QStringLiteral("new"), file}).status, 0);
        const QByteArray bytes = readFile(file);
        // The image is checked byte by byte first and then read back through show, so the writing
        // and reading sides are tested against each other.
        QCOMPARE(bytes.size(), 2064);
        QCOMPARE(bytes.left(8), QByteArray("P4k45\x40\x04\x70"));
        QCOMPARE(bytes.mid(14, 2), QByteArray("\xFF\xFF"));
        const QJsonObject o = showJson(file);
        QCOMPARE(o.value("ModelCode").toString(), QStringLiteral("4k45"));
        QCOMPARE(o.value("ModelName").toString(), QStringLiteral("ZE-4K(UHF)"));
        QCOMPARE(o.value("BandText").toString(), QStringLiteral("400 - 470MHz"));
        QCOMPARE(o.value("BandCode").toInt(), 0xF5);
        QCOMPARE(o.value("BandLow").toDouble(), 400.0);
        QCOMPARE(o.value("BandHigh").toDouble(), 470.0);
        QCOMPARE(o.value("Channels").toArray().size(), 0);
        QCOMPARE(o.value("FmChannels").toArray().size(), 0);
        QCOMPARE(o.value("FmVfoFrequency").toString(), QStringLiteral("76.00000"));
        QCOMPARE(o.value("SerialNumber").toString(), QString(16, QLatin1Char(' ')));
        const QJsonObject vfo = o.value("VfoChannel").toObject();
        QCOMPARE(vfo.value("RxFrequency").toString(), QStringLiteral("400.00000"));
        // The VFO is shown with channel fields but without the ones that belong only to a numbered
        // memory channel.
        QVERIFY(!vfo.contains("ScanDelete") && !vfo.contains("Number"));
        const QJsonObject settings = o.value("Settings").toObject();
        // The JSON Settings object must hold exactly 28 keys, so adding or dropping a setting
        // changes this count.
        QCOMPARE(settings.size(), 28);
        QCOMPARE(settings.value("SquelchLevel").toInt(), 4);
        QCOMPARE(settings.value("HighVoltageInhibitTx").toInt(), 255);
    }

    void newWithBandAndLimits()
    {
        const QString file = path("limits.dat");
        const Run r = cli({"new", file, "--model", "4k46", "--band", "400 - 520MHz", "--limits", "410.625", "450.25"});
        QCOMPARE(r.status, 0);
        // Bytes 5 to 7 follow the limits and differ from the default image's bytes in
        // newDefaultImage.
        QCOMPARE(readFile(file).mid(5, 3), QByteArray("\x41\x14\x50"));
        const QJsonObject o = showJson(file);
        QCOMPARE(o.value("BandCode").toInt(), 0xA6);
        // The band text follows the limits with three decimals, so 450.25 is shown as 450.250.
        QCOMPARE(o.value("BandText").toString(), QStringLiteral("410.625 - 450.250MHz"));
        QCOMPARE(o.value("BandLow").toDouble(), 410.625);
        QCOMPARE(o.value("BandHigh").toDouble(), 450.25);
    }

    void newRefusals_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("unknown model") << QStringList{"--model", "4k47"};
        QTest::newRow("band of the other model") << QStringList{"--model", "4k45", "--band", "134 - 174MHz"};
        QTest::newRow("limits outside band") << QStringList{"--limits", "390", "450"};
        QTest::newRow("limits inverted") << QStringList{"--limits", "450", "410"};
        QTest::newRow("limits equal") << QStringList{"--limits", "450", "450"};
        QTest::newRow("limits not numbers") << QStringList{"--limits", "4x0", "450"};
    }
    void newRefusals()
    {
        QFETCH(QStringList, options);
        // Every row uses the same name. The check below holds only because no refused row leaves a
        // file behind.
        const QString file = path("refused.dat");
        const Run r = cli(QStringList{"new", file} + options);
        QCOMPARE(r.status, 1);
        // A refusal is a single line on stderr, with no usage text.
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(!QFile::exists(file));
    }

    void setThenShow()
    {
        const QString file = path("set.dat");
        QCOMPARE(cli({"new", file, "--model", "4k46"}).status, 0);
        // The values are given loosely: a frequency off the shown grid, a lower-case name and a
        // lower-case serial.
        const Run r = cli({"set", file, "ch12.RxFrequency=145.0032", "ch12.TxFrequency=144.4", "ch12.Name=rpt 1",
                           "ch12.EncodeTone=D023I", "fm1=88.1", "Volume=3", "SerialNumber=ab12"});
        QVERIFY2(r.status == 0, r.err.constData());
        const QJsonObject o = showJson(file);
        const QJsonArray channels = o.value("Channels").toArray();
        QCOMPARE(channels.size(), 1);
        const QJsonObject ch = channels.first().toObject();
        QCOMPARE(ch.value("Number").toInt(), 12);
        // The frequency is not kept as typed: 145.0032 is shown as 145.00625. The offset below
        // follows from it: 145.00625 - 144.40000 = 0.60625.
        QCOMPARE(ch.value("RxFrequency").toString(), QStringLiteral("145.00625"));
        QCOMPARE(ch.value("TxFrequency").toString(), QStringLiteral("144.40000"));
        QCOMPARE(ch.value("Offset").toString(), QStringLiteral("0.60625"));
        QCOMPARE(ch.value("Duplex").toInt(), 2);
        QCOMPARE(ch.value("EncodeTone").toString(), QStringLiteral("D023I"));
        QCOMPARE(ch.value("EncodeToneIndex").toInt(), 157);
        // Names and serials are shown in upper case. The serial is also padded with spaces to 16
        // characters, like the default serial of 16 spaces.
        QCOMPARE(ch.value("Name").toString(), QStringLiteral("RPT 1"));
        QCOMPARE(ch.value("TxPower").toInt(), 1);
        QCOMPARE(o.value("FmChannels").toArray().first().toObject().value("Frequency").toString(),
                 QStringLiteral("88.10000"));
        QCOMPARE(o.value("Settings").toObject().value("Volume").toInt(), 3);
        QCOMPARE(o.value("SerialNumber").toString(), QStringLiteral("AB12            "));

        const Run text = cli({"show", file});
        QCOMPARE(text.status, 0);
        QVERIFY(text.out.contains("145.00625"));
        // The text output names a 4k46 image ZE-4K(MHF), where the default 4k45 is ZE-4K(UHF).
        QVERIFY(text.out.contains("ZE-4K(MHF)"));
    }

    void refusedSetLeavesTheFile()
    {
        const QString file = path("keep.dat");
        QCOMPARE(cli({"new", file}).status, 0);
        // ch1 gets a valid value first, so the comparison below sees a file that set has already
        // changed once.
        QCOMPARE(cli({"set", file, "ch1.RxFrequency=440"}).status, 0);
        const QByteArray before = readFile(file);
        // The ch2 value is acceptable and comes first, while 500 lies outside the default 400 to
        // 470 MHz band. The file must come out byte for byte the same, so set checks every pair
        // before writing any of them. The error line quotes the refused pair.
        const Run r = cli({"set", file, "ch2.RxFrequency=441", "ch1.RxFrequency=500"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.err.contains("ch1.RxFrequency=500"));
        QCOMPARE(readFile(file), before);
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("says");
        // Every file but the last is 2064 bytes, the size of a new image: 5 + 2059 and 8 + 2056.
        // The truncated one is 8 + 1000 = 1008 bytes.
        QTest::newRow("empty") << QByteArray() << QByteArray("Model Type Wrong.");
        QTest::newRow("other model") << QByteArray("P4k99").append(2059, '\xFF') << QByteArray("Model Type Wrong.");
        // The message is expected to quote bytes 5 to 7 as hex text.
        QTest::newRow("band not decimal") << QByteArray("P4k45\x4A\x04\x70").append(2056, '\xFF') << QByteArray("4A0470");
        QTest::newRow("truncated") << QByteArray("P4k45\x40\x04\x70").append(1000, '\xFF') << QByteArray("too short");
    }
    void badFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, says);
        const QString file = path("bad.dat");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        // show and set must refuse the same file for the same reason and name the file.
        for (const QStringList &args : {QStringList{"show", file}, QStringList{"set", file, "Volume=1"}}) {
            const Run r = cli(args);
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains(says), r.err.constData());
            QVERIFY2(r.err.contains("bad.dat"), r.err.constData());
        }
        // The failing set must not rewrite or truncate the bad file.
        QCOMPARE(readFile(file), content);
    }

    void missingFile()
    {
        const QString file = path("missing.dat");
        // set on a file that does not exist fails and, unlike new, does not create it.
        const Run r = cli({"set", file, "Volume=1"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("missing.dat"));
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
