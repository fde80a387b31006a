/*
 * Opens a serial port given by COM name or device path, sets it to 2400 baud, 8 data bits, no
 * parity and 2 stop bits, then asserts DTR and RTS and empties both queues. Incoming data is
 * passed on as dataAvailable with the number of bytes waiting. Read, resource and write errors
 * reach the session as lineError, one report at a time.
 */
#include "link/serialline.h"
#include "link/serialports.h"
#include "link/txqueue.h"
#include <QFileInfo>

namespace {

QString permissionHint(const QString &device)
{
#ifdef Q_OS_LINUX
    return QStringLiteral("%1: permission denied (membership of the group that owns it, usually "
                          "'dialout', grants access)").arg(device);
#else
    return QStringLiteral("%1: permission denied").arg(device);
#endif
}

} // namespace

SerialLine::SerialLine(QObject *parent)
    : Line(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, [this] { emit dataAvailable(int(m_port.bytesAvailable())); });
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // DTR and RTS requests a device refuses (pseudo-terminals) are not faults of the line.
        if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError
            || error == QSerialPort::WriteError) {
            // A dead device reports again while the fault is being handled.
            if (m_reporting)
                return;
            m_reporting = true;
            emit lineError();
            m_reporting = false;
        }
    });
}

bool SerialLine::open(const QString &portName)
{
    // Closing first lets the same object be opened again, and clearing m_error means errorText
    // speaks only of this call.
    close();
    m_error.clear();
    QString device = portName;
    // A relative name must carry a number: "COM3" gives 3 and is looked up, while "COMX" gives 0
    // and fails before any device is tried. An absolute path is used as it stands.
    if (!QFileInfo(portName).isAbsolute()) {
        if (PortNumber(portName) <= 0) {
            m_error = QStringLiteral("'%1' names no port number").arg(portName);
            return false;
        }
        device = SerialDevicePath(portName);
    }
    m_port.setPortName(device);
    m_port.setBaudRate(2400);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::TwoStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    // SerialDevicePath gives an empty device when no device is known for the number, and that
    // counts as a failed open.
    if (device.isEmpty() || !m_port.open(QIODevice::ReadWrite)) {
        m_error = m_port.error() == QSerialPort::PermissionError ? permissionHint(device)
                                                                  : QStringLiteral("%1: %2").arg(device, m_port.errorString());
        return false;
    }
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
    // Drops any error left by the DTR and RTS requests, so the errors that come later belong to
    // the exchange.
    m_port.clearError();
    // Nothing received before the session speaks may be taken as part of a reply.
    discardQueues();
    return true;
}

void SerialLine::close()
{
    if (m_port.isOpen())
        m_port.close();
}

void SerialLine::discardQueues()
{
    if (m_port.isOpen()) {
        m_port.clear(QSerialPort::AllDirections);
        // Reading after the clear also drops what Qt itself had already buffered.
        m_port.readAll();
    }
}

bool SerialLine::write(const QByteArray &bytes)
{
    if (!m_port.isOpen() || m_port.write(bytes) != bytes.size())
        return false;
    // Hands the bytes to the system now instead of waiting for the event loop.
    m_port.flush();
    return true;
}

int SerialLine::pendingOutput() const
{
    if (!m_port.isOpen())
        return 0;
    // With 5 bytes still in Qt's buffer and 3 in the system's queue, this gives 8.
    return int(m_port.bytesToWrite()) + systemOutputQueue(m_port);
}
