// Parallel benchmark: one image written at once to 1, 4 and 8 virtual radios, and 1, 4
// and 8 radios read at once into a folder, every radio pacing each byte at the cable's
// speed, the way ze4k-cli write and read with several --port and the window program's
// Write To Several Radios do it (one workflow per port on one event loop). Each is
// timed from the start to the last radio's end (for the reads: the files saved and the
// programming log written) and given as a ratio to one radio's floor measured in the
// same run; the longest stall of the event loop is watched throughout. Prints figures;
// never fails on a time.
//
//   parallel_bench [RUNS]      (default 1 of each)
//
// The floor of a write or a read is the wire time of every byte that crossed one
// radio's cable (11 bits at 2400 baud, both directions, counted from its trace) plus the
// pauses the protocol prescribes. Each radio runs in a thread of its own, so that its
// pacing is not held up by the program's event loop and the loop's stalls are the
// program's own.
#include "benchradio.h"
#include "link/parallelread.h"
#include "link/parallelwrite.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ze4k"));
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 1;

    QTemporaryDir dir;
    const RadioImage image = StartCloneBench(dir);

    double longestWork8 = 0;
    for (const bool reading : {false, true}) {
        for (const int count : {1, 4, 8}) {
            for (int run = 0; run < runs; ++run) {
                RadioOptions options;
                options.modelCode = image.ModelCode.toLatin1();
                options.wire = true;
                std::vector<std::unique_ptr<RadioThread>> radios;
                QStringList devices;
                for (int i = 0; i < count; ++i) {
                    radios.push_back(std::make_unique<RadioThread>(options));
                    if (!radios.back()->started()) {
                        std::fprintf(stderr, "a virtual radio did not start: %s\n", qPrintable(radios.back()->error()));
                        return 1;
                    }
                    devices << radios.back()->devicePath();
                }

                const QString folder = dir.filePath(QStringLiteral("read%1-%2").arg(count).arg(run));
                QDir().mkpath(folder);
                std::unique_ptr<ParallelClone> radiosAtOnce;
                if (reading)
                    radiosAtOnce = std::make_unique<ParallelRead>(devices, folder);
                else
                    radiosAtOnce = std::make_unique<ParallelWrite>(devices);
                QEventLoop loop;
                QObject::connect(radiosAtOnce.get(), &ParallelClone::finished, &loop, &QEventLoop::quit);
                StallWatch watch;
                QElapsedTimer clock;
                watch.start();
                clock.start();
                if (reading)
                    static_cast<ParallelRead &>(*radiosAtOnce).start(image);
                else
                    static_cast<ParallelWrite &>(*radiosAtOnce).start(image);
                loop.exec();
                const double wallMs = clock.nsecsElapsed() / 1e6;
                watch.stop();
                QThread::msleep(100);   // the end bytes reach the radios' traces

                double floorMs = 0;
                for (int i = 0; i < count; ++i) {
                    const ParallelClone::Radio &radio = radiosAtOnce->radios()[i];
                    if (radio.phase != ParallelClone::Phase::Done || !radio.fileError.isEmpty()) {
                        std::fprintf(stderr, "radio %d was not %s\n", i + 1, reading ? "read" : "written");
                        return 1;
                    }
                    const WireCount wire = countWire(radios[i]->takeTrace());
                    floorMs = std::max(floorMs, (wire.fromProgram + wire.fromRadio) * ByteMs
                                                    + (reading ? ReadPausesMs : WritePausesMs));
                }
                if (count == 8)
                    longestWork8 = std::max(longestWork8, watch.longestUserMs());
                std::printf("%s %d radio%s: %.1f ms, one radio's floor %.1f ms, ratio %.4f; longest event-loop "
                            "stall %.2f ms, longest work between two ticks %.2f ms (in the program's own code "
                            "%.2f ms)\n",
                            reading ? "read " : "write", count, count == 1 ? " " : "s", wallMs, floorMs,
                            wallMs / floorMs, watch.longestMs(), watch.longestWorkMs(), watch.longestUserMs());
                std::fflush(stdout);
            }
        }
    }
    std::printf("goal: 4 radios written, and 4 read, within 1.05 x one radio's floor; with 8, no stretch over "
                "30 ms of the program's own work (longest %.2f ms)\n", longestWork8);
    return 0;
}
