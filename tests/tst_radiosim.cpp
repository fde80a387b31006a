// The virtual radio, driven from the program's end of its cable: whole reads and
// writes, frames cut and merged, the model code, image files, pacing at the wire's
// speed, and every fault it can show.
#include "radiodatafile.h"
#include "radiooptions.h"
#include "virtualradio.h"
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <QTest>

namespace {

// Both constants come from the radio itself, so the scripts below walk exactly the blocks the
// radio holds and cut an image at its block boundaries.
constexpr int Blocks = VirtualRadio::BlockCount;
constexpr int BlockSize = VirtualRadio::BlockSize;
// The ASCII ACK (0x06) and NAK (0x15) control bytes. Every frame except the ident request and a
// block read is answered with one of these single bytes.
const QByteArray Ack("\x06", 1);
const QByteArray Nak("\x15", 1);

// Neither 0x00 nor 0xFF for most bytes, different at every offset, so a slip shows.
QByteArray pattern(int seed)
{
    // The image is exactly the radio's memory size, so it can be handed to setMemory or compared
    // with memory() whole.
    QByteArray bytes(VirtualRadio::MemorySize, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((0x5A + seed) ^ (i * 7 + seed));
    return bytes;
}

QByteArray address(int block)
{
    // The first two bytes are the block's byte offset, high byte first. The third is the 0x10 that
    // every read and write frame here carries. An offset of 0x0150 gives 0x01 0x50 0x10.
    const int at = block * BlockSize;
    return QByteArray(1, char(at >> 8)) + char(at & 0xFF) + char(0x10);
}

// One frame from the host and the number of bytes the radio answers with.
struct Exchange
{
    // The step name is in the form the fault options use ("read:3", "write:3", "readack:3").
    // indexOf finds a step by this name.
    QString step;
    QByteArray send;
    // The number of bytes receive waits for. Zero, as for "E", means no answer is awaited and
    // receive returns empty at once.
    int replyLength;
};

// A full read session. The handshake gets one byte and the 0x02 ident request gets 16. Each 'R'
// frame gets 20 bytes: a four-byte 'W' header and the block's data. The host's ACK of each block
// gets one byte. Block n's reply lands at index 3+2n and its ACK at 4+2n.
QList<Exchange> readScript()
{
    QList<Exchange> script{{QStringLiteral("handshake"), "PROGRAM", 1},
                           {QStringLiteral("ident"), QByteArray(1, 0x02), 16},
                           {QStringLiteral("ack"), Ack, 1}};
    for (int n = 0; n < Blocks; ++n) {
        script.append({QStringLiteral("read:%1").arg(n), 'R' + address(n), 20});
        script.append({QStringLiteral("readack:%1").arg(n), Ack, 1});
    }
    script.append({QStringLiteral("end"), "E", 0});
    return script;
}

// Opens like a read, then sends each block as one 'W' frame carrying its slice of the image. Each
// frame is answered by a single byte, with no separate host ACK, so block n sits at index 3+n.
QList<Exchange> writeScript(const QByteArray &image)
{
    QList<Exchange> script{{QStringLiteral("handshake"), "PROGRAM", 1},
                           {QStringLiteral("ident"), QByteArray(1, 0x02), 16},
                           {QStringLiteral("ack"), Ack, 1}};
    for (int n = 0; n < Blocks; ++n)
        script.append({QStringLiteral("write:%1").arg(n), 'W' + address(n) + image.mid(n * BlockSize, BlockSize), 1});
    script.append({QStringLiteral("end"), "E", 0});
    return script;
}

// Linear search by step name. It returns -1 when the script has no such step, so callers check the
// index with QVERIFY before using it.
int indexOf(const QList<Exchange> &script, const QString &step)
{
    for (int i = 0; i < script.size(); ++i) {
        if (script.at(i).step == step)
            return i;
    }
    return -1;
}

// The program's end of the cable: a serial port with the radio's line settings.
class Cable
{
public:
    // The settings are applied before open, so the port starts with them. The result is false when
    // the device path cannot be opened, and every test checks it.
    bool open(const QString &path)
    {
        port.setPortName(path);
        port.setBaudRate(2400);
        port.setDataBits(QSerialPort::Data8);
        port.setParity(QSerialPort::NoParity);
        port.setStopBits(QSerialPort::TwoStop);
        port.setFlowControl(QSerialPort::NoFlowControl);
        return port.open(QIODevice::ReadWrite);
    }

    void send(const QByteArray &bytes)
    {
        port.write(bytes);
        // flush pushes the bytes out at once instead of leaving them for the event loop. The frame
        // has therefore left before receive starts waiting for its answer.
        port.flush();
    }

    // Sends the bytes in pieces of the given sizes (used in turn), letting the radio
    // read each piece before the next.
    void sendInPieces(const QByteArray &bytes, const QList<int> &sizes)
    {
        // With no sizes the whole stream goes in one write, as the "all in one write" framing rows
        // need.
        if (sizes.isEmpty()) {
            send(bytes);
            return;
        }
        // With sizes {3, 5, 2} over 12 bytes, the pieces are 3, 5, 2 and then 2. The fourth size
        // (3 again) reaches past the end, and mid returns only what is left. at then passes the
        // end and the loop stops.
        for (int at = 0, i = 0; at < bytes.size(); ++i) {
            const int size = sizes.at(i % sizes.size());
            send(bytes.mid(at, size));
            at += size;
            QTest::qWait(3);
        }
    }

    // Exactly count bytes, or what came before the time-out (which only detects a hang).
    QByteArray receive(int count, int timeoutMs = 5000)
    {
        // One deadline covers the whole call rather than each wait, so a silent radio costs
        // timeoutMs once.
        QDeadlineTimer deadline(timeoutMs);
        while (pending.size() < count && !deadline.hasExpired()) {
            // Bytes already waiting are taken first. The call waits for readyRead only when it is
            // still short.
            pending += port.readAll();
            if (pending.size() >= count)
                break;
            QSignalSpy arrived(&port, &QSerialPort::readyRead);
            // The wait is at least 1 ms, so a deadline that is nearly spent never asks for a zero
            // or negative wait.
            arrived.wait(int(qMax<qint64>(1, deadline.remainingTime())));
        }
        // Bytes beyond count stay in pending for the next receive or quiet. An answer that arrives
        // merged with the following one is therefore not lost.
        pending += port.readAll();
        const QByteArray taken = pending.left(count);
        pending.remove(0, taken.size());
        return taken;
    }

    // Everything that arrives within the given time.
    QByteArray quiet(int ms)
    {
        // The full time is waited out whatever arrives. The tests compare the result with an empty
        // array to show that the radio said nothing more.
        QTest::qWait(ms);
        QByteArray all = pending + port.readAll();
        pending.clear();
        return all;
    }

    QSerialPort port;
    // Holds bytes already read from the port but not yet handed out. Both receive and quiet draw
    // from it, so neither loses the other's leftovers.
    QByteArray pending;
};

// Plays script[from, to) and returns the replies; a short reply fails the test.
QList<QByteArray> play(Cable &cable, const QList<Exchange> &script, int from, int to)
{
    QList<QByteArray> replies;
    for (int i = from; i < to; ++i) {
        const Exchange &e = script.at(i);
        // Each frame is sent whole and its answer is awaited before the next frame goes out, as a
        // program talking to the radio would do.
        cable.send(e.send);
        replies.append(cable.receive(e.replyLength));
        if (replies.last().size() != e.replyLength) {
            // qFail records the failure but cannot leave the calling test. The loop therefore
            // stops, the list ends with the short answer, and each caller checks
            // QTest::currentTestFailed() before indexing the replies.
            QTest::qFail(qPrintable(QStringLiteral("no whole answer at %1").arg(e.step)), __FILE__, __LINE__);
            break;
        }
    }
    return replies;
}

QByteArray identOf(const QByteArray &model, const QByteArray &memory)
{
    // Sixteen bytes in all: 'P', the four-character model and eleven bytes taken from the memory
    // image. The ident therefore changes with the image as well as with the model.
    return 'P' + model + memory.mid(1909, 11);
}

// What a well-behaved radio answers at a step.
QByteArray normalAnswer(const QString &step, const QByteArray &memory)
{
    if (step == QLatin1String("ident"))
        return identOf("4k45", memory);
    if (step.startsWith(QLatin1String("read:"))) {
        // The text after the colon is the block number: "read:7" gives 7. The reply frame is
        // rebuilt from that number and the memory given.
        const int block = step.section(QLatin1Char(':'), 1).toInt();
        return 'W' + address(block) + memory.mid(block * BlockSize, BlockSize);
    }
    // The handshake, the host's ACK, a read's ACK and a block write are all answered with ACK.
    return Ack;
}

RadioOptions optionsFrom(const QStringList &arguments)
{
    QString error;
    // parseRadioArguments expects the program name first, as on a real command line, so one is put
    // in front.
    const auto options = parseRadioArguments(QStringList{QStringLiteral("ze4k-radio-sim")} + arguments, &error);
    if (!options)
        qFatal("bad simulator arguments in a test: %s", qPrintable(error));
    return *options;
}

// Whether the far end of a terminal has gone: a read of its device then reports the
// hang-up (end of file or EIO) instead of waiting for data.
bool hungUp(int fd)
{
    char byte;
    // The probe is non-blocking. While the terminal is alive and holds no data, the read fails
    // with EAGAIN and this returns false. A byte that is waiting gets consumed.
    const ssize_t got = ::read(fd, &byte, 1);
    return got == 0 || (got < 0 && errno == EIO);
}

QString simulatorProgram()
{
    // An environment setting can name the simulator's executable. Without it, the executable is
    // looked for beside the test binary.
    const QString fromBuild = qEnvironmentVariable("ZE4K_RADIO_SIM");
    return fromBuild.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/ze4k-radio-sim")
                               : fromBuild;
}

} // namespace

// Each slot builds its own VirtualRadio or starts the simulator program, so no radio state carries
// over from one slot to the next.
class TestRadioSim : public QObject
{
    Q_OBJECT

private slots:
    void readGivesTheMemory();
    void writeStoresAndSaves();
    void incompleteWriteIsNotSaved();
    void framing_data();
    void framing();
    void modelCode_data();
    void modelCode();
    void imageFile_data();
    void imageFile();
    void shortImageFileIsRefused();
    void faultAtStep_data();
    void faultAtStep();
    void lateAnswer_data();
    void lateAnswer();
    void cablePull_data();
    void cablePull();
    void lineError_data();
    void lineError();
    void wirePacing();
    void commandLine();
    void programServesOnceThroughItsLink();
    void programServesOneRadioPerLink();
    void programRefusesBadOptions_data();
    void programRefusesBadOptions();
};

void TestRadioSim::readGivesTheMemory()
{
    const QByteArray memory = pattern(1);
    VirtualRadio radio;
    radio.setMemory(memory);
    QString error;
    // start gets an error string, so a radio that cannot start shows its reason in the failure.
    QVERIFY2(radio.start(&error), qPrintable(error));
    // The spy is made before any byte is sent, so the sessionEnded emitted when "E" is handled
    // cannot be missed.
    QSignalSpy ended(&radio, &VirtualRadio::sessionEnded);
    Cable cable;
    QVERIFY(cable.open(radio.devicePath()));

    const QList<Exchange> script = readScript();
    const QList<QByteArray> replies = play(cable, script, 0, script.size());
    // play may have stopped early, and the indexing below assumes the full list of replies.
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(replies.at(0), Ack);
    QCOMPARE(replies.at(1), identOf("4k45", memory));
    QCOMPARE(replies.at(2), Ack);
    QByteArray read;
    for (int n = 0; n < Blocks; ++n) {
        // Block n's reply must echo 'W' and the address that was asked for. The rest of the reply,
        // joined over all blocks, must equal the memory that was set.
        const QByteArray reply = replies.at(3 + 2 * n);
        QCOMPARE(reply.left(4), 'W' + address(n));
        read += reply.mid(4);
        QCOMPARE(replies.at(4 + 2 * n), Ack);
    }
    QCOMPARE(read, memory);

    // The session may end after the script's last call returns, so the count is polled.
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).value<VirtualRadio::Session>(), VirtualRadio::Session::Read);
    QVERIFY(!radio.inProgrammingMode());
    // A read leaves the memory exactly as it was set.
    QCOMPARE(radio.memory(), memory);

    // The trace holds both directions in order; the handshake came as one block.
    QByteArray sent, answered;
    for (const Exchange &e : script)
        sent += e.send;
    for (const QByteArray &r : replies)
        answered += r;
    // Joined per direction, the trace must equal exactly what was sent and what was answered. The
    // radio neither dropped a byte nor added one.
    QCOMPARE(radio.tracedBytes(TraceEntry::HostToRadio), sent);
    QCOMPARE(radio.tracedBytes(TraceEntry::RadioToHost), answered);
    QList<TraceEntry> cableEntries;
    for (const TraceEntry &entry : radio.trace()) {
        // Note entries carry no cable bytes, so they are left out and the index checks below see
        // only traffic.
        if (entry.direction != TraceEntry::Note)
            cableEntries.append(entry);
    }
    // "PROGRAM" went out in one write and was traced as one entry. The radio's answer is traced
    // after it.
    QCOMPARE(cableEntries.at(0).bytes, QByteArray("PROGRAM"));
    QCOMPARE(cableEntries.at(1).direction, TraceEntry::RadioToHost);
    // Trace times never go backwards.
    for (int i = 1; i < cableEntries.size(); ++i)
        QVERIFY(cableEntries.at(i).ms >= cableEntries.at(i - 1).ms);
}

