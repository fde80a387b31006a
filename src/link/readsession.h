#pragma once
// Reading the radio's memory. The session keeps what it reads to itself and hands it
// over in readCompleted; ReadIntoImage makes an image of it.
#include "link/clonesession.h"
#include "image/image.h"

class ReadSession : public CloneSession
{
    Q_OBJECT
public:
    explicit ReadSession(QObject *parent = nullptr);

    bool openPort(const QString &portName) override;
    void cancel() override;
    // One attempt from the handshake on.
    void startAttempt();

    // Whether the last attempt read every block, and what it read.
    bool isCompleted() const { return ReadCompleted; }
    const RadioMemory &memory() const { return ReadBuffer; }

signals:
    // All 127 blocks are in and the radio has been let go; the linger follows. memory
    // is bytes 0..2031 of the radio, modelCode the code of its ident reply.
    void readCompleted(const RadioMemory &memory, const QString &modelCode);

protected:
    void ProcessReply() override;
    void onLineError() override;
    void onTryTime() override;

private:
    void ProcessTransferReply();
    void finish();

    QTimer ReTime;
    bool RetryAllowed = false;
    bool ReadCompleted = false;
    RadioMemory ReadBuffer{};
};
