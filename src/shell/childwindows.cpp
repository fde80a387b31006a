/*
 * Opens, finds and closes the editor windows in the work area, at most one per command code. Each
 * is tracked in m_windows through a QPointer, so a window deleted on close reads as null and is
 * made anew by the next show. show creates the window when needed, wraps it in a sub-window
 * without Ctrl+W, raises and focuses it, and fits a newly opened one into the visible area.
 * openAnew runs its change between closing every window and opening the grid again.
 */
#include "shell/childwindows.h"
#include "editors/batchedit.h"
#include "editors/channeleditor.h"
#include "editors/channelgrid.h"
#include "editors/fmfun.h"
#include "editors/freqeditor.h"
#include "editors/keyfun.h"
#include "editors/optfun.h"
#include "editors/radioinfo.h"
#include "editors/scanfun.h"
#include "editors/voxfun.h"
#include "shell/commands.h"
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <algorithm>

namespace {

// A child frame's system menu closes it with Ctrl+W as well as Ctrl+F4; Ctrl+W is
// "Write To Radio" here, and two owners would make the key do nothing at all.
void keepCtrlWForWriting(QMdiSubWindow *sub)
{
    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
    // A sub-window without a system menu gives an empty list, and nothing is changed.
    const QList<QAction *> actions = sub->systemMenu() ? sub->systemMenu()->actions() : QList<QAction *>();
    for (QAction *action : actions) {
        QList<QKeySequence> keys = action->shortcuts();
        // Only actions that held Ctrl+W get their shortcuts reset, so their other keys, such as
        // Ctrl+F4, remain.
        if (keys.removeAll(ctrlW) > 0)
            action->setShortcuts(keys);
    }
}

} // namespace

ChildWindows::ChildWindows(QMdiArea *area, ImageDocument &document, const WindowContext &context, QObject *parent)
    : QObject(parent), m_area(area), m_document(document), m_context(context)
{
}

QWidget *ChildWindows::create(int code) const
{
    ImageDocument &d = m_document;
    const WindowContext &c = m_context;
    // Any other code, for example cmd::Print, gives null, and show returns that null.
    switch (code) {
    case cmd::MemoryChannel: return new TfChInfo(d, c);
    case cmd::RadioInformation: return new TfInfoMsg(d, c);
    case cmd::OptionalFunction: return new TfOptFun(d, c);
    case cmd::KeyFunction: return new TfKeyFun(d, c);
    case cmd::VoxFunction: return new TfVoxFun(d, c);
    case cmd::ScanInformation: return new TfScanFun(d, c);
    case cmd::FmInformation: return new TfFmFun(d, c);
    case cmd::ChannelEdit: return new TfInfoEdit(d, c);
    case cmd::FreqChannel: return new TfFreqEdit(d, c);
    case cmd::BatchEdit: return new TfBatch(d, c);
    default: return nullptr;
    }
}

QWidget *ChildWindows::window(int code) const
{
    // value() gives a null QPointer for a code never opened, and a QPointer becomes null once its
    // window has been deleted.
    return m_windows.value(code).data();
}

QWidget *ChildWindows::show(int code)
{
    QWidget *window = this->window(code);
    if (!window) {
        window = create(code);
        if (!window)
            return nullptr;
        // Both the editor and its sub-window delete themselves on close, which frees them and
        // clears their entry's QPointer.
        window->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow *sub = m_area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        keepCtrlWForWriting(sub);
        m_windows.insert(code, window);
    }
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    // This is taken before the show below, so only a window that was not yet visible gets fitted;
    // raising an open one keeps its size.
    const bool opening = !window->isVisible();
    if (sub) {
        if (sub->isMinimized())
            sub->showNormal();
        sub->show();
        m_area->setActiveSubWindow(sub);
    }
    window->show();
    if (sub && opening)
        keepInWorkArea(sub);
    window->setFocus();
    return window;
}

// A window opens inside the visible work area where it can: at its own place, made
// smaller where it allows that (its contents scroll). One that cannot be made small
// enough stays as it is, and the work area scrolls to it.
void ChildWindows::keepInWorkArea(QMdiSubWindow *sub) const
{
    const QSize area = m_area->viewport()->size();
    const QSize smallest = sub->minimumSizeHint().expandedTo(sub->minimumSize());
    // For example, with a viewport 800 wide, a sub-window at x = 500 that is 400 wide, and a
    // smallest width of 350: min(400, 300) = 300, then max(300, 350) = 350.
    const QSize fitting(std::max(std::min(sub->width(), area.width() - sub->x()), smallest.width()),
                        std::max(std::min(sub->height(), area.height() - sub->y()), smallest.height()));
    if (fitting != sub->size())
        sub->resize(fitting);
}

QWidget *ChildWindows::showChannelEditor(int code)
{
    // The cast gives null when show gave null or when the window is not a ChannelForm, and then
    // LoadChannel is skipped.
    auto *editor = qobject_cast<ChannelForm *>(show(code));
    if (editor)
        editor->LoadChannel();
    return editor;
}

void ChildWindows::closeAll()
{
    const QList<QMdiSubWindow *> subs = m_area->subWindowList();
    // Deleting each sub-window also deletes the editor inside it, so the map is cleared to match.
    for (QMdiSubWindow *sub : subs)
        delete sub;
    m_windows.clear();
}

void ChildWindows::reopen()
{
    closeAll();
    show(cmd::MemoryChannel);
}

void ChildWindows::openAnew(const std::function<void()> &change)
{
    closeAll();
    // The change runs after every window has closed, so no editor is still showing the old image,
    // and the grid then opens on the new one.
    change();
    show(cmd::MemoryChannel);
}

void ChildWindows::commitPendingEdit()
{
    if (auto *grid = qobject_cast<TfChInfo *>(window(cmd::MemoryChannel)))
        grid->FormDeactivate();
}
