#include "shell/printdialogs.h"
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace {

bool systemPrintDialog(QPrinter &printer, QWidget *parent, const QList<QWidget *> &optionTabs)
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

void execPreview(QDialog &preview)
{
    preview.exec();
}

PrintDialogRunner &printDialogRunner()
{
    static PrintDialogRunner run = systemPrintDialog;
    return run;
}

PreviewRunner &previewRunner()
{
    static PreviewRunner run = execPreview;
    return run;
}

} // namespace

bool RunPrintDialog(QPrinter &printer, QWidget *parent, const QList<QWidget *> &optionTabs)
{
    return printDialogRunner()(printer, parent, optionTabs);
}

void RunPreview(QDialog &preview)
{
    previewRunner()(preview);
}

void SetPrintDialogRunner(PrintDialogRunner run)
{
    printDialogRunner() = run ? std::move(run) : PrintDialogRunner(systemPrintDialog);
}

void SetPreviewRunner(PreviewRunner run)
{
    previewRunner() = run ? std::move(run) : PreviewRunner(execPreview);
}