void TestRadioSim::writeStoresAndSaves()
{
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("radio.dat"));
    RadioOptions options;
    // With a save path, the radio writes a data file after a completed write session.
    options.savePath = saved;
    VirtualRadio radio(options);
    QVERIFY(radio.start());
    QSignalSpy ended(&radio, &VirtualRadio::sessionEnded);
    QSignalSpy written(&radio, &VirtualRadio::writeCompleted);
    QSignalSpy savedSpy(&radio, &VirtualRadio::memorySaved);
    Cable cable;
    QVERIFY(cable.open(radio.devicePath()));

    // The write sends its handshake a byte at a time, as the program does.
    const QByteArray image = pattern(2);
    const QList<Exchange> script = writeScript(image);
    // The handshake is sent byte by byte and answered once. play then starts at index 1, so
    // replies.at(0) is the ident.
    cable.sendInPieces("PROGRAM", {1});
    QCOMPARE(cable.receive(1), Ack);
    const QList<QByteArray> replies = play(cable, script, 1, script.size());
    QVERIFY(!QTest::currentTestFailed());
    // No memory was set, so the ident comes from the default image for "4k45".
    QCOMPARE(replies.at(0), identOf("4k45", VirtualRadio::defaultMemory("4k45")));
    // Every reply between the ident and the empty answer to "E" must be an ACK.
    for (int i = 1; i < replies.size() - 1; ++i)
        QCOMPARE(replies.at(i), Ack);

    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).value<VirtualRadio::Session>(), VirtualRadio::Session::Write);
    QCOMPARE(written.count(), 1);
    QCOMPARE(savedSpy.count(), 1);
    QCOMPARE(radio.memory(), image);

    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file holds FileSize bytes. It starts with "P4k45", bytes 5 to 7 each hold two decimal
    // digits (both nibbles 0..9), and bytes 14 and 15 are 0xFF. The memory follows from byte 16,
    // then 16 zero bytes.
    QCOMPARE(bytes.size(), RadioDataFile::FileSize);
    QCOMPARE(bytes.left(5), QByteArray("P4k45"));
    for (int i = 5; i < 8; ++i) {
        QVERIFY((quint8(bytes.at(i)) >> 4) <= 9);
        QVERIFY((quint8(bytes.at(i)) & 0x0F) <= 9);
    }
    QCOMPARE(bytes.mid(14, 2), QByteArray("\xFF\xFF"));
    QCOMPARE(bytes.mid(16, VirtualRadio::MemorySize), image);
    QCOMPARE(bytes.mid(16 + VirtualRadio::MemorySize), QByteArray(16, '\0'));

    const QList<TraceEntry> &trace = radio.trace();
    QByteArray handshake;
    // The first seven host-to-radio entries must each hold one byte and spell "PROGRAM" together.
    // The radio traced each byte as it came. The loop stops there because play sends the later
    // frames whole.
    for (const TraceEntry &entry : trace) {
        if (entry.direction != TraceEntry::HostToRadio)
            continue;
        QCOMPARE(entry.bytes.size(), 1);
        handshake += entry.bytes;
        if (handshake.size() == 7)
            break;
    }
    QCOMPARE(handshake, QByteArray("PROGRAM"));
}

