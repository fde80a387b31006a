#pragma once
// What the clone benchmarks share: the wire's figures, the clock of the program's own
// work, a watch on the event loop's stalls, a virtual radio on a thread of its own,
// and a count of what crossed the cable.
#include "core/apppaths.h"
#include "core/startup.h"
#include "image/models.h"
#include "virtualradio.h"
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <functional>
#ifdef Q_OS_UNIX
#include <time.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

constexpr double ByteMs = 11.0 * 1000.0 / 2400.0;

// The bytes of a complete clone by the protocol, for a check of the trace.
constexpr int ReadBytes = 7 + 1 + 1 + 16 + 1 + 1 + 127 * (4 + 20 + 1 + 1) + 1;
constexpr int WriteBytes = 7 + 1 + 1 + 16 + 1 + 1 + 127 * (20 + 1) + 1;
constexpr double ReadPausesMs = 450 + 50 + 5;
constexpr double WritePausesMs = 450 + 50 + 5 + 6 * 2;

// The CPU time of the calling thread, so that a stall can be told apart from a wait
// for the processor on a busy machine.
inline qint64 threadCpuNs()
{
#ifdef Q_OS_UNIX
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
#else
    return 0;
#endif
}

// The part of it spent in the program's own code rather than in the kernel. On a
// virtual machine the kernel part also holds time the host took the processor away.
inline qint64 threadUserNs()
{
#ifdef Q_OS_LINUX
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return (qint64(r.ru_utime.tv_sec) * 1000000 + r.ru_utime.tv_usec) * 1000;
#else
    return threadCpuNs();
#endif
}

// Watches the event loop: a 1 ms timer notes the longest gap between its ticks, and the
// longest stretch of the thread's own work between two ticks.
class StallWatch : public QObject
{
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const qint64 cpu = threadCpuNs();
            const qint64 user = threadUserNs();
            if (now - m_lastNs > m_longestNs) {
                m_longestNs = now - m_lastNs;
                m_longestAtNs = m_lastNs;
            }
            m_longestWorkNs = qMax(m_longestWorkNs, cpu - m_lastCpuNs);
            m_longestUserNs = qMax(m_longestUserNs, user - m_lastUserNs);
            m_lastUserNs = user;
            m_lastNs = now;
            m_lastCpuNs = cpu;
        });
    }
    void start()
    {
        m_longestNs = m_longestWorkNs = m_longestUserNs = 0;
        m_lastUserNs = threadUserNs();
        m_clock.start();
        m_lastNs = 0;
        m_lastCpuNs = threadCpuNs();
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    double longestMs() const { return m_longestNs / 1e6; }
    // When the longest stall began, from the start.
    double longestAtMs() const { return m_longestAtNs / 1e6; }
    double longestWorkMs() const { return m_longestWorkNs / 1e6; }
    double longestUserMs() const { return m_longestUserNs / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_lastCpuNs = 0;
    qint64 m_longestNs = 0;
    qint64 m_longestAtNs = 0;
    qint64 m_longestWorkNs = 0;
    qint64 m_lastUserNs = 0;
    qint64 m_longestUserNs = 0;
};

// The virtual radio on a thread of its own; every call goes through that thread.
class RadioThread
{
public:
    explicit RadioThread(const RadioOptions &options)
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        onThread([this, options] {
            m_radio = new VirtualRadio(options);
            m_started = m_radio->start(&m_error);
        });
    }
    ~RadioThread()
    {
        onThread([this] { delete m_radio; });
        m_thread.quit();
        m_thread.wait();
    }
    bool started() const { return m_started; }
    QString error() const { return m_error; }
    QString devicePath()
    {
        QString path;
        onThread([&] { path = m_radio->devicePath(); });
        return path;
    }
    // What crossed the cable since the last call.
    QList<TraceEntry> takeTrace()
    {
        QList<TraceEntry> trace;
        onThread([&] {
            trace = m_radio->trace();
            m_radio->clearTrace();
        });
        return trace;
    }

private:
    void onThread(const std::function<void()> &work)
    {
        QMetaObject::invokeMethod(&m_context, work, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context;
    VirtualRadio *m_radio = nullptr;
    bool m_started = false;
    QString m_error;
};

struct WireCount
{
    int fromProgram = 0;
    int fromRadio = 0;
    // The program's turns: from the radio's last byte to the program's next bytes.
    int turns = 0;
    double turnTotalMs = 0;
    double turnLongestMs = 0;
};

inline WireCount countWire(const QList<TraceEntry> &trace)
{
    WireCount c;
    const TraceEntry *lastRadio = nullptr;
    for (const TraceEntry &e : trace) {
        if (e.direction == TraceEntry::RadioToHost) {
            c.fromRadio += int(e.bytes.size());
            lastRadio = &e;
        } else if (e.direction == TraceEntry::HostToRadio) {
            c.fromProgram += int(e.bytes.size());
            if (lastRadio) {
                const double turn = e.ms - lastRadio->ms;
                ++c.turns;
                c.turnTotalMs += turn;
                c.turnLongestMs = qMax(c.turnLongestMs, turn);
                lastRadio = nullptr;
            }
        }
    }
    return c;
}


// The program's state with its settings, language files and backups in dir, and the
// image a clone benchmark writes.
inline RadioImage StartCloneBench(const QTemporaryDir &dir)
{
    AppPaths::setBaseDir(dir.path());
    return StartImage();
}
