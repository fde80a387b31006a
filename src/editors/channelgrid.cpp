#include "editors/channelgrid.h"
#include "widgets/accessiblenames.h"
#include "widgets/frozencolumn.h"
#include "widgets/windowcontext.h"
#include "core/formtexts.h"
#include "editors/editorparts.h"
#include "editors/tonebox.h"
#include "image/channeledit.h"
#include "image/channeledits.h"
#include "image/imagedocument.h"
#include "image/imagemap.h"
#include "report/windowtexts.h"
#include "widgets/translateform.h"
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using Model = ChannelTableModel;

namespace {

constexpr int HeaderHeight = 23;
constexpr int RowHeight = 20;
constexpr int RowHeightRule = 30;   // the window is never taller than 30 pixels a row
constexpr int DesignHeight = 480;
constexpr QPoint Placement(20, 20);

bool isEnterKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isPlainArrow(const QKeyEvent *key)
{
    const int k = key->key();
    return (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down)
           && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

// The list editor an event is for: the list itself, or the text field of the tone list.
QComboBox *listEditorOf(QObject *watched)
{
    if (auto *box = qobject_cast<QComboBox *>(watched))
        return box;
    if (qobject_cast<QLineEdit *>(watched))
        return qobject_cast<ToneBox *>(watched->parent());
    return nullptr;
}

} // namespace

// Opens each cell's editor in place. A text cell gets a line editor with its whole
// text selected, whose typed text the window commits by its rules; a list cell gets
// the column's list (the tone list for the tones) over the cell, whose chosen item is
// written at once. Only one editor is open at a time.
class ChannelGridDelegate : public QStyledItemDelegate
{
public:
    ChannelGridDelegate(TfChInfo *form, const ChannelTableModel *model, const WindowContext &context)
        : QStyledItemDelegate(form), m_form(form), m_model(model), m_context(context)
    {
    }