void TestRadioSim::incompleteWriteIsNotSaved()
{
    QTemporaryDir dir;
    RadioOptions options;
    options.savePath = dir.filePath(QStringLiteral("radio.dat"));
    VirtualRadio radio(options);
    QVERIFY(radio.start());
    QSignalSpy ended(&radio, &VirtualRadio::sessionEnded);
    Cable cable;
    QVERIFY(cable.open(radio.devicePath()));

    QList<Exchange> script = writeScript(pattern(3));
    // The script stops before "write:10", so blocks 0 to 9 were written and acknowledged. The "E"
    // sent next ends the session early.
    play(cable, script, 0, indexOf(script, QStringLiteral("write:10")));
    QVERIFY(!QTest::currentTestFailed());
    cable.send("E");
    QTRY_COMPARE(ended.count(), 1);
    // The session counts as Incomplete and no data file appears. The ten blocks that did arrive
    // are still in memory.
    QCOMPARE(ended.at(0).at(0).value<VirtualRadio::Session>(), VirtualRadio::Session::Incomplete);
    QVERIFY(!QFileInfo::exists(options.savePath));
    QCOMPARE(radio.memory().left(10 * BlockSize), pattern(3).left(10 * BlockSize));
}

void TestRadioSim::framing_data()
{
    QTest::addColumn<QByteArray>("noise");
    QTest::addColumn<QList<int>>("pieces");

    QTest::newRow("all in one write") << QByteArray() << QList<int>();
    QTest::newRow("byte by byte") << QByteArray() << QList<int>{1};
    QTest::newRow("frames cut across writes") << QByteArray() << QList<int>{3, 5, 2};
    // Three bytes outside any frame: 0x00, 0x33 and 0xFF. The radio must drop them without
    // answering.
    QTest::newRow("noise outside frames, in one write") << QByteArray("\x00\x33\xFF", 3) << QList<int>();
    QTest::newRow("noise outside frames, cut") << QByteArray("\x00\x33\xFF", 3) << QList<int>{4, 1};
}

