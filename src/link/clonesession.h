#pragma once
// What reading from and writing to the radio have in common: the line, the receive
// buffer with its 49-byte rule, the handshake and ident exchange, the time-outs and
// the waits of the clone protocol. The waits are timers of the same length, so the
// bytes and delays on the wire are the radio's while the event loop keeps running.
//
// A session says how an attempt ended through its signals; it shows nothing itself.
// The window program's dialogs and ze4k-cli turn a failure into the system's message,
// each its own way. Sessions share nothing, so several can run at once, each on its
// own port.
#include "link/line.h"
#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

class CloneSession : public QObject
{
    Q_OBJECT
public:
    enum State { Idle = 0, Handshake = 1, Ident = 2, Transfer = 3 };

    // Why an attempt ended without success.
    enum class Failure {
        PortNotOpened,   // the port cannot be opened, or nothing could be sent at the start
        NoAnswer,        // no reply to the handshake or the ident request
        ReplyTimeout,    // a block's reply or ACK did not come in time
        LineError,       // the device reported a fault (cable pulled, device gone)
        ModelNotKnown,   // the radio's model code is not in the model list
        OtherModel,      // writing: a model with another number of channels
        ForceRefused,    // writing: another model of the same size, and the caller said no
    };
    Q_ENUM(Failure)

    // The system's message for a failure, from the three texts of the caller's
    // language; empty for a refused force write, which the user decided himself.
    static QString failureMessage(Failure failure, const QString &portError, const QString &comError,
                                  const QString &modelError);
    static constexpr int BlockCount = 127;
    static constexpr int ProgressMaximum = 126;
    static constexpr quint8 Ack = 0x06;

    // Opens the port ("COMn" or a device path) for the attempts to come. On failure it
    // reports PortNotOpened and lingers; false.
    virtual bool openPort(const QString &portName);
    // Closes at once; nothing further is sent.
    virtual void cancel();

    int progress() const { return m_progress; }
    // Whether an attempt may start now.
    bool canStartAttempt() const { return m_canStart; }
    bool isPortOpen() const { return m_line->isOpen(); }
    // The port last opened, as it was given.
    const QString &portName() const { return m_portName; }
    // The model code of the radio's ident reply in this attempt; empty until it came.
    const QString &radioModelCode() const { return m_radioModelCode; }
    const Line &line() const { return *m_line; }
    // Puts another line in place of the serial port (before openPort); the session owns it.
    void setLine(Line *line);

    // Runs then once the bytes already queued are out, or after a second at most, unless
    // the session is cancelled first: a session that stopped may have just queued its
    // end byte, and its port is closed only once that is out.
    void whenOutputSent(std::function<void()> then);

signals:
    // The attempt failed; told once per attempt.
    void failed(CloneSession::Failure failure);
    void progressChanged(int position);
    void canStartAttemptChanged(bool canStart);
    // The 300 ms that follow a completed read or an attempt that failed for good are
    // over (the radio has taken the last byte, the user has read the message): a
    // window closes now.
    void lingerEnded();
    // The attempt has stopped where only the user can end it (a refused model, a
    // refused force question, a line error while writing, a failed start).
    void halted();

protected:
    // drainPollMs x drainMaxPolls bounds the wait for the transmit queue to empty.
    CloneSession(int drainPollMs, int drainMaxPolls, QObject *parent);

    virtual void ProcessReply() = 0;
    virtual void onLineError() = 0;
    virtual void onTryTime() = 0;

    // Runs step after ms milliseconds, unless the session was cancelled meanwhile.
    void after(int ms, std::function<void()> step);
    // Sends a frame; then runs afterDrained once the frame has left the transmit
    // queue (or the bound is reached), unless another frame was sent meanwhile.
    bool send(const QByteArray &frame, std::function<void()> afterDrained = {});
    // Starts a timer unless it is already running.
    static void arm(QTimer &timer);
    // Reports a failure unless one was reported in this attempt.
    void showError(Failure failure);
    void setProgress(int position);
    void setCanStartAttempt(bool canStart);

    // The parts of the exchange both directions share.
    void handshakeReply();
    void startFailed();
    void sendAck();
    // Takes the model code in bytes 1 to 4 of the ident reply as the radio's.
    const QString &takeRadioModelCode();
    // A new attempt: no failure told yet, no model code heard.
    void beginAttempt();

    // The state of the exchange.
    int LinkState = Idle;
    std::array<quint8, 51> RxBuffer{};
    int RxCount = 0;
    int ExpectedCount = 0;
    int BlockIndex = 0;
    bool AwaitingAck = false;
    bool ErrorShown = false;

    Line *m_line = nullptr;
    QTimer HeadTime;
    QTimer TryTime;
    QTimer CloseTime;

private:
    void onData();
    void onHeadTime();
    void pollDrain(quint64 token, qint64 startedMs, std::function<void()> then);
    void pollSent(int waitedMs, std::function<void()> then);

    const int m_drainBoundMs;
    quint64 m_generation = 0;
    quint64 m_frameToken = 0;
    int m_progress = 0;
    bool m_canStart = true;
    QString m_portName;
    QString m_radioModelCode;
};
