#include "shell/webbrowser.h"
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
namespace {

// xdg-mime may ask the desktop; a desktop that does not answer in this time is
// trusted to have a browser.
constexpr int AskTimeoutMs = 3000;

// The browsers xdg-open tries by name when the desktop names none.
const char *const FallbackBrowsers[] = {
    "x-www-browser", "firefox", "firefox-esr", "iceweasel", "seamonkey", "mozilla", "epiphany", "konqueror",
    "chromium", "chromium-browser", "google-chrome", "www-browser", "links2", "elinks", "links", "lynx", "w3m",
};

QString findProgram(const QString &name, const QProcessEnvironment &environment)
{
    const QStringList path = environment.value(QStringLiteral("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    return path.isEmpty() ? QString() : QStandardPaths::findExecutable(name, path);
}

// Whether the desktop names a program for HTML files. A desktop that cannot be asked
// is given the benefit of the doubt.
bool desktopNamesAnHtmlProgram(const QString &xdgMime, const QProcessEnvironment &environment)
{
    QProcess ask;
    ask.setProcessEnvironment(environment);
    ask.setStandardInputFile(QProcess::nullDevice());
    ask.setStandardErrorFile(QProcess::nullDevice());
    ask.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!ask.waitForFinished(AskTimeoutMs)) {
        ask.kill();
        ask.waitForFinished(AskTimeoutMs);
        return true;
    }
    return ask.exitStatus() != QProcess::NormalExit || !ask.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace
#endif

bool DesktopShowsWebPages(const QProcessEnvironment &environment)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (findProgram(QStringLiteral("xdg-open"), environment).isEmpty())
        return true;
    if (!environment.value(QStringLiteral("BROWSER")).trimmed().isEmpty())
        return true;
    const QString xdgMime = findProgram(QStringLiteral("xdg-mime"), environment);
    if (!xdgMime.isEmpty() && desktopNamesAnHtmlProgram(xdgMime, environment))
        return true;
    for (const char *browser : FallbackBrowsers) {
        if (!findProgram(QLatin1String(browser), environment).isEmpty())
            return true;
    }
    return false;
#else
    Q_UNUSED(environment);
    return true;
#endif
}
