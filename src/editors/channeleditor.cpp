#include "editors/channeleditor.h"
#include "editors/editorparts.h"
#include "editors/tonebox.h"
#include "image/channelcodec.h"
#include "image/channeledits.h"
#include "image/numbers.h"
#include "widgets/fillingcontrols.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

TfInfoEdit::TfInfoEdit(ImageDocument &document, const WindowContext &context, QWidget *parent)
    : ChannelForm(QStringLiteral("fInfoEdit"), document, context, parent)
{
    sexd = new ChannelSpin(this);
    sexd->setObjectName(QStringLiteral("sexd"));
    sexd->setRange(1, qMax(1, document.image().ChannelCount));

    cxName = new QLineEdit(this);
    cxName->setObjectName(QStringLiteral("cxName"));
    cxName->setMaxLength(6);
    cxName->setContextMenuPolicy(Qt::NoContextMenu);
    cxName->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z *+\\-]*")), cxName));

    addRow("lbChannel", QStringLiteral("Channel No."), sexd);
    addRow("lbRx", QStringLiteral("RX Frequency[MHz]"), eRx);
    addRow("lbTx", QStringLiteral("TX Frequency[MHz]"), eTX);
    addRow("lbRxDcts", QStringLiteral("QT/DQT Deconde"), cxRxDcts);
    addRow("lbTxDcts", QStringLiteral("QT/DQT Encode"), cxTxDcts);
    addRow("lbWn", QStringLiteral("Wide/Narrow"), cxWn);
    addRow("lbPower", QStringLiteral("TX Power"), cxPower);
    addRow("lbName", QStringLiteral("Name"), cxName);
    finishLayout({cxBclo, cxScan, cxComp, cxScrm, cxTxRev, chpppy});
    // Opening the window puts the keyboard into the channel spin.
    setFocusProxy(sexd);
    setTabChain({sexd, eRx, eTX, cxRxDcts, cxTxDcts, cxWn, cxPower, cxName, cxBclo});

    connect(sexd, &QSpinBox::valueChanged, this, &TfInfoEdit::sexdChange);
    connect(eRx, &NumberBox::entered, this, &TfInfoEdit::eReceiveChanged);
    connect(eTX, &NumberBox::entered, this, &TfInfoEdit::eSendChanged);
    connect(cxName, &QLineEdit::textEdited, this, &TfInfoEdit::cxNameChanged);
    connect(cxName, &QLineEdit::editingFinished, this, [this] { this->document().endTyping(); });
    // The editor follows the channel chosen elsewhere (the grid), and shows what
    // another window did to many channels at once.
    connect(&document, &ImageDocument::currentChannelChanged, this, [this](int, QObject *origin) {
        if (origin != this)
            LoadChannel();
    });
    connect(&document, &ImageDocument::channelsChanged, this, [this](QObject *origin) {
        if (origin != this)
            LoadChannel();
    });
}

int TfInfoEdit::channelNumber() const
{
    return document().currentChannel();
}

QList<QWidget *> TfInfoEdit::filledControls() const
{
    return ChannelForm::filledControls() << sexd << cxName;
}

void TfInfoEdit::LoadChannel()
{
    const FillingControls filling(filledControls());
    // The channel shown is always the channel edited.
    sexd->setRange(1, qMax(1, document().image().ChannelCount));
    document().setCurrentChannel(qBound(1, document().currentChannel(), sexd->maximum()), this);
    sexd->setValue(document().currentChannel());
    TChannel channel;
    if (DecodeChannel(document().image(), document().currentChannel(), channel)) {
        setDataEnabled(true);
        eRx->showText(mhzText(channel.RxFrequency));
        eTX->showText(mhzText(channel.TxFrequency));
        showChannel(channel);
        cxName->setText(channel.Name);
    } else {
        ShowEmptyChannel();
        setDataEnabled(false);
    }
}

void TfInfoEdit::ShowEmptyChannel()
{
    eRx->showText(QString());
    eTX->showText(QString());
    showNewChannelValues();
    cxName->clear();
}

void TfInfoEdit::setDataEnabled(bool enabled)
{
    for (QWidget *control : dataControls())
        control->setEnabled(enabled);
    cxName->setEnabled(enabled);
}

QString TfInfoEdit::fieldText(int field) const
{
    switch (field) {
    case FieldTxFrequency: return eTX->text();
    case FieldName: return cxName->text();
    default: return ChannelForm::fieldText(field);
    }
}

QList<int> TfInfoEdit::storedFields() const
{
    return {FieldRxFrequency, FieldTxFrequency, FieldDecodeTone, FieldEncodeTone, FieldBandwidth, FieldTxPower,
            FieldTxStop, FieldBusyLock, FieldScanDelete, FieldCompander, FieldScrambler, FieldEpilogue, FieldVox,
            FieldName};
}

void TfInfoEdit::sexdChange()
{
    document().setCurrentChannel(sexd->value(), this);
    LoadChannel();
}

// RX: held to the band and rounded; the TX of the channel stays (rounded again to the
// new RX's step, within 70 MHz of it), and an empty channel becomes a new one. An
// empty RX erases the channel.
void TfInfoEdit::eReceiveChanged()
{
    const QString text = eRx->text();
    storeEntry([&](RadioImage &image, int n) { return EditRx(image, n, text, EditRules::editors()); },
               {FieldRxFrequency, FieldTxFrequency});
}

// TX: held to the band and to 70 MHz from RX, rounded to RX's step; an empty TX is RX.
void TfInfoEdit::eSendChanged()
{
    const QString text = eTX->text();
    storeEntry([&](RadioImage &image, int n) { return EditTx(image, n, text, EditRules::editors()); },
               {FieldTxFrequency});
    // On as a Tab goes: the tone shown is selected, so that typing replaces it.
    if (!text.trimmed().isEmpty())
        cxRxDcts->setFocus(Qt::TabFocusReason);
}

// Names are shown and stored in upper case.
void TfInfoEdit::cxNameChanged(const QString &text)
{
    const QString upper = text.toUpper();
    if (upper != text) {
        const int cursor = cxName->cursorPosition();
        cxName->setText(upper);
        cxName->setCursorPosition(cursor);
    }
    m_typing = true;
    storeEntry([&upper](RadioImage &image, int n) { return EditChannelName(image, n, upper, EditRules::editors()); },
               {FieldName}, false);
    m_typing = false;
}
