/*
 * Looks up one window's texts in the language file through IniFile. text and item return only what
 * the file holds, while caption and items fall back to the built-in texts.
 */
#include "core/formtexts.h"
#include "core/apppaths.h"
#include "core/textcodec.h"

FormTexts::FormTexts(const QString &languageName, const QByteArray &window)
    : m_section(window)
{
    // No file is opened, so every lookup gives nothing and the built-in texts stay.
    if (!languageName.isEmpty())
        m_ini.emplace(AppPaths::languageFile(languageName));
}

std::optional<QString> FormTexts::text(const QByteArray &component, const char *suffix) const
{
    if (!m_ini)
        return std::nullopt;
    if (const auto value = m_ini->value(m_section, component + suffix))
        return decodeText(*value);
    return std::nullopt;
}

std::optional<QString> FormTexts::item(const QByteArray &component, int index) const
{
    if (!m_ini)
        return std::nullopt;
    if (const auto value = m_ini->value(m_section, component + '.' + QByteArray::number(index)))
        return decodeText(*value);
    return std::nullopt;
}

QString FormTexts::caption(const QByteArray &component, const QString &builtIn) const
{
    return text(component, ".Caption").value_or(builtIn);
}

QStringList FormTexts::items(const QByteArray &component, QStringList builtIn, int tag) const
{
    if (tag == TagNoTranslate)
        return builtIn;
    // A list of three built-in items with TagFirstItemOnly gives count 1, so only item 0 is looked
    // up; an empty list gives 0.
    const int count = tag == TagFirstItemOnly ? qMin(1, int(builtIn.size())) : int(builtIn.size());
    for (int i = 0; i < count; ++i)
        builtIn[i] = item(component, i).value_or(builtIn[i]);
    return builtIn;
}
