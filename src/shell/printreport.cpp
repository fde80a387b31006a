#include "shell/printreport.h"
#include "core/appstate.h"
#include "core/langtexts.h"
#include "image/imagedocument.h"
#include "report/reportlayout.h"
#include "shell/mainwindow.h"
#include "shell/printcontents.h"
#include "shell/printdialogs.h"
#include "shell/reportpreview.h"
#include <QPrinter>

ReportTexts CurrentReportTexts()
{
    ReportTexts texts;
    if (AppState.LanguageIndex > 0)
        texts.languageName = AppState.LanguageName;
    texts.productName = AppState.ProductName;
    texts.channelGroup = LangTexts.Channel + LangTexts.Info;
    return texts;
}

bool PrintOnPaper(const Printout &printout, const QDateTime &printed, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    report::setUpPage(printer);
    // The page range may ask for any page of either choice.
    Printout chosen = printout;
    int pages = 0;
    for (Printout::Kind kind : {Printout::Report, Printout::Table}) {
        chosen.kind = kind;
        pages = qMax(pages, report::pageCount(chosen));
    }
    printer.setFromTo(1, pages);
    PrintContentsChoice contents(Qt::Vertical);
    contents.setKind(printout.kind);
    if (!RunPrintDialog(printer, parent, {&contents}))
        return false;
    chosen.kind = contents.kind();
    if (printer.printRange() == QPrinter::PageRange)
        return report::paintPrintout(printer, chosen, printed, printer.fromPage(), printer.toPage());
    return report::paintPrintout(printer, chosen, printed);
}

void PrintReport(TfMainFrm &main, bool preview)
{
    const Printout printout = MakePrintout(main.document()->image(), CurrentReportTexts());
    const QDateTime printed = QDateTime::currentDateTime();
    if (preview) {
        TfPreview window(printout, printed, &main);
        RunPreview(window);
    } else {
        PrintOnPaper(printout, printed, &main);
    }
}
