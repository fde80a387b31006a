#include "editors/readdialog.h"
#include "core/langtexts.h"
#include "core/showmsg.h"

TfReadRadio::TfReadRadio(const RadioImage &base, QWidget *parent)
    : CloneDialog("fReadRadio", QStringLiteral("Read data From radio"), parent), m_base(base)
{
    attach(&m_read.session(), [this] { m_read.startAttempt(m_base); });
    connect(&m_read, &ReadIntoImage::received, this,
            [] { ShowMsg(LangTexts.Confirmation, LangTexts.ReadOk, MsgInformation); });
}
