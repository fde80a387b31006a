#pragma once
// The grid of all memory channels: a table view over the channel table model, one row
// per channel, one column per channel field. A delegate opens each cell's editor in
// place: a text editor for the frequencies and the name, a list for the other fields,
// the tone list for the tones. Typed and picked values go through the document into
// the image, by the same rules as in every other editor.
#include "editors/channeltablemodel.h"
#include <QWidget>
#include <functional>

class ChannelGridDelegate;
class FrozenColumn;
class ImageDocument;
class QAction;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMimeData;
class QMouseEvent;
class QTableView;
class ToneBox;
class WindowContext;
struct EditOutcome;
struct PasteOutcome;
struct PasteRefusal;
class RadioImage;

class TfChInfo : public QWidget
{
    Q_OBJECT
public:
    TfChInfo(ImageDocument &document, const WindowContext &context, QWidget *parent = nullptr);
    ~TfChInfo() override;

    // Commits a pending in-cell edit and closes an open list editor.
    void FormDeactivate();

    static constexpr int ValueRole = ChannelTableModel::ValueRole;

    // The commands of the grid's keys and context menu, on the selected cells or rows
    // (the current cell's row when nothing is selected). Each change is one undo step.
    void copySelection();
    void cutSelection();      // Shift+Delete: copied, then emptied
    void pasteClipboard();    // Ctrl+V, from the current cell
    void deleteSelection();   // Delete: emptied after a question
    void insertEmptyChannel();
    void moveSelection(int step);   // -1 up, +1 down

    // Positions of the texts in the hidden list lbTexts.
    enum Text { DeleteQuestionText, InsertQuestionText, NotPastedText, CellText, RowText, StoppedText,
                NotNumberText, OutsideBandText, TxTooFarText, ChannelEmptyText, NotInListText, RxLeavesTxText,
                NotShownText, RxNotPastedText, NoValuesText, NoColumnText };

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ChannelGridDelegate;

    void buildForm();
    void buildColumns();

    // A typed text is committed to a cell.
    void gvDataSetForeText(int row, int column, const QString &text);
    // One change of a row's channel (channel field field) through its edit, and the
    // system's message of a correction.
    void editCell(int row, int field, const std::function<EditOutcome(RadioImage &, int)> &edit);

    // A list editor's item was chosen (the tone list: picked or typed).
    void ComBoxSetData(int row, int column, int index);
    void ComBoxDblClick(ToneBox *box, int row, int column, const QString &tone);
    void commitTypedTone(ToneBox *box, int row, int column);

    void gvDataSelectCell(const QModelIndex &index);
    void gvDataMouseDown(const QModelIndex &index);
    static bool extendingSelection();
    void ShowCellEditor(const QModelIndex &index);
    // An arrow that left a list editor moves on in the grid.
    void moveCurrentCell(const QKeyEvent *arrow);
    void syncCurrentChannel(int row);
    bool keyAllowed(int column, QChar c) const;

    // gridcommands.cpp: the commands, the context menu, and whole rows selected by
    // the "No." column as by a row header.
    void buildCommands();
    void showContextMenu(const QPoint &at);
    QList<int> selectedRows() const;
    bool wholeRowsSelected() const;
    void selectRows(int first, int last, int current);
    // index: the cell under the mouse (of the table, or of its frozen "No." column).
    bool gridMouse(QMouseEvent *event, const QModelIndex &index);
    // A click (down and up on one cell) opens the cell's editor.
    void openClickedCell(const QModelIndex &index);
    // The commands' keys pressed on the grid; false for any other key.
    bool gridKey(const QKeyEvent *key);
    bool isCommandKey(const QKeyEvent *key) const;
    QList<int> shownColumns() const;
    // Something on the clipboard the grid can paste.
    static bool canPaste(const QMimeData *data);
    // Ctrl+V in the open cell editor (field: its text field, if it has one).
    void pasteIntoEditor(QWidget *editor, QLineEdit *field);
    void tellPasteOutcome(const PasteOutcome &outcome);
    QString refusalText(const PasteRefusal &refusal) const;
    QString text(int index) const;

    ImageDocument &m_document;
    const WindowContext &m_context;
    ChannelTableModel *m_model = nullptr;
    QTableView *gvData = nullptr;
    ChannelGridDelegate *m_delegate = nullptr;
    QListWidget *lbTexts = nullptr;
    QObject *m_viewport = nullptr;   // the grid's, whose mouse the "No." column takes
    FrozenColumn *m_frozen = nullptr;   // the "No." column kept in view when the grid scrolls sideways
    QList<QAction *> m_commands;   // in the context menu's order
    int m_rowAnchor = -1;          // the row a Shift-click on "No." selects from
    bool m_rowDrag = false;
    bool m_cellPressed = false;    // the left button is down on a cell, no key held
    QPersistentModelIndex m_pressedCell;
    bool m_built = false;
    bool m_placed = false;
    bool m_committing = false;
};