void TestRadioSim::framing()
{
    QFETCH(QByteArray, noise);
    QFETCH(QList<int>, pieces);

    VirtualRadio radio;
    const QByteArray memory = pattern(4);
    radio.setMemory(memory);
    QVERIFY(radio.start());
    QSignalSpy ended(&radio, &VirtualRadio::sessionEnded);
    Cable cable;
    QVERIFY(cable.open(radio.devicePath()));

    const QByteArray data = QByteArray("0123456789ABCDEF");
    // A write to block 5 is followed by a read of block 5. The echo shows the data were stored,
    // even when the frame arrived cut up.
    const QList<QByteArray> frames{"PROGRAM", QByteArray(1, 0x02), Ack, 'W' + address(5) + data,
                                   'R' + address(5), Ack, "E"};
    // Noise before the handshake may even look like its start.
    QByteArray stream = noise + (noise.isEmpty() ? QByteArray() : QByteArray("PRX"));
    for (const QByteArray &frame : frames)
        stream += frame + noise;
    cable.sendInPieces(stream, pieces);

    // The answers come in this order: ACK to the handshake, the ident, ACK to the host's ACK, ACK
    // to the write, block 5's reply, and ACK to the read's ACK. "E" gets nothing.
    const QByteArray expected = Ack + identOf("4k45", memory) + Ack + Ack + 'W' + address(5) + data + Ack;
    QCOMPARE(cable.receive(expected.size()), expected);
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(radio.memory().mid(5 * BlockSize, BlockSize), data);
    // Nothing more arrives, so the noise after "E" drew no answer.
    QCOMPARE(cable.quiet(20), QByteArray());
}

void TestRadioSim::modelCode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("model");

    QTest::newRow("default") << QStringList() << QByteArray("4k45");
    QTest::newRow("second model") << QStringList{QStringLiteral("--model"), QStringLiteral("4k46")}
                                  << QByteArray("4k46");
    // An unknown model code is not refused; the radio uses it as given.
    QTest::newRow("unknown model") << QStringList{QStringLiteral("--model"), QStringLiteral("zz99")}
                                   << QByteArray("zz99");
}

void TestRadioSim::modelCode()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, model);

    VirtualRadio radio(optionsFrom(arguments));
    QVERIFY(radio.start());
    QCOMPARE(radio.modelCode(), model);
    // The model is also found in the memory image at offset 1904, with 'P' before it and three set
    // bytes after it.
    QCOMPARE(radio.memory().mid(1904, 8), 'P' + model + QByteArray("\xF5\x00\x00", 3));
    Cable cable;
    QVERIFY(cable.open(radio.devicePath()));
    // Only the handshake and the ident are played.
    const QList<QByteArray> replies = play(cable, readScript(), 0, 2);
    QVERIFY(!QTest::currentTestFailed());
    // Bytes 1 to 4 of the ident are the model code.
    QCOMPARE(replies.at(1).mid(1, 4), model);
    QCOMPARE(replies.at(1), identOf(model, radio.memory()));
}

void TestRadioSim::imageFile_data()
{
    QTest::addColumn<QByteArray>("fileModel");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("model");

    QTest::newRow("model of the file") << QByteArray("4k46") << QStringList() << QByteArray("4k46");
    QTest::newRow("model given") << QByteArray("4k46") << QStringList{QStringLiteral("--model"), QStringLiteral("4k45")}
                                 << QByteArray("4k45");
}

void TestRadioSim::imageFile()
{
    QFETCH(QByteArray, fileModel);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, model);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.dat"));
    // Sixteen 0x77 bytes follow the memory. The radio keeps only the memory part, as the
    // comparison with pattern(5) below shows.
    QByteArray image = pattern(5) + QByteArray(16, '\x77');
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(RadioDataFile::header(fileModel, image, QDateTime::currentDateTime()) + image);
    file.close();

    // --model, when given, wins over the model named in the file's header.
    VirtualRadio radio(optionsFrom(arguments + QStringList{QStringLiteral("--image"), path}));
    QString error;
    QVERIFY2(radio.start(&error), qPrintable(error));
    QCOMPARE(radio.memory(), pattern(5));
    QCOMPARE(radio.modelCode(), model);
    Cable cable;
    QVERIFY(cable.open(radio.devicePath()));
    // Five steps reach through read:0 and its ACK, so replies.at(3) is block 0's reply.
    const QList<QByteArray> replies = play(cable, readScript(), 0, 5);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(replies.at(1), identOf(model, pattern(5)));
    QCOMPARE(replies.at(3).mid(4), pattern(5).left(BlockSize));
}

void TestRadioSim::shortImageFileIsRefused()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.dat"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A 1000-byte file: start must fail on it.
    file.write(QByteArray(1000, '\x11'));
    file.close();

    RadioOptions options;
    options.imagePath = path;
    VirtualRadio radio(options);
    QString error;
    QVERIFY(!radio.start(&error));
    QVERIFY2(error.contains(QStringLiteral("short.dat")), qPrintable(error));
    // After the refused image, the radio has no device open.
    QVERIFY(!radio.isOpen());
}

