#include "link/writeandverify.h"
#include "link/backups.h"
#include "link/transferlog.h"

WriteAndVerify::WriteAndVerify(QObject *parent) : QObject(parent)
{
    connect(&m_write, &CloneSession::failed, this, [this](CloneSession::Failure failure) {
        if (m_phase == Phase::Writing && !m_failure) {
            m_failure = failure;
            m_partlyWritten = m_write.partlyWritten();
        }
    });
    connect(&m_write, &WriteSession::writeCompleted, this, [this] {
        if (m_phase != Phase::Writing)
            return;
        const TransferEnd written = writeEnd(TransferEnd::Result::Completed);
        if (m_verify) {
            log(written);
            startReadBack();
        } else {
            endWrite(written);
        }
    });
    connect(&m_write, &CloneSession::lingerEnded, this, [this] {
        if (m_phase == Phase::Writing)
            endWrite(writeEnd(TransferEnd::Result::Failed));
    });
    connect(&m_write, &CloneSession::halted, this, [this] {
        m_write.whenOutputSent([this, attempt = m_attempt] {
            if (m_phase == Phase::Writing && attempt == m_attempt)
                endWrite(writeEnd(TransferEnd::Result::Failed));
        });
    });
    connect(&m_readBack, &ReadIntoImage::ended, this, [this](const TransferEnd &readBack) {
        if (m_phase != Phase::ReadingBack)
            return;
        // The port is free again.
        m_readBack.cancel();
        TransferEnd written = writeEnd(readBack.result);
        written.failure = readBack.failure;
        written.readingBack = readBack.result == TransferEnd::Result::Failed
                              || readBack.result == TransferEnd::Result::Cancelled;
        written.differences = readBack.differences;
        end(written);
    });
}

void WriteAndVerify::setLogNames(const QString &port, const QString &file)
{
    m_logPort = port;
    m_logFile = file;
    m_readBack.setLogNames(port, file);
}

void WriteAndVerify::begin()
{
    ++m_attempt;
    m_phase = Phase::Writing;
    m_failure.reset();
    m_partlyWritten = false;
}

bool WriteAndVerify::openPort(const QString &port)
{
    // Opening counts as the start of a write: one that fails ends as a failed write.
    begin();
    if (!m_write.openPort(port))
        return false;
    m_phase = Phase::Idle;
    return true;
}

void WriteAndVerify::startAttempt(const RadioImage &image)
{
    begin();
    m_write.startAttempt(image);
    // What is about to go to the radio, before anything has gone.
    Backups::saveImage(m_write.image(), Backups::BeforeWrite);
}

// The end byte is out: the write lets the port go, and the read-back takes it.
void WriteAndVerify::startReadBack()
{
    const QString port = m_write.portName();
    m_write.cancel();
    m_phase = Phase::ReadingBack;
    emit readBackStarted();
    m_readBack.compareWith(m_write.image());
    if (m_readBack.openPort(port))
        m_readBack.startAttempt(m_write.image());
}

void WriteAndVerify::cancel()
{
    m_write.cancel();
    // A read-back still running ends through its own end.
    m_readBack.cancel();
    if (m_phase == Phase::Writing)
        endWrite(writeEnd(TransferEnd::Result::Cancelled));
}

TransferEnd WriteAndVerify::writeEnd(TransferEnd::Result result) const
{
    TransferEnd end;
    end.direction = TransferEnd::Direction::Write;
    end.port = m_write.portName();
    end.time = QDateTime::currentDateTime();
    end.result = result;
    if (result == TransferEnd::Result::Failed)
        end.failure = m_failure;
    // As it was when the write failed; a write that went through took every block.
    end.partlyWritten = m_failure ? m_partlyWritten : m_write.partlyWritten();
    end.radioModelCode = m_write.radioModelCode();
    end.image = m_write.image();
    return end;
}

void WriteAndVerify::log(const TransferEnd &written) const
{
    TransferLog::record(written, m_logPort, m_logFile);
}

void WriteAndVerify::endWrite(const TransferEnd &written)
{
    log(written);
    end(written);
}

void WriteAndVerify::end(const TransferEnd &end)
{
    m_phase = Phase::Idle;
    emit ended(end);
}
