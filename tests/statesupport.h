#pragma once
// Fixture pieces for tests that need the window program's state: settings and
// language files, the program-wide objects, the message seam.
#include "core/apppaths.h"
#include "core/appstate.h"
#include "core/showmsg.h"
#include "core/startup.h"
#include "testsupport.h"

namespace testsupport {

// A fresh program state whose settings and language files live in dir (none there
// unless the test puts them there), and a new image of the first model as the
// test's image.
inline void freshState(const QString &dir)
{
    AppPaths::setBaseDir(dir);
    CreateDataModule();
    testImage() = StartImage();
}

// Records every message and answers from a script (default: OK / No).
struct MessageRecorder
{
    struct Message
    {
        QString caption, text;
        int kind;
    };
    QList<Message> messages;
    QList<int> answers;

    MessageRecorder()
    {
        SetMsgHandler([this](const QString &caption, const QString &text, int kind) {
            messages.append({caption, text, kind});
            if (!answers.isEmpty())
                return answers.takeFirst();
            return kind == MsgQuestion ? int(MsgNo) : int(MsgOk);
        });
    }
    ~MessageRecorder() { SetMsgHandler(nullptr); }
};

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
