/*
 * Both commands compare the current image with another one and show the differences in a modal
 * window. The current image is only read, never written.
 */
#include "shell/comparecommands.h"
#include "widgets/windowcontext.h"
#include "core/langtexts.h"
#include "editors/differenceswindow.h"
#include "editors/readdialog.h"
#include "image/datafile.h"
#include "image/imagedocument.h"
#include "shell/filedialogs.h"
#include "shell/mainwindow.h"

void CompareWithFile(TfMainFrm &window)
{
    const WindowContext &context = window.context();
    const QString path = AskOpenDataFile(context, &window);
    if (path.isEmpty())
        return;
    const RadioImage &current = window.document()->image();
    // The file is read into a copy of the current image, so a failed or partial read leaves the
    // current image as it was.
    RadioImage other = current;
    const DataFileResult result = ReadDataFile(path, other);
    if (!result.ok()) {
        context.tell(result.message(context.texts.ModError));
        return;
    }
    TfDiff differences(DiffImages(current, other), TfDiff::File, path, context, &window);
    differences.exec();
}

void VerifyRadio(TfMainFrm &window)
{
    const WindowContext &context = window.context();
    const RadioImage &current = window.document()->image();
    TfReadRadio read(current, context, &window);
    read.compareWith(current);
    read.setLogFile(window.currentFile());
    read.exec();
    // A read that was cancelled or failed shows no differences window.
    if (!read.readCompleted())
        return;
    TfDiff differences(read.differences(), TfDiff::Radio, context.settings.PortName, context, &window);
    differences.exec();
}
