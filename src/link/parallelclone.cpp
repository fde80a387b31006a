/*
 * Keeps one Radio entry per port, holding its phase, progress, image and result, and turns session
 * events into signals tagged with the radio's index. begin resets an entry and follow relays one
 * session's progress while the radio is in a given phase. enter starts a new phase at zero
 * progress, and end records a TransferEnd. finished is emitted once every radio has reached an end
 * phase.
 */
#include "link/parallelclone.h"

namespace {

ParallelClone::Phase phaseOf(TransferEnd::Result result)
{
    switch (result) {
    case TransferEnd::Result::Completed: return ParallelClone::Phase::Done;
    case TransferEnd::Result::Differs: return ParallelClone::Phase::Differs;
    case TransferEnd::Result::Cancelled: return ParallelClone::Phase::Cancelled;
    case TransferEnd::Result::Failed: break;
    }
    // Failed, and any value the switch does not list, map to Phase::Failed.
    return ParallelClone::Phase::Failed;
}

} // namespace

ParallelClone::ParallelClone(const QStringList &ports, QObject *parent) : QObject(parent)
{
    for (const QString &port : ports) {
        Radio radio;
        radio.port = port;
        m_radios.push_back(radio);
    }
}

// The workflows close their ports as they go.
ParallelClone::~ParallelClone() = default;

QString ParallelClone::portName(int index) const
{
    // Where m_names holds an entry for the index it is used; otherwise the port text given at
    // construction is.
    return index < m_names.size() ? m_names[index] : m_radios[index].port;
}

bool ParallelClone::isRunning() const
{
    for (const Radio &radio : m_radios) {
        // Radios still waiting, or already ended, do not count as running.
        if (radio.phase != Phase::Waiting && !isEnd(radio.phase))
            return true;
    }
    return false;
}

void ParallelClone::cancel()
{
    for (int i = 0; i < int(m_radios.size()); ++i)
        stop(i);
}

void ParallelClone::begin(int index, const RadioImage &image)
{
    Radio &radio = m_radios[index];
    // Everything except the port is reset, and the given image becomes the radio's.
    radio = Radio{radio.port, Phase::Running, 0, {}, false, false, {}, image, {}, {}};
    emit phaseChanged(index, radio.phase);
}

void ParallelClone::follow(int index, CloneSession &session, Phase phase)
{
    // A session puts its bar back to 0 once it is done; the radio's stays full.
    connect(&session, &CloneSession::progressChanged, this, [this, index, phase](int position) {
        Radio &radio = m_radios[index];
        // The entry is looked up again on each signal. Progress from a session of another phase is
        // ignored, and once a radio reaches 126 its bar stays full even when the session resets to
        // 0.
        if (radio.phase != phase || radio.progress == CloneSession::ProgressMaximum)
            return;
        radio.progress = position;
        emit progressChanged(index, position);
    });
}

void ParallelClone::enter(int index, Phase phase)
{
    Radio &radio = m_radios[index];
    radio.phase = phase;
    radio.progress = 0;
    emit phaseChanged(index, phase);
}

void ParallelClone::end(int index, const TransferEnd &end)
{
    Radio &radio = m_radios[index];
    // A second end for a radio that has already ended is ignored, so transferEnded fires once per
    // radio.
    if (isEnd(radio.phase))
        return;
    if (end.hasImage())
        radio.image = end.image;
    radio.failure = end.failure;
    // readingBack and partlyWritten are kept only for a failed transfer.
    radio.readingBack = end.result == TransferEnd::Result::Failed && end.readingBack;
    radio.partlyWritten = end.result == TransferEnd::Result::Failed && end.partlyWritten;
    radio.differences = end.differences;
    radio.phase = phaseOf(end.result);
    // Nothing of this radio's runs on: its port is closed.
    stop(index);
    emit transferEnded(index, end);
    emit phaseChanged(index, radio.phase);
    // finished waits until every radio has ended; a radio still Waiting holds it back.
    for (const Radio &other : m_radios) {
        if (!isEnd(other.phase))
            return;
    }
    allEnded();
    emit finished();
}
