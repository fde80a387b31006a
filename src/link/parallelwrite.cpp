#include "link/parallelwrite.h"
#include "link/backups.h"
#include "link/readsession.h"
#include "link/writesession.h"
#include <QTimer>

struct ParallelWrite::Slot
{
    WriteSession write;
    ReadSession read;
};

ParallelWrite::ParallelWrite(const QStringList &ports, QObject *parent) : QObject(parent)
{
    for (const QString &port : ports) {
        Radio radio;
        radio.port = port;
        m_radios.push_back(radio);
        m_slots.push_back(std::make_unique<Slot>());
    }
    for (int i = 0; i < int(m_slots.size()); ++i) {
        watchWrite(i);
        watchRead(i);
    }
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

void ParallelWrite::watchWrite(int i)
{
    WriteSession &write = m_slots[i]->write;
    // A write puts its bar back to 0 once it is done; the radio's stays full.
    connect(&write, &CloneSession::progressChanged, this, [this, i](int position) {
        if (m_radios[i].phase != Phase::Writing || m_radios[i].progress == CloneSession::ProgressMaximum)
            return;
        m_radios[i].progress = position;
        emit progressChanged(i, position);
    });
    connect(&write, &CloneSession::failed, this, [this, i, session = &write](CloneSession::Failure failure) {
        if (!m_radios[i].failure) {
            m_radios[i].failure = failure;
            m_radios[i].partlyWritten = session->partlyWritten();
        }
    });
    connect(&write, &WriteSession::forceRequested, this, [this, i] { emit forceRequested(i); });
    connect(&write, &WriteSession::writeTimeStamped, this, [this, i](const RadioImage &sent) {
        m_radios[i].sent = sent;
        emit writeTimeStamped(i, sent);
    });
    connect(&write, &WriteSession::writeCompleted, this, [this, i] {
        if (m_radios[i].phase != Phase::Writing)
            return;
        m_radios[i].sent = m_slots[i]->write.image();
        // The end byte is out: the port is free for the read-back, or closed.
        m_slots[i]->write.cancel();
        if (m_verify)
            startReadBack(i);
        else
            end(i, Phase::Written);
    });
    connect(&write, &CloneSession::closeRequested, this, [this, i] {
        if (m_radios[i].phase == Phase::Writing)
            fail(i);
    });
    connect(&write, &CloneSession::halted, this, [this, i] {
        if (m_radios[i].phase == Phase::Writing)
            failWhenDrained(i, &m_slots[i]->write);
    });
}

void ParallelWrite::watchRead(int i)
{
    ReadSession &read = m_slots[i]->read;
    connect(&read, &CloneSession::progressChanged, this, [this, i](int position) {
        if (m_radios[i].phase != Phase::ReadingBack)
            return;
        m_radios[i].progress = position;
        emit progressChanged(i, position);
    });
    connect(&read, &CloneSession::failed, this, [this, i](CloneSession::Failure failure) {
        if (!m_radios[i].failure)
            m_radios[i].failure = failure;
    });
    connect(&read, &ReadSession::readCompleted, this, [this, i](const RadioMemory &memory, const QString &modelCode) {
        Radio &radio = m_radios[i];
        radio.differences = DiffWithRadio(radio.sent, ImageFromRead(radio.sent, memory, modelCode));
    });
    // The read closes 300 ms after its last block, or after a failure.
    connect(&read, &CloneSession::closeRequested, this, [this, i] {
        if (m_radios[i].phase != Phase::ReadingBack)
            return;
        if (!m_slots[i]->read.ReadCompleted) {
            fail(i);
            return;
        }
        m_slots[i]->read.cancel();
        end(i, m_radios[i].differences.isEmpty() ? Phase::Written : Phase::Differs);
    });
    connect(&read, &CloneSession::halted, this, [this, i] {
        if (m_radios[i].phase == Phase::ReadingBack)
            failWhenDrained(i, &m_slots[i]->read);
    });
}

void ParallelWrite::start(const RadioImage &image)
{
    for (int i = 0; i < int(m_radios.size()); ++i) {
        Radio &radio = m_radios[i];
        radio = Radio{radio.port, Phase::Writing, 0, {}, false, {}, image};
        emit phaseChanged(i, radio.phase);
        WriteSession &write = m_slots[i]->write;
        write.show(radio.port);
        if (!write.isPortOpen())
            continue;   // it fails on its own, 300 ms later
        write.start(image);
        radio.sent = write.image();
        // What is about to go to this radio, before anything has gone.
        Backups::saveImage(write.image(), Backups::BeforeWrite);
    }
}

void ParallelWrite::answerForce(int index, bool yes)
{
    if (index >= 0 && index < int(m_slots.size()))
        m_slots[index]->write.answerForce(yes);
}

void ParallelWrite::startReadBack(int i)
{
    Radio &radio = m_radios[i];
    radio.phase = Phase::ReadingBack;
    radio.progress = 0;
    emit phaseChanged(i, radio.phase);
    ReadSession &read = m_slots[i]->read;
    read.show(radio.port);
    if (read.isPortOpen())
        read.StartExchange();
    // Otherwise it fails on its own, 300 ms later.
}

void ParallelWrite::failWhenDrained(int index, CloneSession *session, int waitedMs)
{
    constexpr int PollMs = 5, BoundMs = 1000;
    if (session->isPortOpen() && session->line().pendingOutput() > 0 && waitedMs < BoundMs) {
        QTimer::singleShot(PollMs, this, [this, index, session, waitedMs] {
            if (!isEnd(m_radios[index].phase))
                failWhenDrained(index, session, waitedMs + PollMs);
        });
        return;
    }
    fail(index);
}

void ParallelWrite::fail(int index)
{
    m_radios[index].readingBack = m_radios[index].phase == Phase::ReadingBack;
    end(index, Phase::Failed);
}

void ParallelWrite::end(int index, Phase phase)
{
    m_slots[index]->write.cancel();
    m_slots[index]->read.cancel();
    m_radios[index].phase = phase;
    emit phaseChanged(index, phase);
    for (const Radio &radio : m_radios) {
        if (!isEnd(radio.phase))
            return;
    }
    emit finished();
}

void ParallelWrite::cancel()
{
    bool any = false;
    for (int i = 0; i < int(m_radios.size()); ++i) {
        m_slots[i]->write.cancel();
        m_slots[i]->read.cancel();
        if (m_radios[i].phase == Phase::Writing || m_radios[i].phase == Phase::ReadingBack) {
            m_radios[i].phase = Phase::Cancelled;
            emit phaseChanged(i, Phase::Cancelled);
            any = true;
        }
    }
    if (any)
        emit finished();
}
