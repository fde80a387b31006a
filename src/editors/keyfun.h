#pragma once
// The key-function window: the functions of the radio's two programmable keys.
#include "editors/settingslist.h"

class TfKeyFun : public SettingsForm
{
    Q_OBJECT
public:
    TfKeyFun(ImageDocument &document, const WindowContext &context);
};
