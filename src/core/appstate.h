#pragma once
// The window program's state: the chosen port and language, and the other settings
// of the run. Each program-wide object exists once and is reached through this
// header; the command-line tool needs none of it.
#include <QString>

class TALL
{
public:
    QString LanguageName;
    int LanguageIndex = 0;
    QString PortName;
    QString AppDir;
    QString ProductName;
    QString VersionText;
    int PicID = 0;
    QString HelpPrefix;
    bool SerialEditable = false;
};

extern TALL AppState;
