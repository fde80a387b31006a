// ze4k-cli ports, read and write: the clone sessions of the window program, driven
// from the command line. The sessions' messages are printed as they come, the
// progress bar is drawn when a person is watching, and the exit status says whether
// the clone went through.
#include "cli/clicommands.h"
#include "cli/cloneports.h"
#include "cli/progressbar.h"
#include "cli/terminal.h"
#include "core/startup.h"
#include "image/datafile.h"
#include "image/image.h"
#include "image/imagediff.h"
#include "link/backups.h"
#include "link/portsurvey.h"
#include "link/readintoimage.h"
#include "link/serialports.h"
#include "link/writeandverify.h"
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace {

void printLine(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

// Names the port that could not be opened, and why.
void portNotOpened(const CloneSession &session)
{
    const QString &port = session.portName();
    const QString name = isComName(port) ? QStringLiteral("COM%1").arg(PortNumber(port)) : QDir::toNativeSeparators(port);
    QString reason = session.line().errorText();
    if (reason.startsWith(name + QStringLiteral(": ")))
        reason = reason.mid(name.size() + 2);
    cliError(reason.isEmpty() ? QStringLiteral("cannot open port %1").arg(portLabel(port))
                              : QStringLiteral("cannot open port %1: %2").arg(name, reason));
}

// While one session runs: its outcome, in the system's words, and a failed backup go
// to stderr, each on a line of its own; the bar is drawn between them.
class CloneConsole
{
public:
    explicit CloneConsole(const TLanguage &texts)
        : m_texts(texts), m_bar(CloneSession::ProgressMaximum, stderrIsTerminal())
    {
        m_previousReporter = Backups::setReporter([this](const QString &text) {
            m_bar.end();
            cliError(text);
        });
    }
    ~CloneConsole()
    {
        m_bar.stop();
        Backups::setReporter(m_previousReporter);
    }
    CloneConsole(const CloneConsole &) = delete;
    CloneConsole &operator=(const CloneConsole &) = delete;

    void watch(CloneSession &session)
    {
        QObject::connect(&session, &CloneSession::progressChanged, &session,
                         [this](int position) { m_bar.update(position); });
        const CloneSession *watched = &session;
        QObject::connect(&session, &CloneSession::failed, &session, [this, watched](CloneSession::Failure failure) {
            const QString text = CloneSession::failureMessage(failure, m_texts.LPortError, m_texts.ComError,
                                                              m_texts.ModError);
            if (text.isEmpty())
                return;
            tell(text);
            // A write that stopped half-way has changed the radio.
            const auto *write = qobject_cast<const WriteSession *>(watched);
            if (write && write->partlyWritten())
                tell(m_texts.WritePartly);
            if (failure == CloneSession::Failure::PortNotOpened && !watched->isPortOpen())
                portNotOpened(*watched);
        });
    }

    // A message that ends the attempt or reports its success: the bar is finished,
    // and what a session sets afterwards is not drawn.
    void tell(const QString &text)
    {
        m_bar.stop();
        printLine(m_texts.Confirmation + QStringLiteral(": ") + text);
    }

    // The force question, answered from --force.
    void answer(const QString &question, bool yes)
    {
        m_bar.end();
        printLine(m_texts.Confirmation + QStringLiteral(": ") + question
                  + (yes ? QStringLiteral(" Yes (--force)") : QStringLiteral(" No")));
    }

private:
    const TLanguage &m_texts;
    ProgressBar m_bar;
    Backups::Reporter m_previousReporter;
};

struct CloneArgs
{
    QString port;         // the first port, made absolute
    QStringList ports;    // every port, as given (write takes several)
    QString file;
    bool force = false;
    bool verify = false;
};

// What a command takes besides "--port PORT": read "-o FILE", write "FILE [--force]
// [--verify]", verify "FILE".
enum class CloneCommand { Read, Write, Verify };

// Parses the command's arguments; false (after saying why) on a usage error.
bool parseCloneArgs(const char *command, const QStringList &args, CloneCommand kind, CloneArgs *parsed)
{
    const QString name = QLatin1String(command);
    const bool isRead = kind == CloneCommand::Read;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--port") && i + 1 < args.size()
            && (parsed->ports.isEmpty() || kind == CloneCommand::Write)) {
            parsed->ports.append(args[++i]);
            parsed->port = absolutePort(parsed->ports.first());
        } else if (isRead && a == QLatin1String("-o") && i + 1 < args.size() && parsed->file.isEmpty()) {
            parsed->file = args[++i];
        } else if (kind == CloneCommand::Write && a == QLatin1String("--force")) {
            parsed->force = true;
        } else if (kind == CloneCommand::Write && a == QLatin1String("--verify")) {
            parsed->verify = true;
        } else if (!isRead && !a.startsWith(QLatin1Char('-')) && parsed->file.isEmpty()) {
            parsed->file = a;
        } else {
            cliError(QStringLiteral("%1: unexpected argument '%2'").arg(name, a));
            return false;
        }
    }
    if (parsed->port.isEmpty()) {
        cliError(QStringLiteral("%1: no port given (--port COMn or a device path)").arg(name));
        return false;
    }
    if (parsed->file.isEmpty()) {
        cliError(isRead ? QStringLiteral("read: no output file given (-o FILE)")
                        : QStringLiteral("%1: no file given").arg(name));
        return false;
    }
    return true;
}

