#include "editors/writeseveraldialog.h"
#include "widgets/windowcontext.h"
#include "core/langtexts.h"
#include "core/settings.h"
#include "image/image.h"
#include "image/imagedocument.h"
#include "image/imagemap.h"
#include "link/serialports.h"
#include "widgets/translateform.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using Phase = ParallelWrite::Phase;

TfWriteSeveral::TfWriteSeveral(ImageDocument &document, const WindowContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_document(document), m_context(context)
{
    setObjectName(QStringLiteral("fWriteSeveral"));
    setWindowTitle(QStringLiteral("Write To Several Radios"));

    // The texts that are shown as things go, kept where the language file translates them.
    lbTexts = new QListWidget(this);
    lbTexts->setObjectName(QStringLiteral("lbTexts"));
    lbTexts->addItems({QStringLiteral("No port can be opened now."), QStringLiteral("Waiting"),
                       QStringLiteral("Writing..."), QStringLiteral("Reading back..."), QStringLiteral("Cancelled"),
                       QStringLiteral("Not written: the radio is another model."),
                       QStringLiteral("The radio does not hold what was written: %1 differences."),
                       QStringLiteral("The radio was read back and holds what was written.")});
    lbTexts->hide();

    auto *lbChoose = new QLabel(QStringLiteral("Write the data to the radios on these ports:"), this);
    lbChoose->setObjectName(QStringLiteral("lbChoose"));
    auto *lbNone = new QLabel(QStringLiteral("No port can be opened now."), this);

    // One row per port that can be opened now: its check box, bar and status line.
    auto *grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    for (const SerialPortName &port : AvailableSerialPorts()) {
        Row row;
        row.port = port.name;
        row.check = new QCheckBox(port.name, this);
        row.check->setObjectName(QStringLiteral("cxPort") + QString::number(PortNumber(port.name)));
        row.check->setToolTip(port.devicePath);
        row.bar = new QProgressBar(this);
        row.bar->setRange(0, CloneSession::ProgressMaximum);
        row.bar->setTextVisible(false);
        row.bar->setMinimumWidth(200);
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
        const int r = int(m_rows.size());
        grid->addWidget(row.check, r, 0);
        grid->addWidget(row.bar, r, 1);
        grid->addWidget(row.status, r, 2);
        connect(row.check, &QCheckBox::toggled, this, [this, r](bool on) {
            m_rows[r].bar->setVisible(on);
            m_rows[r].status->setVisible(on);
            updateButtons();
        });
        m_rows.append(row);
    }
    auto *ports = new QWidget(this);
    ports->setLayout(grid);
    grid->setContentsMargins(0, 0, 0, 0);
    // Many ports scroll; a few are shown as they are.
    QWidget *portArea = ports;
    constexpr int RowsShown = 8;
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
    portArea->setVisible(!m_rows.isEmpty());
    lbNone->setVisible(m_rows.isEmpty());

    cxVerify = new QCheckBox(QStringLiteral("Verify after writing"), this);
    cxVerify->setObjectName(QStringLiteral("cxVerify"));
    cxVerify->setChecked(ReadVerifyAfterWrite());
    connect(cxVerify, &QCheckBox::toggled, this, [](bool on) { SaveVerifyAfterWrite(on); });

    btnStart = new QPushButton(QStringLiteral("&Start"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnStart);
    buttons->addWidget(btnCancel);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbChoose);
    layout->addWidget(lbNone);
    layout->addWidget(portArea, 1);
    layout->addWidget(cxVerify);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(btnStart, &QPushButton::clicked, this, &TfWriteSeveral::start);
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (m_write && m_write->isRunning())
            m_write->cancel();
        else
            reject();
    });

    m_context.translate(this, true);
    lbNone->setText(text(NoPortText));
    updateButtons();
}

TfWriteSeveral::~TfWriteSeveral() = default;

QString TfWriteSeveral::text(int index) const
{
    const QListWidgetItem *item = lbTexts->item(index);
    return item ? item->text() : QString();
}

