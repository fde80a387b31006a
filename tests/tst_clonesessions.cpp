// The clone sessions by themselves, as the dialogs and ze4k-cli drive them: several
// at once in one process, a write that sends the image as it was when it started,
// failures told as values, and the force question answered by the caller. No
// program-wide state is set up: the sessions need the model list and nothing else.
#include "image/channelcodec.h"
#include "image/image.h"
#include "image/models.h"
#include "image/numbers.h"
#include "link/readsession.h"
#include "link/writesession.h"
#include "virtualradio.h"
#include <QDateTime>
#include <QSignalSpy>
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
    void initTestCase()
    {
        BuildBandTable();
        BuildModelTable();
    }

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
        readA.show(radioA->devicePath());
        readB.show(radioB->devicePath());
        readA.StartExchange();
        readB.StartExchange();
        QTRY_VERIFY_WITH_TIMEOUT(readAllA.size() == 1 && readAllB.size() == 1, CloneTimeoutMs);
        RadioImage readImageA, readImageB;
        QVERIFY(StoreReadImage(readImageA, readAllA[0][0].value<RadioMemory>(), readAllA[0][1].toString()));
        QVERIFY(StoreReadImage(readImageB, readAllB[0][0].value<RadioMemory>(), readAllB[0][1].toString()));
        QCOMPARE(radioPart(readImageA), radioPart(first));
        QCOMPARE(readImageA.ModelCode, QStringLiteral("4k45"));
        QCOMPARE(radioPart(readImageB), radioPart(second));
        QCOMPARE(readImageB.ModelCode, QStringLiteral("4k46"));
        readA.cancel();
        readB.cancel();

        // Each write sends the image it was started with, whatever happens to the
        // caller's image afterwards.
        RadioImage toA = readImageA, toB = readImageB;
        WriteChannelField(toA, 2, FieldRxFrequency, QStringLiteral("450"));
        WriteChannelField(toB, 2, FieldRxFrequency, QStringLiteral("150"));
        WriteSession writeA, writeB;
        QSignalSpy writtenA(&writeA, &WriteSession::written);
        QSignalSpy writtenB(&writeB, &WriteSession::written);
        writeA.show(radioA->devicePath());
        writeB.show(radioB->devicePath());
        writeA.start(toA);
        writeB.start(toB);
        const RadioImage sentA = toA;
        WriteChannelField(toA, 3, FieldRxFrequency, QStringLiteral("460"));
        QTRY_VERIFY_WITH_TIMEOUT(writtenA.size() == 1 && writtenB.size() == 1, CloneTimeoutMs);
        QCOMPARE(radioA->memory(), radioPart(writeA.image()));
        QCOMPARE(radioB->memory(), radioPart(writeB.image()));
        // What was sent is the image at the start, its write time stamped.
        RadioImage expected = sentA;
        EncodeWriteTime(expected, DecodeWriteTime(writeA.image()));
        RefreshIdentBlock(expected);
        QCOMPARE(radioPart(writeA.image()), radioPart(expected));
        QVERIFY(IsChannelEmpty(writeA.image(), 3));
    }

    // The radio holds the time of the write, whatever time the image carried before.
    void writeStampsTheTimeOfWriting()
    {
        auto r = radio("4k45");
        RadioImage image = imageOf(QStringLiteral("4k45"), QStringLiteral("400 - 470MHz"), 440.0);
        QVERIFY(EncodeWriteTime(image, QStringLiteral("2001-02-03 04:05:06")));
        WriteSession session;
        QSignalSpy written(&session, &WriteSession::written);
        const QDateTime now = QDateTime::currentDateTime();
        const QDateTime started = now.addMSecs(-now.time().msec());   // the stamp has whole seconds
        session.show(r->devicePath());
        session.start(image);
        QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty(), CloneTimeoutMs);
        const QDateTime ended = QDateTime::currentDateTime();
        session.cancel();

        RadioImage inRadio = image;
        const QByteArray memory = r->memory();
        std::copy(memory.begin(), memory.end(), inRadio.Bytes.begin());
        const QString stamp = DecodeWriteTime(inRadio);
        const QDateTime stamped = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(stamped.isValid(), qPrintable(stamp));
        QVERIFY2(stamped >= started && stamped <= ended,
                 qPrintable(QStringLiteral("%1, written between %2 and %3")
                                .arg(stamp, started.toString(Qt::ISODate), ended.toString(Qt::ISODate))));
        // Nothing else of the image changed on its way.
        EncodeWriteTime(image, stamp);
        RefreshIdentBlock(image);
        QCOMPARE(memory, radioPart(image));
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
        session.show(noPort ? QStringLiteral("/dev/no-such-radio") : r->devicePath());
        if (!noPort)
            session.StartExchange();
        QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), CloneTimeoutMs);
        // Past the 300 ms after which a failed attempt asks to be closed: still told once.
        QTest::qWait(500);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(int(failed[0][0].value<CloneSession::Failure>()), failure);
        QVERIFY(completed.isEmpty());
        QVERIFY(!session.ReadCompleted);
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
        session.show(r->devicePath());
        session.start(image);
        QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty() || !halted.isEmpty(), CloneTimeoutMs);
        QCOMPARE(asked, 1);
        if (answer) {
            QVERIFY(failed.isEmpty());
            QCOMPARE(r->memory(), radioPart(session.image()));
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
};

QTEST_GUILESS_MAIN(TestCloneSessions)
#include "tst_clonesessions.moc"
