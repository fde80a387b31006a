#pragma once
// What the window program hands each of its windows: the state of the run (the
// user's settings with the chosen port and language, the message texts of that
// language, the program's folder, product name and version), and the seams through
// which a window reaches beyond itself: message boxes, the file and print dialogs,
// the run of the report preview and the system's opener of files and web pages.
//
// There is one context for a run, made by the program and given to every window it
// makes; the windows keep a reference. The program puts the real message box and
// dialogs into the seams; a test gives its windows a context whose seams it scripts.
#include "core/startup.h"
#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QPrinter;
class QUrl;
class QWidget;

enum MsgKind { MsgInformation = 1, MsgQuestion = 2 };
enum MsgResult { MsgOk = 1, MsgYes = 6, MsgNo = 7 };

class WindowContext : public ProgramState
{
public:
    explicit WindowContext(const ProgramState &state = ProgramState());
    WindowContext(const WindowContext &) = delete;
    WindowContext &operator=(const WindowContext &) = delete;

    // The language file the windows take their texts from; empty while they show
    // their built-in texts (the first language of the list).
    QString windowsLanguage() const;
    // Gives a window the texts of the windows' language, if they are translated, and
    // its controls the names a screen reader speaks in that language.
    void translate(QWidget *window, bool translateItemLists) const;

    // Kind 1: information with OK, returns MsgOk. Kind 2: Yes/No question, returns
    // MsgYes or MsgNo.
    int message(const QString &caption, const QString &text, int kind) const;
    // Information captioned "Confirmation" in the windows' language.
    void tell(const QString &text) const;
    // A Yes/No question captioned "Confirmation"; true for Yes.
    bool ask(const QString &text) const;

    // The seams. Until the program or a test fills them, a message is printed and a
    // question answered No, the file and print dialogs are cancelled, the preview
    // closes at once and nothing opens a file.
    using MessageSeam = std::function<int(const QString &caption, const QString &text, int kind)>;
    // A file dialog: the chosen path, or an empty text when the user cancelled.
    using FileSeam = std::function<QString(QWidget *parent)>;
    // The dialog for channel lists and configurations of other programs; save: the
    // export's, else the import's.
    using InterchangeSeam = std::function<QString(QWidget *parent, bool save)>;
    // The print dialog for printer, with optionTabs as tabs of its own (they stay the
    // caller's); true when the user chose to print.
    using PrintSeam = std::function<bool(QPrinter &printer, QWidget *parent, const QList<QWidget *> &optionTabs)>;
    // Shows the preview window modally and returns when it is closed.
    using PreviewSeam = std::function<void(QDialog &preview)>;
    // Hands a file or a web page to the program the system has for it; true when one
    // took it.
    using UrlSeam = std::function<bool(const QUrl &url)>;

    MessageSeam showMessage;
    FileSeam openDataFile;
    FileSeam saveDataFile;
    InterchangeSeam interchangeFile;
    FileSeam savePdfFile;
    // A CSV file to write (the system's dialog asks before one is replaced), and a
    // folder to put files in.
    FileSeam saveCsvFile;
    FileSeam chooseFolder;
    PrintSeam printDialog;
    PreviewSeam runPreview;
    UrlSeam openUrl;
};
