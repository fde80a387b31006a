/*
 * The main window. It owns the image document, the recovery keeper, the child windows in an MDI
 * area beside a tree pane, the undo actions and the status panels. Every menu item and tool button
 * carries its command code in the "tag" property and ends in ExecCommand, which commits a pending
 * grid edit and then routes the code. Actions are kept by object name in m_commands, so later
 * helpers such as UndoActions can find them. Work that needs the window on screen waits for the
 * first showEvent.
 */
#include "shell/mainwindow.h"
#include "widgets/accessiblenames.h"
#include "widgets/windowcontext.h"
#include "core/settings.h"
#include "image/imagedocument.h"
#include "image/models.h"
#include "shell/childwindows.h"
#include "shell/comparecommands.h"
#include "shell/focusreturn.h"
#include "shell/helpsections.h"
#include "shell/interchangecommands.h"
#include "shell/printreport.h"
#include "shell/recentfilesmenu.h"
#include "shell/recoverykeeper.h"
#include "shell/statuspanels.h"
#include "shell/undoactions.h"
#include "widgets/translateform.h"
#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

TfMainFrm::TfMainFrm(WindowContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context)
{
    // The pictures live in the user-interface library, which is linked statically.
    Q_INIT_RESOURCE(ze4k);
    // HelpSectionOf maps this name to the main section.
    setObjectName(QStringLiteral("fMainFrm"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    setWindowTitle(m_context.productName + m_context.versionText);

    // The document is created before every helper that takes it by reference.
    m_document = new ImageDocument(StartImage(), this);
    m_recovery = new RecoveryKeeper(*m_document, m_context, this);
    // It is parented to this window, so it lives as long as the window does.
    new FocusReturn(this);

    auto *area = new QMdiArea(this);
    area->setObjectName(QStringLiteral("mdiClient"));
    // A window larger than the work area (a small screen) is scrolled to.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_windows = new ChildWindows(area, *m_document, m_context, this);
    buildMenu();
    buildToolbar();
    // Built after the menu and the tool bar, whose undo and redo actions it looks up by name. A
    // name not yet in m_commands would give a null pointer.
    m_undo = new UndoActions(this, *m_document, m_context, m_commands.value("nUndo"), m_commands.value("nRedo"),
                             m_commands.value("tbUndo"), m_commands.value("tbRedo"));
    buildTree();
    m_status = new StatusPanels(this, *m_document, m_context);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_treePane);
    splitter->addWidget(area);
    splitter->setStretchFactor(1, 1);
    // The tree pane starts about 210 pixels wide. The area gets the rest, and all later growth
    // through its stretch factor.
    splitter->setSizes({210, 1000});
    setCentralWidget(splitter);
    new HelpKey(this, [this](const QString &section) { showHelp(section); });
}

TfMainFrm::~TfMainFrm()
{
    // The windows go before the document they show.
    m_windows->closeAll();
}

// Creates a menu action, sends its trigger to ExecCommand and registers it under its object name.
// A later action with the same name replaces the earlier one in m_commands.
QAction *TfMainFrm::addCommand(QMenu *menu, const char *name, const QString &caption, int code,
                               const QKeySequence &shortcut, const QString &hint)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setStatusTip(hint);
    // The code is also captured in the handler, so a trigger never reads the property back.
    action->setProperty("tag", code);
    menu->addAction(action);
    connect(action, &QAction::triggered, this, [this, code] { ExecCommand(code); });
    m_commands.insert(name, action);
    return action;
}

