#pragma once
// The multiple-document main window: menu, toolbar, navigation tree, status bar,
// the command dispatcher and the routines that keep the editor windows in step.
#include "image/image.h"
#include "widgets/childform.h"
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>

class ImageDocument;
class RecoveryKeeper;
class TfHelp;
class UndoActions;
class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Command codes carried by the menu items, tool buttons and tree nodes.
namespace cmd {
enum Code {
    New = 1, Open = 2, Save = 3, SaveAs = 4, Print = 5, PrintPreview = 6, Exit = 7,
    BatchEdit = 9, FreqChannel = 10, MemoryChannel = 11, ChannelEdit = 12, FmInformation = 13,
    VoxFunction = 14, OptionalFunction = 15, RadioInformation = 16, KeyFunction = 17,
    ScanInformation = 19, ReadFromRadio = 20, WriteToRadio = 21, ModelInformation = 30,
    CommunicationPort = 31, LanguageSetup = 32, TreeView = 40, Toolbar = 41, StatusBar = 42,
    HelpTopics = 60, About = 61, ImportChannels = 70, ExportChannels = 71, CompareWithFile = 72, VerifyRadio = 22,
    Undo = 80, Redo = 81, WriteToSeveralRadios = 23,
};
}

class TfMainFrm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfMainFrm(QWidget *parent = nullptr);
    ~TfMainFrm() override;

    // A window class opened by a command code: created on demand, one instance, a
    // view of the image document it is given.
    using ChildFactory = std::function<QWidget *(ImageDocument &)>;
    static void RegisterChildWindow(int code, ChildFactory create);
    // A new instance of a registered window class outside the main window, for a
    // caller that uses it briefly and deletes it; null when none is registered.
    static QWidget *CreateChildWindow(int code, ImageDocument &document);

    // Every change to the current image goes through the document.
    ImageDocument *document() const { return m_document; }

    void ExecCommand(int code);
    void RefreshViews(int kind);
    void ChannelChanged(int kind);
    void UpdateStatus();
    QWidget *ShowChild(int code);
    QWidget *child(int code) const;
    void CloseChildren();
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

    const QString &currentFile() const;
    RecoveryKeeper *recovery() const { return m_recovery; }
    QLabel *statusPanel(int i) const;
    QTreeWidget *tree() const { return m_tree; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    void buildToolbar();
    void buildTree();
    void buildStatusBar();
    void keepInWorkArea(QMdiSubWindow *sub);
    QAction *addCommand(QMenu *menu, const char *name, const QString &caption, int code,
                        const QKeySequence &shortcut = QKeySequence(), const QString &hint = QString());
    void firstShow();
    bool askSaveBeforeDiscarding();
    void startNewImage();
    bool writeCurrentFile();
    // A completed read: the radio's memory becomes the image (backed up as it came).
    void takeReadImage(const RadioImage &image);
    // A new image from outside, belonging to fileName (empty: to no file): every
    // window opens anew on it.
    void startImage(const RadioImage &image, const QString &fileName, bool modified);
    // The unsaved changes a program left behind become the image being edited.
    void restoreLeftChanges();
    void changeModel();
    void changeLanguage();
    void showHelp();
    void treeActivated(QTreeWidgetItem *item);
    ChildForm *childForm(int code) const;
    // What the document says has changed, passed on to the windows that show it;
    // the window a change came from shows it already.
    void channelEdited(int n, QObject *origin);
    void channelsEdited(QObject *origin);
    void settingsEdited(QObject *origin);
    void imageReplaced();

    ImageDocument *m_document = nullptr;
    UndoActions *m_undo = nullptr;
    RecoveryKeeper *m_recovery = nullptr;
    QMdiArea *m_mdi = nullptr;
    QWidget *m_treePane = nullptr;
    QTreeWidget *m_tree = nullptr;
    QToolBar *m_toolbar = nullptr;
    QTimer *m_clock = nullptr;
    QLabel *lCom = nullptr;
    QList<QLabel *> m_panels;
    QAction *m_toolbarToggle = nullptr;
    QAction *m_statusToggle = nullptr;
    QMap<int, QPointer<QWidget>> m_children;
    // The program's own help window, where no other program shows the help page.
    QPointer<TfHelp> m_help;
    // The menu commands and tool buttons by their object names (the tree takes its
    // texts from the menu's).
    QMap<QByteArray, QAction *> m_commands;
    bool m_shown = false;
    QString m_startFile;
};