void TestRadioSim::faultAtStep_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QByteArray>("faulty");  // what comes instead of the answer; empty: nothing
    QTest::addColumn<bool>("again");         // the fault strikes again when the step is repeated

    const QByteArray none;
    // Builds one option with an optional value, so a row can join several options with +.
    const auto args = [](const char *option, const char *value = nullptr) {
        QStringList list{QLatin1String(option)};
        if (value)
            list.append(QLatin1String(value));
        return list;
    };
    for (const char *step : {"handshake", "ident", "ack", "read:3", "readack:3", "write:3"})
        QTest::addRow("silent at %s", step) << args("--silent-at", step) << QString::fromLatin1(step) << none << false;
    // A bare block number picks that block whether it is read or written.
    QTest::newRow("silent at a block read") << args("--silent-at", "3") << QStringLiteral("read:3") << none << false;
    QTest::newRow("silent at a block written") << args("--silent-at", "3") << QStringLiteral("write:3") << none << false;
    // "read" without a number takes every block read, so block 0 is already silent.
    QTest::newRow("silent at any read") << args("--silent-at", "read") << QStringLiteral("read:0") << none << false;
    // --repeat-faults makes the fault strike the retry as well.
    QTest::newRow("silent every time") << args("--silent-at", "write:3") + args("--repeat-faults")
                                       << QStringLiteral("write:3") << none << true;
    // --wrong-ack answers with NAK where ACK belongs.
    for (const char *step : {"handshake", "ident", "ack", "readack:3", "write:3"})
        QTest::addRow("wrong answer at %s", step) << args("--wrong-ack", step) << QString::fromLatin1(step) << Nak << false;
    QTest::newRow("wrong answer every time") << args("--wrong-ack", "write:3") + args("--repeat-faults")
                                             << QStringLiteral("write:3") << Nak << true;
    // --stray-byte puts 0x00 before the handshake's ACK.
    QTest::newRow("stray byte") << args("--stray-byte") << QStringLiteral("handshake") << QByteArray("\x00\x06", 2)
                                << false;
    const QByteArray block3 = normalAnswer(QStringLiteral("read:3"), VirtualRadio::defaultMemory("4k45"));
    // --stray-before puts 0x00 before the block's reply. --stray-separate sends that byte on its
    // own, yet the same bytes reach the program's end, because receive joins them.
    QTest::newRow("stray byte with a block's reply") << args("--stray-before", "read:3") << QStringLiteral("read:3")
                                                     << QByteArray(1, '\x00') + block3 << false;
    QTest::newRow("stray byte alone before a block's reply")
        << args("--stray-before", "read:3") + args("--stray-separate") << QStringLiteral("read:3")
        << QByteArray(1, '\x00') + block3 << false;
    // --burst 60 pads the 16-byte ident with 44 bytes of 0xFF, 60 bytes in all.
    QTest::newRow("burst") << args("--burst", "60") << QStringLiteral("ident")
                           << identOf("4k45", VirtualRadio::defaultMemory("4k45")) + QByteArray(44, '\xFF') << false;
}

void TestRadioSim::faultAtStep()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, step);
    QFETCH(QByteArray, faulty);
    QFETCH(bool, again);

    VirtualRadio radio(optionsFrom(arguments));
    QVERIFY(radio.start());
    Cable cable;
    QVERIFY(cable.open(radio.devicePath()));
    // A step named "write…" needs a write session; every other step needs a read session.
    const QList<Exchange> script = step.startsWith(QLatin1String("write")) ? writeScript(pattern(6)) : readScript();
    const int at = indexOf(script, step);
    QVERIFY(at >= 0);
    // Plays up to the step but not including it. The step's frame is sent below by hand.
    play(cable, script, 0, at);
    QVERIFY(!QTest::currentTestFailed());

    const QByteArray normal = normalAnswer(step, radio.memory());
    // The step's frame is sent twice, as a program would retry. The first attempt gets the faulty
    // answer; the second gets the normal one unless again is set.
    for (int attempt = 0; attempt < 2; ++attempt) {
        cable.send(script.at(at).send);
        const QByteArray expected = attempt == 0 || again ? faulty : normal;
        if (expected.isEmpty()) {
            // Silence is shown by 300 ms in which nothing arrives.
            QCOMPARE(cable.quiet(300), QByteArray());
        } else {
            QCOMPARE(cable.receive(expected.size()), expected);
            // After the expected bytes, 50 ms of quiet shows the fault added nothing more. For
            // example, the burst stops at 60 bytes.
            QCOMPARE(cable.quiet(50), QByteArray());
        }
    }
}

void TestRadioSim::lateAnswer_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("delayMs");

    // The value is "delay:step". A delay alone, as in the "every ACK late" rows, delays every ACK.
    QTest::newRow("late at a write") << QStringList{QStringLiteral("--late-ack"), QStringLiteral("600:write:2")}
                                     << QStringLiteral("write:2") << 600;
    QTest::newRow("late ident") << QStringList{QStringLiteral("--late-ack"), QStringLiteral("600:ident")}
                                << QStringLiteral("ident") << 600;
    QTest::newRow("every ACK late: handshake") << QStringList{QStringLiteral("--late-ack"), QStringLiteral("150")}
                                               << QStringLiteral("handshake") << 150;
    QTest::newRow("every ACK late: after a read") << QStringList{QStringLiteral("--late-ack"), QStringLiteral("150")}
                                                  << QStringLiteral("readack:1") << 150;
}

void TestRadioSim::lateAnswer()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, step);
    QFETCH(int, delayMs);

    VirtualRadio radio(optionsFrom(arguments));
    QVERIFY(radio.start());
    Cable cable;
    QVERIFY(cable.open(radio.devicePath()));
    const QList<Exchange> script = step.startsWith(QLatin1String("write")) ? writeScript(pattern(7)) : readScript();
    const int at = indexOf(script, step);
    play(cable, script, 0, at);
    QVERIFY(!QTest::currentTestFailed());

    // Trace entries before this index belong to earlier steps and are skipped.
    const int traceFrom = radio.trace().size();
    cable.send(script.at(at).send);
    // The late answer must still be the normal one.
    QCOMPARE(cable.receive(script.at(at).replyLength), normalAnswer(step, radio.memory()));

    // Measured on the radio's own clock: from the request read to the answer written.
    double requested = -1, answered = -1;
    for (int i = traceFrom; i < radio.trace().size(); ++i) {
        const TraceEntry &entry = radio.trace().at(i);
        // requested ends on the last host-to-radio entry, so a frame read in pieces is timed from
        // its last piece. answered keeps only the first byte sent back.
        if (entry.direction == TraceEntry::HostToRadio)
            requested = entry.ms;
        else if (entry.direction == TraceEntry::RadioToHost && answered < 0)
            answered = entry.ms;
    }
    QVERIFY(requested >= 0 && answered >= 0);
    // The 0.001 ms allowance absorbs rounding in the trace times.
    QVERIFY2(answered - requested >= delayMs - 0.001,
             qPrintable(QStringLiteral("answered after %1 ms").arg(answered - requested)));
}

