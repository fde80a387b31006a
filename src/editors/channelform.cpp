/*
 * Builds the "Information" page that both channel editors share and ties its controls to the image
 * document. Each list or check box the user changes stores the whole form, and each tone entry
 * goes through its own edit. All stores go through storeEntry: it runs the optional entry edit and
 * then writes every other stored field from fieldText, all inside one changeChannel call. The form
 * reloads through the subclass's LoadChannel when another window changes its channel or the image
 * is replaced. A subclass adds its rows and then calls finishLayout. The first show translates the
 * form once while the filled controls stay silent.
 */
#include "editors/channelform.h"
#include "widgets/accessiblenames.h"
#include "widgets/windowcontext.h"
#include "image/imagemap.h"
#include "report/windowtexts.h"
#include "widgets/fillingcontrols.h"
#include "editors/editorparts.h"
#include "editors/tonebox.h"
#include "image/channelcodec.h"
#include "image/channeledit.h"
#include "image/channeledits.h"
#include "widgets/translateform.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Busy lock, scan add, compander, scrambler and VOX store 0 when ticked; epilogue 1.
QString tickText(const QCheckBox *box, bool tickedIsOne)
{
    // Returns "1" when the tick state equals tickedIsOne. For example, a ticked busy lock (false)
    // gives "0" and an unticked one "1", while a ticked epilogue (true) gives "1".
    return box->isChecked() == tickedIsOne ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The constructor only connects to LoadChannel, which is pure virtual here; the signals reach it
// after the subclass is fully built.
ChannelForm::ChannelForm(const QString &objectName, ImageDocument &document, const WindowContext &context,
                         QWidget *parent)
    : QWidget(parent), m_context(context), m_document(document)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Channel Edit"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcInfo"));
    // The page has no parent yet; addTab gives it the tab widget as parent.
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("tsInfo"));
    m_pages->addTab(m_page, QStringLiteral("Information"));
    // One page: the keyboard goes straight to the controls.
    m_pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    nameAfter(m_pages, m_pages);
    m_rows = new QGridLayout;
    // Column 0 holds the labels, and column 1 holds the fields and takes all spare width.
    m_rows->setColumnStretch(1, 1);
    m_rows->setHorizontalSpacing(12);

    eRx = new NumberBox(m_page);
    eRx->setObjectName(QStringLiteral("eRx"));
    eTX = new NumberBox(m_page);
    eTX->setObjectName(QStringLiteral("eTX"));
    cxRxDcts = addToneBox("cxRxDcts");
    cxTxDcts = addToneBox("cxTxDcts");
    cxWn = addList("cxWn", {QStringLiteral("Narrow"), QStringLiteral("Wide")});
    cxPower = addList("cxPower", {QStringLiteral("Low"), QStringLiteral("High")});
    // TX stop is kept as it is; the user does not see it.
    cxTxDis = addList("cxTxDis", {QStringLiteral("Yes"), QStringLiteral("No")});
    cxBclo = addCheck("cxBclo", QStringLiteral("Busy Lock"));
    cxScan = addCheck("cxScan", QStringLiteral("Scan Add"));
    cxComp = addCheck("cxComp", QStringLiteral("Compander"));
    cxScrm = addCheck("cxScrm", QStringLiteral("Scrambler"));
    cxTxRev = addCheck("cxTxRev", QStringLiteral("Epilogue"));
    // The radio keeps no setting for beat shift: the box is shown and enabled like
    // the others, but neither loaded nor stored.
    chpppy = addCheck("chpppy", QStringLiteral("Beat Shift"));
    cxVox = addCheck(windowtexts::EditorVox.name, QLatin1String(windowtexts::EditorVox.caption));

    // This button belongs to the form, not the page, because finishLayout puts it below the tab
    // widget.
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, [this] { closeEditorFrame(this); });
    closeOnEscape(this);

    // A change the form made itself it shows already.
    connect(&document, &ImageDocument::channelChanged, this, [this](int n, QObject *origin) {
        // Only the channel this editor shows is reloaded, and never for the form's own change,
        // whose controls already hold the values.
        if (n == channelNumber() && origin != this)
            LoadChannel();
    });
    // A new image reloads whatever its origin, since every channel may differ.
    connect(&document, &ImageDocument::imageReplaced, this, [this] { LoadChannel(); });
}

ToneBox *ChannelForm::addToneBox(const char *name)
{
    auto *box = new ToneBox(m_context, m_page);
    box->setObjectName(QLatin1String(name));
    // The field's line edit passes its focus on to the field.
    box->installEventFilter(this);
    // A tone reaches toneChanged in three ways: a new list index, Enter in the field, or a pick. A
    // pick first puts its text in the field, so toneChanged treats it like typed text unless it
    // equals the current item.
    connect(box, &QComboBox::currentIndexChanged, this, [this, box] { toneChanged(box); });
    connect(box, &ToneBox::enterPressed, this, [this, box] { toneChanged(box); });
    connect(box, &ToneBox::tonePicked, this, [this, box](const QString &text) {
        box->setEditText(text);
        toneChanged(box);
    });
    return box;
}

