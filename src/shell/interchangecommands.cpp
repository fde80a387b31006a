/*
 * The main window's Import and Export commands. Import asks for a file, reads it, and builds a
 * plan against the current image. An unusable plan is reported; otherwise the preview dialog is
 * shown and, on Ok, the plan is applied as one named edit. Export writes the current image in the
 * format the path chooses.
 */
#include "shell/interchangecommands.h"
#include "widgets/windowcontext.h"
#include "image/imagedocument.h"
#include "core/langtexts.h"
#include "image/interchange.h"
#include "shell/childwindows.h"
#include "shell/filedialogs.h"
#include "shell/importreport.h"
#include "shell/mainwindow.h"
#include <QDir>
#include <QFileInfo>

namespace {

// The first reasons are enough to tell what is wrong with a file.
constexpr int ReasonsShown = 10;

void tellNothingImported(const WindowContext &context, const QString &path, const ImportPlan &plan)
{
    // The first line says nothing came in and the second names the file and the plan's problem. Up
    // to ten skipped lines follow, one per line.
    QStringList lines{context.texts.ImportNothing, QDir::toNativeSeparators(path) + QStringLiteral(": ") + plan.problem()};
    for (int i = 0; i < plan.csv.skipped.size() && i < ReasonsShown; ++i)
        lines << CsvSkipText(plan.csv.skipped.at(i));
    context.tell(lines.join(QLatin1Char('\n')));
}

} // namespace

void ImportChannels(TfMainFrm &window)
{
    const WindowContext &context = window.context();
    const QString path = AskImportFile(context, &window);
    if (path.isEmpty())
        return;
    QByteArray data;
    QString error;
    if (!ReadInterchangeFile(path, &data, &error)) {
        context.tell(context.texts.ImportNothing + QLatin1Char('\n') + error);
        return;
    }
    ImageDocument &document = *window.document();
    // The format is judged from the path and the bytes together.
    const ImportPlan plan = ReadImport(document.image(), FormatOfFile(path, data), data);
    if (!plan.usable()) {
        tellNothingImported(context, path, plan);
        return;
    }
    TfImportReport report(plan, document.image(), path, context, &window);
    if (report.exec() != QDialog::Accepted)
        return;
    const auto apply = [&plan, &report](RadioImage &image) { ApplyImport(image, plan, report.clearOthers()); };
    // A CSV plan goes through changeChannels, and the child windows stay open. Other formats take
    // the reopening below.
    if (plan.format == InterchangeFormat::Csv) {
        document.changeChannels(EditName::of(EditName::Import), apply);
        return;
    }
    // Settings and FM channels changed too: every window opens anew, as after Open.
    window.windows().openAnew([&] { document.changeAll(EditName::of(EditName::Import), apply); });
}

void ExportChannels(TfMainFrm &window)
{
    const WindowContext &context = window.context();
    const QString path = AskExportFile(context, &window);
    if (path.isEmpty())
        return;
    // An existing file is overwritten only after the user agrees.
    if (QFileInfo::exists(path) && !context.ask(context.texts.FileExists))
        return;
    QString error;
    if (!WriteInterchangeFile(path, ExportImage(window.document()->image(), FormatOfFile(path)), &error))
        context.tell(context.texts.ExportFailed + QLatin1Char('\n') + error);
}