void TestRadioSim::cablePull_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("step");

    // A bare "4" pulls the cable at block 4, read or written. "readack:2" pulls it only at that
    // step.
    QTest::newRow("block read") << QStringLiteral("4") << QStringLiteral("read:4");
    QTest::newRow("block written") << QStringLiteral("4") << QStringLiteral("write:4");
    QTest::newRow("ACK after a read") << QStringLiteral("readack:2") << QStringLiteral("readack:2");
}

void TestRadioSim::cablePull()
{
    QFETCH(QString, where);
    QFETCH(QString, step);

    VirtualRadio radio(optionsFrom({QStringLiteral("--cable-pull"), where}));
    QVERIFY(radio.start());
    const QString device = radio.devicePath();
    // A second look at the device of our own: after the pull it sees the hang-up, as a
    // program's port does when a USB adapter goes.
    const int probe = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    QVERIFY(probe >= 0);
    // The guard closes the probe on every way out, including a failed QVERIFY returning early.
    const auto closeProbe = qScopeGuard([probe] { ::close(probe); });
    // Before the pull the probe must not see a hang-up; otherwise the later check would prove
    // nothing.
    QVERIFY(!hungUp(probe));
    QSignalSpy pulled(&radio, &VirtualRadio::cablePulled);
    Cable cable;
    QVERIFY(cable.open(device));
    const QByteArray before = radio.memory();
    const QList<Exchange> script = step.startsWith(QLatin1String("write")) ? writeScript(pattern(8)) : readScript();
    const int at = indexOf(script, step);
    play(cable, script, 0, at);
    QVERIFY(!QTest::currentTestFailed());

    // The spy is made just before the frame that pulls the cable, so only errors from the pull are
    // counted.
    QSignalSpy portError(&cable.port, &QSerialPort::errorOccurred);
    cable.send(script.at(at).send);
    QTRY_COMPARE_WITH_TIMEOUT(pulled.count(), 1, 5000);
    QVERIFY(!radio.isOpen());
    // The program sees its port fail, as with a real cable pulled from a USB adapter.
    QTRY_VERIFY_WITH_TIMEOUT(!portError.isEmpty(), 5000);
    const auto error = portError.first().at(0).value<QSerialPort::SerialPortError>();
    // Either error is accepted, since each is a way the port reports that its device is gone.
    QVERIFY2(error == QSerialPort::ResourceError || error == QSerialPort::ReadError,
             qPrintable(QString::number(int(error))));
    cable.port.close();
    // The device is gone. (Its name may be given to another program's terminal at once,
    // so the name is not what is looked at.)
    QVERIFY(hungUp(probe));
    // A block whose frame pulled the cable was never stored.
    QCOMPARE(radio.memory().mid(4 * BlockSize, BlockSize), before.mid(4 * BlockSize, BlockSize));
}

void TestRadioSim::lineError_data()
{
    QTest::addColumn<QString>("step");

    QTest::newRow("after the handshake") << QStringLiteral("handshake");
    QTest::newRow("after the ACK to a block read") << QStringLiteral("readack:3");
    QTest::newRow("after a block written") << QStringLiteral("write:3");
}

