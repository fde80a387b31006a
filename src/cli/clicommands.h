#pragma once
#include "core/langtexts.h"
#include "core/settings.h"
#include <QStringList>

class RadioImage;

// Exit statuses of ze4k-cli. CliTrouble is diff's "trouble": exit status 2 like a
// usage error, but without the usage text.
enum CliStatus { CliOk = 0, CliBadInput = 1, CliUsage = 2, CliTrouble = 3 };

// What the commands take from the user's settings file: the chosen language, and
// the system's messages in it.
struct CliContext
{
    SysSettings settings;
    TLanguage texts;
};

int cliNew(const CliContext &context, const QStringList &args);
int cliShow(const CliContext &context, const QStringList &args);
int cliSet(const CliContext &context, const QStringList &args);
int cliPorts(const CliContext &context, const QStringList &args);
int cliRead(const CliContext &context, const QStringList &args);
// read with several --port: every radio at once into the folder dir (made when
// missing), one line per port at the end.
int cliReadSeveral(const CliContext &context, const QStringList &ports, const QString &dir);
int cliWrite(const CliContext &context, const QStringList &args);
// write with several --port, and clone's writes: image to every radio at once, one
// line per port at the end; file is the data file it comes from (empty: none).
int cliWriteSeveral(const CliContext &context, const QStringList &ports, const RadioImage &image,
                    const QString &file, bool force, bool verify);
// Whether every port names a device that is there, and no device twice; false after
// the line that names the port, the command and what was not done because of it
// (empty: "nothing was written").
bool cliPortsUsable(const QString &command, const QStringList &ports, const QString &notDone);
int cliVerify(const CliContext &context, const QStringList &args);
int cliClone(const CliContext &context, const QStringList &args);
// Prints the programming log, all of it or the lines asked for.
int cliLog(const CliContext &context, const QStringList &args);
// Exit status 0 the same, 1 different, 2 (CliTrouble) a file that cannot be read.
int cliDiff(const CliContext &context, const QStringList &args);
// Needs a QGuiApplication: the report is laid out with fonts.
int cliPrint(const CliContext &context, const QStringList &args);

// Prints text on stdout as UTF-8, as it stands.
void printOut(const QString &text);
// Prints one line to stderr, prefixed with the program name.
void cliError(const QString &message);
// Loads a data file into image; on failure prints why and returns false (the image
// is then as it was).
bool cliLoadFile(const CliContext &context, const QString &path, RadioImage &image);
// Saves the image to a data file, atomically; on failure prints why (and gives it in
// *message).
bool cliSaveFile(const CliContext &context, RadioImage &image, const QString &path, QString *message = nullptr);
