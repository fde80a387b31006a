// ze4k-cli export and import, run as a user's script would run them.
#include "testsupport.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using testsupport::readFile;
using testsupport::writeFile;

using Run = testsupport::ToolRun;

// input is passed to runTool along with the arguments; tests that name "-" as the import file use
// it as the tool's standard input.
Run cli(const QStringList &args, const QByteArray &input = QByteArray())
{
    QProcess p;
    return testsupport::runTool(p, testsupport::cliProgram(), args, input);
}

} // namespace

// Shares one data file, filled in initTestCase, across all tests. Tests that change data work on
// copies or new files, and failuresLeaveFileUnchanged checks that a failed import leaves the
// shared file's bytes as they were.
class TestCliInterchange : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_radio;

    // Names a file inside the temporary folder that all the tests share.
    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(testsupport::cliProgram()).isExecutable());
        m_radio = path("radio.dat");
        QCOMPARE(cli({"new", m_radio}).status, 0);
        // Values across two channels, FM memory 3, a setting and the serial number, so both export
        // formats have content to carry.
        const Run set = cli({"set", m_radio, "ch1.RxFrequency=440.5", "ch1.TxFrequency=445.5", "ch1.EncodeTone=88.5",
                             "ch1.Name=RPT1", "ch7.RxFrequency=433.0", "ch7.DecodeTone=D023N", "fm3=99.5",
                             "Volume=7", "SerialNumber=SN-1"});
        // stderr is shown on failure because it holds the reason a value was refused.
        QVERIFY2(set.status == 0, set.err.constData());
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("args");
        // Each row is a usage error: exit 2 with a usage line on stderr.
        QTest::newRow("export without format") << QStringList{"export", "radio.dat"};
        QTest::newRow("export two formats") << QStringList{"export", "radio.dat", "--csv", "a", "--json", "b"};
        QTest::newRow("export replace-all") << QStringList{"export", "radio.dat", "--csv", "a", "--replace-all"};
        QTest::newRow("import without file") << QStringList{"import", "--csv", "a.csv"};
        QTest::newRow("import json replace-all") << QStringList{"import", "radio.dat", "--json", "a", "--replace-all"};
    }
    void usage()
    {
        QFETCH(QStringList, args);
        const Run r = cli(args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("usage: ze4k-cli"));
    }

    // Export to a file and to standard output give the same text; importing it into
    // a new file gives the channels (CSV) or every byte (JSON) back.
    void roundTrips_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("csv") << "--csv";
        QTest::newRow("json") << "--json";
    }
    void roundTrips()
    {
        QFETCH(QString, format);
        const QString out = path("export.txt");
        // A file export and a stdout export ("-") of the same data must match byte for byte.
        QCOMPARE(cli({"export", m_radio, format, out}).status, 0);
        const Run toStdout = cli({"export", m_radio, format, "-"});
        QCOMPARE(toStdout.status, 0);
        QCOMPARE(toStdout.out, readFile(out));

        const QString copy = path("copy.dat");
        // Removed so that each data row, csv and then json, starts from a new file.
        QFile::remove(copy);
        QCOMPARE(cli({"new", copy}).status, 0);
        // The text exported to stdout is imported back through stdin.
        const Run imported = cli({"import", copy, format, "-"}, toStdout.out);
        QVERIFY2(imported.status == 0, imported.err.constData());
        QCOMPARE(cli({"export", copy, format, "-"}).out, toStdout.out);
        if (format == QLatin1String("--json"))
            QCOMPARE(readFile(copy).mid(16), readFile(m_radio).mid(16));
    }

    void reportAndReplaceAll()
    {
        const QString file = path("replace.dat");
        // A copy, because --replace-all clears channels that the later tests still expect in the
        // shared file.
        QVERIFY(QFile::copy(m_radio, file));
        const QString csv = path("two.csv");
        // Row 3 uses mode AM, which the import reports and skips.
        QVERIFY(writeFile(csv, "Location,Frequency,Mode\n2,441.0,FM\n3,441.5,AM\n"));
        const Run r = cli({"import", file, "--csv", csv, "--replace-all"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.contains("line 3: mode 'AM' is not FM or NFM"), r.err.constData());
        QVERIFY(r.err.contains("1 channels imported, 1 lines skipped"));
        const QByteArray shown = cli({"export", file, "--csv", "-"}).out;
        // Two lines, the header and channel 2, show that the channels not in the CSV were cleared.
        QCOMPARE(shown.count('\n'), 2);   // header and channel 2: the others were cleared
        // Channel 2 comes back with an empty name and its frequency written with six decimals.
        QVERIFY(shown.contains("\n2,,441.000000,"));
    }

    // Rows as CHIRP reads them: frequencies with a unit, one tone column for both
    // tones, no Skip column (scanned); a row shorter than the header is skipped.
    void chirpRows()
    {
        const QString file = path("chirp.dat");
        QFile::remove(file);
        QCOMPARE(cli({"new", file}).status, 0);
        const QString csv = path("chirp.csv");
        QVERIFY(writeFile(csv, "Location,Frequency,Duplex,Offset,Tone,rToneFreq\n"
                               "4,440.5 MHz,+,5000 kHz,TSQL,100.0\n"
                               "5,441.0,,,Tone\n"));
        const Run r = cli({"import", file, "--csv", csv});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.err.contains("line 3: line 3 has 5 fields, the header has 6"), r.err.constData());
        QVERIFY(r.err.contains("1 channels imported, 1 lines skipped"));
        const QByteArray shown = cli({"export", file, "--csv", "-"}).out;
        // 440.5 MHz becomes 440.500000, the 5000 kHz offset becomes 5.000000, and TSQL's single
        // tone 100.0 fills both tone columns.
        QVERIFY2(shown.contains("\n4,,440.500000,+,5.000000,TSQL,100.0,100.0,023,NN,023,Tone->Tone,FM,6.25,,"), shown.constData());
    }

    // Nothing usable, a file of another model, input that cannot be read: exit 1 and
    // the data file keeps every byte.
    void failuresLeaveFileUnchanged_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("message");
        // Each row gives the import format, the input file's content and a piece of the stderr
        // message.
        QTest::newRow("no usable row") << "--csv" << QByteArray("Location,Frequency\n500,440\n") << QByteArray("unchanged");
        QTest::newRow("not CHIRP") << "--csv" << QByteArray("a,b\n1,2\n") << QByteArray("header");
        QTest::newRow("other model") << "--json" << QByteArray("{\"ModelCode\": \"4k46\"}") << QByteArray("model");
        QTest::newRow("unknown key in a channel")
            << "--json" << QByteArray("{\"Channels\": [{\"Number\": 5, \"RxFrequency\": \"441.0\", \"Nmae\": \"AB\"}]}")
            << QByteArray("unknown key 'Nmae'");
        QTest::newRow("not JSON") << "--json" << QByteArray("{") << QByteArray("not JSON");
        QTest::newRow("missing input") << "--csv" << QByteArray() << QByteArray("cannot read");
    }
    void failuresLeaveFileUnchanged()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, message);
        const QString input = path("input.txt");
        QFile::remove(input);
        // Empty content writes no file, so the import is handed a path that does not exist.
        if (!content.isEmpty())
            QVERIFY(writeFile(input, content));
        // The file's bytes before and after the failed import are compared whole.
        const QByteArray before = readFile(m_radio);
        const Run r = cli({"import", m_radio, format, input});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(message), r.err.constData());
        QCOMPARE(readFile(m_radio), before);
    }

    void exportToUnwritablePlace()
    {
        // The folders above out.csv do not exist; the error must name the file and exit with 1.
        const Run r = cli({"export", m_radio, "--csv", path("no/such/folder/out.csv")});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.contains("out.csv"));
    }
};

QTEST_GUILESS_MAIN(TestCliInterchange)
#include "tst_cliinterchange.moc"
