#include "shell/helpsections.h"
#include <QApplication>
#include <QHash>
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

const QWidget *WindowAskedAbout(const QWidget *mainWindow, const QWidget *activeChild)
{
    const QWidget *window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (!window || window == mainWindow)
        return activeChild ? activeChild : mainWindow;
    return window;
}
