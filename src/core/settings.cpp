#include "core/settings.h"
#include "core/apppaths.h"
#include "core/inifile.h"
#include "core/textcodec.h"

namespace {

const QByteArray Section = "SysInfo";
// "中文|英文" in GBK: the default display names of the two languages.
const QByteArray DefaultDisplayNames = "\xD6\xD0\xCE\xC4|\xD3\xA2\xCE\xC4";

bool toInt32(const QByteArray &text, int *value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (ok)
        *value = v;
    return ok;
}

// PicID is kept as value + 1 and written back as value - 1; wrap like a 32-bit
// register so that every stored number survives the round trip.
int wrapAdd(int value, int delta)
{
    return int(quint32(value) + quint32(delta));
}

// Takes element number index (from 0) of a "|"-separated list the way the radio
// software always has: an index past the end or below 0 gives an empty name.
QString pickElement(QString rest, int index)
{
    QString element;
    for (int i = 0; i <= index; ++i) {
        // Once the list is used up every further element is empty: stop there
        // rather than count up to an index as large as INT_MAX.
        if (rest.isEmpty())
            return QString();
        const int bar = rest.indexOf(QLatin1Char('|'));
        if (bar >= 0) {
            element = rest.left(bar);
            rest.remove(0, bar + 1);
        } else {
            element = rest;
            rest.clear();
        }
    }
    return element;
}

} // namespace

QStringList splitLanguageList(const QString &value)
{
    QStringList pieces;
    QString rest = value;
    int bar;
    while ((bar = rest.indexOf(QLatin1Char('|'))) >= 0) {
        pieces.append(rest.left(bar));
        rest.remove(0, bar + 1);
    }
    if (!rest.isEmpty())
        pieces.append(rest);
    return pieces;
}

SysSettings ReadSettings()
{
    SysSettings settings;
    const IniFile ini(AppPaths::settingsFile());
    settings.PortName = decodeText(ini.value(Section, "Com", "Com1"));
    const QByteArray defaultLanguage = ini.value(Section, "DefaultLanguage", "0");
    settings.HelpPrefix = decodeText(ini.value(Section, "Help", "QX"));
    if (!toInt32(defaultLanguage, &settings.LanguageIndex))
        settings.LanguageIndex = 0;
    int picId = 0;
    settings.PicID = toInt32(ini.value(Section, "PicID", "0"), &picId) ? wrapAdd(picId, 1) : 1;
    const QString languages = decodeText(ini.value(Section, "Language", "Chinese|English"));
    settings.LanguageName = pickElement(languages, settings.LanguageIndex);
    return settings;
}

bool SaveSettings(const SysSettings &settings)
{
    IniFile ini(AppPaths::settingsFile());
    ini.setValue(Section, "Com", encodeText(settings.PortName));
    ini.setValue(Section, "DefaultLanguage", QByteArray::number(settings.LanguageIndex));
    ini.setValue(Section, "PicID", QByteArray::number(wrapAdd(settings.PicID, -1)));
    return ini.save();
}

bool SavePortName(const QString &portName)
{
    IniFile ini(AppPaths::settingsFile());
    ini.setValue(Section, "Com", encodeText(portName));
    return ini.save();
}

bool SaveLanguageIndex(int languageIndex)
{
    IniFile ini(AppPaths::settingsFile());
    ini.setValue(Section, "DefaultLanguage", QByteArray::number(languageIndex));
    return ini.save();
}

bool ReadVerifyAfterWrite()
{
    return IniFile(AppPaths::settingsFile()).value(Section, "VerifyAfterWrite", "0").trimmed() == "1";
}

bool SaveVerifyAfterWrite(bool on)
{
    IniFile ini(AppPaths::settingsFile());
    ini.setValue(Section, "VerifyAfterWrite", on ? "1" : "0");
    return ini.save();
}

QStringList ReadTickedPorts(const QByteArray &key)
{
    return splitLanguageList(decodeText(IniFile(AppPaths::settingsFile()).value(Section, key, QByteArray()).trimmed()));
}

bool SaveTickedPorts(const QByteArray &key, const QStringList &ports)
{
    IniFile ini(AppPaths::settingsFile());
    ini.setValue(Section, key, encodeText(ports.join(QLatin1Char('|'))));
    return ini.save();
}

QString ReadSeveralReadFolder()
{
    return QString::fromUtf8(IniFile(AppPaths::settingsFile()).value(Section, "SeveralReadFolder", QByteArray()));
}

bool SaveSeveralReadFolder(const QString &folder)
{
    // A line break would end the line early.
    if (folder.contains(QLatin1Char('\n')) || folder.contains(QLatin1Char('\r')))
        return false;
    IniFile ini(AppPaths::settingsFile());
    ini.setValue(Section, "SeveralReadFolder", folder.toUtf8());
    return ini.save();
}

namespace {

QByteArray recentKey(int i)
{
    return "Recent" + QByteArray::number(i + 1);
}

} // namespace

QStringList ReadRecentFiles()
{
    const IniFile ini(AppPaths::settingsFile());
    QStringList files;
    for (int i = 0; i < RecentFilesKept; ++i) {
        const QString file = QString::fromUtf8(ini.value(Section, recentKey(i), QByteArray()).trimmed());
        if (!file.isEmpty() && !files.contains(file))
            files.append(file);
    }
    return files;
}

bool SaveRecentFiles(const QStringList &files)
{
    // A line break would end the line early: such a name is not kept.
    QStringList kept;
    for (const QString &file : files) {
        if (!file.isEmpty() && !file.contains(QLatin1Char('\n')) && !file.contains(QLatin1Char('\r')))
            kept.append(file);
    }
    IniFile ini(AppPaths::settingsFile());
    for (int i = 0; i < RecentFilesKept; ++i) {
        // Lines the list no longer fills are emptied, never added.
        if (i < kept.size())
            ini.setValue(Section, recentKey(i), kept.at(i).toUtf8());
        else if (ini.value(Section, recentKey(i)))
            ini.setValue(Section, recentKey(i), QByteArray());
    }
    return ini.save();
}

QStringList WithRecentFile(QStringList files, const QString &file)
{
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > RecentFilesKept)
        files.removeLast();
    return files;
}

void ListLanguages(const QString &languageName, QStringList &displayNames, QStringList &fileNames)
{
    const IniFile ini(AppPaths::settingsFile());
    fileNames.append(splitLanguageList(decodeText(ini.value(Section, "Language", "Chinese|English"))));
    const QByteArray displayKey = encodeText(languageName);
    displayNames.append(splitLanguageList(decodeText(ini.value(Section, displayKey, DefaultDisplayNames))));
}
