/*
 * Works out once where the settings file, the language and help files, the backups, the recovery
 * copies and the programming log lie, and hands those paths out. decide picks the layout: the
 * portable one when the executable's folder holds SysInfo.Ini or share/ze4k lacks one, otherwise
 * the installed one that splits read-only and per-user files. locations keeps the result in one
 * static that every getter reads and setBaseDir overwrites. settingsFile seeds the user's settings
 * file from the shipped copy on its first call in the installed layout.
 */
#include "core/apppaths.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct Locations
{
    QString dataDir;        // ends with '/'
    QString settingsFile;
    QString shippedSettings; // copy to seed the settings file from, when installed
    QString backupDir;       // ends with '/'
    QString recoveryDir;     // ends with '/'
    QString programmingLog;
};

const char SettingsName[] = "SysInfo.Ini";
const char BackupFolder[] = "backups/";
const char RecoveryFolder[] = "recovery/";
const char LogName[] = "programming-log.csv";

QString withSlash(const QString &dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

Locations portable(const QString &dir)
{
    // cleanPath drops a trailing separator, so withSlash adds exactly one: "/tmp/x/" becomes
    // "/tmp/x", then "/tmp/x/".
    const QString d = withSlash(QDir::cleanPath(dir));
    return {d, d + QLatin1String(SettingsName), QString(), d + QLatin1String(BackupFolder),
            d + QLatin1String(RecoveryFolder), d + QLatin1String(LogName)};
}

Locations decide()
{
    // applicationDirPath needs an application object; without one the current directory stands in
    // for the executable's folder.
    const QString exeDir = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : QDir::currentPath();
    const QString shareDir = QDir::cleanPath(exeDir + QLatin1String("/../share/ze4k"));
    // For /usr/bin/ze4k with /usr/share/ze4k/SysInfo.Ini and no /usr/bin/SysInfo.Ini, the layout
    // is the installed one; a SysInfo.Ini beside the executable always gives the portable one.
    const bool installed = !QFileInfo::exists(exeDir + QLatin1Char('/') + QLatin1String(SettingsName))
                           && QFileInfo::exists(shareDir + QLatin1Char('/') + QLatin1String(SettingsName));
    if (!installed)
        return portable(exeDir);
    const QString configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                              + QLatin1String("/ze4k");
    const QString userDataDir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                + QLatin1String("/ze4k/");
    // Only this layout sets shippedSettings, and settingsFile seeds only when it is set.
    return {withSlash(shareDir), configDir + QLatin1Char('/') + QLatin1String(SettingsName),
            withSlash(shareDir) + QLatin1String(SettingsName), userDataDir + QLatin1String(BackupFolder),
            userDataDir + QLatin1String(RecoveryFolder), userDataDir + QLatin1String(LogName)};
}

Locations &locations()
{
    // Filled by decide on the first call of any getter; the reference lets setBaseDir replace it
    // for every later call.
    static Locations where = decide();
    return where;
}

} // namespace

namespace AppPaths {

QString appDir()
{
    return locations().dataDir;
}

QString settingsFile()
{
    Locations &where = locations();
    // A settings file the user already has is never replaced; mkpath comes first because the
    // configuration folder may not exist yet.
    if (!where.shippedSettings.isEmpty() && !QFileInfo::exists(where.settingsFile)) {
        QDir().mkpath(QFileInfo(where.settingsFile).absolutePath());
        QFile::copy(where.shippedSettings, where.settingsFile);
        QFile::setPermissions(where.settingsFile, QFile::ReadOwner | QFile::WriteOwner
                                                      | QFile::ReadGroup | QFile::ReadOther);
    }
    return where.settingsFile;
}

QString languageFile(const QString &languageName)
{
    // "Chinese" gives <dataDir>Chinese.Ini.
    return appDir() + languageName + QLatin1String(".Ini");
}

QString helpFile(const QString &helpPrefix, const QString &languageName)
{
    // Prefix "Help" and language "English" give <dataDir>Help_English.html.
    return appDir() + helpPrefix + QLatin1Char('_') + languageName + QLatin1String(".html");
}

QString backupDir()
{
    return locations().backupDir;
}

QString recoveryDir()
{
    return locations().recoveryDir;
}

QString programmingLog()
{
    return locations().programmingLog;
}

void setBaseDir(const QString &dir)
{
    // The portable layout has no shipped copy, so settingsFile no longer seeds.
    locations() = portable(dir);
}

} // namespace AppPaths
