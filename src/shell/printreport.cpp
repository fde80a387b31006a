#include "shell/printreport.h"
#include "core/appstate.h"
#include "core/langtexts.h"
#include "image/imagedocument.h"
#include "report/reportlayout.h"
#include "shell/mainwindow.h"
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

bool PrintOnPaper(const PrintTables &tables, const QDateTime &printed, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    report::setUpPage(printer);
    const int pages = int(report::paginate(tables.myAdo).size());
    printer.setFromTo(1, pages);
    if (!RunPrintDialog(printer, parent))
        return false;
    if (printer.printRange() == QPrinter::PageRange)
        return report::paintReport(printer, tables, printed, printer.fromPage(), printer.toPage());
    return report::paintReport(printer, tables, printed);
}

void PrintReport(TfMainFrm &main, bool preview)
{
    const PrintTables tables = FillPrintTables(main.document()->image(), CurrentReportTexts());
    const QDateTime printed = QDateTime::currentDateTime();
    if (preview) {
        TfPreview window(tables, printed, &main);
        RunPreview(window);
    } else {
        PrintOnPaper(tables, printed, &main);
    }
}
