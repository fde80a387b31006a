// Undo benchmark: Edit > Undo and Edit > Redo with every window of the main window
// open, on an image with all 108 channels in use and a full history. Each step taken
// back or done again is a whole-image change (every channel different), so every
// window shows new values: the grid refills all its rows, the editors and settings
// windows load anew. Prints the median and the longest of each; never fails on a time.
//
//   undo_bench [RUNS]        (default 50; the offscreen platform unless QT_QPA_PLATFORM is set)
#include "benchwindow.h"
#include "core/appstate.h"
#include "image/imagedocument.h"
#include "shell/childwindows.h"
#include "shell/mainwindow.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Time of one command, in ms, including the paint it causes.
double timedCommand(TfMainFrm &window, int code)
{
    SettleEvents();
    QElapsedTimer clock;
    clock.start();
    window.ExecCommand(code);
    QApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

struct Figures
{
    double median = 0, longest = 0;
};

Figures figures(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? Figures() : Figures{v[v.size() / 2], v.last()};
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 50;

    QTemporaryDir dir;
    StartBenchProgram(dir);
    TfMainFrm window;
    window.resize(1280, 1024);
    window.show();
    QApplication::processEvents();
    ImageDocument &document = *window.document();

    // Every window open.
    const int windows[] = {cmd::MemoryChannel, cmd::ChannelEdit, cmd::FreqChannel, cmd::BatchEdit,
                           cmd::FmInformation, cmd::VoxFunction, cmd::ScanInformation, cmd::OptionalFunction,
                           cmd::KeyFunction, cmd::RadioInformation};
    for (int code : windows)
        window.ExecCommand(code);

    // A full history, each step a new image of every channel.
    for (int step = 0; step < ImageDocument::HistorySteps; ++step)
        document.changeChannels(EditName::of(EditName::Import), [step](RadioImage &image) { FillBenchImage(image, step); });
    SettleEvents();

    // What the grid shows of channel 1, to make sure every step reaches the windows.
    const auto shown = [&window] {
        const QAbstractItemModel *grid = window.child(cmd::MemoryChannel)->findChild<QTableView *>()->model();
        return grid->index(0, 1).data().toString();
    };
    QList<double> undo, redo;
    QString before = shown();
    for (int run = 0; run < runs; ++run) {
        undo << timedCommand(window, cmd::Undo);
        if (shown() == before) {
            std::fprintf(stderr, "the grid did not change\n");
            return 1;
        }
        before = shown();
    }
    for (int run = 0; run < runs; ++run)
        redo << timedCommand(window, cmd::Redo);

    const Figures u = figures(undo), r = figures(redo);
    std::printf("undo: median %.2f ms, longest %.2f ms (%d runs, %d windows open, %d steps of history)\n", u.median,
                u.longest, runs, int(std::size(windows)), int(ImageDocument::HistorySteps));
    std::printf("redo: median %.2f ms, longest %.2f ms\n", r.median, r.longest);
    std::printf("goal: each under 20 ms\n");
    window.windows().closeAll();
    return 0;
}
