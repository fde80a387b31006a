/*
 * Wires the write dialog to a WriteAndVerify. Ok runs startWrite, which refreshes the document's
 * ident block and hands its image to the write. The write session's signals ask the force
 * question, copy the write time stamp back into the document and report success. With verification
 * on, readBackStarted disables Ok, and the read-back's completion opens the differences window on
 * a later event-loop turn. ended turns the TransferEnd into the status line and, after a
 * read-back, gives the port back so Ok can write again.
 */
#include "editors/writedialog.h"
#include "widgets/hiddentexts.h"
#include "widgets/windowcontext.h"
#include "core/langtexts.h"
#include "core/settings.h"
#include "editors/differenceswindow.h"
#include "image/image.h"
#include "image/imagedocument.h"
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <utility>

TfWriteRadio::TfWriteRadio(ImageDocument &document, const WindowContext &context, QWidget *parent)
    : CloneDialog("fWriteRadio", QStringLiteral("Write data to radio"), context, parent), m_document(document)
{
    // The texts that are shown as things go, kept where the language file translates them.
    lbTexts = new QListWidget(this);
    lbTexts->setObjectName(QStringLiteral("lbTexts"));
    // Each item's position is the value of the matching Text constant used with text(), so this
    // order must stay in step with that enum.
    lbTexts->addItems({QStringLiteral("Not written: the radio is another model."), QStringLiteral("Reading back..."),
                       QStringLiteral("The radio was read back and holds what was written."),
                       QStringLiteral("The radio does not hold what was written: %1 differences."),
                       QStringLiteral("The radio could not be read back: the write is not verified.")});
    lbTexts->hide();

    cxVerify = new QCheckBox(QStringLiteral("Verify after writing"), this);
    cxVerify->setObjectName(QStringLiteral("cxVerify"));
    // The box starts from the saved setting, and every toggle saves it at once, shared with the
    // several-radios dialog.
    cxVerify->setChecked(ReadVerifyAfterWrite());
    addRow(cxVerify);
    connect(cxVerify, &QCheckBox::toggled, this, [](bool on) { SaveVerifyAfterWrite(on); });
    // How the last attempt ended; a long message wraps.
    lbStatus = new QLabel(this);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    lbStatus->setWordWrap(true);
    lbStatus->setMaximumWidth(480);
    addRow(lbStatus);

    attach(&m_write.writeSession(), [this] { startWrite(); });
    follow(&m_write.readBack().session());
    connect(&m_write.writeSession(), &WriteSession::forceRequested, this, [this] {
        // The user's answer to the Modforce question goes straight back to the write, which
        // decides whether to go on with a different model.
        m_write.answerForce(m_context.ask(m_context.texts.Modforce));
    });
    // The image carries the time of its last write, as the radio does.
    connect(&m_write.writeSession(), &WriteSession::writeTimeStamped, this, [this](const RadioImage &sent) {
        // Only the WriteTimeSize bytes at WriteTime are copied from the sent image; the rest of
        // the document's image is left as it is.
        m_document.refresh([&sent](RadioImage &image) {
            std::copy_n(sent.Bytes.begin() + imagemap::WriteTime, imagemap::WriteTimeSize,
                        image.Bytes.begin() + imagemap::WriteTime);
        });
    });
    connect(&m_write.writeSession(), &WriteSession::written, this,
            [this] { m_context.tell(m_context.texts.WriteOk); });
    // The read-back has the port; Ok waits until it has ended.
    connect(&m_write, &WriteAndVerify::readBackStarted, this, [this] {
        m_readingBack = true;
        setOkEnabled(false);
        lbStatus->setText(text(ReadingBackText));
    });
    // What the radio holds now, compared with what was sent: shown once the read-back
    // has let the radio go.
    connect(&m_write.readBack(), &ReadIntoImage::completed, this, [this] {
        // The differences are captured when completed fires, but the modal window opens from a
        // zero-delay timer, so it runs after the read-back's signal handlers have returned.
        QTimer::singleShot(0, this, [this, differences = m_write.readBack().differences()] {
            showDifferences(differences);
        });
    });
    connect(&m_write, &WriteAndVerify::ended, this, &TfWriteRadio::ended);
}

QString TfWriteRadio::text(int index) const
{
    return HiddenText(lbTexts, index);
}

void TfWriteRadio::startWrite()
{
    lbStatus->clear();
    // The ident block is refreshed in the document before the image is taken, so the radio
    // receives the refreshed block; verification is read from the box for each attempt.
    m_document.refresh([](RadioImage &image) { RefreshIdentBlock(image); });
    m_write.setVerify(cxVerify->isChecked());
    m_write.startAttempt(m_document.image());
}

void TfWriteRadio::showDifferences(const QList<ImageDifference> &differences)
{
    TfDiff window(differences, TfDiff::Radio, m_context.settings.PortName, m_context, this);
    window.exec();
    emit verified();
}

void TfWriteRadio::cancel()
{
    // Set before cancelling, so that an ended that follows neither reopens the port nor re-enables
    // Ok.
    m_closing = true;
    m_write.cancel();
}

// What the status line says of an attempt that ended.
QString TfWriteRadio::statusOf(const TransferEnd &end, bool readBack) const
{
    switch (end.result) {
    case TransferEnd::Result::Completed:
        return readBack ? m_context.texts.WriteOk + QLatin1Char(' ') + text(HoldsText) : m_context.texts.WriteOk;
    case TransferEnd::Result::Differs: return text(DifferText).arg(end.differences.size());
    case TransferEnd::Result::Cancelled: return QString();
    case TransferEnd::Result::Failed: break;
    }
    // A failure during the read-back means the write itself went through, so the line starts with
    // WriteOk and says only that verification failed.
    if (end.readingBack)
        return m_context.texts.WriteOk + QLatin1Char(' ') + text(NotReadBackText);
    // A failure with no code is reported as a reply timeout.
    const CloneSession::Failure failure = end.failure.value_or(CloneSession::Failure::ReplyTimeout);
    if (failure == CloneSession::Failure::ForceRefused)
        return text(OtherModelText);
    QString status = CloneSession::failureMessage(failure, m_context.texts.LPortError, m_context.texts.ComError,
                                                  m_context.texts.ModError);
    if (end.partlyWritten)
        status += QLatin1Char(' ') + m_context.texts.WritePartly;
    return status;
}

void TfWriteRadio::ended(const TransferEnd &end)
{
    // Reads the flag and clears it in one step, so the next attempt starts as not reading back.
    const bool readBack = std::exchange(m_readingBack, false);
    lbStatus->setText(statusOf(end, readBack));
    // Ok was disabled only by readBackStarted, so without a read-back there is nothing to restore;
    // while closing, the port is not reopened either.
    if (!readBack || m_closing)
        return;
    // The write gets its port back, and Ok writes again.
    m_write.openPort(end.port);
    setOkEnabled(true);
    // An end during the read-back emits verified here; a read-back that completes emits it from
    // showDifferences once its window closes.
    if (end.readingBack)
        emit verified();
}
