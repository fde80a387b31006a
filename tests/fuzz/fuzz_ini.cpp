// The INI reader behind the settings file and the language files, fed with any bytes
// as SysInfo.Ini and as both language files (English.Ini, Chinese.Ini, GBK text) of
// one folder. Start-up reads them; the loaded values must hold together, and writing
// the settings back must keep them and every other key of the file.
#include "fuzzsupport.h"
#include "core/apppaths.h"
#include "core/inifile.h"
#include "core/langtexts.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/textcodec.h"
#include <algorithm>

namespace {

struct Message
{
    const char *key;
    QString TLanguage::*field;
};

const Message Messages[] = {
    {"Confirmation", &TLanguage::Confirmation}, {"ExitProgram", &TLanguage::ExitProgram},
    {"SaveProgram", &TLanguage::SaveProgram},   {"Channel", &TLanguage::Channel},
    {"Info", &TLanguage::Info},                 {"OutRange", &TLanguage::OutRange},
    {"Caution", &TLanguage::Caution},           {"FileExists", &TLanguage::FileExists},
    {"ComError", &TLanguage::ComError},         {"ModError", &TLanguage::ModError},
    {"ClearData", &TLanguage::ClearData},       {"Modforce", &TLanguage::Modforce},
    {"ErrRange", &TLanguage::ErrRange},         {"ReadOk", &TLanguage::ReadOk},
    {"WriteOk", &TLanguage::WriteOk},           {"LPortError", &TLanguage::LPortError},
    {"ImportNothing", &TLanguage::ImportNothing}, {"ExportFailed", &TLanguage::ExportFailed},
};

// Keys a settings save does not write: it must leave them as they were.
const std::pair<const char *, const char *> UntouchedKeys[] = {
    {"SysInfo", "Language"}, {"SysInfo", "Help"},   {"SysInfo", "English"},   {"SysInfo", "Chinese"},
    {"Ports", "COM1"},       {"Ports", "COM5"},     {"Language", "ReadOk"},   {"Language", "Info"},
};

QString settingsPath()
{
    return fuzz::scratchFile(QStringLiteral("SysInfo.Ini"));
}

QList<std::optional<QByteArray>> untouchedValues()
{
    const IniFile ini(settingsPath());
    QList<std::optional<QByteArray>> values;
    for (const auto &[section, key] : UntouchedKeys)
        values.append(ini.value(section, key));
    return values;
}

// Messages of a file that is the input: one line each, the built-in text where
// the file has no such key.
void checkMessages(const TLanguage &texts, const IniFile &file)
{
    const TLanguage builtIn;
    for (const Message &m : Messages) {
        const QString &text = texts.*m.field;
        FUZZ_CHECK(!text.contains(QLatin1Char('\n')), QLatin1String(m.key));
        if (!file.value("Language", m.key))
            FUZZ_CHECK(text == builtIn.*m.field, QLatin1String(m.key) + QStringLiteral(": ") + text);
    }
}

bool plainPort(const QString &port)
{
    return !port.isEmpty() && std::all_of(port.begin(), port.end(), [](QChar c) {
        return c > QLatin1Char(' ') && c < QChar(0x7F) && c != QLatin1Char('"') && c != QLatin1Char('\'');
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    AppPaths::setBaseDir(fuzz::scratchDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content = fuzz::input(data, size);
    for (const char *name : {"SysInfo.Ini", "English.Ini", "Chinese.Ini"})
        fuzz::writeScratch(QLatin1String(name), content);

    // Every value is one line.
    const IniFile ini(settingsPath());
    FUZZ_CHECK(ini.exists(), settingsPath());
    for (const char *section : {"SysInfo", "Language", "Ports", ""}) {
        for (const char *key : {"Com", "DefaultLanguage", "PicID", "Language", "ReadOk", "COM1", ""}) {
            const auto value = ini.value(section, key);
            FUZZ_CHECK(!value || !value->contains('\n'), QLatin1String(key));
            FUZZ_CHECK(ini.value(section, key, "\x01") == value.value_or("\x01"), QLatin1String(key));
        }
    }

    // Start-up: the settings and the messages of the language they name.
    const ProgramState state = StartProgram();
    const SysSettings &read = state.settings;
    QStringList displayNames, fileNames;
    ListLanguages(read.LanguageName, displayNames, fileNames);
    FUZZ_CHECK(fileNames.value(read.LanguageIndex) == read.LanguageName,
               QStringLiteral("language %1 is not item %2 of %3")
                   .arg(read.LanguageName).arg(read.LanguageIndex).arg(fileNames.join(QLatin1Char('|'))));
    if (QStringList{QStringLiteral("English"), QStringLiteral("Chinese"), QStringLiteral("SysInfo")}.contains(read.LanguageName))
        checkMessages(state.texts, ini);
    checkMessages(ReadMessages(QStringLiteral("English")), ini);

    // The settings written back read the same, and nothing else in the file changes.
    const QList<std::optional<QByteArray>> before = untouchedValues();
    const SysSettings held = ReadSettings();
    FUZZ_CHECK(SaveSettings(read), settingsPath());
    const SysSettings again = ReadSettings();
    FUZZ_CHECK(again.LanguageIndex == held.LanguageIndex, QString::number(again.LanguageIndex));
    FUZZ_CHECK(again.LanguageName == held.LanguageName, again.LanguageName);
    FUZZ_CHECK(again.PicID == held.PicID, QString::number(again.PicID));
    FUZZ_CHECK(again.HelpPrefix == held.HelpPrefix, again.HelpPrefix);
    if (plainPort(held.PortName))
        FUZZ_CHECK(again.PortName == held.PortName, again.PortName);
    FUZZ_CHECK(untouchedValues() == before, QStringLiteral("a key the save does not write changed"));

    for (const bool on : {true, false}) {
        FUZZ_CHECK(SaveVerifyAfterWrite(on), settingsPath());
        FUZZ_CHECK(ReadVerifyAfterWrite() == on, QString::number(on));
    }
    FUZZ_CHECK(untouchedValues() == before, QStringLiteral("a key the save does not write changed"));
    const SysSettings after = ReadSettings();
    FUZZ_CHECK(after.LanguageIndex == held.LanguageIndex && after.PicID == held.PicID,
               QStringLiteral("settings changed by another key's save"));
    return 0;
}
