/*
 * Mirrors the recent-files list of the settings file as numbered actions above a separator placed
 * before a given action. Each change, add() or a chosen file that has gone, writes the settings
 * list first and then rebuilds the actions from it; the menu rebuilds them again whenever it is
 * about to show.
 */
#include "shell/recentfilesmenu.h"
#include "core/langtexts.h"
#include "core/settings.h"
#include "widgets/windowcontext.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

RecentFilesMenu::RecentFilesMenu(QMenu *menu, QAction *before, const WindowContext &context,
                                 std::function<void(const QString &)> open)
    : QObject(menu), m_menu(menu), m_before(before), m_context(context), m_open(std::move(open))
{
    m_separator = new QAction(this);
    m_separator->setSeparator(true);
    m_menu->insertAction(m_before, m_separator);
    // Another program may have opened files since.
    connect(m_menu, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
    refresh();
}

void RecentFilesMenu::add(const QString &file)
{
    SaveRecentFiles(WithRecentFile(ReadRecentFiles(), QFileInfo(file).absoluteFilePath()));
    refresh();
}

void RecentFilesMenu::refresh()
{
    // The item being picked may be among them: it goes once its signal is through.
    for (QAction *item : std::as_const(m_items)) {
        m_menu->removeAction(item);
        item->deleteLater();
    }
    m_items.clear();
    const QStringList files = ReadRecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString &file = files.at(i);
        // An & of the name is shown, not taken as a mnemonic.
        QString shown = QDir::toNativeSeparators(file);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The number is the mnemonic, so the third file reads "&3 name"; the lambda keeps the raw
        // path, not the shown text.
        auto *item = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown), this);
        item->setObjectName(QStringLiteral("nRecent%1").arg(i + 1));
        item->setStatusTip(QDir::toNativeSeparators(file));
        connect(item, &QAction::triggered, this, [this, file] { choose(file); });
        m_menu->insertAction(m_separator, item);
        m_items.append(item);
    }
    // An empty list hides the separator too, so no stray line is shown.
    m_separator->setVisible(!files.isEmpty());
}

void RecentFilesMenu::choose(const QString &file)
{
    // A missing file is dropped from the stored list and is never passed to the open callback.
    if (!QFileInfo::exists(file)) {
        QStringList files = ReadRecentFiles();
        files.removeAll(file);
        SaveRecentFiles(files);
        refresh();
        m_context.tell(m_context.texts.RecentMissing.arg(QDir::toNativeSeparators(file)));
        return;
    }
    m_open(file);
}
