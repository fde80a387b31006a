#pragma once
// The dialog that writes the image to the radio. The exchange itself is the write
// session's; the dialog shows its progress and offers Ok and Cancel. After a
// complete write it stays open, and Ok writes again. With "Verify after writing"
// ticked (a setting kept in SysInfo.Ini) it reads the radio back after each write and
// shows what differs from what was sent.
#include "editors/clonedialog.h"
#include "link/readsession.h"
#include "link/writesession.h"

class ImageDocument;
class QCheckBox;

class TfWriteRadio : public CloneDialog
{
    Q_OBJECT
public:
    // Writes the document's image; the image takes the time of the write.
    explicit TfWriteRadio(ImageDocument &document, QWidget *parent = nullptr);

    WriteSession &session() { return m_session; }
    ReadSession &readBack() { return m_readBack; }

signals:
    // The read-back of a verified write has ended (the differences shown, or a failure).
    void verified();

private:
    // Ok: the image, its ident block refreshed, goes to the radio; a backup keeps it.
    void startWrite();
    void startReadBack();
    void endReadBack();

    ImageDocument &m_document;
    QCheckBox *cxVerify = nullptr;
    WriteSession m_session;
    ReadSession m_readBack;
};
