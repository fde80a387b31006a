#pragma once
// The main window's child windows: the editor windows in its work area, each opened
// by the command that shows it, one of a kind, a view of the image document it is
// made on. The windows keep themselves up to date from the document; this only opens,
// finds and closes them.
#include <QMap>
#include <QObject>
#include <QPointer>
#include <functional>

class ImageDocument;
class QMdiArea;
class QMdiSubWindow;
class QWidget;
class WindowContext;

class ChildWindows : public QObject
{
    Q_OBJECT
public:
    ChildWindows(QMdiArea *area, ImageDocument &document, const WindowContext &context, QObject *parent = nullptr);

    // The window of a command code (cmd::Code): made when it is not open, then brought
    // forward and focused. Null for a code that opens no window.
    QWidget *show(int code);
    // The same for a channel editor (cmd::ChannelEdit, cmd::FreqChannel), which then
    // shows its channel anew.
    QWidget *showChannelEditor(int code);
    // The open window of a command code, or null.
    QWidget *window(int code) const;
    void closeAll();
    // Every window closes, and the grid opens anew.
    void reopen();
    // A change that makes a new image (New, Open, a read, a model change, a whole
    // configuration imported): every window closes before it, and the grid opens on
    // the new image after it.
    void openAnew(const std::function<void()> &change);
    // A text typed into a cell of the grid and not yet committed is committed, so that
    // a command sees it in the image.
    void commitPendingEdit();
    QMdiArea *area() const { return m_area; }

private:
    QWidget *create(int code) const;
    void keepInWorkArea(QMdiSubWindow *sub) const;

    QMdiArea *m_area;
    ImageDocument &m_document;
    const WindowContext &m_context;
    QMap<int, QPointer<QWidget>> m_windows;
};
