// Clone benchmark: a full read, a full write and a verify (the radio read back and
// compared with what was written) against the virtual radio pacing every byte at the
// cable's speed, each compared with the floor measured in the same run, and the longest
// stall of the event loop while the clone runs.
//
// The floor of a clone is the wire time of every byte that crossed the cable (11 bits
// at 2400 baud, both directions, counted from the radio's trace) plus the pauses the
// protocol prescribes: 450 ms before the handshake, 50 ms after discarding the queues,
// 5 ms before the ident request and, when writing, 2 ms after each of the first six
// handshake bytes. The clone is timed from the Ok action to its success; a verify to
// the end of the comparison, against the floor of its read.
//
// The radio runs in a thread of its own, so that its pacing is not held up by the
// program's event loop and the loop's stalls are the program's own.
#include "benchradio.h"
#include "image/image.h"
#include "image/imagediff.h"
#include "link/readintoimage.h"
#include "link/writesession.h"
#include <QCoreApplication>
#include <QMetaEnum>
#include <QEventLoop>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
struct Figures
{
    bool ok = false;
    double ms = 0;
    double stallMs = 0;
    double stallAtMs = 0;
    double workMs = 0;
    double userMs = 0;
};

// Runs one clone on an event loop of its own and times it from start() to the success
// signal.
// A read is watched on until its linger is over: storing the image and its backup
// come after the success message.
template <typename Session, typename Success>
Figures runClone(Session &session, const QString &device, Success success, const std::function<void()> &start,
                 bool untilClosed)
{
    Figures f;
    StallWatch watch;
    QEventLoop loop;
    QElapsedTimer clock;
    QObject::connect(&session, &CloneSession::halted, &loop, [&] { loop.exit(1); });
    QObject::connect(&session, &CloneSession::failed, &loop, [](CloneSession::Failure failure) {
        std::fprintf(stderr, "failed: %s\n", QMetaEnum::fromType<CloneSession::Failure>().valueToKey(int(failure)));
    });
    QObject::connect(&session, &CloneSession::lingerEnded, &loop, [&] { loop.exit(f.ok ? 0 : 1); });
    QObject::connect(&session, success, &loop, [&] {
        f.ms = clock.nsecsElapsed() / 1e6;
        f.ok = true;
        if (!untilClosed)
            loop.exit(0);
    });
    if (!session.openPort(device))
        return f;
    watch.start();
    clock.start();
    start();
    loop.exec();
    watch.stop();
    f.stallMs = watch.longestMs();
    f.stallAtMs = watch.longestAtMs();
    f.workMs = watch.longestWorkMs();
    f.userMs = watch.longestUserMs();
    session.cancel();
    return f;
}

// Prints the figures of one clone and returns its ratio to the floor.
double report(const char *what, const Figures &f, const QList<TraceEntry> &trace, int expectedBytes,
              double pausesMs)
{
    const WireCount c = countWire(trace);
    const int total = c.fromProgram + c.fromRadio;
    const double floorMs = total * ByteMs + pausesMs;
    std::printf("%s: %.1f ms, floor %.1f ms, ratio %.4f; longest event-loop stall %.2f ms (%.0f ms in), "
                "longest work between two ticks %.2f ms (in the program's own code %.2f ms)\n",
                what, f.ms, floorMs, f.ms / floorMs, f.stallMs, f.stallAtMs, f.workMs, f.userMs);
    std::printf("       %d bytes on the wire (%d from the program, %d from the radio), pauses %.0f ms; "
                "the program's %d turns took %.1f ms in all (longest %.2f ms, the 5 ms pause included)\n",
                total, c.fromProgram, c.fromRadio, pausesMs, c.turns, c.turnTotalMs, c.turnLongestMs);
    if (total != expectedBytes)
        std::printf("       note: a complete %s has %d bytes\n", what, expectedBytes);
    std::fflush(stdout);
    return f.ms / floorMs;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ze4k"));
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 1;

    QTemporaryDir dir;
    const RadioImage image = StartCloneBench(dir);

    RadioOptions options;
    options.modelCode = image.ModelCode.toLatin1();
    options.wire = true;
    RadioThread radio(options);
    if (!radio.started()) {
        std::fprintf(stderr, "the virtual radio did not start: %s\n", qPrintable(radio.error()));
        return 1;
    }
    const QString device = radio.devicePath();

    QList<double> readRatios, writeRatios, verifyRatios;
    double longestStall = 0, longestWork = 0, longestUser = 0;
    for (int run = 0; run < runs; ++run) {
        radio.takeTrace();
        ReadSession reader;
        const Figures read = runClone(reader, device, &ReadSession::readCompleted, [&] { reader.startAttempt(); }, true);
        QThread::msleep(100);   // the end byte reaches the radio's trace
        if (!read.ok) {
            std::fprintf(stderr, "the read failed\n");
            return 1;
        }
        readRatios << report("read ", read, radio.takeTrace(), ReadBytes, ReadPausesMs);

        WriteSession writer;
        const Figures write = runClone(writer, device, &WriteSession::written, [&] { writer.startAttempt(image); }, false);
        QThread::msleep(100);
        if (!write.ok) {
            std::fprintf(stderr, "the write failed\n");
            return 1;
        }
        writeRatios << report("write", write, radio.takeTrace(), WriteBytes, WritePausesMs);

        // The read-back of a verified write: its comparison is connected before the
        // timing, so that it is inside the time.
        ReadIntoImage checker(ReadIntoImage::Settings::AsRead);
        const RadioImage sent = writer.image();
        checker.compareWith(sent);
        const Figures verify = runClone(checker.session(), device, &ReadSession::readCompleted,
                                        [&] { checker.startAttempt(sent); }, true);
        const qsizetype differences = checker.isCompleted() ? checker.differences().size() : -1;
        QThread::msleep(100);
        if (!verify.ok || differences != 0) {
            std::fprintf(stderr, "the verify failed (%lld differences)\n", qlonglong(differences));
            return 1;
        }
        verifyRatios << report("verify", verify, radio.takeTrace(), ReadBytes, ReadPausesMs);

        for (const Figures *f : {&read, &write, &verify}) {
            longestStall = qMax(longestStall, f->stallMs);
            longestWork = qMax(longestWork, f->workMs);
            longestUser = qMax(longestUser, f->userMs);
        }
    }
    std::printf("over %d runs: median ratio read %.4f, write %.4f, verify %.4f; longest event-loop stall %.2f ms, "
                "longest work between two ticks %.2f ms (in the program's own code %.2f ms)\n",
                runs, median(readRatios), median(writeRatios), median(verifyRatios), longestStall, longestWork,
                longestUser);
    return 0;
}

