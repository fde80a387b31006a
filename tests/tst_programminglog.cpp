// The programming log as a file: its header and lines, times with their offset from
// UTC, the lines asked for, and two programs appending to one log at the same time.
// The test program is also the second program: started with ZE4K_LOG_APPEND set, it
// appends lines of its own and ends.
#include "testsupport.h"
#include "core/programminglog.h"
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>

namespace {

constexpr int LinesPerProgram = 400;
const QByteArray Header = "Time,Operation,Port,Model,SerialNumber,Result,ImageSHA256,File\n";

ProgrammingLogEntry entryOf(const QString &time, const QString &serial, const QString &result = QStringLiteral("ok"))
{
    return {time, QStringLiteral("read"), QStringLiteral("COM5"), QStringLiteral("4k45"), serial, result,
            QString(64, QLatin1Char('a')), QString()};
}

// As the second program: once the file named by ZE4K_LOG_GO is there, appends
// LinesPerProgram lines whose serial numbers are ZE4K_LOG_WRITER and a count.
int appendAsAnotherProgram()
{
    const QString path = qEnvironmentVariable("ZE4K_LOG_APPEND");
    const QString writer = qEnvironmentVariable("ZE4K_LOG_WRITER");
    const QString go = qEnvironmentVariable("ZE4K_LOG_GO");
    while (!QFileInfo::exists(go))
        QThread::msleep(1);
    for (int i = 0; i < LinesPerProgram; ++i) {
        QString error;
        const ProgrammingLogEntry entry = entryOf(QStringLiteral("2026-12-10T21:15:30+01:00"),
                                                  writer + QString::number(i), QStringLiteral("a, \"quoted\" result"));
        if (!ProgrammingLog::append(path, entry, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}

} // namespace

class TestProgrammingLog : public QObject
{
    Q_OBJECT

private slots:
    // A new log starts with its header; a field with a comma, a quote or a line break
    // is quoted and stays on its line, and reads back as it was (the break a space).
    void headerAndLines()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sub/programming-log.csv"));
        ProgrammingLogEntry entry = entryOf(QStringLiteral("2026-12-10T21:15:30+01:00"), QStringLiteral("SN0001"));
        entry.result = QStringLiteral("a \"late\" radio,\nsaid nothing");
        entry.file = QStringLiteral("/data/fleet, spare.dat");
        QString error;
        QVERIFY2(ProgrammingLog::append(path, entry, &error), qPrintable(error));
        QVERIFY2(ProgrammingLog::append(path, entryOf(QStringLiteral("2026-12-11T08:00:00-05:30"), QString()), &error),
                 qPrintable(error));
        const QByteArray sha(64, 'a');
        QCOMPARE(testsupport::readFile(path),
                 Header + "2026-12-10T21:15:30+01:00,read,COM5,4k45,SN0001,\"a \"\"late\"\" radio, said nothing\","
                     + sha + ",\"/data/fleet, spare.dat\"\n"
                 "2026-12-11T08:00:00-05:30,read,COM5,4k45,,ok," + sha + ",\n");
        QList<ProgrammingLogEntry> entries;
        QVERIFY2(ProgrammingLog::read(path, &entries, &error), qPrintable(error));
        QCOMPARE(entries.size(), 2);
        entry.result = QStringLiteral("a \"late\" radio, said nothing");
        QCOMPARE(entries[0].fields(), entry.fields());
        QCOMPARE(entries[1].serialNumber, QString());
    }

    void timeWithItsOffset_data()
    {
        QTest::addColumn<int>("offsetSeconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("east") << 3600 << QStringLiteral("2026-12-10T21:15:30+01:00");
        QTest::newRow("west, half an hour") << -(5 * 3600 + 1800) << QStringLiteral("2026-12-10T21:15:30-05:30");
        QTest::newRow("UTC") << 0 << QStringLiteral("2026-12-10T21:15:30+00:00");
    }
    void timeWithItsOffset()
    {
        QFETCH(int, offsetSeconds);
        QFETCH(QString, text);
        const QDateTime when(QDate(2026, 12, 10), QTime(21, 15, 30), Qt::OffsetFromUTC, offsetSeconds);
        QCOMPARE(ProgrammingLog::timeText(when), text);
    }

    // The lines asked for: since a day (as it was where the line was made), of a serial
    // number in any letter case.
    void linesAskedFor_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QDate>("since");
        QTest::addColumn<QString>("askedSerial");
        QTest::addColumn<bool>("matches");
        const QDate day(2026, 12, 10);
        QTest::newRow("that day") << "2026-12-10T00:00:01+01:00" << "SN1" << day << "" << true;
        QTest::newRow("the day before, late") << "2026-12-09T23:59:59+01:00" << "SN1" << day << "" << false;
        QTest::newRow("that day there, the day before in UTC")
            << "2026-12-10T00:30:00+02:00" << "SN1" << day << "" << true;
        QTest::newRow("the serial number") << "2026-12-01T10:00:00+01:00" << "SN0002" << QDate() << "sn0002" << true;
        QTest::newRow("another serial number") << "2026-12-11T10:00:00+01:00" << "SN0002" << day << "SN0001" << false;
        QTest::newRow("no time that can be read") << "yesterday" << "SN1" << day << "" << false;
        QTest::newRow("nothing asked") << "yesterday" << "" << QDate() << "" << true;
    }
    void linesAskedFor()
    {
        QFETCH(QString, time);
        QFETCH(QString, serial);
        QFETCH(QDate, since);
        QFETCH(QString, askedSerial);
        QFETCH(bool, matches);
        QCOMPARE(ProgrammingLog::matches(entryOf(time, serial), since, askedSerial), matches);
    }

    // A last line cut short (a full disk, a crash) does not swallow the next one.
    void lineCutShortStaysApart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("programming-log.csv"));
        QVERIFY(testsupport::writeFile(path, Header + "2026-12-10T21:15:30+01:00,rea"));
        QString error;
        QVERIFY2(ProgrammingLog::append(path, entryOf(QStringLiteral("2026-12-11T08:00:00+01:00"), QStringLiteral("SN2")),
                                        &error),
                 qPrintable(error));
        QList<ProgrammingLogEntry> entries;
        QVERIFY(ProgrammingLog::read(path, &entries, &error));
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[1].serialNumber, QStringLiteral("SN2"));
    }

    // A log that cannot be written says so, naming it, and the caller goes on.
    void unwritableLog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("programming-log.csv"));
        QVERIFY(QDir().mkdir(path));
        QString error;
        QVERIFY(!ProgrammingLog::append(path, entryOf(QStringLiteral("2026-12-10T21:15:30+01:00"), QString()), &error));
        QVERIFY2(error.contains(QStringLiteral("programming log")) && error.contains(path), qPrintable(error));
    }

    // Two programs appending to a new log at the same time: one header, and every line
    // of both, whole.
    void twoProgramsAppendAtOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("programming-log.csv"));
        const QString go = dir.filePath(QStringLiteral("go"));
        QProcess programs[2];
        const QStringList writers{QStringLiteral("A"), QStringLiteral("B")};
        for (int i = 0; i < 2; ++i) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("ZE4K_LOG_APPEND"), path);
            environment.insert(QStringLiteral("ZE4K_LOG_WRITER"), writers[i]);
            environment.insert(QStringLiteral("ZE4K_LOG_GO"), go);
            programs[i].setProcessEnvironment(environment);
            programs[i].start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(programs[i].waitForStarted(10000));
        }
        QVERIFY(testsupport::writeFile(go, QByteArray()));
        for (QProcess &program : programs) {
            QVERIFY(program.waitForFinished(60000));
            QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
        }

        const QByteArray written = testsupport::readFile(path);
        QVERIFY(written.startsWith(Header));
        QCOMPARE(written.count(Header), 1);
        QList<ProgrammingLogEntry> entries;
        QString error;
        QVERIFY(ProgrammingLog::read(path, &entries, &error));
        QSet<QString> serials;
        for (const ProgrammingLogEntry &entry : std::as_const(entries)) {
            QCOMPARE(entry.fields(), entryOf(QStringLiteral("2026-12-10T21:15:30+01:00"), entry.serialNumber,
                                             QStringLiteral("a, \"quoted\" result"))
                                         .fields());
            serials.insert(entry.serialNumber);
        }
        for (const QString &writer : writers) {
            for (int i = 0; i < LinesPerProgram; ++i)
                QVERIFY2(serials.contains(writer + QString::number(i)), qPrintable(writer + QString::number(i)));
        }
        QCOMPARE(entries.size(), 2 * LinesPerProgram);
    }
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("ZE4K_LOG_APPEND"))
        return appendAsAnotherProgram();
    QCoreApplication app(argc, argv);
    TestProgrammingLog test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programminglog.moc"
