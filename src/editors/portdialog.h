#pragma once
// The dialog in which the user picks the serial port of the programming cable,
// one of COM1 to COM20. Its only effect is on the port of the context's settings.
//
// Under each port that exists it shows the device, what the system knows of it and,
// when it cannot be opened, why. "Find Cable" has the user unplug and plug in the
// cable and picks the port that appeared.
#include "link/portsurvey.h"
#include <QDialog>
#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class WindowContext;

class TfSetPort : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ButtonCount = 20;

    // The texts shown as things go (items of the hidden list lbTexts, which the
    // language file translates).
    enum Text {
        UnplugText,
        PlugText,
        NoneAppearedText,
        FoundText,
        SeveralText,
        CannotOpenText,
        JoinGroupText,
        LogInAgainText,
        NoGroupHelpsText,
        BusyText,
        BusyHolderText,
        FailedText,
    };

    explicit TfSetPort(WindowContext &context, QWidget *parent = nullptr);

    QString text(int index) const;
    // Why a device cannot be opened, in the dialog's language; empty when it can.
    QString reasonText(const SerialDevice &device) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void btnOKClick();
    void btnFindClick();
    // Enables the buttons of the ports that can be opened and writes under each
    // existing port what it is, and under the chosen one (0: none) when it is missing.
    void showPorts(const QList<SerialDevice> &devices, int chosen);
    // Marks one port (none: 0); a port above the buttons is kept for Ok.
    void markPort(int number);

    WindowContext &m_context;
    QGroupBox *cxPort = nullptr;
    std::array<QRadioButton *, ButtonCount> m_ports{};
    std::array<QLabel *, ButtonCount> m_details{};
    QButtonGroup *m_group = nullptr;
    QLabel *lbName = nullptr;
    QComboBox *cbCom = nullptr;
    QListWidget *lbTexts = nullptr;
    QPushButton *btnFind = nullptr;
    // A port above COM20 the finder chose; Ok stores it when no button is marked.
    int m_foundAbove = 0;
};