    // The window is going: nothing more is committed to it.
    void detach() { m_form = nullptr; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const int column = index.column();
        QWidget *editor = nullptr;
        if (Model::isListColumn(column)) {
            const ListOf &list = windowtexts::GridLists().at(Model::listOf(column));
            QComboBox *box = Model::isToneColumn(column) ? new ToneBox(m_context, parent) : new QComboBox(parent);
            box->setObjectName(QLatin1String(list.name));
            box->clear();
            box->addItems(m_model->items(column));
            const QPersistentModelIndex cell(index);
            connect(box, &QComboBox::currentIndexChanged, this, [this, cell](int item) {
                if (m_form && cell.isValid() && item >= 0)
                    m_form->ComBoxSetData(cell.row(), cell.column(), item);
            });
            if (auto *tones = qobject_cast<ToneBox *>(box)) {
                connect(tones, &ToneBox::tonePicked, this, [this, tones, cell](const QString &tone) {
                    if (m_form && cell.isValid())
                        m_form->ComBoxDblClick(tones, cell.row(), cell.column(), tone);
                });
                // The keys typed into the tone field are the grid's as well.
                tones->lineEdit()->installEventFilter(const_cast<ChannelGridDelegate *>(this));
            }
            editor = box;
        } else {
            auto *edit = new QLineEdit(parent);
            edit->setFrame(false);
            edit->setContextMenuPolicy(Qt::NoContextMenu);
            edit->setAlignment(m_model->columnAlignment(column));
            edit->setProperty("column", column);
            // A name holds six characters: the cell takes no more while typing.
            if (column == Model::ColName)
                edit->setMaxLength(imagemap::record::NameLength);
            editor = edit;
        }
        m_editor = editor;
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // The list shows the cell's item; showing it is no choice of the user's.
            const QSignalBlocker filling(box);
            const int value = m_model->listValue(index.row(), index.column());
            box->setCurrentIndex(value >= 0 ? value : Model::fallbackItem(index.column()));
            if (box->isEditable()) {
                // Selected, so that what is typed replaces it.
                box->setEditText(box->itemText(box->currentIndex()));
                box->lineEdit()->selectAll();
            }
            return;
        }
        auto *edit = static_cast<QLineEdit *>(editor);
        edit->setText(index.data(Qt::DisplayRole).toString());
        edit->selectAll();
        // Installed after the view's own filter, so that the window sees the keys
        // first: Enter commits at once, before the view's deferred commit.
        if (m_form)
            edit->installEventFilter(m_form);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        if (!m_form)
            return;
        if (auto *tones = qobject_cast<ToneBox *>(editor)) {
            m_form->commitTypedTone(tones, index.row(), index.column());
            return;
        }
        // A list writes as soon as an item is chosen; a line editor only a changed
        // text: opening a cell and leaving it as it was writes nothing.
        if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && edit->text() != index.data().toString())
            m_form->gvDataSetForeText(index.row(), index.column(), edit->text());
    }

    // A list sits 2 pixels inside the cell's top left corner, as wide as the column.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            const auto *view = qobject_cast<const QTableView *>(option.widget);
            const int width = view ? view->columnWidth(index.column()) : option.rect.width();
            box->setGeometry(option.rect.left() + 2, option.rect.top() + 2, width, box->sizeHint().height());
            return;
        }
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        if (editor == m_editor)
            m_editor.clear();
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    // Commits and closes the open editor, if there is one.
    void finishEditing()
    {
        if (QWidget *editor = m_editor.data()) {
            emit commitData(editor);
            // A message box shown while committing may have closed it already.
            if (m_editor == editor)
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            m_editor.clear();
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QComboBox *box = listEditorOf(watched);
        if (!box)
            return QStyledItemDelegate::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const bool picker = qobject_cast<ToneBox *>(box) && (key->modifiers() & Qt::ControlModifier);
            if (isEnterKey(key) && !picker) {
                // Enter hands the focus back to the grid, on the same cell; a typed
                // tone counts first. Ctrl+Enter opens the tone picker.
                emit commitData(box);
                emit closeEditor(box, QAbstractItemDelegate::NoHint);
                return true;
            }
            // The tone list opens its picker, and stays open under it.
            if (isEnterKey(key))
                return false;
            if (key->matches(QKeySequence::Paste)) {
                if (m_form)
                    m_form->pasteIntoEditor(box, box->isEditable() ? box->lineEdit() : nullptr);
                return true;
            }
            // A fixed list holds no text of its own: the grid's commands (cut, copy,
            // delete, the context menu) work from it on the grid.
            if (!box->isEditable() && m_form && m_form->isCommandKey(key)) {
                emit closeEditor(box, QAbstractItemDelegate::NoHint);
                m_form->gridKey(key);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                // The stored value stays: a typed tone is dropped before the field goes.
                if (box->isEditable())
                    box->setEditText(box->itemText(box->currentIndex()));
                emit closeEditor(box, QAbstractItemDelegate::NoHint);
                return true;
            }
            if (isPlainArrow(key) && !box->view()->isVisible()) {
                // Arrows move between cells; only a dropped-down list takes them.
                emit commitData(box);
                emit closeEditor(box, QAbstractItemDelegate::NoHint);
                if (m_form)
                    m_form->moveCurrentCell(key);
                return true;
            }
        }
        if (watched != box)
            return false;
        if (event->type() == QEvent::FocusOut) {
            // Its own list popping up, or another window (the tone picker, a message)
            // becoming active, is no leaving of the list.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                return false;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    TfChInfo *m_form;
    const ChannelTableModel *m_model;
    const WindowContext &m_context;
    mutable QPointer<QWidget> m_editor;
};

TfChInfo::TfChInfo(ImageDocument &document, const WindowContext &context, QWidget *parent)
    : QWidget(parent), m_document(document), m_context(context)
{
    setObjectName(QLatin1String(windowtexts::GridWindow.name));
    setWindowTitle(QLatin1String(windowtexts::GridWindow.caption));

    m_model = new ChannelTableModel(document, this);
    m_model->setNumberColour(palette().brush(QPalette::Button));

    gvData = new QTableView(this);
    gvData->setObjectName(QStringLiteral("gvData"));
    nameAfter(gvData, this);
    gvData->setModel(m_model);
    gvData->verticalHeader()->hide();
    gvData->verticalHeader()->setMinimumSectionSize(RowHeight);
    gvData->verticalHeader()->setDefaultSectionSize(RowHeight);
    gvData->horizontalHeader()->setFixedHeight(HeaderHeight);
    // The column widths were made for titles in a small font.
    QFont titles = gvData->horizontalHeader()->font();
    if (titles.pointSizeF() > 8.0)
        titles.setPointSizeF(8.0);
    gvData->horizontalHeader()->setFont(titles);
    gvData->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    gvData->horizontalHeader()->setSectionsClickable(false);
    gvData->horizontalHeader()->setHighlightSections(false);
    QPalette headerColours = gvData->horizontalHeader()->palette();
    headerColours.setBrush(QPalette::Button, palette().brush(QPalette::Button));
    gvData->horizontalHeader()->setPalette(headerColours);
    gvData->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gvData->setSelectionBehavior(QAbstractItemView::SelectItems);
    gvData->setDragEnabled(false);
    gvData->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::DoubleClicked);
    m_delegate = new ChannelGridDelegate(this, m_model, m_context);
    gvData->setItemDelegate(m_delegate);
    gvData->installEventFilter(this);
    buildCommands();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gvData);
    // Focusing the window (as the main window does when it brings it up) focuses the grid.
    setFocusProxy(gvData);

    connect(gvData->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { gvDataSelectCell(current); });
    connect(gvData, &QTableView::pressed, this, &TfChInfo::gvDataMouseDown);
}

