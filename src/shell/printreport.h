#pragma once
// The Print and Print Preview commands: the report's rows made from the current
// image in the windows' language, then the preview window or the printer.
#include "report/reportrows.h"
#include <QDateTime>

class QWidget;
class TfMainFrm;

// The texts the window program prints in: its language (when its windows are
// translated), its product name, its message texts.
ReportTexts CurrentReportTexts();

// Shows the print dialog (the default printer chosen) and prints the report unless
// the user cancels. False when nothing was printed.
bool PrintOnPaper(const PrintTables &tables, const QDateTime &printed, QWidget *parent);

// The commands: makes the rows, then previews the report or prints it.
void PrintReport(TfMainFrm &main, bool preview);
