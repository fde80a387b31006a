// ze4k-cli write with several --port: one image written to every radio at once, one
// write session per port on one event loop. While it runs, one bar per port when a
// person watches; at the end one line per port on stdout, "PORT: ok" or the system's
// message for what went wrong there.
#include "cli/clicommands.h"
#include "cli/cloneports.h"
#include "cli/multiprogress.h"
#include "cli/terminal.h"
#include "core/startup.h"
#include "image/image.h"
#include "link/backups.h"
#include "link/parallelwrite.h"
#include <QEventLoop>
#include <QSet>
#include <cstdio>

namespace {

using Phase = ParallelWrite::Phase;

QString phaseText(Phase phase)
{
    switch (phase) {
    case Phase::Waiting: return QString();
    case Phase::Writing: return QStringLiteral("writing");
    case Phase::ReadingBack: return QStringLiteral("reading back");
    case Phase::Written: return QStringLiteral("ok");
    case Phase::Failed: return QStringLiteral("failed");
    case Phase::Differs: return QStringLiteral("differs");
    case Phase::Cancelled: return QStringLiteral("cancelled");
    }
    return QString();
}

// What the end line says of a radio.
QString outcome(const CliContext &context, const ParallelWrite::Radio &radio, const QString &modelCode)
{
    switch (radio.phase) {
    case Phase::Written: return QStringLiteral("ok");
    case Phase::Differs:
        return QStringLiteral("the radio does not hold what was written (%1 differences)").arg(radio.differences.size());
    case Phase::Failed: {
        const CloneSession::Failure failure = radio.failure.value_or(CloneSession::Failure::ReplyTimeout);
        if (failure == CloneSession::Failure::ForceRefused)
            return QStringLiteral("another model than %1; nothing was written (--force writes anyway)").arg(modelCode);
        QString text = CloneSession::failureMessage(failure, context.texts.LPortError, context.texts.ComError,
                                                    context.texts.ModError);
        // Still one line per port.
        if (radio.partlyWritten)
            text += QLatin1Char(' ') + context.texts.WritePartly;
        return radio.readingBack ? text + QStringLiteral(" (reading back; the write completed)") : text;
    }
    default: return phaseText(radio.phase);
    }
}

// Every port names a device that is there, and no device twice; false after the
// line that names the port.
bool portsUsable(const QStringList &ports)
{
    QSet<QString> devices;
    for (const QString &port : ports) {
        const QString device = deviceOfPort(port);
        if (device.isEmpty()) {
            cliError(QStringLiteral("write: there is no port %1; nothing was written").arg(port));
            return false;
        }
        if (devices.contains(device)) {
            cliError(QStringLiteral("write: port %1 is given twice; nothing was written").arg(port));
            return false;
        }
        devices.insert(device);
    }
    return true;
}

} // namespace

int cliWriteSeveral(const CliContext &context, const QStringList &ports, const QString &file, bool force, bool verify)
{
    if (!portsUsable(ports))
        return CliTrouble;
    RadioImage image = StartImage();
    if (!cliLoadFile(context, file, image))
        return CliBadInput;

    QStringList devices;
    for (const QString &port : ports)
        devices << absolutePort(port);
    ParallelWrite write(devices);
    write.setVerify(verify);
    MultiProgress bars(ports, CloneSession::ProgressMaximum, stderrIsTerminal());
    const Backups::Reporter previousReporter = Backups::setReporter([&bars](const QString &text) {
        bars.message(QStringLiteral("ze4k-cli: ") + text);
    });

    QObject::connect(&write, &ParallelWrite::progressChanged, &write, [&](int i, int position) {
        bars.update(i, position, phaseText(write.radios()[i].phase));
    });
    QObject::connect(&write, &ParallelWrite::phaseChanged, &write, [&](int i, Phase phase) {
        bars.update(i, write.radios()[i].progress, phaseText(phase));
    });
    QObject::connect(&write, &ParallelWrite::forceRequested, &write, [&](int i) {
        bars.message(ports[i] + QStringLiteral(": ") + context.texts.Confirmation + QStringLiteral(": ")
                     + context.texts.Modforce + (force ? QStringLiteral(" Yes (--force)") : QStringLiteral(" No")));
        write.answerForce(i, force);
    });
    QEventLoop loop;
    QObject::connect(&write, &ParallelWrite::finished, &loop, &QEventLoop::quit);
    write.start(image);
    if (write.isRunning())
        loop.exec();
    bars.stop();
    Backups::setReporter(previousReporter);

    bool allWritten = true;
    QByteArray lines;
    for (int i = 0; i < ports.size(); ++i) {
        const ParallelWrite::Radio &radio = write.radios()[i];
        for (const ImageDifference &d : radio.differences)
            std::fprintf(stderr, "%s: %s\n", ports[i].toUtf8().constData(), d.line().toUtf8().constData());
        allWritten = allWritten && radio.phase == Phase::Written;
        lines += (ports[i] + QStringLiteral(": ") + outcome(context, radio, image.ModelCode)).toUtf8() + '\n';
    }
    std::fflush(stderr);
    std::fwrite(lines.constData(), 1, size_t(lines.size()), stdout);
    std::fflush(stdout);
    return allWritten ? CliOk : CliBadInput;
}
