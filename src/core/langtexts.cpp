/*
 * Fills a TLanguage from the "Language" section of a language file and maps a language name to its
 * locale. Each field starts with its built-in text and is replaced only by a key the file has.
 */
#include "core/langtexts.h"
#include "core/apppaths.h"
#include "core/inifile.h"
#include "core/textcodec.h"

TLanguage ReadMessages(const QString &languageName)
{
    // Reads <dataDir><languageName>.Ini as AppPaths::languageFile builds it.
    const IniFile ini(AppPaths::languageFile(languageName));
    // When the key is missing, field is left untouched and keeps TLanguage's built-in text; a key
    // that is present goes through decodeText.
    const auto load = [&ini](const char *key, QString &field) {
        if (const auto text = ini.value("Language", key))
            field = decodeText(*text);
    };
    TLanguage t;   // a key the file lacks gives the built-in text, not the previous language's
    load("Confirmation", t.Confirmation);
    load("ExitProgram", t.ExitProgram);
    load("SaveProgram", t.SaveProgram);
    load("Channel", t.Channel);
    load("Info", t.Info);
    load("OutRange", t.OutRange);
    load("Caution", t.Caution);
    load("FileExists", t.FileExists);
    load("ComError", t.ComError);
    load("ModError", t.ModError);
    load("ClearData", t.ClearData);
    load("Modforce", t.Modforce);
    load("ErrRange", t.ErrRange);
    load("ReadOk", t.ReadOk);
    load("WriteOk", t.WriteOk);
    load("LPortError", t.LPortError);
    load("ImportNothing", t.ImportNothing);
    load("ExportFailed", t.ExportFailed);
    load("RecoveryOffer", t.RecoveryOffer);
    load("RecoveryDamaged", t.RecoveryDamaged);
    load("WritePartly", t.WritePartly);
    load("PortAbsent", t.PortAbsent);
    load("HelpMissing", t.HelpMissing);
    load("RecentMissing", t.RecentMissing);
    load("DataFileFilter", t.DataFileFilter);
    load("PdfFileFilter", t.PdfFileFilter);
    load("CsvFileFilter", t.CsvFileFilter);
    load("JsonFileFilter", t.JsonFileFilter);
    load("ImportFileFilter", t.ImportFileFilter);
    load("AnyFileFilter", t.AnyFileFilter);
    return t;
}

QString LanguageLocale(const QString &languageName)
{
    // Only "Chinese", in any letter case such as "chinese", gives zh_CN; every other name gives an
    // empty string.
    if (languageName.compare(QLatin1String("Chinese"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("zh_CN");
    return QString();
}
