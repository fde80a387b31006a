/*
 * Lays out a copy of a printout on screen through QPrintPreviewWidget on a high-resolution
 * printer, with two tool bars of commands above it. Each command is an action kept in m_actions
 * under its Command value. Triggering it calls run, which acts on the view, prints, exports or
 * closes, and then updateState refreshes the page and zoom labels and the page buttons. The view
 * asks for its pages through paintRequested, which paints m_printout, so a change of kind only
 * sets the kind and asks the view to lay out again. The first page is scrolled to its top once the
 * dialog is first shown.
 */
#include "shell/reportpreview.h"
#include "widgets/accessiblenames.h"
#include "widgets/windowcontext.h"
#include "core/langtexts.h"
#include "report/reportlayout.h"
#include "shell/filedialogs.h"
#include "shell/printcontents.h"
#include "shell/printreport.h"
#include "widgets/descendants.h"
#include "widgets/translateform.h"
#include <QAction>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfPreview::TfPreview(const Printout &printout, const QDateTime &printed, const WindowContext &context,
                     QWidget *parent)
    : QDialog(parent), m_context(context), m_printout(printout), m_printed(printed),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("fPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    // The printer's page is set up before the preview widget is built on the printer and lays out
    // any page.
    report::setUpPage(*m_printer);

    // Two rows, so that every button shows on a 1024 pixels wide screen: printing,
    // the pages and Close above; the choice of what is shown and the zoom below.
    m_toolbar = new QToolBar(this);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_zoomBar = new QToolBar(this);
    nameToolbarMore(m_toolbar, this);
    nameToolbarMore(m_zoomBar, this);
    m_zoomBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Page and Close buttons take the style's standard pictures. The zoom commands pass no icon
    // and show their captions only.
    const auto icon = [this](QStyle::StandardPixmap pixmap) { return style()->standardIcon(pixmap); };
    addCommand(m_toolbar, Print, "tbPrint", QStringLiteral("Print"), QIcon(QStringLiteral(":/icons/print.svg")));
    addCommand(m_toolbar, ExportPdf, "tbExport", QStringLiteral("Export to PDF"), QIcon(QStringLiteral(":/icons/save.svg")));
    m_toolbar->addSeparator();
    addCommand(m_toolbar, FirstPage, "tbFirst", QStringLiteral("First Page"), icon(QStyle::SP_MediaSkipBackward));
    addCommand(m_toolbar, PriorPage, "tbPrior", QStringLiteral("Previous Page"), icon(QStyle::SP_MediaSeekBackward));
    m_page = new QLabel(this);
    // Wide enough for a text such as 12 / 34.
    m_page->setMinimumWidth(70);
    m_page->setAlignment(Qt::AlignCenter);
    m_toolbar->addWidget(m_page);
    addCommand(m_toolbar, NextPage, "tbNext", QStringLiteral("Next Page"), icon(QStyle::SP_MediaSeekForward));
    addCommand(m_toolbar, LastPage, "tbLast", QStringLiteral("Last Page"), icon(QStyle::SP_MediaSkipForward));
    m_toolbar->addSeparator();
    addCommand(m_toolbar, Close, "tbClose", QStringLiteral("Close"), icon(QStyle::SP_DialogCloseButton));

    addCommand(m_zoomBar, ZoomIn, "tbZoomIn", QStringLiteral("Zoom In"));
    addCommand(m_zoomBar, ZoomOut, "tbZoomOut", QStringLiteral("Zoom Out"));
    m_zoom = new QLabel(this);
    m_zoom->setMinimumWidth(50);
    m_zoom->setAlignment(Qt::AlignCenter);
    m_zoomBar->addWidget(m_zoom);
    addCommand(m_zoomBar, ActualSize, "tbActualSize", QStringLiteral("Actual Size"));
    addCommand(m_zoomBar, PageWidth, "tbPageWidth", QStringLiteral("Page Width"));
    addCommand(m_zoomBar, WholePage, "tbWholePage", QStringLiteral("Whole Page"));

    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    // The pages, and the parts inside that take the focus, are named as the window is.
    nameAfter(m_view, this);
    for (QObject *inside : Descendants(m_view)) {
        auto *part = qobject_cast<QWidget *>(inside);
        if (part && part->focusPolicy() != Qt::NoFocus)
            nameAfter(part, this);
    }
    // Every layout paints the current m_printout, so choose only has to set the kind. The printed
    // time stays the one given to the constructor.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *printer) { report::paintPrintout(*printer, m_printout, m_printed); });
    // Changes the view makes to its own state reach the labels and buttons here, as well as after
    // each command.
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &TfPreview::updateState);

    m_contents = new PrintContentsChoice(Qt::Horizontal, m_context, this);
    // Set before kindChanged is connected, so this first kind cannot reach choose.
    m_contents->setKind(m_printout.kind);
    connect(m_contents, &PrintContentsChoice::kindChanged, this, &TfPreview::choose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    auto *second = new QHBoxLayout;
    second->addWidget(m_contents);
    second->addStretch();
    second->addWidget(m_zoomBar);
    layout->addLayout(second);
    layout->addWidget(m_view);

    m_context.translate(this, true);

    // The pages are laid out now, once; the view opens at their real size.
    m_view->updatePreview();
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(1.0);
    // The dialog takes 85 % of the primary screen's free area: 1632 by 884 on a 1920 by 1040 area.
    // With no screen it keeps its own size.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 0.85);
    // Fills the labels and sets the page buttons before the first show.
    updateState();
}

