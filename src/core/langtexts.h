#pragma once
// The message texts of a language.
#include <QString>

class TLanguage
{
public:
    QString Confirmation = QStringLiteral("Confirmation");
    QString ExitProgram = QStringLiteral("Do you wish to exit program?");
    QString SaveProgram = QStringLiteral("Do you wish to save the changes?");
    QString Channel = QStringLiteral("Channel");
    QString Info = QStringLiteral(" Information");
    QString OutRange = QStringLiteral("Frequecy is Out of range.");
    QString Caution = QStringLiteral("Caution");
    QString FileExists = QStringLiteral("The File is exists,replace it?");
    QString ComError = QStringLiteral("Please check all connections and communication port settings.");
    QString ModError = QStringLiteral("Model Type Wrong.");
    QString ClearData = QStringLiteral("Do you wish to Clear Data?");
    QString Modforce = QStringLiteral("Do you wish to Force write data?");
    QString ErrRange = QStringLiteral("The frequecy number come amiss!");
    QString ReadOk = QStringLiteral("Reading Completed.");
    QString WriteOk = QStringLiteral("Writing Completed.");
    QString LPortError = QStringLiteral("Cannot Open Commcmication Port.");
    QString ImportNothing = QStringLiteral("Nothing was imported; the data are unchanged.");
    QString ExportFailed = QStringLiteral("The file was not written.");
    // %1: the date and time of the last change the copy holds.
    QString RecoveryOffer = QStringLiteral("The program was not closed normally. Restore the changes made until %1?");
    QString RecoveryDamaged = QStringLiteral("The copy of the unsaved changes could not be read and has been removed.");
    // The line after ComError when a write stopped after the radio had taken blocks of the image.
    // After the port in the status bar when its device is not there.
    QString PortAbsent = QStringLiteral("(not connected)");
    QString WritePartly = QStringLiteral("The radio now holds part of the new configuration: write it again before using the radio.");
    // %1: the help file's path.
    QString HelpMissing = QStringLiteral("Cannot open the help file %1.");
    // %1: a file of the File menu's recent files that is not there any more.
    QString RecentMissing = QStringLiteral("The file %1 is not there any more; it has been taken off the recent files.");
    // The file types of the open and save dialogs.
    QString DataFileFilter = QStringLiteral("Data File(*.dat)");
    QString PdfFileFilter = QStringLiteral("PDF File(*.pdf)");
    QString CsvFileFilter = QStringLiteral("CHIRP CSV (*.csv)");
    QString JsonFileFilter = QStringLiteral("JSON (*.json)");
    QString ImportFileFilter = QStringLiteral("CSV, JSON (*.csv *.json)");
    QString AnyFileFilter = QStringLiteral("* (*)");
};

// The texts of section "Language" of the language file, each key missing from the
// file keeping its built-in text.
TLanguage ReadMessages(const QString &languageName);

// The locale a language file (a name of SysInfo.Ini's Language list) is written for,
// such as "zh_CN" for Chinese; empty for English, the texts built into the program
// and into Qt.
QString LanguageLocale(const QString &languageName);
