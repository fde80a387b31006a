#pragma once
// A table that lists what a window reports (the differences of two images, the
// channels an import writes): captions above, no row numbers, read only, a whole row
// selected at a time, each text on one line, Tab leading out of it to the next control.
#include <QStringList>

class QTableWidget;
class QWidget;

QTableWidget *NewListingTable(QWidget *parent, const QString &objectName, const QStringList &captions);
