// ze4k-cli read and write with several --port, and the writes of clone: several radios
// at once, one workflow per port on one event loop. While they run, one bar per port
// when a person watches; at the end one line per port on stdout, in the order given,
// "PORT: ok" (and the file a radio was read into) or the system's message for what
// went wrong there.
#include "cli/clicommands.h"
#include "cli/cloneports.h"
#include "cli/multiprogress.h"
#include "cli/terminal.h"
#include "core/startup.h"
#include "image/image.h"
#include "link/backups.h"
#include "link/parallelread.h"
#include "link/parallelwrite.h"
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSet>
#include <cstdio>
#include <functional>

namespace {

using Phase = ParallelClone::Phase;
using Radio = ParallelClone::Radio;

QString phaseText(Phase phase, const QString &running)
{
    switch (phase) {
    case Phase::Waiting: return QString();
    case Phase::Running: return running;
    case Phase::ReadingBack: return QStringLiteral("reading back");
    case Phase::Done: return QStringLiteral("ok");
    case Phase::Failed: return QStringLiteral("failed");
    case Phase::Differs: return QStringLiteral("differs");
    case Phase::Cancelled: return QStringLiteral("cancelled");
    }
    return QString();
}

QString failureText(const CliContext &context, const Radio &radio)
{
    return CloneSession::failureMessage(radio.failure.value_or(CloneSession::Failure::ReplyTimeout),
                                        context.texts.LPortError, context.texts.ComError, context.texts.ModError);
}

// What the end line of a write says of a radio.
QString writeOutcome(const CliContext &context, const Radio &radio, const QString &modelCode)
{
    switch (radio.phase) {
    case Phase::Written: return QStringLiteral("ok");
    case Phase::Differs:
        return QStringLiteral("the radio does not hold what was written (%1 differences)").arg(radio.differences.size());
    case Phase::Failed: {
        if (radio.failure == CloneSession::Failure::ForceRefused)
            return QStringLiteral("another model than %1; nothing was written (--force writes anyway)").arg(modelCode);
        QString text = failureText(context, radio);
        // Still one line per port.
        if (radio.partlyWritten)
            text += QLatin1Char(' ') + context.texts.WritePartly;
        return radio.readingBack ? text + QStringLiteral(" (reading back; the write completed)") : text;
    }
    default: return phaseText(radio.phase, QStringLiteral("writing"));
    }
}

// What the end line of a read says of a radio.
QString readOutcome(const CliContext &context, const Radio &radio)
{
    switch (radio.phase) {
    case Phase::Read:
        return radio.fileError.isEmpty() ? QStringLiteral("ok ") + QDir::toNativeSeparators(radio.file)
                                         : radio.fileError;
    case Phase::Failed: return failureText(context, radio);
    default: return phaseText(radio.phase, QStringLiteral("reading"));
    }
}

// The radios of one call on the terminal: a bar per port while they run, with what is
// said meanwhile (a backup not written, a force question) on a line above the bars.
class SeveralConsole
{
public:
    SeveralConsole(ParallelClone &radios, const QStringList &ports, const QString &running)
        : m_radios(radios), m_ports(ports), m_bars(ports, CloneSession::ProgressMaximum, stderrIsTerminal())
    {
        m_previousReporter = Backups::setReporter([this](const QString &text) { message(QStringLiteral("ze4k-cli: ") + text); });
        QObject::connect(&radios, &ParallelClone::progressChanged, &radios, [this, running](int i, int position) {
            m_bars.update(i, position, phaseText(m_radios.radios()[i].phase, running));
        });
        QObject::connect(&radios, &ParallelClone::phaseChanged, &radios, [this, running](int i, Phase phase) {
            m_bars.update(i, m_radios.radios()[i].progress, phaseText(phase, running));
        });
    }
    ~SeveralConsole() { Backups::setReporter(m_previousReporter); }
    SeveralConsole(const SeveralConsole &) = delete;
    SeveralConsole &operator=(const SeveralConsole &) = delete;

    void message(const QString &line) { m_bars.message(line); }

