/*
 * Binds drop-down lists to settings bytes and builds the frame of the settings windows. A
 * SettingsList maps its byte to an item through indexOfValue and back through valueOfIndex.
 * SettingsLists holds a window's lists, loads and stores them in the order added, and runs the
 * window's handler when any of them changes. SettingsForm fills its controls on the first show,
 * writes each user change into the document with itself as origin, and reloads when another window
 * or a new image changes the document.
 */
#include "editors/settingslist.h"
#include "editors/editorparts.h"
#include "widgets/windowcontext.h"
#include "image/channeledits.h"
#include "image/imagedocument.h"
#include "report/windowtexts.h"
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include "widgets/translateform.h"

SettingsList::SettingsList(QWidget *parent, const char *name, int offset, const QStringList &items, int tag)
    : QComboBox(parent), m_offset(offset)
{
    setObjectName(QLatin1String(name));
    addItems(items);
    if (tag != 0)
        setProperty("tag", tag);
    // Shows no item until the first load, so an unloaded list stores nothing.
    setCurrentIndex(-1);
}

QStringList SettingsList::numbers(int first, int last, int step)
{
    QStringList items;
    // step must be above zero for the loop to end; first above last gives an empty list.
    for (int n = first; n <= last; n += step)
        items << QString::number(n);
    return items;
}

int SettingsList::indexOfValue(int value) const
{
    // Example: a list of three items shows byte 5 as -1, no selection.
    return value < count() ? value : -1;
}

int SettingsList::valueOfIndex(int index) const
{
    return index;
}

void SettingsList::load(const RadioImage &image)
{
    // Without the blocker the change would run the handler and store back what was just loaded.
    const QSignalBlocker filling(this);
    setCurrentIndex(indexOfValue(image[m_offset]));
}

void SettingsList::store(RadioImage &image) const
{
    const int index = currentIndex();
    if (index >= 0)
        EditSetting(image, m_offset, valueOfIndex(index), EditRules::editors());
}

SettingsList *SettingsLists::add(SettingsList *list)
{
    m_lists.append(list);
    // The lists live as long as the window; this object goes first, and with it
    // the connection.
    connect(list, &QComboBox::currentIndexChanged, this, [this] {
        if (m_handler)
            m_handler();
    });
    return list;
}

void SettingsLists::load(const RadioImage &image)
{
    for (SettingsList *list : std::as_const(m_lists))
        list->load(image);
}

void SettingsLists::store(RadioImage &image) const
{
    for (const SettingsList *list : m_lists)
        list->store(image);
}

SettingsForm::SettingsForm(const char *name, const QString &caption, ImageDocument &document,
                           const WindowContext &context)
    : m_context(context), m_document(document)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    closeOnEscape(this);
    // A change the window made itself it shows already.
    connect(&document, &ImageDocument::settingsChanged, this, [this](QObject *origin) {
        // StoreControls passes this window as origin, so its own change is skipped here and what
        // the user is choosing is not reloaded under them.
        if (origin != this)
            LoadControls();
    });
    connect(&document, &ImageDocument::imageReplaced, this, [this] { LoadControls(); });
}

void SettingsForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show fills the window: bringing it forward or restoring it
    // later keeps what it shows, which is the image as every change writes it.
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    // Translation comes before the load and before the frame is sized.
    m_context.translate(this, true);
    LoadControls();
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // Translated captions may have made the window wider.
        frame->adjustSize();
        frame->move(20, 20);
    } else {
        move(20, 20);
    }
}

QLabel *SettingsForm::label(const char *name, const QString &caption)
{
    auto *l = new QLabel(caption, this);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel *SettingsForm::label(const TextOf &text)
{
    return label(text.name, QLatin1String(text.caption));
}

SettingsList *SettingsForm::addList(const ListOf &list, QWidget *parent)
{
    // Without a parent given, the list belongs to the window itself.
    return m_lists.add(new SettingsList(parent ? parent : this, list.name, list.offset, list.items, list.tag));
}

QLabel *SettingsForm::heading(const char *name, const QString &caption)
{
    QLabel *l = label(name, caption);
    l->setAlignment(Qt::AlignCenter);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

QPushButton *SettingsForm::closeButton()
{
    auto *button = new QPushButton(QStringLiteral("&Close"), this);
    button->setObjectName(QStringLiteral("btnCancel"));
    connect(button, &QPushButton::clicked, this, [this] { closeEditorFrame(this); });
    return button;
}

void SettingsForm::layOut(QLabel *title, QLayout *controls, int gapBeforeButtons)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton());

    auto *layout = new QVBoxLayout(this);
    if (title) {
        layout->addWidget(title);
        layout->addSpacing(4);
    }
    layout->addLayout(controls);
    if (gapBeforeButtons > 0)
        layout->addSpacing(gapBeforeButtons);
    layout->addLayout(buttons);
    // SetFixedSize makes the window take its layout's size hint and keeps the user from resizing
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

namespace {

class SelectAllOnEntry : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because selectAllOnEntry installs this filter only on line edits.
        auto *field = static_cast<QLineEdit *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // A click gives the focus just before the press reaches the field; coming
            // back from another window keeps the caret where the user left it.
            m_clickedIn = reason == Qt::MouseFocusReason;
            // Keyboard entry selects at once; a click waits for its press, handled below.
            if (!m_clickedIn && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                field->selectAll();
            break;
        }
        case QEvent::FocusOut:
            m_clickedIn = false;
            break;
        case QEvent::MouseButtonPress:
            // The click that enters the field selects it; it does not place the caret.
            if (m_clickedIn) {
                m_clickedIn = false;
                if (!field->isReadOnly()) {
                    field->selectAll();
                    // Eating the press keeps the field from placing the caret, which would undo
                    // the selection; a read-only field gets the press as usual.
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool m_clickedIn = false;
};

} // namespace

void SettingsForm::selectAllOnEntry(QLineEdit *field)
{
    // The filter is parented to the field, so it is deleted with it, and one filter per field
    // keeps m_clickedIn apart for each field.
    field->installEventFilter(new SelectAllOnEntry(field));
}

void SettingsForm::LoadControls()
{
    m_lists.load(m_document.image());
}

void SettingsForm::StoreControls()
{
    // Passing this as origin is what lets the settingsChanged handler skip this window's reload.
    m_document.changeSettings(EditName::inWindow(objectName()), [this](RadioImage &image) { m_lists.store(image); }, this);
}
