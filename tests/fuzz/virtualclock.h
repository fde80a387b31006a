#pragma once
// An event dispatcher with a clock of its own: a timer fires when the clock reaches
// it, and when nothing is due the clock jumps to the next timer. Whole clone
// sessions, with their time-outs and waits of seconds, then run in a moment and the
// same way every time. It has no sockets and no system events: only timers and
// posted events, which is all a session on a made-up line uses.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimerEvent>
#include <algorithm>
#include <vector>

class VirtualClock : public QAbstractEventDispatcher
{
public:
    qint64 now() const { return m_now; }

    // Posted events first (and those they post); then the earliest timer, the clock
    // moved on to it. False when no timer is left.
    bool processEvents(QEventLoop::ProcessEventsFlags) override
    {
        emit awake();
        QCoreApplication::sendPostedEvents();
        auto next = std::min_element(m_timers.begin(), m_timers.end(), [](const Timer &a, const Timer &b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next == m_timers.end())
            return false;
        m_now = std::max(m_now, next->due);
        const int id = next->id;
        QObject *object = next->object;
        next->due = m_now + std::max<qint64>(next->interval, 1);
        next->order = ++m_order;
        QTimerEvent event(id);
        QCoreApplication::sendEvent(object, &event);
        return true;
    }

    void registerSocketNotifier(QSocketNotifier *) override {}
    void unregisterSocketNotifier(QSocketNotifier *) override {}

    void registerTimer(int id, qint64 interval, Qt::TimerType type, QObject *object) override
    {
        m_timers.push_back({id, interval, type, object, m_now + interval, ++m_order});
    }
    bool unregisterTimer(int id) override
    {
        const auto from = std::remove_if(m_timers.begin(), m_timers.end(), [id](const Timer &t) { return t.id == id; });
        const bool found = from != m_timers.end();
        m_timers.erase(from, m_timers.end());
        return found;
    }
    bool unregisterTimers(QObject *object) override
    {
        const auto from = std::remove_if(m_timers.begin(), m_timers.end(),
                                         [object](const Timer &t) { return t.object == object; });
        const bool found = from != m_timers.end();
        m_timers.erase(from, m_timers.end());
        return found;
    }
    QList<TimerInfo> registeredTimers(QObject *object) const override
    {
        QList<TimerInfo> list;
        for (const Timer &t : m_timers) {
            if (t.object == object)
                list.append(TimerInfo(t.id, int(t.interval), t.type));
        }
        return list;
    }
    int remainingTime(int id) override
    {
        for (const Timer &t : m_timers) {
            if (t.id == id)
                return int(std::max<qint64>(0, t.due - m_now));
        }
        return -1;
    }
    void wakeUp() override {}
    void interrupt() override {}

private:
    struct Timer
    {
        int id;
        qint64 interval;
        Qt::TimerType type;
        QObject *object;
        qint64 due;
        quint64 order;   // timers due at once fire in the order they were started
    };

    std::vector<Timer> m_timers;
    qint64 m_now = 0;
    quint64 m_order = 0;
};
