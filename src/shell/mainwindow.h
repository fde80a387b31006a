#pragma once
// The multiple-document main window: the menu and the toolbar, the navigation tree,
// the child windows in its work area, and the dispatch of the commands. The commands
// are in files of their own: filecommands.cpp (New, Open, Save, recovery),
// programcommands.cpp (reading and writing radios), setupcommands.cpp (model, port,
// language, help, about), interchangecommands.cpp, comparecommands.cpp and
// printreport.cpp; the status bar is statuspanels.cpp, the child windows
// childwindows.cpp, the tree treepane.cpp.
#include "shell/commands.h"
#include <QMainWindow>
#include <QMap>
#include <QPointer>

class ChildWindows;
class ImageDocument;
class RadioImage;
class RecentFilesMenu;
class RecoveryKeeper;
class StatusPanels;
class TfHelp;
class UndoActions;
class WindowContext;
class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class TfMainFrm : public QMainWindow
{
    Q_OBJECT
public:
    // The windows it opens are given the same context.
    explicit TfMainFrm(WindowContext &context, QWidget *parent = nullptr);
    ~TfMainFrm() override;

    WindowContext &context() const { return m_context; }
    // Every change to the current image goes through the document.
    ImageDocument *document() const { return m_document; }
    ChildWindows &windows() const { return *m_windows; }
    // The open child window of a command code, or null.
    QWidget *child(int code) const;

    // Runs the command of a menu item, tool button or tree node (cmd::Code).
    void ExecCommand(int code);
    // The status bar and the caption anew.
    void UpdateStatus();
    void SetTreeTexts();

    // File commands; each returns whether it went through. Open asks for the file
    // unless it is given one.
    bool DoNew();
    bool DoOpen(const QString &file = QString());
    // The file named on the command line: opened as Open opens a file, once the
    // window is up and any unsaved changes a crash left have been offered.
    void openAtStart(const QString &file);
    bool DoSave();
    bool DoSaveAs();
    // A new image from outside, belonging to fileName (empty: to no file): every
    // window opens anew on it.
    void startImage(const RadioImage &image, const QString &fileName, bool modified);

    const QString &currentFile() const;
    RecoveryKeeper *recovery() const { return m_recovery; }
    QLabel *statusPanel(int i) const;
    QTreeWidget *tree() const { return m_tree; }
    RecentFilesMenu *recentFiles() const { return m_recentFiles; }
    // The help page, at the section of a window where it has one (empty: its top).
    void showHelp(const QString &section = QString());

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void buildToolbar();
    void buildTree();
    QAction *addCommand(QMenu *menu, const char *name, const QString &caption, int code,
                        const QKeySequence &shortcut = QKeySequence(), const QString &hint = QString());
    void firstShow();
    // treepane.cpp
    void treeActivated(QTreeWidgetItem *item);
    // F6: the keyboard from the tree to the window in front in the work area, and back.
    void switchPane();

    // filecommands.cpp
    bool askSaveBeforeDiscarding();
    void startNewImage();
    bool writeCurrentFile();
    // The unsaved changes a program left behind become the image being edited.
    void restoreLeftChanges();
    // programcommands.cpp
    void readFromRadio();
    void writeToRadio();
    void writeToSeveralRadios();
    void readFromSeveralRadios();
    void showProgrammingLog();
    // setupcommands.cpp
    void changeModel();
    void choosePort();
    void changeLanguage();
    void showAbout();

    WindowContext &m_context;
    ImageDocument *m_document = nullptr;
    ChildWindows *m_windows = nullptr;
    StatusPanels *m_status = nullptr;
    UndoActions *m_undo = nullptr;
    RecoveryKeeper *m_recovery = nullptr;
    RecentFilesMenu *m_recentFiles = nullptr;
    QWidget *m_treePane = nullptr;
    QTreeWidget *m_tree = nullptr;
    QToolBar *m_toolbar = nullptr;
    // The program's own help window, where no other program shows the help page.
    QPointer<TfHelp> m_help;
    // The menu commands and tool buttons by their object names (the tree takes its
    // texts from the menu's).
    QMap<QByteArray, QAction *> m_commands;
    bool m_shown = false;
    QString m_startFile;
};
