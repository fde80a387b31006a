#pragma once
// The memory channel editor: one memory channel at a time, the one whose number is
// the current channel, in a form of labelled controls. Every change goes into the
// image at once and the channel grid's row follows.
#include "editors/channelform.h"

class ChannelSpin;
class QLineEdit;

class TfInfoEdit : public ChannelForm
{
    Q_OBJECT
public:
    TfInfoEdit(ImageDocument &document, const WindowContext &context, QWidget *parent = nullptr);

    // Shows the current channel.
    void LoadChannel() override;
    // Empty frequency boxes and the values a channel gets when it is created here.
    void ShowEmptyChannel();

private:
    int channelNumber() const override;
    QList<int> storedFields() const override;
    QList<QWidget *> filledControls() const override;
    QString fieldText(int field) const override;
    void setDataEnabled(bool enabled);
    void sexdChange();
    void eReceiveChanged();
    void eSendChanged();
    void cxNameChanged(const QString &text);

    ChannelSpin *sexd = nullptr;
    QLineEdit *cxName = nullptr;
};
