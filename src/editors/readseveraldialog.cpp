/*
 * Lets the user tick several ports and choose a folder, then reads every ticked radio at once
 * through one ParallelRead. The ticked rows are copied into m_reading in checklist order, and
 * index i of the read's radios is row m_reading[i] of the checklist, so each progress and phase
 * signal becomes a bar value or status text on that row. start checks the folder before any port
 * is touched. updateButtons locks the ports and folder and disables Start while a read runs. The
 * translatable status texts live in the hidden list lbTexts, fetched by their Text position.
 */
#include "editors/readseveraldialog.h"
#include "widgets/hiddentexts.h"
#include "core/settings.h"
#include "editors/portchecklist.h"
#include "image/image.h"
#include "link/parallelread.h"
#include "widgets/windowcontext.h"
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using Phase = ParallelClone::Phase;

TfReadSeveral::TfReadSeveral(const WindowContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("fReadSeveral"));
    setWindowTitle(QStringLiteral("Read From Several Radios"));

    // The texts that are shown as things go, kept where the language file translates them.
    lbTexts = new QListWidget(this);
    lbTexts->setObjectName(QStringLiteral("lbTexts"));
    // The items must stay in the order of the Text enum, since each text is fetched by its enum
    // position.
    lbTexts->addItems({QStringLiteral("No port can be opened now."), QStringLiteral("Waiting"),
                       QStringLiteral("Reading..."), QStringLiteral("Cancelled"),
                       QStringLiteral("Choose the folder the data files go in."),
                       QStringLiteral("Cannot write into the folder %1; nothing was read.")});
    lbTexts->hide();

    auto *lbFolder = new QLabel(QStringLiteral("Save the data files in this &folder:"), this);
    lbFolder->setObjectName(QStringLiteral("lbFolder"));
    edFolder = new QLineEdit(QDir::toNativeSeparators(ReadSeveralReadFolder()), this);
    edFolder->setObjectName(QStringLiteral("edFolder"));
    edFolder->setMinimumWidth(360);
    lbFolder->setBuddy(edFolder);
    auto *btnFolder = new QPushButton(QStringLiteral("&Browse..."), this);
    btnFolder->setObjectName(QStringLiteral("btnFolder"));
    // Without this, Browse would become the default button while it has the focus, and Enter would
    // open the folder chooser instead of pressing Start.
    btnFolder->setAutoDefault(false);
    connect(btnFolder, &QPushButton::clicked, this, [this] {
        const QString folder = m_context.chooseFolder(this);
        if (!folder.isEmpty())
            edFolder->setText(QDir::toNativeSeparators(folder));
    });
    connect(edFolder, &QLineEdit::textChanged, this, &TfReadSeveral::updateButtons);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(edFolder, 1);
    folderRow->addWidget(btnFolder);

    auto *lbChoose = new QLabel(QStringLiteral("Read the radios on these ports:"), this);
    lbChoose->setObjectName(QStringLiteral("lbChoose"));
    m_ports = new PortChecklist("ReadSeveralPorts", this);
    connect(m_ports, &PortChecklist::checkedChanged, this, &TfReadSeveral::updateButtons);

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
    layout->addWidget(lbFolder);
    layout->addLayout(folderRow);
    layout->addSpacing(8);
    layout->addWidget(lbChoose);
    layout->addWidget(m_ports, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(btnStart, &QPushButton::clicked, this, &TfReadSeveral::start);
    // Handed a function rather than the pointer: m_read is still null here and each start replaces
    // it, so the call reads whichever read exists at that moment.
    m_ports->connectCancel(this, btnCancel, [this] { return m_read.get(); });

    m_context.translate(this, true);
    // Comes after translate, which can rewrite the items of lbTexts, so the text taken from them
    // is the translated one.
    m_ports->setNoPortText(HiddenText(lbTexts, NoPortText));
    updateButtons();
}

TfReadSeveral::~TfReadSeveral() = default;

void TfReadSeveral::updateButtons()
{
    // m_read stays after a read ends, so whether one is running is asked of it rather than judged
    // by its presence.
    const bool running = m_read && m_read->isRunning();
    m_ports->setLocked(running);
    edFolder->setReadOnly(running);
    btnStart->setEnabled(!m_ports->checkedRows().isEmpty() && !running);
}