// The answer at the step comes as usual; the program's next write fails with an error
// of its port and reaches nothing. A moment later the same port, still open, works.
void TestRadioSim::lineError()
{
    QFETCH(QString, step);

    VirtualRadio radio(optionsFrom({QStringLiteral("--line-error"), step}));
    QVERIFY(radio.start());
    Cable cable;
    QVERIFY(cable.open(radio.devicePath()));
    const QList<Exchange> script = step.startsWith(QLatin1String("write")) ? writeScript(pattern(10)) : readScript();
    const int at = indexOf(script, step);
    QVERIFY(at >= 0);
    // Plays through the step itself, so the last reply is that step's own answer.
    const QList<QByteArray> replies = play(cable, script, 0, at + 1);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(replies.last(), normalAnswer(step, radio.memory()));

    QSignalSpy portError(&cable.port, &QSerialPort::errorOccurred);
    // The bytes the radio has heard so far. They are used to show that the failed write added
    // none.
    const QByteArray heard = radio.tracedBytes(TraceEntry::HostToRadio);
    const Exchange &next = script.at(at + 1);
    cable.send(next.send);
    // The error is checked without waiting, so it must come from the write and flush inside send.
    QCOMPARE(portError.size(), 1);
    const auto error = portError.first().at(0).value<QSerialPort::SerialPortError>();
    QVERIFY2(error == QSerialPort::ResourceError || error == QSerialPort::WriteError,
             qPrintable(QString::number(int(error))));
    QCOMPARE(cable.quiet(50), QByteArray());
    // The radio heard nothing of the failed frame.
    QCOMPARE(radio.tracedBytes(TraceEntry::HostToRadio), heard);
    // What a program does after a line error: it drops what it had queued.
    cable.port.clear();

    // The radio writes a Note with this text when its line recovers. The test waits for that note
    // instead of guessing a delay.
    const auto works = [&radio] {
        for (const TraceEntry &entry : radio.trace()) {
            if (entry.direction == TraceEntry::Note && entry.bytes == "the line works again")
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(works(), 5000);
    QVERIFY(radio.isOpen());
    QVERIFY(cable.port.isOpen());
    // Plays the retried frame and the exchange after it on the same, still open port.
    const QList<QByteArray> after = play(cable, script, at + 1, at + 3);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(after.first(), normalAnswer(next.step, radio.memory()));
    // The count is still one, so the recovered line raised no new error.
    QCOMPARE(portError.size(), 1);
    // The radio heard its earlier bytes, then the retried frame, and never the bytes of the failed
    // write.
    QVERIFY(radio.tracedBytes(TraceEntry::HostToRadio).startsWith(heard + next.send));
}

void TestRadioSim::wirePacing()
{
    RadioOptions options;
    options.wire = true;
    VirtualRadio radio(options);
    const QByteArray memory = pattern(9);
    radio.setMemory(memory);
    QVERIFY(radio.start());
    Cable cable;
    QVERIFY(cable.open(radio.devicePath()));

    // WireByteNs is in nanoseconds; dividing by 1e6 gives the time of one byte on the wire in
    // milliseconds.
    const double byteMs = double(VirtualRadio::WireByteNs) / 1e6;
    QList<Exchange> script = readScript();
    // Handshake, ident, ack, read:7 and readack:7 cover answers of 1, 16 and 20 bytes.
    const QList<Exchange> steps{script.at(0), script.at(1), script.at(2), script.at(indexOf(script, "read:7")),
                                script.at(indexOf(script, "readack:7"))};
    for (const Exchange &e : steps) {
        const int traceFrom = radio.trace().size();
        cable.send(e.send);
        QCOMPARE(cable.receive(e.replyLength), normalAnswer(e.step, memory));
        // Every answer byte leaves alone, no sooner than the request could have arrived and
        // the bytes before it could have left.
        double requested = -1;
        int k = 0;
        for (int i = traceFrom; i < radio.trace().size(); ++i) {
            const TraceEntry &entry = radio.trace().at(i);
            // requested is the first host entry of the step, when the request began to arrive.
            if (entry.direction == TraceEntry::HostToRadio && requested < 0)
                requested = entry.ms;
            if (entry.direction != TraceEntry::RadioToHost)
                continue;
            // With wire pacing, each answer byte is traced as its own entry.
            QCOMPARE(entry.bytes.size(), 1);
            ++k;
            // For example, the ACK to the 7-byte handshake (k = 1) may leave no sooner than 8 byte
            // times after requested. The third byte of the 1-byte ident request may leave no
            // sooner than 1 + 3 = 4 byte times after it.
            const double earliest = requested + (e.send.size() + k) * byteMs;
            QVERIFY2(entry.ms >= earliest - 0.001,
                     qPrintable(QStringLiteral("%1 byte %2 at %3 ms, before %4 ms")
                                    .arg(e.step).arg(k).arg(entry.ms).arg(earliest)));
        }
        // Every byte of the answer was seen and checked.
        QCOMPARE(k, e.replyLength);
    }
}

void TestRadioSim::commandLine()
{
    QString error;
    const auto options = parseRadioArguments(
        {QStringLiteral("ze4k-radio-sim"), QStringLiteral("--image"), QStringLiteral("in.dat"),
         QStringLiteral("--save"), QStringLiteral("out.dat"), QStringLiteral("--model"), QStringLiteral("4k46"),
         QStringLiteral("--link"), QStringLiteral("links/radio"), QStringLiteral("--wire"), QStringLiteral("--once"),
         QStringLiteral("--silent-at"), QStringLiteral("ident"), QStringLiteral("--silent-at"),
         QStringLiteral("readack:9"), QStringLiteral("--wrong-ack"), QStringLiteral("write"),
         QStringLiteral("--stray-byte"), QStringLiteral("--late-ack"), QStringLiteral("600:read:126"),
         QStringLiteral("--burst"), QStringLiteral("60"), QStringLiteral("--cable-pull"), QStringLiteral("17"),
         QStringLiteral("--line-error"), QStringLiteral("readack:4"), QStringLiteral("--line-error"),
         QStringLiteral("write")},
        &error);
    QVERIFY2(options, qPrintable(error));
    QCOMPARE(options->imagePath, QStringLiteral("in.dat"));
    QCOMPARE(options->savePath, QStringLiteral("out.dat"));
    QCOMPARE(options->modelCode, QByteArray("4k46"));
    QCOMPARE(options->linkPath, QStringLiteral("links/radio"));
    // No option asked for a printed trace, so printTrace stays off.
    QVERIFY(options->wire && options->once && !options->printTrace);
    const RadioFaults &f = options->faults;
    // Repeated --silent-at options are all kept, in the order given. toString gives back the text
    // each came from.
    QCOMPARE(f.silentAt.size(), 2);
    QCOMPARE(f.silentAt.at(0).toString(), QStringLiteral("ident"));
    QCOMPARE(f.silentAt.at(1).toString(), QStringLiteral("readack:9"));
    QCOMPARE(f.wrongAckAt.at(0).toString(), QStringLiteral("write"));
    // "write" with no block covers every write, here block 100.
    QVERIFY(f.wrongAckAt.at(0).covers({RadioStep::Write, 100}));
    QVERIFY(f.strayByte);
    QCOMPARE(f.lateMs, 600);
    // "600:read:126" splits into a delay of 600 and a place that covers the read of block 126
    // only.
    QVERIFY(f.lateAt && f.lateAt->covers({RadioStep::Read, 126}) && !f.lateAt->covers({RadioStep::Read, 125}));
    QCOMPARE(f.burstBytes, 60);
    // The bare "17" covers both the read and the write of block 17, but not the ACK after the
    // read.
    QVERIFY(f.cablePullAt && f.cablePullAt->covers({RadioStep::Read, 17})
            && f.cablePullAt->covers({RadioStep::Write, 17}) && !f.cablePullAt->covers({RadioStep::ReadAck, 17}));
    QCOMPARE(f.lineErrorAt.size(), 2);
    // "readack:4" matches only the ACK step of block 4, not the block's read.
    QVERIFY(f.lineErrorAt.at(0).covers({RadioStep::ReadAck, 4}) && !f.lineErrorAt.at(0).covers({RadioStep::Read, 4}));
    QVERIFY(f.lineErrorAt.at(1).covers({RadioStep::Write, 100}));
    // Without --repeat-faults, each fault strikes once.
    QVERIFY(!f.repeat);
}

void TestRadioSim::programServesOnceThroughItsLink()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("radio"));
    const QString saved = dir.filePath(QStringLiteral("saved.dat"));
    QProcess program;
    program.start(simulatorProgram(), {QStringLiteral("--link"), link, QStringLiteral("--once"),
                                       QStringLiteral("--model"), QStringLiteral("4k46"), QStringLiteral("--save"),
                                       saved});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    QVERIFY(program.waitForReadyRead(10000));
    // The program's first line of output is the path of the device it serves.
    const QString device = QString::fromLocal8Bit(program.readLine()).trimmed();
    QVERIFY2(device.startsWith(QLatin1String("/dev/")), qPrintable(device));
    QVERIFY(QFileInfo(link).isSymLink());
    // The link points at that device, so a port opened through the link reaches the radio.
    QCOMPARE(QFileInfo(link).symLinkTarget(), device);

    Cable cable;
    QVERIFY(cable.open(link));
    const QList<Exchange> script = writeScript(pattern(10));
    const QList<QByteArray> replies = play(cable, script, 0, script.size());
    QVERIFY(!QTest::currentTestFailed());
    // The ident carries the model given by --model.
    QCOMPARE(replies.at(1).mid(1, 4), QByteArray("4k46"));

    // --once lets the program end on its own after one completed write.
    QVERIFY2(program.waitForFinished(10000), "the program kept running after a completed write");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.left(5), QByteArray("P4k46"));
    QCOMPARE(bytes.mid(16, VirtualRadio::MemorySize), pattern(10));
    // The link is removed when the program ends.
    QVERIFY(!QFileInfo(link).isSymLink());
}

