#include "editors/writedialog.h"
#include "image/imagedocument.h"
#include "core/langtexts.h"
#include "core/showmsg.h"
#include "image/image.h"
#include "link/backups.h"

TfWriteRadio::TfWriteRadio(ImageDocument &document, QWidget *parent)
    : CloneDialog("fWriteRadio", QStringLiteral("Write data to radio"), parent), m_document(document)
{
    attach(&m_session, [this] { startWrite(); });
    connect(&m_session, &WriteSession::forceRequested, this, [this] {
        m_session.answerForce(ShowMsg(LangTexts.Confirmation, LangTexts.Modforce, MsgQuestion) == MsgYes);
    });
    // The image carries the time of its last write, as the radio does.
    connect(&m_session, &WriteSession::writeTimeStamped, this, [this](const RadioImage &sent) {
        m_document.refresh([&sent](RadioImage &image) {
            std::copy_n(sent.Bytes.begin() + imagemap::WriteTime, imagemap::WriteTimeSize,
                        image.Bytes.begin() + imagemap::WriteTime);
        });
    });
    connect(&m_session, &WriteSession::written, this,
            [] { ShowMsg(LangTexts.Confirmation, LangTexts.WriteOk, MsgInformation); });
}

void TfWriteRadio::startWrite()
{
    m_document.refresh([](RadioImage &image) { RefreshIdentBlock(image); });
    m_session.start(m_document.image());
    // What is about to go to the radio, before anything has gone.
    Backups::saveImage(m_session.image(), Backups::BeforeWrite);
}
