#pragma once
// A radio read into an image of its own. The steps, in order: the read session on a
// port; the image made from what came (the radio's memory, model and band on a base
// image); a backup of it as the radio holds it; its settings brought into range, as a
// file's are when it is opened; and, when there is an image it should hold, the
// comparison with that one, leaving out what a write sets in the radio itself.
//
// Read From Radio and Verify Radio in the window program, ze4k-cli read and verify, and
// the read-back of a verified write all read this way. It shows nothing: a face shows
// the session's progress and failures and says "Reading Completed." at received. Each
// attempt goes into the programming log as it ends (a read, or a verify when compared),
// unless the caller logs it once it has saved what was read.
#include "image/imagediff.h"
#include "image/radioimage.h"
#include "link/readsession.h"
#include "link/transferend.h"
#include <optional>

class ReadIntoImage : public QObject
{
    Q_OBJECT
public:
    enum class Settings {
        IntoRange,   // the image a user works on, or compares as a file
        AsRead,      // a read-back compared byte for byte with what was sent
    };

    explicit ReadIntoImage(Settings settings = Settings::IntoRange, QObject *parent = nullptr);

    ReadSession &session() { return m_session; }
    const ReadSession &session() const { return m_session; }

    // What the radio should hold: what is read is compared with it.
    void compareWith(const RadioImage &expected);

    // What the programming log names besides what the read knows: the port as the user
    // gave it (empty: the port opened) and the data file involved (empty: none).
    void setLogNames(const QString &port, const QString &file);
    // The caller saves what is read and logs each attempt itself (TransferLog), once it
    // knows the file.
    void setLoggedByCaller(bool byCaller) { m_loggedByCaller = byCaller; }

    // Opens the port. A port that cannot be opened ends the read as failed once the
    // session's linger is over.
    bool openPort(const QString &port);
    // One attempt from the handshake on. The image is made on base: the bytes the radio
    // does not hold keep base's.
    void startAttempt(const RadioImage &base);
    // Stops at once and closes the port; an attempt still running ends as cancelled.
    void cancel();

    // Whether the last attempt read every block; then the image it made, and how that
    // differs from what was expected.
    bool isCompleted() const { return m_completed; }
    const RadioImage &image() const { return m_image; }
    const QList<ImageDifference> &differences() const { return m_differences; }

signals:
    // Every block is in and the radio let go: the moment to say so. The image is made
    // right after.
    void received();
    // The image is made, backed up, its settings treated and compared.
    void completed(const RadioImage &image);
    // The attempt is over: when the linger after a completed or failed read is, once
    // the last bytes of a halted one are out, at once when cancelled.
    void ended(const TransferEnd &end);

private:
    void begin();
    void takeMemory(const RadioMemory &memory, const QString &modelCode);
    void backUp();
    void end(TransferEnd::Result result);

    ReadSession m_session;
    const Settings m_settings;
    std::optional<RadioImage> m_expected;
    RadioImage m_base;
    RadioImage m_image;
    QList<ImageDifference> m_differences;
    std::optional<CloneSession::Failure> m_failure;
    bool m_running = false;
    bool m_completed = false;
    QString m_logPort, m_logFile;
    bool m_loggedByCaller = false;
    // Counts the attempts, so that a wait of one ends nothing of the next.
    quint64 m_attempt = 0;
};
