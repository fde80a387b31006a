#pragma once
// The dialog that writes the image to the radio. The exchange itself is the write
// session's; the dialog shows its progress and offers Ok and Cancel. After a
// complete write it stays open, and Ok writes again.
#include "editors/clonedialog.h"
#include "link/writesession.h"

class ImageDocument;

class TfWriteRadio : public CloneDialog
{
    Q_OBJECT
public:
    // Writes the document's image; the image takes the time of the write.
    explicit TfWriteRadio(ImageDocument &document, QWidget *parent = nullptr);

    WriteSession &session() { return m_session; }

private:
    ImageDocument &m_document;
    // Ok: the image, its ident block refreshed, goes to the radio; a backup keeps it.
    void startWrite();

    WriteSession m_session;
};
