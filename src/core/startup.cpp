/*
 * Builds the run's state. The settings are read before the message texts, because the texts are
 * chosen by the settings' LanguageName.
 */
#include "core/startup.h"
#include "core/apppaths.h"
#include "core/version.h"

ProgramState StartProgram()
{
    ProgramState state;
    state.appDir = AppPaths::appDir();
    state.serialEditable = true;
    state.productName = QLatin1String(ProductNameText);
    state.versionText = QStringLiteral(" V" ZE4K_VERSION);
    state.settings = ReadSettings();
    state.texts = ReadMessages(state.settings.LanguageName);
    return state;
}
