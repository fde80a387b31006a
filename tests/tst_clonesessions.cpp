// The clone sessions and workflows by themselves, as the dialogs and ze4k-cli drive
// them: several at once in one process, a write that sends the image as it was when it
// started, failures told as values, the force question answered by the caller, a read
// made into an image of its own and a write read back, each ending once with what a
// report of it needs, and a line of the programming log for each. No program-wide
// state is set up: the sessions need the model list and nothing else, the workflows a
// folder for their backups and their log.
#include "core/apppaths.h"
#include "core/langtexts.h"
#include "core/programminglog.h"
#include "image/channelcodec.h"
#include "image/datafile.h"
#include "image/image.h"
#include "image/imagemap.h"
#include "image/models.h"
#include "image/numbers.h"
#include "image/settingsblock.h"
#include "link/parallelread.h"
#include "link/parallelwrite.h"
#include "link/readintoimage.h"
#include "link/writeandverify.h"
#include "virtualradio.h"
#include "writetime.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// A whole clone takes a few seconds; this only catches a hang.
constexpr int CloneTimeoutMs = 10000;

QByteArray radioPart(const RadioImage &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.Bytes.data()), VirtualRadio::MemorySize);
}

// A new image of a model with a channel of its own, so that two images differ.
RadioImage imageOf(const QString &modelCode, const QString &band, double rx)
{
    RadioImage image;
    SelectModelAndBand(image, modelCode, band, 0xF0, true);
    NewImage(image);
    WriteChannelField(image, 1, FieldRxFrequency, mhzText(rx));
    return image;
}

// memory with the write time of written in its place.
QByteArray withStampOf(QByteArray memory, const QByteArray &written)
{
    return memory.replace(imagemap::WriteTime, imagemap::WriteTimeSize,
                          written.mid(imagemap::WriteTime, imagemap::WriteTimeSize));
}

// The lines of the programming log, each without its time.
QList<QStringList> loggedLines()
{
    QList<ProgrammingLogEntry> entries;
    QString error;
    if (!ProgrammingLog::read(AppPaths::programmingLog(), &entries, &error))
        qWarning("%s", qPrintable(error));
    QList<QStringList> lines;
    for (const ProgrammingLogEntry &entry : std::as_const(entries))
        lines << entry.fields().mid(1);
    return lines;
}

QString sha256Of(const RadioImage &image)
{
    const QByteArray bytes(reinterpret_cast<const char *>(image.Bytes.data()), imagemap::ImageSize);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

std::unique_ptr<VirtualRadio> radio(const QByteArray &modelCode, const RadioFaults &faults = RadioFaults())
{
    RadioOptions options;
    options.modelCode = modelCode;
    options.faults = faults;
    auto r = std::make_unique<VirtualRadio>(options);
    QString error;
    if (!r->start(&error))
        qFatal("virtual radio: %s", qPrintable(error));
    return r;
}

} // namespace

class TestCloneSessions : public QObject
{
    Q_OBJECT

private slots:

