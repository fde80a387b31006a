#pragma once
// What the read and write dialogs share: a progress bar, the port they use, Ok and
// Cancel over the clone workflow that does the exchange. However the dialog ends
// (success, Cancel, Escape, the close box), the port is closed and nothing more is sent
// to the radio.
#include <QDialog>
#include <functional>

class CloneSession;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class WindowContext;

class CloneDialog : public QDialog
{
    Q_OBJECT
public:
    void done(int result) override;

protected:
    CloneDialog(const char *objectName, const QString &caption, const WindowContext &context, QWidget *parent);
    // Binds the dialog to the session that holds its port: its progress and failures,
    // Ok enabled while an attempt may start, and the dialog closed when the session's
    // linger after the end is over. Ok runs okAction.
    void attach(CloneSession *session, const std::function<void()> &okAction);
    // Shows the progress and the failures of another session of the dialog's, one that
    // does a part of its work (the read-back after a write).
    void follow(CloneSession *session);
    void setOkEnabled(bool enabled);
    // A row of the dialog above its buttons.
    void addRow(QWidget *widget);
    void showEvent(QShowEvent *event) override;

    // Opens the port when the dialog is shown, and stops everything when it ends.
    virtual void openPort(const QString &port) = 0;
    virtual void cancel() = 0;

    const WindowContext &m_context;

private:
    void FormShow();

    QVBoxLayout *m_rows = nullptr;
    QProgressBar *pBar = nullptr;
    QLabel *lbPortName = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
