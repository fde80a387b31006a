#pragma once
// Where the help page tells of a window: the anchor of its section, by the window's
// object name (a message box: the part on what the messages mean); empty for a window
// the page has no section of its own for. F1 anywhere in the program asks for the
// section of the window in front.
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

QString HelpSectionOf(const QWidget *window);

class HelpKey : public QObject
{
    Q_OBJECT
public:
    // Watches the keys of the whole program; F1 calls show with the section of the
    // window the key was typed in: a dialog, a message, a child window of the main
    // window, or the main window itself (its tree, its tool bar).
    HelpKey(QWidget *mainWindow, std::function<void(const QString &)> show);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const QWidget *windowOf(const QWidget *control) const;

    QWidget *m_mainWindow;
    std::function<void(const QString &)> m_show;
};
