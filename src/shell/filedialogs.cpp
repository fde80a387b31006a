#include "shell/filedialogs.h"
#include "core/langtexts.h"
#include <QFileDialog>
#include <QFileInfo>

namespace {

QString withExtension(const QString &path, const char *extension = ".dat")
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1String(extension);
}

QString openDialog(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), LangTexts.DataFileFilter);
}

// The replace question is the program's own, asked after the dialog closes.
QString saveDialog(QWidget *parent)
{
    QFileDialog dialog(parent, QString(), QString(), LangTexts.DataFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString savePdfDialog(QWidget *parent)
{
    QFileDialog dialog(parent, QString(), QString(), LangTexts.PdfFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

FileDialogHandler &openHandler()
{
    static FileDialogHandler h = openDialog;
    return h;
}

FileDialogHandler &saveHandler()
{
    static FileDialogHandler h = saveDialog;
    return h;
}

FileDialogHandler &pdfHandler()
{
    static FileDialogHandler h = savePdfDialog;
    return h;
}

} // namespace

QString AskOpenDataFile(QWidget *parent)
{
    return openHandler()(parent);
}

QString AskSaveDataFile(QWidget *parent)
{
    return withExtension(saveHandler()(parent));
}

void SetFileDialogHandlers(FileDialogHandler open, FileDialogHandler save)
{
    openHandler() = open ? std::move(open) : FileDialogHandler(openDialog);
    saveHandler() = save ? std::move(save) : FileDialogHandler(saveDialog);
}

namespace {

QString interchangeDialog(QWidget *parent, bool save)
{
    if (!save) {
        const QString filters = QStringList{LangTexts.ImportFileFilter, LangTexts.CsvFileFilter,
                                            LangTexts.JsonFileFilter, LangTexts.AnyFileFilter}
                                    .join(QStringLiteral(";;"));
        return QFileDialog::getOpenFileName(parent, QString(), QString(), filters);
    }
    QFileDialog dialog(parent, QString(), QString(),
                       LangTexts.CsvFileFilter + QStringLiteral(";;") + LangTexts.JsonFileFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(filter == LangTexts.JsonFileFilter ? QStringLiteral("json") : QStringLiteral("csv"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

InterchangeDialogHandler &interchangeHandler()
{
    static InterchangeDialogHandler h = interchangeDialog;
    return h;
}

} // namespace

QString AskImportFile(QWidget *parent)
{
    return interchangeHandler()(parent, false);
}

QString AskExportFile(QWidget *parent)
{
    return interchangeHandler()(parent, true);
}

void SetInterchangeDialogHandler(InterchangeDialogHandler handler)
{
    interchangeHandler() = handler ? std::move(handler) : InterchangeDialogHandler(interchangeDialog);
}

QString AskSavePdfFile(QWidget *parent)
{
    return withExtension(pdfHandler()(parent), ".pdf");
}

void SetPdfDialogHandler(FileDialogHandler save)
{
    pdfHandler() = save ? std::move(save) : FileDialogHandler(savePdfDialog);
}
