// ze4k-cli log: the programming log, as the file keeps it or as JSON, all of it or the
// lines of one radio, or since a day.
#include "cli/clicommands.h"
#include "core/apppaths.h"
#include "core/programminglog.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// A JSON string as it stands in a document.
QByteArray jsonText(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// One object per line, its names in the order of the log's header.
QByteArray jsonObject(const ProgrammingLogEntry &entry)
{
    const QStringList names = ProgrammingLog::columns();
    const QStringList values = entry.fields();
    QByteArray out = "{";
    for (int i = 0; i < names.size(); ++i)
        out += (i ? "," : "") + jsonText(names[i]) + ':' + jsonText(values[i]);
    return out + '}';
}

} // namespace

int cliLog(const CliContext &, const QStringList &args)
{
    QDate since;
    QString serial;
    bool json = false;
    static const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--since") && i + 1 < args.size() && !since.isValid()) {
            const QString text = args[++i];
            since = day.match(text).hasMatch() ? QDate::fromString(text, Qt::ISODate) : QDate();
            if (!since.isValid()) {
                cliError(QStringLiteral("log: '%1' is no date YYYY-MM-DD").arg(text));
                return CliBadInput;
            }
        } else if (a == QLatin1String("--serial") && i + 1 < args.size() && serial.isEmpty()) {
            serial = args[++i].trimmed();
        } else if (a == QLatin1String("--json") && !json) {
            json = true;
        } else {
            cliError(QStringLiteral("log: unexpected argument '%1'").arg(a));
            return CliUsage;
        }
    }
    QList<ProgrammingLogEntry> entries;
    QString error;
    if (!ProgrammingLog::read(AppPaths::programmingLog(), &entries, &error)) {
        cliError(error);
        return CliBadInput;
    }
    QByteArray out;
    for (const ProgrammingLogEntry &entry : std::as_const(entries)) {
        if (!ProgrammingLog::matches(entry, since, serial))
            continue;
        if (json)
            out += (out.isEmpty() ? "[\n" : ",\n") + jsonObject(entry);
        else
            out += ProgrammingLog::line(entry);
    }
    if (json)
        out = out.isEmpty() ? QByteArray("[]\n") : out + "\n]\n";
    else
        out.prepend(ProgrammingLog::header());
    printOut(QString::fromUtf8(out));
    return CliOk;
}