void TfWriteSeveral::done(int result)
{
    if (m_write)
        m_write->cancel();
    QDialog::done(result);
}

void TfWriteSeveral::updateButtons()
{
    const bool running = m_write && m_write->isRunning();
    bool any = false;
    for (const Row &row : std::as_const(m_rows)) {
        row.check->setEnabled(!running);
        any = any || row.check->isChecked();
    }
    cxVerify->setEnabled(!running);
    btnStart->setEnabled(any && !running);
}

void TfWriteSeveral::start()
{
    m_writing.clear();
    QStringList ports;
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].check->isChecked()) {
            m_writing << r;
            ports << m_rows[r].port;
        }
    }
    if (ports.isEmpty())
        return;
    m_write = std::make_unique<ParallelWrite>(ports);
    m_write->setVerify(cxVerify->isChecked());
    m_write->setLogFile(m_logFile);
    connect(m_write.get(), &ParallelWrite::progressChanged, this,
            [this](int i, int position) { m_rows[m_writing[i]].bar->setValue(position); });
    connect(m_write.get(), &ParallelWrite::phaseChanged, this, &TfWriteSeveral::showPhase);
    connect(m_write.get(), &ParallelWrite::finished, this, &TfWriteSeveral::updateButtons);
    connect(m_write.get(), &ParallelWrite::forceRequested, this, [this](int i) {
        const QString question = m_rows[m_writing[i]].port + QStringLiteral(": ") + m_context.texts.Modforce;
        m_write->answerForce(i, m_context.ask(question));
    });
    // The image carries the time of its last write, as the radios do.
    connect(m_write.get(), &ParallelWrite::writeTimeStamped, this, [this](int, const RadioImage &sent) {
        m_document.refresh([&sent](RadioImage &image) {
            std::copy_n(sent.Bytes.begin() + imagemap::WriteTime, imagemap::WriteTimeSize,
                        image.Bytes.begin() + imagemap::WriteTime);
        });
    });
    for (const int r : std::as_const(m_writing)) {
        m_rows[r].bar->setValue(0);
        m_rows[r].status->setText(text(WaitingText));
    }
    m_document.refresh([](RadioImage &image) { RefreshIdentBlock(image); });
    m_write->start(m_document.image());
    updateButtons();
}

void TfWriteSeveral::showPhase(int i, Phase phase)
{
    const Row &row = m_rows[m_writing[i]];
    const ParallelWrite::Radio &radio = m_write->radios()[i];
    switch (phase) {
    case Phase::Waiting: row.status->setText(text(WaitingText)); break;
    case Phase::Writing: row.status->setText(text(WritingText)); break;
    case Phase::ReadingBack: row.status->setText(text(ReadingBackText)); break;
    case Phase::Written:
        row.bar->setValue(CloneSession::ProgressMaximum);
        row.status->setText(m_write->verifies() ? m_context.texts.WriteOk + QLatin1Char(' ') + text(HoldsText)
                                                : m_context.texts.WriteOk);
        break;
    case Phase::Differs: row.status->setText(text(DifferText).arg(radio.differences.size())); break;
    case Phase::Cancelled: row.status->setText(text(CancelledText)); break;
    case Phase::Failed: {
        const CloneSession::Failure failure = radio.failure.value_or(CloneSession::Failure::ReplyTimeout);
        QString status = failure == CloneSession::Failure::ForceRefused
                             ? text(OtherModelText)
                             : CloneSession::failureMessage(failure, m_context.texts.LPortError, m_context.texts.ComError,
                                                            m_context.texts.ModError);
        // One line per radio: what its write left behind follows on the same line.
        if (radio.partlyWritten)
            status += QLatin1Char(' ') + m_context.texts.WritePartly;
        row.status->setText(status);
        break;
    }
    }
    // A long status wraps onto more lines; its row, and the dialog, grow to show them all.
    row.status->setMinimumHeight(row.status->heightForWidth(qMax(row.status->width(), row.status->minimumWidth())));
    updateButtons();
}