void TfMainFrm::buildMenu()
{
    const auto menu = [this](const char *name, const QString &caption) {
        QMenu *m = menuBar()->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    QMenu *file = menu("mFile", QStringLiteral("&File"));
    addCommand(file, "nNew", QStringLiteral("&New"), cmd::New, QKeySequence(QStringLiteral("Ctrl+N")));
    addCommand(file, "O1", QStringLiteral("&Open"), cmd::Open, QKeySequence(QStringLiteral("Ctrl+O")));
    addCommand(file, "nSave", QStringLiteral("&Save"), cmd::Save, QKeySequence(QStringLiteral("Ctrl+S")));
    addCommand(file, "nSaveAs", QStringLiteral("Save &As"), cmd::SaveAs, QKeySequence(QStringLiteral("Ctrl+A")));
    addCommand(file, "nImport", QStringLiteral("&Import Channels..."), cmd::ImportChannels);
    addCommand(file, "nExport", QStringLiteral("E&xport Channels..."), cmd::ExportChannels);
    addCommand(file, "nCompare", QStringLiteral("Compare With &File..."), cmd::CompareWithFile);
    file->addSeparator();
    addCommand(file, "nPrint", QStringLiteral("&Print"), cmd::Print, QKeySequence(QStringLiteral("Ctrl+P")));
    addCommand(file, "nPreview", QStringLiteral("Print Pre&view"), cmd::PrintPreview, QKeySequence(QStringLiteral("Ctrl+T")));
    file->addSeparator();
    QAction *exit = addCommand(file, "nExit", QStringLiteral("&Exit"), cmd::Exit, QKeySequence(QStringLiteral("Ctrl+X")));
    // A chosen recent entry goes to DoOpen with its path, as a file picked in Open would.
    m_recentFiles = new RecentFilesMenu(file, exit, m_context, [this](const QString &path) { DoOpen(path); });

    QMenu *edit = menu("mEdit", QStringLiteral("&Edit"));
    addCommand(edit, "nUndo", QStringLiteral("&Undo"), cmd::Undo, QKeySequence(QStringLiteral("Ctrl+Z")));
    // setShortcuts replaces the one given to addCommand, so Redo answers both Ctrl+Y and
    // Ctrl+Shift+Z.
    addCommand(edit, "nRedo", QStringLiteral("Re&do"), cmd::Redo, QKeySequence(QStringLiteral("Ctrl+Y")))
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    edit->addSeparator();
    // The last argument is the status tip; items without one get an empty hint.
    addCommand(edit, "nInfo", QStringLiteral("Radio &Information"), cmd::RadioInformation, {}, QStringLiteral("Radio Information"));
    addCommand(edit, "nFreq", QStringLiteral("F&req. Channel"), cmd::FreqChannel, {}, QStringLiteral("Freq. Information"));
    edit->addSeparator();
    addCommand(edit, "nChInfo", QStringLiteral("Memory C&hannel"), cmd::MemoryChannel, {}, QStringLiteral("Channel Information"));
    addCommand(edit, "nChEdit", QStringLiteral("&Channel Edit"), cmd::ChannelEdit, {}, QStringLiteral("Channel Edit"));
    addCommand(edit, "nBatch", QStringLiteral("&Batch Edit"), cmd::BatchEdit);
    edit->addSeparator();
    addCommand(edit, "nFm", QStringLiteral("&Fm Information"), cmd::FmInformation, {}, QStringLiteral("Fm Information"));
    addCommand(edit, "nVox", QStringLiteral("&Vox Function"), cmd::VoxFunction, {}, QStringLiteral("Vox Function"));
    addCommand(edit, "nScan", QStringLiteral("&Scan Information"), cmd::ScanInformation, {}, QStringLiteral("Scan Information"));
    addCommand(edit, "nOpt", QStringLiteral("&Optional Function"), cmd::OptionalFunction, {}, QStringLiteral("Optional Function"));
    addCommand(edit, "nKey", QStringLiteral("&Key Function"), cmd::KeyFunction, {}, QStringLiteral("Key Function"));

    QMenu *program = menu("mProgram", QStringLiteral("&Program"));
    addCommand(program, "nRead", QStringLiteral("&Read From Radio"), cmd::ReadFromRadio, QKeySequence(QStringLiteral("Ctrl+R")));
    addCommand(program, "nWrite", QStringLiteral("&Write To Radio"), cmd::WriteToRadio, QKeySequence(QStringLiteral("Ctrl+W")));
    addCommand(program, "nWriteSeveral", QStringLiteral("Write To &Several Radios..."), cmd::WriteToSeveralRadios);
    addCommand(program, "nReadSeveral", QStringLiteral("Rea&d From Several Radios..."), cmd::ReadFromSeveralRadios);
    addCommand(program, "nVerify", QStringLiteral("&Verify Radio"), cmd::VerifyRadio);
    program->addSeparator();
    addCommand(program, "nLog", QStringLiteral("Programming &Log..."), cmd::ProgrammingLog);

    QMenu *setup = menu("mSetup", QStringLiteral("&Setup"));
    addCommand(setup, "nModel", QStringLiteral("&Model Information"), cmd::ModelInformation);
    setup->addSeparator();
    addCommand(setup, "nCom", QStringLiteral("&Communication Port"), cmd::CommunicationPort);
    addCommand(setup, "nLanguage", QStringLiteral("Language File Setup"), cmd::LanguageSetup);

    // The view items have handlers of their own rather than command codes.
    QMenu *view = menu("mView", QStringLiteral("&View"));
    auto *treeView = view->addAction(QStringLiteral("Tree &View"));
    // Registered so it can be found by name like the command items.
    treeView->setObjectName(QStringLiteral("nTreeView"));
    m_commands.insert("nTreeView", treeView);
    // Tree View flips the pane without a check mark, unlike the two toggles below.
    connect(treeView, &QAction::triggered, this, [this] { m_treePane->setVisible(!m_treePane->isVisible()); });
    view->addSeparator();
    // The items start checked to match the tool bar and status bar, which start visible. Toggling
    // shows or hides through the given function.
    const auto toggle = [this, view](const char *name, const QString &caption, const std::function<void(bool)> &show) {
        QAction *item = view->addAction(caption);
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
        item->setChecked(true);
        connect(item, &QAction::toggled, this, show);
        m_commands.insert(name, item);
    };
    toggle("nToolbar", QStringLiteral("&Toolbar"), [this](bool on) { m_toolbar->setVisible(on); });
    // statusBar() makes the bar on its first call if none exists.
    toggle("nStatusBar", QStringLiteral("&Status bar"), [this](bool on) { statusBar()->setVisible(on); });

    QMenu *help = menu("mHelp", QStringLiteral("&Help"));
    addCommand(help, "nHelp", QStringLiteral("&Help Topics"), cmd::HelpTopics);
    help->addSeparator();
    addCommand(help, "nAbout", QStringLiteral("About..."), cmd::About);
}

void TfMainFrm::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar"));
    m_toolbar->setObjectName(QStringLiteral("ToolBar1"));
    // Runs after buildMenu, whose nToolbar item it needs.
    nameToolbarMore(m_toolbar, m_commands.value("nToolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(24, 24));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const struct
    {
        const char *name;
        const char *hint;
        const char *icon;
        int code;
    } buttons[] = {
        {"tbNew", "New", "new", cmd::New},         {"tbOpen", "Open", "open", cmd::Open},
        {"tbSave", "Save", "save", cmd::Save},     {nullptr, nullptr, nullptr, 0},
        {"tbUndo", "Undo", "undo", cmd::Undo},     {"tbRedo", "Redo", "redo", cmd::Redo},
        {nullptr, nullptr, nullptr, 0},
        {"tbChEdit", "Channel Edit", "channeledit", cmd::ChannelEdit}, {nullptr, nullptr, nullptr, 0},
        {"tbPrint", "Print", "print", cmd::Print}, {nullptr, nullptr, nullptr, 0},
        {"tbCom", "Com", "com", cmd::CommunicationPort}, {nullptr, nullptr, nullptr, 0},
        {"tbRead", "Read", "read", cmd::ReadFromRadio}, {nullptr, nullptr, nullptr, 0},
        {"tbWrite", "Write", "write", cmd::WriteToRadio}, {nullptr, nullptr, nullptr, 0},
        {"tbHelp", "Help", "help", cmd::HelpTopics},
    };
    for (const auto &b : buttons) {
        if (!b.name) {
            m_toolbar->addSeparator();
            continue;
        }
        auto *action = new QAction(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(b.icon))),
                                   QLatin1String(b.hint), this);
        action->setObjectName(QLatin1String(b.name));
        action->setToolTip(QLatin1String(b.hint));
        action->setStatusTip(QLatin1String(b.hint));
        action->setProperty("tag", b.code);
        // Copied out so the handler keeps the code after the loop has moved on.
        const int code = b.code;
        connect(action, &QAction::triggered, this, [this, code] { ExecCommand(code); });
        m_toolbar->addAction(action);
        // Tool buttons register under their own names, tbUndo and tbRedo among them, beside the
        // menu items with the same codes.
        m_commands.insert(b.name, action);
    }
}

