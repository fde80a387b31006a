/*
 * A dialog for choosing one of COM1 to COM20 as radio buttons in a grid, each with a small details
 * label under it. On each show that the program itself makes, FormShow translates the captions,
 * surveys the serial ports, fills the buttons and labels through showPorts, and marks the port
 * held in the settings. The finder surveys the ports once between its two messages and again after
 * the second, comparing the two surveys and retrying for up to two seconds until the new device
 * can be opened. It then marks that port, or keeps it in m_foundAbove when it has no button. Ok
 * writes the marked port to the settings.
 */
#include "editors/portdialog.h"
#include "widgets/hiddentexts.h"
#include "widgets/accessiblenames.h"
#include "widgets/windowcontext.h"
#include "core/langtexts.h"
#include "core/settings.h"
#include "image/numbers.h"
#include "link/serialports.h"
#include "widgets/translateform.h"
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// With 20 buttons this gives four columns, and each port takes two grid rows: its button and,
// under it, its details.
constexpr int RowsPerColumn = 5;

// The button a port name stands for: its characters 4 to 6 as a number, when that
// lies from 1 to 20; otherwise 0 (a higher port, or a name without a number).
int buttonNumber(const QString &portName)
{
    // Takes the characters at positions 3 to 5, for example "COM12" gives "12", so 12, and "COM7"
    // gives "7". "COM123" gives 123, which is above 20, so 0, as does text that does not parse.
    const int n = parseInteger(portName.mid(3, 3)).value_or(0);
    return n >= 1 && n <= TfSetPort::ButtonCount ? n : 0;
}

// A new device takes a moment to be set up (its permissions too) after it shows up.
constexpr int SettleMs = 2000;
// Each retry waits this long before surveying again, so the finder makes about eight more surveys
// before it gives up.
constexpr int SettleStepMs = 250;

// Shows the port name followed by its device path in parentheses, for the finder's messages.
QString portAndDevice(const SerialDevice &device)
{
    return QStringLiteral("%1 (%2)").arg(device.name, device.devicePath);
}

} // namespace

// The window hints leave the title bar with only a title, a system menu and a close button.
TfSetPort::TfSetPort(WindowContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_context(context)
{
    setObjectName(QStringLiteral("fSetPort"));
    setWindowTitle(QStringLiteral("Communication Port"));

    cxPort = new QGroupBox(windowTitle(), this);
    cxPort->setObjectName(QStringLiteral("cxPort"));
    auto *grid = new QGridLayout(cxPort);
    grid->setHorizontalSpacing(18);
    m_group = new QButtonGroup(this);
    QFont small = font();
    // Details use 85% of the dialog's font size. A fixed width of 30 average characters keeps the
    // four columns even when a long reason wraps.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    const int detailWidth = QFontMetrics(small).averageCharWidth() * 30;
    for (int n = 1; n <= ButtonCount; ++n) {
        auto *button = new QRadioButton(QStringLiteral("COM%1").arg(n), cxPort);
        button->setObjectName(QStringLiteral("cxPort%1").arg(n));
        // Every button starts disabled; showPorts enables only those present and usable.
        button->setEnabled(false);
        // The id is the port number, so checkedId() gives the port directly, or -1 when nothing is
        // marked.
        m_group->addButton(button, n);
        // Four columns of five: 1-5, 6-10, 11-15, 16-20, each port over its details.
        const int row = (n - 1) % RowsPerColumn * 2;
        const int column = (n - 1) / RowsPerColumn;
        // At its own width: a radio button takes clicks only on its mark and text.
        grid->addWidget(button, row, column, Qt::AlignLeft | Qt::AlignVCenter);
        m_ports[n - 1] = button;
        auto *details = new QLabel(cxPort);
        details->setObjectName(QStringLiteral("lbDetails%1").arg(n));
        details->setFont(small);
        details->setWordWrap(true);
        details->setFixedWidth(detailWidth);
        // The left margin is the width of a radio mark, so the details line up under the button's
        // text rather than under its mark.
        details->setContentsMargins(button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth), 0, 0, 4);
        details->setTextInteractionFlags(Qt::TextSelectableByMouse);
        details->hide();
        grid->addWidget(details, row + 1, column, Qt::AlignTop | Qt::AlignLeft);
        m_details[n - 1] = details;
    }

    // Never shown: its caption is the prefix of the port buttons in a translated dialog.
    lbName = new QLabel(QStringLiteral("Port:"), this);
    lbName->setObjectName(QStringLiteral("lbName"));
    lbName->hide();
    // Never shown: the ports found while the dialog opens.
    cbCom = new QComboBox(this);
    cbCom->setObjectName(QStringLiteral("cbCom"));
    cbCom->hide();
    // Hidden, but a screen reader's tree lists it too.
    nameAfter(cbCom, this);

    // Never shown: the texts of the cable finder and of the reasons a port cannot be
    // opened, kept where the language file translates them.
    lbTexts = new QListWidget(this);
    lbTexts->setObjectName(QStringLiteral("lbTexts"));
    // The order of these items must match the Text enum, because text() reads them by position.
    lbTexts->addItems({
        QStringLiteral("Unplug the programming cable from the computer, then press Ok."),
        QStringLiteral("Plug the programming cable into the computer, wait a moment, then press Ok."),
        QStringLiteral("No new port appeared. Check that the cable is plugged in and its driver is installed, "
                       "then try again."),
        QStringLiteral("The cable is on %1, which is now chosen."),
        QStringLiteral("Several new ports appeared: %1. %2 is now chosen."),
        QStringLiteral("The cable is on %1, but it cannot be opened now. %2"),
        QStringLiteral("No permission: join the group %1 (sudo usermod -aG %1 $USER), then log in again."),
        QStringLiteral("No permission: log in again, so that the group %1 takes effect."),
        QStringLiteral("No permission: the device belongs to %1 with mode %2."),
        QStringLiteral("In use by another program."),
        QStringLiteral("In use by another program (%1)."),
        QStringLiteral("Error: %1"),
    });
    lbTexts->hide();

    btnFind = new QPushButton(QStringLiteral("&Find Cable"), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    auto *btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto *btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnFind);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxPort);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // A fixed-size constraint makes the dialog resize to its contents as detail labels appear,
    // disappear or wrap.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnFind, &QPushButton::clicked, this, &TfSetPort::btnFindClick);
    connect(btnOk, &QPushButton::clicked, this, &TfSetPort::btnOKClick);
    // Cancel rejects without touching the settings.
    connect(btnCancel, &QPushButton::clicked, this, &TfSetPort::reject);
}

