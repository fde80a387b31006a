// ze4k-cli ports, read and write against the virtual radio, and the automatic backups
// they leave behind.
//
// The tool runs from a folder of its own (a copy of the executable with the shipped
// settings and language files), as an unpacked copy would: its settings file there
// maps COM5 to the virtual radio and its backups land there too.
#include "statesupport.h"
#include "core/apppaths.h"
#include "image/datafile.h"
#include "image/imagemap.h"
#include "link/backups.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

namespace {

using testsupport::readFile;
using testsupport::writeFile;

// The header and radio sizes come from the image code, so the offsets checked here follow the
// format instead of fixed numbers.
constexpr int Header = FileHeaderSize;
constexpr int RadioBytes = imagemap::RadioBytes;

using Run = testsupport::ToolRun;

// The radio memory a data file holds: image bytes 0 to 2031.
QByteArray radioPart(const QByteArray &file)
{
    // mid stops at the end of the array, so a short file gives fewer than RadioBytes bytes, and
    // the size checks below catch that.
    return file.mid(Header, RadioBytes);
}

using Radio = testsupport::RadioProcess;

// The bytes of the last line the host sent, as the radio's trace shows them.
QString lastHostBytes(const QByteArray &trace)
{
    // Returns empty when no line comes from the host. Each line is trimmed before matching so a
    // trailing carriage return or space does not defeat the $ anchor. Only the last match is kept.
    // Tests compare it with 45 after the radio was let go, or with 02 after the ident request.
    QString last;
    static const QRegularExpression hostLine(QStringLiteral("host>\\s+(.*)$"));
    for (const QByteArray &line : trace.split('\n')) {
        const QRegularExpressionMatch m = hostLine.match(QString::fromLatin1(line).trimmed());
        if (m.hasMatch())
            last = m.captured(1).trimmed();
    }
    return last;
}

} // namespace

