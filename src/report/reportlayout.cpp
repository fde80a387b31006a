#include "report/reportlayout.h"
#include <QDir>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <functional>

namespace report {

namespace {

// The page, in millimetres.
constexpr double PageHeight = 279.4;
constexpr double MarginLeft = 10, MarginRight = 10, MarginTop = 2, MarginBottom = 10;
constexpr double BandWidth = 195;

// The bands, in millimetres: the page header on top of every page, the body below
// it, the page footer at the foot of the printable area.
constexpr double HeaderHeight = 37;
constexpr double FooterHeight = 6;
constexpr double GroupHeight = 7;
constexpr double RowHeight = 7;
constexpr double FooterTop = PageHeight - MarginTop - MarginBottom - FooterHeight;
constexpr double BodyHeight = FooterTop - HeaderHeight;

// The channel table: its captions on top of every page, then lines low enough for
// 108 channels to take three pages.
constexpr double TableCaptionHeight = 7;
constexpr double TableRowHeight = 5.5;
constexpr int TableRowsPerPage = int((BodyHeight - TableCaptionHeight) / TableRowHeight);
// Widths of No., Name, RX, TX, the two tones, power, W/N and scan.
constexpr double TableColumnWidths[] = {12, 21, 25, 25, 23, 23, 22, 22, 22};
constexpr double TableCellPadding = 1;

// The report was designed with font sizes in pixels of a 96 dpi screen. As points
// (px * 72 / 96) they keep their size on every device: 13 px is 9.75 pt, 19 px is
// 14.25 pt.
double pointsOfPixels(int pixels)
{
    return pixels * 72.0 / 96.0;
}

enum class Face { Song, Arial };

// SimSun and Arial are the designed faces. Where they are missing, Latin text takes
// the first installed Latin substitute and Chinese text falls back to a CJK face.
// The Latin letters and digits of Noto CJK are not used: in a PDF some of them
// cannot be read back as text. AR PL UMing, a Song face like SimSun, serves plain
// Chinese text; Noto Serif CJK serves bold text, as UMing has no bold.
QFont reportFont(Face face, int pixels, bool bold = false)
{
    QFont font;
    const QString uming = QStringLiteral("AR PL UMing CN");
    const QString notoSerif = QStringLiteral("Noto Serif CJK SC");
    if (face == Face::Song)
        font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif"),
                          bold ? notoSerif : uming, bold ? uming : notoSerif, QStringLiteral("Noto Sans CJK SC")});
    else
        font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                          QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(pointsOfPixels(pixels));
    font.setBold(bold);
    return font;
}

// Draws in millimetres from the top left of the printable area.
class MmPainter
{
public:
    explicit MmPainter(QPainter &painter)
        : m_painter(painter),
          m_x(painter.device()->logicalDpiX() / 25.4),
          m_y(painter.device()->logicalDpiY() / 25.4)
    {
    }

    // One line of text in a cell; what does not fit is cut off at the cell's edge.
    void text(double x, double y, double w, double h, int align, const QString &text, const QFont &font)
    {
        if (text.isEmpty())
            return;
        const QRectF cell(x * m_x, y * m_y, w * m_x, h * m_y);
        m_painter.save();
        m_painter.setClipRect(cell);
        m_painter.setFont(font);
        m_painter.drawText(cell, align | Qt::TextSingleLine, text);
        m_painter.restore();
    }

    void horizontalLine(double y)
    {
        m_painter.drawLine(QPointF(0, y * m_y), QPointF(BandWidth * m_x, y * m_y));
    }

    double penWidth(double mm) const { return mm * m_y; }

private:
    QPainter &m_painter;
    double m_x, m_y;
};

