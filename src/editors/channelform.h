#pragma once
// What the memory channel editor and the frequency-mode channel editor share: the
// "Information" page with the frequency boxes, the tone lists, the fixed lists and
// the check boxes, how a decoded channel is shown in them and the texts they write,
// the tone rule and the frequency check with its message. The editors are views of
// the image document: a store is one change of the channel they show, and a change
// of that channel by another window, or a new image, shows it anew.
#include "image/imagedocument.h"
#include <QWidget>
#include <functional>
#include <initializer_list>

class NumberBox;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class TChannel;
class ToneBox;
class WindowContext;

struct EditOutcome;

class ChannelForm : public QWidget
{
    Q_OBJECT
public:
    // Writes every control's value into the image.
    void StoreChannel();
    // Shows the channel from the image.
    virtual void LoadChannel() = 0;

protected:
    ChannelForm(const QString &objectName, ImageDocument &document, const WindowContext &context, QWidget *parent);

    ImageDocument &document() const { return m_document; }
    const WindowContext &m_context;

    // Building: the editor adds its rows in its own order, then the check boxes it
    // shows (the others stay hidden) and the Close button.
    QLabel *addRow(const char *labelName, const QString &caption, QWidget *field);
    void finishLayout(std::initializer_list<QCheckBox *> shownChecks);

    // The channel this editor writes.
    virtual int channelNumber() const = 0;
    // The fields a store writes, in order: the RX box first.
    virtual QList<int> storedFields() const = 0;
    // The text written for a channel field; the editor adds the fields of its own controls.
    virtual QString fieldText(int field) const;
    // An entry of the user's (RX, TX, offset, direction, a tone, the step, the name)
    // stored through its edit, and with it, in the same change, the rest of the
    // channel as the form shows it: every stored field but those of the entry
    // (entryFields), unless the channel is then empty. The form then shows the
    // channel as stored (unless the field being typed into shows it already) and the
    // system's message of a correction. Without an edit, a store of the form.
    using Entry = std::function<EditOutcome(RadioImage &image, int n)>;
    void storeEntry(const Entry &entry, const QList<int> &entryFields, bool showStored = true);
    // Set while a key typed into a field that stores every key is stored: the keys
    // typed one after the other are one step to undo.
    bool m_typing = false;

    // The shared controls from a decoded channel, and the values of a new channel.
    void showChannel(const TChannel &channel);
    void showNewChannelValues();
    // Controls that hold channel data (all but the frequency box).
    QList<QWidget *> dataControls() const;
    // Every control the editor fills from the image; they stay silent while it does.
    virtual QList<QWidget *> filledControls() const;


    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QTabWidget *m_pages = nullptr;
    NumberBox *eRx = nullptr;
    NumberBox *eTX = nullptr;
    ToneBox *cxRxDcts = nullptr;
    ToneBox *cxTxDcts = nullptr;
    QComboBox *cxWn = nullptr;
    QComboBox *cxPower = nullptr;
    QComboBox *cxTxDis = nullptr;
    QCheckBox *cxBclo = nullptr;
    QCheckBox *cxScan = nullptr;
    QCheckBox *cxComp = nullptr;
    QCheckBox *cxScrm = nullptr;
    QCheckBox *cxTxRev = nullptr;
    QCheckBox *chpppy = nullptr;
    QCheckBox *cxVox = nullptr;

private:
    ToneBox *addToneBox(const char *name);
    QComboBox *addList(const char *name, const QStringList &items);
    QCheckBox *addCheck(const char *name, const QString &caption);
    void showTone(ToneBox *box, int index);
    void toneChanged(ToneBox *box);
    void FormShow();

    ImageDocument &m_document;
    QWidget *m_page = nullptr;
    QGridLayout *m_rows = nullptr;
    QPushButton *btnClose = nullptr;
    bool m_shown = false;
};
