#pragma once
// The radio-information window: model, band, serial number and the time of the
// last write to the radio. Only the serial number can be edited.
#include "editors/settingslist.h"

class QLabel;
class QLineEdit;

class TfInfoMsg : public SettingsForm
{
    Q_OBJECT
public:
    TfInfoMsg(ImageDocument &document, const WindowContext &context);

    void LoadControls() override;
    void StoreSerial();

private:
    QLineEdit *cxModel = nullptr;
    QLineEdit *cxFreq = nullptr;
    QLineEdit *cxSerial = nullptr;
    QLineEdit *cxRadioTime = nullptr;
};
