#pragma once
// Every transfer with a radio in the programming log (AppPaths::programmingLog()). The
// clone workflows record each read, write and verify as it ends, whoever drives them;
// a face that saves what it reads records the read itself once it knows the file. A
// log that cannot be written is reported once, where backups report theirs, and never
// stops a transfer.
#include "core/langtexts.h"
#include "core/programminglog.h"
#include "link/transferend.h"
#include <functional>

namespace TransferLog {

// The system's messages a failure is logged with, in the program's language at the
// time (by default the built-in ones).
using Texts = std::function<const TLanguage &()>;
void setTexts(Texts texts);

// "ok", or the system's message for what went wrong.
QString resultText(const TransferEnd &end);
// The log's line for a transfer that ended: port as the user named it, file the data
// file involved (empty when none).
ProgrammingLogEntry entry(const TransferEnd &end, const QString &port, const QString &file);

// Appends the line to the log.
void record(const ProgrammingLogEntry &entry);
// The same for the line of a transfer; an empty port names the port opened.
void record(const TransferEnd &end, const QString &port, const QString &file);

} // namespace TransferLog
