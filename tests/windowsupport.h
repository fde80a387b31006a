#pragma once
// Fixture pieces for tests of windows: the context a window is given, its message
// seam scripted.
#include "statesupport.h"
#include "image/imagedocument.h"
#include "widgets/windowcontext.h"
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QRadioButton>
#include <QWidget>
#include <functional>
#include <memory>

namespace testsupport {

// A window context on a fresh program state in dir (see freshState).
inline std::unique_ptr<WindowContext> freshContext(const QString &dir)
{
    return std::make_unique<WindowContext>(freshState(dir));
}

// Records every message shown through a context and answers from a script (default:
// OK / No); the context's message seam is as it was again when the recorder goes.
struct MessageRecorder
{
    struct Message
    {
        QString caption, text;
        int kind;
    };
    QList<Message> messages;
    QList<int> answers;

    explicit MessageRecorder(WindowContext &context) : m_context(context), m_previous(context.showMessage)
    {
        context.showMessage = [this](const QString &caption, const QString &text, int kind) {
            messages.append({caption, text, kind});
            if (!answers.isEmpty())
                return answers.takeFirst();
            return kind == MsgQuestion ? int(MsgNo) : int(MsgOk);
        };
    }
    ~MessageRecorder() { m_context.showMessage = m_previous; }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

private:
    WindowContext &m_context;
    WindowContext::MessageSeam m_previous;
};

// The document's image changed from outside, as an opened file changes it: no step
// of the history, modified as it was; the windows that show it load it anew.
inline void changeImage(ImageDocument &document, const std::function<void(RadioImage &)> &change)
{
    RadioImage image = document.image();
    change(image);
    document.replaceImage(image, document.isModified());
}

// A named part of a window; the test stops at once when the window has none.
template<typename T = QWidget>
T *part(const QObject *window, const QString &name)
{
    T *p = window->findChild<T *>(name);
    if (!p)
        qFatal("%s has no %s", qPrintable(window->objectName()), qPrintable(name));
    return p;
}

// The port dialog's button for COMn.
inline QRadioButton *portButton(const QObject *dialog, int n)
{
    return part<QRadioButton>(dialog, QStringLiteral("cxPort%1").arg(n));
}

// A window's title as the desktop and a screen reader get it: the mark of unsaved
// changes in place of "[*]".
inline QString shownTitle(QWidget *window)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window);
    return face ? face->text(QAccessible::Name) : QString();
}

// The controls of a window a screen reader has no name for: each visible widget that
// takes the focus, by its object name (its class where it has none), joined by spaces.
inline QString unnamedControls(QWidget *window)
{
    QStringList unnamed;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->focusPolicy() == Qt::NoFocus)
            continue;
        // The editor inside a spin box is named with the box.
        if (qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    return unnamed.join(QLatin1Char(' '));
}

// The same as a screen reader finds it: the window's accessibility tree walked from
// the window down, each shown element that takes the focus and has no name, by its
// object's name (its class, or its role where it has no object). The cells of tables,
// trees and lists are not walked: they are named by their rows and columns.
inline QString unnamedInAccessibleTree(QWidget *window)
{
    QStringList unnamed;
    const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *face) {
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface *child = face->child(i);
            if (!child || child->state().invisible)
                continue;
            const QAccessible::Role role = child->role();
            if (child->state().focusable && child->text(QAccessible::Name).trimmed().isEmpty()) {
                const QObject *o = child->object();
                unnamed << (!o ? QStringLiteral("role %1").arg(int(role))
                                : o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                            : o->objectName());
            }
            if (role != QAccessible::Table && role != QAccessible::Tree && role != QAccessible::List
                && role != QAccessible::TreeItem && role != QAccessible::Cell)
                walk(child);
        }
    };
    if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window))
        walk(face);
    return unnamed.join(QLatin1Char(' '));
}

// Whether a shown window, at the size it opened with and at its smallest, fits a
// 1024x768 screen with room for its title bar and a task bar.
inline bool fitsSmallScreen(QWidget *window)
{
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QSize size = window->size().expandedTo(least);
    return size.width() <= 1024 && size.height() <= 768 - 80;
}

} // namespace testsupport
