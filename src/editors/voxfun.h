#pragma once
// The VOX window: the voice-operated transmit settings.
#include "editors/settingslist.h"

class TfVoxFun : public SettingsForm
{
    Q_OBJECT
public:
    TfVoxFun(ImageDocument &document, const WindowContext &context);
};
