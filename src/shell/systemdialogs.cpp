#include "shell/systemdialogs.h"
#include "shell/messagebox.h"
#include "shell/webbrowser.h"
#include "widgets/windowcontext.h"
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace {

// A save dialog of one kind of file; the replace question is the program's own, asked
// after the dialog closes.
QString saveDialog(QWidget *parent, const QString &filter, const QString &suffix, bool confirmOverwrite)
{
    QFileDialog dialog(parent, QString(), QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString interchangeDialog(const TLanguage &texts, QWidget *parent, bool save)
{
    if (!save) {
        const QString filters = QStringList{texts.ImportFileFilter, texts.CsvFileFilter, texts.JsonFileFilter,
                                            texts.AnyFileFilter}
                                    .join(QStringLiteral(";;"));
        return QFileDialog::getOpenFileName(parent, QString(), QString(), filters);
    }
    QFileDialog dialog(parent, QString(), QString(), texts.CsvFileFilter + QStringLiteral(";;") + texts.JsonFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    const QString json = texts.JsonFileFilter;
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, json](const QString &filter) {
        dialog.setDefaultSuffix(filter == json ? QStringLiteral("json") : QStringLiteral("csv"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool printDialog(QPrinter &printer, QWidget *parent, const QList<QWidget *> &optionTabs)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOptionTabs(optionTabs);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The caller sets the range to all pages of the report; no page outside it can be asked for.
    if (printer.toPage() > 0)
        dialog.setMinMax(1, printer.toPage());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The dialog deletes its children; the tabs are the caller's.
    for (QWidget *tab : optionTabs)
        tab->setParent(nullptr);
    return accepted;
}

// A web page goes to the system only when it has something that shows one: otherwise
// Qt may report xdg-open started as the page opened, and nothing shows.
bool openWithDesktop(const QUrl &url)
{
    const bool webPage = url.path().endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
    if (webPage && !DesktopShowsWebPages())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace

void UseSystemDialogs(WindowContext &context)
{
    // The filters are read when a dialog opens: a language change shows in the next one.
    const TLanguage &texts = context.texts;
    context.showMessage = RunMessageBox;
    context.openDataFile = [&texts](QWidget *parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), texts.DataFileFilter);
    };
    context.saveDataFile = [&texts](QWidget *parent) {
        return saveDialog(parent, texts.DataFileFilter, QStringLiteral("dat"), false);
    };
    context.interchangeFile = [&texts](QWidget *parent, bool save) { return interchangeDialog(texts, parent, save); };
    context.savePdfFile = [&texts](QWidget *parent) {
        return saveDialog(parent, texts.PdfFileFilter, QStringLiteral("pdf"), true);
    };
    context.saveCsvFile = [&texts](QWidget *parent) {
        return saveDialog(parent, texts.CsvFileFilter, QStringLiteral("csv"), true);
    };
    context.chooseFolder = [](QWidget *parent) { return QFileDialog::getExistingDirectory(parent); };
    context.printDialog = printDialog;
    context.runPreview = [](QDialog &preview) { preview.exec(); };
    context.openUrl = openWithDesktop;
}
