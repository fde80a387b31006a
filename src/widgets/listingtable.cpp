#include "widgets/listingtable.h"
#include <QHeaderView>
#include <QTableWidget>

QTableWidget *NewListingTable(QWidget *parent, const QString &objectName, const QStringList &captions)
{
    auto *table = new QTableWidget(0, int(captions.size()), parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(captions);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    // Tab goes on to the window's next control: the arrows move within the list.
    table->setTabKeyNavigation(false);
    return table;
}
