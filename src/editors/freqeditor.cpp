#include "editors/freqeditor.h"
#include "editors/editorparts.h"
#include "editors/tonebox.h"
#include "image/channelcodec.h"
#include "image/channeledits.h"
#include "image/imagemap.h"
#include "image/numbers.h"
#include "image/settingsblock.h"
#include "report/windowtexts.h"
#include "widgets/fillingcontrols.h"
#include <QCheckBox>
#include <QComboBox>

namespace {

// Frequency-mode steps in kHz, in the order of the step byte's values.
const QStringList StepTexts = {QStringLiteral("  6.25"), QStringLiteral(" 12.50"), QStringLiteral(" 25.00"),
                               QStringLiteral(" 50.00"), QStringLiteral("100.00")};


} // namespace

TfFreqEdit::TfFreqEdit(ImageDocument &document, const WindowContext &context, QWidget *parent)
    : ChannelForm(QStringLiteral("fFreqEdit"), document, context, parent)
{
    cxDuplex = new QComboBox(this);
    cxDuplex->setObjectName(QLatin1String(windowtexts::FreqDuplexList.name));
    cxDuplex->addItems(windowtexts::FreqDuplexList.items);
    cxFreqStep = new QComboBox(this);
    cxFreqStep->setObjectName(QStringLiteral("cxFreqStep"));
    cxFreqStep->addItems(StepTexts);

    addRow("lbRx", QStringLiteral("Frequency[MHz]"), eRx);
    addRow(windowtexts::FreqOffset.name, QLatin1String(windowtexts::FreqOffset.caption), eTX);
    addRow(windowtexts::FreqDuplex.name, QLatin1String(windowtexts::FreqDuplex.caption), cxDuplex);
    const TextOf &step = windowtexts::SettingLabelOf(QStringLiteral("VfoStep")).label;
    addRow(step.name, QLatin1String(step.caption), cxFreqStep);
    addRow("lbRxDcts", QStringLiteral("QT/DQT Deconde"), cxRxDcts);
    addRow("lbTxDcts", QStringLiteral("QT/DQT Encode"), cxTxDcts);
    addRow("lbWn", QStringLiteral("Wide/Narrow"), cxWn);
    addRow("lbPower", QStringLiteral("TX Power"), cxPower);
    // The frequency-mode channel has no scan-add bit.
    finishLayout({cxBclo, cxComp, cxScrm, cxTxRev, chpppy});
    setFocusProxy(eRx);
    setTabChain({eRx, eTX, cxDuplex, cxFreqStep, cxRxDcts, cxTxDcts, cxWn, cxPower, cxBclo});

    connect(eRx, &NumberBox::entered, this, &TfFreqEdit::eReceiveChanged);
    connect(eTX, &NumberBox::entered, this, &TfFreqEdit::eTXChanged);
    connect(cxDuplex, &QComboBox::currentIndexChanged, this, [this](int direction) {
        storeEntry([direction](RadioImage &image, int n) { return EditDuplex(image, n, direction); }, {FieldDuplex});
    });
    connect(cxFreqStep, &QComboBox::currentIndexChanged, this, &TfFreqEdit::cxFreqStepChanged);
    // The step is a setting: a change of the settings elsewhere shows it anew.
    connect(&document, &ImageDocument::settingsChanged, this, [this](QObject *origin) {
        if (origin != this)
            LoadChannel();
    });
}

int TfFreqEdit::channelNumber() const
{
    return imagemap::VfoChannelNumber;
}

QList<QWidget *> TfFreqEdit::filledControls() const
{
    return ChannelForm::filledControls() << cxDuplex << cxFreqStep;
}

void TfFreqEdit::LoadChannel()
{
    const FillingControls filling(filledControls());
    TChannel channel;
    DecodeChannel(document().image(), channelNumber(), channel);
    eRx->showText(mhzText(channel.RxFrequency));
    eTX->showText(mhzText(channel.Offset));
    showChannel(channel);
    cxDuplex->setCurrentIndex(channel.Duplex);
    // A step byte without an item shows no step.
    const int step = document().image()[setting::VfoStep];
    cxFreqStep->setCurrentIndex(step < cxFreqStep->count() ? step : -1);
}

QString TfFreqEdit::fieldText(int field) const
{
    switch (field) {
    case FieldOffset: return eTX->text();
    case FieldDuplex: return QString::number(cxDuplex->currentIndex());
    default: return ChannelForm::fieldText(field);
    }
}

// What a store writes, in this order. No other window shows this channel, so none
// is refreshed.
QList<int> TfFreqEdit::storedFields() const
{
    return {FieldRxFrequency, FieldOffset, FieldDecodeTone, FieldEncodeTone, FieldBandwidth, FieldTxPower,
            FieldTxStop, FieldDuplex, FieldBusyLock, FieldCompander, FieldScrambler, FieldEpilogue, FieldVox};
}

// The frequency: an empty box is the band's lower limit; the offset stays.
void TfFreqEdit::eReceiveChanged()
{
    const QString text = eRx->text();
    storeEntry([&](RadioImage &image, int n) { return EditRx(image, n, text, EditRules::editors()); },
               {FieldRxFrequency});
}

// The offset is held to 0..70 MHz without a message; it is not compared with the band.
void TfFreqEdit::eTXChanged()
{
    const QString text = eTX->text();
    // On as a Tab goes: the tone shown is selected, so that typing replaces it.
    cxRxDcts->setFocus(Qt::TabFocusReason);
    storeEntry([&](RadioImage &image, int n) { return EditOffset(image, n, text, EditRules::editors()); },
               {FieldOffset});
}

// A new step goes into the settings at once; both frequencies are rounded again. The
// step and the channel rounded to it are one change.
void TfFreqEdit::cxFreqStepChanged(int index)
{
    if (index < 0)
        return;
    const QString rx = eRx->text();
    const QString offset = eTX->text();
    storeEntry([&](RadioImage &image, int n) {
        const EditRules rules = EditRules::editors();
        EditSetting(image, setting::VfoStep, index, rules);
        EditRx(image, n, rx, rules);
        return EditOffset(image, n, offset, rules);
    }, {FieldRxFrequency, FieldOffset});
}
