#include "editors/writedialog.h"
#include "core/appstate.h"
#include "core/langtexts.h"
#include "core/settings.h"
#include "core/showmsg.h"
#include "editors/differenceswindow.h"
#include "image/image.h"
#include "image/imagediff.h"
#include "image/imagedocument.h"
#include "link/backups.h"
#include <QCheckBox>
#include <QTimer>

TfWriteRadio::TfWriteRadio(ImageDocument &document, QWidget *parent)
    : CloneDialog("fWriteRadio", QStringLiteral("Write data to radio"), parent), m_document(document)
{
    cxVerify = new QCheckBox(QStringLiteral("Verify after writing"), this);
    cxVerify->setObjectName(QStringLiteral("cxVerify"));
    cxVerify->setChecked(ReadVerifyAfterWrite());
    addRow(cxVerify);
    connect(cxVerify, &QCheckBox::toggled, this, [](bool on) { SaveVerifyAfterWrite(on); });

    attach(&m_session, [this] { startWrite(); });
    follow(&m_readBack);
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
    connect(&m_session, &WriteSession::writeCompleted, this, [this] {
        if (cxVerify->isChecked())
            startReadBack();
    });

    // What the radio holds now, compared with what was sent.
    connect(&m_readBack, &ReadSession::readCompleted, this, [this](const RadioMemory &memory, const QString &modelCode) {
        const RadioImage radio = ImageFromRead(m_session.image(), memory, modelCode);
        const QList<ImageDifference> differences = DiffWithRadio(m_session.image(), radio);
        // Shown once the read-back has ended and the write has its port again.
        QTimer::singleShot(0, this, [this, differences] {
            endReadBack();
            TfDiff window(differences, TfDiff::Radio, AppState.PortName, this);
            window.exec();
            emit verified();
        });
    });
    connect(&m_readBack, &CloneSession::closeRequested, this, [this] {
        if (!m_readBack.ReadCompleted) {
            endReadBack();
            emit verified();
        }
    });
    connect(&m_readBack, &CloneSession::halted, this, [this] {
        endReadBack();
        emit verified();
    });
}

void TfWriteRadio::startWrite()
{
    m_document.refresh([](RadioImage &image) { RefreshIdentBlock(image); });
    m_session.start(m_document.image());
    // What is about to go to the radio, before anything has gone.
    Backups::saveImage(m_session.image(), Backups::BeforeWrite);
}

// The port is the write's; the read-back has it for as long as it runs.
void TfWriteRadio::startReadBack()
{
    m_session.cancel();
    m_readBack.show(AppState.PortName);
    if (m_readBack.isPortOpen())
        m_readBack.StartExchange();
}

// The write gets its port back, and Ok writes again.
void TfWriteRadio::endReadBack()
{
    m_readBack.cancel();
    m_session.show(AppState.PortName);
    setOkEnabled(true);
}
