/*
 * Builds the optional-function settings window. Each setting is a SettingsList made through
 * addList, either from a row of windowtexts::OptRows or from a description given here, and the
 * lists are then laid out in a grid of label and list pairs. Lists for settings the window does
 * not show are still created, then hidden with their labels. Two further plain combo boxes are
 * created and hidden as well. Labels are buddies of their lists, and the window's focus goes to
 * the channel display list.
 */
#include "editors/optfun.h"
#include "image/settingsblock.h"
#include "report/windowtexts.h"
#include "widgets/translateform.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Items of the two-state lists: index 0 is Off and index 1 is On.
const QStringList OffOn{QStringLiteral("Off"), QStringLiteral("On")};

} // namespace

TfOptFun::TfOptFun(ImageDocument &document, const WindowContext &context)
    : SettingsForm(windowtexts::OptWindow.name, QLatin1String(windowtexts::OptWindow.caption), document, context)
{
    // The lists the report prints (Labels 1 to 10 with theirs), and the others; all are
    // created in the order the bytes are written back.
    const QList<PrintedList> &printed = windowtexts::OptRows();
    // A list is taken from OptRows by its index, so the calls below create lists in the order they
    // are written, not in the report's row order: cxDW (row 3) is made before cxSQL (row 1).
    const auto printedList = [this, &printed](int row) { return addList(printed.at(row).list); };
    SettingsList *cxVol = printedList(0);
    SettingsList *cxSMode = addList({"cxSMode", setting::ChannelDisplayMode,
                                     {QStringLiteral("Chs Freq."), QStringLiteral("Chs Name")}});
    SettingsList *cxDW = printedList(3);
    SettingsList *cxSQL = printedList(1);
    SettingsList *cxTOT = printedList(2);
    SettingsList *cxLamp = printedList(4);
    SettingsList *cxKeyLock = printedList(6);
    SettingsList *cxKeyTone = printedList(5);
    SettingsList *cxRate = printedList(7);
    // Settings the window carries along without showing them.
    SettingsList *cxVoice = addList({"cxVoice", setting::VoiceLanguage,
                                     {QStringLiteral("Chinese"), QStringLiteral("English")}});
    SettingsList *cxOpenTone = addList({"cxOpenTone", setting::OpenTone, OffOn});
    SettingsList *cxAPO = printedList(9);
    SettingsList *cxAlt = printedList(8);
    SettingsList *cxHighVol = addList({"cxHighVol", setting::HighVoltageInhibitTx, OffOn});
    SettingsList *cxLowVol = addList({"cxLowVol", setting::LowVoltageInhibitTx, OffOn});

    // Two more hidden lists that no byte stands behind.
    auto *cxEpilogue = new QComboBox(this);
    cxEpilogue->setObjectName(QStringLiteral("cxEpilogue"));
    // Unlike the lists above, these are plain QComboBox objects made without addList and without a
    // setting offset.
    cxEpilogue->addItems({QStringLiteral("OFF"), QStringLiteral("Type-1"), QStringLiteral("Type-2")});
    auto *cxAPI = new QComboBox(this);
    cxAPI->setObjectName(QStringLiteral("cxAPI"));
    // Row 9 is the list that cxAPO is made from.
    cxAPI->addItems(printed.at(9).list.items);   // the same items as the APO list
    cxAPI->setProperty("tag", TagFirstItemOnly);

    QList<QLabel *> labels;
    // One label per OptRows row, in the same order, so labels[i] captions the list from
    // printedList(i); the grid calls below rely on that pairing, e.g. labels[3] beside cxDW.
    for (const PrintedList &row : printed)
        labels.append(label(row.label));
    QLabel *label11 = label("Label11", QStringLiteral("API  [Min]"));
    QLabel *label12 = label(windowtexts::SettingLabelOf(QStringLiteral("VoiceLanguage")).label);
    QLabel *label13 = label(windowtexts::SettingLabelOf(QStringLiteral("ChannelDisplayMode")).label);
    QLabel *label14 = label(windowtexts::SettingLabelOf(QStringLiteral("OpenTone")).label);
    QLabel *label15 = label(windowtexts::SettingLabelOf(QStringLiteral("HighVoltageInhibitTx")).label);
    QLabel *label16 = label(windowtexts::SettingLabelOf(QStringLiteral("LowVoltageInhibitTx")).label);
    QLabel *label17 = label("Label17", QStringLiteral("Epilogue"));

    // Each of these hidden labels is the buddy of the hidden list after it in this list.
    for (QWidget *hidden : std::initializer_list<QWidget *>{label11, cxAPI, label12, cxVoice, label14, cxOpenTone,
                                                            label15, cxHighVol, label16, cxLowVol, label17, cxEpilogue})
        hidden->hide();
    // Hidden, but a screen reader's tree lists them too: each by its label.
    label11->setBuddy(cxAPI);
    label12->setBuddy(cxVoice);
    label14->setBuddy(cxOpenTone);
    label15->setBuddy(cxHighVol);
    label16->setBuddy(cxLowVol);
    label17->setBuddy(cxEpilogue);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    // Puts one label and list pair in columns 0 and 1 and an optional second pair in columns 3 and
    // 4, leaving column 2 empty as a gap; a null rightLabel leaves the right side empty, and a
    // label's mnemonic moves the focus to its buddy list.
    const auto row = [grid](int r, QLabel *leftLabel, QComboBox *left, QLabel *rightLabel, QComboBox *right) {
        grid->addWidget(leftLabel, r, 0);
        grid->addWidget(left, r, 1);
        if (rightLabel) {
            grid->addWidget(rightLabel, r, 3);
            grid->addWidget(right, r, 4);
        }
        leftLabel->setBuddy(left);
        if (rightLabel)
            rightLabel->setBuddy(right);
    };
    // label13 is the ChannelDisplayMode caption, so channel display opens the grid, beside the
    // list from row 0.
    row(0, label13, cxSMode, labels[0], cxVol);
    row(1, labels[1], cxSQL, labels[2], cxTOT);
    row(2, labels[3], cxDW, labels[4], cxLamp);
    row(3, labels[5], cxKeyTone, labels[6], cxKeyLock);
    row(4, labels[7], cxRate, labels[8], cxAlt);
    // The last row has a single pair, the list from row 9.
    row(5, labels[9], cxAPO, nullptr, nullptr);
    // Column 2 is the 16-pixel gap between the pairs; columns 1 and 4 hold lists at least 100
    // pixels wide.
    grid->setColumnMinimumWidth(2, 16);
    for (int c : {1, 4})
        grid->setColumnMinimumWidth(c, 100);

    setFocusProxy(cxSMode);

    // The layout is given no heading label.
    layOut(nullptr, grid);
}
