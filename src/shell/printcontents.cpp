/*
 * Builds the two radio buttons of the print contents choice, gives each the Printout::Kind it
 * stands for as its id in a button group, and lays them out in a column or a row. kind() and
 * setKind() read and set the checked button directly, while a user's switch reaches listeners
 * through kindChanged.
 */
#include "shell/printcontents.h"
#include "widgets/windowcontext.h"
#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

PrintContentsChoice::PrintContentsChoice(Qt::Orientation orientation, const WindowContext &context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fPrintContents"));
    // The print dialog names its tab after the window title.
    setWindowTitle(QStringLiteral("Contents"));
    rbReport = new QRadioButton(QStringLiteral("Report"), this);
    rbReport->setObjectName(QStringLiteral("rbReport"));
    rbTable = new QRadioButton(QStringLiteral("Channel table"), this);
    rbTable->setObjectName(QStringLiteral("rbTable"));
    rbReport->setChecked(true);
    auto *group = new QButtonGroup(this);
    group->addButton(rbReport, Printout::Report);
    group->addButton(rbTable, Printout::Table);
    // idToggled fires for the button being unchecked as well as the one being checked; only the
    // checked one emits, so one switch sends kindChanged once.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit kindChanged(Printout::Kind(id));
    });

    auto *layout = new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight,
                                  this);
    if (orientation == Qt::Horizontal)
        layout->setContentsMargins(9, 3, 9, 3);
    layout->addWidget(rbReport);
    layout->addWidget(rbTable);
    layout->addStretch();

    context.translate(this, false);
}

Printout::Kind PrintContentsChoice::kind() const
{
    return rbTable->isChecked() ? Printout::Table : Printout::Report;
}

void PrintContentsChoice::setKind(Printout::Kind kind)
{
    (kind == Printout::Table ? rbTable : rbReport)->setChecked(true);
}