bool folderWritable(const QString &file)
{
    const QFileInfo folder(QFileInfo(file).absolutePath());
    return folder.isDir() && folder.isWritable();
}

// Reads the radio on port into read's image, made on base, as "read" does: the
// system's messages and the bar on stderr. True when the read completed.
bool readRadio(const CliContext &context, const QString &port, ReadIntoImage &read, const RadioImage &base)
{
    CloneConsole console(context.texts);
    console.watch(read.session());
    QObject::connect(&read, &ReadIntoImage::received, &read, [&] { console.tell(context.texts.ReadOk); });
    if (!read.openPort(port))
        return false;
    QEventLoop loop;
    QObject::connect(&read, &ReadIntoImage::ended, &loop, &QEventLoop::quit);
    read.startAttempt(base);
    loop.exec();
    read.cancel();
    return read.isCompleted();
}

// The differences on stdout, one line each, the file (or what was sent) first.
void printDifferences(const QList<ImageDifference> &differences)
{
    QString out;
    for (const ImageDifference &d : differences)
        out += d.line() + QLatin1Char('\n');
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int cliPorts(const CliContext &, const QStringList &args)
{
    bool all = false;
    for (const QString &arg : args) {
        if (arg != QLatin1String("--all") || all) {
            cliError(QStringLiteral("ports: unexpected argument '%1'").arg(arg));
            return CliUsage;
        }
        all = true;
    }
    QString out;
    if (all) {
        // Every device: name, device, what it is and whether it can be opened. The
        // system's texts keep to their own field.
        const auto field = [](QString text) {
            for (QChar &c : text) {
                if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                    c = QLatin1Char(' ');
            }
            return text;
        };
        for (const SerialDevice &device : SurveySerialPorts()) {
            out += device.name + QLatin1Char('\t') + QDir::toNativeSeparators(device.devicePath) + QLatin1Char('\t')
                   + field(SerialDeviceDescription(device)) + QLatin1Char('\t')
                   + field(SerialDeviceStateText(device)) + QLatin1Char('\n');
        }
    } else {
        for (const SerialPortName &port : AvailableSerialPorts())
            out += port.name + QLatin1Char('\t') + QDir::toNativeSeparators(port.devicePath) + QLatin1Char('\n');
    }
    const QByteArray bytes = out.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return CliOk;
}

int cliRead(const CliContext &context, const QStringList &args)
{
    CloneArgs parsed;
    if (!parseCloneArgs("read", args, CloneCommand::Read, &parsed))
        return CliUsage;
    // Better to know before the radio is read than after.
    if (!folderWritable(parsed.file)) {
        cliError(QStringLiteral("Cannot write the file %1.").arg(QDir::toNativeSeparators(parsed.file)));
        return CliBadInput;
    }
    ReadIntoImage read;
    if (!readRadio(context, parsed.port, read, StartImage())) {
        cliError(QStringLiteral("reading the radio on %1 failed; %2 was not written")
                     .arg(portLabel(parsed.port), QDir::toNativeSeparators(parsed.file)));
        return CliBadInput;
    }
    RadioImage image = read.image();
    return cliSaveFile(context, image, parsed.file) ? CliOk : CliBadInput;
}

int cliVerify(const CliContext &context, const QStringList &args)
{
    CloneArgs parsed;
    if (!parseCloneArgs("verify", args, CloneCommand::Verify, &parsed))
        return CliUsage;
    RadioImage file = StartImage();
    if (!cliLoadFile(context, parsed.file, file))
        return CliBadInput;
    // Compared as the file would be after a read: settings in range, and without what
    // a write sets in the radio itself.
    ReadIntoImage read;
    read.compareWith(file);
    if (!readRadio(context, parsed.port, read, StartImage())) {
        cliError(QStringLiteral("reading the radio on %1 failed; nothing was compared").arg(portLabel(parsed.port)));
        return CliBadInput;
    }
    printDifferences(read.differences());
    return read.differences().isEmpty() ? CliOk : CliBadInput;
}

int cliWrite(const CliContext &context, const QStringList &args)
{
    CloneArgs parsed;
    if (!parseCloneArgs("write", args, CloneCommand::Write, &parsed))
        return CliUsage;
    if (parsed.ports.size() > 1)
        return cliWriteSeveral(context, parsed.ports, parsed.file, parsed.force, parsed.verify);
    RadioImage image = StartImage();
    if (!cliLoadFile(context, parsed.file, image))
        return CliBadInput;

    CloneConsole console(context.texts);
    // The read-back's messages and bar follow those of the write.
    std::optional<CloneConsole> readBackConsole;
    WriteAndVerify write;
    write.setVerify(parsed.verify);
    console.watch(write.writeSession());
    bool forceRefused = false;
    QObject::connect(&write.writeSession(), &WriteSession::written, &write,
                     [&] { console.tell(context.texts.WriteOk); });
    QObject::connect(&write.writeSession(), &WriteSession::forceRequested, &write, [&] {
        console.answer(context.texts.Modforce, parsed.force);
        forceRefused = !parsed.force;
        write.answerForce(parsed.force);
    });
    QObject::connect(&write, &WriteAndVerify::readBackStarted, &write, [&] {
        readBackConsole.emplace(context.texts);
        readBackConsole->watch(write.readBack().session());
    });
    QObject::connect(&write.readBack(), &ReadIntoImage::received, &write,
                     [&] { readBackConsole->tell(context.texts.ReadOk); });
    if (!write.openPort(parsed.port))
        return CliBadInput;

    QEventLoop loop;
    TransferEnd end;
    QObject::connect(&write, &WriteAndVerify::ended, &loop, [&](const TransferEnd &ended) {
        end = ended;
        loop.quit();
    });
    write.startAttempt(image);
    loop.exec();
    write.cancel();

    const QString where = portLabel(parsed.port);
    if (end.readingBack) {
        cliError(QStringLiteral("reading back the radio on %1 failed; the write was not verified").arg(where));
        return CliBadInput;
    }
    if (end.result != TransferEnd::Result::Completed && end.result != TransferEnd::Result::Differs) {
        if (forceRefused)
            cliError(QStringLiteral("the radio on %1 is another model than %2; nothing was written "
                                    "(--force writes anyway)").arg(where, image.ModelCode));
        else
            cliError(QStringLiteral("writing to the radio on %1 failed").arg(where));
        return CliBadInput;
    }
    if (!parsed.verify)
        return CliOk;
    // Read back, and compared byte for byte with what was sent.
    printDifferences(end.differences);
    if (end.result == TransferEnd::Result::Differs) {
        cliError(QStringLiteral("the radio on %1 does not hold what was written").arg(where));
        return CliBadInput;
    }
    return CliOk;
}
