// ze4k-cli ports, read, write, verify and clone: the clone workflows of the window
// program, driven from the command line. The sessions' messages are printed as they
// come, the progress bar is drawn when a person is watching, and the exit status says
// whether the clone went through.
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
#include "link/transferlog.h"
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
    QStringList ports;    // every port, as given (read and write take several)
    QString file;
    bool force = false;
    bool verify = false;
};

// What a command takes besides "--port PORT": read "-o FILE" (or DIR), write "FILE
// [--force] [--verify]", verify "FILE".
enum class CloneCommand { Read, Write, Verify };

// Parses the command's arguments; false (after saying why) on a usage error.
bool parseCloneArgs(const char *command, const QStringList &args, CloneCommand kind, CloneArgs *parsed)
{
    const QString name = QLatin1String(command);
    const bool isRead = kind == CloneCommand::Read;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--port") && i + 1 < args.size()
            && (parsed->ports.isEmpty() || kind != CloneCommand::Verify)) {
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
// system's messages and the bar on stderr. True when the read completed; *end says how
// it ended (a port that cannot be opened too, once the session's linger is over).
bool readRadio(const CliContext &context, const QString &port, ReadIntoImage &read, const RadioImage &base,
               TransferEnd *end = nullptr)
{
    CloneConsole console(context.texts);
    console.watch(read.session());
    QObject::connect(&read, &ReadIntoImage::received, &read, [&] { console.tell(context.texts.ReadOk); });
    QEventLoop loop;
    QObject::connect(&read, &ReadIntoImage::ended, &loop, [&](const TransferEnd &ended) {
        if (end)
            *end = ended;
        loop.quit();
    });
    if (read.openPort(port))
        read.startAttempt(base);
    loop.exec();
    read.cancel();
    return read.isCompleted();
}

// Reads the radio on port (given: as the user named it) into *image and saves it as
// file, unless file is empty; the read goes into the programming log with the file it
// was saved as. False after the line that says what failed and that notDone was not.
bool readAndSave(const CliContext &context, const QString &port, const QString &given, const QString &file,
                 const QString &notDone, RadioImage *image)
{
    ReadIntoImage read;
    read.setLoggedByCaller(true);
    TransferEnd end;
    if (!readRadio(context, port, read, StartImage(), &end)) {
        TransferLog::record(end, given, QString());
        cliError(QStringLiteral("reading the radio on %1 failed; %2").arg(portLabel(port), notDone));
        return false;
    }
    *image = read.image();
    ProgrammingLogEntry line = TransferLog::entry(end, given, QString());
    bool saved = true;
    if (!file.isEmpty()) {
        saved = cliSaveFile(context, *image, file, &line.result);
        if (saved)
            line.file = file;
    }
    TransferLog::record(line);
    return saved;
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
    if (parsed.ports.size() > 1)
        return cliReadSeveral(context, parsed.ports, parsed.file);
    // Better to know before the radio is read than after.
    if (!folderWritable(parsed.file)) {
        cliError(QStringLiteral("Cannot write the file %1.").arg(QDir::toNativeSeparators(parsed.file)));
        return CliBadInput;
    }
    RadioImage image;
    const QString notWritten = QStringLiteral("%1 was not written").arg(QDir::toNativeSeparators(parsed.file));
    return readAndSave(context, parsed.port, parsed.ports.first(), parsed.file, notWritten, &image) ? CliOk
                                                                                                    : CliBadInput;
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
    read.setLogNames(parsed.ports.first(), parsed.file);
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
    if (parsed.ports.size() > 1 && !cliPortsUsable(QStringLiteral("write"), parsed.ports, {}))
        return CliTrouble;
    RadioImage image = StartImage();
    if (!cliLoadFile(context, parsed.file, image))
        return CliBadInput;
    if (parsed.ports.size() > 1)
        return cliWriteSeveral(context, parsed.ports, image, parsed.file, parsed.force, parsed.verify);

    CloneConsole console(context.texts);
    // The read-back's messages and bar follow those of the write.
    std::optional<CloneConsole> readBackConsole;
    WriteAndVerify write;
    write.setVerify(parsed.verify);
    write.setLogNames(parsed.ports.first(), parsed.file);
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
    QEventLoop loop;
    TransferEnd end;
    QObject::connect(&write, &WriteAndVerify::ended, &loop, [&](const TransferEnd &ended) {
        end = ended;
        loop.quit();
    });
    // A port that cannot be opened has been named; the write ends once the session's
    // linger is over.
    const bool opened = write.openPort(parsed.port);
    if (opened)
        write.startAttempt(image);
    loop.exec();
    write.cancel();
    if (!opened)
        return CliBadInput;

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

int cliClone(const CliContext &context, const QStringList &args)
{
    QString from, file;
    QStringList targets;
    bool force = false, verify = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--from") && i + 1 < args.size() && from.isEmpty()) {
            from = args[++i];
        } else if (a == QLatin1String("--to") && i + 1 < args.size()) {
            targets << args[++i];
        } else if (a == QLatin1String("-o") && i + 1 < args.size() && file.isEmpty()) {
            file = args[++i];
        } else if (a == QLatin1String("--force")) {
            force = true;
        } else if (a == QLatin1String("--verify")) {
            verify = true;
        } else {
            cliError(QStringLiteral("clone: unexpected argument '%1'").arg(a));
            return CliUsage;
        }
    }
    if (from.isEmpty() || targets.isEmpty()) {
        cliError(QStringLiteral("clone: %1 given (--from PORT --to PORT)")
                     .arg(from.isEmpty() ? QStringLiteral("no source port") : QStringLiteral("no target port")));
        return CliUsage;
    }
    const QString nothing = QStringLiteral("nothing was read or written");
    const QString source = deviceOfPort(from);
    for (const QString &target : std::as_const(targets)) {
        if (!source.isEmpty() && deviceOfPort(target) == source) {
            cliError(QStringLiteral("clone: port %1 is the source and a target; %2").arg(target, nothing));
            return CliTrouble;
        }
    }
    if (!cliPortsUsable(QStringLiteral("clone"), QStringList{from} + targets, nothing))
        return CliTrouble;
    if (!file.isEmpty() && !folderWritable(file)) {
        cliError(QStringLiteral("Cannot write the file %1.").arg(QDir::toNativeSeparators(file)));
        return CliBadInput;
    }
    RadioImage image;
    if (!readAndSave(context, absolutePort(from), from, file, QStringLiteral("nothing was written"), &image))
        return CliBadInput;
    return cliWriteSeveral(context, targets, image, file, force, verify);
}