TfChInfo::~TfChInfo()
{
    // Focus changes while the widgets are torn down must not write anything, and the
    // grid's signals reach no handler of a window half gone.
    m_committing = true;
    m_delegate->detach();
    gvData->selectionModel()->disconnect(this);
    gvData->disconnect(this);
}

// ---------------------------------------------------------------- building

void TfChInfo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    if (!m_built)
        buildForm();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->resize(width(), height());
        sub->move(Placement);
        connect(sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if ((before & Qt::WindowActive) && !(now & Qt::WindowActive))
                        FormDeactivate();
                });
    }
    gvData->setCurrentIndex(m_model->index(0, Model::ColRx));
    gvData->setFocus();
}

// The column definitions and the list items are the window's texts: the language
// file translates them with the window.
void TfChInfo::buildForm()
{
    m_built = true;
    m_context.translate(this, true);
    const FormTexts texts(m_context.windowsLanguage(), windowtexts::GridWindow.name);
    QList<QStringList> items;
    for (int c = 0; c < Model::ColumnCount; ++c) {
        const int list = Model::listOf(c);
        if (list < 0) {
            items.append(QStringList());
            continue;
        }
        const ListOf &of = windowtexts::GridLists().at(list);
        items.append(texts.items(of.name, of.items, of.tag));
    }
    m_model->setTexts(texts.items(windowtexts::GridColumns, windowtexts::GridColumnDefinitions()), items);
    buildColumns();
}

void TfChInfo::buildColumns()
{
    // A column is at least as wide as its title in the language shown.
    const QFontMetrics titles(gvData->horizontalHeader()->font());
    const int margins = 2 * gvData->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, gvData) + 2;
    int widths = 0;
    for (int c = 0; c < Model::ColumnCount; ++c) {
        int width = m_model->columnWidth(c);
        if (width < 0) {
            gvData->setColumnHidden(c, true);
        } else {
            const QString title = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            width = std::max(width, titles.horizontalAdvance(title) + margins);
            gvData->setColumnWidth(c, width);
        }
        widths += width;
    }
    resize(widths + 50, DesignHeight);
    const int rows = m_model->rowCount();
    if (RowHeightRule * rows < height())
        resize(width(), RowHeightRule * rows);
}

// ---------------------------------------------------------------- typed texts

void TfChInfo::gvDataSetForeText(int row, int column, const QString &text)
{
    // A message box shown while committing takes the focus from the editor, which
    // would commit the same text again; and a window on its way out (hidden before
    // it is destroyed) writes nothing.
    if (m_committing || !isVisible())
        return;
    const QScopedValueRollback<bool> guard(m_committing, true);
    const EditRules rules = EditRules::grid();
    switch (column) {
    // An empty RX erases the channel; RX typed into an empty row makes a new channel.
    case Model::ColRx:
        editCell(row, FieldRxFrequency, [&](RadioImage &image, int n) { return EditRx(image, n, text, rules); });
        break;
    case Model::ColTx:
        if (m_model->hasData(row))
            editCell(row, FieldTxFrequency, [&](RadioImage &image, int n) { return EditTx(image, n, text, rules); });
        break;
    case Model::ColName:
        if (m_model->hasData(row))
            editCell(row, FieldName, [&](RadioImage &image, int n) { return EditChannelName(image, n, text, rules); });
        break;
    default: break;
    }
}

void TfChInfo::editCell(int row, int field, const std::function<EditOutcome(RadioImage &, int)> &edit)
{
    const int channel = row + 1;
    EditOutcome outcome;
    m_document.changeChannel(channel, EditName::channelField(channel, field),
                             [&](RadioImage &image) { outcome = edit(image, channel); }, this);
    TellCorrection(m_context, outcome);
}

// ---------------------------------------------------------------- list editors

void TfChInfo::ComBoxSetData(int row, int column, int index)
{
    if (m_committing || !isVisible() || !m_model->hasData(row))
        return;
    const int field = Model::fieldOf(column);
    editCell(row, field, [&](RadioImage &image, int n) {
        return Model::isToneColumn(column) ? EditTone(image, n, field, index) : EditListField(image, n, field, index);
    });
}

