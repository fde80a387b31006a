#pragma once
// Start-up: the window program's state for a run, and the image every program starts
// from.
#include "core/langtexts.h"
#include "core/settings.h"
#include "image/models.h"   // StartImage
#include "image/radioimage.h"

// The window program's state for a run: the user's settings (the chosen port, the
// language and its place in the list, the help file's prefix), the message texts of
// that language, the folder of the language and help files, and the product name and
// version the windows show. The window program hands it to its windows in their
// context; the command-line tool reads what it needs of it into its own.
struct ProgramState
{
    SysSettings settings;
    TLanguage texts;
    QString appDir;
    QString productName;
    QString versionText;
    bool serialEditable = true;
};

// Reads the settings file and the message texts of its language.
ProgramState StartProgram();
