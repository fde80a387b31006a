#pragma once
// The preview window of the report: the pages on screen at 100 % to start with,
// the choice of the report or the channel table, zoom, page navigation, printing
// and a quick export to PDF.
#include "report/printtables.h"
#include <QDateTime>
#include <QDialog>
#include <QMap>
#include <memory>

class PrintContentsChoice;
class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QToolBar;
class WindowContext;

class TfPreview : public QDialog
{
    Q_OBJECT
public:
    enum Command { Print, ExportPdf, FirstPage, PriorPage, NextPage, LastPage, ZoomIn, ZoomOut, ActualSize,
                   PageWidth, WholePage, Close };

    // Lays out a copy of printout, the kind it has chosen, with the date and time
    // printed.
    TfPreview(const Printout &printout, const QDateTime &printed, const WindowContext &context,
              QWidget *parent = nullptr);
    // The report's rows and the channel table, the one shown chosen.
    const Printout &printout() const { return m_printout; }
    const PrintTables &tables() const { return m_printout.report; }
    ~TfPreview() override;

    QAction *action(Command command) const { return m_actions.value(command); }
    PrintContentsChoice *contents() const { return m_contents; }
    int pageCount() const;
    int currentPage() const;
    double zoomFactor() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPage(int page);
    void addCommand(QToolBar *bar, Command command, const char *name, const QString &caption,
                    const QIcon &icon = QIcon());
    void run(Command command);
    void exportPdf();
    void updateState();
    void choose(Printout::Kind kind);

    const WindowContext &m_context;
    Printout m_printout;
    QDateTime m_printed;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_view = nullptr;
    QToolBar *m_toolbar = nullptr;
    QToolBar *m_zoomBar = nullptr;
    PrintContentsChoice *m_contents = nullptr;
    QLabel *m_page = nullptr;
    QLabel *m_zoom = nullptr;
    QMap<Command, QAction *> m_actions;
    bool m_shown = false;
};
