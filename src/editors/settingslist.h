#pragma once
// What the function settings windows share: the drop-down list whose chosen item
// is the value of one settings byte, the set of such lists a window fills and
// writes back together, and the frame of the windows themselves.
#include <QComboBox>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <functional>

class ImageDocument;
class WindowContext;
class QLabel;
class RadioImage;
class QLayout;
class QLineEdit;
class QPushButton;
class QShowEvent;
struct ListOf;
struct TextOf;

// A fixed list (the user can only pick an item) bound to one settings byte. Item i
// stands for the byte value i unless a subclass maps them otherwise. A byte
// holding a value the list has no item for shows no selection, and the byte keeps
// that value when the list is written back. Filling it from the image is silent.
class SettingsList : public QComboBox
{
public:
    // tag: TagNoTranslate or TagFirstItemOnly for lists whose items are not, or
    // only first, translated with the window; 0 translates them all.
    SettingsList(QWidget *parent, const char *name, int offset, const QStringList &items, int tag = 0);

    // Selects the item of the byte's value.
    virtual void load(const RadioImage &image);
    // Writes the chosen item's value; with nothing chosen the byte is left alone.
    void store(RadioImage &image) const;

    // "first" to "last" in steps, as item texts.
    static QStringList numbers(int first, int last, int step = 1);

protected:
    // The item a byte value shows (-1: none), and the byte value of an item.
    virtual int indexOfValue(int value) const;
    virtual int valueOfIndex(int index) const;

private:
    int m_offset;
};

// The bound lists of one window. A change the user makes runs the window's handler,
// which writes them all back in the order they were added.
class SettingsLists : public QObject
{
public:
    // handler runs after the user changed any list.
    explicit SettingsLists(std::function<void()> handler) : m_handler(std::move(handler)) {}

    SettingsList *add(SettingsList *list);

    void load(const RadioImage &image);
    void store(RadioImage &image) const;

private:
    std::function<void()> m_handler;
    QList<SettingsList *> m_lists;
};

// A function settings window: a child of the main window's client area, a view of
// the image document, that fills its controls from the image when it is first shown
// and then sits at 20, 20. What the user changes goes into the image at once; what
// another window changes in the settings, or a new image, it shows anew.
class SettingsForm : public QWidget
{
    Q_OBJECT
public:
    // Fills the controls from the image (the bound lists; a window with other
    // controls fills those too).
    virtual void LoadControls();
    // Writes the window's lists back into the image, as one change.
    virtual void StoreControls();

protected:
    SettingsForm(const char *name, const QString &caption, ImageDocument &document, const WindowContext &context);

    ImageDocument &document() const { return m_document; }
    const WindowContext &m_context;
    // The window's bound lists; a change the user makes stores them all.
    SettingsLists m_lists{[this] { StoreControls(); }};

    void showEvent(QShowEvent *event) override;
    // A label of the window, right-aligned before its control.
    QLabel *label(const char *name, const QString &caption);
    QLabel *label(const TextOf &text);
    // A list of the window bound to its settings byte, one of the window's lists.
    SettingsList *addList(const ListOf &list, QWidget *parent = nullptr);
    // The bold line above the controls that names the window's subject.
    QLabel *heading(const char *name, const QString &caption);
    // The "&Close" button every settings window has.
    QPushButton *closeButton();
    // Lays the window out: the heading (if any), the controls, and the Close button
    // at the bottom right; the window is as big as its (translated) contents.
    void layOut(QLabel *title, QLayout *controls, int gapBeforeButtons = 8);

    // Entering the field, from the keyboard, by a click or as the window opens,
    // selects its whole text, so what the user types replaces the value instead of
    // being appended to it (or refused, in a field that is already full).
    static void selectAllOnEntry(QLineEdit *field);

private:
    ImageDocument &m_document;
    bool m_shown = false;
};