void TfReadSeveral::start()
{
    const QList<int> rows = m_ports->checkedRows();
    if (rows.isEmpty())
        return;
    // Kept and logged as a whole path, whatever folder the program was started in.
    const QString folder = QDir::cleanPath(QDir(QDir::fromNativeSeparators(edFolder->text().trimmed())).absolutePath());
    if (edFolder->text().trimmed().isEmpty()) {
        m_context.tell(HiddenText(lbTexts, NoFolderText));
        edFolder->setFocus();
        return;
    }
    // Better to know before the radios are read than after.
    const bool made = QDir().mkpath(folder);
    const QFileInfo info(folder);
    if (!made || !info.isDir() || !info.isWritable()) {
        m_context.tell(HiddenText(lbTexts, FolderRefusedText).arg(QDir::toNativeSeparators(folder)));
        edFolder->setFocus();
        return;
    }
    // Not kept is no reason to keep the radios waiting.
    SaveSeveralReadFolder(folder);

    // Example: with rows 1 and 3 ticked, m_reading is {1, 3} and ports holds their two ports, so
    // radio 1 of the read reports on checklist row 3.
    m_reading = rows;
    QStringList ports;
    for (const int r : std::as_const(m_reading))
        ports << m_ports->port(r);
    // Assigning the new read destroys the previous one, whose connections go with it, so signals
    // of an old run never reach these rows.
    m_read = std::make_unique<ParallelRead>(ports, folder);
    connect(m_read.get(), &ParallelRead::progressChanged, this,
            [this](int i, int position) { m_ports->bar(m_reading[i])->setValue(position); });
    connect(m_read.get(), &ParallelRead::phaseChanged, this, [this](int i) { showPhase(i); });
    // The files are named once every radio has ended.
    connect(m_read.get(), &ParallelRead::finished, this, [this] {
        for (int i = 0; i < m_reading.size(); ++i)
            showPhase(i);
        updateButtons();
    });
    // Rows reused from an earlier run start again from an empty bar and the waiting text.
    for (const int r : std::as_const(m_reading)) {
        m_ports->bar(r)->setValue(0);
        m_ports->setStatus(r, HiddenText(lbTexts, WaitingText));
    }
    m_read->start(StartImage());
    // Called after start so that the now running read locks the checklist and the folder and
    // disables Start.
    updateButtons();
}

void TfReadSeveral::showPhase(int i)
{
    const int row = m_reading[i];
    // radios() is indexed like the ports passed to ParallelRead, hence i for the radio and
    // m_reading[i] for the row.
    const ParallelClone::Radio &radio = m_read->radios()[i];
    switch (radio.phase) {
    case Phase::Waiting: m_ports->setStatus(row, HiddenText(lbTexts, WaitingText)); break;
    case Phase::Reading: m_ports->setStatus(row, HiddenText(lbTexts, ReadingText)); break;
    case Phase::Read:
        // A read that has ended fills its bar whatever the last progress value was.
        m_ports->bar(row)->setValue(CloneSession::ProgressMaximum);
        // Saved, and named, once every radio has ended.
        if (!radio.fileError.isEmpty())
            m_ports->setStatus(row, radio.fileError);
        else if (!radio.file.isEmpty())
            m_ports->setStatus(row, m_context.texts.ReadOk + QLatin1Char(' ') + QFileInfo(radio.file).fileName());
        else
            m_ports->setStatus(row, m_context.texts.ReadOk);
        break;
    case Phase::Cancelled: m_ports->setStatus(row, HiddenText(lbTexts, CancelledText)); break;
    case Phase::Failed:
        // A failed radio with no recorded failure is reported as a reply timeout.
        m_ports->setStatus(row, CloneSession::failureMessage(radio.failure.value_or(CloneSession::Failure::ReplyTimeout),
                                                             m_context.texts.LPortError, m_context.texts.ComError,
                                                             m_context.texts.ModError));
        break;
    case Phase::ReadingBack:
    case Phase::Differs: break;   // writes only
    }
    updateButtons();
}
