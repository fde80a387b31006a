#pragma once
// One image written to several radios at once, one cable each: a write (and, with
// verify, its read-back) per port, as WriteAndVerify does it for one radio, all driven
// by the caller's event loop (no thread per port). Each radio gets its own model
// check, its own backup before the write and its own ident block and write time; with
// verify, each is read back on its own as soon as its write is done and compared with
// what it was sent. One radio's failure (a pulled cable, silence, a wrong answer,
// another model) never stops or slows the others.
#include "image/imagediff.h"
#include "image/radioimage.h"
#include "link/clonesession.h"
#include "link/transferend.h"
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class WriteAndVerify;

class ParallelWrite : public QObject
{
    Q_OBJECT
public:
    enum class Phase {
        Waiting,     // not started
        Writing,
        ReadingBack,
        Written,     // written (and, with verify, read back the same): the end
        Failed,      // the write or the read-back ended without success: the end
        Differs,     // read back with differences: the end
        Cancelled,   // stopped by cancel(): the end
    };

    struct Radio
    {
        QString port;
        Phase phase = Phase::Waiting;
        int progress = 0;    // of the session running now, 0..CloneSession::ProgressMaximum
        std::optional<CloneSession::Failure> failure;   // Failed
        bool readingBack = false;                        // Failed: it was the read-back that failed
        QList<ImageDifference> differences;              // Differs
        RadioImage sent;                                 // what the radio was sent
        bool partlyWritten = false;                      // Failed: the write stopped after the radio
                                                         // had taken blocks of the image
    };

    // One radio per port ("COMn" or a device path); the ports must differ.
    explicit ParallelWrite(const QStringList &ports, QObject *parent = nullptr);
    ~ParallelWrite() override;

    void setVerify(bool verify) { m_verify = verify; }
    bool verifies() const { return m_verify; }
    // Opens every port and starts every write; a port that cannot be opened fails on
    // its own.
    void start(const RadioImage &image);
    // The answer to forceRequested(index): Yes writes to that radio of another model.
    void answerForce(int index, bool yes);
    // Stops every radio that has not ended; every port is closed.
    void cancel();

    const std::vector<Radio> &radios() const { return m_radios; }
    bool isRunning() const;
    static bool isEnd(Phase phase) { return phase >= Phase::Written; }

signals:
    void progressChanged(int index, int position);
    void phaseChanged(int index, ParallelWrite::Phase phase);
    // The radio on that port is another model with the same number of channels: the
    // caller answers with answerForce.
    void forceRequested(int index);
    // The write time has been stamped into what goes to that radio.
    void writeTimeStamped(int index, const RadioImage &sent);
    // The radio on that port has come to its end, as its write tells it.
    void transferEnded(int index, const TransferEnd &end);
    // Every radio has come to its end.
    void finished();

private:
    void watch(int index);
    void end(int index, const TransferEnd &end);

    std::vector<Radio> m_radios;
    std::vector<std::unique_ptr<WriteAndVerify>> m_writes;
    bool m_verify = false;
};
