// The channel grid's commands on many cells and rows: copy, cut, paste, delete,
// insert and move, from the keys and the context menu; and whole rows selected by the
// "No." column as by a row header.
#include "editors/channelgrid.h"
#include "widgets/hiddentexts.h"
#include "widgets/windowcontext.h"
#include "core/langtexts.h"
#include "editors/gridclipboard.h"
#include "editors/gridpaste.h"
#include "image/channelcodec.h"
#include "image/channeledits.h"
#include "image/channelrows.h"
#include "image/chirpcsv.h"
#include "image/csvfile.h"
#include "image/imagedocument.h"
#include "widgets/accessiblenames.h"
#include "widgets/frozencolumn.h"
#include "widgets/windowwords.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <algorithm>

using Model = ChannelTableModel;

namespace {

// More refused cells than this are counted, not listed: the message must fit the screen.
constexpr int RefusalsListed = 20;

} // namespace

void TfChInfo::buildCommands()
{
    // text() reads these messages by position through HiddenText, so each entry's place in this
    // list is the index its constant passes. The %1 and %2 markers are filled with arg() where the
    // message is used.
    lbTexts = new QListWidget(this);
    lbTexts->setObjectName(QStringLiteral("lbTexts"));
    lbTexts->addItems({QStringLiteral("Do you wish to empty the channels of the selected rows?"),
                       QStringLiteral("Channel %1 holds data, which will be lost. Do you wish to insert an empty channel?"),
                       QStringLiteral("These cells were not pasted:"), QStringLiteral("Channel %1, %2: %3"),
                       QStringLiteral("Channel %1: %2"),
                       QStringLiteral("The paste stopped at channel %1: %2 rows were left out."),
                       QStringLiteral("not a number"), QStringLiteral("outside the band %1"),
                       QStringLiteral("more than 70 MHz from RX"), QStringLiteral("the channel is empty"),
                       QStringLiteral("not in the list"),
                       QStringLiteral("the channel's TX would be more than 70 MHz from it"),
                       QStringLiteral("characters the radio cannot show"),
                       QStringLiteral("the RX Frequency of its row was not pasted"),
                       QStringLiteral("Nothing was pasted: the clipboard holds no values."),
                       QStringLiteral("Nothing was pasted: no value falls on a column that takes one.")});
    // The list never shows; it only holds the texts.
    lbTexts->hide();

    // The menu shows the keys; the grid takes them itself (gridKey), so that they work
    // whenever it has the focus, and not in an open cell editor.
    const auto command = [this](const char *name, const QString &caption, const QKeySequence &key,
                                std::function<void()> run) {
        // The actions are parented to the window. m_commands keeps them in creation order, and
        // showContextMenu picks Paste, Insert, Move Up and Move Down by their positions 2, 4, 5
        // and 6.
        auto *action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, std::move(run));
        m_commands.append(action);
    };
    command("nCut", QStringLiteral("Cu&t"), QKeySequence(Qt::SHIFT | Qt::Key_Delete), [this] { cutSelection(); });
    command("nCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copySelection(); });
    command("nPaste", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), [this] { pasteClipboard(); });
    command("nDelete", QStringLiteral("&Delete"), QKeySequence(Qt::Key_Delete), [this] { deleteSelection(); });
    // Insert and the two moves have no key. gridKey and isCommandKey skip empty shortcuts, so
    // these are reached only from the menu.
    command("nInsert", QStringLiteral("&Insert Empty Channel"), {}, [this] { insertEmptyChannel(); });
    command("nMoveUp", QStringLiteral("Move &Up"), {}, [this] { moveSelection(-1); });
    command("nMoveDown", QStringLiteral("Move Do&wn"), {}, [this] { moveSelection(1); });

    // For a scroll area the requested point is in viewport coordinates, which is what
    // showContextMenu maps to the screen.
    gvData->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gvData, &QWidget::customContextMenuRequested, this, &TfChInfo::showContextMenu);
    // The filter on the viewport lets this window's eventFilter see the grid's mouse events before
    // the view handles them.
    m_viewport = gvData->viewport();
    m_viewport->installEventFilter(this);

    // The "No." column stays in view when the grid scrolls sideways, and takes the
    // mouse and the context menu as the grid's own column does.
    m_frozen = new FrozenColumn(gvData);
    nameAfter(m_frozen, this);
    m_frozen->viewport()->installEventFilter(this);
    connect(m_frozen, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The frozen column's point is moved into the grid viewport's coordinates, because
        // showContextMenu maps from gvData's viewport.
        showContextMenu(gvData->viewport()->mapFrom(m_frozen->viewport(), at));
    });
}

