#pragma once
// The optional-function window: the radio's general settings, each a list whose
// item is the value of one settings byte.
#include "editors/settingslist.h"

class QLabel;

class TfOptFun : public SettingsForm
{
    Q_OBJECT
public:
    TfOptFun(ImageDocument &document, const WindowContext &context);
};