QString TfSetPort::text(int index) const
{
    return HiddenText(lbTexts, index);
}

QString TfSetPort::reasonText(const SerialDevice &device) const
{
    switch (device.state) {
    case SerialDevice::Usable:
        return QString();
    case SerialDevice::NoPermission:
        if (device.remedy == SerialDevice::JoinGroup)
            return text(JoinGroupText).arg(device.group);
        if (device.remedy == SerialDevice::LogInAgain)
            return text(LogInAgainText).arg(device.group);
        return text(NoGroupHelpsText)
            .arg(device.owner + QLatin1Char(':') + device.group, QStringLiteral("%1").arg(device.mode, 4, 8, QLatin1Char('0')));
    case SerialDevice::Busy:
        if (device.holder.isEmpty())
            return text(BusyText);
        return text(BusyHolderText).arg(device.holder);
    case SerialDevice::Failed:
        break;
    }
    // Failed, and any state the switch does not return for, ends here with the device's error
    // text.
    return text(FailedText).arg(device.error);
}

void TfSetPort::showEvent(QShowEvent *event)
{
    // Spontaneous shows, which come from the window system, do not rescan; every show the program
    // makes refreshes the ports and the mark.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TfSetPort::FormShow()
{
    if (m_context.settings.LanguageIndex > 0) {
        TranslateForm(this, m_context.settings.LanguageName, true);
        // Translated captions are rebuilt as lbName's translated text followed by the number.
        for (int n = 1; n <= ButtonCount; ++n)
            m_ports[n - 1]->setText(lbName->text() + QString::number(n));
    }
    cxPort->setTitle(windowTitle());

    // The current port stays marked even when it was not found.
    const int current = buttonNumber(m_context.settings.PortName);
    // The port from the settings is passed as the chosen one, so a missing current port still
    // shows its place and the absent note.
    showPorts(SurveySerialPorts(), current);
    markPort(current);
    // Clears a port found above COM20 in an earlier showing, so Ok does not store it again.
    m_foundAbove = 0;
}

void TfSetPort::showPorts(const QList<SerialDevice> &devices, int chosen)
{
    // Maps a button number to its device. Names without a number from 1 to 20 are left out, and a
    // later device with the same number replaces an earlier one.
    QMap<int, SerialDevice> present;
    cbCom->clear();
    for (const SerialDevice &device : devices) {
        if (device.state == SerialDevice::Usable)
            cbCom->addItem(device.name);
        if (const int n = buttonNumber(device.name))
            present.insert(n, device);
    }

    // A port that is not there now still shows where the program would look for it.
    const QStringList places = SerialDevicePaths(ButtonCount);
    for (int n = 1; n <= ButtonCount; ++n) {
        QRadioButton *button = m_ports[n - 1];
        QLabel *details = m_details[n - 1];
        const auto found = present.constFind(n);
        if (found == present.constEnd()) {
            button->setEnabled(false);
            // value() returns an empty string when the list of places is shorter than the number
            // of buttons.
            button->setToolTip(places.value(n - 1));
            // The chosen port says that it is missing.
            details->setText(n == chosen ? places.value(n - 1) + QLatin1Char('\n') + m_context.texts.PortAbsent : QString());
            details->setToolTip(details->text());
            details->setVisible(n == chosen);
            continue;
        }
        // A port that is present but cannot be opened stays disabled, but its details still show
        // why.
        button->setEnabled(found->state == SerialDevice::Usable);
        button->setToolTip(found->devicePath);
        QStringList lines{found->devicePath};
        const QString description = SerialDeviceDescription(*found);
        if (!description.isEmpty())
            lines << description;
        const QString reason = reasonText(*found);
        if (!reason.isEmpty())
            lines << reason;
        details->setText(lines.join(QLatin1Char('\n')));
        details->setToolTip(details->text());
        details->show();
    }
}

void TfSetPort::markPort(int number)
{
    // An exclusive group will not uncheck its checked button, so exclusivity is turned off while
    // all buttons are cleared. Number 0 then leaves none marked.
    m_group->setExclusive(false);
    for (QRadioButton *button : m_ports)
        button->setChecked(false);
    m_group->setExclusive(true);
    if (number >= 1 && number <= ButtonCount)
        m_ports[number - 1]->setChecked(true);
}

// The user unplugs the cable and plugs it in again; the port that was missing the
// first time and is there the second is the cable's.
void TfSetPort::btnFindClick()
{
    const QString caption = windowTitle();
    m_context.message(caption, text(UnplugText), MsgInformation);
    const QList<SerialDevice> before = SurveySerialPorts();
    m_context.message(caption, text(PlugText), MsgInformation);

    QList<SerialDevice> after = SurveySerialPorts();
    // A negative chosen is taken as no new port. Otherwise chosen indexes appeared.
    PortChange change = ComparePortLists(before, after);
    const auto settled = [&change] {
        return change.chosen >= 0 && change.appeared[change.chosen].state == SerialDevice::Usable;
    };
    if (!settled()) {
        // Pressed Ok before the system had the device ready: look again for a moment.
        setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QElapsedTimer waited;
        waited.start();
        while (!settled() && waited.elapsed() < SettleMs) {
            QEventLoop pause;
            QTimer::singleShot(SettleStepMs, &pause, &QEventLoop::quit);
            pause.exec(QEventLoop::ExcludeUserInputEvents);
            after = SurveySerialPorts();
            // Each retry compares against the same survey from before, so only the newly plugged
            // device counts.
            change = ComparePortLists(before, after);
        }
        QApplication::restoreOverrideCursor();
        setEnabled(true);
    }
    // Passing the current mark keeps the missing-port note under it; -1 means no port is noted.
    showPorts(after, m_group->checkedId());
    btnFind->setFocus();

    if (change.chosen < 0) {
        m_context.message(caption, text(NoneAppearedText), MsgInformation);
        return;
    }
    const SerialDevice &cable = change.appeared[change.chosen];
    if (cable.state != SerialDevice::Usable) {
        m_context.message(caption, text(CannotOpenText).arg(portAndDevice(cable), reasonText(cable)), MsgInformation);
        return;
    }
    const int number = PortNumber(cable.name);
    markPort(buttonNumber(cable.name));
    // Example: a cable on COM25 has no button, so nothing is marked and m_foundAbove becomes the
    // number from PortNumber, for Ok to store. A cable on COM1 to COM20 clears it.
    m_foundAbove = buttonNumber(cable.name) ? 0 : number;
    if (const int n = buttonNumber(cable.name))
        m_ports[n - 1]->setFocus();
    // One new port gives the plain message; several list every new name, followed by the one
    // chosen.
    if (change.appeared.size() == 1) {
        m_context.message(caption, text(FoundText).arg(portAndDevice(cable)), MsgInformation);
        return;
    }
    QStringList names;
    for (const SerialDevice &device : change.appeared)
        names << device.name;
    m_context.message(caption, text(SeveralText).arg(names.join(QStringLiteral(", ")), portAndDevice(cable)), MsgInformation);
}

void TfSetPort::btnOKClick()
{
    const int n = m_group->checkedId();
    const QString before = m_context.settings.PortName;
    // A marked button takes precedence over m_foundAbove. With neither, the port in the settings
    // stays as it was.
    if (n >= 1)
        m_context.settings.PortName = QStringLiteral("COM%1").arg(n);
    else if (m_foundAbove > 0)
        m_context.settings.PortName = QStringLiteral("COM%1").arg(m_foundAbove);
    if (m_context.settings.PortName != before)
        SavePortName(m_context.settings.PortName);
    accept();
}
