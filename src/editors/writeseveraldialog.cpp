/*
 * Runs one ParallelWrite over the checked ports of a PortChecklist and reports each radio on its
 * own row. start maps the checked rows to ports, builds a fresh ParallelWrite for them and
 * connects its signals. Index i in every signal is a position in m_writing, which turns it back
 * into a checklist row. showPhase writes each phase into the row's status and counts completed
 * writes in lbWritten, while updateButtons locks the list, the verify box and Start as long as the
 * write runs.
 */
#include "editors/writeseveraldialog.h"
#include "widgets/hiddentexts.h"
#include "widgets/windowcontext.h"
#include "core/langtexts.h"
#include "core/settings.h"
#include "image/image.h"
#include "image/imagedocument.h"
#include "image/imagemap.h"
#include "editors/portchecklist.h"
#include "widgets/translateform.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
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
    // Each item's position is the value of the Text constant passed to HiddenText, so this order
    // must stay in step with those constants.
    lbTexts->addItems({QStringLiteral("No port can be opened now."), QStringLiteral("Waiting"),
                       QStringLiteral("Writing..."), QStringLiteral("Reading back..."), QStringLiteral("Cancelled"),
                       QStringLiteral("Not written: the radio is another model."),
                       QStringLiteral("The radio does not hold what was written: %1 differences."),
                       QStringLiteral("The radio was read back and holds what was written."),
                       QStringLiteral("Radios written since this window opened: %1")});
    lbTexts->hide();

    auto *lbChoose = new QLabel(QStringLiteral("Write the data to the radios on these ports:"), this);
    lbChoose->setObjectName(QStringLiteral("lbChoose"));
    m_ports = new PortChecklist("WriteSeveralPorts", this);
    connect(m_ports, &PortChecklist::checkedChanged, this, &TfWriteSeveral::updateButtons);
    lbWritten = new QLabel(this);
    lbWritten->setObjectName(QStringLiteral("lbWritten"));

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
    layout->addWidget(m_ports, 1);
    layout->addWidget(cxVerify);
    layout->addWidget(lbWritten);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(btnStart, &QPushButton::clicked, this, &TfWriteSeveral::start);
    // Cancel gets a getter rather than a pointer, because m_write is null before the first start
    // and is replaced by each later one.
    m_ports->connectCancel(this, btnCancel, [this] { return m_write.get(); });

    // Translation runs before any text is read from lbTexts, so the no-port text and the counter
    // come out in the chosen language.
    m_context.translate(this, true);
    m_ports->setNoPortText(HiddenText(lbTexts, NoPortText));
    lbWritten->setText(HiddenText(lbTexts, WrittenCountText).arg(m_written));
    updateButtons();
}

TfWriteSeveral::~TfWriteSeveral() = default;

void TfWriteSeveral::updateButtons()
{
    // No ParallelWrite yet counts as not running.
    const bool running = m_write && m_write->isRunning();
    m_ports->setLocked(running);
    cxVerify->setEnabled(!running);
    // Start needs at least one checked row and no write in progress.
    btnStart->setEnabled(!m_ports->checkedRows().isEmpty() && !running);
}

