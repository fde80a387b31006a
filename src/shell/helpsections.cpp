/*
 * Maps a window to its anchor on the help page and turns an unmodified F1 anywhere into a request
 * for that anchor. HelpKey filters the key presses of the whole application and finds, through
 * windowOf, the window that stands for the focused control. It passes HelpSectionOf's answer to
 * the callback the main window gave and consumes the key.
 */
#include "shell/helpsections.h"
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QWidget>

QString HelpSectionOf(const QWidget *window)
{
    // Keyed by object name, and two names may share one anchor, as both print windows lead to
    // "print". A name not listed here gives an empty anchor.
    static const QHash<QString, QString> sections{
        {QStringLiteral("fMainFrm"), QStringLiteral("main")},
        {QStringLiteral("fChInfo"), QStringLiteral("grid")},
        {QStringLiteral("fInfoEdit"), QStringLiteral("chedit")},
        {QStringLiteral("fToneOption"), QStringLiteral("tones")},
        {QStringLiteral("fFreqEdit"), QStringLiteral("vfo")},
        {QStringLiteral("fBatch"), QStringLiteral("batch")},
        {QStringLiteral("fFmFun"), QStringLiteral("fm")},
        {QStringLiteral("fVoxFun"), QStringLiteral("vox")},
        {QStringLiteral("fScanFun"), QStringLiteral("scan")},
        {QStringLiteral("fOptFun"), QStringLiteral("opt")},
        {QStringLiteral("fKeyFun"), QStringLiteral("key")},
        {QStringLiteral("fInfoMsg"), QStringLiteral("info")},
        {QStringLiteral("fModel"), QStringLiteral("model")},
        {QStringLiteral("fSetPort"), QStringLiteral("port")},
        {QStringLiteral("fSetLanguage"), QStringLiteral("language")},
        {QStringLiteral("fReadRadio"), QStringLiteral("read")},
        {QStringLiteral("fWriteRadio"), QStringLiteral("write")},
        {QStringLiteral("fWriteSeveral"), QStringLiteral("several")},
        {QStringLiteral("fReadSeveral"), QStringLiteral("readseveral")},
        {QStringLiteral("fProgrammingLog"), QStringLiteral("log")},
        {QStringLiteral("fPreview"), QStringLiteral("print")},
        {QStringLiteral("fPrintContents"), QStringLiteral("print")},
        {QStringLiteral("fImportReport"), QStringLiteral("files")},
        {QStringLiteral("fDiff"), QStringLiteral("files")},
    };
    // Checked before the name, so every message box gets the same section whatever its object
    // name.
    if (qobject_cast<const QMessageBox *>(window))
        return QStringLiteral("messages");
    // A null window gives an empty anchor too.
    return window ? sections.value(window->objectName()) : QString();
}

HelpKey::HelpKey(QWidget *mainWindow, std::function<void(const QString &)> show)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_show(std::move(show))
{
    qApp->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject *watched, QEvent *event)
{
    // Only widgets pass, which the static casts below rely on.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shift+F1 or Ctrl+F1 carry modifiers and pass on unchanged.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            // In the help window itself F1 has nothing more to show.
            const QWidget *window = windowOf(static_cast<QWidget *>(watched));
            if (window->objectName() == QLatin1String("fHelp"))
                return false;
            m_show(HelpSectionOf(window));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

const QWidget *HelpKey::windowOf(const QWidget *control) const
{
    const QWidget *window = control->window();
    if (window != m_mainWindow)
        return window;
    // Inside the main window, the nearest MDI sub-window ancestor stands for the control through
    // its content widget, so that widget's object name picks the section instead of the main
    // window's.
    for (const QWidget *up = control; up; up = up->parentWidget()) {
        if (const auto *child = qobject_cast<const QMdiSubWindow *>(up))
            return child->widget();
    }
    // A control of the tree or the tool bar has no MDI ancestor and counts as the main window.
    return m_mainWindow;
}
