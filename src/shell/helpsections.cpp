#include "shell/helpsections.h"
#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QWidget>

QString HelpSectionOf(const QWidget *window)
{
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
    if (qobject_cast<const QMessageBox *>(window))
        return QStringLiteral("messages");
    return window ? sections.value(window->objectName()) : QString();
}

HelpKey::HelpKey(QWidget *mainWindow, const QMdiArea *area, std::function<void(const QString &)> show)
    : QObject(mainWindow), m_mainWindow(mainWindow), m_area(area), m_show(std::move(show))
{
    qApp->installEventFilter(this);
}

bool HelpKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            m_show(HelpSectionOf(windowInFront()));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

const QWidget *HelpKey::windowInFront() const
{
    const QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (window && window != m_mainWindow)
        return window;
    const QMdiSubWindow *child = m_area->activeSubWindow();
    return child ? child->widget() : m_mainWindow;
}
