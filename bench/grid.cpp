// Channel grid benchmark: opening the grid on an image with all 108 channels in use,
// and a full refill of every row, each against the floor of filling a plain
// QTableWidget with the same 1512 texts in the same run, in the same MDI area.
// Prints figures; never fails on a time.
//
//   grid_bench [RUNS]        (default 30; the offscreen platform unless QT_QPA_PLATFORM is set)
#include "benchwindow.h"
#include "editors/channelgrid.h"
#include "editors/gridclipboard.h"
#include "image/imagedocument.h"
#include "image/image.h"
#include "shell/childwindows.h"
#include "shell/mainwindow.h"
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// The document's image with every channel in use, as an opened file gives it.
void fillImage(ImageDocument &document, int seed)
{
    RadioImage image = document.image();
    FillBenchImage(image, seed);
    document.replaceImage(image, false);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0.0 : v[v.size() / 2];
}

// Time of one run of fn, in ms, including the paint it causes.
double timed(const std::function<void()> &fn)
{
    SettleEvents();
    QElapsedTimer clock;
    clock.start();
    fn();
    QApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 30;

    QTemporaryDir dir;
    StartBenchProgram(dir);
    TfMainFrm window;
    // Room for the grid and the plain table one above the other: neither hides the other.
    window.resize(1400, 1300);
    window.show();
    QApplication::processEvents();
    QMdiArea *area = window.findChild<QMdiArea *>();

    // The 1512 texts the grid shows for each of the two images.
    QList<QStringList> texts(2);
    for (int seed = 0; seed < 2; ++seed) {
        fillImage(*window.document(), seed * 7);
        window.windows().reopen();
        const QAbstractItemModel *grid = window.child(cmd::MemoryChannel)->findChild<QTableView *>()->model();
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                texts[seed] << grid->index(r, c).data().toString();
    }
    const int rows = 108, columns = 14;
    // The floor shows as many cells as the grid does: same widths, same row height.
    const QList<int> widths{50, 80, 80, -1, 80, 80, 60, 60, 60, 60, 60, 60, 60, 80};

    QList<double> open, openFloor, refill, refillFloor;
    for (int run = 0; run < runs; ++run) {
        const int seed = run % 2;
        fillImage(*window.document(), seed * 7);

        // Opening: the grid window created, built, filled and painted.
        open << timed([&] { window.windows().reopen(); });

        // Its floor: a plain table of the same size in a window of the same area.
        QTableWidget *plain = nullptr;
        QMdiSubWindow *sub = nullptr;
        openFloor << timed([&] {
            plain = new QTableWidget(rows, columns);
            plain->verticalHeader()->setMinimumSectionSize(20);
            plain->verticalHeader()->setDefaultSectionSize(20);
            plain->verticalHeader()->hide();
            for (int c = 0; c < columns; ++c) {
                if (widths[c] < 0)
                    plain->setColumnHidden(c, true);
                else
                    plain->setColumnWidth(c, widths[c]);
            }
            for (int i = 0; i < rows * columns; ++i)
                plain->setItem(i / columns, i % columns, new QTableWidgetItem(texts[seed][i]));
            sub = area->addSubWindow(plain);
            sub->setGeometry(20, 520, 919, 480);
            sub->show();
        });

        // A full refill after the whole image changed: every channel cell gets a new text.
        refill << timed([&] { fillImage(*window.document(), (1 - seed) * 7); });

        refillFloor << timed([&] {
            for (int i = 0; i < rows * columns; ++i)
                plain->item(i / columns, i % columns)->setText(texts[1 - seed][i]);
        });
        delete sub;
    }

    // Pasting all 108 rows as the grid copies them (captions first) into an empty image.
    fillImage(*window.document(), 0);
    window.windows().reopen();
    auto *form = dynamic_cast<TfChInfo *>(window.child(cmd::MemoryChannel));
    QList<int> allRows, shownColumns;
    for (int r = 0; r < rows; ++r)
        allRows << r;
    for (int c = 0; c < columns; ++c) {
        if (widths[c] >= 0)
            shownColumns << c;
    }
    const auto *model = qobject_cast<const ChannelTableModel *>(form->findChild<QTableView *>()->model());
    QGuiApplication::clipboard()->setMimeData(GridCopyData(*model, window.document()->image(), allRows, shownColumns, true));
    RadioImage empty = window.document()->image();
    NewImage(empty);
    QList<double> paste;
    for (int run = 0; run < runs; ++run) {
        window.document()->replaceImage(empty, false);
        form->findChild<QTableView *>()->setCurrentIndex(model->index(0, ChannelTableModel::ColRx));
        paste << timed([&] { form->pasteClipboard(); });
        if (IsChannelEmpty(window.document()->image(), 108)) {
            std::fprintf(stderr, "the paste did not reach channel 108\n");
            return 1;
        }
    }

    const double o = median(open), of = median(openFloor), r = median(refill), rf = median(refillFloor);
    std::printf("grid open:   median %.2f ms, plain table %.2f ms, ratio %.2f (%d runs)\n", o, of, of > 0 ? o / of : 0.0, runs);
    std::printf("grid refill: median %.2f ms, plain table %.2f ms, ratio %.2f (%d runs)\n", r, rf, rf > 0 ? r / rf : 0.0, runs);
    std::printf("goal: within 1.5 x the plain table\n");
    std::printf("paste of 108 rows: median %.2f ms, longest %.2f ms (%d runs; goal: under 100 ms)\n", median(paste),
                *std::max_element(paste.begin(), paste.end()), runs);
    window.windows().closeAll();
    return 0;
}
