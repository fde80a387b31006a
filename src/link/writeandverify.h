#pragma once
// An image written to a radio and, with verify, read back and compared with what was
// sent. The steps, in order: the write session takes a copy of the image (its ident
// block refreshed); a backup keeps that copy before anything goes; the write; then,
// once the radio has been let go, the read-back on the same port (a read into an image
// of its own, the settings as the radio sent them) and the comparison with what was
// sent.
//
// Write To Radio in the window program, ze4k-cli write and each radio of ParallelWrite
// write this way. It shows nothing and asks nothing: a face shows the sessions'
// progress and failures, asks the force question and says "Writing Completed." at the
// write session's written. The write goes into the programming log as soon as it has
// ended (written or not), the read-back as a verify of its own.
#include "image/radioimage.h"
#include "link/readintoimage.h"
#include "link/transferend.h"
#include "link/writesession.h"
#include <optional>

class WriteAndVerify : public QObject
{
    Q_OBJECT
public:
    explicit WriteAndVerify(QObject *parent = nullptr);

    WriteSession &writeSession() { return m_write; }
    const WriteSession &writeSession() const { return m_write; }
    ReadIntoImage &readBack() { return m_readBack; }

    // Whether each write is read back and compared.
    void setVerify(bool verify) { m_verify = verify; }
    // What the programming log names besides what the write knows: the port as the
    // user gave it (empty: the port opened) and the data file written (empty: none).
    void setLogNames(const QString &port, const QString &file);

    // Opens the port for the write. A port that cannot be opened ends the write as
    // failed once the session's linger is over.
    bool openPort(const QString &port);
    // One attempt; the image itself is not touched.
    void startAttempt(const RadioImage &image);
    // The answer to the write session's forceRequested.
    void answerForce(bool yes) { m_write.answerForce(yes); }
    // Stops at once and closes the port; an attempt still running ends as cancelled.
    void cancel();

    bool isReadingBack() const { return m_phase == Phase::ReadingBack; }
    // What goes (or went) to the radio.
    const RadioImage &sent() const { return m_write.image(); }

signals:
    // The write is done and the read-back begins on the same port.
    void readBackStarted();
    // The attempt is over: at once for a write without verify; when the read-back's
    // is; when the linger after a failed write is; once the last bytes of a halted
    // write are out; at once when cancelled.
    void ended(const TransferEnd &end);

private:
    enum class Phase { Idle, Writing, ReadingBack };

    void begin();
    void startReadBack();
    TransferEnd writeEnd(TransferEnd::Result result) const;
    void log(const TransferEnd &written) const;
    // The write ended without a read-back.
    void endWrite(const TransferEnd &written);
    void end(const TransferEnd &end);

    WriteSession m_write;
    ReadIntoImage m_readBack{ReadIntoImage::Settings::AsRead};
    bool m_verify = false;
    Phase m_phase = Phase::Idle;
    std::optional<CloneSession::Failure> m_failure;
    bool m_partlyWritten = false;
    QString m_logPort, m_logFile;
    // Counts the attempts, so that a wait of one ends nothing of the next.
    quint64 m_attempt = 0;
};
