#pragma once
// The Print and Print Preview commands: the report's rows and the channel table made
// from the current image in the windows' language, then the preview window or the
// printer; the report unless the user chooses the table.
#include "report/reportrows.h"
#include <QDateTime>

class QWidget;
class TfMainFrm;
class WindowContext;

// The texts the window program prints in: its language (when its windows are
// translated), its product name, its message texts.
ReportTexts CurrentReportTexts(const WindowContext &context);

// Shows the print dialog (the default printer chosen, a tab to choose the report or
// the channel table, printout's kind chosen there) and prints the choice unless the
// user cancels. False when nothing was printed.
bool PrintOnPaper(const WindowContext &context, const Printout &printout, const QDateTime &printed, QWidget *parent);

// The commands: makes the printout, then previews it or prints it.
void PrintReport(TfMainFrm &main, bool preview);
