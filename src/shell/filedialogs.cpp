/*
 * Wraps the context's file dialogs: the save dialogs for data files and PDF reports add a default
 * suffix to a name typed without one, while import and export share one interchange dialog told
 * apart by its flag.
 */
#include "shell/filedialogs.h"
#include "widgets/windowcontext.h"
#include <QFileInfo>

namespace {

QString withExtension(const QString &path, const char *extension)
{
    // An empty path from a cancel stays empty. With ".dat", "radio" becomes "radio.dat", while
    // "radio.img" keeps its own suffix.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1String(extension);
}

} // namespace

QString AskOpenDataFile(const WindowContext &context, QWidget *parent)
{
    return context.openDataFile(parent);
}

QString AskSaveDataFile(const WindowContext &context, QWidget *parent)
{
    return withExtension(context.saveDataFile(parent), ".dat");
}

QString AskImportFile(const WindowContext &context, QWidget *parent)
{
    return context.interchangeFile(parent, false);
}

QString AskExportFile(const WindowContext &context, QWidget *parent)
{
    return context.interchangeFile(parent, true);
}

QString AskSavePdfFile(const WindowContext &context, QWidget *parent)
{
    return withExtension(context.savePdfFile(parent), ".pdf");
}