    // Two radios of the two models read at the same time, then written at the same
    // time: each session keeps to its own port and its own data.
    void twoRadiosAtOnce()
    {
        const RadioImage first = imageOf(QStringLiteral("4k45"), QStringLiteral("400 - 470MHz"), 440.0);
        const RadioImage second = imageOf(QStringLiteral("4k46"), QStringLiteral("134 - 174MHz"), 145.5);
        auto radioA = radio("4k45");
        auto radioB = radio("4k46");
        radioA->setMemory(radioPart(first));
        radioB->setMemory(radioPart(second));

        ReadSession readA, readB;
        QSignalSpy readAllA(&readA, &ReadSession::readCompleted);
        QSignalSpy readAllB(&readB, &ReadSession::readCompleted);
        QVERIFY(readA.openPort(radioA->devicePath()));
        QVERIFY(readB.openPort(radioB->devicePath()));
        readA.startAttempt();
        readB.startAttempt();
        QTRY_VERIFY_WITH_TIMEOUT(readAllA.size() == 1 && readAllB.size() == 1, CloneTimeoutMs);
        const RadioMemory gotA = readAllA[0][0].value<RadioMemory>();
        const RadioMemory gotB = readAllB[0][0].value<RadioMemory>();
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(gotA.data()), int(gotA.size())), radioPart(first));
        QCOMPARE(readAllA[0][1].toString(), QStringLiteral("4k45"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(gotB.data()), int(gotB.size())), radioPart(second));
        QCOMPARE(readAllB[0][1].toString(), QStringLiteral("4k46"));
        QVERIFY(readA.isCompleted() && readB.isCompleted());
        readA.cancel();
        readB.cancel();

        // Each write sends the image it was started with, whatever happens to the
        // caller's image afterwards.
        RadioImage toA = first, toB = second;
        WriteChannelField(toA, 2, FieldRxFrequency, QStringLiteral("450"));
        WriteChannelField(toB, 2, FieldRxFrequency, QStringLiteral("150"));
        const QByteArray sentA = radioPart(toA), sentB = radioPart(toB);
        WriteSession writeA, writeB;
        QSignalSpy writtenA(&writeA, &WriteSession::written);
        QSignalSpy writtenB(&writeB, &WriteSession::written);
        const QDateTime started = testsupport::wholeSecondNow();
        QVERIFY(writeA.openPort(radioA->devicePath()));
        QVERIFY(writeB.openPort(radioB->devicePath()));
        writeA.startAttempt(toA);
        writeB.startAttempt(toB);
        WriteChannelField(toA, 3, FieldRxFrequency, QStringLiteral("460"));
        QTRY_VERIFY_WITH_TIMEOUT(writtenA.size() == 1 && writtenB.size() == 1, CloneTimeoutMs);
        const QDateTime ended = QDateTime::currentDateTime();
        // Each radio holds what its write was started with, stamped with a time of the
        // write, and its ident block names its own model.
        for (const auto &[r, sent, ident] : {std::tuple{radioA.get(), sentA, QByteArray("P4k45")},
                                             std::tuple{radioB.get(), sentB, QByteArray("P4k46")}}) {
            const QByteArray memory = r->memory();
            const QDateTime stamped = testsupport::writeTimeIn(memory);
            QVERIFY2(stamped >= started && stamped <= ended, qPrintable(stamped.toString(Qt::ISODate)));
            QCOMPARE(memory.mid(imagemap::IdentBlock, 5), ident);
            QCOMPARE(memory.toHex(), withStampOf(sent, memory).toHex());
        }
        QCOMPARE(radioPart(writeA.image()), radioA->memory());
        QVERIFY(IsChannelEmpty(writeA.image(), 3));
    }

    // The radio holds the time of the write, whatever time the image carried before.
    void writeStampsTheTimeOfWriting()
    {
        auto r = radio("4k45");
        RadioImage image = imageOf(QStringLiteral("4k45"), QStringLiteral("400 - 470MHz"), 440.0);
        // 2001-02-03 04:05:06
        const QByteArray old("\xD1\x07\x02\x03\x04\x05\x06", imagemap::WriteTimeSize);
        std::copy(old.begin(), old.end(), image.Bytes.begin() + imagemap::WriteTime);
        const QByteArray before = radioPart(image);
        WriteSession session;
        QSignalSpy written(&session, &WriteSession::written);
        const QDateTime started = testsupport::wholeSecondNow();
        QVERIFY(session.openPort(r->devicePath()));
        session.startAttempt(image);
        QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty(), CloneTimeoutMs);
        const QDateTime ended = QDateTime::currentDateTime();
        session.cancel();

        const QByteArray memory = r->memory();
        const QDateTime stamped = testsupport::writeTimeIn(memory);
        QVERIFY2(stamped >= started && stamped <= ended,
                 qPrintable(QStringLiteral("%1, written between %2 and %3")
                                .arg(stamped.toString(Qt::ISODate), started.toString(Qt::ISODate),
                                     ended.toString(Qt::ISODate))));
        // Nothing else of the image changed on its way.
        QCOMPARE(memory.toHex(), withStampOf(before, memory).toHex());
        QCOMPARE(radioPart(image), before);
    }

    // A failure is one value, told once per attempt; what a front end says for it is
    // its own business.
    void failuresAreTold_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("noPort");
        QTest::addColumn<int>("failure");
        QTest::newRow("no such port") << QByteArray("4k45") << false << true << int(CloneSession::Failure::PortNotOpened);
        QTest::newRow("no answer") << QByteArray("4k45") << true << false << int(CloneSession::Failure::NoAnswer);
        QTest::newRow("unknown model") << QByteArray("9x99") << false << false
                                       << int(CloneSession::Failure::ModelNotKnown);
    }
    void failuresAreTold()
    {
        QFETCH(QByteArray, model);
        QFETCH(bool, silent);
        QFETCH(bool, noPort);
        QFETCH(int, failure);
        RadioFaults faults;
        if (silent)
            faults.silentAt.append(RadioStep{RadioStep::Handshake});
        auto r = radio(model, faults);
        ReadSession session;
        QSignalSpy failed(&session, &CloneSession::failed);
        QSignalSpy completed(&session, &ReadSession::readCompleted);
        QCOMPARE(session.openPort(noPort ? QStringLiteral("/dev/no-such-radio") : r->devicePath()), !noPort);
        if (!noPort)
            session.startAttempt();
        QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), CloneTimeoutMs);
        // Past the 300 ms after which a failed attempt asks to be closed: still told once.
        QTest::qWait(500);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(int(failed[0][0].value<CloneSession::Failure>()), failure);
        QVERIFY(completed.isEmpty());
        QVERIFY(!session.isCompleted());
        session.cancel();
    }

    // A radio of the other model with as many channels: the caller is asked, and
    // only a Yes writes it.
    void forceQuestion_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void forceQuestion()
    {
        QFETCH(bool, answer);
        auto r = radio("4k46");
        const QByteArray before = r->memory();
        const RadioImage image = imageOf(QStringLiteral("4k45"), QStringLiteral("400 - 470MHz"), 440.0);
        WriteSession session;
        QSignalSpy failed(&session, &CloneSession::failed);
        QSignalSpy halted(&session, &CloneSession::halted);
        QSignalSpy written(&session, &WriteSession::written);
        int asked = 0;
        connect(&session, &WriteSession::forceRequested, this, [&] {
            ++asked;
            session.answerForce(answer);
        });
        QVERIFY(session.openPort(r->devicePath()));
        session.startAttempt(image);
        QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty() || !halted.isEmpty(), CloneTimeoutMs);
        QCOMPARE(asked, 1);
        if (answer) {
            QVERIFY(failed.isEmpty());
            // The image as it was given, with the time of the write: its own model's ident
            // block goes into the radio of the other model.
            const QByteArray memory = r->memory();
            QCOMPARE(memory.mid(imagemap::IdentBlock, 5), QByteArray("P4k45"));
            QCOMPARE(memory.toHex(), withStampOf(radioPart(image), memory).toHex());
        } else {
            QCOMPARE(failed.size(), 1);
            QCOMPARE(failed[0][0].value<CloneSession::Failure>(), CloneSession::Failure::ForceRefused);
            QVERIFY(written.isEmpty());
            QCOMPARE(r->memory(), before);
            // The radio waits in programming mode until the user cancels.
            QVERIFY(r->inProgrammingMode());
        }
        session.cancel();
    }

    // A read into an image of its own: the radio's memory, model and band on the base
    // image, whose bytes beyond the radio's stay; a backup of it as the radio holds it;
    // the settings into range for an image to work on, as read for a read-back; the
    // comparison with what the radio should hold.
    void readIntoImage_data()
    {
        QTest::addColumn<int>("settings");
        QTest::addColumn<quint8>("squelch");   // in the image made
        QTest::newRow("into range") << int(ReadIntoImage::Settings::IntoRange) << quint8(4);
        QTest::newRow("as read") << int(ReadIntoImage::Settings::AsRead) << quint8(0x20);
    }
    void readIntoImage()
    {
        QFETCH(int, settings);
        QFETCH(quint8, squelch);
        QTemporaryDir dir;
        AppPaths::setBaseDir(dir.path());
        RadioImage inRadio = imageOf(QStringLiteral("4k46"), QStringLiteral("134 - 174MHz"), 145.5);
        inRadio[setting::SquelchLevel] = 0x20;   // above its range
        EncodeSerialNumber(inRadio, QStringLiteral("SN42"));
        auto r = radio("4k46");
        r->setMemory(radioPart(inRadio));
        RadioImage base = imageOf(QStringLiteral("4k45"), QStringLiteral("400 - 470MHz"), 440.0);
        std::fill(base.Bytes.begin() + imagemap::RadioBytes, base.Bytes.end(), 0x5A);
        RadioImage expected = inRadio;
        expected[setting::SquelchLevel] = 4;
        WriteChannelField(expected, 9, FieldRxFrequency, QStringLiteral("146"));

        ReadIntoImage read{ReadIntoImage::Settings(settings)};
        read.compareWith(expected);
        QSignalSpy received(&read, &ReadIntoImage::received);
        QSignalSpy ended(&read, &ReadIntoImage::ended);
        QVERIFY(read.openPort(r->devicePath()));
        read.startAttempt(base);
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), CloneTimeoutMs);
        QCOMPARE(received.size(), 1);
        QVERIFY(read.isCompleted());
        QByteArray made = radioPart(read.image());
        QCOMPARE(quint8(made[setting::SquelchLevel]), squelch);
        QCOMPARE(made.replace(setting::SquelchLevel, 1, "\x20", 1).toHex(), radioPart(inRadio).toHex());
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(read.image().Bytes.data()) + imagemap::RadioBytes, 16),
                 QByteArray(16, '\x5A'));
        QCOMPARE(read.image().ModelCode, QStringLiteral("4k46"));
        QCOMPARE(read.image().BandText, QStringLiteral("134 - 174MHz"));
        // The channel the radio lacks, and the setting only where it is kept as read.
        QStringList keys;
        for (const ImageDifference &d : read.differences())
            keys << d.key;
        keys.sort();
        const QStringList expectedKeys = squelch == 4 ? QStringList{QStringLiteral("ch9")}
                                                      : QStringList{QStringLiteral("SquelchLevel"), QStringLiteral("ch9")};
        QCOMPARE(keys, expectedKeys);
        // The backup holds the radio's memory as it came.
        const QStringList backups = QDir(AppPaths::backupDir()).entryList({QStringLiteral("*_4k46_read.dat")});
        QCOMPARE(backups.size(), 1);
        QFile backup(AppPaths::backupDir() + backups.first());
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll().mid(FileHeaderSize, imagemap::RadioBytes).toHex(), radioPart(inRadio).toHex());
        // How the read ended, once, with all a report of it needs.
        QCOMPARE(ended.size(), 1);
        const auto end = ended[0][0].value<TransferEnd>();
        QCOMPARE(end.direction, TransferEnd::Direction::Read);
        QCOMPARE(end.result, TransferEnd::Result::Differs);
        QCOMPARE(end.port, r->devicePath());
        QCOMPARE(end.radioModelCode, QStringLiteral("4k46"));
        QCOMPARE(radioPart(end.image), radioPart(read.image()));
        // In the log: a verify, as compared, of what was received.
        QCOMPARE(loggedLines(), QList<QStringList>({{QStringLiteral("verify"), r->devicePath(), QStringLiteral("4k46"),
                                                     QStringLiteral("SN42"),
                                                     QStringLiteral("differs (%1 differences)").arg(expectedKeys.size()),
                                                     sha256Of(read.image()), QString()}}));
        read.cancel();
        QCOMPARE(ended.size(), 1);
        QCOMPARE(loggedLines().size(), 1);
    }

    // A write read back: only a read-back that completes and finds what was sent makes
    // a write verified; one that fails, or finds something else, never does.
    void writeAndVerify_data()
    {
        QTest::addColumn<QString>("fault");   // of the radio, as ze4k-radio-sim takes it
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("readingBack");
        QTest::addColumn<QStringList>("differences");
        // How the log has the read-back: its result, and the model the radio gave (gone
        // with a cable pulled, as the read tried again).
        QTest::addColumn<QString>("verified");
        QTest::addColumn<QString>("model");
        const QString noAnswer = TLanguage().ComError;
        QTest::newRow("kept") << QString() << int(TransferEnd::Result::Completed) << false << QStringList()
                              << QStringLiteral("ok") << QStringLiteral("4k45");
        QTest::newRow("one bit wrong in block 10")
            << QStringLiteral("wrong-bit") << int(TransferEnd::Result::Differs) << false
            << QStringList{QStringLiteral("byte[160]: 0xFF -> 0xFE")} << QStringLiteral("differs (1 differences)")
            << QStringLiteral("4k45");
        QTest::newRow("silent during the read-back") << QStringLiteral("silent-at read:5")
                                                     << int(TransferEnd::Result::Failed) << true << QStringList()
                                                     << noAnswer << QStringLiteral("4k45");
        QTest::newRow("cable pulled during the read-back") << QStringLiteral("cable-pull read:20")
                                                           << int(TransferEnd::Result::Failed) << true << QStringList()
                                                           << noAnswer << QString();
    }
    void writeAndVerify()
    {
        QFETCH(QString, fault);
        QFETCH(int, result);
        QFETCH(bool, readingBack);
        QFETCH(QStringList, differences);
        QFETCH(QString, verified);
        QFETCH(QString, model);
        QTemporaryDir dir;
        AppPaths::setBaseDir(dir.path());
        RadioFaults faults;
        if (fault == QLatin1String("wrong-bit"))
            faults.wrongBitBlock = 10;
        else if (fault.startsWith(QLatin1String("silent-at ")))
            faults.silentAt.append(*RadioStep::parse(fault.mid(10)));
        else if (fault.startsWith(QLatin1String("cable-pull ")))
            faults.cablePullAt = RadioStep::parse(fault.mid(11));
        auto r = radio("4k45", faults);
        RadioImage image = imageOf(QStringLiteral("4k45"), QStringLiteral("400 - 470MHz"), 440.0);
        EncodeSerialNumber(image, QStringLiteral("ZE12345"));

        const QString device = r->devicePath();
        WriteAndVerify write;
        write.setVerify(true);
        write.setLogNames(QStringLiteral("COM7"), QStringLiteral("/fleet/radio.dat"));
        QSignalSpy written(&write.writeSession(), &WriteSession::written);
        QSignalSpy readBack(&write, &WriteAndVerify::readBackStarted);
        QSignalSpy ended(&write, &WriteAndVerify::ended);
        QVERIFY(write.openPort(device));
        write.startAttempt(image);
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), CloneTimeoutMs);
        QCOMPARE(written.size(), 1);
        QCOMPARE(readBack.size(), 1);
        const auto end = ended[0][0].value<TransferEnd>();
        QCOMPARE(int(end.result), result);
        QCOMPARE(end.readingBack, readingBack);
        QStringList lines;
        for (const ImageDifference &d : end.differences)
            lines << d.line();
        QCOMPARE(lines, differences);
        if (readingBack)
            QCOMPARE(end.failure, std::optional(CloneSession::Failure::ReplyTimeout));
        // What a report of the write needs: where, which radio, what went to it.
        QCOMPARE(end.direction, TransferEnd::Direction::Write);
        QCOMPARE(end.port, device);
        QCOMPARE(end.radioModelCode, QStringLiteral("4k45"));
        QCOMPARE(end.serialNumber(), QStringLiteral("ZE12345         "));
        QCOMPARE(end.image.Bytes, write.sent().Bytes);
        QVERIFY(!end.partlyWritten);
        // Both the write and the read-back left a backup.
        QCOMPARE(QDir(AppPaths::backupDir()).entryList({QStringLiteral("*_4k45_write.dat")}).size(), 1);
        QCOMPARE(QDir(AppPaths::backupDir()).entryList({QStringLiteral("*_4k45_read.dat")}).size(),
                 readingBack ? 0 : 1);
        // The log: the write as it went, then its read-back as a verify of what came back
        // (one bit off, the image received is not the one sent).
        RadioImage cameBack = end.image;
        if (fault == QLatin1String("wrong-bit"))
            cameBack[160] ^= 1;
        const QStringList where{QStringLiteral("COM7"), QStringLiteral("4k45"), QStringLiteral("ZE12345")};
        QCOMPARE(loggedLines(),
                 QList<QStringList>({QStringList{QStringLiteral("write")} + where
                                         + QStringList{QStringLiteral("ok"), sha256Of(end.image),
                                                       QStringLiteral("/fleet/radio.dat")},
                                     QStringList{QStringLiteral("verify"), QStringLiteral("COM7"), model,
                                                 readingBack ? QString() : QStringLiteral("ZE12345"), verified,
                                                 readingBack ? QString() : sha256Of(cameBack),
                                                 QStringLiteral("/fleet/radio.dat")}}));
        write.cancel();
        QCOMPARE(ended.size(), 1);
    }

    // A transfer that fails goes into the log with the system's message, the port as
    // the user gave it and the file; what a write was sending has its serial number
    // and its SHA-256, a read that brought nothing has neither. The time is the time
    // it ended, with its offset from UTC.
    void failuresAreLogged_data()
    {
        QTest::addColumn<bool>("writing");
        QTest::addColumn<QByteArray>("model");   // of the radio
        QTest::addColumn<QString>("fault");      // as ze4k-radio-sim takes it; "no port": none there
        QTest::addColumn<QString>("result");
        const TLanguage texts;
        QTest::newRow("read, no answer") << false << QByteArray("4k45") << QStringLiteral("silent-at handshake")
                                         << texts.ComError;
        QTest::newRow("read, no port") << false << QByteArray("4k45") << QStringLiteral("no port") << texts.LPortError;
        QTest::newRow("read, unknown model") << false << QByteArray("9x99") << QString() << texts.ModError;
        QTest::newRow("write stopped after 40 blocks") << true << QByteArray("4k45") << QStringLiteral("silent-at write:40")
                                                       << texts.ComError + QLatin1Char(' ') + texts.WritePartly;
        QTest::newRow("write to the other model, answered No")
            << true << QByteArray("4k46") << QString() << texts.Modforce + QStringLiteral(" No");
    }
    void failuresAreLogged()
    {
        QFETCH(bool, writing);
        QFETCH(QByteArray, model);
        QFETCH(QString, fault);
        QFETCH(QString, result);
        QTemporaryDir dir;
        AppPaths::setBaseDir(dir.path());
        RadioFaults faults;
        if (fault.startsWith(QLatin1String("silent-at ")))
            faults.silentAt.append(*RadioStep::parse(fault.mid(10)));
        auto r = radio(model, faults);
        const QString port = fault == QLatin1String("no port") ? dir.filePath(QStringLiteral("none")) : r->devicePath();
        RadioImage image = imageOf(QStringLiteral("4k45"), QStringLiteral("400 - 470MHz"), 440.0);
        EncodeSerialNumber(image, QStringLiteral("ZE12345"));
        const QDateTime started = testsupport::wholeSecondNow();

        WriteAndVerify write;
        ReadIntoImage read;
        int ended = 0;
        connect(&write, &WriteAndVerify::ended, this, [&ended] { ++ended; });
        connect(&read, &ReadIntoImage::ended, this, [&ended] { ++ended; });
        write.setLogNames(QStringLiteral("COM7"), QStringLiteral("/fleet/radio.dat"));
        read.setLogNames(QStringLiteral("COM7"), QStringLiteral("/fleet/radio.dat"));
        connect(&write.writeSession(), &WriteSession::forceRequested, this, [&write] { write.answerForce(false); });
        if (writing && write.openPort(port))
            write.startAttempt(image);
        else if (!writing && read.openPort(port))
            read.startAttempt(image);
        QTRY_VERIFY_WITH_TIMEOUT(ended > 0, CloneTimeoutMs);

        QList<ProgrammingLogEntry> entries;
        QString error;
        QVERIFY2(ProgrammingLog::read(AppPaths::programmingLog(), &entries, &error), qPrintable(error));
        QCOMPARE(entries.size(), 1);
        const ProgrammingLogEntry &line = entries.first();
        const QStringList sent{QStringLiteral("4k45"), QStringLiteral("ZE12345")};
        const QStringList told = writing ? QStringList{QStringLiteral("write"), QStringLiteral("COM7")} + sent
                                               + QStringList{result, sha256Of(write.sent())}
                                         : QStringList{QStringLiteral("read"), QStringLiteral("COM7"),
                                                       model == "9x99" ? QStringLiteral("9x99") : QString(), QString(),
                                                       result, QString()};
        QCOMPARE(line.fields().mid(1), told + QStringList{QStringLiteral("/fleet/radio.dat")});
        static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"));
        QVERIFY2(iso.match(line.time).hasMatch(), qPrintable(line.time));
        const QDateTime when = QDateTime::fromString(line.time, Qt::ISODate);
        QVERIFY2(when >= started && when <= QDateTime::currentDateTime(), qPrintable(line.time));
        write.cancel();
        read.cancel();
    }

    // The files of radios read at once: each by its serial number without the padding,
    // by its port where it has none or shares it (in any letter case) with another
    // radio of the call; nothing a file name cannot hold.
    void fileNamesOfRadiosRead_data()
    {
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("serial numbers") << QStringList{"SN0001   ", "SN0002"} << QStringList{"r1", "r2"}
                                        << QStringList{"SN0001.dat", "SN0002.dat"};
        QTest::newRow("none, or not read") << QStringList{"", "SN7"} << QStringList{"COM5", "COM6"}
                                           << QStringList{"COM5.dat", "SN7.dat"};
        QTest::newRow("one shared by two") << QStringList{"SN1", "SN2", "SN1"} << QStringList{"r1", "r2", "r3"}
                                           << QStringList{"r1.dat", "SN2.dat", "r3.dat"};
        QTest::newRow("shared in another letter case") << QStringList{"ab1", "AB1"} << QStringList{"r1", "r2"}
                                                       << QStringList{"r1.dat", "r2.dat"};
        QTest::newRow("a serial number that is another port's name")
            << QStringList{"R2", ""} << QStringList{"r1", "r2"} << QStringList{"r1.dat", "r2.dat"};
        QTest::newRow("device paths") << QStringList{"", ""} << QStringList{"/dev/ttyUSB0", "radios/b"}
                                      << QStringList{"_dev_ttyUSB0.dat", "radios_b.dat"};
        QTest::newRow("characters no file name holds") << QStringList{"A:B*C?"} << QStringList{"r1"}
                                                       << QStringList{"A_B_C_.dat"};
        QTest::newRow("ports a file name cannot tell apart") << QStringList{"", ""} << QStringList{"a/b", "a_b"}
                                                             << QStringList{"a_b.dat", "a_b_2.dat"};
    }
    void fileNamesOfRadiosRead()
    {
        QFETCH(QStringList, serials);
        QFETCH(QStringList, ports);
        QFETCH(QStringList, names);
        QCOMPARE(ParallelRead::fileNames(serials, ports), names);
    }

    // Several radios at once: each radio's end is told once, on its own, with its port,
    // the radio's model and how it went; the whole ends when every radio has.
    void severalRadiosEndEachOnItsOwn()
    {
        QTemporaryDir dir;
        AppPaths::setBaseDir(dir.path());
        auto same = radio("4k45");
        auto other = radio("4k46");
        const QStringList ports{same->devicePath(), other->devicePath()};
        RadioImage image = imageOf(QStringLiteral("4k45"), QStringLiteral("400 - 470MHz"), 440.0);
        EncodeSerialNumber(image, QStringLiteral("ZE777"));
        ParallelWrite write(ports);
        QSignalSpy ends(&write, &ParallelWrite::transferEnded);
        QSignalSpy finished(&write, &ParallelWrite::finished);
        connect(&write, &ParallelWrite::forceRequested, this, [&write](int index) { write.answerForce(index, false); });
        write.start(image);
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), CloneTimeoutMs);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(ends.size(), 2);
        std::optional<TransferEnd> byIndex[2];
        for (const QList<QVariant> &told : std::as_const(ends))
            byIndex[told[0].toInt()] = told[1].value<TransferEnd>();
        QVERIFY(byIndex[0] && byIndex[1]);
        QCOMPARE(byIndex[0]->port, ports[0]);
        QCOMPARE(byIndex[0]->result, TransferEnd::Result::Completed);
        QCOMPARE(byIndex[0]->radioModelCode, QStringLiteral("4k45"));
        QCOMPARE(byIndex[0]->serialNumber().trimmed(), QStringLiteral("ZE777"));
        QCOMPARE(radioPart(byIndex[0]->image), same->memory());
        QCOMPARE(byIndex[1]->port, ports[1]);
        QCOMPARE(byIndex[1]->result, TransferEnd::Result::Failed);
        QCOMPARE(byIndex[1]->failure, std::optional(CloneSession::Failure::ForceRefused));
        QCOMPARE(byIndex[1]->radioModelCode, QStringLiteral("4k46"));
        QCOMPARE(write.radios()[0].phase, ParallelWrite::Phase::Written);
        QCOMPARE(write.radios()[1].phase, ParallelWrite::Phase::Failed);
    }
};

QTEST_GUILESS_MAIN(TestCloneSessions)
#include "tst_clonesessions.moc"