// Several links: one radio each, saving to its own numbered file; with --once the
// program ends when every radio has been written.
void TestRadioSim::programServesOneRadioPerLink()
{
    QTemporaryDir dir;
    const QString links[] = {dir.filePath(QStringLiteral("radio1")), dir.filePath(QStringLiteral("radio2"))};
    QProcess program;
    program.start(simulatorProgram(), {QStringLiteral("--link"), links[0], QStringLiteral("--link"), links[1],
                                       QStringLiteral("--once"), QStringLiteral("--save"),
                                       dir.filePath(QStringLiteral("saved.dat"))});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    QStringList devices;
    // The lines may come in one read or in several. The outer loop waits for more output only when
    // no whole line is buffered, until two device paths are in.
    while (devices.size() < 2 && (program.canReadLine() || program.waitForReadyRead(10000))) {
        while (program.canReadLine())
            devices << QString::fromLocal8Bit(program.readLine()).trimmed();
    }
    QCOMPARE(devices.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(QFileInfo(links[i]).symLinkTarget(), devices[i]);

    for (int i = 0; i < 2; ++i) {
        Cable cable;
        QVERIFY(cable.open(links[i]));
        const QList<Exchange> script = writeScript(pattern(10 + i));
        play(cable, script, 0, script.size());
        QVERIFY(!QTest::currentTestFailed());
        if (i == 0)
            QVERIFY(!program.waitForFinished(300));   // the other radio has not been written yet
    }
    QVERIFY2(program.waitForFinished(10000), "the program kept running after every radio was written");
    QCOMPARE(program.exitCode(), 0);
    for (int i = 0; i < 2; ++i) {
        // The single --save name gains a number per link, in link order: "saved.dat" becomes
        // "saved-1.dat" and "saved-2.dat".
        QFile file(dir.filePath(QStringLiteral("saved-%1.dat").arg(i + 1)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().mid(16, VirtualRadio::MemorySize), pattern(10 + i));
        // Each link is removed when the program ends.
        QVERIFY(!QFileInfo(links[i]).isSymLink());
    }
}

void TestRadioSim::programRefusesBadOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Text that the program's error message must contain.
    QTest::addColumn<QString>("named");

    QTest::newRow("unknown step") << QStringList{QStringLiteral("--silent-at"), QStringLiteral("nowhere")}
                                  << QStringLiteral("--silent-at");
    QTest::newRow("block out of range") << QStringList{QStringLiteral("--cable-pull"), QStringLiteral("127")}
                                        << QStringLiteral("--cable-pull");
    QTest::newRow("model code too short") << QStringList{QStringLiteral("--model"), QStringLiteral("4k4")}
                                          << QStringLiteral("--model");
    QTest::newRow("late without a delay") << QStringList{QStringLiteral("--late-ack"), QStringLiteral("ack")}
                                          << QStringLiteral("--late-ack");
    QTest::newRow("line error past the last block")
        << QStringList{QStringLiteral("--line-error"), QStringLiteral("readack:127")} << QStringLiteral("--line-error");
    // For an unknown option, the message must contain "fast".
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--fast")} << QStringLiteral("fast");
    // LINK stands for a path in the test's own folder.
    QTest::newRow("a link twice") << QStringList{QStringLiteral("--link"), QStringLiteral("LINK"),
                                                 QStringLiteral("--link"), QStringLiteral("LINK")}
                                  << QStringLiteral("LINK");
}

void TestRadioSim::programRefusesBadOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("twice"));
    // LINK is replaced by a real path in the test's temporary folder, both in the arguments and in
    // the expected text.
    arguments.replaceInStrings(QStringLiteral("LINK"), link);
    named.replace(QStringLiteral("LINK"), link);
    QProcess program;
    program.start(simulatorProgram(), arguments);
    QVERIFY(program.waitForFinished(10000));
    // A refused option ends the program with exit code 2 and nothing on standard output.
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardOutput().isEmpty());
    const QString message = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(message.contains(named), qPrintable(message));
    // QFileInfo::exists follows a link, so a dangling link would pass that check. isSymLink
    // catches a link left behind.
    QVERIFY(!QFileInfo::exists(link) && !QFileInfo(link).isSymLink());
}

// Runs without a GUI application. The serial port, process and signal-spy waits need only the core
// event loop.
QTEST_GUILESS_MAIN(TestRadioSim)
#include "tst_radiosim.moc"
