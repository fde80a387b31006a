#pragma once
// Reading the radio's memory. The session keeps what it reads to itself and hands
// it over in readCompleted; the caller stores it, backs it up and brings its
// settings into range.
#include "link/clonesession.h"
#include "image/image.h"

// What a completed read gives: base with the radio's memory, model and band in it,
// kept in a backup as the radio holds it. The settings are as the radio sent them;
// the caller brings them into range where it takes the image as its own.
RadioImage ImageFromRead(const RadioImage &base, const RadioMemory &memory, const QString &modelCode);

class ReadSession : public CloneSession
{
    Q_OBJECT
public:
    explicit ReadSession(QObject *parent = nullptr);

    void show(const QString &portName) override;
    void cancel() override;
    // The Ok button: one attempt from the handshake on.
    void StartExchange();

    bool RetryAllowed = false;
    bool ReadCompleted = false;
    RadioMemory ReadBuffer{};
    QString RadioModelCode;

signals:
    // All 127 blocks are in and the radio has been let go; the window closes 300 ms
    // later. memory is bytes 0..2031 of the radio, modelCode the code of its ident reply.
    void readCompleted(const RadioMemory &memory, const QString &modelCode);

protected:
    void ProcessReply() override;
    void onLineError() override;
    void onTryTime() override;

private:
    void ProcessTransferReply();
    void finish();

    QTimer ReTime;
};
