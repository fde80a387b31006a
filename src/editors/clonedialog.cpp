/*
 * A progress dialog for a clone transfer with the radio, showing a progress bar, the configured
 * port (marked when the port is absent), rows of widgets added by the caller, and Ok and Cancel
 * buttons. attach ties the dialog to a CloneSession: Ok is enabled while the session can start an
 * attempt, Ok runs the given action, and the dialog closes when the session's linger ends. follow
 * carries the progress and failure messages. Each show requested by the program translates the
 * dialog and calls openPort with the configured port, and every way of closing passes through
 * done, which calls cancel first.
 */
#include "editors/clonedialog.h"
#include "widgets/accessiblenames.h"
#include "widgets/windowcontext.h"
#include "core/langtexts.h"
#include "link/clonesession.h"
#include "link/serialports.h"
#include "link/writesession.h"
#include "widgets/translateform.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

CloneDialog::CloneDialog(const char *objectName, const QString &caption, const WindowContext &context,
                         QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);

    pBar = new QProgressBar(this);
    pBar->setObjectName(QStringLiteral("pBar"));
    // The range is the session's progress scale, so progressChanged values map directly onto the
    // bar.
    pBar->setRange(0, CloneSession::ProgressMaximum);
    pBar->setValue(0);
    pBar->setTextVisible(false);
    pBar->setMinimumWidth(320);
    nameAfter(pBar, this);

    // The port the dialog will use, as the status bar names it.
    auto *lbPort = new QLabel(QStringLiteral("Port:"), this);
    lbPort->setObjectName(QStringLiteral("lbPort"));
    lbPortName = new QLabel(this);
    lbPortName->setObjectName(QStringLiteral("lbPortName"));
    lbPort->setBuddy(lbPortName);
    auto *port = new QHBoxLayout;
    port->addWidget(lbPort);
    port->addWidget(lbPortName);
    port->addStretch();

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pBar);
    layout->addLayout(port);
    // Widgets from addRow go here, between the port line and the buttons.
    m_rows = new QVBoxLayout;
    layout->addLayout(m_rows);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // A fixed border, as big as the (translated) contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // reject ends in done, so Cancel also runs cancel.
    connect(btnCancel, &QPushButton::clicked, this, &CloneDialog::reject);
}

void CloneDialog::attach(CloneSession *session, const std::function<void()> &okAction)
{
    // The current state is set first, because the signal reports only later changes.
    btnOk->setEnabled(session->canStartAttempt());
    follow(session);
    connect(session, &CloneSession::canStartAttemptChanged, btnOk, &QPushButton::setEnabled);
    connect(session, &CloneSession::lingerEnded, this, &CloneDialog::close);
    // With the session as context, the connection ends when the session is destroyed.
    connect(btnOk, &QPushButton::clicked, session, okAction);
}

void CloneDialog::follow(CloneSession *session)
{
    connect(session, &CloneSession::progressChanged, pBar, &QProgressBar::setValue);
    connect(session, &CloneSession::failed, this, [this, session](CloneSession::Failure failure) {
        QString text = CloneSession::failureMessage(failure, m_context.texts.LPortError, m_context.texts.ComError,
                                                    m_context.texts.ModError);
        // An empty message means this failure is not reported.
        if (text.isEmpty())
            return;
        // Which port, and why it could not be opened (a cable not plugged in, say).
        if (failure == CloneSession::Failure::PortNotOpened && !session->line().errorText().isEmpty())
            text += QLatin1Char('\n') + m_context.settings.PortName + QStringLiteral(": ") + session->line().errorText();
        // A write that stopped half-way has changed the radio: the user must know.
        const auto *write = qobject_cast<const WriteSession *>(session);
        if (write && write->partlyWritten())
            text += QLatin1Char('\n') + m_context.texts.WritePartly;
        m_context.tell(text);
    });
}

void CloneDialog::setOkEnabled(bool enabled)
{
    btnOk->setEnabled(enabled);
}

void CloneDialog::addRow(QWidget *widget)
{
    m_rows->addWidget(widget);
}

void CloneDialog::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, for example when a minimised window is
    // restored, so a restore does not translate the dialog or reopen the port.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void CloneDialog::FormShow()
{
    m_context.translate(this, false);
    pBar->setMaximum(CloneSession::ProgressMaximum);
    QString port = m_context.settings.PortName;
    // Only the label gets the absence note; openPort gets the bare port name.
    if (!SerialPortPresent(port))
        port += QLatin1Char(' ') + m_context.texts.PortAbsent;
    lbPortName->setText(port);
    openPort(m_context.settings.PortName);
}

void CloneDialog::done(int result)
{
    // accept, reject and a window close all end here, so the session is cancelled before the
    // dialog closes.
    cancel();
    QDialog::done(result);
}
