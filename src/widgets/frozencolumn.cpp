#include "widgets/frozencolumn.h"
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

FrozenColumn::FrozenColumn(QTableView *table) : QTableView(table), m_table(table)
{
    setObjectName(table->objectName() + QStringLiteral("Frozen"));
    setModel(table->model());
    setSelectionModel(table->selectionModel());
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(table->verticalScrollMode());
    setSelectionMode(table->selectionMode());
    setSelectionBehavior(table->selectionBehavior());
    setContextMenuPolicy(Qt::CustomContextMenu);

    // Headers as the table's.
    QHeaderView *top = horizontalHeader();
    const QHeaderView *tableTop = table->horizontalHeader();
    top->setFont(tableTop->font());
    top->setPalette(tableTop->palette());
    top->setDefaultAlignment(tableTop->defaultAlignment());
    top->setSectionsClickable(false);
    top->setHighlightSections(false);
    top->setFixedHeight(tableTop->height());
    verticalHeader()->setHidden(table->verticalHeader()->isHidden());
    verticalHeader()->setMinimumSectionSize(table->verticalHeader()->minimumSectionSize());
    verticalHeader()->setDefaultSectionSize(table->verticalHeader()->defaultSectionSize());

    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, table->verticalScrollBar(), &QScrollBar::setValue);
    connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FrozenColumn::follow);
    connect(table->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &FrozenColumn::follow);
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, &FrozenColumn::follow);
    connect(table->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { setRowHeight(row, size); });
    connect(table->model(), &QAbstractItemModel::modelReset, this, &FrozenColumn::follow);
    connect(table->model(), &QAbstractItemModel::headerDataChanged, this, &FrozenColumn::follow);
    // A new current cell: the place beside it noted before the table scrolls it into
    // view, and put right after (the table's own handling taken off and put back
    // between the two).
    QItemSelectionModel *selection = table->selectionModel();
    const char *const tableHandling = SLOT(currentChanged(QModelIndex, QModelIndex));
    const bool handled = disconnect(selection, SIGNAL(currentChanged(QModelIndex, QModelIndex)), table, tableHandling);
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this] { m_sideways = isVisible() ? m_table->horizontalScrollBar()->value() : 0; });
    if (handled)
        connect(selection, SIGNAL(currentChanged(QModelIndex, QModelIndex)), table, tableHandling);
    connect(selection, &QItemSelectionModel::currentChanged, this, &FrozenColumn::keepCurrentInSight);
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
    follow();
}

// The table's columns, widths and the place over its left edge, shown while the table
// is scrolled sideways.
void FrozenColumn::follow()
{
    const QAbstractItemModel *model = m_table->model();
    if (!model)
        return;
    for (int c = 1; c < model->columnCount(); ++c)
        setColumnHidden(c, true);
    setColumnHidden(0, m_table->isColumnHidden(0));
    setColumnWidth(0, m_table->columnWidth(0));
    horizontalHeader()->setFixedHeight(m_table->horizontalHeader()->height());
    const QWidget *view = m_table->viewport();
    const QHeaderView *top = m_table->horizontalHeader();
    const bool titled = !top->isHidden();
    setGeometry(view->x(), titled ? top->y() : view->y(), m_table->columnWidth(0),
                (titled ? top->height() : 0) + view->height());
    horizontalHeader()->setHidden(!titled);
    verticalScrollBar()->setValue(m_table->verticalScrollBar()->value());
    setVisible(!m_table->isColumnHidden(0) && m_table->horizontalScrollBar()->value() > 0);
}

QModelIndex FrozenColumn::cellAt(const QPoint &point) const
{
    const int row = rowAt(point.y());
    return row < 0 ? QModelIndex() : model()->index(row, 0);
}

// A cell of the first column made current while it was kept in view: the table stays
// where it was sideways (the cell is in sight already). A cell of another column partly
// under it: the table scrolls back until the cell is whole beside it.
void FrozenColumn::keepCurrentInSight()
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    QScrollBar *sideways = m_table->horizontalScrollBar();
    if (current.column() == 0) {
        if (m_sideways > 0)
            sideways->setValue(m_sideways);
        return;
    }
    while (isVisible() && sideways->value() > 0 && m_table->visualRect(current).left() < width())
        sideways->setValue(sideways->value() - 1);
}

bool FrozenColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
        follow();
    return QTableView::eventFilter(watched, event);
}
