/*
 * Builds the VOX window on the shared settings form: three lists tied to settings are created, but
 * only the VOX list and its label go into the grid. The delay and the inhibit on receive therefore
 * exist as hidden widgets, while the window shows one row under its heading.
 */
#include "editors/voxfun.h"
#include "image/settingsblock.h"
#include "report/windowtexts.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfVoxFun::TfVoxFun(ImageDocument &document, const WindowContext &context)
    : SettingsForm(windowtexts::VoxWindow.name, QLatin1String(windowtexts::VoxWindow.caption), document, context)
{
    const QList<PrintedList> &printed = windowtexts::VoxRows();
    SettingsList *cxVox = addList(printed.at(0).list);
    // The delay and the inhibit on receive are carried along without being shown.
    SettingsList *cxVoxDely = addList(printed.at(1).list);
    // Unlike the other two lists, this one is described here rather than taken from the printed
    // rows, with the values No and Yes in that order.
    SettingsList *cxRxDis = addList({"cxRxDis", setting::VoxInhibitOnReceive,
                                     {QStringLiteral("No"), QStringLiteral("Yes")}});

    QLabel *title = heading("Label4", QLatin1String(windowtexts::VoxWindow.caption));
    QLabel *Label1 = label(printed.at(0).label);
    QLabel *Label2 = label(printed.at(1).label);
    QLabel *label3 = label(windowtexts::SettingLabelOf(QStringLiteral("VoxInhibitOnReceive")).label);
    Label1->setBuddy(cxVox);
    setFocusProxy(cxVox);
    for (QWidget *hidden : std::initializer_list<QWidget *>{Label2, cxVoxDely, label3, cxRxDis})
        hidden->hide();
    // Hidden, but a screen reader's tree lists them too.
    Label2->setBuddy(cxVoxDely);
    label3->setBuddy(cxRxDis);

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cxVox, 0, 1);
    grid->setColumnMinimumWidth(1, 100);

    layOut(title, grid);
}
