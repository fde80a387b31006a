#pragma once
// Where the help page tells of a window: the anchor of its section, by the window's
// object name (a message box: the part on what the messages mean); empty for a window
// the page has no section of its own for. F1 anywhere in the program asks for the
// section of the window in front.
#include <QObject>
#include <QString>
#include <functional>

class QMdiArea;
class QWidget;

QString HelpSectionOf(const QWidget *window);

class HelpKey : public QObject
{
    Q_OBJECT
public:
    // Watches the keys of the whole program; F1 calls show with the section of the
    // dialog in front, else of the active window, in the main window of its active
    // child window (none: of the main window).
    HelpKey(QWidget *mainWindow, const QMdiArea *area, std::function<void(const QString &)> show);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const QWidget *windowInFront() const;

    QWidget *m_mainWindow;
    const QMdiArea *m_area;
    std::function<void(const QString &)> m_show;
};
