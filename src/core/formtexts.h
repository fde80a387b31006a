#pragma once
// The texts of one window in a language file. The section is the window's object
// name; keys are a component's object name followed by ".Caption", ".Hint" or "."
// and an item index ("Label1.Caption", "cxLamp.2"). Whatever the file lacks keeps
// its built-in text. The windows translate themselves from these, and the printed
// report takes the same texts without any window.
#include "core/inifile.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Tags of item lists: -2 never translates the list, -3 translates only its first item.
constexpr int TagNoTranslate = -2;
constexpr int TagFirstItemOnly = -3;

class FormTexts
{
public:
    // languageName empty: no file, every text is the built-in one.
    FormTexts(const QString &languageName, const QByteArray &window);

    // The component's text with that suffix (".Caption", ".Hint"), if the file has it.
    std::optional<QString> text(const QByteArray &component, const char *suffix) const;
    // Item index of the component's list, if the file has it.
    std::optional<QString> item(const QByteArray &component, int index) const;

    // With the built-in text for what the file lacks.
    QString caption(const QByteArray &component, const QString &builtIn) const;
    QString windowCaption(const QString &builtIn) const { return caption(m_section, builtIn); }
    // A list's items, translated as its tag says.
    QStringList items(const QByteArray &component, QStringList builtIn, int tag = 0) const;

private:
    std::optional<IniFile> m_ini;
    QByteArray m_section;
};
