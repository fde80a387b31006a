// The navigation tree in its pane beside the work area: its nodes, their texts (the
// menu items' hints) and commands, the X that hides the pane, and F6, which moves the
// keyboard between the tree and the window in front in the work area.
#include "shell/mainwindow.h"
#include "widgets/accessiblenames.h"
#include "widgets/windowcontext.h"
#include "shell/childwindows.h"
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Tree nodes: the menu item whose hint names the node, and the command it runs.
const struct TreeNode
{
    const char *menuItem;
    int code;
} TreeNodes[] = {
    {"nInfo", cmd::RadioInformation}, {"nFreq", cmd::FreqChannel}, {"nChInfo", cmd::MemoryChannel},
    {"nFm", cmd::FmInformation},      {"nVox", cmd::VoxFunction},  {"nScan", cmd::ScanInformation},
    {"nOpt", cmd::OptionalFunction},  {"nKey", cmd::KeyFunction},
};

constexpr int CodeRole = Qt::UserRole;

} // namespace

void TfMainFrm::buildTree()
{
    m_treePane = new QWidget(this);
    m_treePane->setObjectName(QStringLiteral("pTree"));
    auto *layout = new QVBoxLayout(m_treePane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *close = new QToolButton(m_treePane);
    close->setObjectName(QStringLiteral("btnHideTree"));
    close->setText(QStringLiteral("X"));
    close->setAutoRaise(true);
    // What the X does, in the language file's words: its tip, and its name for a screen reader.
    auto *hideTree = new QAction(QStringLiteral("Hide the tree"), this);
    hideTree->setObjectName(QStringLiteral("nHideTree"));
    close->setToolTip(hideTree->text());
    connect(hideTree, &QAction::changed, close, [close, hideTree] { close->setToolTip(hideTree->text()); });
    nameAfter(close, hideTree);
    connect(close, &QToolButton::clicked, m_treePane, &QWidget::hide);
    layout->addWidget(close, 0, Qt::AlignRight);

    m_tree = new QTreeWidget(m_treePane);
    m_tree->setObjectName(QStringLiteral("tvMain"));
    nameAfter(m_tree, m_commands.value("nTreeView"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *root = new QTreeWidgetItem(m_tree);
    root->setData(0, CodeRole, -1);
    root->setIcon(0, QIcon(QStringLiteral(":/icons/tree-root.svg")));
    QIcon nodeIcon(QStringLiteral(":/icons/tree-node.svg"));
    nodeIcon.addFile(QStringLiteral(":/icons/tree-node-selected.svg"), QSize(), QIcon::Selected);
    for (const TreeNode &node : TreeNodes) {
        auto *item = new QTreeWidgetItem(root);
        item->setData(0, CodeRole, node.code);
        item->setIcon(0, nodeIcon);
    }
    // Double click (or Enter) on the selected node runs its command.
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { treeActivated(item); });
    layout->addWidget(m_tree);
    // Tab stays within a window (the grid takes it); F6 goes from pane to pane.
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this, &TfMainFrm::switchPane);
}

void TfMainFrm::treeActivated(QTreeWidgetItem *item)
{
    if (item && item == m_tree->currentItem())
        ExecCommand(item->data(0, CodeRole).toInt());
}

void TfMainFrm::SetTreeTexts()
{
    QTreeWidgetItem *root = m_tree->topLevelItem(0);
    root->setText(0, m_context.productName);
    for (int i = 0; i < root->childCount(); ++i) {
        const QAction *action = m_commands.value(TreeNodes[i].menuItem);
        root->child(i)->setText(0, action ? action->statusTip() : QString());
    }
}

void TfMainFrm::switchPane()
{
    QMdiSubWindow *front = m_windows->area()->activeSubWindow();
    if (!m_tree->hasFocus() && m_tree->isVisible()) {
        m_tree->setFocus(Qt::ShortcutFocusReason);
    } else if (front) {
        QWidget *inside = front->widget()->focusWidget();
        (inside ? inside : front->widget())->setFocus(Qt::ShortcutFocusReason);
    }
}