QComboBox *ChannelForm::addList(const char *name, const QStringList &items)
{
    auto *list = new QComboBox(m_page);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    // Any list change stores the whole form with no entry edit.
    connect(list, &QComboBox::currentIndexChanged, this, [this] { StoreChannel(); });
    return list;
}

QCheckBox *ChannelForm::addCheck(const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, m_page);
    box->setObjectName(QLatin1String(name));
    // This uses clicked rather than toggled, so setChecked from showChannel stores nothing; only
    // the user's click does.
    connect(box, &QCheckBox::clicked, this, [this] { StoreChannel(); });
    return box;
}

QLabel *ChannelForm::addRow(const char *labelName, const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, m_page);
    label->setObjectName(QLatin1String(labelName));
    label->setBuddy(field);
    // Each call appends a new row below the rows already added, so rows appear in the order the
    // editor adds them.
    const int row = m_rows->rowCount();
    m_rows->addWidget(label, row, 0);
    m_rows->addWidget(field, row, 1);
    return label;
}

void ChannelForm::finishLayout(std::initializer_list<QCheckBox *> shownChecks)
{
    // TX Stop gets a row but is hidden; cxTxDis is still filled and written, so the stored value
    // passes through unchanged.
    addRow("lbTxDis", QStringLiteral("TX Stop"), cxTxDis)->hide();
    cxTxDis->hide();

    auto *checks = new QGridLayout;
    int i = 0;
    // Boxes are placed two to a row in this list's order, not shownChecks' order, and hidden boxes
    // do not advance i. With all shown, i=0 gives (0,0), i=1 gives (0,1) and i=2 gives (1,0).
    for (QCheckBox *box : {cxBclo, cxScan, cxComp, cxScrm, cxTxRev, chpppy, cxVox}) {
        if (std::find(shownChecks.begin(), shownChecks.end(), box) == shownChecks.end()) {
            box->hide();
            continue;
        }
        checks->addWidget(box, i / 2, i % 2);
        ++i;
    }

    auto *page = new QVBoxLayout(m_page);
    page->addLayout(m_rows);
    page->addSpacing(8);
    page->addLayout(checks);
    page->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    // The window takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString ChannelForm::fieldText(int field) const
{
    switch (field) {
    case FieldRxFrequency: return eRx->text();
    // List fields are written as the item index in text, for example Wide (index 1) as "1".
    case FieldDecodeTone: return QString::number(cxRxDcts->currentIndex());
    case FieldEncodeTone: return QString::number(cxTxDcts->currentIndex());
    case FieldTxStop: return QString::number(cxTxDis->currentIndex());
    case FieldBandwidth: return QString::number(cxWn->currentIndex());
    case FieldTxPower: return QString::number(cxPower->currentIndex());
    case FieldBusyLock: return tickText(cxBclo, false);
    case FieldScanDelete: return tickText(cxScan, false);
    case FieldCompander: return tickText(cxComp, false);
    case FieldScrambler: return tickText(cxScrm, false);
    case FieldEpilogue: return tickText(cxTxRev, true);
    case FieldVox: return tickText(cxVox, false);
    default: return QString();
    }
}

// An empty RX box erases the channel, and nothing else is written.
void ChannelForm::StoreChannel()
{
    storeEntry({}, {});
}

void ChannelForm::storeEntry(const Entry &entry, const QList<int> &entryFields, bool showStored)
{
    const int n = channelNumber();
    // The VFO channel gets the frequency-channel edit name, and any other channel the
    // whole-channel name; while typing, the name is marked as typed, so successive keys count as
    // one step.
    EditName name = n == imagemap::VfoChannelNumber ? EditName::of(EditName::FreqChannel) : EditName::wholeChannel(n);
    if (m_typing)
        name = name.typed();
    EditOutcome outcome;
    // The entry edit and the rest of the fields are applied inside this single change of channel
    // n.
    m_document.changeChannel(n, name, [&](RadioImage &image) {
        if (entry)
            outcome = entry(image, n);
        for (const int field : storedFields()) {
            // The RX field comes first in storedFields and is always tried. After that, an empty
            // channel stops the loop: if an empty RX erased the channel, or it held no data,
            // nothing else is written.
            if (field != FieldRxFrequency && IsChannelEmpty(image, n))
                break;
            // An entry's own fields are skipped so the box's raw text does not overwrite the
            // corrected value the edit just stored.
            if (!entryFields.contains(field))
                WriteChannelField(image, n, field, fieldText(field));
        }
    }, this);
    // Reloading shows the corrected values. Name typing passes false to leave the text and cursor
    // being typed alone.
    if (entry && showStored)
        LoadChannel();
    // The correction message comes after the change; with no entry the outcome is
    // default-constructed.
    TellCorrection(m_context, outcome);
}

void ChannelForm::showTone(ToneBox *box, int index)
{
    box->setCurrentIndex(index);
    // Also when the index stays: the field may still show a typed text.
    box->setEditText(box->itemText(index));
}

void ChannelForm::showChannel(const TChannel &channel)
{
    showTone(cxRxDcts, channel.DecodeTone);
    showTone(cxTxDcts, channel.EncodeTone);
    cxWn->setCurrentIndex(channel.Bandwidth);
    cxPower->setCurrentIndex(channel.TxPower);
    cxTxDis->setCurrentIndex(channel.TxStop);
    // Stored 0 means ticked for these boxes; only the epilogue is ticked on 1, the rules tickText
    // reverses when storing.
    cxBclo->setChecked(channel.BusyLock == 0);
    cxScan->setChecked(channel.ScanDelete == 0);
    cxComp->setChecked(channel.Compander == 0);
    cxScrm->setChecked(channel.Scrambler == 0);
    cxTxRev->setChecked(channel.Epilogue == 1);
    cxVox->setChecked(channel.Vox == 0);
}

void ChannelForm::showNewChannelValues()
{
    showTone(cxRxDcts, newchannel::DecodeTone);
    showTone(cxTxDcts, newchannel::EncodeTone);
    cxWn->setCurrentIndex(newchannel::Bandwidth);
    cxPower->setCurrentIndex(newchannel::TxPower);
    cxTxDis->setCurrentIndex(newchannel::TxStop);
    // A new channel starts with these boxes unticked and the epilogue ticked.
    for (QCheckBox *box : {cxBclo, cxScan, chpppy, cxComp, cxScrm, cxVox})
        box->setChecked(false);
    cxTxRev->setChecked(true);
}

QList<QWidget *> ChannelForm::dataControls() const
{
    return {eTX, cxRxDcts, cxTxDcts, cxWn, cxPower, cxTxDis,
            cxBclo, cxScan, cxComp, cxScrm, cxTxRev, chpppy, cxVox};
}

QList<QWidget *> ChannelForm::filledControls() const
{
    // eRx is left out of dataControls, so setDataEnabled never disables it; typing an RX into an
    // empty channel is how one is created.
    return dataControls() << eRx;
}

// Tone changed: an empty field means "None"; anything else is brought to the form of
// the tone list. A tone the list does not have leaves the stored tone as it is, and
// the field shows it again. An item chosen from the list is that item.
void ChannelForm::toneChanged(ToneBox *box)
{
    // Any box other than the decode box is taken as the encode box.
    const int field = box == cxRxDcts ? FieldDecodeTone : FieldEncodeTone;
    const int item = box->currentIndex();
    const QString text = box->currentText();
    // The first item's text is handed to the text edit together with the typed text.
    const QStringList none{box->itemText(0)};
    // The current index is used only when the field still shows that item's text. For example,
    // index 3 with item 3's text shown is stored as index 3, but a typed text left over an old
    // index is stored by its text.
    const bool chosen = item >= 0 && text == box->itemText(item);
    storeEntry([&](RadioImage &image, int n) {
        return chosen ? EditTone(image, n, field, item) : EditTone(image, n, field, text, none);
    }, {field});
}

bool ChannelForm::eventFilter(QObject *watched, QEvent *event)
{
    // Escape takes back a tone typed but not yet entered; the field shows the stored one.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        for (ToneBox *box : {cxRxDcts, cxTxDcts}) {
            // Only a field whose text differs from its item is reset; otherwise Escape goes on to
            // the usual handling.
            if (watched == box && box->currentText() != box->itemText(box->currentIndex())) {
                showTone(box, box->currentIndex());
                box->lineEdit()->selectAll();
                return true;
            }
        }
    }
    // A tone typed into a field counts as changed when the user leaves the field.
    if (event->type() == QEvent::FocusOut) {
        for (ToneBox *box : {cxRxDcts, cxTxDcts}) {
            // A typed tone is stored only if the focus loss really ends the entry and the text
            // still differs from the current item.
            if (watched == box && focusLossEndsEntry(static_cast<QFocusEvent *>(event), box)
                && box->currentText() != box->itemText(box->currentIndex()))
                toneChanged(box);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool ChannelForm::event(QEvent *event)
{
    // Each resize refits the surrounding editor frame, and each new parent frame gets a system
    // menu, minimise and close buttons.
    if (event->type() == QEvent::Resize)
        fitEditorFrame(this);
    if (event->type() == QEvent::ParentChange)
        setEditorFrameButtons(this, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    return QWidget::event(event);
}

void ChannelForm::showEvent(QShowEvent *event)
{
    // Translation and placement happen only on the first show; later shows skip them.
    if (!m_shown) {
        m_shown = true;
        FormShow();
        placeEditorFrame(this);
    }
    QWidget::showEvent(event);
}

void ChannelForm::FormShow()
{
    // The filled controls are held silent while translation rewrites their texts, so that nothing
    // is stored.
    const FillingControls filling(filledControls());
    m_context.translate(this, true);
}