void TfChInfo::ComBoxDblClick(ToneBox *box, int row, int column, const QString &tone)
{
    // A picked tone that the tone list does not hold leaves the stored tone as it is.
    const int index = box->findText(tone, Qt::MatchFixedString);
    if (index >= 0 && index != box->currentIndex())
        box->setCurrentIndex(index);   // writes the cell, as a choice from the list does
    else if (index >= 0)
        ComBoxSetData(row, column, index);   // the tone already shown, picked again: a pick all the same
    box->setEditText(box->itemText(box->currentIndex()));
}

void TfChInfo::commitTypedTone(ToneBox *box, int, int)
{
    // A typed tone that the tone list does not hold leaves the stored tone as it is,
    // and the field shows it again. The text of the current item keeps that item: a
    // code listed twice would otherwise turn into its first listing.
    const QString typed = box->currentText().trimmed();
    const int current = box->currentIndex();
    const bool unchanged = current >= 0 && typed.compare(box->itemText(current), Qt::CaseInsensitive) == 0;
    const int index = box->findText(typed, Qt::MatchFixedString);
    if (!unchanged && index >= 0 && index != current)
        box->setCurrentIndex(index);
    box->setEditText(box->itemText(box->currentIndex()));
}

// ---------------------------------------------------------------- selection

// Shift or Ctrl held: the user is selecting cells, not about to edit one.
bool TfChInfo::extendingSelection()
{
    return QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
}

// While the mouse is down nothing opens: it may be the start of a drag.
void TfChInfo::gvDataSelectCell(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    if (!extendingSelection() && !m_cellPressed)
        ShowCellEditor(index);
    syncCurrentChannel(index.row());
}

void TfChInfo::gvDataMouseDown(const QModelIndex &index)
{
    syncCurrentChannel(index.row());
}

void TfChInfo::openClickedCell(const QModelIndex &index)
{
    const int column = index.column();
    if (column == Model::ColRx || (Model::isTextColumn(column) && m_model->hasData(index.row())))
        gvData->edit(index);
    else if (!Model::isTextColumn(column))
        ShowCellEditor(index);
    syncCurrentChannel(index.row());
}

// A list cell of a channel with data opens its list, focused; nothing opens on a
// channel without data.
void TfChInfo::ShowCellEditor(const QModelIndex &index)
{
    if (Model::isListColumn(index.column()) && m_model->hasData(index.row()))
        gvData->edit(index);
}

void TfChInfo::moveCurrentCell(const QKeyEvent *arrow)
{
    QKeyEvent move(QEvent::KeyPress, arrow->key(), arrow->modifiers());
    QCoreApplication::sendEvent(gvData, &move);
}

void TfChInfo::syncCurrentChannel(int row)
{
    m_document.setCurrentChannel(row + 1, this);
}

void TfChInfo::FormDeactivate()
{
    m_delegate->finishEditing();
}

// ---------------------------------------------------------------- keys

bool TfChInfo::keyAllowed(int column, QChar c) const
{
    if (column == Model::ColName)
        return IsNameCharacter(c);
    return c.isDigit() || c == QLatin1Char('.');
}

bool TfChInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport || (m_frozen && watched == m_frozen->viewport())) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint at = mouse->position().toPoint();
            return gridMouse(mouse, watched == m_viewport ? gvData->indexAt(at) : m_frozen->cellAt(at));
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    const bool character = text.size() == 1 && text.at(0) >= QLatin1Char(' ');
    const bool control = !text.isEmpty() && !character;   // Backspace, Delete and the like
    if (watched == gvData) {
        if (gridKey(key))
            return true;
        // Typed characters outside the column's set are dropped; Enter opens the
        // cell's editor.
        const QModelIndex current = gvData->currentIndex();
        if (!current.isValid())
            return false;
        const bool typeable = Model::isTextColumn(current.column()) && (current.flags() & Qt::ItemIsEditable);
        if (isEnterKey(key)) {
            if (current.flags() & Qt::ItemIsEditable)
                gvData->edit(current);
            return true;
        }
        // A cell that takes no typing takes no characters at all (no jumping to a
        // row by its first letter either), and no Backspace opens an editor on it.
        if (!typeable)
            return character || control;
        return character && !keyAllowed(current.column(), text.at(0));
    }
    if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
        // The in-place editor: Enter commits at once; the same characters as the
        // grid, pasted ones too.
        if (isEnterKey(key)) {
            m_delegate->finishEditing();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            pasteIntoEditor(edit, edit);
            return true;
        }
        return character && !keyAllowed(edit->property("column").toInt(), text.at(0));
    }
    return QWidget::eventFilter(watched, event);
}
