#pragma once
// Program > Write To Several Radios: the image written to the radios on several ports
// at once, one cable each. The dialog lists the ports that can be opened now with a
// check box each (those ticked at the last Start ticked again); Start writes to the
// ticked ones, each with its own progress bar and status line; Cancel stops them all
// and closes their ports (and, when nothing runs, closes the dialog). It counts the
// radios written since it opened.
#include "link/parallelwrite.h"
#include <QDialog>
#include <memory>

class ImageDocument;
class PortChecklist;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class WindowContext;

class TfWriteSeveral : public QDialog
{
    Q_OBJECT
public:
    TfWriteSeveral(ImageDocument &document, const WindowContext &context, QWidget *parent = nullptr);
    ~TfWriteSeveral() override;

    // The data file the image comes from, for the programming log.
    void setLogFile(const QString &file) { m_logFile = file; }

    // Positions of the texts in the hidden list lbTexts.
    enum Text {
        NoPortText,
        WaitingText,
        WritingText,
        ReadingBackText,
        CancelledText,
        OtherModelText,
        DifferText,
        HoldsText,
        WrittenCountText,
    };

private:
    void updateButtons();
    void start();
    void showPhase(int row, ParallelWrite::Phase phase);

    ImageDocument &m_document;
    const WindowContext &m_context;
    QListWidget *lbTexts = nullptr;
    PortChecklist *m_ports = nullptr;
    QLabel *lbWritten = nullptr;
    QCheckBox *cxVerify = nullptr;
    QPushButton *btnStart = nullptr;
    QPushButton *btnCancel = nullptr;
    int m_written = 0;
    // The rows of the write that runs (or ran last), in its order.
    QList<int> m_writing;
    std::unique_ptr<ParallelWrite> m_write;
    QString m_logFile;
};
