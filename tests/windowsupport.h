#pragma once
// Fixture pieces for tests of windows: the context a window is given, its message
// seam scripted.
#include "statesupport.h"
#include "image/imagedocument.h"
#include "widgets/windowcontext.h"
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

} // namespace testsupport
