// ze4k-cli: scripting and batch programming on the same core as the window program.
#include "cli/clicommands.h"
#include "cli/clihelp.h"
#include "cli/interchangecommands.h"
#include "core/settings.h"
#include "image/models.h"
#include "link/transferlog.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Whether a window system is there to connect to. Where one always is, the answer
// is yes; on X11 and Wayland systems the session says so in its environment.
bool haveDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// Printing lays out pages with fonts, so it needs a GUI application; without a
// display (a script, a server) it runs on the offscreen platform. This has to be
// settled before the application object exists.
// Without a desktop session Qt remarks on what it misses (no runtime folder, window
// hints the offscreen platform ignores); a script wants only our own lines on stderr.
void dropQtRemarks(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "print") == 0) {
        if (!haveDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qInstallMessageHandler(dropQtRemarks);
        }
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ze4k"));
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs(cliUsage().constData(), stderr);
        return CliUsage;
    }
    if (const int status = cliHelpOrVersion(args); status >= 0)
        return status;
    const QString command = args.takeFirst();
    CliContext context;
    context.settings = ReadSettings();
    context.texts = ReadMessages(context.settings.LanguageName);
    TransferLog::setTexts([&context]() -> const TLanguage & { return context.texts; });
    int status = CliUsage;
    if (command == QLatin1String("new"))
        status = cliNew(context, args);
    else if (command == QLatin1String("show"))
        status = cliShow(context, args);
    else if (command == QLatin1String("set"))
        status = cliSet(context, args);
    else if (command == QLatin1String("ports"))
        status = cliPorts(context, args);
    else if (command == QLatin1String("read"))
        status = cliRead(context, args);
    else if (command == QLatin1String("write"))
        status = cliWrite(context, args);
    else if (command == QLatin1String("clone"))
        status = cliClone(context, args);
    else if (command == QLatin1String("verify"))
        status = cliVerify(context, args);
    else if (command == QLatin1String("diff"))
        status = cliDiff(context, args);
    else if (command == QLatin1String("export"))
        status = cliExport(context, args);
    else if (command == QLatin1String("import"))
        status = cliImport(context, args);
    else if (command == QLatin1String("print"))
        status = cliPrint(context, args);
    else if (command == QLatin1String("log"))
        status = cliLog(context, args);
    else
        cliError(QStringLiteral("unknown command '%1'").arg(command));
    if (status == CliUsage)
        std::fputs(cliUsage().constData(), stderr);
    return status == CliTrouble ? int(CliUsage) : status;
}
