/*
 * Rewrites a window's shown texts from one section of a language file, looked up by object name.
 * TranslateForm opens the section named by the window's object name through Translator, sets the
 * window title, then walks every descendant in build order and hands each to translateObject,
 * which picks the setter by the object's type. Translator calls a setter only when FormTexts
 * yields a value, so a key missing from the file leaves the current text in place. Item lists
 * (combo boxes, grids, list boxes) are read through indexed keys and follow the "tag" property.
 */
#include "widgets/translateform.h"
#include "widgets/descendants.h"
#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

namespace {

// The window's texts in the file, handed to the setters of its widgets.
class Translator
{
public:
    Translator(const QString &languageName, const QByteArray &section) : m_texts(languageName, section) {}

    // Sets the text when the file has the key.
    template<typename Setter>
    void text(const QObject *o, const char *suffix, Setter set) const
    {
        // The key is the object's name in Latin-1 plus the suffix, for example ".Caption"; the
        // setter runs only when the lookup holds a value.
        if (const auto value = m_texts.text(o->objectName().toLatin1(), suffix))
            set(*value);
    }

    template<typename Setter>
    void item(const QObject *o, int index, Setter set) const
    {
        if (const auto value = m_texts.item(o->objectName().toLatin1(), index))
            set(*value);
    }

private:
    FormTexts m_texts;
};

// A widget without a "tag" property reads as 0, which is neither tag, so its list is translated in
// full.
int tagOf(const QObject *o)
{
    return o->property("tag").toInt();
}

void translateComboBox(const Translator &t, QComboBox *box)
{
    // The selected item is put back once the items have been renamed.
    const int selected = box->currentIndex();
    // With the first-item tag, an empty box gives qMin(1, 0) = 0 items to translate, and any other
    // box gives only item 0.
    const int count = tagOf(box) == TagFirstItemOnly ? qMin(1, box->count()) : box->count();
    for (int i = 0; i < count; ++i)
        t.item(box, i, [box, i](const QString &s) { box->setItemText(i, s); });
    box->setCurrentIndex(selected);
}

// Grids have a fixed first column; the keys count the columns from 1.
void translateGrid(const Translator &t, QTableView *grid)
{
    QAbstractItemModel *model = grid->model();
    if (!model)
        return;
    // Key index c names header column c - 1: a model with 3 columns takes keys 1, 2 and 3 into
    // columns 0, 1 and 2.
    for (int c = 1; c <= model->columnCount(); ++c)
        t.item(grid, c, [model, c](const QString &s) { model->setHeaderData(c - 1, Qt::Horizontal, s); });
}

void translateObject(const Translator &t, QObject *o, bool itemLists)
{
    // An unnamed object has no key and is skipped; tab pages are looked up further down by their
    // own names.
    if (o->objectName().isEmpty())
        return;
    if (auto *label = qobject_cast<QLabel *>(o)) {
        t.text(o, ".Caption", [label](const QString &s) { label->setText(s); });
    } else if (auto *menu = qobject_cast<QMenu *>(o)) {
        t.text(o, ".Caption", [menu](const QString &s) { menu->setTitle(s); });
        t.text(o, ".Hint", [menu](const QString &s) { menu->menuAction()->setStatusTip(s); });
    } else if (auto *action = qobject_cast<QAction *>(o)) {
        t.text(o, ".Caption", [action](const QString &s) { action->setText(s); });
        t.text(o, ".Hint", [action](const QString &s) {
            action->setStatusTip(s);
            action->setToolTip(s);
        });
    } else if (auto *tool = qobject_cast<QToolButton *>(o)) {
        // This test comes before the general button case because a tool button is also a
        // QAbstractButton, and only this branch gives it its hint as a tooltip.
        t.text(o, ".Caption", [tool](const QString &s) { tool->setText(s); });
        t.text(o, ".Hint", [tool](const QString &s) { tool->setToolTip(s); });
    } else if (auto *button = qobject_cast<QAbstractButton *>(o)) {
        // Push buttons, check boxes and radio buttons all take a caption.
        t.text(o, ".Caption", [button](const QString &s) { button->setText(s); });
    } else if (auto *grid = qobject_cast<QTableView *>(o)) {
        if (tagOf(grid) != TagNoTranslate)
            translateGrid(t, grid);
    } else if (auto *combo = qobject_cast<QComboBox *>(o)) {
        // Combo boxes are translated only when the caller asks for item lists.
        if (itemLists && tagOf(combo) != TagNoTranslate)
            translateComboBox(t, combo);
    } else if (auto *group = qobject_cast<QGroupBox *>(o)) {
        t.text(o, ".Caption", [group](const QString &s) { group->setTitle(s); });
    } else if (auto *tabs = qobject_cast<QTabWidget *>(o)) {
        // Each tab's caption is keyed by its page's object name, not by the tab widget's.
        for (int i = 0; i < tabs->count(); ++i)
            t.text(tabs->widget(i), ".Caption", [tabs, i](const QString &s) { tabs->setTabText(i, s); });
    } else if (auto *list = qobject_cast<QListWidget *>(o)) {
        // List boxes are translated even when item lists are not.
        if (tagOf(list) != TagNoTranslate) {
            for (int i = 0; i < list->count(); ++i)
                t.item(list, i, [list, i](const QString &s) { list->item(i)->setText(s); });
        }
    }
}

} // namespace

void TranslateForm(QWidget *window, const QString &languageName, bool translateItemLists)
{
    const Translator t(languageName, window->objectName().toLatin1());
    // The window's object name is both the section and the key of its own title.
    t.text(window, ".Caption", [window](const QString &s) { window->setWindowTitle(s); });
    const QList<QObject *> owned = Descendants(window);
    for (QObject *o : owned)
        translateObject(t, o, translateItemLists);
}
