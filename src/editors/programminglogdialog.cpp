/*
 * A dialog that reads the programming log at the given path, orders its lines newest first, and
 * shows them in a table. showLines rebuilds both m_shown and the table whenever the serial text,
 * the date box or the date changes. Open closes the dialog with fileToOpen set, but only when the
 * row's data file still exists. Export writes the log's header and the lines shown to a CSV file
 * through QSaveFile.
 */
#include "editors/programminglogdialog.h"
#include "widgets/hiddentexts.h"
#include "widgets/windowcontext.h"
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The file's columns, by their place in the log's header.
enum Column { TimeColumn, OperationColumn, PortColumn, ModelColumn, SerialColumn, ResultColumn, HashColumn, FileColumn };

QString withoutMnemonic(QString caption)
{
    // Removes every ampersand; for example, "Made on or &after:" becomes "Made on or after:".
    return caption.remove(QLatin1Char('&'));
}

} // namespace

TfProgrammingLog::TfProgrammingLog(const QString &path, const WindowContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("fProgrammingLog"));
    setWindowTitle(QStringLiteral("Programming Log"));

    lbTexts = new QListWidget(this);
    lbTexts->setObjectName(QStringLiteral("lbTexts"));
    // The order of these items must match the Text enum, because text() reads them by position.
    lbTexts->addItems({QStringLiteral("The programming log %1 cannot be read: %2"),
                       QStringLiteral("The data file %1 is not there any more."),
                       QStringLiteral("%1 of %2 lines shown."),
                       QStringLiteral("The lines shown cannot be written to %1: %2")});
    lbTexts->hide();

    auto *lbSerial = new QLabel(QStringLiteral("Serial &number:"), this);
    lbSerial->setObjectName(QStringLiteral("lbSerial"));
    edSerial = new QLineEdit(this);
    edSerial->setObjectName(QStringLiteral("edSerial"));
    lbSerial->setBuddy(edSerial);
    cxSince = new QCheckBox(QStringLiteral("Made on or &after:"), this);
    cxSince->setObjectName(QStringLiteral("cxSince"));
    dtSince = new QDateEdit(QDate::currentDate(), this);
    dtSince->setObjectName(QStringLiteral("dtSince"));
    dtSince->setCalendarPopup(true);
    dtSince->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // The date stays disabled until cxSince is ticked; the toggled handler enables it and
    // refilters.
    dtSince->setEnabled(false);
    // Room for the whole date beside the arrow of its calendar.
    dtSince->setMinimumWidth(dtSince->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 48);
    auto *filters = new QHBoxLayout;
    filters->addWidget(lbSerial);
    filters->addWidget(edSerial, 1);
    filters->addSpacing(16);
    filters->addWidget(cxSince);
    filters->addWidget(dtSince);

    // The column count comes from the log's own columns, matching the eight header labels set
    // below it.
    gvLog = new QTableWidget(0, int(ProgrammingLog::columns().size()), this);
    gvLog->setObjectName(QStringLiteral("gvLog"));
    gvLog->setHorizontalHeaderLabels({QStringLiteral("Time"), QStringLiteral("Operation"), QStringLiteral("Port"),
                                      QStringLiteral("Model"), QStringLiteral("Serial number"), QStringLiteral("Result"),
                                      QStringLiteral("SHA-256 of the image"), QStringLiteral("Data file")});
    gvLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gvLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    gvLog->setSelectionMode(QAbstractItemView::SingleSelection);
    gvLog->setTabKeyNavigation(false);
    gvLog->setWordWrap(false);
    gvLog->verticalHeader()->hide();
    gvLog->horizontalHeader()->setStretchLastSection(true);
    gvLog->setMinimumSize(900, 420);

    lbShown = new QLabel(this);
    lbShown->setObjectName(QStringLiteral("lbShown"));
    btnOpen = new QPushButton(QStringLiteral("&Open Data File"), this);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnExport = new QPushButton(QStringLiteral("&Export..."), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    auto *btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *button : {btnOpen, btnExport, btnClose})
        button->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lbShown, 1);
    buttons->addWidget(btnOpen);
    buttons->addWidget(btnExport);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(gvLog, 1);
    layout->addLayout(buttons);

    // Every keystroke refilters the table.
    connect(edSerial, &QLineEdit::textChanged, this, &TfProgrammingLog::showLines);
    connect(cxSince, &QCheckBox::toggled, this, [this](bool on) {
        dtSince->setEnabled(on);
        showLines();
    });
    connect(dtSince, &QDateEdit::dateChanged, this, &TfProgrammingLog::showLines);
    connect(gvLog, &QTableWidget::itemSelectionChanged, this, &TfProgrammingLog::updateButtons);
    connect(gvLog, &QTableWidget::cellDoubleClicked, this, [this] {
        // A double-click opens a line only when Open is enabled, that is, when the selected line
        // names a data file.
        if (btnOpen->isEnabled())
            openFile();
    });
    connect(btnOpen, &QPushButton::clicked, this, &TfProgrammingLog::openFile);
    connect(btnExport, &QPushButton::clicked, this, &TfProgrammingLog::exportShown);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // Translation runs before the accessible names are set, so those names take the translated
    // captions.
    m_context.translate(this, true);
    // What a screen reader names the controls that have no caption of their own.
    dtSince->setAccessibleName(withoutMnemonic(cxSince->text()));
    gvLog->setAccessibleName(windowTitle());

    QString error;
    // A read failure is reported, and the dialog still opens with whatever m_entries holds.
    if (!ProgrammingLog::read(path, &m_entries, &error))
        m_context.tell(text(UnreadableText).arg(QDir::toNativeSeparators(path), error));
    // Newest first: by the moment each line was made, the later of two made at once
    // (by the order of the file) first.
    std::reverse(m_entries.begin(), m_entries.end());
    // Example: two lines with the same time, A then B in the file, become B, A after the reversal;
    // the stable sort keeps B first.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const ProgrammingLogEntry &a, const ProgrammingLogEntry &b) {
        const QDateTime ta = QDateTime::fromString(a.time, Qt::ISODate);
        const QDateTime tb = QDateTime::fromString(b.time, Qt::ISODate);
        // A time that cannot be read goes last.
        if (ta.isValid() != tb.isValid())
            return ta.isValid();
        // Two unreadable times compare false both ways, so they keep their reversed file order.
        return ta > tb;
    });
    showLines();
    // Columns are first sized to their contents and then capped: the hash at 120 pixels, the
    // others at 200. The last column is skipped because it stretches to fill the rest.
    gvLog->resizeColumnsToContents();
    // A long result or hash does not push the file out of sight (each shows whole in its
    // tip).
    for (int c = 0; c < gvLog->columnCount() - 1; ++c)
        gvLog->setColumnWidth(c, qMin(gvLog->columnWidth(c), c == HashColumn ? 120 : 200));
}

