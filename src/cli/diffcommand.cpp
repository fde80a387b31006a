// ze4k-cli diff: what differs between two data files, in the terms of ze4k-cli set.
// The exit status is that of diff(1): 0 the same, 1 different, 2 trouble.
#include "cli/clicommands.h"
#include "core/startup.h"
#include "image/imagediff.h"
#include "image/radioimage.h"
#include <QJsonDocument>
#include <cstdio>

int cliDiff(const CliContext &context, const QStringList &args)
{
    QStringList files;
    bool json = false;
    for (const QString &a : args) {
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (!a.startsWith(QLatin1String("--")) && files.size() < 2) {
            files << a;
        } else {
            cliError(QStringLiteral("diff: unexpected argument '%1'").arg(a));
            return CliUsage;
        }
    }
    if (files.size() != 2) {
        cliError(QStringLiteral("diff: two files are needed"));
        return CliUsage;
    }
    RadioImage a = StartImage(), b = StartImage();
    // A file that will not load gives CliTrouble, which main returns as the usage status without
    // printing the usage text.
    if (!cliLoadFile(context, files[0], a) || !cliLoadFile(context, files[1], b))
        return CliTrouble;
    const QList<ImageDifference> differences = DiffImages(a, b);
    if (json) {
        // The JSON form is printed even when there are no differences, so a script always gets a
        // document to parse.
        printOut(QString::fromUtf8(QJsonDocument(DiffToJson(differences)).toJson(QJsonDocument::Indented)));
    } else {
        QString out;
        for (const ImageDifference &d : differences)
            out += d.line() + QLatin1Char('\n');
        printOut(out);
    }
    // The status depends only on whether any difference was found, whichever of the two forms was
    // printed.
    return differences.isEmpty() ? CliOk : CliBadInput;
}
