#pragma once
// The dialog that writes the image to the radio. The write itself is WriteAndVerify's;
// the dialog shows its progress and the port, offers Ok and Cancel, and says under the
// bar how the last attempt ended. After a complete write, a failure that leaves it open
// or a refused force question it stays open, and Ok writes again. With "Verify after
// writing" ticked (a setting kept in SysInfo.Ini) it reads the radio back after each
// write and shows what differs from what was sent.
#include "editors/clonedialog.h"
#include "link/writeandverify.h"

class ImageDocument;
class QCheckBox;
class QLabel;
class QListWidget;

class TfWriteRadio : public CloneDialog
{
    Q_OBJECT
public:
    // Writes the document's image; the image takes the time of the write.
    TfWriteRadio(ImageDocument &document, const WindowContext &context, QWidget *parent = nullptr);

    WriteSession &session() { return m_write.writeSession(); }
    ReadSession &readBack() { return m_write.readBack().session(); }
    // The data file the image comes from, for the programming log.
    void setLogFile(const QString &file) { m_write.setLogNames(QString(), file); }

    // Positions of the texts in the hidden list lbTexts.
    enum Text { OtherModelText, ReadingBackText, HoldsText, DifferText, NotReadBackText };

signals:
    // The read-back of a verified write has ended (the differences shown, or a failure).
    void verified();

protected:
    void openPort(const QString &port) override { m_write.openPort(port); }
    void cancel() override;

private:
    // Ok: the image, its ident block refreshed, goes to the radio.
    void startWrite();
    void showDifferences(const QList<ImageDifference> &differences);
    void ended(const TransferEnd &end);
    QString statusOf(const TransferEnd &end, bool readBack) const;
    QString text(int index) const;

    ImageDocument &m_document;
    QCheckBox *cxVerify = nullptr;
    QLabel *lbStatus = nullptr;
    QListWidget *lbTexts = nullptr;
    WriteAndVerify m_write;
    bool m_readingBack = false;
    bool m_closing = false;
};
