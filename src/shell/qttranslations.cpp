/*
 * Keeps at most one Qt translator installed, held by a function-local static so that the next call
 * can remove and free it.
 */
#include "shell/qttranslations.h"
#include "core/langtexts.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

std::unique_ptr<QTranslator> &installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool LoadQtTranslations(const QString &languageName)
{
    // The earlier translator goes first, so an empty locale or a failed load leaves Qt's built-in
    // English texts.
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
    const QString locale = LanguageLocale(languageName);
    if (locale.isEmpty())
        return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt" gathers the catalogues of Qt's modules; "qtbase" alone where it is missing.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(locale), QStringLiteral("qt"), QStringLiteral("_"), folder)
        && !translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        return false;
    // installTranslator takes no ownership; the static keeps the object alive while installed.
    QCoreApplication::installTranslator(translator.get());
    installed() = std::move(translator);
    return true;
}
