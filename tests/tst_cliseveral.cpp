// A dealer's day with ze4k-cli against virtual radios as programs of their own: several
// radios read in one call into a folder, one radio cloned onto others, and the
// programming log that every read, write and verify leaves, printed by ze4k-cli log.
//
// The tool runs from a folder of its own (a copy of the executable with the shipped
// settings and language files), as an unpacked copy would: its backups and its log land
// there.
#include "testsupport.h"
#include "core/programminglog.h"
#include "image/datafile.h"
#include "image/imagemap.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using testsupport::readFile;
using testsupport::writeFile;
using Radio = testsupport::RadioProcess;
using Run = testsupport::ToolRun;

constexpr int Header = FileHeaderSize;

// The radio memory a data file holds.
QByteArray radioPart(const QByteArray &file)
{
    return file.mid(Header, imagemap::RadioBytes);
}

// The same without the write time a write stamps.
QByteArray unstamped(const QByteArray &file)
{
    return radioPart(file).remove(imagemap::WriteTime, imagemap::WriteTimeSize);
}

} // namespace

class TestCliSeveral : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_app;      // the tool's own folder
    QString m_cli;
    QString m_first;    // 4k45 images with channels, settings and the serial numbers SN0001
    QString m_second;   // and SN0002
    QString m_twin;     // the first one's channels again, with its serial number

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString logPath() const { return m_app + QStringLiteral("/programming-log.csv"); }

    Run cli(const QStringList &args) const { return testsupport::runToolIn(m_dir.path(), m_cli, args); }

    bool makeImage(const QString &file, const QStringList &sets)
    {
        return cli({QStringLiteral("new"), file}).status == 0
               && cli(QStringList{QStringLiteral("set"), file} + sets).status == 0;
    }

    // The lines of the log, each without its time.
    QList<QStringList> logged() const
    {
        QList<ProgrammingLogEntry> entries;
        QString error;
        if (!ProgrammingLog::read(logPath(), &entries, &error))
            qWarning("%s", qPrintable(error));
        QList<QStringList> lines;
        for (const ProgrammingLogEntry &entry : std::as_const(entries))
            lines << entry.fields().mid(1);
        return lines;
    }

    static QStringList readArgs(const QStringList &ports, const QString &dir)
    {
        QStringList args{QStringLiteral("read")};
        for (const QString &port : ports)
            args << QStringLiteral("--port") << port;
        return args << QStringLiteral("-o") << dir;
    }

    // Radios on links r0, r1, ... in the test's folder, holding the images given (none:
    // an empty radio), each with options and saving what it is written as savedN.dat.
    void startRadios(Radio *radios, const QStringList &images, const QList<QStringList> &options = {})
    {
        for (int i = 0; i < images.size(); ++i) {
            const QString saved = path(QStringLiteral("saved%1.dat").arg(i));
            QFile::remove(saved);
            QStringList args{QStringLiteral("--save"), saved};
            if (!images[i].isEmpty())
                args << QStringLiteral("--image") << images[i];
            QVERIFY(radios[i].start(path(QStringLiteral("r%1").arg(i)), args + options.value(i)));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_cli = testsupport::portableCopy(testsupport::cliProgram(), path(QStringLiteral("app")));
        QVERIFY(!m_cli.isEmpty());
        m_app = path(QStringLiteral("app"));
        QVERIFY2(QFileInfo(testsupport::radioSimProgram()).isExecutable(), "ze4k-radio-sim is built beside the tests or named by ZE4K_RADIO_SIM");
        m_first = path(QStringLiteral("first.dat"));
        m_second = path(QStringLiteral("second.dat"));
        m_twin = path(QStringLiteral("twin.dat"));
        const QStringList first{QStringLiteral("ch1.RxFrequency=433.025"), QStringLiteral("ch1.Name=FIRST"),
                                QStringLiteral("ch108.RxFrequency=446.5"), QStringLiteral("SerialNumber=SN0001")};
        QVERIFY(makeImage(m_first, first));
        QVERIFY(makeImage(m_second, {QStringLiteral("ch5.RxFrequency=440.1"), QStringLiteral("ch5.Name=SECOND"),
                                     QStringLiteral("fm3=98.7"), QStringLiteral("SquelchLevel=7"),
                                     QStringLiteral("SerialNumber=SN0002")}));
        QVERIFY(makeImage(m_twin, QStringList(first) << QStringLiteral("ch2.RxFrequency=430")));
    }

    void init()
    {
        QFile::remove(logPath());
        QDir(path(QStringLiteral("out"))).removeRecursively();
    }

    // Two radios read in one call land in the folder by their serial numbers, each with
    // its memory; one line per port, and a line in the log for each.
    void twoRadiosReadInOneCall()
    {
        Radio radios[2];
        TEST_STEP(startRadios(radios, {m_first, m_second}));
        const Run r = cli(readArgs({QStringLiteral("r0"), QStringLiteral("r1")}, QStringLiteral("out")));
        QVERIFY2(r.status == 0, r.err.constData());
        QCOMPARE(r.out, QByteArray("r0: ok out/SN0001.dat\nr1: ok out/SN0002.dat\n"));
        const QByteArray first = readFile(path(QStringLiteral("out/SN0001.dat")));
        const QByteArray second = readFile(path(QStringLiteral("out/SN0002.dat")));
        QCOMPARE(radioPart(first).toHex(), radioPart(readFile(m_first)).toHex());
        QCOMPARE(radioPart(second).toHex(), radioPart(readFile(m_second)).toHex());

        QVERIFY(readFile(logPath()).startsWith("Time,Operation,Port,Model,SerialNumber,Result,ImageSHA256,File\n"));
        const QList<QStringList> lines = logged();
        QCOMPARE(lines.size(), 2);
        for (int i = 0; i < 2; ++i) {
            const QString serial = QStringLiteral("SN000%1").arg(i + 1);
            QCOMPARE(lines[i].mid(0, 5), (QStringList{QStringLiteral("read"), QStringLiteral("r%1").arg(i),
                                                      QStringLiteral("4k45"), serial, QStringLiteral("ok")}));
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(lines[i][5]).hasMatch(),
                     qPrintable(lines[i][5]));
            QCOMPARE(lines[i][6], path(QStringLiteral("out/") + serial + QStringLiteral(".dat")));
        }
    }

    // Radios without a serial number, or sharing one, are saved by their ports.
    void radiosSavedByPort_data()
    {
        QTest::addColumn<QStringList>("images");   // empty: an empty radio, no serial number
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QByteArray>("lines");
        QTest::newRow("no serial number") << QStringList{QString(), QString()} << QStringList{"r0", "r1"}
                                          << QByteArray("r0: ok out/r0.dat\nr1: ok out/r1.dat\n");
        QTest::newRow("one serial number twice") << QStringList{"first.dat", "twin.dat"} << QStringList{"r0", "r1"}
                                                 << QByteArray("r0: ok out/r0.dat\nr1: ok out/r1.dat\n");
        QTest::newRow("a port by its path") << QStringList{QString(), "second.dat"} << QStringList{"./r0", "r1"}
                                            << QByteArray("./r0: ok out/._r0.dat\nr1: ok out/SN0002.dat\n");
    }
    void radiosSavedByPort()
    {
        QFETCH(QStringList, images);
        QFETCH(QStringList, ports);
        QFETCH(QByteArray, lines);
        for (QString &image : images)
            image = image.isEmpty() ? image : path(image);
        Radio radios[2];
        TEST_STEP(startRadios(radios, images));
        const Run r = cli(readArgs(ports, QStringLiteral("out")));
        QVERIFY2(r.status == 0, r.err.constData());
        QCOMPARE(r.out, lines);
        // The file a line names holds the memory of the radio on its port.
        for (const QString &line : QString::fromUtf8(lines).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const int i = ports.indexOf(line.section(QLatin1Char(':'), 0, 0));
            const QByteArray saved = readFile(path(line.section(QLatin1Char(' '), 2)));
            QVERIFY2(!saved.isEmpty(), qPrintable(line));
            if (!images[i].isEmpty())
                QCOMPARE(radioPart(saved).toHex(), radioPart(readFile(images[i])).toHex());
        }
    }

    // A radio that fails leaves the file it had from an earlier call as it was; the
    // others are saved, and the call fails.
    void failedRadioLeavesItsFileAlone()
    {
        QVERIFY(QDir().mkpath(path(QStringLiteral("out"))));
        const QString earlier = path(QStringLiteral("out/SN0002.dat"));
        QVERIFY(writeFile(earlier, readFile(m_first)));
        Radio radios[2];
        TEST_STEP(startRadios(radios, {m_first, m_second}, {{}, {QStringLiteral("--silent-at"), QStringLiteral("read:5")}}));
        const Run r = cli(readArgs({QStringLiteral("r0"), QStringLiteral("r1")}, QStringLiteral("out")));
        QVERIFY2(r.status == 1, r.err.constData());
        QCOMPARE(r.out, QByteArray("r0: ok out/SN0001.dat\n"
                                   "r1: Please check all connections and communication port settings.\n"));
        QCOMPARE(readFile(earlier), readFile(m_first));
        QCOMPARE(radioPart(readFile(path(QStringLiteral("out/SN0001.dat")))), radioPart(readFile(m_first)));
        const QList<QStringList> lines = logged();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1], (QStringList{QStringLiteral("read"), QStringLiteral("r1"), QStringLiteral("4k45"), QString(),
                                        QStringLiteral("Please check all connections and communication port settings."),
                                        QString(), QString()}));
    }

    // A port given twice, one that is not there, or the source among the targets:
    // refused before anything is sent, with a line that names the port.
    void portsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("named");
        QTest::newRow("read, the same port twice")
            << QStringList{"read", "--port", "r0", "--port", "./r0", "-o", "out"} << QByteArray("port ./r0 is given twice");
        QTest::newRow("read, no such port")
            << QStringList{"read", "--port", "r0", "--port", "nothere", "-o", "out"} << QByteArray("there is no port nothere");
        QTest::newRow("clone, the source a target")
            << QStringList{"clone", "--from", "r0", "--to", "r1", "--to", "./r0"}
            << QByteArray("port ./r0 is the source and a target");
        QTest::newRow("clone, no such target")
            << QStringList{"clone", "--from", "r0", "--to", "nothere"} << QByteArray("there is no port nothere");
        QTest::newRow("clone, two targets on one port")
            << QStringList{"clone", "--from", "r0", "--to", "r1", "--to", "r1"} << QByteArray("port r1 is given twice");
    }
    void portsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, named);
        Radio radios[2];
        TEST_STEP(startRadios(radios, {m_first, m_second}));
        const Run r = cli(args);
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(named), r.err.constData());
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY(r.out.isEmpty());
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("out"))));
        for (Radio &radio : radios)
            QVERIFY(!Radio::hostSentAnything(radio.stop()));
        QVERIFY(logged().isEmpty());
    }

    // One radio cloned onto three: each holds the source's channels and settings; the
    // log has the read of the source and a write of each target (and, with --verify,
    // a verify of each).
    void cloneOntoThree_data()
    {
        QTest::addColumn<bool>("verify");
        QTest::newRow("clone") << false;
        QTest::newRow("clone --verify") << true;
    }
    void cloneOntoThree()
    {
        QFETCH(bool, verify);
        Radio radios[4];
        TEST_STEP(startRadios(radios, {m_second, QString(), QString(), QString()}));
        const QString copy = path(QStringLiteral("copy.dat"));
        QStringList args{QStringLiteral("clone"), QStringLiteral("--from"), QStringLiteral("r0"),
                         QStringLiteral("--to"), QStringLiteral("r1"), QStringLiteral("--to"), QStringLiteral("r2"),
                         QStringLiteral("--to"), QStringLiteral("r3"), QStringLiteral("-o"), QStringLiteral("copy.dat")};
        if (verify)
            args << QStringLiteral("--verify");
        const Run r = cli(args);
        QVERIFY2(r.status == 0, r.err.constData());
        QCOMPARE(r.out, QByteArray("r1: ok\nr2: ok\nr3: ok\n"));
        QCOMPARE(radioPart(readFile(copy)).toHex(), radioPart(readFile(m_second)).toHex());
        for (int n = 1; n <= 3; ++n) {
            const QString saved = path(QStringLiteral("saved%1.dat").arg(n));
            QVERIFY2(radios[n].waitForNote("saved " + saved.toLocal8Bit()),
                     qPrintable(QStringLiteral("radio %1 did not save what it was written").arg(n)));
            QCOMPARE(unstamped(readFile(saved)).toHex(), unstamped(readFile(m_second)).toHex());
        }

        const QList<QStringList> lines = logged();
        QCOMPARE(lines.size(), verify ? 7 : 4);
        QCOMPARE(lines[0].mid(0, 5), (QStringList{QStringLiteral("read"), QStringLiteral("r0"), QStringLiteral("4k45"),
                                                  QStringLiteral("SN0002"), QStringLiteral("ok")}));
        QCOMPARE(lines[0][6], copy);
        QStringList written, verified;
        for (const QStringList &line : lines.mid(1)) {
            QCOMPARE(line.mid(2, 3), (QStringList{QStringLiteral("4k45"), QStringLiteral("SN0002"), QStringLiteral("ok")}));
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(line[5]).hasMatch(), qPrintable(line[5]));
            QCOMPARE(line[6], copy);
            (line[0] == QLatin1String("write") ? written : verified) << line[1];
        }
        written.sort();
        verified.sort();
        QCOMPARE(written, (QStringList{QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")}));
        QCOMPARE(verified, verify ? written : QStringList());
    }

    // A source that cannot be read: nothing is written to any target.
    void cloneOfAFailedReadWritesNothing()
    {
        Radio radios[3];
        TEST_STEP(startRadios(radios, {m_second, QString(), QString()},
                    {{QStringLiteral("--silent-at"), QStringLiteral("read:3")}}));
        const Run r = cli({QStringLiteral("clone"), QStringLiteral("--from"), QStringLiteral("r0"), QStringLiteral("--to"),
                           QStringLiteral("r1"), QStringLiteral("--to"), QStringLiteral("r2")});
        QVERIFY2(r.status == 1, r.err.constData());
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains("Please check all connections") && r.err.contains("nothing was written"),
                 r.err.constData());
        for (int n = 1; n <= 2; ++n)
            QVERIFY(!Radio::hostSentAnything(radios[n].stop()));
        const QList<QStringList> lines = logged();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].mid(0, 2), (QStringList{QStringLiteral("read"), QStringLiteral("r0")}));
    }

    // A log that cannot be written is told once, and the radios are read and written
    // all the same.
    void unwritableLogToldOnce()
    {
        QVERIFY(QDir().mkpath(logPath()));
        Radio radios[3];
        TEST_STEP(startRadios(radios, {m_second, QString(), QString()}));
        const Run r = cli({QStringLiteral("clone"), QStringLiteral("--from"), QStringLiteral("r0"), QStringLiteral("--to"),
                           QStringLiteral("r1"), QStringLiteral("--to"), QStringLiteral("r2")});
        QDir(logPath()).removeRecursively();
        QVERIFY2(r.status == 0, r.err.constData());
        QCOMPARE(r.out, QByteArray("r1: ok\nr2: ok\n"));
        QCOMPARE(r.err.count("Cannot write the programming log"), 1);
        for (int n = 1; n <= 2; ++n)
            QVERIFY(radios[n].waitForNote("saved " + path(QStringLiteral("saved%1.dat").arg(n)).toLocal8Bit()));
    }

    // ze4k-cli log: the lines asked for, as CSV as the file keeps them or as a JSON
    // array of objects with the header's names, one object per line.
    void logPrintsTheLinesAskedFor_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<int>>("lines");   // of the log below, from 0
        QTest::newRow("all") << QStringList() << QList<int>{0, 1, 2};
        QTest::newRow("--serial") << QStringList{"--serial", "sn0002"} << QList<int>{1};
        QTest::newRow("--since") << QStringList{"--since", "2026-12-10"} << QList<int>{1, 2};
        QTest::newRow("--since and --serial") << QStringList{"--since", "2026-12-10", "--serial", "SN0001"}
                                              << QList<int>{2};
        QTest::newRow("nothing of that radio") << QStringList{"--serial", "SN9"} << QList<int>();
    }
    void logPrintsTheLinesAskedFor()
    {
        QFETCH(QStringList, options);
        QFETCH(QList<int>, lines);
        const QByteArray sha(64, 'c');
        const QList<QByteArray> kept{
            "2026-12-09T23:59:59+01:00,read,COM5,4k45,SN0001,ok," + sha + ",/data/a.dat\n",
            "2026-12-10T08:00:00+01:00,write,/dev/ttyUSB0,4k45,SN0002,Model Type Wrong.,,\n",
            "2026-12-11T09:30:00-05:00,verify,COM6,4k46,SN0001,differs (2 differences)," + sha + ",\"/data/b, c.dat\"\n"};
        const QByteArray header = "Time,Operation,Port,Model,SerialNumber,Result,ImageSHA256,File\n";
        QVERIFY(writeFile(logPath(), header + kept[0] + kept[1] + kept[2]));

        const Run csv = cli(QStringList{QStringLiteral("log")} + options);
        QVERIFY2(csv.status == 0, csv.err.constData());
        QByteArray expected = header;
        for (int i : lines)
            expected += kept[i];
        QCOMPARE(csv.out, expected);

        const Run json = cli(QStringList{QStringLiteral("log"), QStringLiteral("--json")} + options);
        QVERIFY2(json.status == 0, json.err.constData());
        const QList<QByteArray> jsonLines = json.out.split('\n');
        QCOMPARE(QJsonDocument::fromJson(json.out).array().size(), lines.size());
        QCOMPARE(jsonLines.size(), lines.isEmpty() ? 2 : lines.size() + 3);   // "[", objects, "]", ""
        const QStringList names = QString::fromLatin1(header.trimmed()).split(QLatin1Char(','));
        for (int k = 0; k < lines.size(); ++k) {
            QByteArray object = jsonLines[k + 1];
            if (object.endsWith(','))
                object.chop(1);
            const QJsonObject o = QJsonDocument::fromJson(object).object();
            QCOMPARE(o.keys().size(), names.size());
            QList<ProgrammingLogEntry> entries;
            QString error;
            QVERIFY(ProgrammingLog::read(logPath(), &entries, &error));
            const QStringList values = entries[lines[k]].fields();
            for (int c = 0; c < names.size(); ++c)
                QCOMPARE(o.value(names[c]).toString(), values[c]);
        }
    }

    void logRefusesWhatItCannotUse_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::newRow("a date that is none") << QStringList{"log", "--since", "2026-13-01"} << 1;
        QTest::newRow("a date written otherwise") << QStringList{"log", "--since", "10.12.2026"} << 1;
        QTest::newRow("an unknown option") << QStringList{"log", "--all"} << 2;
        QTest::newRow("--serial without a value") << QStringList{"log", "--serial"} << 2;
    }
    void logRefusesWhatItCannotUse()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        const Run r = cli(args);
        QCOMPARE(r.status, status);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith("ze4k-cli: log: "), r.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestCliSeveral)
#include "tst_cliseveral.moc"
