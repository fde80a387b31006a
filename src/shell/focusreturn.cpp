/*
 * Filters every application event. When a dialog hides, a zero-delay timer later activates the
 * topmost modal widget, or else the main window.
 */
#include "shell/focusreturn.h"
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

FocusReturn::FocusReturn(QWidget *mainWindow) : QObject(mainWindow), m_mainWindow(mainWindow)
{
    qApp->installEventFilter(this);
}

bool FocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && qobject_cast<QDialog *>(watched)) {
        // Once the dialog has gone and the system has had its say.
        QTimer::singleShot(0, this, [this] {
            // If a window manager already gave the focus, or the main window is gone or hidden,
            // there is nothing to do.
            if (QApplication::activeWindow() || !m_mainWindow || !m_mainWindow->isVisible())
                return;
            QWidget *next = QApplication::activeModalWidget();
            (next ? next : m_mainWindow.data())->activateWindow();
        });
    }
    return false;
}