// Answers the same question as gridKey without running anything, so the two must match the same
// keys: Shift+F10 and every non-empty action shortcut.
bool TfChInfo::isCommandKey(const QKeyEvent *key) const
{
    // keyCombination carries the modifiers, so Ctrl+C and plain C are different sequences.
    const QKeySequence pressed(key->keyCombination());
    return pressed == QKeySequence(Qt::SHIFT | Qt::Key_F10)
           || std::any_of(m_commands.begin(), m_commands.end(), [&pressed](const QAction *action) {
                  return !action->shortcut().isEmpty() && action->shortcut() == pressed;
              });
}

bool TfChInfo::gridKey(const QKeyEvent *key)
{
    const QKeySequence pressed(key->keyCombination());
    // Shift+F10 opens the context menu as the Menu key does.
    if (pressed == QKeySequence(Qt::SHIFT | Qt::Key_F10)) {
        // The menu opens at the centre of the current cell. visualRect is in viewport coordinates,
        // as showContextMenu expects.
        showContextMenu(gvData->visualRect(gvData->currentIndex()).center());
        return true;
    }
    // The first action whose shortcut matches runs, and the key counts as handled.
    for (QAction *action : std::as_const(m_commands)) {
        if (!action->shortcut().isEmpty() && action->shortcut() == pressed) {
            action->trigger();
            return true;
        }
    }
    return false;
}

QString TfChInfo::text(int index) const
{
    return HiddenText(lbTexts, index);
}

void TfChInfo::showContextMenu(const QPoint &at)
{
    FormDeactivate();
    const QList<int> rows = selectedRows();
    const int last = m_model->rowCount() - 1;
    // Paste is enabled only for a clipboard of a known format. Move Up is disabled when the lowest
    // selected row is row 0, and Move Down when the highest is the grid's last row. For example,
    // with rows [0, 3] selected, Move Up is disabled. This relies on selectedRows being sorted.
    m_commands[2]->setEnabled(canPaste(QGuiApplication::clipboard()->mimeData()));
    m_commands[5]->setEnabled(!rows.isEmpty() && rows.first() > 0);
    m_commands[6]->setEnabled(!rows.isEmpty() && rows.last() < last);
    QMenu menu(this);
    for (int i = 0; i < m_commands.size(); ++i) {
        // The separator splits the clipboard commands from Insert and the moves.
        if (i == 4)
            menu.addSeparator();
        menu.addAction(m_commands[i]);
    }
    // exec blocks until the menu closes, so a chosen action has already run when it returns.
    menu.exec(gvData->viewport()->mapToGlobal(at));
    // The enabled states fit this one menu only. They are set back afterwards because gridKey
    // triggers the same actions from the keyboard.
    for (QAction *action : std::as_const(m_commands))
        action->setEnabled(true);
}

// ---------------------------------------------------------------- selection

