#pragma once
// The user's settings file (port, language, help prefix, language list).
#include <QStringList>

// What the settings file holds for a run.
struct SysSettings
{
    QString PortName;
    int LanguageIndex = 0;
    QString LanguageName;
    QString HelpPrefix;
    int PicID = 1;
};

// Reads "Com", "DefaultLanguage", "Help", "PicID" and "Language"; defaults for what
// is missing.
SysSettings ReadSettings();
// Writes "Com", "DefaultLanguage" and "PicID" back; every other line stays. False
// when the file cannot be written (the caller does not report it).
bool SaveSettings(const SysSettings &settings);
// "Com" alone, and "DefaultLanguage" alone: saved as the user chooses them, so that a
// run that does not end normally keeps them too; every other line stays. False when
// the file cannot be written.
bool SavePortName(const QString &portName);
bool SaveLanguageIndex(int languageIndex);
// "VerifyAfterWrite": whether the write dialog reads the radio back after a write and
// shows what differs. Saving rewrites that one line of the file; false when the file
// cannot be written.
bool ReadVerifyAfterWrite();
bool SaveVerifyAfterWrite(bool on);
// The ports a several-radio window had ticked, kept under key as "COM5|COM6" (every
// other line of the file stays); none when the key is missing.
QStringList ReadTickedPorts(const QByteArray &key);
bool SaveTickedPorts(const QByteArray &key, const QStringList &ports);
// "SeveralReadFolder": the folder the radios were last read into, kept in UTF-8 so
// that any folder name survives; empty when none was.
QString ReadSeveralReadFolder();
bool SaveSeveralReadFolder(const QString &folder);

// The data files last opened or saved, newest first: "Recent1" to "Recent8", in UTF-8
// so that any file name survives (every other line of the file stays). Empty and
// repeated entries are left out.
constexpr int RecentFilesKept = 8;
QStringList ReadRecentFiles();
bool SaveRecentFiles(const QStringList &files);
// files with file first and only there, cut to RecentFilesKept.
QStringList WithRecentFile(QStringList files, const QString &file);

// The languages on offer: display names in the language languageName (the one in
// use), and file base names.
void ListLanguages(const QString &languageName, QStringList &displayNames, QStringList &fileNames);

// The list keys hold texts separated by "|"; a trailing "|" adds nothing.
QStringList splitLanguageList(const QString &value);
