/*
 * Reads one radio's memory into a copy of a base image, backs up what came in, optionally brings
 * settings into range and compares the result with an expected image, then reports a single
 * TransferEnd. begin() resets the per-attempt state and bumps an attempt counter. m_running gates
 * the session's signals so that an attempt ends at most once. end() reports Completed or Differs
 * whenever the memory arrived, whatever triggered the end.
 */
#include "link/readintoimage.h"
#include "image/image.h"
#include "link/backups.h"
#include "link/transferlog.h"

ReadIntoImage::ReadIntoImage(Settings settings, QObject *parent) : QObject(parent), m_settings(settings)
{
    // Only the first failure of a running attempt is kept, so a later one cannot replace the cause
    // end reports.
    connect(&m_session, &CloneSession::failed, this, [this](CloneSession::Failure failure) {
        if (m_running && !m_failure)
            m_failure = failure;
    });
    connect(&m_session, &ReadSession::readCompleted, this, &ReadIntoImage::takeMemory);
    connect(&m_session, &CloneSession::lingerEnded, this, [this] {
        if (m_running)
            end(TransferEnd::Result::Failed);
    });
    connect(&m_session, &CloneSession::halted, this, [this] {
        // The attempt number is captured so that a halt whose output drains after a newer attempt
        // began does not end that newer attempt.
        m_session.whenOutputSent([this, attempt = m_attempt] {
            if (m_running && attempt == m_attempt)
                end(TransferEnd::Result::Failed);
        });
    });
}

void ReadIntoImage::compareWith(const RadioImage &expected)
{
    m_expected = expected;
}

void ReadIntoImage::setLogNames(const QString &port, const QString &file)
{
    m_logPort = port;
    m_logFile = file;
}

void ReadIntoImage::begin()
{
    ++m_attempt;
    m_running = true;
    m_completed = false;
    m_failure.reset();
    m_differences.clear();
}

bool ReadIntoImage::openPort(const QString &port)
{
    // Opening counts as the start of a read: one that fails ends as a failed read.
    begin();
    if (!m_session.openPort(port))
        return false;
    // A successful open is not yet a running read, so session signals before startAttempt are
    // ignored. A failed open leaves m_running set, so a failure the session then reports is
    // recorded and can end this read.
    m_running = false;
    return true;
}

void ReadIntoImage::startAttempt(const RadioImage &base)
{
    begin();
    m_base = base;
    m_session.startAttempt();
}

void ReadIntoImage::takeMemory(const RadioMemory &memory, const QString &modelCode)
{
    if (!m_running)
        return;
    emit received();
    // Starting again from the base on each read keeps an earlier attempt's data out of the image.
    m_image = m_base;
    StoreReadImage(m_image, memory, modelCode);
    backUp();
    if (m_settings == Settings::IntoRange)
        NormalizeSettings(m_image);
    if (m_expected)
        m_differences = DiffWithRadio(*m_expected, m_image);
    m_completed = true;
    emit completed(m_image);
}

// What came from the radio is kept as it came, before anything is brought into range.
void ReadIntoImage::backUp()
{
    Backups::saveImage(m_image, Backups::AfterRead);
}

void ReadIntoImage::cancel()
{
    m_session.cancel();
    if (m_running)
        end(TransferEnd::Result::Cancelled);
}

void ReadIntoImage::end(TransferEnd::Result result)
{
    m_running = false;
    TransferEnd end;
    end.direction = TransferEnd::Direction::Read;
    end.compared = m_expected.has_value();
    end.port = m_session.portName();
    end.time = QDateTime::currentDateTime();
    end.radioModelCode = m_session.radioModelCode();
    if (m_completed) {
        // The read is in, however its linger ended.
        end.result = m_differences.isEmpty() ? TransferEnd::Result::Completed : TransferEnd::Result::Differs;
        end.image = m_image;
        end.differences = m_differences;
    } else {
        end.result = result;
        end.failure = result == TransferEnd::Result::Failed ? m_failure : std::nullopt;
    }
    if (!m_loggedByCaller)
        TransferLog::record(end, m_logPort, m_logFile);
    emit ended(end);
}
