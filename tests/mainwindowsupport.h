#pragma once
// The fixture of the tests of the window program as it is put together: a program
// state of its own in a new folder, the context its windows are given (messages
// recorded and answered from a script; a test answers the dialogs it needs through
// the context's seams), and the main window over it.
#include "windowsupport.h"
#include "image/imagedocument.h"
#include "shell/childwindows.h"
#include "shell/mainwindow.h"
#include <QTest>
#include <functional>
#include <memory>

namespace testsupport {

class MainWindowTest
{
protected:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WindowContext> m_context;
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<TfMainFrm> m_window;

    // A new folder with no settings in it; a test may write them before it starts
    // the program.
    void newFolder() { m_dir = std::make_unique<QTemporaryDir>(); }
    // The program's state read from the folder, messages recorded.
    void startProgram()
    {
        if (!m_dir)
            newFolder();
        endWindow();
        m_messages.reset();
        m_context = freshContext(m_dir->path());
        m_messages = std::make_unique<MessageRecorder>(*m_context);
    }
    // The main window on the program's context, shown (and active, when asked); false
    // when it did not come up, for the caller to stop at.
    [[nodiscard]] bool showWindow(bool active = false)
    {
        if (!m_context)
            startProgram();
        endWindow();
        m_window = std::make_unique<TfMainFrm>(*m_context);
        m_window->show();
        if (active) {
            m_window->activateWindow();
            return QTest::qWaitForWindowActive(m_window.get());
        }
        return QTest::qWaitForWindowExposed(m_window.get());
    }
    void endWindow() { m_window.reset(); }
    // Everything gone again, the folder last.
    void endProgram()
    {
        endWindow();
        m_messages.reset();
        m_context.reset();
        m_dir.reset();
    }

    ImageDocument &document() const { return *m_window->document(); }
    const RadioImage &image() const { return m_window->document()->image(); }
    // The image changed from outside, as an opened file changes it.
    void change(const std::function<void(RadioImage &)> &set) { changeImage(document(), set); }
    // The title as the desktop and a screen reader get it: the mark of unsaved
    // changes in place of "[*]".
    QString shownTitle() const { return testsupport::shownTitle(m_window.get()); }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &m : m_messages->messages)
            texts << m.text;
        return texts;
    }
};

} // namespace testsupport
