#pragma once
// Program > Programming Log: the log's lines as a table, newest first, narrowed to a
// serial number (any part of it, any letter case) and to the lines made on a date or
// later. The data file of a line can be opened (the dialog closes and names it), and
// the lines shown exported as a CSV file of the log's own form.
#include "core/programminglog.h"
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class WindowContext;

class TfProgrammingLog : public QDialog
{
    Q_OBJECT
public:
    // Reads the log at path (a log not made yet has no lines).
    TfProgrammingLog(const QString &path, const WindowContext &context, QWidget *parent = nullptr);

    // The data file to open once the dialog has closed; empty when none was chosen.
    const QString &fileToOpen() const { return m_fileToOpen; }
    // The lines shown, top to bottom.
    const QList<ProgrammingLogEntry> &shown() const { return m_shown; }

    // Positions of the texts in the hidden list lbTexts.
    enum Text {
        UnreadableText,
        FileGoneText,
        ShownText,
        NotExportedText,
    };

private:
    QString text(int index) const;
    void showLines();
    void updateButtons();
    void openFile();
    void exportShown();

    const WindowContext &m_context;
    QList<ProgrammingLogEntry> m_entries;   // newest first
    QList<ProgrammingLogEntry> m_shown;
    QString m_fileToOpen;
    QListWidget *lbTexts = nullptr;
    QLineEdit *edSerial = nullptr;
    QCheckBox *cxSince = nullptr;
    QDateEdit *dtSince = nullptr;
    QTableWidget *gvLog = nullptr;
    QLabel *lbShown = nullptr;
    QPushButton *btnOpen = nullptr;
    QPushButton *btnExport = nullptr;
};