class TestCliClone : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_app;     // the tool's own folder
    QString m_cli;     // the tool in it
    QString m_link;    // where COM5 points: the virtual radio's link
    QString m_image45; // a 4k45 data file with channels, FM channels and a serial number
    QString m_image46; // the same for a 4k46

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Backups land inside the tool's own folder. Several tests read this path, and one replaces it
    // for a while.
    QString backupDir() const { return m_app + QStringLiteral("/backups"); }

    // The working folder is the temporary folder. That is why the port "./radio" in readComplete
    // names the same link as m_link.
    Run cli(const QStringList &args) const { return testsupport::runToolIn(m_dir.path(), m_cli, args); }

    QStringList backups() const
    {
        // Lists only .dat files, sorted by name. The list is taken before and after a run to find
        // what that run added.
        return QDir(backupDir()).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
    }

    // Backups that appeared since the list before.
    QStringList newBackups(const QStringList &before) const
    {
        // Names present before are dropped, so a single new backup shows as one entry, whatever
        // earlier tests left behind.
        QStringList added;
        for (const QString &name : backups()) {
            if (!before.contains(name))
                added << name;
        }
        return added;
    }

    // Builds a test image with the tool itself: new, then one set. Other tests rely on these
    // values: verify expects ch7.TxPower 1 and SquelchLevel 7 in the file. The FM channel and
    // serial make reads compare more than channel data.
    bool makeImage(const QString &file, const QString &model, const QString &rx)
    {
        if (cli({QStringLiteral("new"), file, QStringLiteral("--model"), model}).status != 0)
            return false;
        const Run r = cli({QStringLiteral("set"), file, QStringLiteral("ch1.RxFrequency=") + rx,
                           QStringLiteral("ch1.Name=FIRST"), QStringLiteral("ch7.RxFrequency=") + rx,
                           QStringLiteral("ch7.TxPower=1"), QStringLiteral("ch108.RxFrequency=") + rx,
                           QStringLiteral("fm3=98.7"), QStringLiteral("SerialNumber=ZE") + model,
                           QStringLiteral("SquelchLevel=7")});
        // Logs the tool's error text so a failing initTestCase shows why.
        if (r.status != 0)
            qWarning("set failed: %s", r.err.constData());
        return r.status == 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString cli = testsupport::cliProgram();
        QVERIFY2(!cli.isEmpty(), "ze4k-cli is built beside the tests or named by ZE4K_CLI");
        QVERIFY2(QFileInfo(testsupport::radioSimProgram()).isExecutable(), "ze4k-radio-sim is built beside the tests or named by ZE4K_RADIO_SIM");

        m_app = path(QStringLiteral("app"));
        // From here on the tool reads its settings and writes its backups in m_app.
        m_cli = testsupport::portableCopy(cli, m_app);
        QVERIFY(!m_cli.isEmpty());
        m_link = path(QStringLiteral("radio"));
        QByteArray settings = readFile(m_app + QStringLiteral("/SysInfo.Ini"));
        // Appends a [Ports] section with CRLF line ends to the shipped settings. It maps COM5 to
        // the path where each Radio creates its link.
        settings += "\r\n[Ports]\r\nCOM5=" + m_link.toLocal8Bit() + "\r\n";
        QVERIFY(writeFile(m_app + QStringLiteral("/SysInfo.Ini"), settings));

        m_image45 = path(QStringLiteral("image45.dat"));
        m_image46 = path(QStringLiteral("image46.dat"));
        // Both images are made once and shared by all tests. Tests that need an edited image edit
        // a copy, and several tests check that these files stay unchanged.
        QVERIFY(makeImage(m_image45, QStringLiteral("4k45"), QStringLiteral("433.025")));
        QVERIFY(makeImage(m_image46, QStringLiteral("4k46"), QStringLiteral("145.5")));
    }

    void portsListsTheMappedRadio()
    {
        Radio radio;
        // The radio must be running so its link exists when ports lists it.
        QVERIFY(radio.start(m_link, {}));
        const Run r = cli({QStringLiteral("ports")});
        QCOMPARE(r.status, 0);
        // Each mapped port is printed as a line with its name and path separated by a tab.
        QVERIFY2(r.out.split('\n').contains("COM5\t" + m_link.toLocal8Bit()), r.out.constData());
        // Listing ports writes nothing to stderr.
        QVERIFY(r.err.isEmpty());
    }

    void readComplete_data()
    {
        QTest::addColumn<QString>("port");   // empty: the radio's device path
        QTest::addColumn<QString>("image");
        QTest::addColumn<QByteArray>("model");
        // Three ways to name the same port: the device path, the mapped name in lower case, and a
        // path relative to the tool's working folder.
        QTest::newRow("4k46 by device path") << QString() << QStringLiteral("image46.dat") << QByteArray("4k46");
        QTest::newRow("4k45 as com5") << QStringLiteral("com5") << QStringLiteral("image45.dat") << QByteArray("4k45");
        QTest::newRow("4k45 by a path relative to the working folder")
            << QStringLiteral("./radio") << QStringLiteral("image45.dat") << QByteArray("4k45");
    }
    void readComplete()
    {
        QFETCH(QString, port);
        QFETCH(QString, image);
        QFETCH(QByteArray, model);
        const QByteArray source = readFile(path(image));
        // The radio serves the chosen image over the link.
        Radio radio;
        QVERIFY(radio.start(m_link, {QStringLiteral("--image"), path(image)}));
        const QString out = path(QStringLiteral("read-%1.dat").arg(QString::fromLatin1(model)));
        // Removed first so a file left by an earlier row cannot pass the checks.
        QFile::remove(out);
        const QStringList before = backups();

        const Run r = cli({QStringLiteral("read"), QStringLiteral("--port"),
                           port.isEmpty() ? m_link : port, QStringLiteral("-o"), out});
        QVERIFY2(r.status == 0, r.err.constData());
        QVERIFY(r.err.contains("Reading Completed."));
        // stderr is a pipe here, so progress is not drawn with carriage returns.
        // progressBarOnATerminal covers the terminal case.
        QVERIFY2(!r.err.contains('\r'), "no progress bar on a pipe");
        const QByteArray got = readFile(out);
        QCOMPARE(got.size(), DataFileSize);
        QCOMPARE(got.left(5), "P" + model);
        // The model code and header bytes 5 to 7 come from the radio and must match the source
        // image.
        QCOMPARE(got.mid(5, 3), source.mid(5, 3));
        QCOMPARE(radioPart(got).toHex(), radioPart(source).toHex());
        // The radio was let go: it takes the end byte in its own time.
        QVERIFY(radio.waitForNote("end of programming mode"));
        // stop returns the radio's trace. The last thing the host sent must be the end byte.
        QCOMPARE(lastHostBytes(radio.stop()), QStringLiteral("45"));

        // The backup holds what came from the radio.
        const QStringList added = newBackups(before);
        QCOMPARE(added.size(), 1);
        // The backup name holds the date, the time to the second, the model and "read". A counter
        // is added when a backup of the same second already exists.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{6}_%1_read(_\\d+)?\\.dat$")
                                        .arg(QString::fromLatin1(model)))
                     .match(added.first())
                     .hasMatch(),
                 qPrintable(added.first()));
        const QByteArray backup = readFile(backupDir() + QLatin1Char('/') + added.first());
        // The backup has the same first 8 header bytes as the read file and the radio memory of
        // the source.
        QCOMPARE(backup.left(8), got.left(8));
        QCOMPARE(radioPart(backup).toHex(), radioPart(source).toHex());
    }

    // On a terminal the bar is redrawn in place and ends before the next message.
    void progressBarOnATerminal()
    {
        // script runs the tool on a pseudo-terminal. -q drops script's own messages, -e returns
        // the tool's exit code, -c gives the command, and /dev/null discards the typescript.
        const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
        if (script.isEmpty())
            QSKIP("no 'script' to run the tool on a terminal");
        Radio radio;
        QVERIFY(radio.start(m_link, {QStringLiteral("--image"), m_image45}));
        // The command goes through a shell, so each path is wrapped in single quotes.
        const auto quoted = [](const QString &text) { return QLatin1Char('\'') + text + QLatin1Char('\''); };
        const QString command = QStringList{quoted(m_cli), QStringLiteral("read"), QStringLiteral("--port"),
                                            quoted(m_link), QStringLiteral("-o"),
                                            quoted(path(QStringLiteral("on-terminal.dat")))}
                                    .join(QLatin1Char(' '));
        QProcess p;
        p.start(script, {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
        // Allows up to a minute for the whole read through script.
        QVERIFY(p.waitForFinished(60000));
        const QByteArray screen = p.readAllStandardOutput();
        QCOMPARE(p.exitCode(), 0);
        // "\r[#" shows the bar redrawn in place. The full bar at 126/126 must be followed by a
        // line break before the confirmation, so the message does not land on the bar's line.
        QVERIFY2(screen.contains("\r[#"), screen.constData());
        QVERIFY2(screen.contains("[########################################]  126/126\r\nConfirmation: Reading Completed."),
                 screen.constData());
    }

    void writeComplete()
    {
        const QByteArray source = readFile(m_image46);
        const QString saved = path(QStringLiteral("radio-after-write.dat"));
        QFile::remove(saved);
        Radio radio;
        // The radio gets no image of its own. With --save it writes its memory to saved once the
        // write has ended.
        QVERIFY(radio.start(m_link, {QStringLiteral("--model"), QStringLiteral("4k46"), QStringLiteral("--save"), saved}));
        const QStringList before = backups();

        // started and ended bracket the run, and the write time the radio holds must fall between
        // them.
        const QDateTime started = testsupport::wholeSecondNow();
        const Run r = cli({QStringLiteral("write"), QStringLiteral("--port"), QStringLiteral("COM5"), m_image46});
        const QDateTime ended = QDateTime::currentDateTime();
        QVERIFY2(r.status == 0, r.err.constData());
        QVERIFY(r.err.contains("Writing Completed."));
        // The radio saves what it holds once the end byte is in, in its own time.
        QVERIFY(radio.waitForNote("saved " + saved.toLocal8Bit()));
        QCOMPARE(lastHostBytes(radio.stop()), QStringLiteral("45"));
        // A write only reads its input file.
        QCOMPARE(readFile(m_image46), source);   // the file itself is not touched

        // The radio holds the image, stamped with the time of writing.
        const QByteArray memory = radioPart(readFile(saved));
        QCOMPARE(memory.size(), RadioBytes);
        const int stamp = imagemap::WriteTime;
        QCOMPARE(memory.left(stamp).toHex(), radioPart(source).left(stamp).toHex());
        // The 7 bytes starting at WriteTime are skipped here and checked as a time below.
        QCOMPARE(memory.mid(stamp + 7).toHex(), radioPart(source).mid(stamp + 7).toHex());
        const QDateTime stamped = testsupport::writeTimeIn(memory);
        QVERIFY2(stamped >= started && stamped <= ended, qPrintable(stamped.toString(Qt::ISODate)));

        // The backup was taken before the write: the image as the file had it.
        const QStringList added = newBackups(before);
        QCOMPARE(added.size(), 1);
        // The backup is named for the write and for the file's model.
        QVERIFY2(added.first().contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{6}_4k46_write"))),
                 qPrintable(added.first()));
        const QByteArray backup = readFile(backupDir() + QLatin1Char('/') + added.first());
        QCOMPARE(backup.left(8), source.left(8));
        // The comparison runs from Header to the end, write-time bytes included, so the backup
        // holds the file's memory with no stamp applied.
        QCOMPARE(backup.mid(Header).toHex(), source.mid(Header).toHex());
    }

    void writeToOtherModel_data()
    {
        QTest::addColumn<bool>("force");
        QTest::newRow("--force") << true;
        QTest::newRow("without --force") << false;
    }
    void writeToOtherModel()
    {
        QFETCH(bool, force);
        const QString saved = path(QStringLiteral("forced.dat"));
        QFile::remove(saved);
        Radio radio;
        // The radio reports 4k46, while the file is a 4k45 image.
        QVERIFY(radio.start(m_link, {QStringLiteral("--model"), QStringLiteral("4k46"), QStringLiteral("--save"), saved}));
        QStringList args{QStringLiteral("write"), QStringLiteral("--port"), m_link, m_image45};
        if (force)
            args << QStringLiteral("--force");

        const QDateTime started = testsupport::wholeSecondNow();
        const Run r = cli(args);
        const QDateTime ended = QDateTime::currentDateTime();
        // Only a forced write ends with the radio saving. Without --force there is no note to wait
        // for.
        if (force)
            QVERIFY(radio.waitForNote("saved " + saved.toLocal8Bit()));
        const QByteArray trace = radio.stop();
        // The prompt appears in both rows.
        QVERIFY(r.err.contains("Do you wish to Force write data?"));
        if (force) {
            QVERIFY2(r.status == 0, r.err.constData());
            // The whole image, before the write time and after it; the write time is
            // the radio's own.
            const QByteArray memory = radioPart(readFile(saved));
            const QByteArray file = radioPart(readFile(m_image45));
            // Unlike writeComplete, the length of the skipped stamp comes from WriteTimeSize.
            const int stamp = imagemap::WriteTime, stampEnd = stamp + imagemap::WriteTimeSize;
            QCOMPARE(memory.size(), RadioBytes);
            QCOMPARE(memory.left(stamp).toHex(), file.left(stamp).toHex());
            QCOMPARE(memory.mid(stampEnd).toHex(), file.mid(stampEnd).toHex());
            const QDateTime stamped = testsupport::writeTimeIn(memory);
            QVERIFY2(stamped >= started && stamped <= ended, qPrintable(stamped.toString(Qt::ISODate)));
        } else {
            QVERIFY2(r.status == 1, r.err.constData());
            // No write took place, so the radio never saved.
            QVERIFY(!QFileInfo::exists(saved));
            // After the ident request nothing more was sent: the radio waits in programming mode.
            QCOMPARE(lastHostBytes(trace), QStringLiteral("02"));
            QVERIFY(r.err.contains("--force"));
        }
    }

    // verify reads the radio as read does and prints what differs from the file (A) in
    // the radio (B), leaving out what a write sets; the file is never changed.
    void verify_data()
    {
        QTest::addColumn<QStringList>("radioEdits");   // set pairs that make the radio's image
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("the same") << QStringList() << QStringList() << 0 << QByteArray();
        QTest::newRow("one bit off in a channel") << QStringList{"ch7.TxPower=0"} << QStringList() << 1
                                                  << QByteArray("ch7.TxPower: 1 -> 0\n");
        QTest::newRow("a setting off") << QStringList{"SquelchLevel=3"} << QStringList() << 1
                                       << QByteArray("SquelchLevel: 7 -> 3\n");
        QTest::newRow("the radio goes silent") << QStringList() << QStringList{"--silent-at", "read:5"} << 1
                                               << QByteArray();
    }
    void verify()
    {
        QFETCH(QStringList, radioEdits);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        const QString radioImage = path(QStringLiteral("in-radio.dat"));
        QFile::remove(radioImage);
        // The radio's image is a copy, so the edits below leave m_image45 alone as the file side
        // of the comparison.
        QVERIFY(QFile::copy(m_image45, radioImage));
        if (!radioEdits.isEmpty())
            QCOMPARE(cli(QStringList{QStringLiteral("set"), radioImage} + radioEdits).status, 0);
        const QByteArray file = readFile(m_image45);
        Radio radio;
        // Extra options such as --silent-at go to the radio.
        QVERIFY(radio.start(m_link, QStringList{QStringLiteral("--image"), radioImage} + options));
        const QStringList before = backups();

        const Run r = cli({QStringLiteral("verify"), QStringLiteral("--port"), m_link, m_image45});
        // The radio is stopped before the checks, so a failed check does not leave it running.
        radio.stop();
        QVERIFY2(r.status == status, r.err.constData());
        // stdout holds only the difference lines. It is empty on a match and on a failed read.
        QCOMPARE(r.out, out);
        QCOMPARE(readFile(m_image45), file);
        if (options.isEmpty()) {
            QVERIFY2(r.err.contains("Reading Completed."), r.err.constData());
            QCOMPARE(newBackups(before).size(), 1);   // a read, backed up as every read
        } else {
            QVERIFY2(r.err.contains("Please check all connections"), r.err.constData());
            // A failed read ends with a line that names the port.
            QVERIFY2(r.err.trimmed().split('\n').last().contains(m_link.toLocal8Bit()), r.err.constData());
        }
    }

    // write --verify reads the radio back and compares it with what was sent; a write
    // whose read-back fails is never reported as verified.
    void writeVerify_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<bool>("readBack");       // whether the read-back completes
        QTest::addColumn<QByteArray>("lastLine");  // what the last line says; empty: nothing more
        // No image is given to the radio, so what it holds comes only from the write.
        QTest::newRow("kept") << QStringList() << 0 << QByteArray() << true << QByteArray();
        // Channel 10 is empty: its record's first byte is 0xFF in the file.
        QTest::newRow("one wrong bit in block 10") << QStringList{"--wrong-bit", "10"} << 1
                                                   << QByteArray("byte[160]: 0xFF -> 0xFE\n") << true
                                                   << QByteArray("does not hold what was written");
        QTest::newRow("silent during the read-back") << QStringList{"--silent-at", "read:5"} << 1 << QByteArray()
                                                     << false << QByteArray("the write was not verified");
    }
    void writeVerify()
    {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(bool, readBack);
        QFETCH(QByteArray, lastLine);
        Radio radio;
        QVERIFY(radio.start(m_link, options));
        const Run r = cli({QStringLiteral("write"), QStringLiteral("--port"), m_link, m_image45,
                           QStringLiteral("--verify")});
        radio.stop();
        QVERIFY2(r.status == status, r.err.constData());
        QCOMPARE(r.out, out);
        // The write itself completes in every row; only the read-back differs.
        QVERIFY2(r.err.contains("Writing Completed."), r.err.constData());
        QVERIFY2(r.err.contains("Reading Completed.") == readBack, r.err.constData());
        if (!lastLine.isEmpty())
            QVERIFY2(r.err.trimmed().split('\n').last().contains(lastLine), r.err.constData());
        if (!readBack)
            QVERIFY2(r.err.contains("Please check all connections"), r.err.constData());
    }

    void failedReadLeavesOutputAlone_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("existing");
        const QStringList silent{QStringLiteral("--silent-at"), QStringLiteral("handshake")};
        const QStringList unknown{QStringLiteral("--model"), QStringLiteral("9x99")};
        // The unknown-model options are used by two rows, with and without an existing output
        // file.
        QTest::newRow("unknown model") << unknown << QByteArray("Model Type Wrong.") << false;
        QTest::newRow("unknown model, file there") << unknown << QByteArray("Model Type Wrong.") << true;
        QTest::newRow("silent radio") << silent << QByteArray("Please check all connections") << false;
        QTest::newRow("silent at block 5, file there")
            << QStringList{QStringLiteral("--silent-at"), QStringLiteral("read:5")}
            << QByteArray("Please check all connections") << true;
        // This row names no message. An empty array is contained in any text, so only the status,
        // the last line, the output file and the backups are checked.
        QTest::newRow("cable pulled at block 40, file there")
            << QStringList{QStringLiteral("--cable-pull"), QStringLiteral("40")} << QByteArray() << true;
        // A NAK is no ACK: the read stops there, as when the ACK does not come.
        QTest::newRow("a NAK after block 5, file there")
            << QStringList{QStringLiteral("--wrong-ack"), QStringLiteral("readack:5")}
            << QByteArray("Please check all connections") << true;
        // A stray byte with a block's reply would shift the block: no completed read.
        QTest::newRow("stray byte with the reply to block 5")
            << QStringList{QStringLiteral("--stray-before"), QStringLiteral("read:5")}
            << QByteArray("Please check all connections") << true;
        // Here the stray byte is sent alone, before the reply to the last block.
        QTest::newRow("stray byte alone before the reply to block 126")
            << QStringList{QStringLiteral("--stray-before"), QStringLiteral("read:126"), QStringLiteral("--stray-separate")}
            << QByteArray("Please check all connections") << false;
    }
    void failedReadLeavesOutputAlone()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, message);
        QFETCH(bool, existing);
        const QString out = path(QStringLiteral("kept.dat"));
        QFile::remove(out);
        // The previous content is the other model's image, which differs from what the radio
        // serves, so any write to out would show.
        const QByteArray previous = readFile(m_image46);
        if (existing)
            QVERIFY(writeFile(out, previous));
        Radio radio;
        QVERIFY(radio.start(m_link, QStringList{QStringLiteral("--image"), m_image45} + options));
        const QStringList before = backups();

        const Run r = cli({QStringLiteral("read"), QStringLiteral("--port"), m_link, QStringLiteral("-o"), out});
        // The unknown-model rows are recognised by their options, since the data has no column for
        // them.
        const bool unknownModel = options == QStringList{QStringLiteral("--model"), QStringLiteral("9x99")};
        // The radio of an unknown model is let go: it takes the end byte in its own time.
        if (unknownModel)
            QVERIFY(radio.waitForNote("end of programming mode"));
        const QByteArray trace = radio.stop();
        QVERIFY2(r.status == 1, r.err.constData());
        QVERIFY2(r.err.contains(message), r.err.constData());
        // The last line names the port.
        QVERIFY2(r.err.trimmed().split('\n').last().contains(m_link.toLocal8Bit()), r.err.constData());
        if (existing)
            QCOMPARE(readFile(out), previous);
        else
            QVERIFY(!QFileInfo::exists(out));
        // A read that did not complete saves no backup.
        QVERIFY(newBackups(before).isEmpty());
        if (unknownModel)
            QCOMPARE(lastHostBytes(trace), QStringLiteral("45"));
    }

    void portThatCannotBeOpened()
    {
        const QString out = path(QStringLiteral("none.dat"));
        const Run r = cli({QStringLiteral("read"), QStringLiteral("--port"), path(QStringLiteral("no-such-device")),
                           QStringLiteral("-o"), out});
        QVERIFY2(r.status == 1, r.err.constData());
        // The tool's message is matched exactly as printed.
        QVERIFY(r.err.contains("Cannot Open Commcmication Port."));
        // Why, in the system's words.
        QVERIFY2(r.err.contains("no-such-device: " + QByteArray(std::strerror(ENOENT))), r.err.constData());
        QVERIFY(r.err.trimmed().split('\n').last().contains("no-such-device"));
        // No output file is created when the port cannot be opened.
        QVERIFY(!QFileInfo::exists(out));
    }

    void writeStoppedPartWay_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("partly");
        // These two rows stop before any block is taken, so partly is false.
        QTest::newRow("silent at the handshake") << QStringList{"--silent-at", "handshake"} << false;
        QTest::newRow("silent at the first block") << QStringList{"--silent-at", "write:0"} << false;
        QTest::newRow("silent after 40 blocks") << QStringList{"--silent-at", "write:40"} << true;
        QTest::newRow("cable pulled after 60 blocks") << QStringList{"--cable-pull", "write:60"} << true;
    }

    // A write that stops after the radio has taken blocks says, on the line after the
    // usual message, that the radio holds part of the new configuration.
    void writeStoppedPartWay()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, partly);
        Radio radio;
        QVERIFY(radio.start(m_link, options));
        // The port is given by path and without --verify, so only the write's own messages are
        // checked.
        const Run r = cli({QStringLiteral("write"), QStringLiteral("--port"), m_link, m_image45});
        radio.stop();
        QVERIFY2(r.status == 1, r.err.constData());
        const QByteArray usual = "Confirmation: Please check all connections and communication port settings.\n";
        const QByteArray second = "Confirmation: The radio now holds part of the new configuration: "
                                  "write it again before using the radio.\n";
        // Checking the joined text shows that the second line comes right after the usual one.
        QVERIFY2(r.err.contains(partly ? usual + second : usual), r.err.constData());
        // The second line appears only when blocks were taken.
        QCOMPARE(r.err.contains(second), partly);
        QVERIFY2(r.err.trimmed().split('\n').last().contains(m_link.toLocal8Bit()), r.err.constData());
    }

    void backupBeforeAFailedWrite()
    {
        Radio radio;
        // The radio stops answering at block 3, after the backup should already exist.
        QVERIFY(radio.start(m_link, {QStringLiteral("--silent-at"), QStringLiteral("write:3")}));
        const QStringList before = backups();
        const Run r = cli({QStringLiteral("write"), QStringLiteral("--port"), m_link, m_image45});
        QVERIFY2(r.status == 1, r.err.constData());
        const QStringList added = newBackups(before);
        QCOMPARE(added.size(), 1);
        // One backup, named for the write of the 4k45 file.
        QVERIFY(added.first().contains(QStringLiteral("_4k45_write")));
    }

    // A backup that cannot be written is reported and the read goes on.
    void unwritableBackupDoesNotStopTheRead()
    {
        const QString kept = m_app + QStringLiteral("/backups.kept");
        // An existing backups folder is moved aside first; if there is none, nothing moves.
        QVERIFY(!QFileInfo::exists(backupDir()) || QDir().rename(backupDir(), kept));
        // A plain file at the folder's path makes creating the folder fail.
        QVERIFY(writeFile(backupDir(), "a file where the folder should be"));
        Radio radio;
        QVERIFY(radio.start(m_link, {QStringLiteral("--image"), m_image45}));
        const QString out = path(QStringLiteral("read-without-backup.dat"));
        const Run r = cli({QStringLiteral("read"), QStringLiteral("--port"), m_link, QStringLiteral("-o"), out});
        radio.stop();
        // The folder is restored before any check, so a failing check below still leaves later
        // tests their backups folder.
        QFile::remove(backupDir());
        if (QFileInfo::exists(kept))
            QDir().rename(kept, backupDir());

        QVERIFY2(r.status == 0, r.err.constData());
        // The backup failure is reported on stderr, yet the read exits with 0 and its output holds
        // the radio's memory.
        QVERIFY2(r.err.contains("backup"), r.err.constData());
        QCOMPARE(radioPart(readFile(out)), radioPart(readFile(m_image45)));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("ports with an argument") << QStringList{"ports", "COM1"};
        QTest::newRow("read without port") << QStringList{"read", "-o", "x.dat"};
        QTest::newRow("read without file") << QStringList{"read", "--port", "COM1"};
        QTest::newRow("write without file") << QStringList{"write", "--port", "COM1"};
        QTest::newRow("write, unknown option") << QStringList{"write", "--port", "COM1", "x.dat", "--yes"};
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        const Run r = cli(args);
        // Usage errors exit with 2, as in tst_cli.
        QCOMPARE(r.status, 2);
        QVERIFY(r.err.contains("usage: ze4k-cli"));
    }

    // In-process: what a backup holds and which files the pruning takes.
    void backupIsTheImageAsItIs()
    {
        QTemporaryDir dir;
        // Runs in process on a fresh state in a temporary folder, with the shared test image
        // filled by the pattern helper.
        testsupport::freshState(dir.path());
        testsupport::fillPattern(testsupport::testImage());
        const ImageBytes image = testsupport::testImage().Bytes;
        const QDateTime when(QDate(2026, 12, 10), QTime(21, 15, 30));
        QStringList reports;
        // Reports go into the list. The reporter installed before is kept and put back at the end.
        const Backups::Reporter previous = Backups::setReporter([&](const QString &m) { reports << m; });

        const QString first = Backups::save(dir.filePath(QStringLiteral("b")), testsupport::testImage().Bytes, QStringLiteral("4k45"),
                                            410.625, 450.25, Backups::AfterRead, when);
        // Same folder, image, model, limits and time as the first save.
        const QString second = Backups::save(dir.filePath(QStringLiteral("b")), testsupport::testImage().Bytes, QStringLiteral("4k45"),
                                             410.625, 450.25, Backups::AfterRead, when);
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("2026-12-10_211530_4k45_read.dat"));
        // The same second gives the same name, so the second save adds the counter _2.
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("2026-12-10_211530_4k45_read_2.dat"));
        const QByteArray bytes = readFile(first);
        // The first 14 bytes are compared with fixed bytes, and after Header comes the image
        // exactly as it is.
        QCOMPARE(bytes.left(14), QByteArray("P4k45\x41\x14\x50\xEA\x07\x0C\x0A\x15\x0F", 14));
        QCOMPARE(bytes.mid(Header), QByteArray(reinterpret_cast<const char *>(image.data()), int(image.size())));
        // The image did not move: no ident block refresh.
        QVERIFY(testsupport::testImage().Bytes == image);

        // A folder that cannot be made is reported, and nothing else happens.
        QVERIFY(writeFile(dir.filePath(QStringLiteral("file")), "x"));
        // "file" is a plain file, so the folder file/b cannot be made, and save returns an empty
        // path.
        QVERIFY(Backups::save(dir.filePath(QStringLiteral("file/b")), image, QStringLiteral("4k45"), 400, 470,
                              Backups::BeforeWrite, when)
                    .isEmpty());
        Backups::setReporter(previous);
        // Exactly one report, from the failed save; the two good saves report nothing.
        QCOMPARE(reports.size(), 1);
    }

    // Every backup taken, as reads and writes take them, clears the folder of backups
    // more than a year old; files not named like a backup stay.
    void savingABackupPrunesTheFolder()
    {
        QTemporaryDir dir;
        testsupport::freshState(dir.path());
        // The backup folder of the fresh state. Names are appended to it directly below.
        const QString folder = AppPaths::backupDir();
        QVERIFY(QDir().mkpath(folder));
        const QDate today = QDate::currentDate();
        // Named as a backup is named, written out here rather than by the code that names them.
        const auto day = [today](int daysBack) {
            return today.addDays(-daysBack).toString(QStringLiteral("yyyy-MM-dd"));
        };
        // The old backup is 30 days past the keep limit, and the recent one is 30 days old.
        const QString old = day(Backups::KeepDays + 30) + QStringLiteral("_101500_4k45_read.dat");
        const QString recent = day(30) + QStringLiteral("_101500_4k46_write.dat");
        // Same old date, but the name does not look like a backup.
        const QString other = day(Backups::KeepDays + 30) + QStringLiteral(" my radio.dat");
        for (const QString &name : {old, recent, other})
            QVERIFY(writeFile(folder + name, "x"));

        // saveImage writes into the state's backup folder and prunes it in the same call.
        const QString saved = Backups::saveImage(testsupport::testImage(), Backups::AfterRead);
        QVERIFY(!saved.isEmpty());
        QVERIFY(QFileInfo::exists(saved));
        QVERIFY2(!QFileInfo::exists(folder + old), qPrintable(old));
        QVERIFY(QFileInfo::exists(folder + recent));
        QVERIFY(QFileInfo::exists(folder + other));
    }

    void pruneTakesOnlyOldBackups_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        // Measured from 2026-12-10 12:00 as passed below, a year back is 2025-12-10 12:00:00. So
        // 2025-12-09 23:59:59 is earlier and removed, while 2025-12-10 12:00:01 is later and kept.
        QTest::newRow("older than a year") << QStringLiteral("2025-12-09_235959_4k45_read.dat") << false;
        QTest::newRow("older, with a counter") << QStringLiteral("2020-01-01_000000_4k46_write_3.dat") << false;
        QTest::newRow("a year old to the day") << QStringLiteral("2025-12-10_120001_4k45_write.dat") << true;
        QTest::newRow("recent") << QStringLiteral("2026-12-01_080000_4k46_read.dat") << true;
        QTest::newRow("not named like a backup") << QStringLiteral("2020-01-01 my radio.dat") << true;
        // Only .dat files are pruned, even with a backup-like name.
        QTest::newRow("another kind of file") << QStringLiteral("2020-01-01_000000_4k45_read.txt") << true;
    }
    void pruneTakesOnlyOldBackups()
    {
        QFETCH(QString, name);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath(name), "x"));
        // prune is given the time to count from, so the rows do not depend on today's date.
        Backups::prune(dir.path(), QDateTime(QDate(2026, 12, 10), QTime(12, 0)));
        QCOMPARE(QFileInfo::exists(dir.filePath(name)), kept);
    }
};

QTEST_GUILESS_MAIN(TestCliClone)
#include "tst_cliclone.moc"