void TfWriteSeveral::start()
{
    // m_writing lists the rows in the order their ports are given to ParallelWrite. With rows 1
    // and 3 checked, radio 0 is row 1 and radio 1 is row 3.
    m_writing = m_ports->checkedRows();
    QStringList ports;
    for (const int r : std::as_const(m_writing))
        ports << m_ports->port(r);
    // With no port to write, the previous ParallelWrite is kept as it was.
    if (ports.isEmpty())
        return;
    // Any previous ParallelWrite is destroyed as the new one takes its place, and its connections
    // go with it.
    m_write = std::make_unique<ParallelWrite>(ports);
    m_write->setVerify(cxVerify->isChecked());
    m_write->setLogFile(m_logFile);
    connect(m_write.get(), &ParallelWrite::progressChanged, this,
            [this](int i, int position) { m_ports->bar(m_writing[i])->setValue(position); });
    connect(m_write.get(), &ParallelWrite::phaseChanged, this, &TfWriteSeveral::showPhase);
    // finished only refreshes the buttons; each row's status comes through phaseChanged.
    connect(m_write.get(), &ParallelWrite::finished, this, &TfWriteSeveral::updateButtons);
    connect(m_write.get(), &ParallelWrite::forceRequested, this, [this](int i) {
        // The port leads the question, so the user knows which radio is asking.
        const QString question = m_ports->port(m_writing[i]) + QStringLiteral(": ") + m_context.texts.Modforce;
        m_write->answerForce(i, m_context.ask(question));
    });
    // The image carries the time of its last write, as the radios do.
    connect(m_write.get(), &ParallelWrite::writeTimeStamped, this, [this](int, const RadioImage &sent) {
        m_document.refresh([&sent](RadioImage &image) {
            std::copy_n(sent.Bytes.begin() + imagemap::WriteTime, imagemap::WriteTimeSize,
                        image.Bytes.begin() + imagemap::WriteTime);
        });
    });
    // Each row in this run starts with an empty bar and Waiting before the first signal arrives.
    for (const int r : std::as_const(m_writing)) {
        m_ports->bar(r)->setValue(0);
        m_ports->setStatus(r, HiddenText(lbTexts, WaitingText));
    }
    // The ident block is refreshed before the image is taken, so every radio receives the same
    // refreshed image.
    m_document.refresh([](RadioImage &image) { RefreshIdentBlock(image); });
    m_write->start(m_document.image());
    updateButtons();
}

void TfWriteSeveral::showPhase(int i, Phase phase)
{
    const int row = m_writing[i];
    // The radio is looked up by the same index i, which gives its differences and failure.
    const ParallelWrite::Radio &radio = m_write->radios()[i];
    switch (phase) {
    case Phase::Waiting: m_ports->setStatus(row, HiddenText(lbTexts, WaitingText)); break;
    case Phase::Writing: m_ports->setStatus(row, HiddenText(lbTexts, WritingText)); break;
    case Phase::ReadingBack: m_ports->setStatus(row, HiddenText(lbTexts, ReadingBackText)); break;
    case Phase::Written:
        // The bar is set to full on Written, whatever the last progress value was.
        m_ports->bar(row)->setValue(CloneSession::ProgressMaximum);
        m_ports->setStatus(row, m_write->verifies() ? m_context.texts.WriteOk + QLatin1Char(' ') + HiddenText(lbTexts, HoldsText)
                                                    : m_context.texts.WriteOk);
        // The counter covers every run since the window opened: three radios written, then two
        // more, show 5.
        lbWritten->setText(HiddenText(lbTexts, WrittenCountText).arg(++m_written));
        break;
    case Phase::Differs: m_ports->setStatus(row, HiddenText(lbTexts, DifferText).arg(radio.differences.size())); break;
    case Phase::Cancelled: m_ports->setStatus(row, HiddenText(lbTexts, CancelledText)); break;
    case Phase::Failed: {
        // A failure with no code is reported as a reply timeout.
        const CloneSession::Failure failure = radio.failure.value_or(CloneSession::Failure::ReplyTimeout);
        QString status = failure == CloneSession::Failure::ForceRefused
                             ? HiddenText(lbTexts, OtherModelText)
                             : CloneSession::failureMessage(failure, m_context.texts.LPortError, m_context.texts.ComError,
                                                            m_context.texts.ModError);
        // One line per radio: what its write left behind follows on the same line.
        if (radio.partlyWritten)
            status += QLatin1Char(' ') + m_context.texts.WritePartly;
        m_ports->setStatus(row, status);
        break;
    }
    }
    // Buttons are refreshed after every phase, so the locks follow the write's running state.
    updateButtons();
}
