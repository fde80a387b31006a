#pragma once
// Keeps a recovery copy of the unsaved changes of the image being edited, and at
// start-up offers the copy a program left behind when it did not end normally.
//
// The copy follows the user's changes within a second (at most one write a second,
// however fast the keys come) while the image differs from the saved one, and is
// gone once it is saved again, replaced by a new, opened or read image, or the
// program ends normally.
#include "core/recoverystore.h"
#include "image/recoverycopy.h"
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>

class ImageDocument;
class WindowContext;

class RecoveryKeeper : public QObject
{
    Q_OBJECT
public:
    static constexpr int DelayMs = 1000;

    // The copy carries the document's image and the data file it belongs to; the offer
    // of a copy left behind is asked through the context.
    RecoveryKeeper(ImageDocument &document, const WindowContext &context, QObject *parent = nullptr);

    // A copy left behind is offered; Yes hands it to restore, which makes it the
    // image being edited. A damaged copy is reported and removed.
    void offerLeftCopy(const std::function<void(const RecoveryCopy &)> &restore);
    // The program ends normally: the changes were saved or given up.
    void endNormally();
    // Writes what is due now and waits for the disk (tests, the end of the program).
    void flush();

private:
    void update();
    void discard();

    ImageDocument &m_document;
    const WindowContext &m_context;
    RecoveryStore m_store;
    QTimer m_due;
    QDateTime m_lastChange;
    bool m_restoring = false;
};
