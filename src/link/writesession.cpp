/*
 * Writes a copy of a radio image to the radio over the clone link, driven by the replies it gets.
 * startAttempt copies the image and schedules StartExchange, which clears the line and sends the
 * handshake text one byte at a time. ProcessReply dispatches each reply on LinkState: the
 * handshake reply goes to handshakeReply, the ident reply is checked against the image's model,
 * and in Transfer each ACK releases the next 16-byte block. A radio of another model with the same
 * channel count waits on answerForce. After the last block 'E' is sent and finish reports success;
 * time-outs and line errors end the attempt instead.
 */
#include "link/writesession.h"
#include "image/image.h"
#include "image/models.h"

namespace {
const char HandshakeText[] = "PROGRAM";
constexpr int HandshakeLength = 7;
}

WriteSession::WriteSession(QObject *parent)
    : CloneSession(50, 101, parent)
{
}

void WriteSession::startAttempt(const RadioImage &image)
{
    // The session works on its own copy, so the ident block refresh and the later write-time stamp
    // never reach the caller's image.
    m_image = image;
    RefreshIdentBlock(m_image);
    // Clears a force question left from an earlier attempt, so a late answerForce cannot act on
    // this one.
    m_forceAsked = false;
    m_blocksWritten = 0;
    setCanStartAttempt(false);
    // Until StartExchange runs 450 ms later, no further attempt can be started.
    after(450, [this] { StartExchange(); });
}

void WriteSession::StartExchange()
{
    beginAttempt();
    m_blocksWritten = 0;
    setProgress(0);
    m_line->discardQueues();
    setCanStartAttempt(false);
    RxCount = 0;
    after(50, [this] {
        // HeadTime is stopped only when the ident reply arrives, so it bounds the whole span from
        // the first handshake byte to the radio's ident.
        arm(HeadTime);
        LinkState = Handshake;
        ExpectedCount = 1;
        sendHandshakeByte(0);
    });
}

// The handshake goes out one byte at a time, 2 ms apart.
void WriteSession::sendHandshakeByte(int index)
{
    // A byte that cannot be sent ends the attempt before the radio has been reached.
    if (!send(QByteArray(1, HandshakeText[index]))) {
        startFailed();
        halt();
        return;
    }
    // Index runs 0 to 6: after byte 6, 7 < 7 fails and no further byte is scheduled.
    if (index + 1 < HandshakeLength)
        after(2, [this, index] { sendHandshakeByte(index + 1); });
}

WriteSession::IdentCheck WriteSession::CheckIdent() const
{
    // The radio's reported code must name a known model, and the image must have a current model;
    // otherwise the result is ModelUnknown.
    const TMacType *radio = ModelList.ByCode(radioModelCode());
    const TMacType *current = m_image.CurrentModel;
    if (!radio || !current)
        return ModelUnknown;
    if (radio->code() == current->code())
        return SameModel;
    // For example, two known models with different codes and equal channel counts give
    // OtherModelSameSize; unequal counts give ModelRefused.
    return radio->channelCount() == current->channelCount() ? OtherModelSameSize : ModelRefused;
}

void WriteSession::ProcessReply()
{
    switch (LinkState) {
    case Handshake:
        handshakeReply();
        break;
    case Ident:
        HeadTime.stop();
        takeRadioModelCode();
        switch (const IdentCheck check = CheckIdent()) {
        case ModelRefused:
        case ModelUnknown:
            // No reply is expected to the 'E', which lets the radio go; CloseTime then ends the
            // session.
            ExpectedCount = 0;
            send(QByteArray(1, 'E'));
            emit failed(check == ModelUnknown ? Failure::ModelNotKnown : Failure::OtherModel);
            arm(CloseTime);
            break;
        case SameModel:
            beginTransfer();
            break;
        case OtherModelSameSize:
            // LinkState stays Ident while the caller decides; answerForce checks both this flag
            // and that state.
            m_forceAsked = true;
            emit forceRequested();
            break;
        }
        break;
    case Transfer:
        ProcessTransferReply();
        break;
    default:
        break;
    }
}

void WriteSession::answerForce(bool yes)
{
    // The answer counts only while its question is pending; after a time-out LinkState is Idle and
    // the answer is dropped.
    if (!m_forceAsked || LinkState != Ident)
        return;
    m_forceAsked = false;
    if (yes) {
        beginTransfer();
        return;
    }
    // Nothing more is sent: the radio stays in programming mode.
    emit failed(Failure::ForceRefused);
    halt();
}

// The attempt stops where it is, the radio as it is; another attempt may start.
void WriteSession::halt()
{
    setCanStartAttempt(true);
    emit halted();
}

void WriteSession::beginTransfer()
{
    StampWriteTime(m_image);
    emit writeTimeStamped(m_image);
    LinkState = Transfer;
    // Starting at -1 makes the first ACK, which answers the host's ACK, advance to block 0 without
    // counting a written block.
    BlockIndex = -1;
    sendAck();
}

void WriteSession::ProcessTransferReply()
{
    // Anything but an ACK is left to TryTime.
    if (RxBuffer[0] != Ack)
        return;   // the time-out ends the attempt
    TryTime.stop();
    // The first ACK of the transfer answers the host's ACK; each later one, a block.
    if (BlockIndex >= 0)
        m_blocksWritten = BlockIndex + 1;
    // Once BlockIndex reaches BlockCount, every block has been acknowledged; finish runs only
    // after the 'E' has been sent.
    if (++BlockIndex == BlockCount) {
        ExpectedCount = 1;
        RxCount = 0;
        LinkState = Idle;
        if (!send(QByteArray(1, 'E'), [this] { finish(); }))
            onLineError();
        return;
    }
    // For example, block 5 gives address 80, so the frame is 'W', 0x00, 0x50, 0x10 and then image
    // bytes 80 to 95; 0x10 is the 16-byte length. The image must hold BlockCount * 16 bytes.
    const int address = BlockIndex * 16;
    QByteArray frame("W");
    frame.append(char(address >> 8)).append(char(address & 0xFF)).append('\x10');
    frame.append(reinterpret_cast<const char *>(m_image.Bytes.data()) + address, 16);
    ExpectedCount = 1;
    RxCount = 0;
    // The reply timer is armed only once the frame has gone out, so the time spent sending does
    // not count against the radio.
    if (!send(frame, [this] { arm(TryTime); })) {
        onLineError();
        return;
    }
    setProgress(progress() + 1);
}

void WriteSession::finish()
{
    // Observers of written see the full bar; it drops back to 0 before writeCompleted.
    setProgress(ProgressMaximum);
    emit written();
    setProgress(0);
    setCanStartAttempt(true);
    emit writeCompleted();
}

void WriteSession::onTryTime()
{
    // With LinkState Idle, a reply that arrives late falls through to the default branch of
    // ProcessReply.
    LinkState = Idle;
    if (ErrorShown)
        return;
    setCanStartAttempt(true);
    showError(Failure::ReplyTimeout);
    arm(CloseTime);
}

// The write stops where it is. The block whose sending failed is dropped, so that it
// cannot reach the radio when the line recovers.
void WriteSession::onLineError()
{
    m_line->discardQueues();
    LinkState = Idle;
    if (!ErrorShown) {
        showError(Failure::LineError);
        halt();
    }
}
