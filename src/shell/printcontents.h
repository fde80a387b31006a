#pragma once
// What a print puts on paper, chosen by the user: the report or the channel table.
// The same choice is a tab of the print dialog and a line of the preview.
#include "report/printtables.h"
#include <QWidget>

class QRadioButton;
class WindowContext;

class PrintContentsChoice : public QWidget
{
    Q_OBJECT
public:
    // The buttons one under the other (a tab of the print dialog) or side by side
    // (the preview); the report is chosen.
    PrintContentsChoice(Qt::Orientation orientation, const WindowContext &context, QWidget *parent = nullptr);

    Printout::Kind kind() const;
    void setKind(Printout::Kind kind);

signals:
    void kindChanged(Printout::Kind kind);

private:
    QRadioButton *rbReport = nullptr;
    QRadioButton *rbTable = nullptr;
};
