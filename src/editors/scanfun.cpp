/*
 * Builds the scan window's five lists, each bound to one settings byte, and lays out resume mode,
 * priority scan and priority channel. Speed and dropout delay are hidden but stay in m_lists, so
 * they are loaded and written back with the rest. After every load and every store the channel
 * list is enabled only when the priority list is not on its first item.
 */
#include "editors/scanfun.h"
#include "image/imagemap.h"
#include "image/settingsblock.h"
#include "report/windowtexts.h"
#include "widgets/translateform.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfScanFun::TfScanFun(ImageDocument &document, const WindowContext &context)
    : SettingsForm(windowtexts::ScanWindow.name, QLatin1String(windowtexts::ScanWindow.caption), document, context)
{
    SettingsList *cxScanMode = m_lists.add(new SettingsList(
        this, "cxScanMode", setting::ScanMode, {QStringLiteral("TE"), QStringLiteral("SO"), QStringLiteral("CO")}));
    // Item i stands for byte value i: numbers(50, 500, 50) gives ten items, so byte 0 shows 50 and
    // byte 9 shows 500.
    SettingsList *cxScanSpeed = m_lists.add(new SettingsList(this, "cxScanSpeed", setting::ScanSpeed,
                                                             SettingsList::numbers(50, 500, 50), TagNoTranslate));
    // numbers(3, 30) gives 28 items, so byte 0 shows 3 and byte 27 shows 30.
    SettingsList *cxScanDely = m_lists.add(new SettingsList(this, "cxScanDely", setting::ScanDropoutDelay,
                                                            SettingsList::numbers(3, 30), TagNoTranslate));
    cxPriority = m_lists.add(new SettingsList(this, "cxPriority", setting::PriorityScan,
                                              {QStringLiteral("No"), QStringLiteral("Yes")}));
    // Every channel number the radio family has, whatever the model.
    cxPriCh = m_lists.add(new SettingsList(this, "cxPriCh", setting::PriorityChannel,
                                           SettingsList::numbers(imagemap::FirstMemoryChannel,
                                                                 imagemap::LastMemoryChannel),
                                           TagNoTranslate));

    QLabel *title = heading("Label6", QStringLiteral("Scan Information"));
    QLabel *label1 = label(windowtexts::SettingLabelOf(QStringLiteral("ScanMode")).label);
    QLabel *label2 = label(windowtexts::SettingLabelOf(QStringLiteral("PriorityScan")).label);
    QLabel *label3 = label(windowtexts::SettingLabelOf(QStringLiteral("PriorityChannel")).label);
    QLabel *label4 = label(windowtexts::SettingLabelOf(QStringLiteral("ScanSpeed")).label);
    QLabel *label5 = label(windowtexts::SettingLabelOf(QStringLiteral("ScanDropoutDelay")).label);
    label1->setBuddy(cxScanMode);
    label2->setBuddy(cxPriority);
    label3->setBuddy(cxPriCh);
    setFocusProxy(cxScanMode);
    for (QWidget *hidden : std::initializer_list<QWidget *>{label4, cxScanSpeed, label5, cxScanDely})
        hidden->hide();
    // Hidden, but a screen reader's tree lists them too.
    label4->setBuddy(cxScanSpeed);
    label5->setBuddy(cxScanDely);

    auto *grid = new QGridLayout;
    grid->addWidget(label1, 0, 0);
    grid->addWidget(cxScanMode, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(cxPriority, 1, 1);
    grid->addWidget(label3, 2, 0);
    grid->addWidget(cxPriCh, 2, 1);
    grid->setColumnMinimumWidth(1, 100);

    layOut(title, grid);
}

void TfScanFun::LoadControls()
{
    SettingsForm::LoadControls();
    // The load is silent, so no handler runs; the greying is set here from the loaded priority
    // byte.
    enablePriorityChannel();
}

void TfScanFun::StoreControls()
{
    // The channel is stored even while its list is greyed out.
    SettingsForm::StoreControls();
    // StoreControls is what the lists run after any user change, so this is where switching
    // priority scan greys or frees the channel list.
    enablePriorityChannel();
}

void TfScanFun::enablePriorityChannel()
{
    // Only the first item disables it; with no item shown (-1), as for a byte the list has no item
    // for, the channel list stays enabled.
    cxPriCh->setEnabled(cxPriority->currentIndex() != 0);
}
