#pragma once
// One image written to several radios at once: a write (and, with verify, its
// read-back) per port, as WriteAndVerify does it for one radio. Each radio gets its own
// model check, its own backup before the write and its own ident block and write time;
// with verify, each is read back on its own as soon as its write is done and compared
// with what it was sent.
#include "link/parallelclone.h"
#include <memory>

class WriteAndVerify;

class ParallelWrite : public ParallelClone
{
    Q_OBJECT
public:
    explicit ParallelWrite(const QStringList &ports, QObject *parent = nullptr);
    ~ParallelWrite() override;

    void setVerify(bool verify) { m_verify = verify; }
    bool verifies() const { return m_verify; }
    // The data file the image comes from, for the programming log (empty: none).
    void setLogFile(const QString &file) { m_logFile = file; }
    // Opens every port and starts every write; a port that cannot be opened fails on
    // its own.
    void start(const RadioImage &image);
    // The answer to forceRequested(index): Yes writes to that radio of another model.
    void answerForce(int index, bool yes);

signals:
    // The radio on that port is another model with the same number of channels: the
    // caller answers with answerForce.
    void forceRequested(int index);
    // The write time has been stamped into what goes to that radio.
    void writeTimeStamped(int index, const RadioImage &sent);

private:
    void watch(int index);
    void stop(int index) override;

    std::vector<std::unique_ptr<WriteAndVerify>> m_writes;
    bool m_verify = false;
    QString m_logFile;
};
