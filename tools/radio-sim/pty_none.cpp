// Platforms without pseudo-terminals: the virtual radio cannot start there.
#include "pty.h"

PseudoTerminal::~PseudoTerminal() = default;

// Fails every time with a message, so the radio's start reports it and gives up; the members below
// then only ever see a closed device and report failure.
bool PseudoTerminal::open(QString *error)
{
    if (error)
        *error = QStringLiteral("pseudo-terminals are not available on this system");
    return false;
}

void PseudoTerminal::close()
{
}

bool PseudoTerminal::readAvailable(QByteArray *, QString *)
{
    return false;
}

qint64 PseudoTerminal::write(const char *, qint64, QString *)
{
    return -1;
}

bool PseudoTerminal::holdHostOutput(bool, QString *)
{
    return false;
}

// No signal hook here, so the program runs without a clean stop on a termination request.
bool callOnTerminationRequest(QObject *, std::function<void()>)
{
    return false;
}
