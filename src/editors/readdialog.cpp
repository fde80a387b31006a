/*
 * Passes the read's session to the dialog with an action that starts an attempt on m_base, and
 * each received read shows the ReadOk text.
 */
#include "editors/readdialog.h"
#include "widgets/windowcontext.h"

TfReadRadio::TfReadRadio(const RadioImage &base, const WindowContext &context, QWidget *parent)
    : CloneDialog("fReadRadio", QStringLiteral("Read data From radio"), context, parent), m_base(base)
{
    attach(&m_read.session(), [this] { m_read.startAttempt(m_base); });
    connect(&m_read, &ReadIntoImage::received, this, [this] { m_context.tell(m_context.texts.ReadOk); });
}
