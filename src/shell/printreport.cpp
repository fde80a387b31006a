/*
 * Turns the current image into a Printout and hands it to the preview window or the printer
 * through the context's runners. PrintOnPaper sizes the dialog's page range, lets the user pick
 * the kind on a tab, then paints that kind, limited to the chosen pages only when the user asked
 * for a range.
 */
#include "shell/printreport.h"
#include "image/imagedocument.h"
#include "report/reportlayout.h"
#include "shell/mainwindow.h"
#include "shell/printcontents.h"
#include "shell/reportpreview.h"
#include "widgets/windowcontext.h"
#include <QPrinter>

ReportTexts CurrentReportTexts(const WindowContext &context)
{
    ReportTexts texts;
    texts.languageName = context.windowsLanguage();
    texts.productName = context.productName;
    texts.channelGroup = context.texts.Channel + context.texts.Info;
    return texts;
}

bool PrintOnPaper(const WindowContext &context, const Printout &printout, const QDateTime &printed, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    report::setUpPage(printer);
    // The page range may ask for any page of either choice.
    Printout chosen = printout;
    int pages = 0;
    // The range is set before the tab can switch the kind, so it covers the longer of the two: a
    // 3-page report and a 5-page table give pages 1 to 5.
    for (Printout::Kind kind : {Printout::Report, Printout::Table}) {
        chosen.kind = kind;
        pages = qMax(pages, report::pageCount(chosen));
    }
    printer.setFromTo(1, pages);
    PrintContentsChoice contents(Qt::Vertical, context);
    contents.setKind(printout.kind);
    if (!context.printDialog(printer, parent, {&contents}))
        return false;
    chosen.kind = contents.kind();
    if (printer.printRange() == QPrinter::PageRange)
        return report::paintPrintout(printer, chosen, printed, printer.fromPage(), printer.toPage());
    return report::paintPrintout(printer, chosen, printed);
}

void PrintReport(TfMainFrm &main, bool preview)
{
    const WindowContext &context = main.context();
    const Printout printout = MakePrintout(main.document()->image(), CurrentReportTexts(context));
    const QDateTime printed = QDateTime::currentDateTime();
    if (preview) {
        TfPreview window(printout, printed, context, &main);
        context.runPreview(window);
    } else {
        PrintOnPaper(context, printout, printed, &main);
    }
}