void paintPageHeader(MmPainter &mm, const PrintHeaderRow &header, const QDateTime &printed)
{
    const QFont plain = reportFont(Face::Song, 13);
    const QFont bold = reportFont(Face::Song, 13, true);
    mm.text(0, 0, BandWidth, 11, Qt::AlignCenter, header.Title, reportFont(Face::Song, 19, true));
    mm.text(134, 11, 30, 5, Qt::AlignRight | Qt::AlignVCenter,
            printed.date().toString(QStringLiteral("yyyy/MM/dd")), plain);
    mm.text(165, 11, 25, 5, Qt::AlignLeft | Qt::AlignVCenter, printed.time().toString(QStringLiteral("HH:mm:ss")),
            plain);
    mm.horizontalLine(16);
    const QPair<QString, QString> lines[] = {
        {header.AField, header.AValue}, {header.BField, header.BValue}, {header.CField, header.CValue}};
    double y = 18;
    for (const auto &[field, value] : lines) {
        mm.text(0, y, 66, 5, Qt::AlignRight | Qt::AlignVCenter, field, bold);
        mm.text(67, y, 113, 5, Qt::AlignLeft | Qt::AlignVCenter, value, bold);
        y += 5;
    }
    mm.horizontalLine(36);
}

void paintBand(MmPainter &mm, double y, const Band &band, const PrintItemRow &row)
{
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    if (band.kind == Band::GroupHeader) {
        mm.text(1, y, 51, GroupHeight, left, row.TypeName, reportFont(Face::Song, 13, true));
        return;
    }
    const QFont plain = reportFont(Face::Song, 13);
    mm.text(5, y, 44, RowHeight, left, row.AField, plain);
    mm.text(49, y, 43, RowHeight, left, QStringLiteral("  ") + row.AValue, plain);
    mm.text(94, y, 48, RowHeight, left, row.BField, plain);
    mm.text(143, y, 52, RowHeight, left, row.BValue, plain);
}

void paintPageFooter(MmPainter &mm, int pageNumber)
{
    mm.text(80, FooterTop, 20, FooterHeight, Qt::AlignCenter, QString::number(pageNumber),
            reportFont(Face::Arial, 13, true));
}

double heightOf(const Band &band)
{
    return band.kind == Band::GroupHeader ? GroupHeight : RowHeight;
}

// One line of the channel table, its cells side by side.
void paintTableLine(MmPainter &mm, double y, double height, const QStringList &cells,
                    const std::function<int(int)> &alignment, const QFont &font)
{
    double x = 0;
    for (int c = 0; c < int(std::size(TableColumnWidths)); ++c) {
        const double width = TableColumnWidths[c];
        mm.text(x + TableCellPadding, y, width - 2 * TableCellPadding, height, alignment(c), cells.value(c), font);
        x += width;
    }
}

// The captions centred, as the grid's header row has them, over lines aligned as
// the grid's columns.
void paintTablePage(MmPainter &mm, const ChannelTable &table, int page)
{
    double y = HeaderHeight;
    paintTableLine(mm, y, TableCaptionHeight, table.captions, [](int) { return int(Qt::AlignCenter); },
                   reportFont(Face::Song, 13, true));
    y += TableCaptionHeight;
    mm.horizontalLine(y);
    const auto aligned = [&table](int c) { return table.alignments.value(c, Qt::AlignLeft | Qt::AlignVCenter); };
    const QFont plain = reportFont(Face::Song, 13);
    const int first = page * TableRowsPerPage;
    const int last = qMin(first + TableRowsPerPage, int(table.rows.size()));
    for (int r = first; r < last; ++r) {
        paintTableLine(mm, y, TableRowHeight, table.rows[r], aligned, plain);
        y += TableRowHeight;
    }
}

