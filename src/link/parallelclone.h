#pragma once
// What reading and writing several radios at once have in common: one radio per port,
// one cable each, each driven by a clone workflow of its own on the caller's event loop
// (no thread per port). Each radio ends on its own, when its workflow says it has
// ended; one radio's failure (a pulled cable, silence, a wrong answer, another model)
// never stops or slows the others. ParallelRead and ParallelWrite are the two.
#include "image/imagediff.h"
#include "image/radioimage.h"
#include "link/clonesession.h"
#include "link/transferend.h"
#include <QObject>
#include <QStringList>
#include <optional>
#include <vector>

class ParallelClone : public QObject
{
    Q_OBJECT
public:
    // Where a radio is; each face names the phases of its own direction.
    enum class Phase {
        Waiting,                 // not started
        Running,                 // reading, or writing
        Reading = Running,
        Writing = Running,
        ReadingBack,             // a write read back to be compared with what was sent
        Done,                    // read; or written (and, with verify, read back the same): the end
        Read = Done,
        Written = Done,
        Failed,                  // the transfer (or the read-back) ended without success: the end
        Differs,                 // read back with differences: the end
        Cancelled,               // stopped by cancel(): the end
    };

    struct Radio
    {
        QString port;
        Phase phase = Phase::Waiting;
        int progress = 0;    // of the session running now, 0..CloneSession::ProgressMaximum
        std::optional<CloneSession::Failure> failure;   // Failed
        bool readingBack = false;                        // Failed: it was the read-back that failed
        bool partlyWritten = false;                      // Failed: the write stopped after the radio
                                                         // had taken blocks of the image
        QList<ImageDifference> differences;              // Differs
        RadioImage image;    // what the radio was sent, or what came from it (as TransferEnd)
        QString file;        // read into a folder: the data file it was saved as
        QString fileError;   // read into a folder: why it could not be saved
    };

    ~ParallelClone() override;

    const std::vector<Radio> &radios() const { return m_radios; }
    bool isRunning() const;
    static bool isEnd(Phase phase) { return phase >= Phase::Done; }
    // The ports as the user named them, for the programming log and for files named
    // after a port; by default the ports opened.
    void setPortNames(const QStringList &names) { m_names = names; }
    QString portName(int index) const;
    // Stops every radio that has not ended; every port is closed.
    void cancel();

signals:
    void progressChanged(int index, int position);
    void phaseChanged(int index, ParallelClone::Phase phase);
    // The radio on that port has come to its end, as its workflow tells it.
    void transferEnded(int index, const TransferEnd &end);
    // Every radio has come to its end.
    void finished();

protected:
    // One radio per port ("COMn" or a device path); the ports must differ.
    explicit ParallelClone(const QStringList &ports, QObject *parent);

    // Radio index starts anew with image (what it is sent, or the base of a read).
    void begin(int index, const RadioImage &image);
    // The progress of session, while radio index is in phase.
    void follow(int index, CloneSession &session, Phase phase);
    void enter(int index, Phase phase);
    // Radio index has come to its end.
    void end(int index, const TransferEnd &end);

    // Stops what runs for radio index and closes its port.
    virtual void stop(int index) = 0;
    // Every radio has ended, just before finished.
    virtual void allEnded() {}

    std::vector<Radio> m_radios;

private:
    QStringList m_names;
};
