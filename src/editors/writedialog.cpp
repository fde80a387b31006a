#include "editors/writedialog.h"
#include "core/appstate.h"
#include "core/langtexts.h"
#include "core/showmsg.h"
#include "image/image.h"
#include "link/backups.h"

TfWriteRadio::TfWriteRadio(QWidget *parent)
    : CloneDialog("fWriteRadio", QStringLiteral("Write data to radio"), parent)
{
    attach(&m_session, [this] { startWrite(); });
    connect(&m_session, &WriteSession::forceRequested, this, [this] {
        m_session.answerForce(ShowMsg(LangTexts.Confirmation, LangTexts.Modforce, MsgQuestion) == MsgYes);
    });
    // The image carries the time of its last write, as the radio does.
    connect(&m_session, &WriteSession::writeTimeStamped, this, [](const RadioImage &sent) {
        std::copy_n(sent.Bytes.begin() + imagemap::WriteTime, imagemap::WriteTimeSize,
                    AppState.Image.Bytes.begin() + imagemap::WriteTime);
    });
    connect(&m_session, &WriteSession::written, this,
            [] { ShowMsg(LangTexts.Confirmation, LangTexts.WriteOk, MsgInformation); });
}

void TfWriteRadio::startWrite()
{
    RefreshIdentBlock(AppState.Image);
    m_session.start(AppState.Image);
    // What is about to go to the radio, before anything has gone.
    Backups::saveImage(m_session.image(), Backups::BeforeWrite);
}
