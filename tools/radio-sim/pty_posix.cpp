// Pseudo-terminals and termination signals on POSIX systems.
#include "pty.h"
#include <QObject>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Pairs the failed step with the text for errno, so it has to be called before anything else can
// change errno.
QString systemError(const QString &what)
{
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

// Marks fd close-on-exec so it does not survive into a program started by exec; only when asked
// does it also make reads and writes return at once instead of waiting.
bool setFlags(int fd, bool nonBlocking)
{
    if (::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0)
        return false;
    if (!nonBlocking)
        return true;
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Raw bytes both ways, no echo, no line editing, no signals; 2400 baud 8N2 as the
// radio's cable would be (a pseudo-terminal ignores the speed, the host sets its own).
bool makeRaw(int fd)
{
    termios tio;
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    // cfmakeraw already gives 8 data bits with no parity; CSTOPB adds the second stop bit, CREAD
    // enables the receiver and CLOCAL makes modem control lines not matter.
    tio.c_cflag |= CLOCAL | CREAD | CSTOPB;
    ::cfsetispeed(&tio, B2400);
    ::cfsetospeed(&tio, B2400);
    // VMIN 1 with VTIME 0: a blocking read waits for at least one byte, with no inter-byte timer.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

// The handler writes one end and the notifier made in callOnTerminationRequest reads the other;
// both stay -1 until the first call creates the pipe.
int g_signalPipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int)
{
    // Only an async-signal-safe write runs here. errno is saved because the interrupted code may
    // be about to read it. The write end does not block, so a full pipe just drops the byte while
    // a request is already pending.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

PseudoTerminal::~PseudoTerminal()
{
    close();
}

bool PseudoTerminal::open(QString *error)
{
    // Closing first lets open be called again on the same object without leaking the earlier pair;
    // fail closes whatever part was made before the error.
    close();
    const auto fail = [this, error](const QString &what) {
        if (error)
            *error = systemError(what);
        close();
        return false;
    };
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return fail(QStringLiteral("cannot create a pseudo-terminal"));
    // The slave cannot be opened until the master has been granted and unlocked.
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return fail(QStringLiteral("cannot unlock the pseudo-terminal"));
    const char *name = ::ptsname(m_master);
    if (!name)
        return fail(QStringLiteral("cannot name the pseudo-terminal"));
    m_slavePath = QString::fromLocal8Bit(name);
    if (!setFlags(m_master, true))
        return fail(QStringLiteral("cannot configure the pseudo-terminal"));
    // Opened blocking: the radio never reads this handle, it only holds it and applies tcflow to
    // it.
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0)
        return fail(QStringLiteral("cannot open %1").arg(m_slavePath));
    if (!setFlags(m_slave, false) || !makeRaw(m_master) || !makeRaw(m_slave))
        return fail(QStringLiteral("cannot put %1 in raw mode").arg(m_slavePath));
    return true;
}

void PseudoTerminal::close()
{
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = m_master = -1;
}

bool PseudoTerminal::readAvailable(QByteArray *into, QString *error)
{
    char buffer[4096];
    // Drains until the non-blocking master has nothing left; end of file counts as success, and
    // the caller keeps what came before it.
    while (m_master >= 0) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            into->append(buffer, int(n));
            continue;
        }
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        // No more data for now is the normal way out of the loop, not an error.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return true;
        if (error)
            *error = systemError(QStringLiteral("reading the pseudo-terminal"));
        return false;
    }
    return true;
}

qint64 PseudoTerminal::write(const char *data, qint64 size, QString *error)
{
    qint64 done = 0;
    // Stops at the first would-block and returns the partial count, so the caller keeps the rest
    // for later.
    while (m_master >= 0 && done < size) {
        const ssize_t n = ::write(m_master, data + done, size_t(size - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (error)
            *error = systemError(QStringLiteral("writing the pseudo-terminal"));
        return -1;
    }
    return done;
}

bool PseudoTerminal::holdHostOutput(bool hold, QString *error)
{
    // Works on the radio's own slave handle, which shares the line with the host's open port; it
    // fails once that handle is closed.
    if (m_slave < 0 || ::tcflow(m_slave, hold ? TCOOFF : TCOON) != 0) {
        if (error)
            *error = systemError(hold ? QStringLiteral("stopping the host's output")
                                      : QStringLiteral("starting the host's output again"));
        return false;
    }
    return true;
}

bool callOnTerminationRequest(QObject *context, std::function<void()> handler)
{
    // The pipe and the three handlers are set up once per process; later calls only add another
    // notifier on the same read end.
    if (g_signalPipe[0] < 0) {
        if (::pipe(g_signalPipe) != 0)
            return false;
        setFlags(g_signalPipe[0], true);
        setFlags(g_signalPipe[1], true);
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        // With SA_RESTART, system calls that the signal interrupts resume instead of failing with
        // EINTR.
        action.sa_flags = SA_RESTART;
        for (int sig : {SIGINT, SIGTERM, SIGHUP})
            ::sigaction(sig, &action, nullptr);
    }
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
        char buffer[16];
        // Empties the pipe, so several signals that arrive before the event loop runs lead to one
        // handler call and the notifier is not woken again by old bytes.
        while (::read(g_signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        handler();
    });
    return true;
}