    // Starts the radios with start and waits for every one to end; then the differences
    // found on stderr and one line per port on stdout, outcome(i) saying how radio i
    // ended.
    void run(const std::function<void()> &start, const std::function<QString(int)> &outcome)
    {
        QEventLoop loop;
        QObject::connect(&m_radios, &ParallelClone::finished, &loop, &QEventLoop::quit);
        start();
        if (m_radios.isRunning())
            loop.exec();
        m_bars.stop();

        QByteArray lines;
        for (int i = 0; i < m_ports.size(); ++i) {
            for (const ImageDifference &d : m_radios.radios()[i].differences)
                std::fprintf(stderr, "%s: %s\n", m_ports[i].toUtf8().constData(), d.line().toUtf8().constData());
            lines += (m_ports[i] + QStringLiteral(": ") + outcome(i)).toUtf8() + '\n';
        }
        std::fflush(stderr);
        std::fwrite(lines.constData(), 1, size_t(lines.size()), stdout);
        std::fflush(stdout);
    }

private:
    ParallelClone &m_radios;
    const QStringList m_ports;
    MultiProgress m_bars;
    Backups::Reporter m_previousReporter;
};

QStringList devicesOf(const QStringList &ports)
{
    QStringList devices;
    for (const QString &port : ports)
        devices << absolutePort(port);
    return devices;
}

} // namespace

bool cliPortsUsable(const QString &command, const QStringList &ports, const QString &notDone)
{
    const QString nothing = notDone.isEmpty() ? QStringLiteral("nothing was written") : notDone;
    QSet<QString> devices;
    for (const QString &port : ports) {
        const QString device = deviceOfPort(port);
        if (device.isEmpty()) {
            cliError(QStringLiteral("%1: there is no port %2; %3").arg(command, port, nothing));
            return false;
        }
        if (devices.contains(device)) {
            cliError(QStringLiteral("%1: port %2 is given twice; %3").arg(command, port, nothing));
            return false;
        }
        devices.insert(device);
    }
    return true;
}

int cliWriteSeveral(const CliContext &context, const QStringList &ports, const RadioImage &image,
                    const QString &file, bool force, bool verify)
{
    ParallelWrite write(devicesOf(ports));
    write.setPortNames(ports);
    write.setLogFile(file);
    write.setVerify(verify);
    SeveralConsole console(write, ports, QStringLiteral("writing"));
    QObject::connect(&write, &ParallelWrite::forceRequested, &write, [&](int i) {
        console.message(ports[i] + QStringLiteral(": ") + context.texts.Confirmation + QStringLiteral(": ")
                        + context.texts.Modforce + (force ? QStringLiteral(" Yes (--force)") : QStringLiteral(" No")));
        write.answerForce(i, force);
    });
    console.run([&] { write.start(image); },
                [&](int i) { return writeOutcome(context, write.radios()[i], image.ModelCode); });
    for (const Radio &radio : write.radios()) {
        if (radio.phase != Phase::Written)
            return CliBadInput;
    }
    return CliOk;
}

int cliReadSeveral(const CliContext &context, const QStringList &ports, const QString &dir)
{
    if (!cliPortsUsable(QStringLiteral("read"), ports, QStringLiteral("nothing was read")))
        return CliTrouble;
    // Better to know before the radios are read than after.
    const bool made = QDir().mkpath(dir);
    const QFileInfo folder(dir);
    if (!made || !folder.isDir() || !folder.isWritable()) {
        cliError(QStringLiteral("read: cannot write into the folder %1; nothing was read").arg(QDir::toNativeSeparators(dir)));
        return CliBadInput;
    }
    ParallelRead read(devicesOf(ports), dir);
    read.setPortNames(ports);
    SeveralConsole console(read, ports, QStringLiteral("reading"));
    console.run([&] { read.start(StartImage()); }, [&](int i) { return readOutcome(context, read.radios()[i]); });
    for (const Radio &radio : read.radios()) {
        if (radio.phase != Phase::Read || !radio.fileError.isEmpty())
            return CliBadInput;
    }
    return CliOk;
}