QWidget *TfMainFrm::child(int code) const
{
    return m_windows->window(code);
}

QLabel *TfMainFrm::statusPanel(int i) const
{
    return m_status->panel(i);
}

void TfMainFrm::UpdateStatus()
{
    m_status->update();
}

const QString &TfMainFrm::currentFile() const
{
    return m_document->fileName();
}

// The hints of menu items and buttons are their tool tips and the tree's texts; shown
// in the status bar they would push the port, model and band panels out of sight.
bool TfMainFrm::event(QEvent *event)
{
    // Returning true drops the tip, so hovering never changes the status bar text.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}

void TfMainFrm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_shown limits firstShow to the first show; a show after a minimise or hide does nothing
    // more.
    if (!m_shown) {
        m_shown = true;
        firstShow();
    }
}

void TfMainFrm::firstShow()
{
    m_windows->area()->setBackground(QBrush(QPixmap(QStringLiteral(":/images/background.svg"))));
    m_document->replaceImage(StartImage(), false);
    // The user's port stays the port even when its cable is not plugged in now: the
    // status bar says so, and a read or write names it.
    m_context.settings.PortName = m_context.settings.PortName.toUpper();
    // With no file name, the start image is an untitled document.
    m_document->setFileName(QString());
    m_context.translate(this, true);
    m_undo->retranslate();
    SetTreeTexts();
    UpdateStatus();
    // The memory channel grid is the window shown at start.
    m_windows->show(cmd::MemoryChannel);
    // Cleared after the setup steps above, so the fresh document starts unmodified.
    m_document->setModified(false);
    m_tree->expandAll();
    // The tree is fully expanded with its first top-level item selected.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    // Once the window is on the screen; a file named at start opens after that.
    QTimer::singleShot(0, this, [this] {
        restoreLeftChanges();
        if (!m_startFile.isEmpty())
            DoOpen(m_startFile);
    });
}

