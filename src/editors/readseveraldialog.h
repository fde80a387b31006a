#pragma once
// Program > Read From Several Radios: the radios on several ports read at once, one
// cable each, into one folder, each saved under its serial number as ze4k-cli read
// names them. The folder is chosen above the ports (the last one offered again); the
// ports are listed, ticked and followed as in Write To Several Radios; Cancel stops
// every read and closes its port (and, when nothing runs, closes the dialog).
#include <QDialog>
#include <memory>

class ParallelRead;
class PortChecklist;
class QLineEdit;
class QListWidget;
class QPushButton;
class WindowContext;

class TfReadSeveral : public QDialog
{
    Q_OBJECT
public:
    explicit TfReadSeveral(const WindowContext &context, QWidget *parent = nullptr);
    ~TfReadSeveral() override;


    // Positions of the texts in the hidden list lbTexts.
    enum Text {
        NoPortText,
        WaitingText,
        ReadingText,
        CancelledText,
        NoFolderText,
        FolderRefusedText,
    };

private:
    void updateButtons();
    void start();
    void showPhase(int index);

    const WindowContext &m_context;
    QListWidget *lbTexts = nullptr;
    QLineEdit *edFolder = nullptr;
    PortChecklist *m_ports = nullptr;
    QPushButton *btnStart = nullptr;
    QPushButton *btnCancel = nullptr;
    // The rows of the read that runs (or ran last), in its order.
    QList<int> m_reading;
    std::unique_ptr<ParallelRead> m_read;
};
