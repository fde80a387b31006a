/*
 * Keeps the Undo and Redo menu items and tool buttons in step with the document's history, naming
 * the step each one would take back in the language file's words. The constructor connects
 * historyChanged to update and watches key events application-wide through an event filter.
 * retranslate reads the captions and the texts that take values, then calls update, which asks
 * describe for the name of the next step. eventFilter lets a text field of the main window undo
 * its own typing with the items' keys while it has something to take back.
 */
#include "shell/undoactions.h"
#include "widgets/windowcontext.h"
#include "core/formtexts.h"
#include "image/imagedocument.h"
#include "widgets/windowwords.h"
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr char Section[] = "fMainFrm";
constexpr char TextsName[] = "UndoTexts";

// The texts that take values, translated as items of UndoTexts in the main window's
// section of the language file.
enum Text { UndoItem, RedoItem, UndoHint, RedoHint, ChannelFieldText, ChannelText, FreqChannelText, BatchEditText,
            ImportText, ModelChangeText, PasteText, CutText, DeleteText, InsertText, MoveUpText, MoveDownText };
// %1 and %2 are filled in by describe and update. For example, Channel %1 %2 with 12 and a field's
// title, and then &Undo %1 around the result.
const QStringList BuiltInTexts{
    QStringLiteral("&Undo %1"), QStringLiteral("Re&do %1"), QStringLiteral("Undo %1"), QStringLiteral("Redo %1"),
    QStringLiteral("Channel %1 %2"), QStringLiteral("Channel %1"), QStringLiteral("Freq. Channel"),
    QStringLiteral("Batch Edit"), QStringLiteral("Import"), QStringLiteral("Model Change"), QStringLiteral("Paste"),
    QStringLiteral("Cut"), QStringLiteral("Delete"), QStringLiteral("Insert Empty Channel"), QStringLiteral("Move Up"),
    QStringLiteral("Move Down"),
};

// The settings windows a step can come from, by object name.
const TextOf *settingsWindow(const QString &name)
{
    using namespace windowtexts;
    for (const TextOf *window : {&InfoWindow, &ScanWindow, &FmWindow, &KeyWindow, &VoxWindow, &OptWindow}) {
        if (name == QLatin1String(window->name))
            return window;
    }
    // A name matching none of the six lets describe show the name itself.
    return nullptr;
}

// The text field that has the keys, if one has: a line edit, or the one inside a
// spin box or an editable list.
QLineEdit *textFieldOf(QObject *o)
{
    if (auto *field = qobject_cast<QLineEdit *>(o))
        return field;
    if (auto *combo = qobject_cast<QComboBox *>(o))
        return combo->lineEdit();
    // A spin box's field is its child QLineEdit; the first one found is taken.
    if (qobject_cast<QAbstractSpinBox *>(o)) {
        for (QObject *child : o->children()) {
            if (auto *field = qobject_cast<QLineEdit *>(child))
                return field;
        }
    }
    return nullptr;
}

bool hasKey(const QAction *action, const QKeyEvent *key)
{
    // The whole combination, modifiers included, is compared with each shortcut: Ctrl+Z matches a
    // Ctrl+Z shortcut but not Ctrl+Shift+Z.
    return action->shortcuts().contains(QKeySequence(key->keyCombination()));
}

} // namespace

UndoActions::UndoActions(QWidget *window, ImageDocument &document, const WindowContext &context, QAction *undoItem,
                         QAction *redoItem, QAction *undoButton, QAction *redoButton)
    : QObject(window), m_window(window), m_document(document), m_context(context), m_undoItem(undoItem),
      m_redoItem(redoItem), m_undoButton(undoButton), m_redoButton(redoButton)
{
    connect(&m_document, &ImageDocument::historyChanged, this, &UndoActions::update);
    // Installed on the application, so every widget's keys pass through eventFilter first.
    // eventFilter itself keeps to fields of this window.
    qApp->installEventFilter(this);
    // Reads the texts and, through update, shows them at once.
    retranslate();
}