QString TfProgrammingLog::text(int index) const
{
    return HiddenText(lbTexts, index);
}

void TfProgrammingLog::showLines()
{
    // An empty, trimmed serial text is contained in every string, so it lets every line through.
    const QString serial = edSerial->text().trimmed();
    // An unticked box passes a null date to matches.
    const QDate since = cxSince->isChecked() ? dtSince->date() : QDate();
    m_shown.clear();
    for (const ProgrammingLogEntry &entry : std::as_const(m_entries)) {
        if (ProgrammingLog::matches(entry, since, QString()) && entry.serialNumber.contains(serial, Qt::CaseInsensitive))
            m_shown << entry;
    }
    // Items are rebuilt on each call; setItem replaces and deletes the item already in a cell.
    gvLog->setRowCount(int(m_shown.size()));
    for (int r = 0; r < m_shown.size(); ++r) {
        const QStringList fields = m_shown[r].fields();
        for (int c = 0; c < fields.size(); ++c) {
            // Only the data file column is converted to the platform's path separators, both for
            // display and in its tip.
            const QString shown = c == FileColumn ? QDir::toNativeSeparators(fields[c]) : fields[c];
            auto *item = new QTableWidgetItem(shown);
            item->setToolTip(shown);
            gvLog->setItem(r, c, item);
        }
    }
    // Example: 3 lines shown out of 40 read gives "3 of 40 lines shown."
    lbShown->setText(text(ShownText).arg(m_shown.size()).arg(m_entries.size()));
    if (!m_shown.isEmpty())
        gvLog->selectRow(0);
    // Called even when no rows remain, since then no selection change disables Open.
    updateButtons();
}

void TfProgrammingLog::updateButtons()
{
    const int row = gvLog->currentRow();
    // The current row can stay set while nothing is selected, so both the row and the selection
    // are checked.
    const bool selected = row >= 0 && row < m_shown.size() && !gvLog->selectedItems().isEmpty();
    btnOpen->setEnabled(selected && !m_shown[row].file.isEmpty());
    btnExport->setEnabled(!m_shown.isEmpty());
}

void TfProgrammingLog::openFile()
{
    const int row = gvLog->currentRow();
    // Rechecked here because a double-click can call openFile without going through the button
    // state.
    if (row < 0 || row >= m_shown.size() || m_shown[row].file.isEmpty())
        return;
    const QString file = m_shown[row].file;
    // A data file that has gone is reported, and the dialog stays open.
    if (!QFileInfo(file).isFile()) {
        m_context.tell(text(FileGoneText).arg(QDir::toNativeSeparators(file)));
        return;
    }
    m_fileToOpen = file;
    // Accepting closes the dialog; the caller then reads fileToOpen.
    accept();
}

void TfProgrammingLog::exportShown()
{
    const QString path = m_context.saveCsvFile(this);
    // An empty path means the user cancelled the file choice.
    if (path.isEmpty())
        return;
    QByteArray csv = ProgrammingLog::header();
    for (const ProgrammingLogEntry &entry : std::as_const(m_shown))
        csv += ProgrammingLog::line(entry);
    // All of it or, where it cannot be written, the file as it was.
    QSaveFile file(path);
    // A failed open, a short write or a failed commit is reported with the file's error text.
    // Without a successful commit, QSaveFile leaves the target file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
        m_context.tell(text(NotExportedText).arg(QDir::toNativeSeparators(path), file.errorString()));
}
