#pragma once
// Parts of the image in the words the windows use for them, in the language the
// windows are shown in (a language file's name, empty for the built-in texts; the
// context's windowsLanguage()): a window's caption, a label's caption, a channel
// field's title (its grid column's, else the label of the editor that shows it) and
// the values of the fields shown as lists.
#include "core/formtexts.h"
#include "report/windowtexts.h"

struct CsvSkip;

QString WindowCaption(const QString &language, const TextOf &window);
QString LabelCaption(const QString &language, const TextOf &window, const TextOf &label);

class ChannelFieldWords
{
public:
    explicit ChannelFieldWords(const QString &language);
    QString title(int field) const;
    // A value as the grid or the editor lists it (a tone as the grid's tone list, "None"
    // translated); other values as they are.
    QString value(int field, const QString &value) const;
    // A tone by its index in the tone list, as the grid shows it.
    QString tone(int index) const;

private:
    QString m_language;
    FormTexts m_grid;
    QStringList m_titles;
};

// Why a CSV row was left out, in the words of the import report, which keeps the
// reasons in its hidden list from position ImportReportReasonsFrom on.
constexpr int ImportReportReasonsFrom = 4;
QString CsvSkipReason(const QString &language, const CsvSkip &skip);
