// ze4k-cli print: the report of the print commands, or with --table the channel
// table, written as a PDF file, made from the file's image in the language the window
// program is set to.
#include "cli/clicommands.h"
#include "core/startup.h"
#include "image/models.h"
#include "report/reportlayout.h"
#include "report/reportrows.h"
#include <QDateTime>

int cliPrint(const CliContext &context, const QStringList &args)
{
    QString file, out;
    bool table = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("-o") && i + 1 < args.size() && out.isEmpty()) {
            out = args[++i];
        } else if (a == QLatin1String("--table") && !table) {
            table = true;
        } else if (!a.startsWith(QLatin1Char('-')) && file.isEmpty()) {
            file = a;
        } else {
            cliError(QStringLiteral("print: unexpected argument '%1'").arg(a));
            return CliUsage;
        }
    }
    if (file.isEmpty() || out.isEmpty()) {
        cliError(file.isEmpty() ? QStringLiteral("print: no file given") : QStringLiteral("print: no output file given (-o OUT.pdf)"));
        return CliUsage;
    }
    RadioImage image = StartImage();
    if (!cliLoadFile(context, file, image))
        return CliBadInput;
    ReportTexts texts;
    if (context.settings.LanguageIndex > 0)
        texts.languageName = context.settings.LanguageName;
    texts.productName = QLatin1String(ProductNameText);
    texts.channelGroup = context.texts.Channel + context.texts.Info;
    Printout printout = MakePrintout(image, texts);
    if (table)
        printout.kind = Printout::Table;
    QString error;
    if (!report::writePrintoutPdf(out, printout, QDateTime::currentDateTime(), &error)) {
        cliError(error);
        return CliBadInput;
    }
    return CliOk;
}
