#pragma once
// When a dialog or message box closes, a window manager gives the focus back to the
// window under it. Without one (a bare X server, a kiosk session) nobody does: the
// keys would still reach the focused control, but no window would be active, and the
// menus' keys and shortcuts (Ctrl+S, Ctrl+Z, Alt+E) would do nothing. This gives the
// focus back to the dialog still open, or to the main window, when no window has it.
#include <QObject>
#include <QPointer>

class QWidget;

class FocusReturn : public QObject
{
public:
    explicit FocusReturn(QWidget *mainWindow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_mainWindow;
};
