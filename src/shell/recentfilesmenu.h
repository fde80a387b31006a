#pragma once
// The File menu's list of the data files last opened or saved: "&1 file" to "&8 file",
// newest first, above Exit. The list lives in the settings file, so that every run
// (and a second program beside this one) sees the same. A file that is no longer
// there is taken off the list with a message naming it.
#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class WindowContext;

class RecentFilesMenu : public QObject
{
    Q_OBJECT
public:
    // The items go into menu before the action before; open opens a file as Open does.
    RecentFilesMenu(QMenu *menu, QAction *before, const WindowContext &context,
                    std::function<void(const QString &)> open);

    // A file was opened or saved: it goes to the top of the list.
    void add(const QString &file);
    // The items as the settings file lists them now.
    void refresh();
    QList<QAction *> items() const { return m_items; }

private:
    void choose(const QString &file);

    QMenu *m_menu;
    QAction *m_before;
    const WindowContext &m_context;
    std::function<void(const QString &)> m_open;
    QList<QAction *> m_items;
    QAction *m_separator = nullptr;
};
