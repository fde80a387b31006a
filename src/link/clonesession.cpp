/*
 * Base of the clone sessions. It owns the line and three single-shot timers, collects received
 * bytes into RxBuffer and hands a reply to the subclass's ProcessReply once ExpectedCount bytes
 * are in. Deferred steps run through after, which drops any step queued before the last cancel by
 * comparing m_generation. send numbers each frame with m_frameToken, so only the newest frame's
 * drain wait carries on. A failure is emitted at most once until beginAttempt clears ErrorShown.
 */
#include "link/clonesession.h"
#include "link/serialline.h"
#include <QElapsedTimer>

namespace {

// One byte on the wire: start bit, 8 data bits, 2 stop bits at 2400 baud.
constexpr double ByteMs = 11.0 * 1000.0 / 2400.0;

qint64 nowMs()
{
    // One monotonic clock serves every session; it starts on first use.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

QString CloneSession::failureMessage(Failure failure, const QString &portError, const QString &comError,
                                     const QString &modelError)
{
    switch (failure) {
    case Failure::PortNotOpened: return portError;
    case Failure::ModelNotKnown:
    case Failure::OtherModel: return modelError;
    case Failure::ForceRefused: return QString();
    // NoAnswer, ReplyTimeout and LineError all use the communication text.
    default: return comError;
    }
}

CloneSession::CloneSession(int drainPollMs, int drainMaxPolls, QObject *parent)
    : QObject(parent), m_drainBoundMs(drainPollMs * drainMaxPolls)
{
    const auto setUp = [](QTimer &timer, int ms) {
        timer.setSingleShot(true);
        timer.setInterval(ms);
        timer.setTimerType(Qt::PreciseTimer);
    };
    // The timers allow 500 ms for a handshake or ident reply and 450 ms for a block reply or ACK,
    // and hold 300 ms before lingerEnded.
    setUp(HeadTime, 500);
    setUp(TryTime, 450);
    setUp(CloseTime, 300);
    connect(&HeadTime, &QTimer::timeout, this, &CloneSession::onHeadTime);
    connect(&TryTime, &QTimer::timeout, this, [this] { onTryTime(); });
    connect(&CloseTime, &QTimer::timeout, this, &CloneSession::lingerEnded);
    setLine(new SerialLine);
}

void CloneSession::setLine(Line *line)
{
    // Deleting the old line also drops its connections. setParent makes the session delete the new
    // line in turn.
    delete m_line;
    m_line = line;
    m_line->setParent(this);
    connect(m_line, &Line::dataAvailable, this, &CloneSession::onData);
    connect(m_line, &Line::lineError, this, [this] { onLineError(); });
}

bool CloneSession::openPort(const QString &portName)
{
    LinkState = Idle;
    m_portName = portName;
    if (m_line->open(portName))
        return true;
    showError(Failure::PortNotOpened);
    // Even a port that will not open waits the 300 ms before lingerEnded.
    arm(CloseTime);
    return false;
}

void CloneSession::cancel()
{
    // Raising both counters silences every pending after step and drain poll.
    ++m_generation;
    ++m_frameToken;
    HeadTime.stop();
    TryTime.stop();
    CloseTime.stop();
    LinkState = Idle;
    m_line->close();
}

void CloneSession::after(int ms, std::function<void()> step)
{
    const quint64 generation = m_generation;
    QTimer::singleShot(ms, Qt::PreciseTimer, this, [this, generation, step = std::move(step)] {
        if (generation == m_generation)
            step();
    });
}

void CloneSession::whenOutputSent(std::function<void()> then)
{
    pollSent(0, std::move(then));
}

void CloneSession::pollSent(int waitedMs, std::function<void()> then)
{
    constexpr int PollMs = 5, BoundMs = 1000;
    // Waiting stops at 1000 ms, or at once when the port is closed, so then runs in every case
    // except a cancel.
    if (!isPortOpen() || m_line->pendingOutput() == 0 || waitedMs >= BoundMs) {
        then();
        return;
    }
    after(PollMs, [this, waitedMs, then = std::move(then)] { pollSent(waitedMs + PollMs, then); });
}

bool CloneSession::send(const QByteArray &frame, std::function<void()> afterDrained)
{
    // The token is taken before writing, so even a failed write ends the drain wait of an earlier
    // frame.
    const quint64 token = ++m_frameToken;
    if (!m_line->write(frame))
        return false;
    if (afterDrained)
        pollDrain(token, nowMs(), std::move(afterDrained));
    return true;
}

// Looks at the transmit queue again when its bytes should have left the wire, so
// the time-out that follows starts close to the moment the frame is out.
void CloneSession::pollDrain(quint64 token, qint64 startedMs, std::function<void()> then)
{
    if (token != m_frameToken)
        return;
    const int pending = m_line->pendingOutput();
    const qint64 waited = nowMs() - startedMs;
    if (pending == 0 || waited >= m_drainBoundMs) {
        then();
        return;
    }
    // With 12 bytes pending, the next look comes after 12 × about 4.58 ms, or 54 ms, kept between
    // 1 ms and the time left to the bound.
    const int wait = qBound(1, int(pending * ByteMs), int(m_drainBoundMs - waited));
    after(wait, [this, token, startedMs, then = std::move(then)] { pollDrain(token, startedMs, then); });
}

void CloneSession::arm(QTimer &timer)
{
    // A running timer is not restarted, so later calls never push a time-out back.
    if (!timer.isActive())
        timer.start();
}

void CloneSession::showError(Failure failure)
{
    if (ErrorShown)
        return;
    ErrorShown = true;
    emit failed(failure);
}

void CloneSession::setProgress(int position)
{
    // The position is clamped to 0..126, and the signal fires only on a change.
    position = qBound(0, position, ProgressMaximum);
    if (position != m_progress) {
        m_progress = position;
        emit progressChanged(position);
    }
}

void CloneSession::setCanStartAttempt(bool canStart)
{
    if (canStart != m_canStart) {
        m_canStart = canStart;
        emit canStartAttemptChanged(canStart);
    }
}

// At most 49 bytes are kept; a reply is handled as soon as enough are there, and
// never once the buffer is full.
void CloneSession::onData()
{
    const QByteArray bytes = m_line->readAll();
    for (char b : bytes) {
        if (RxCount <= 48)
            RxBuffer[RxCount++] = quint8(b);
    }
    // The bytes.isEmpty() test keeps an empty read from handling the same reply a second time.
    if (!bytes.isEmpty() && RxCount >= ExpectedCount && RxCount <= 48)
        ProcessReply();
}

// The radio may send one byte before its ACK.
void CloneSession::handshakeReply()
{
    // An ACK in either of the first two bytes counts. Anything else leaves HeadTime running toward
    // its time-out.
    if (RxBuffer[0] != Ack && RxBuffer[1] != Ack)
        return;
    AwaitingAck = false;
    HeadTime.stop();
    LinkState = Ident;
    // The ident reply is 16 bytes. The 0x02 request goes out 5 ms later, and HeadTime is armed
    // again only once that byte has drained.
    ExpectedCount = 16;
    RxCount = 0;
    after(5, [this] {
        if (!send(QByteArray(1, '\x02'), [this] { arm(HeadTime); }))
            onLineError();
    });
}

// A start that could not send: say so; the attempt halts there.
void CloneSession::startFailed()
{
    HeadTime.stop();
    LinkState = Idle;
    showError(Failure::PortNotOpened);
}

void CloneSession::sendAck()
{
    AwaitingAck = true;
    ExpectedCount = 1;
    RxCount = 0;
    // TryTime starts only after the ACK has left the transmit queue.
    if (!send(QByteArray(1, char(Ack)), [this] { arm(TryTime); }))
        onLineError();
}

const QString &CloneSession::takeRadioModelCode()
{
    m_radioModelCode.clear();
    // Each of bytes 1 to 4 becomes one character by its code, so the bytes '4', 'k', '4', '5' give
    // "4k45".
    for (int i = 1; i <= 4; ++i)
        m_radioModelCode += QChar(ushort(RxBuffer[i]));
    return m_radioModelCode;
}

void CloneSession::beginAttempt()
{
    LinkState = Idle;
    ErrorShown = false;
    m_radioModelCode.clear();
}

void CloneSession::onHeadTime()
{
    LinkState = Idle;
    if (ErrorShown)
        return;
    // The radio software waits a moment before it tells the user.
    after(2500, [this] {
        if (ErrorShown)
            return;
        showError(Failure::NoAnswer);
        arm(CloseTime);
    });
}
