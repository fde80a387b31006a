/*
 * Exports a data file's image as CSV or JSON, to a file or to standard output, and imports CSV or
 * JSON, from a file or standard input, into a data file. Both commands share one argument parser;
 * only import accepts --replace-all. An import is planned first, its skipped CSV lines are
 * reported on stderr, and the plan is applied and saved only when usable. A failed plan therefore
 * leaves the data file untouched.
 */
#include "cli/interchangecommands.h"
#include "cli/clicommands.h"
#include "core/startup.h"
#include "image/interchange.h"
#include "image/radioimage.h"
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// Given as OUT or IN, this stands for standard output or standard input instead of a file name.
const QString StandardStream = QStringLiteral("-");

struct Arguments
{
    QString file;
    QString other;          // OUT or IN
    InterchangeFormat format = InterchangeFormat::Csv;
    bool replaceAll = false;
};

// FILE (--csv X | --json X) [--replace-all]; false after a usage message.
bool parseArguments(const QString &command, const QStringList &args, bool allowReplaceAll, Arguments *parsed)
{
    bool haveFormat = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool csv = a == QLatin1String("--csv");
        // A format option counts only once and only with a value after it, so a second --csv or
        // --json, or one at the end, is an unexpected argument.
        if ((csv || a == QLatin1String("--json")) && i + 1 < args.size() && !haveFormat) {
            parsed->format = csv ? InterchangeFormat::Csv : InterchangeFormat::Json;
            parsed->other = args[++i];
            haveFormat = true;
        } else if (a == QLatin1String("--replace-all") && allowReplaceAll) {
            parsed->replaceAll = true;
        } else if ((!a.startsWith(QLatin1String("--")) || a == StandardStream) && parsed->file.isEmpty()) {
            parsed->file = a;
        } else {
            cliError(QStringLiteral("%1: unexpected argument '%2'").arg(command, a));
            return false;
        }
    }
    if (parsed->file.isEmpty() || !haveFormat) {
        cliError(QStringLiteral("%1: give a data file and one of --csv or --json").arg(command));
        return false;
    }
    // Both checks run only after the loop, so the order of the options on the command line does
    // not matter.
    if (parsed->replaceAll && parsed->format == InterchangeFormat::Json) {
        cliError(QStringLiteral("%1: --replace-all is for --csv; a JSON object sets every channel").arg(command));
        return false;
    }
    return true;
}

QString label(const QString &path)
{
    return path == StandardStream ? QStringLiteral("standard input") : QDir::toNativeSeparators(path);
}

void report(const QString &line)
{
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

bool readInput(const QString &path, QByteArray *data)
{
    if (path == StandardStream) {
        // A QFile opened on the stdin handle reads the whole stream with readAll, with no path to
        // open.
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            cliError(QStringLiteral("cannot read standard input"));
            return false;
        }
        *data = in.readAll();
        return true;
    }
    QString error;
    if (!ReadInterchangeFile(path, data, &error)) {
        cliError(error);
        return false;
    }
    return true;
}

} // namespace

int cliExport(const CliContext &context, const QStringList &args)
{
    Arguments a;
    if (!parseArguments(QStringLiteral("export"), args, false, &a))
        return CliUsage;
    RadioImage image = StartImage();
    if (!cliLoadFile(context, a.file, image))
        return CliBadInput;
    const QByteArray data = ExportImage(image, a.format);
    if (a.other == StandardStream) {
        std::fwrite(data.constData(), 1, size_t(data.size()), stdout);
        // The fflush result is what catches a failed write to a closed pipe or a full disk, since
        // the fwrite result is not checked.
        return std::fflush(stdout) == 0 ? CliOk : CliBadInput;
    }
    QString error;
    if (!WriteInterchangeFile(a.other, data, &error)) {
        cliError(error);
        return CliBadInput;
    }
    return CliOk;
}

int cliImport(const CliContext &context, const QStringList &args)
{
    Arguments a;
    if (!parseArguments(QStringLiteral("import"), args, true, &a))
        return CliUsage;
    RadioImage image = StartImage();
    if (!cliLoadFile(context, a.file, image))
        return CliBadInput;
    QByteArray data;
    if (!readInput(a.other, &data))
        return CliBadInput;

    // The plan is read against the loaded image; nothing is changed until ApplyImport.
    const ImportPlan plan = ReadImport(image, a.format, data);
    const QString source = label(a.other);
    for (const CsvSkip &skip : plan.csv.skipped)
        report(source + QStringLiteral(": skipped ") + CsvSkipText(skip));
    // Skipped lines are reported before this check, so even a rejected import shows what it could
    // not use.
    if (!plan.usable()) {
        cliError(QStringLiteral("%1: %2; %3 is unchanged").arg(source, plan.problem(), QDir::toNativeSeparators(a.file)));
        return CliBadInput;
    }
    // The image is changed only in memory here; a failed save leaves the file as it was.
    ApplyImport(image, plan, a.replaceAll);
    if (!cliSaveFile(context, image, a.file))
        return CliBadInput;
    if (a.format == InterchangeFormat::Csv)
        report(QStringLiteral("%1: %2 channels imported, %3 lines skipped")
                   .arg(source)
                   .arg(plan.channelCount())
                   .arg(plan.csv.skipped.size()));
    else
        report(QStringLiteral("%1: imported, %2 memory channels").arg(source).arg(plan.channelCount()));
    return CliOk;
}
