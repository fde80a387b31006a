#pragma once
// The first column of a table kept in view when the table scrolls sideways: a second
// view of the same model and selection over the table's left edge, showing that
// column only, its rows in step with the table's. It shows while the table is scrolled
// away from its first column; the table keeps the keyboard focus, and the cell made
// current is never left under it.
//
// Mouse presses and the context menu on it are the table's to handle: viewport() is
// the widget whose mouse events a window watches as it watches the table's, and
// cellAt() the table's cell under a point of it.
#include <QTableView>

class FrozenColumn : public QTableView
{
    Q_OBJECT
public:
    // Made over table, which must have its model and selection model already.
    explicit FrozenColumn(QTableView *table);

    // The cell of the first column at a point of viewport(), at any height the rows
    // reach (a drag goes on beside it); invalid below the last row.
    QModelIndex cellAt(const QPoint &point) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void keepCurrentInSight();

    QTableView *m_table;
    int m_sideways = 0;   // where the table was sideways before its current cell changed
};
