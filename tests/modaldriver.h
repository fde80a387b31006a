#pragma once
// Answering a modal window a window test opens: the test says which window it expects
// and what to do with it, then does what opens it. A window that does not come up
// fails the test with its name instead of leaving the test waiting in exec() until
// CTest gives up.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>

namespace testsupport {

// Watches for the next modal window of type T (and objectName, when one is given) from
// its construction on, and runs answer on it once, as soon as it is the active modal
// window. When none has come within timeoutMs, the test fails naming the window it
// waited for; whatever modal window is up then or comes up later is rejected, so that
// the code waiting on it returns. A window still up timeoutMs after its answer is
// rejected too, and the test fails. The watching ends with the driver or with its context (a window
// the answer works on, say), whichever goes first. A driver whose window never came
// fails the test when it goes, unless the test has failed already.
template<typename T = QDialog>
class ModalDriver
{
public:
    ModalDriver(const QString &what, std::function<void(T *)> answer, QObject *context = nullptr,
                int timeoutMs = 10000, const QString &objectName = QString())
        : m_what(what), m_answer(std::move(answer)), m_objectName(objectName), m_deadline(timeoutMs),
          m_timeoutMs(timeoutMs), m_hasContext(context != nullptr), m_context(context)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { look(); });
        m_timer.start(10);
        m_closed.setSingleShot(true);
        QObject::connect(&m_closed, &QTimer::timeout, &m_closed, [this] { checkClosed(); });
    }
    ~ModalDriver()
    {
        m_timer.stop();
        m_closed.stop();
        if (!m_answered && !m_timedOut && !QTest::currentTestFailed())
            QTest::qFail(qPrintable(m_what + QStringLiteral(" never came up")), __FILE__, __LINE__);
    }
    ModalDriver(const ModalDriver &) = delete;
    ModalDriver &operator=(const ModalDriver &) = delete;

private:
    void look()
    {
        if (m_hasContext && !m_context) {
            m_timer.stop();
            return;
        }
        QWidget *up = QApplication::activeModalWidget();
        if (m_timedOut) {
            // The test has failed: whatever comes up now is closed, so that it ends.
            if (up)
                reject(up);
            return;
        }
        T *window = qobject_cast<T *>(up);
        if (window && (m_objectName.isEmpty() || window->objectName() == m_objectName)) {
            // Nothing more to look at until it should have closed.
            m_timer.stop();
            m_answered = true;
            m_window = window;
            m_closed.start(m_timeoutMs);
            m_answer(window);
            return;
        }
        if (!m_deadline.hasExpired())
            return;
        m_timedOut = true;
        QString message = QStringLiteral("%1 did not come up within %2 ms").arg(m_what).arg(m_timeoutMs);
        if (up) {
            message += QStringLiteral("; %1 \"%2\" (%3) was up instead and is closed")
                           .arg(QLatin1String(up->metaObject()->className()), up->windowTitle(), up->objectName());
            reject(up);
        }
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    }

    void checkClosed()
    {
        if (!m_window || !m_window->isVisible())
            return;
        m_timedOut = true;
        reject(m_window);
        QTest::qFail(qPrintable(QStringLiteral("%1 was answered but did not close within %2 ms").arg(m_what).arg(m_timeoutMs)),
                     __FILE__, __LINE__);
    }

    static void reject(QWidget *window)
    {
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
    }

    QString m_what;
    std::function<void(T *)> m_answer;
    QString m_objectName;
    QDeadlineTimer m_deadline;
    int m_timeoutMs;
    bool m_hasContext;
    QPointer<QObject> m_context;
    QTimer m_timer;    // looks for the window until it comes
    QTimer m_closed;   // then, whether it has closed in time
    QPointer<T> m_window;
    bool m_answered = false;
    bool m_timedOut = false;
};

} // namespace testsupport