// Paints the pages firstPage to lastPage (from 1; 0: to the end) of a document of
// pageCount pages, each under the page header and above its number; paintBody
// draws the body of a page (from 0).
bool paintPages(QPagedPaintDevice &device, const PrintHeaderRow &header, int pageCount, const QDateTime &printed,
                int firstPage, int lastPage, const std::function<void(MmPainter &, int)> &paintBody)
{
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    MmPainter mm(painter);
    QPen pen(Qt::black);
    pen.setWidthF(mm.penWidth(0.25));
    painter.setPen(pen);
    const int first = qBound(1, firstPage, pageCount) - 1;
    const int last = lastPage > 0 ? qMin(lastPage, pageCount) - 1 : pageCount - 1;
    for (int p = first; p <= last; ++p) {
        if (p > first)
            device.newPage();
        paintPageHeader(mm, header, printed);
        paintBody(mm, p);
        paintPageFooter(mm, p + 1);
    }
    return painter.end();
}

// Writes what paint draws as a PDF file that appears only when it is complete.
bool writePdf(const QString &path, const QString &title, const std::function<bool(QPagedPaintDevice &)> &paint,
              QString *error)
{
    const auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    bool painted;
    {
        QPdfWriter writer(&file);
        writer.setCreator(title);
        writer.setTitle(title);
        setUpPage(writer);
        painted = paint(writer);
    }
    if (!painted || file.error() != QFileDevice::NoError) {
        const QString why = painted ? file.errorString() : QStringLiteral("the pages could not be drawn");
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace

QList<Page> paginate(const QList<PrintItemRow> &rows)
{
    QList<Page> pages(1);
    double used = 0;
    const auto place = [&](Band band) {
        if (used + heightOf(band) > BodyHeight + 1e-9) {
            pages.append(Page());
            used = 0;
        }
        pages.last().append(band);
        used += heightOf(band);
    };
    for (int i = 0; i < rows.size(); ++i) {
        if (i == 0 || rows[i].TypeID != rows[i - 1].TypeID) {
            // Each group starts a page of its own.
            if (!pages.last().isEmpty()) {
                pages.append(Page());
                used = 0;
            }
            place({Band::GroupHeader, i});
        }
        place({Band::Item, i});
    }
    return pages;
}

void setUpPage(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(MarginLeft, MarginTop, MarginRight, MarginBottom),
                                     QPageLayout::Millimeter));
}

bool paintReport(QPagedPaintDevice &device, const PrintTables &tables, const QDateTime &printed, int firstPage,
                 int lastPage)
{
    const QList<Page> pages = paginate(tables.myAdo);
    return paintPages(device, tables.myMain.value(0), int(pages.size()), printed, firstPage, lastPage,
                      [&](MmPainter &mm, int p) {
                          double y = HeaderHeight;
                          for (const Band &band : pages[p]) {
                              paintBand(mm, y, band, tables.myAdo[band.row]);
                              y += heightOf(band);
                          }
                      });
}

int tablePageCount(const ChannelTable &table)
{
    return qMax(1, int((table.rows.size() + TableRowsPerPage - 1) / TableRowsPerPage));
}

bool paintChannelTable(QPagedPaintDevice &device, const ChannelTable &table, const QDateTime &printed, int firstPage,
                       int lastPage)
{
    return paintPages(device, table.header, tablePageCount(table), printed, firstPage, lastPage,
                      [&](MmPainter &mm, int p) { paintTablePage(mm, table, p); });
}

int pageCount(const Printout &printout)
{
    if (printout.kind == Printout::Table)
        return tablePageCount(printout.table);
    return int(paginate(printout.report.myAdo).size());
}

bool paintPrintout(QPagedPaintDevice &device, const Printout &printout, const QDateTime &printed, int firstPage,
                   int lastPage)
{
    if (printout.kind == Printout::Table)
        return paintChannelTable(device, printout.table, printed, firstPage, lastPage);
    return paintReport(device, printout.report, printed, firstPage, lastPage);
}

bool writePrintoutPdf(const QString &path, const Printout &printout, const QDateTime &printed, QString *error)
{
    const QString title = printout.kind == Printout::Table ? printout.table.header.Title
                                                           : printout.report.myMain.value(0).Title;
    return writePdf(path, title,
                    [&](QPagedPaintDevice &device) { return paintPrintout(device, printout, printed); }, error);
}

} // namespace report
