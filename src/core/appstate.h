#pragma once
// The window program's state: its one current image, the chosen port and language,
// and the other settings of the run. Each program-wide object exists once and is
// reached through this header; the command-line tool and the tests work on images
// of their own and need none of it.
#include "image/radioimage.h"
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
    // The current image with its model and band; the main window's image document
    // edits it and keeps its modified flag and current channel.
    RadioImage Image;
};

extern TALL AppState;
