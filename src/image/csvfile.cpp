/*
 * Splits text into records and fields, and joins fields back into quoted lines. ParseCsv and
 * ParseTabText run one scanner that differs only in the separator and in whether comment and blank
 * lines are dropped. Each record carries the line it started on, which import messages report.
 * CsvFields quotes only the fields the scanner would otherwise misread.
 */
#include "image/csvfile.h"

namespace {

bool isBlank(const CsvRecord &record)
{
    for (const QString &field : record.fields) {
        if (!field.trimmed().isEmpty())
            return false;
    }
    return true;
}

// Records of text with fields between separators. A file skips comment lines and
// blank lines; a pasted table keeps every line, so that its rows stay in place.
QList<CsvRecord> parseRecords(QString text, QChar separator, bool everyLine)
{
    // Without this, a leading byte-order mark would become part of the first header name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QList<CsvRecord> records;
    const int size = int(text.size());
    int i = 0;
    int line = 1;
    while (i < size) {
        // '#' counts as a comment only at the start of a record; a '#' later in a line is data.
        if (!everyLine && text.at(i) == QLatin1Char('#')) {
            // A comment runs to the end of its line, quotes and all.
            while (i < size && text.at(i) != QLatin1Char('\n'))
                ++i;
            ++i;
            ++line;
            continue;
        }
        CsvRecord record;
        record.line = line;
        QString field;
        bool quoted = false;
        bool endOfRecord = false;
        while (i < size && !endOfRecord) {
            const QChar c = text.at(i++);
            if (quoted) {
                // Inside quotes, a doubled quote is one literal quote. A line break stays in the
                // field but is still counted, so later records keep their correct line numbers.
                if (c == QLatin1Char('"')) {
                    if (i < size && text.at(i) == QLatin1Char('"')) {
                        field += c;
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    if (c == QLatin1Char('\n'))
                        ++line;
                    field += c;
                }
            } else if (c == QLatin1Char('"')) {
                // A quote opens quoting even in the middle of a field, so ab"c,d"e reads as the
                // single field abc,de.
                quoted = true;
            } else if (c == separator) {
                record.fields.append(field);
                field.clear();
            } else if (c == QLatin1Char('\n')) {
                ++line;
                endOfRecord = true;
            } else if (c == QLatin1Char('\r') && (i == size || text.at(i) == QLatin1Char('\n'))) {
                // the LF that follows ends the record
            } else {
                field += c;
            }
        }
        record.fields.append(field);
        record.unclosedQuote = quoted;
        // A record with an unclosed quote is kept even when blank, so that its error gets
        // reported.
        if (everyLine || !isBlank(record) || record.unclosedQuote)
            records.append(record);
    }
    return records;
}

} // namespace

QList<CsvRecord> ParseCsv(const QByteArray &data)
{
    return parseRecords(QString::fromUtf8(data), QLatin1Char(','), false);
}

QList<CsvRecord> ParseTabText(const QString &text)
{
    return parseRecords(text, QLatin1Char('\t'), true);
}

QString CsvLine(const QStringList &fields)
{
    return CsvFields(fields) + QStringLiteral("\r\n");
}

QString CsvFields(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &field : fields) {
        // A leading '#' is quoted so that the reader does not take the row for a comment.
        const bool needsQuotes = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"'))
                                 || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))
                                 || field.startsWith(QLatin1Char('#'));
        if (needsQuotes)
            out.append(QLatin1Char('"') + QString(field).replace(QLatin1String("\""), QLatin1String("\"\""))
                       + QLatin1Char('"'));
        else
            out.append(field);
    }
    return out.join(QLatin1Char(','));
}