QList<int> TfChInfo::selectedRows() const
{
    // Collects each row that has a selected cell once. For example, cells in rows 5, 3 and 5 give
    // [3, 5].
    QList<int> rows;
    for (const QModelIndex &index : gvData->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    // With no selection, the current cell's row stands in. With neither a selection nor a current
    // cell, the list is empty.
    if (rows.isEmpty() && gvData->currentIndex().isValid())
        rows.append(gvData->currentIndex().row());
    // Callers rely on ascending order: rows.first() is the lowest row and rows.last() the highest.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool TfChInfo::wholeRowsSelected() const
{
    const QList<int> rows = selectedRows();
    // The emptiness check is needed because all_of over no rows is true. Without it, a grid with
    // no selection and no current cell would count as whole rows.
    return !gvData->selectionModel()->selectedIndexes().isEmpty()
           && std::all_of(rows.begin(), rows.end(),
                          [this](int row) { return gvData->selectionModel()->isRowSelected(row, QModelIndex()); });
}

void TfChInfo::selectRows(int first, int last, int current)
{
    // The range runs from the lower to the higher row across every column, whichever order first
    // and last come in.
    const QItemSelection rows(m_model->index(std::min(first, last), 0),
                              m_model->index(std::max(first, last), Model::ColumnCount - 1));
    // The current index moves with NoUpdate, so it does not disturb the selection set next.
    gvData->selectionModel()->setCurrentIndex(m_model->index(current, Model::ColNo), QItemSelectionModel::NoUpdate);
    gvData->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
}

// The "No." column selects whole rows: a click one row, Shift+click the rows from the
// last one clicked, Ctrl+click one more (or one less), a drag the rows it passes. On
// the other cells a drag selects cells; the cell's editor opens when the button comes
// up where it went down.
bool TfChInfo::gridMouse(QMouseEvent *event, const QModelIndex &index)
{
    // A release ends any row drag. It returns whether a drag was under way, so the release of a
    // "No." click is swallowed like its press.
    if (event->type() == QEvent::MouseButtonRelease) {
        const bool was = m_rowDrag;
        m_rowDrag = false;
        if (m_cellPressed && event->button() == Qt::LeftButton) {
            m_cellPressed = false;
            // The editor opens only when the button comes up on the same cell it went down on. A
            // drag across cells selects them and opens nothing.
            if (index.isValid() && index == m_pressedCell)
                openClickedCell(index);
        }
        return was;
    }
    if (event->type() == QEvent::MouseMove) {
        // Moves are taken over only while a row drag runs with the left button down over a cell.
        // Outside a cell they are still swallowed during a drag.
        if (!m_rowDrag || !index.isValid() || !(event->buttons() & Qt::LeftButton))
            return m_rowDrag;
        // A drag replaces the selection with the rows from the anchor to the row under the mouse.
        // Anchor 4 dragged to row 7 selects rows 4 to 7.
        selectRows(m_rowAnchor, index.row(), index.row());
        return true;
    }
    // Other buttons, and presses outside any cell, go to the view unchanged.
    if (event->button() != Qt::LeftButton || !index.isValid())
        return false;
    if (index.column() != Model::ColNo) {
        // A press with the modifiers that extend the selection never opens an editor on release.
        // The view still handles the press itself.
        m_cellPressed = !extendingSelection();
        m_pressedCell = index;
        return false;
    }
    FormDeactivate();
    const int row = index.row();
    // Shift needs an anchor from an earlier click. Without one, a Shift+click acts as a plain
    // click. The anchor stays where it is, so successive Shift+clicks all extend from the same
    // row.
    if ((event->modifiers() & Qt::ShiftModifier) && m_rowAnchor >= 0) {
        selectRows(m_rowAnchor, row, row);
    } else if (event->modifiers() & Qt::ControlModifier) {
        gvData->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        // Toggle with Rows flips the whole row in or out of the selection and leaves the other
        // rows as they are.
        gvData->selectionModel()->select(index, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        m_rowAnchor = row;
    } else {
        selectRows(row, row, row);
        m_rowAnchor = row;
    }
    m_rowDrag = true;
    // The view never sees this press, so the grid is given the focus here.
    gvData->setFocus();
    return true;
}

// ---------------------------------------------------------------- commands

QList<int> TfChInfo::shownColumns() const
{
    // Hidden columns are left out; the rest keep the model's order.
    QList<int> columns;
    for (int c = 0; c < Model::ColumnCount; ++c) {
        if (!gvData->isColumnHidden(c))
            columns.append(c);
    }
    return columns;
}

void TfChInfo::copySelection()
{
    FormDeactivate();
    const bool wholeRows = wholeRowsSelected();
    const QList<int> rows = selectedRows();
    QList<int> columns;
    for (const int c : shownColumns()) {
        const bool selected = std::any_of(rows.begin(), rows.end(), [&](int row) {
            return gvData->selectionModel()->isSelected(m_model->index(row, c));
        });
        // A column is copied when whole rows are selected, when any selected row has a selected
        // cell in it, or when nothing is selected and it is the current cell's column. With only a
        // current cell, that gives one cell.
        if (wholeRows || selected || (!gvData->selectionModel()->hasSelection() && c == gvData->currentIndex().column()))
            columns.append(c);
    }
    // A copy sends no image-form channels, so pasting it goes through the text path.
    QGuiApplication::clipboard()->setMimeData(GridCopyData(*m_model, m_document.image(), rows, columns, wholeRows));
}

// The channels of the rows go whole: the clipboard takes the whole rows, and the
// channels as the image holds them, and the current cell goes to the first of them,
// so that Ctrl+V right after puts them back byte for byte.
void TfChInfo::cutSelection()
{
    FormDeactivate();
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // A cut always sends whole rows and all shown columns, with captions, plus the image-form
    // channels that pasteClipboard puts back first.
    QGuiApplication::clipboard()->setMimeData(GridCopyData(*m_model, m_document.image(), rows, shownColumns(), true, true));
    // All the erased channels form one named change, passed with this window as the origin.
    m_document.changeChannels(EditName::of(EditName::Cut), [&rows](RadioImage &image) {
        for (const int row : rows)
            EditErase(image, row + 1);
    }, this);
    // The current cell moves to the first cut row in the same column, and the selection is left
    // alone.
    gvData->selectionModel()->setCurrentIndex(m_model->index(rows.first(), gvData->currentIndex().column()),
                                              QItemSelectionModel::NoUpdate);
}

void TfChInfo::deleteSelection()
{
    FormDeactivate();
    const QList<int> rows = selectedRows();
    // Nothing is erased if nothing is selected or the question is declined.
    if (rows.isEmpty() || !m_context.ask(text(DeleteQuestionText)))
        return;
    m_document.changeChannels(EditName::of(EditName::Delete), [&rows](RadioImage &image) {
        for (const int row : rows)
            EditErase(image, row + 1);
    }, this);
}

void TfChInfo::insertEmptyChannel()
{
    FormDeactivate();
    const QModelIndex current = gvData->currentIndex();
    if (!current.isValid())
        return;
    // last is the row count, which is also the channel number of the grid's last row. Only when
    // that channel holds data is the question asked, naming it, since the message warns that its
    // data will be lost.
    const int last = m_model->rowCount();
    if (m_model->hasData(last - 1)
        && !m_context.ask(text(InsertQuestionText).arg(last)))
        return;
    // The empty channel goes in at the current row's channel number.
    const int channel = current.row() + 1;
    m_document.changeChannels(EditName::of(EditName::InsertChannel),
                              [channel](RadioImage &image) { InsertEmptyChannel(image, channel); }, this);
}

void TfChInfo::moveSelection(int step)
{
    FormDeactivate();
    const QList<int> rows = selectedRows();
    QList<int> channels;
    for (const int row : rows)
        channels.append(row + 1);
    // moved stays false when MoveChannels stores nothing. Then the selection and current channel
    // stay where they were.
    bool moved = false;
    m_document.changeChannels(EditName::of(step < 0 ? EditName::MoveUp : EditName::MoveDown),
                              [&](RadioImage &image) { moved = MoveChannels(image, channels, step).stored(); }, this);
    if (!moved)
        return;
    // The selection goes with the rows.
    const QModelIndex current = gvData->currentIndex();
    QItemSelection selection;
    // Each selected range shifts by step. Rows 3 to 5 moved up become rows 2 to 4.
    for (const QItemSelectionRange &range : gvData->selectionModel()->selection())
        selection.select(m_model->index(range.top() + step, range.left()), m_model->index(range.bottom() + step, range.right()));
    gvData->selectionModel()->setCurrentIndex(m_model->index(current.row() + step, current.column()),
                                              QItemSelectionModel::NoUpdate);
    gvData->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The current channel follows the moved current row.
    syncCurrentChannel(current.row() + step);
}

namespace {

// The table on the clipboard: its text as a spreadsheet gives it, or as CHIRP's CSV
// when that text is comma-separated under CHIRP's header; without text, CHIRP CSV as
// another programmer gives it.
QList<CsvRecord> pastedTable(const QMimeData *data)
{
    // Tab-separated text is taken as a spreadsheet table. Text without tabs counts as CSV only
    // when its first record is CHIRP's header. Otherwise it is read as tab text, one field a line.
    // The text/csv format is used only when there is no text at all.
    const QString text = data ? data->text() : QString();
    if (!text.trimmed().isEmpty()) {
        if (!text.contains(QLatin1Char('\t'))) {
            const QList<CsvRecord> csv = ParseCsv(text.toUtf8());
            if (!csv.isEmpty() && IsChirpHeader(csv.first().fields))
                return csv;
        }
        return ParseTabText(text);
    }
    if (data && data->hasFormat(QStringLiteral("text/csv")))
        return ParseCsv(data->data(QStringLiteral("text/csv")));
    return {};
}

// A table counts as holding values if any field in it is not blank after trimming.
bool holdsValues(const QList<CsvRecord> &table)
{
    return std::any_of(table.begin(), table.end(), [](const CsvRecord &r) {
        return std::any_of(r.fields.begin(), r.fields.end(), [](const QString &f) { return !f.trimmed().isEmpty(); });
    });
}

} // namespace

bool TfChInfo::canPaste(const QMimeData *data)
{
    // This checks only the formats present, not what they hold, so a paste it allows can still
    // find nothing to store.
    return data && (data->hasText() || data->hasFormat(QStringLiteral("text/csv")) || data->hasFormat(ChannelsMimeType));
}

void TfChInfo::pasteClipboard()
{
    FormDeactivate();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const QModelIndex current = gvData->currentIndex();
    if (!current.isValid())
        return;
    // first is a channel number, the current row plus one. lastChannel one below it means nothing
    // was gone through yet.
    const int first = current.row() + 1;
    PasteOutcome outcome;
    outcome.firstChannel = first;
    outcome.lastChannel = first - 1;
    // Whole channels cut from the grid go back as they were.
    const QList<ChannelSlot> whole = data ? ChannelsOfData(m_document.image(), data->data(ChannelsMimeType)) : QList<ChannelSlot>();
    const QList<CsvRecord> table = whole.isEmpty() ? pastedTable(data) : QList<CsvRecord>();
    if (!whole.isEmpty()) {
        // fit counts the rows from the current one to the grid's end. Three channels pasted at row
        // 198 of 200 rows give a fit of 2, and 1 is reported as left out.
        const int fit = std::min(int(whole.size()), m_model->rowCount() - current.row());
        m_document.changeChannels(EditName::of(EditName::Paste), [&](RadioImage &image) {
            outcome.stored = PutChannels(image, first, whole).stored();
        }, this);
        outcome.lastChannel = first + fit - 1;
        outcome.leftOut = int(whole.size()) - fit;
    } else if (holdsValues(table)) {
        const GridPaste paste(*m_model, m_context.windowsLanguage());
        m_document.changeChannels(EditName::of(EditName::Paste), [&](RadioImage &image) {
            outcome = paste.apply(image, table, first, current.column());
        }, this);
    }

    // The pasted cells are selected.
    if (outcome.lastChannel >= outcome.firstChannel) {
        QItemSelection selection;
        // Channel numbers are turned back into row indexes.
        const int top = outcome.firstChannel - 1, bottom = outcome.lastChannel - 1;
        if (outcome.columns.isEmpty()) {
            selection.select(m_model->index(top, 0), m_model->index(bottom, Model::ColumnCount - 1));
        } else {
            for (const int c : std::as_const(outcome.columns))
                selection.select(m_model->index(top, c), m_model->index(bottom, c));
        }
        gvData->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    tellPasteOutcome(outcome);
}

// Ctrl+V in an open cell editor: one value goes into its field (as typed, when the
// editor is a text cell's); more (several cells, whole channels) closes it, and they
// are pasted into the grid from its cell.
void TfChInfo::pasteIntoEditor(QWidget *editor, QLineEdit *field)
{
    const int column = gvData->currentIndex().column();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QString value = data ? data->text() : QString();
    // Each line the grid copies ends with a newline. Stripping trailing line ends lets one copied
    // cell, "value\n", count as a single value.
    while (value.endsWith(QLatin1Char('\n')) || value.endsWith(QLatin1Char('\r')))
        value.chop(1);
    const bool several = value.contains(QLatin1Char('\t')) || value.contains(QLatin1Char('\n'))
                         || (data && value.isEmpty() && canPaste(data)) || (data && data->hasFormat(ChannelsMimeType));
    if (field && !several) {
        QString typed;
        for (const QChar c : std::as_const(value)) {
            // In a text column only characters keyAllowed accepts for that column go in. In other
            // columns the text goes in as it is.
            if (!Model::isTextColumn(column) || keyAllowed(column, c))
                typed += c;
        }
        field->insert(typed);
        return;
    }
    // A single value with no line edit to take it, on a clipboard of no known format, does
    // nothing.
    if (!several && !canPaste(data))
        return;
    // What was typed into the editor is dropped: the paste stands for it.
    if (field)
        field->setText(m_model->index(gvData->currentIndex().row(), column).data().toString());
    // The editor is closed through the delegate's own signal, as if the delegate had closed it.
    // The paste then starts from the same current cell.
    emit gvData->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    pasteClipboard();
}

// One message: the cells left out and why, and where the paste stopped; or why
// nothing was pasted.
void TfChInfo::tellPasteOutcome(const PasteOutcome &outcome)
{
    QStringList lines;
    // The heading appears only above refused cells.
    if (!outcome.refused.isEmpty())
        lines << text(NotPastedText);
    // At most RefusalsListed refusals are listed. With 25 refused, 20 lines are shown, followed by
    // "... (25)".
    for (int i = 0; i < outcome.refused.size() && i < RefusalsListed; ++i) {
        const PasteRefusal &r = outcome.refused[i];
        // A refused CHIRP record is reported per channel, with the CSV import's reason in the
        // window's language.
        if (r.reason == PasteRefusal::ChirpRow) {
            lines << text(RowText).arg(r.channel).arg(CsvSkipReason(m_context.windowsLanguage(), r.chirp));
            continue;
        }
        lines << text(CellText).arg(r.channel).arg(m_model->headerData(r.column, Qt::Horizontal).toString(), refusalText(r));
    }
    if (outcome.refused.size() > RefusalsListed)
        lines << QStringLiteral("... (%1)").arg(outcome.refused.size());
    if (outcome.leftOut > 0)
        lines << text(StoppedText).arg(outcome.lastChannel).arg(outcome.leftOut);
    // If nothing was stored and nothing else is reported, there are two cases. If rows were gone
    // through, no value reached a column that takes one. If none were, the clipboard held no
    // values.
    if (lines.isEmpty() && !outcome.stored)
        lines << text(outcome.lastChannel >= outcome.firstChannel ? NoColumnText : NoValuesText);
    // A paste that stored everything shows no message.
    if (!lines.isEmpty())
        m_context.tell(lines.join(QLatin1Char('\n')));
}

QString TfChInfo::refusalText(const PasteRefusal &refusal) const
{
    switch (refusal.reason) {
    case PasteRefusal::NotNumber: return text(NotNumberText);
    // The band refusal names the image's band text.
    case PasteRefusal::OutsideBand: return text(OutsideBandText).arg(m_document.image().BandText);
    case PasteRefusal::TxTooFar: return text(TxTooFarText);
    case PasteRefusal::ChannelEmpty: return text(ChannelEmptyText);
    case PasteRefusal::RxLeavesTxTooFar: return text(RxLeavesTxText);
    case PasteRefusal::NotShown: return text(NotShownText);
    case PasteRefusal::RxNotPasted: return text(RxNotPastedText);
    // Not-in-list refusals and any reason not listed above share the not-in-list text.
    default: return text(NotInListText);
    }
}
