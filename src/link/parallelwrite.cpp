/*
 * Gives each port its own WriteAndVerify, made in the constructor and wired by watch into the
 * shared progress, phase and end reporting, after which start opens each port and starts its
 * write. The write and read-back sessions of one port report into the same radio entry, told apart
 * by the phase follow was given, and the radio's image tracks what that radio is actually sent,
 * write time included.
 */
#include "link/parallelwrite.h"
#include "link/writeandverify.h"

ParallelWrite::ParallelWrite(const QStringList &ports, QObject *parent) : ParallelClone(ports, parent)
{
    for (int i = 0; i < int(m_radios.size()); ++i) {
        m_writes.push_back(std::make_unique<WriteAndVerify>());
        watch(i);
    }
}

ParallelWrite::~ParallelWrite() = default;

void ParallelWrite::watch(int i)
{
    WriteAndVerify &write = *m_writes[i];
    follow(i, write.writeSession(), Phase::Writing);
    follow(i, write.readBack().session(), Phase::ReadingBack);
    connect(&write.writeSession(), &WriteSession::forceRequested, this, [this, i] { emit forceRequested(i); });
    connect(&write.writeSession(), &WriteSession::writeTimeStamped, this, [this, i](const RadioImage &sent) {
        m_radios[i].image = sent;
        emit writeTimeStamped(i, sent);
    });
    // The image is taken from sent() before entering ReadingBack, so anyone reacting to
    // phaseChanged already sees it.
    connect(&write, &WriteAndVerify::readBackStarted, this, [this, i] {
        m_radios[i].image = m_writes[i]->sent();
        enter(i, Phase::ReadingBack);
    });
    connect(&write, &WriteAndVerify::ended, this, [this, i](const TransferEnd &end) { this->end(i, end); });
}

void ParallelWrite::start(const RadioImage &image)
{
    for (int i = 0; i < int(m_radios.size()); ++i) {
        begin(i, image);
        WriteAndVerify &write = *m_writes[i];
        write.setVerify(m_verify);
        write.setLogNames(portName(i), m_logFile);
        if (!write.openPort(m_radios[i].port))
            continue;   // it fails on its own, 300 ms later
        write.startAttempt(image);
        // Read after startAttempt, so the entry holds what this radio is being sent rather than
        // the caller's image.
        m_radios[i].image = write.sent();
    }
}

void ParallelWrite::answerForce(int index, bool yes)
{
    if (index >= 0 && index < int(m_writes.size()))
        m_writes[index]->answerForce(yes);
}

void ParallelWrite::stop(int index)
{
    m_writes[index]->cancel();
}
