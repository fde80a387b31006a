#include "link/readsession.h"
#include "image/models.h"

ReadSession::ReadSession(QObject *parent)
    : CloneSession(20, 51, parent)
{
    ReTime.setSingleShot(true);
    ReTime.setInterval(500);
    connect(&ReTime, &QTimer::timeout, this, [this] {
        setCanStartAttempt(true);
        startAttempt();
    });
}

bool ReadSession::openPort(const QString &portName)
{
    ReadCompleted = false;
    RetryAllowed = true;
    return CloneSession::openPort(portName);
}

// A restart that is still due must not reopen the exchange once the user has quit.
void ReadSession::cancel()
{
    ReTime.stop();
    CloneSession::cancel();
}

void ReadSession::startAttempt()
{
    ReadCompleted = false;
    beginAttempt();
    setProgress(0);
    setCanStartAttempt(false);
    after(450, [this] {
        RxCount = 0;
        m_line->discardQueues();
        after(50, [this] {
            arm(HeadTime);
            LinkState = Handshake;
            ExpectedCount = 1;
            RxCount = 0;
            if (!send(QByteArrayLiteral("PROGRAM"))) {
                startFailed();
                emit halted();
            }
        });
    });
}

void ReadSession::ProcessReply()
{
    switch (LinkState) {
    case Handshake:
        handshakeReply();
        break;
    case Ident:
        HeadTime.stop();
        if (ModelList.ByCode(takeRadioModelCode())) {
            LinkState = Transfer;
            BlockIndex = -1;
            sendAck();
        } else {
            // Every further byte from the radio repeats this, as it always has.
            ExpectedCount = 0;
            send(QByteArray(1, 'E'));
            emit failed(Failure::ModelNotKnown);
            emit halted();
        }
        break;
    case Transfer:
        ProcessTransferReply();
        break;
    default:
        break;
    }
}

void ReadSession::ProcessTransferReply()
{
    if (!AwaitingAck) {
        TryTime.stop();
        // A byte more than the reply holds (a stray byte that came with it) would shift
        // the block by one: such a reply is no reply, and the attempt ends as a time-out
        // ends it, with nothing stored.
        if (RxCount != ExpectedCount) {
            onTryTime();
            return;
        }
        if (BlockIndex >= 0 && BlockIndex < BlockCount)
            std::copy_n(RxBuffer.begin() + 4, 16, ReadBuffer.begin() + BlockIndex * 16);
        setProgress(progress() + 1);
        sendAck();
        return;
    }
    if (RxBuffer[0] != Ack)
        return;   // the time-out ends the attempt
    TryTime.stop();
    if (++BlockIndex == BlockCount) {
        ExpectedCount = 1;
        RxCount = 0;
        AwaitingAck = false;
        // Nothing the radio sends from here on belongs to this read.
        LinkState = Idle;
        if (!send(QByteArray(1, 'E'), [this] { finish(); }))
            onLineError();
        return;
    }
    const int address = BlockIndex * 16;
    ExpectedCount = 20;
    RxCount = 0;
    AwaitingAck = false;
    QByteArray request("R");
    request.append(char(address >> 8)).append(char(address & 0xFF)).append('\x10');
    if (!send(request, [this] { arm(TryTime); }))
        onLineError();
}

void ReadSession::finish()
{
    setProgress(ProgressMaximum);
    ReadCompleted = true;
    emit readCompleted(ReadBuffer, radioModelCode());
    arm(CloseTime);
}

void ReadSession::onTryTime()
{
    LinkState = Idle;
    if (ErrorShown)
        return;
    showError(Failure::ReplyTimeout);
    arm(CloseTime);
}

// The first line error after the port was opened restarts the read after a pause,
// silently.
void ReadSession::onLineError()
{
    m_line->discardQueues();
    LinkState = Idle;
    if (RetryAllowed) {
        ErrorShown = true;
        RetryAllowed = false;
        arm(ReTime);
    } else {
        arm(TryTime);
    }
}
