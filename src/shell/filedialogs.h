#pragma once
// The file dialogs of the main window's commands, through the seams of the context:
// data files, channel lists and configurations for other programs (CHIRP CSV or the
// JSON object), and the report's PDF export. Each returns the chosen path, or an
// empty text when the user cancelled.
#include <QString>

class QWidget;
class WindowContext;

QString AskOpenDataFile(const WindowContext &context, QWidget *parent);
// A name typed without an extension gets ".dat".
QString AskSaveDataFile(const WindowContext &context, QWidget *parent);
QString AskImportFile(const WindowContext &context, QWidget *parent);
// The dialog gives a name typed without an extension that of the chosen filter.
QString AskExportFile(const WindowContext &context, QWidget *parent);
// A name typed without an extension gets ".pdf".
QString AskSavePdfFile(const WindowContext &context, QWidget *parent);
