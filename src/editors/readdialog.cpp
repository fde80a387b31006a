#include "editors/readdialog.h"
#include "core/langtexts.h"
#include "core/showmsg.h"

TfReadRadio::TfReadRadio(QWidget *parent)
    : CloneDialog("fReadRadio", QStringLiteral("Read data From radio"), parent)
{
    attach(&m_session, [this] { m_session.StartExchange(); });
    connect(&m_session, &ReadSession::readCompleted, this,
            [] { ShowMsg(LangTexts.Confirmation, LangTexts.ReadOk, MsgInformation); });
}
