#include "shell/comparecommands.h"
#include "core/appstate.h"
#include "core/langtexts.h"
#include "core/showmsg.h"
#include "editors/differenceswindow.h"
#include "editors/readdialog.h"
#include "image/datafile.h"
#include "image/imagedocument.h"
#include "shell/filedialogs.h"
#include "shell/mainwindow.h"

void CompareWithFile(TfMainFrm &window)
{
    const QString path = AskOpenDataFile(&window);
    if (path.isEmpty())
        return;
    const RadioImage &current = window.document()->image();
    RadioImage other = current;
    const DataFileResult result = ReadDataFile(path, other);
    if (!result.ok()) {
        ShowMsg(LangTexts.Confirmation, result.message(LangTexts.ModError), MsgInformation);
        return;
    }
    TfDiff differences(DiffImages(current, other), TfDiff::File, path, &window);
    differences.exec();
}

void VerifyRadio(TfMainFrm &window)
{
    const RadioImage &current = window.document()->image();
    TfReadRadio read(current, &window);
    read.compareWith(current);
    read.setLogFile(window.currentFile());
    read.exec();
    if (!read.readCompleted())
        return;
    TfDiff differences(read.differences(), TfDiff::Radio, AppState.PortName, &window);
    differences.exec();
}
