#pragma once
// Every serial device behind a port name, whether or not it can be opened: what the
// system tells about it (the USB adapter's maker, product, ids and serial number) and,
// for one that cannot be opened, why not. The port finder compares two such surveys,
// one taken with the cable unplugged and one with it plugged in.
#include <QList>
#include <QString>

struct SerialDevice
{
    enum State {
        Usable,         // opened and closed again just now
        NoPermission,   // the user may not open the device file
        Busy,           // another program holds it
        Failed,         // anything else; error says what
    };
    // What would let the user open a device without permission.
    enum Remedy {
        JoinGroup,     // the device's group may open it, and the user is not a member
        LogInAgain,    // the user was added to that group after this login began
        NoGroupHelps,  // its group may not open it either (or that group is root)
    };

    QString name;         // "COM1"
    QString devicePath;   // "/dev/ttyUSB0"
    // From the system's device information; empty (ids 0) where it knows nothing.
    QString manufacturer;
    QString product;
    QString serialNumber;
    quint16 vendorId = 0;
    quint16 productId = 0;

    State state = Usable;
    // NoPermission: the device file's owner, group and permission bits.
    Remedy remedy = NoGroupHelps;
    QString owner;
    QString group;
    uint mode = 0;
    // Busy: the program that holds the device, when it can be told.
    QString holder;
    qint64 holderPid = 0;
    // Failed: the system's words.
    QString error;
};

// The devices of KnownSerialPorts() that exist, each tried once, in number order.
QList<SerialDevice> SurveySerialPorts();

// "FTDI FT232R USB UART (0403:6001, serial A50285BI)", leaving out what is not known;
// empty when nothing is.
QString SerialDeviceDescription(const SerialDevice &device);

// One line on whether the device can be opened, for ze4k-cli ports --all: "ok",
// "no permission: ...", "busy: ..." or "error: ...".
QString SerialDeviceStateText(const SerialDevice &device);

// What changed between two surveys. A device is known by its path, so one that only
// got another number is neither new nor gone.
struct PortChange
{
    QList<SerialDevice> appeared;   // in the order of the later survey
    QList<SerialDevice> vanished;   // in the order of the earlier survey
    // The index in appeared of the device to use: the first that can be opened, else
    // the first; -1 when none appeared.
    int chosen = -1;
};

PortChange ComparePortLists(const QList<SerialDevice> &before, const QList<SerialDevice> &after);
