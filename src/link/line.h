#pragma once
// A line to a radio as the clone sessions see it: bytes out, bytes in, and word
// when the device fails. The serial port is the one real kind; another kind can be
// put in its place where the bytes come from elsewhere (a line made up in a
// robustness run).
#include <QByteArray>
#include <QObject>
#include <QString>

class Line : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool open(const QString &portName) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Why the last open failed.
    virtual QString errorText() const = 0;

    virtual void discardQueues() = 0;
    // Queues the bytes and hands them on at once; false when the line is gone.
    virtual bool write(const QByteArray &bytes) = 0;
    // Bytes not yet on the wire.
    virtual int pendingOutput() const = 0;
    virtual QByteArray readAll() = 0;

signals:
    void dataAvailable(int count);
    // The device reported a fault (cable pulled, device gone, line error).
    void lineError();
};