void TfMainFrm::ExecCommand(int code)
{
    // A pending in-cell edit of the channel grid is committed before any command.
    m_windows->commitPendingEdit();
    switch (code) {
    case cmd::New: DoNew(); break;
    // Open with no argument asks for a file; the recent-files menu and the start file pass a path
    // to DoOpen instead.
    case cmd::Open: DoOpen(); break;
    case cmd::Save: DoSave(); break;
    case cmd::SaveAs: DoSaveAs(); break;
    case cmd::ImportChannels: ImportChannels(*this); break;
    case cmd::ExportChannels: ExportChannels(*this); break;
    case cmd::CompareWithFile: CompareWithFile(*this); break;
    case cmd::VerifyRadio: VerifyRadio(*this); break;
    case cmd::Print: PrintReport(*this, false); break;
    case cmd::PrintPreview: PrintReport(*this, true); break;
    // Exit goes through close, so it asks the same questions as the window's close button.
    case cmd::Exit: close(); break;
    case cmd::Undo: m_document->undo(); break;
    case cmd::Redo: m_document->redo(); break;
    // The codes of the child windows go to ChildWindows.show. The frequency channel and channel
    // edit codes go to showChannelEditor below.
    case cmd::BatchEdit:
    case cmd::MemoryChannel:
    case cmd::FmInformation:
    case cmd::VoxFunction:
    case cmd::OptionalFunction:
    case cmd::RadioInformation:
    case cmd::KeyFunction:
    case cmd::ScanInformation:
        m_windows->show(code);
        break;
    case cmd::FreqChannel:
    case cmd::ChannelEdit:
        m_windows->showChannelEditor(code);
        break;
    case cmd::ReadFromRadio: readFromRadio(); break;
    case cmd::WriteToRadio: writeToRadio(); break;
    case cmd::WriteToSeveralRadios: writeToSeveralRadios(); break;
    case cmd::ReadFromSeveralRadios: readFromSeveralRadios(); break;
    case cmd::ProgrammingLog: showProgrammingLog(); break;
    case cmd::ModelInformation: changeModel(); break;
    case cmd::CommunicationPort: choosePort(); break;
    case cmd::LanguageSetup: changeLanguage(); break;
    case cmd::HelpTopics: showHelp(); break;
    case cmd::About: showAbout(); break;
    // An unknown code does nothing.
    default:
        break;
    }
}

void TfMainFrm::closeEvent(QCloseEvent *event)
{
    // Either answer stops the close: a No to the exit question, or a false from
    // askSaveBeforeDiscarding. The second is not asked when the first says No.
    if (!m_context.ask(m_context.texts.ExitProgram)
        || !askSaveBeforeDiscarding()) {
        event->ignore();
        return;
    }
    // Settings are saved, and the recovery keeper told of a normal end, only once the close is
    // certain.
    SaveSettings(m_context.settings);
    m_recovery->endNormally();
    event->accept();
}
