#include "core/startup.h"
#include "link/transferlog.h"
#include "shell/mainwindow.h"
#include "shell/qttranslations.h"
#include "shell/systemdialogs.h"
#include "widgets/windowcontext.h"
#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ze4k"));
    // The one context of the run: every window is given it.
    WindowContext context(StartProgram());
    UseSystemDialogs(context);
    // The programming log keeps failures in the language the windows show.
    TransferLog::setTexts([&context]() -> const TLanguage & { return context.texts; });
    LoadQtTranslations(context.settings.LanguageName);
    TfMainFrm window(context);
    // ze4k FILE, as the desktop starts it for a data file.
    if (const QStringList arguments = QApplication::arguments(); arguments.size() > 1)
        window.openAtStart(arguments.at(1));
    // Without a window manager "maximised" means nothing; start at the screen's size.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size());
    window.showMaximized();
    return app.exec();
}
