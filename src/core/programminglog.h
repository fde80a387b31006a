#pragma once
// The programming log: a line for every radio read, written or verified, by the window
// program and by ze4k-cli, in a CSV file (UTF-8, its header first) that only grows.
// Several radios may end at once and two programs may run side by side: each line goes
// in whole, in one write to the file opened for appending, under a lock file beside it,
// so that no line is lost or torn and the header is written once.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct ProgrammingLogEntry
{
    QString time;          // ISO 8601 with the UTC offset: 2026-12-10T21:15:30+01:00
    QString operation;     // read, write or verify
    QString port;          // as the user gave it
    QString model;         // the model code
    QString serialNumber;  // without the padding
    QString result;        // ok, or the system's message for what went wrong
    QString imageSha256;   // hex, of the 2048 bytes received or sent; empty when none
    QString file;          // the data file involved; empty when none

    // In the order of the header.
    QStringList fields() const;
    static ProgrammingLogEntry fromFields(const QStringList &fields);
};

namespace ProgrammingLog {

// Time,Operation,Port,Model,SerialNumber,Result,ImageSHA256,File
const QStringList &columns();
// 2026-12-10T21:15:30+01:00: local time with its offset from UTC.
QString timeText(const QDateTime &when);

// The header line, ended by a line feed.
QByteArray header();
// One line as the log keeps it, ended by a line feed; a line break inside a field
// becomes a space, so that every entry is one line of the file.
QByteArray line(const ProgrammingLogEntry &entry);

// Appends the entry to the log at path, which is made with its header when missing.
// False, with the reason in *error, when it could not be written.
bool append(const QString &path, const ProgrammingLogEntry &entry, QString *error);

// The entries of the log at path, oldest first; a log that does not exist yet has
// none. False, with the reason in *error, when it cannot be read.
bool read(const QString &path, QList<ProgrammingLogEntry> *entries, QString *error);

// Whether an entry was made on since or later (by the date it was made on, where it
// was made; no date: any) and is of the radio with that serial number (any letter
// case; empty: any).
bool matches(const ProgrammingLogEntry &entry, const QDate &since, const QString &serialNumber);

} // namespace ProgrammingLog
