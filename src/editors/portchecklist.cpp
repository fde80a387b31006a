/*
 * Lists each port that AvailableSerialPorts reports, with a tick box, a progress bar and a status
 * label that show only while the port is ticked. The ticked ports are saved under a settings key
 * on every change and ticked again from it on construction. Callers read the ticked rows, set each
 * row's status, lock the ticks while a clone runs and tie a dialog's Cancel button to a
 * ParallelClone. A row's index is its position in m_rows, fixed once construction ends.
 */
#include "editors/portchecklist.h"
#include "core/settings.h"
#include "link/clonesession.h"
#include "link/parallelclone.h"
#include "link/serialports.h"
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

PortChecklist::PortChecklist(const QByteArray &settingsKey, QWidget *parent)
    : QWidget(parent), m_settingsKey(settingsKey)
{
    setObjectName(QStringLiteral("pnPorts"));
    lbNoPort = new QLabel(QStringLiteral("No port can be opened now."), this);
    lbNoPort->setObjectName(QStringLiteral("lbNoPort"));

    auto *grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    // Ports ticked before; a port is ticked again when its name is in this list, compared without
    // case.
    const QStringList remembered = ReadTickedPorts(m_settingsKey);
    for (const SerialPortName &port : AvailableSerialPorts()) {
        Row row;
        row.port = port.name;
        row.check = new QCheckBox(port.name, this);
        row.check->setObjectName(QStringLiteral("cxPort") + QString::number(PortNumber(port.name)));
        row.check->setToolTip(port.devicePath);
        row.bar = new QProgressBar(this);
        // The bar's range ends at CloneSession::ProgressMaximum.
        row.bar->setRange(0, CloneSession::ProgressMaximum);
        row.bar->setTextVisible(false);
        row.bar->setMinimumWidth(200);
        row.bar->setAccessibleName(port.name);
        row.status = new QLabel(this);
        row.status->setMinimumWidth(300);
        // A failure's message can be long; it wraps within its row.
        row.status->setWordWrap(true);
        // Shown once the port is ticked, in room kept for them from the start.
        for (QWidget *w : {static_cast<QWidget *>(row.bar), static_cast<QWidget *>(row.status)}) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
            w->hide();
        }
        // r is this row's index once it is appended below; the toggle handler reaches the row
        // through it.
        const int r = int(m_rows.size());
        grid->addWidget(row.check, r, 0);
        grid->addWidget(row.bar, r, 1);
        grid->addWidget(row.status, r, 2);
        connect(row.check, &QCheckBox::toggled, this, [this, r](bool on) {
            m_rows[r].bar->setVisible(on);
            m_rows[r].status->setVisible(on);
            // Kept at once, so that a window closed without Start, or a program that
            // ends badly, still finds them ticked next time.
            if (m_ticksShown)
                rememberChecked();
            emit checkedChanged();
        });
        m_rows.append(row);
        // Ticking fires toggled, which shows the bar and status; m_ticksShown is still false, so
        // the list being read back is not saved half done, e.g. holding only the first of three
        // remembered ports.
        row.check->setChecked(remembered.contains(port.name, Qt::CaseInsensitive));
    }
    // From here on each toggle saves the ticks.
    m_ticksShown = true;
    auto *ports = new QWidget(this);
    ports->setLayout(grid);
    grid->setContentsMargins(0, 0, 0, 0);
    // Many ports scroll; a few are shown as they are.
    QWidget *portArea = ports;
    constexpr int RowsShown = 8;
    // Past eight ports the area is sized to show about eight rows: the full height times 8 over
    // the row count, e.g. 12 rows 360 pixels high give 240 pixels; the width adds the vertical
    // scroll bar, as there is no horizontal scrolling.
    if (m_rows.size() > RowsShown) {
        auto *scroll = new QScrollArea(this);
        scroll->setWidget(ports);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QSize rows = ports->sizeHint();
        scroll->setMinimumSize(rows.width() + scroll->verticalScrollBar()->sizeHint().width(),
                               rows.height() * RowsShown / int(m_rows.size()));
        portArea = scroll;
    }
    // With no ports only the no-port text shows, and Select All is disabled.
    portArea->setVisible(!m_rows.isEmpty());
    lbNoPort->setVisible(m_rows.isEmpty());

    btnSelectAll = new QPushButton(QStringLiteral("Select &All"), this);
    btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    btnSelectAll->setAutoDefault(false);
    btnSelectAll->setEnabled(!m_rows.isEmpty());
    connect(btnSelectAll, &QPushButton::clicked, this, [this] {
        // Each tick fires its own toggle, which saves the ticks and emits checkedChanged.
        for (const Row &row : std::as_const(m_rows))
            row.check->setChecked(true);
    });
    auto *selectRow = new QHBoxLayout;
    selectRow->addWidget(btnSelectAll);
    selectRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbNoPort);
    layout->addWidget(portArea, 1);
    layout->addLayout(selectRow);
}

// Indices of the ticked rows, in ascending order.
QList<int> PortChecklist::checkedRows() const
{
    QList<int> rows;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].check->isChecked())
            rows << r;
    }
    return rows;
}

bool PortChecklist::rememberChecked() const
{
    QStringList ports;
    for (int r : checkedRows())
        ports << m_rows[r].port;
    // The result is that of SaveTickedPorts.
    return SaveTickedPorts(m_settingsKey, ports);
}

void PortChecklist::setNoPortText(const QString &text)
{
    lbNoPort->setText(text);
}

void PortChecklist::setStatus(int row, const QString &text)
{
    QLabel *status = m_rows[row].status;
    status->setText(text);
    // The row keeps the height the wrapped text needs at the label's width, or at its 300-pixel
    // minimum before it has a width, so a long message grows the row instead of being cut off.
    status->setMinimumHeight(status->heightForWidth(qMax(status->width(), status->minimumWidth())));
}

QString PortChecklist::status(int row) const
{
    return m_rows[row].status->text();
}

void PortChecklist::setLocked(bool locked)
{
    for (const Row &row : std::as_const(m_rows))
        row.check->setEnabled(!locked);
    // Select All stays disabled without rows, even when unlocked.
    btnSelectAll->setEnabled(!locked && !m_rows.isEmpty());
}

// run gives the current clone or null. Cancel stops a running clone and leaves the dialog open, or
// else rejects the dialog; once the dialog finishes in any way, cancel is called on whatever clone
// run gives, running or not.
void PortChecklist::connectCancel(QDialog *dialog, QPushButton *cancel, const std::function<ParallelClone *()> &run)
{
    // The dialog is the context of both connections, so they end when it is destroyed.
    connect(cancel, &QPushButton::clicked, dialog, [dialog, run] {
        ParallelClone *clone = run();
        if (clone && clone->isRunning())
            clone->cancel();
        else
            dialog->reject();
    });
    connect(dialog, &QDialog::finished, dialog, [run] {
        if (ParallelClone *clone = run())
            clone->cancel();
    });
}
