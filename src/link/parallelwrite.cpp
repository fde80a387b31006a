#include "link/parallelwrite.h"
#include "link/writeandverify.h"

namespace {

ParallelWrite::Phase phaseOf(TransferEnd::Result result)
{
    switch (result) {
    case TransferEnd::Result::Completed: return ParallelWrite::Phase::Written;
    case TransferEnd::Result::Differs: return ParallelWrite::Phase::Differs;
    case TransferEnd::Result::Cancelled: return ParallelWrite::Phase::Cancelled;
    case TransferEnd::Result::Failed: break;
    }
    return ParallelWrite::Phase::Failed;
}

} // namespace

ParallelWrite::ParallelWrite(const QStringList &ports, QObject *parent) : QObject(parent)
{
    for (const QString &port : ports) {
        Radio radio;
        radio.port = port;
        m_radios.push_back(radio);
        m_writes.push_back(std::make_unique<WriteAndVerify>());
    }
    for (int i = 0; i < int(m_writes.size()); ++i)
        watch(i);
}

// The sessions close their ports as they go.
ParallelWrite::~ParallelWrite() = default;

bool ParallelWrite::isRunning() const
{
    for (const Radio &radio : m_radios) {
        if (radio.phase == Phase::Writing || radio.phase == Phase::ReadingBack)
            return true;
    }
    return false;
}

void ParallelWrite::watch(int i)
{
    WriteAndVerify &write = *m_writes[i];
    // A write puts its bar back to 0 once it is done; the radio's stays full.
    connect(&write.writeSession(), &CloneSession::progressChanged, this, [this, i](int position) {
        if (m_radios[i].phase != Phase::Writing || m_radios[i].progress == CloneSession::ProgressMaximum)
            return;
        m_radios[i].progress = position;
        emit progressChanged(i, position);
    });
    connect(&write.readBack().session(), &CloneSession::progressChanged, this, [this, i](int position) {
        if (m_radios[i].phase != Phase::ReadingBack)
            return;
        m_radios[i].progress = position;
        emit progressChanged(i, position);
    });
    connect(&write.writeSession(), &WriteSession::forceRequested, this, [this, i] { emit forceRequested(i); });
    connect(&write.writeSession(), &WriteSession::writeTimeStamped, this, [this, i](const RadioImage &sent) {
        m_radios[i].sent = sent;
        emit writeTimeStamped(i, sent);
    });
    connect(&write, &WriteAndVerify::readBackStarted, this, [this, i] {
        Radio &radio = m_radios[i];
        radio.sent = m_writes[i]->sent();
        radio.phase = Phase::ReadingBack;
        radio.progress = 0;
        emit phaseChanged(i, radio.phase);
    });
    connect(&write, &WriteAndVerify::ended, this, [this, i](const TransferEnd &end) { this->end(i, end); });
}

void ParallelWrite::start(const RadioImage &image)
{
    for (int i = 0; i < int(m_radios.size()); ++i) {
        Radio &radio = m_radios[i];
        radio = Radio{radio.port, Phase::Writing, 0, {}, false, {}, image};
        emit phaseChanged(i, radio.phase);
        WriteAndVerify &write = *m_writes[i];
        write.setVerify(m_verify);
        if (!write.openPort(radio.port))
            continue;   // it fails on its own, 300 ms later
        write.startAttempt(image);
        radio.sent = write.sent();
    }
}

void ParallelWrite::answerForce(int index, bool yes)
{
    if (index >= 0 && index < int(m_writes.size()))
        m_writes[index]->answerForce(yes);
}

void ParallelWrite::end(int index, const TransferEnd &end)
{
    Radio &radio = m_radios[index];
    if (isEnd(radio.phase))
        return;
    if (end.result == TransferEnd::Result::Completed || end.result == TransferEnd::Result::Differs)
        radio.sent = end.image;
    radio.failure = end.failure;
    radio.readingBack = end.result == TransferEnd::Result::Failed && end.readingBack;
    radio.partlyWritten = end.result == TransferEnd::Result::Failed && end.partlyWritten;
    radio.differences = end.differences;
    radio.phase = phaseOf(end.result);
    // Nothing of this radio's runs on: its port is closed.
    m_writes[index]->cancel();
    emit transferEnded(index, end);
    emit phaseChanged(index, radio.phase);
    for (const Radio &other : m_radios) {
        if (!isEnd(other.phase))
            return;
    }
    emit finished();
}

void ParallelWrite::cancel()
{
    for (const std::unique_ptr<WriteAndVerify> &write : m_writes)
        write->cancel();
}