void UndoActions::retranslate()
{
    const FormTexts texts(m_context.windowsLanguage(), Section);
    m_undoCaption = texts.caption("nUndo", QStringLiteral("&Undo"));
    m_redoCaption = texts.caption("nRedo", QStringLiteral("Re&do"));
    m_undoHint = texts.text("tbUndo", ".Hint").value_or(QStringLiteral("Undo"));
    m_redoHint = texts.text("tbRedo", ".Hint").value_or(QStringLiteral("Redo"));
    // m_texts is indexed by Text, in the order of BuiltInTexts.
    m_texts = texts.items(TextsName, BuiltInTexts);
    update();
}

QString UndoActions::describe(const EditName &name) const
{
    switch (name.kind) {
    case EditName::ChannelField:
        return m_texts.value(ChannelFieldText).arg(name.channel).arg(ChannelFieldWords(m_context.windowsLanguage()).title(name.field));
    case EditName::Channel: return m_texts.value(ChannelText).arg(name.channel);
    case EditName::FreqChannel: return m_texts.value(FreqChannelText);
    case EditName::BatchEdit: return m_texts.value(BatchEditText);
    case EditName::Import: return m_texts.value(ImportText);
    case EditName::ModelChange: return m_texts.value(ModelChangeText);
    case EditName::Paste: return m_texts.value(PasteText);
    case EditName::Cut: return m_texts.value(CutText);
    case EditName::Delete: return m_texts.value(DeleteText);
    case EditName::InsertChannel: return m_texts.value(InsertText);
    case EditName::MoveUp: return m_texts.value(MoveUpText);
    case EditName::MoveDown: return m_texts.value(MoveDownText);
    // A step from one of the settings windows is named by that window's caption in the current
    // language. Any other window is named by its object name as it stands.
    case EditName::Window:
        if (const TextOf *window = settingsWindow(name.window))
            return WindowCaption(m_context.windowsLanguage(), *window);
        return name.window;
    }
    // Reached only for a kind that none of the cases names.
    return QString();
}

void UndoActions::update()
{
    const auto show = [this](QAction *item, QAction *button, bool can, const EditName &name, const QString &caption,
                             const QString &hint, Text namedItem, Text namedHint) {
        // Described only when there is a step, so an empty history never reaches describe.
        const QString what = can ? describe(name) : QString();
        item->setEnabled(can);
        button->setEnabled(can);
        // With a step, the item reads, for example, &Undo Paste and the tip Undo Paste. With none,
        // both are off and show the plain caption and hint.
        item->setText(can ? m_texts.value(namedItem).arg(what) : caption);
        button->setToolTip(can ? m_texts.value(namedHint).arg(what) : hint);
    };
    show(m_undoItem, m_undoButton, m_document.canUndo(), m_document.undoName(), m_undoCaption, m_undoHint, UndoItem,
         UndoHint);
    show(m_redoItem, m_redoButton, m_document.canRedo(), m_document.redoName(), m_redoCaption, m_redoHint, RedoItem,
         RedoHint);
}

// A text field takes the keys for its own undo while it has something to take back,
// with any of the items' keys (not only the platform's); with nothing left, the field
// lets them pass to the items.
bool UndoActions::eventFilter(QObject *watched, QEvent *event)
{
    // ShortcutOverride comes first and decides whether the key goes to a shortcut or to the
    // widget. KeyPress follows only when the widget gets the key.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool undo = hasKey(m_undoItem, key);
    if (!undo && !hasKey(m_redoItem, key))
        return false;
    QLineEdit *field = textFieldOf(watched);
    // Read-only fields, and fields in other windows such as dialogs, leave the keys to their usual
    // handling.
    if (!field || field->isReadOnly() || field->window() != m_window)
        return false;
    const bool fieldCan = undo ? field->isUndoAvailable() : field->isRedoAvailable();
    if (event->type() == QEvent::ShortcutOverride) {
        if (fieldCan)
            key->accept();   // the key goes to the field, not to the items
        // Returning true also keeps the field from claiming the key itself. So, with nothing to
        // take back, the event stays unaccepted and the item's shortcut runs.
        return true;
    }
    // With nothing to take back, the key press goes on to the field as usual.
    if (!fieldCan)
        return false;
    if (undo)
        field->undo();
    else
        field->redo();
    // Consumed, so the field does not handle the same key a second time.
    return true;
}
