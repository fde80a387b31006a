#pragma once
// What ze4k-cli says about itself: the usage text, --help, help COMMAND and --version.
#include <QStringList>

// The synopsis of every command, as printed after a usage error.
QByteArray cliUsage();

// Answers --help, -h, help [COMMAND], COMMAND --help and --version, printing on stdout
// (or, for help of an unknown command, a message and the usage on stderr). Returns the
// exit status, or -1 when args ask for none of these.
int cliHelpOrVersion(const QStringList &args);
