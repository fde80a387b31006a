/*
 * Plays the radio's side of the clone protocol over a pseudo-terminal. Host bytes arrive through a
 * read notifier in onReadable and are fed at once or, when paced, queued with the time each would
 * finish arriving and released by a timer. feed assembles them into the handshake, single-byte
 * commands and fixed-length read and write frames, and each protocol handler replies through
 * answer, which applies the configured faults. Replies pass through an ordered queue released on
 * time by pumpOutput, then through m_unwritten to the master, where a write notifier waits for
 * room. closeDevice resets all per-connection state, and record logs every exchange.
 */
#include "virtualradio.h"
#include "pty.h"
#include "radiodatafile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <algorithm>
#include <cstdio>

namespace {

constexpr char Ack = 0x06;
constexpr char Nak = 0x15;
constexpr char IdentRequest = 0x02;
constexpr char ReadCommand = 'R';
constexpr char WriteCommand = 'W';
constexpr char EndCommand = 'E';
constexpr char Handshake[] = "PROGRAM";
constexpr int HandshakeLength = 7;
constexpr int ReadFrameLength = 4;       // 'R', address high, low, length
constexpr int WriteFrameLength = 4 + 16; // 'W', address high, low, length, data
constexpr char StrayByte = 0x00;
// 5 ms, kept in nanoseconds like every time in this class.
constexpr qint64 StraySeparationNs = 5 * 1000 * 1000;
// How long the host's output stays stopped after the answer that comes with a line
// error. The host writes its next frame as soon as that answer is in, well within
// this time, and gets the error; a host that restarts later finds the line working.
constexpr int LineErrorHoldMs = 400;

// The ident block in memory: 1904 is block 119 of 16 bytes, and the ident reply carries the 11
// bytes that start at offset 1909.
constexpr int IdentBlockOffset = 1904;   // 'P', model code, band code, 0, 0, limits
constexpr int DefaultBandCode = 0xF5;
constexpr QLatin1String DefaultModel("4k45");

QByteArray hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toUpper();
}

} // namespace

// Time in milliseconds, 10 wide with 3 decimals, then the direction's label; notes show as text,
// bytes as upper-case hex.
QString TraceEntry::toString() const
{
    static const char *const arrows[] = {"host> ", "radio>", "note  "};
    const QString what = direction == Note ? QString::fromUtf8(bytes) : QString::fromLatin1(hex(bytes));
    return QStringLiteral("%1  %2 %3").arg(ms, 10, 'f', 3).arg(QLatin1String(arrows[direction]), what);
}

