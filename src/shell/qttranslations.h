#pragma once
// Qt's own texts (the buttons of message boxes, the file and print dialogs) in the
// language of the program's windows, from the translations that come with Qt
// (Debian: qt6-translations-l10n).
#include <QString>

// Puts the Qt translations of a language (a language file's name) in place of those
// loaded before; a language Qt is written in removes them. False when the language
// needs translations that are not installed: Qt's texts then stay English.
bool LoadQtTranslations(const QString &languageName);