// Defined here, where QPrinter is a complete type, as std::unique_ptr needs for its member.
TfPreview::~TfPreview() = default;

void TfPreview::addCommand(QToolBar *bar, Command command, const char *name, const QString &caption,
                           const QIcon &icon)
{
    auto *action = new QAction(icon, caption, this);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [this, command] { run(command); });
    bar->addAction(action);
    // Kept by its command for updateState and action(). A second call for the same command would
    // replace the entry.
    m_actions.insert(command, action);
    // The page buttons show their pictures only (their captions are the tool tips),
    // so that the whole bar fits.
    if (command >= FirstPage && command <= LastPage) {
        // The button exists only once the action is on the bar, so this check follows addAction.
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

void TfPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs only on the first show. showPage needs the view visible, which it is not in the
    // constructor, and a later show keeps the page the user was at.
    if (!m_shown) {
        m_shown = true;
        showPage(1);
    }
}

// Shows a page from its top: the view itself would centre it.
void TfPreview::showPage(int page)
{
    m_view->setCurrentPage(page);
    auto *view = FirstDescendant<QGraphicsView>(m_view);
    if (!view || !view->isVisible())
        return;
    // The item under the middle of the viewport is taken as the current page. ensureVisible on its
    // top-left corner, with a 10 pixel margin above, scrolls that corner to the top.
    if (const QGraphicsItem *item = view->itemAt(view->viewport()->rect().center())) {
        const QRectF top(item->sceneBoundingRect().topLeft(), QSizeF(1, 1));
        view->ensureVisible(top, 0, 10);
    }
}

void TfPreview::run(Command command)
{
    switch (command) {
    // Prints through its own path with the date given here. The preview's printer is not passed
    // on.
    case Print: PrintOnPaper(m_context, m_printout, m_printed, this); break;
    case ExportPdf: exportPdf(); break;
    case FirstPage: showPage(1); break;
    // updateState turns Prior off on page 1 and Next off on the last page, so the buttons do not
    // ask for a page outside the range.
    case PriorPage: showPage(m_view->currentPage() - 1); break;
    case NextPage: showPage(m_view->currentPage() + 1); break;
    case LastPage: showPage(m_view->pageCount()); break;
    case ZoomIn: m_view->zoomIn(); break;
    case ZoomOut: m_view->zoomOut(); break;
    case ActualSize:
        m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_view->setZoomFactor(1.0);
        break;
    case PageWidth: m_view->fitToWidth(); break;
    case WholePage: m_view->fitInView(); break;
    case Close: reject(); break;
    }
    // After every command, Close included, the labels and buttons follow the view.
    updateState();
}

void TfPreview::exportPdf()
{
    const QString path = AskSavePdfFile(m_context, this);
    // An empty path means the dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    // The PDF is written from m_printout directly, not from the preview's layout. A failure's text
    // is shown to the user.
    if (!report::writePrintoutPdf(path, m_printout, m_printed, &error))
        m_context.tell(error);
}

// The other printout, from its first page.
void TfPreview::choose(Printout::Kind kind)
{
    m_printout.kind = kind;
    // Lays the pages out again through paintRequested, now with the new kind.
    m_view->updatePreview();
    showPage(1);
    updateState();
}

void TfPreview::updateState()
{
    const int page = m_view->currentPage();
    const int pages = m_view->pageCount();
    // For example, 2 / 5 on the second of five pages.
    m_page->setText(QStringLiteral("%1 / %2").arg(page).arg(pages));
    // The factor as a whole percentage: 1.0 shows 100% and 0.8333 shows 83%.
    m_zoom->setText(QStringLiteral("%1%").arg(qRound(m_view->zoomFactor() * 100)));
    // First and Prior are off on page 1, and Next and Last are off on the last page. With no
    // pages, 0 / 0, all four are off, whether the current page reads 0 or 1.
    m_actions[FirstPage]->setEnabled(page > 1);
    m_actions[PriorPage]->setEnabled(page > 1);
    m_actions[NextPage]->setEnabled(page < pages);
    m_actions[LastPage]->setEnabled(page < pages);
}

int TfPreview::pageCount() const
{
    return m_view->pageCount();
}

int TfPreview::currentPage() const
{
    return m_view->currentPage();
}

double TfPreview::zoomFactor() const
{
    return m_view->zoomFactor();
}
