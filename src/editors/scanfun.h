#pragma once
// The scan window: resume mode, priority scan and its channel, and the scan speed
// and dropout delay, which it carries along without showing them.
#include "editors/settingslist.h"

class TfScanFun : public SettingsForm
{
    Q_OBJECT
public:
    TfScanFun(ImageDocument &document, const WindowContext &context);

    void LoadControls() override;
    void StoreControls() override;

private:
    // The priority channel can be chosen only while priority scan is on.
    void enablePriorityChannel();

    SettingsList *cxPriority = nullptr;
    SettingsList *cxPriCh = nullptr;
};
