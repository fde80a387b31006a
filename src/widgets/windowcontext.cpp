/*
 * Holds the run's state and the seams that windows call for messages, file and print dialogs, the
 * preview and opening URLs, each with a harmless default until the program or a test replaces it.
 * windowsLanguage and translate treat language index 0 as the built-in texts, and message, tell
 * and ask all go through the showMessage seam.
 */
#include "widgets/windowcontext.h"
#include "widgets/accessiblenames.h"
#include "widgets/translateform.h"
#include <cstdio>

namespace {

// Without a user to ask, a message is printed and a question answered No.
int printMessage(const QString &caption, const QString &text, int kind)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    // A question is answered MsgNo, so ask() returns false; any other kind is answered MsgOk.
    return kind == MsgQuestion ? MsgNo : MsgOk;
}

} // namespace

WindowContext::WindowContext(const ProgramState &state)
    : ProgramState(state),
      showMessage(printMessage),
      openDataFile([](QWidget *) { return QString(); }),
      saveDataFile([](QWidget *) { return QString(); }),
      interchangeFile([](QWidget *, bool) { return QString(); }),
      savePdfFile([](QWidget *) { return QString(); }),
      saveCsvFile([](QWidget *) { return QString(); }),
      chooseFolder([](QWidget *) { return QString(); }),
      printDialog([](QPrinter &, QWidget *, const QList<QWidget *> &) { return false; }),
      runPreview([](QDialog &) {}),
      openUrl([](const QUrl &) { return false; })
{
}

QString WindowContext::windowsLanguage() const
{
    // Index 0 is the built-in language, so a name is returned only for a later index.
    return settings.LanguageIndex > 0 ? settings.LanguageName : QString();
}

void WindowContext::translate(QWidget *window, bool translateItemLists) const
{
    if (settings.LanguageIndex > 0)
        TranslateForm(window, settings.LanguageName, translateItemLists);
    // The names a screen reader speaks follow the texts, in either language.
    nameControls(window);
}

int WindowContext::message(const QString &caption, const QString &text, int kind) const
{
    return showMessage(caption, text, kind);
}

void WindowContext::tell(const QString &text) const
{
    message(texts.Confirmation, text, MsgInformation);
}

bool WindowContext::ask(const QString &text) const
{
    // Only MsgYes counts as Yes; a seam that returns MsgNo, MsgOk or any other value makes this
    // false.
    return message(texts.Confirmation, text, MsgQuestion) == MsgYes;
}
