/*
 * Keeps an on-disk recovery copy of the edited image in step with the document. Edits start a
 * single-shot timer that writes the image, file name and last edit time through the store; the
 * document turning unmodified or a new history discards the copy, and flush or endNormally force
 * the pending state out. offerLeftCopy reads a copy an earlier run left and, when the user agrees,
 * hands it to the caller to restore.
 */
#include "shell/recoverykeeper.h"
#include "widgets/windowcontext.h"
#include "core/apppaths.h"
#include "core/langtexts.h"
#include "image/imagedocument.h"

RecoveryKeeper::RecoveryKeeper(ImageDocument &document, const WindowContext &context, QObject *parent)
    : QObject(parent), m_document(document), m_context(context), m_store(AppPaths::recoveryDir())
{
    m_due.setSingleShot(true);
    m_due.setInterval(DelayMs);
    connect(&m_due, &QTimer::timeout, this, &RecoveryKeeper::update);
    // Not restarted by a change while it runs: keys typed without a pause still
    // reach the copy every second.
    connect(&document, &ImageDocument::edited, this, [this] {
        m_lastChange = QDateTime::currentDateTime();
        if (!m_due.isActive())
            m_due.start();
    });
    // Unmodified means the image matches its file, so the copy has nothing left to recover.
    connect(&document, &ImageDocument::modifiedChanged, this, [this](bool modified) {
        if (!modified)
            discard();
    });
    connect(&document, &ImageDocument::historyStarted, this, [this] {
        if (!m_restoring)
            discard();
    });
}

void RecoveryKeeper::update()
{
    if (!m_document.isModified()) {
        discard();
        return;
    }
    RecoveryCopy copy{m_document.image(), m_document.fileName(), m_lastChange};
    m_store.save(EncodeRecoveryCopy(copy));
}

void RecoveryKeeper::discard()
{
    m_due.stop();
    m_store.discard();
}

void RecoveryKeeper::flush()
{
    if (m_due.isActive()) {
        m_due.stop();
        update();
    }
    m_store.flush();
}

void RecoveryKeeper::endNormally()
{
    discard();
    m_store.flush();
}

void RecoveryKeeper::offerLeftCopy(const std::function<void(const RecoveryCopy &)> &restore)
{
    const std::optional<QByteArray> data = m_store.takeLeftCopy();
    if (!data)
        return;
    RecoveryCopy copy{m_document.image(), QString(), QDateTime()};
    if (!DecodeRecoveryCopy(*data, copy)) {
        m_context.tell(m_context.texts.RecoveryDamaged);
        discard();
        return;
    }
    const QString when = copy.savedAt.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    if (!m_context.ask(m_context.texts.RecoveryOffer.arg(when))) {
        discard();
        return;
    }
    // The copy on disk is the restored image's copy already.
    m_restoring = true;
    restore(copy);
    m_restoring = false;
    m_lastChange = copy.savedAt;
}
