#pragma once
// Fixture pieces for tests that need the window program's state: settings and
// language files, and the state a run reads from them.
#include "core/apppaths.h"
#include "core/startup.h"
#include "testsupport.h"

namespace testsupport {

// A fresh program state whose settings and language files live in dir (none there
// unless the test puts them there), and a new image of the first model as the
// test's image.
inline ProgramState freshState(const QString &dir)
{
    AppPaths::setBaseDir(dir);
    testImage() = StartImage();
    return StartProgram();
}

// Settings in dir for the window program in a language (0 English, 1 Chinese), with
// COM5 the current port on device, and the shipped language files beside them.
inline bool writeWindowSettings(const QString &dir, int languageIndex, const QString &device)
{
    const QByteArray ini = "[SysInfo]\r\nCom=COM5\r\nDefaultLanguage=" + QByteArray::number(languageIndex)
                           + "\r\nLanguage=English|Chinese\r\n\r\n[Ports]\r\nCOM5=" + device.toLocal8Bit() + "\r\n";
    if (!writeFile(dir + QStringLiteral("/SysInfo.Ini"), ini))
        return false;
    for (const char *name : {"English.Ini", "Chinese.Ini"}) {
        const QString shipped = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
        if (!QFile::copy(shipped, dir + QLatin1Char('/') + QLatin1String(name)))
            return false;
    }
    return true;
}

} // namespace testsupport