VirtualRadio::VirtualRadio(const RadioOptions &options, QObject *parent)
    : QObject(parent), m_options(options), m_blocksRead(BlockCount), m_blocksWritten(BlockCount)
{
    // Registered so that TraceEntry can travel through queued connections to traced.
    qRegisterMetaType<TraceEntry>();
    m_clock.start();
    // Model until start: the given code, else "4k45"; start swaps in the image file's model when
    // no code was given.
    m_modelCode = m_options.modelCode.isEmpty() ? QByteArray(DefaultModel.data(), DefaultModel.size())
                                                : m_options.modelCode;
    m_memory = defaultMemory(m_modelCode);
    // One struck flag per configured step, in the same order, so strikes can tell which entries
    // have already fired.
    m_silentStruck = QList<bool>(m_options.faults.silentAt.size(), false);
    m_wrongStruck = QList<bool>(m_options.faults.wrongAckAt.size(), false);
    m_strayBeforeStruck = QList<bool>(m_options.faults.strayBeforeAt.size(), false);
    m_lineErrorStruck = QList<bool>(m_options.faults.lineErrorAt.size(), false);
    // Single-shot precise timers, each re-armed for the exact next due time instead of ticking.
    for (QTimer *timer : {&m_incomingTimer, &m_outgoingTimer, &m_releaseTimer}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(&m_incomingTimer, &QTimer::timeout, this, &VirtualRadio::processDueBytes);
    connect(&m_outgoingTimer, &QTimer::timeout, this, &VirtualRadio::pumpOutput);
    connect(&m_releaseTimer, &QTimer::timeout, this, &VirtualRadio::releaseHostOutput);
}

VirtualRadio::~VirtualRadio()
{
    stop();
}

// Blank memory is all 0xFF except the ident block: 'P', the model code padded or cut to four
// characters ("ab" becomes "ab  "), the default band code, then two zero bytes.
QByteArray VirtualRadio::defaultMemory(const QByteArray &modelCode)
{
    QByteArray memory(MemorySize, char(0xFF));
    memory[IdentBlockOffset] = 'P';
    const QByteArray code = (modelCode + QByteArray(4, ' ')).left(4);
    memory.replace(IdentBlockOffset + 1, 4, code);
    memory[IdentBlockOffset + 5] = char(DefaultBandCode);
    memory[IdentBlockOffset + 6] = 0;
    memory[IdentBlockOffset + 7] = 0;
    return memory;
}

void VirtualRadio::setMemory(const QByteArray &bytes)
{
    // Longer input is cut and shorter input padded with 0xFF, so memory always holds exactly
    // MemorySize bytes.
    m_memory = bytes.left(MemorySize);
    m_memory.append(QByteArray(MemorySize - m_memory.size(), char(0xFF)));
}

bool VirtualRadio::start(QString *error)
{
    // Closes any earlier device and link first. A failed image load returns before m_memory is
    // touched, so the earlier memory stays.
    stop();
    if (!m_options.imagePath.isEmpty()) {
        QByteArray memory, fileModel;
        if (!RadioDataFile::load(m_options.imagePath, MemorySize, &memory, &fileModel, error))
            return false;
        m_memory = memory;
        if (m_options.modelCode.isEmpty())
            m_modelCode = fileModel;
    }

    // Notifiers are made only once the pair is open; on failure the pseudo-terminal is dropped, so
    // isOpen stays false.
    m_pty = std::make_unique<PseudoTerminal>();
    if (!m_pty->open(error)) {
        m_pty.reset();
        return false;
    }
    m_readNotifier = new QSocketNotifier(m_pty->masterHandle(), QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &VirtualRadio::onReadable);
    m_writeNotifier = new QSocketNotifier(m_pty->masterHandle(), QSocketNotifier::Write, this);
    // Off until a write leaves bytes behind; a master with room would otherwise wake the loop
    // constantly.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &VirtualRadio::flushUnwritten);

    if (!m_options.linkPath.isEmpty()) {
        const QFileInfo existing(m_options.linkPath);
        // An existing symbolic link is replaced wherever it points, but a real file or directory
        // at that path is never touched and start fails.
        if (existing.isSymLink()) {
            QFile::remove(m_options.linkPath);
        } else if (existing.exists()) {
            if (error)
                *error = QStringLiteral("%1 exists and is not a symbolic link")
                             .arg(QDir::toNativeSeparators(m_options.linkPath));
            stop();
            return false;
        }
        if (!QFile::link(devicePath(), m_options.linkPath)) {
            if (error)
                *error = QStringLiteral("cannot make the link %1").arg(QDir::toNativeSeparators(m_options.linkPath));
            stop();
            return false;
        }
        m_linkMade = m_options.linkPath;
        // The target is kept so that stop removes the link only while it still points at this
        // device.
        m_linkTarget = devicePath();
    }
    note(QStringLiteral("listening on %1 as model %2").arg(devicePath(), QString::fromLatin1(m_modelCode)));
    return true;
}

void VirtualRadio::stop()
{
    // An empty reason means this closing neither adds a note nor emits cablePulled.
    if (m_pty)
        closeDevice(QString());
    if (!m_linkMade.isEmpty()) {
        // Only our own link goes: someone may have pointed it elsewhere meanwhile.
        const QFileInfo link(m_linkMade);
        if (link.isSymLink() && link.symLinkTarget() == m_linkTarget)
            QFile::remove(m_linkMade);
        m_linkMade.clear();
        m_linkTarget.clear();
    }
}

void VirtualRadio::closeDevice(const QString &why)
{
    // This may run inside a notifier's own signal: they go later, switched off now.
    for (QSocketNotifier *notifier : {m_readNotifier, m_writeNotifier}) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    m_readNotifier = m_writeNotifier = nullptr;
    m_incomingTimer.stop();
    m_outgoingTimer.stop();
    m_releaseTimer.stop();
    m_hostOutputHeld = false;
    // Every queue and partial frame is dropped and the handshake match reset, so the next device
    // starts with no half-read frame and no pending answers.
    m_incoming.clear();
    m_outgoing.clear();
    m_unwritten.clear();
    m_frameLength = 0;
    m_frame.clear();
    m_handshakeMatched = 0;
    // Programming mode ends too; the block bitmaps and write count wait for the next handshake to
    // reset them.
    m_programming = false;
    if (m_pty)
        m_pty->close();
    m_pty.reset();
    if (!why.isEmpty()) {
        note(why);
        emit cablePulled();
    }
}

bool VirtualRadio::isOpen() const
{
    return m_pty && m_pty->isOpen();
}

QString VirtualRadio::devicePath() const
{
    return m_pty ? m_pty->slavePath() : QString();
}

// Joins the bytes of every kept entry in one direction; empty when keepTrace is off.
QByteArray VirtualRadio::tracedBytes(TraceEntry::Direction direction) const
{
    QByteArray all;
    for (const TraceEntry &entry : m_trace) {
        if (entry.direction == direction)
            all += entry.bytes;
    }
    return all;
}

// Each entry goes to the kept list only with keepTrace and to stderr only with printTrace, but the
// traced signal always fires.
void VirtualRadio::record(TraceEntry::Direction direction, const QByteArray &bytes, qint64 atNs)
{
    TraceEntry entry;
    entry.direction = direction;
    entry.ms = double(atNs) / 1e6;
    entry.bytes = bytes;
    if (m_options.keepTrace)
        m_trace.append(entry);
    if (m_options.printTrace) {
        std::fprintf(stderr, "%s%s\n", qPrintable(m_options.traceName), qPrintable(entry.toString()));
        std::fflush(stderr);
    }
    emit traced(entry);
}

void VirtualRadio::note(const QString &text)
{
    record(TraceEntry::Note, text.toUtf8(), nowNs());
}

// --- receiving ---------------------------------------------------------------

void VirtualRadio::onReadable()
{
    QByteArray chunk;
    QString error;
    // Bytes read before an error are still recorded; the error then closes the device with itself
    // as reason, which emits cablePulled.
    const bool ok = m_pty->readAvailable(&chunk, &error);
    const qint64 now = nowNs();
    if (!chunk.isEmpty())
        record(TraceEntry::HostToRadio, chunk, now);
    if (!ok) {
        closeDevice(error);
        return;
    }
    // Unpaced, each byte is fed at once with its reaction time set to now, and the loop stops if a
    // reply pulled the cable.
    if (!m_options.wire) {
        for (char byte : std::as_const(chunk)) {
            if (!isOpen())
                return;
            m_reactionNs = nowNs();
            feed(quint8(byte));
        }
        return;
    }
    // Each byte finishes arriving one byte time after it started, and it cannot start
    // before the one ahead of it has finished.
    for (char byte : std::as_const(chunk)) {
        // If three bytes are read at once at time t on an idle line, they finish at t plus one,
        // two and three byte times; a byte read long after the last one finishes one byte time
        // after now.
        m_hostLineFreeNs = std::max(now, m_hostLineFreeNs) + WireByteNs;
        m_incoming.push_back({quint8(byte), m_hostLineFreeNs});
    }
    processDueBytes();
}

void VirtualRadio::processDueBytes()
{
    // Checks isOpen on every pass, because feed can pull the cable partway through the queue.
    while (!m_incoming.empty() && isOpen()) {
        const qint64 now = nowNs();
        if (m_incoming.front().dueNs > now) {
            arm(m_incomingTimer, m_incoming.front().dueNs, now);
            return;
        }
        // The radio reacts the moment the byte has arrived, however late the timer woke us:
        // so the lateness of one wake-up does not add to the time of the whole exchange.
        const quint8 byte = m_incoming.front().byte;
        m_reactionNs = m_incoming.front().dueNs;
        m_incoming.pop_front();
        feed(byte);
    }
}

void VirtualRadio::feed(quint8 byte)
{
    const char c = char(byte);
    // Inside a frame every byte is data, even one that looks like a command or the handshake; the
    // complete frame is dispatched by its first byte.
    if (m_frameLength > 0) {
        m_frame.append(c);
        if (m_frame.size() < m_frameLength)
            return;
        const QByteArray frame = m_frame;
        m_frame.clear();
        m_frameLength = 0;
        if (frame.at(0) == ReadCommand)
            onReadRequest(frame);
        else
            onWriteFrame(frame);
        return;
    }

    // "PROGRAM" is recognised at any time between frames, so that a host that starts
    // over finds the radio ready.
    if (c == Handshake[m_handshakeMatched]) {
        if (++m_handshakeMatched == HandshakeLength) {
            m_handshakeMatched = 0;
            onHandshake();
        }
        return;
    }
    // On a mismatch the match restarts, counting the byte as a first character when it is 'P', so
    // "PPROGRAM" still matches.
    m_handshakeMatched = c == Handshake[0] ? 1 : 0;
    // A 'P' that may start the handshake never reaches the switch, and outside programming mode
    // only the handshake is heard.
    if (m_handshakeMatched || !m_programming)
        return;

    switch (c) {
    case IdentRequest:
        onIdentRequest();
        break;
    case Ack:
        onHostAck();
        break;
    case ReadCommand:
        m_frame = QByteArray(1, c);
        m_frameLength = ReadFrameLength;
        break;
    case WriteCommand:
        m_frame = QByteArray(1, c);
        m_frameLength = WriteFrameLength;
        break;
    case EndCommand:
        onEnd();
        break;
    default:
        break;  // line noise between frames
    }
}

// --- the protocol ------------------------------------------------------------

void VirtualRadio::onHandshake()
{
    const RadioStep step{RadioStep::Handshake, -1};
    if (pullCableAt(step))
        return;
    // The stray byte is queued ahead of the ACK with the same reaction time, so it leaves first.
    if (m_options.faults.strayByte && (!m_strayStruck || m_options.faults.repeat)) {
        m_strayStruck = true;
        note(QStringLiteral("stray byte before the handshake ACK"));
        enqueue(QByteArray(1, StrayByte), m_reactionNs);
    }
    if (!answer(step, QByteArray(1, Ack), true))
        return;  // a radio that did not hear the handshake stays out of programming mode
    m_programming = true;
    m_last = LastAnswer::None;
    // Each session starts with no blocks seen, so onEnd judges only what happened since this
    // handshake.
    m_blocksRead.fill(false);
    m_blocksWritten.fill(false);
    m_writeFrames = 0;
    emit programmingModeEntered();
}

void VirtualRadio::onIdentRequest()
{
    const RadioStep step{RadioStep::Ident, -1};
    if (pullCableAt(step))
        return;
    // 16 bytes for a four-character model: 'P', the model code, then the 11 memory bytes that
    // follow the model field in the ident block.
    QByteArray reply = QByteArray(1, 'P') + m_modelCode;
    reply += m_memory.mid(IdentBlockOffset + 5, 11);
    // Remembers that an ident went out, so the host's next ACK is the Ack step; if the radio
    // stayed silent, nothing is remembered.
    m_last = answer(step, reply, false) ? LastAnswer::Ident : LastAnswer::None;
}

void VirtualRadio::onHostAck()
{
    // The host's ACK is the ReadAck of the block just sent only right after a read reply; m_last
    // is cleared next, so a second ACK in a row is a plain Ack.
    const RadioStep step = m_last == LastAnswer::ReadReply ? RadioStep{RadioStep::ReadAck, m_lastBlock}
                                                          : RadioStep{RadioStep::Ack, -1};
    m_last = LastAnswer::None;
    if (pullCableAt(step))
        return;
    answer(step, QByteArray(1, Ack), true);
}

void VirtualRadio::onReadRequest(const QByteArray &frame)
{
    // The length byte is always 16 with this radio; blocks are 16 bytes whatever it says.
    const int address = quint8(frame.at(1)) * 256 + quint8(frame.at(2));
    const int block = address / BlockSize;
    const RadioStep step{RadioStep::Read, block};
    m_last = LastAnswer::None;
    if (pullCableAt(step))
        return;
    QByteArray data = m_memory.mid(address, BlockSize);
    // Reads past the end of memory are padded with 0xFF to a full block.
    data.append(QByteArray(BlockSize - data.size(), char(0xFF)));
    // The reply is 'W', the request's address and length bytes echoed, then the 16 data bytes: 20
    // bytes in all.
    const QByteArray reply = QByteArray(1, WriteCommand) + frame.mid(1, 3) + data;
    if (answer(step, reply, false)) {
        m_last = LastAnswer::ReadReply;
        m_lastBlock = block;
        // Only aligned reads of the radio's blocks count towards a complete read.
        if (address % BlockSize == 0 && block < BlockCount)
            m_blocksRead.setBit(block);
    }
}

void VirtualRadio::onWriteFrame(const QByteArray &frame)
{
    const int address = quint8(frame.at(1)) * 256 + quint8(frame.at(2));
    const int block = address / BlockSize;
    const RadioStep step{RadioStep::Write, block};
    m_last = LastAnswer::None;
    if (pullCableAt(step))
        return;
    // A frame near the end stores only what fits: at MemorySize - 4 only 4 bytes; at or past the
    // end nothing, yet the frame is still acknowledged.
    const int stored = std::min(BlockSize, MemorySize - address);
    if (stored > 0)
        m_memory.replace(address, stored, frame.mid(4, stored));
    if (m_options.faults.wrongBitBlock == block && stored > 0) {
        // A failing memory cell: the block keeps one bit wrong, and the radio says nothing.
        m_memory[address] = char(m_memory.at(address) ^ 0x01);
        note(QStringLiteral("block %1 stored with a wrong bit").arg(block));
    }
    if (address % BlockSize == 0 && block < BlockCount)
        m_blocksWritten.setBit(block);
    // Counts every frame, aligned or not; onEnd calls a session a write only when at least one
    // frame came.
    ++m_writeFrames;
    answer(step, QByteArray(1, Ack), true);
}

void VirtualRadio::onEnd()
{
    m_programming = false;
    m_last = LastAnswer::None;
    Session session = Session::Incomplete;
    // A write needs every block written since the handshake, and failing that a read needs every
    // block read; when both are complete, the session counts as a write.
    if (m_writeFrames > 0 && m_blocksWritten.count(true) == BlockCount)
        session = Session::Write;
    else if (m_blocksRead.count(true) == BlockCount)
        session = Session::Read;
    static const char *const names[] = {"incomplete", "read", "write"};
    note(QStringLiteral("end of programming mode: %1").arg(QLatin1String(names[int(session)])));
    m_blocksRead.fill(false);
    m_blocksWritten.fill(false);
    m_writeFrames = 0;

    // writeCompleted comes before the save is tried, and sessionEnded comes last in every case.
    if (session == Session::Write) {
        emit writeCompleted();
        if (!m_options.savePath.isEmpty()) {
            QString error;
            if (RadioDataFile::save(m_options.savePath, m_memory, m_modelCode, &error)) {
                note(QStringLiteral("saved %1").arg(m_options.savePath));
                emit memorySaved(m_options.savePath);
            } else {
                note(error);
                emit saveFailed(error);
            }
        }
    }
    emit sessionEnded(session);
}

// --- faults ------------------------------------------------------------------

bool VirtualRadio::pullCableAt(const RadioStep &step)
{
    // There is no struck flag here: the pull happens every time its step comes, whether or not
    // repeat is set.
    const auto &at = m_options.faults.cablePullAt;
    if (!at || !at->covers(step))
        return false;
    closeDevice(QStringLiteral("cable pulled at %1").arg(step.toString()));
    return true;
}

// The answer at this step goes out as usual; the host's next write fails.
void VirtualRadio::holdHostOutput(const RadioStep &step)
{
    QString error;
    // If the hold cannot be applied, only a note is written, the flag stays clear and the answer
    // goes out as usual.
    if (!m_pty->holdHostOutput(true, &error)) {
        note(error);
        return;
    }
    note(QStringLiteral("line error after %1: the host's next write fails").arg(step.toString()));
    m_hostOutputHeld = true;
}

void VirtualRadio::releaseHostOutput()
{
    // Does nothing after the device has closed, because closeDevice has already cleared the hold.
    if (!m_hostOutputHeld || !isOpen())
        return;
    m_hostOutputHeld = false;
    QString error;
    if (m_pty->holdHostOutput(false, &error))
        note(QStringLiteral("the line works again"));
    else
        note(error);
}

// Fires the first covering entry that has not fired yet (any covering entry under repeat) and
// marks it, so by default each entry fires once.
bool VirtualRadio::strikes(const QList<RadioStep> &at, QList<bool> &struck, const RadioStep &step)
{
    for (int i = 0; i < at.size(); ++i) {
        if (at.at(i).covers(step) && (!struck.at(i) || m_options.faults.repeat)) {
            struck[i] = true;
            return true;
        }
    }
    return false;
}

// Sends the answer for a step, spoiled as the faults say. False when nothing was sent.
bool VirtualRadio::answer(const RadioStep &step, QByteArray reply, bool isAck)
{
    const RadioFaults &faults = m_options.faults;
    // Silence comes before every other fault: nothing is queued, and the other faults' entries for
    // this step stay unspent.
    if (strikes(faults.silentAt, m_silentStruck, step)) {
        note(QStringLiteral("silent at %1").arg(step.toString()));
        return false;
    }
    bool oneWrite = false;
    // A wrong answer replaces the reply with NAK, and the burst then does not apply at this step.
    if (strikes(faults.wrongAckAt, m_wrongStruck, step)) {
        note(QStringLiteral("wrong answer at %1").arg(step.toString()));
        reply = QByteArray(1, Nak);
    } else if (step.kind == RadioStep::Ident && faults.burstBytes > 0 && (!m_burstStruck || faults.repeat)) {
        m_burstStruck = true;
        note(QStringLiteral("ident answered with %1 bytes").arg(faults.burstBytes));
        reply = reply.left(faults.burstBytes);
        // A burst of 20 with the 16-byte ident reply sends the reply plus four 0xFF bytes in one
        // write.
        reply.append(QByteArray(faults.burstBytes - reply.size(), char(0xFF)));
        oneWrite = true;
    }
    // Answers are timed from when the byte that caused them arrived, not from now.
    qint64 notBefore = m_reactionNs;
    if (strikes(faults.strayBeforeAt, m_strayBeforeStruck, step)) {
        if (faults.straySeparate) {
            // On its own, and the answer a few milliseconds later: the host takes the
            // stray byte in before the answer comes.
            note(QStringLiteral("stray byte alone before %1").arg(step.toString()));
            enqueue(QByteArray(1, StrayByte), notBefore);
            notBefore += StraySeparationNs;
        } else {
            note(QStringLiteral("stray byte before %1, in the same write").arg(step.toString()));
            reply.prepend(StrayByte);
            oneWrite = true;
        }
    }
    if (faults.lateMs > 0) {
        bool late = false;
        // With no step given, every ACK is late every time; with a step, only that step is late,
        // once unless repeat is set.
        if (!faults.lateAt) {
            late = isAck;
        } else if (faults.lateAt->covers(step) && (!m_lateStruck || faults.repeat)) {
            m_lateStruck = true;
            late = true;
        }
        if (late) {
            note(QStringLiteral("answering %1 ms late at %2").arg(faults.lateMs).arg(step.toString()));
            notBefore += qint64(faults.lateMs) * 1000000;
        }
    }
    // The hold starts before the answer is even queued; writeToCable starts its release timer once
    // the last queued answer has left.
    if (strikes(faults.lineErrorAt, m_lineErrorStruck, step))
        holdHostOutput(step);
    enqueue(reply, notBefore, oneWrite);
    return true;
}

// --- sending -----------------------------------------------------------------

void VirtualRadio::enqueue(const QByteArray &bytes, qint64 notBeforeNs, bool oneWrite)
{
    Outgoing out;
    out.bytes = bytes;
    out.notBeforeNs = notBeforeNs;
    out.oneWrite = oneWrite;
    m_outgoing.push_back(out);
    // Pumped at once, so an answer that is already due leaves in this call.
    pumpOutput();
}

// Answers leave in order. Unpaced, each goes out whole as soon as its time has come;
// paced, each byte is handed to the host when its last stop bit would have arrived.
void VirtualRadio::pumpOutput()
{
    while (!m_outgoing.empty() && isOpen()) {
        Outgoing &out = m_outgoing.front();
        const qint64 now = nowNs();
        if (!m_options.wire) {
            if (out.notBeforeNs > now) {
                arm(m_outgoingTimer, out.notBeforeNs, now);
                return;
            }
            const QByteArray bytes = out.bytes;
            m_outgoing.pop_front();
            writeToCable(bytes);
            continue;
        }
        // Paced, a byte cannot start before its own time or before the line is free, and it is
        // handed over one byte time later: an ACK due at t on a free line leaves at t plus
        // WireByteNs.
        const qint64 end = std::max(out.notBeforeNs, m_radioLineFreeNs) + WireByteNs;
        if (end > now) {
            arm(m_outgoingTimer, end, now);
            return;
        }
        if (out.oneWrite) {
            // A burst leaves at once and keeps the line busy for as long as it would take.
            const QByteArray bytes = out.bytes;
            // A burst of n bytes is written whole when its first byte would end, and the line
            // stays busy for n - 1 more byte times.
            m_radioLineFreeNs = end + (bytes.size() - 1) * WireByteNs;
            m_outgoing.pop_front();
            writeToCable(bytes);
            continue;
        }
        // Otherwise one byte goes per pass, tracked by out.sent, and the entry leaves the queue
        // with its last byte.
        const QByteArray byte = out.bytes.mid(out.sent, 1);
        m_radioLineFreeNs = end;
        if (++out.sent == out.bytes.size())
            m_outgoing.pop_front();
        writeToCable(byte);
    }
}

void VirtualRadio::writeToCable(const QByteArray &bytes)
{
    if (bytes.isEmpty() || !isOpen())
        return;
    // Recorded when handed to the cable, even if the master takes only part of it now.
    record(TraceEntry::RadioToHost, bytes, nowNs());
    m_unwritten += bytes;
    flushUnwritten();
    // The answer that came with a line error has gone: the line recovers a moment later.
    if (m_hostOutputHeld && m_outgoing.empty() && !m_releaseTimer.isActive())
        m_releaseTimer.start(LineErrorHoldMs);
}

void VirtualRadio::flushUnwritten()
{
    if (!isOpen())
        return;
    QString error;
    // Always offers the whole backlog, so older unwritten bytes always go before newer ones.
    const qint64 taken = m_pty->write(m_unwritten.constData(), m_unwritten.size(), &error);
    if (taken < 0) {
        closeDevice(error);
        return;
    }
    m_unwritten.remove(0, int(taken));
    // A host that does not read fills the device's buffer; the rest waits for room.
    m_writeNotifier->setEnabled(!m_unwritten.isEmpty());
}

void VirtualRadio::arm(QTimer &timer, qint64 dueNs, qint64 nowNs)
{
    // Whole milliseconds, rounded up: the timer never fires before the byte is due.
    const qint64 waitNs = std::max<qint64>(0, dueNs - nowNs);
    // Something due in 1.2 ms waits 2 ms; something due now or already past gets a zero timeout
    // and runs on the next loop pass.
    timer.start(int((waitNs + 999999) / 1000000));
}
