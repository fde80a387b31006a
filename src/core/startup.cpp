#include "core/startup.h"
#include "core/appstate.h"
#include "core/apppaths.h"
#include "core/langtexts.h"
#include "core/settings.h"
#include "core/version.h"
#include "image/image.h"
#include "image/models.h"

void CreateDataModule()
{
    AppState = TALL();
    LangTexts = TLanguage();

    AppState.AppDir = AppPaths::appDir();
    AppState.SerialEditable = true;
    AppState.ProductName = QLatin1String(ProductNameText);
    AppState.VersionText = QStringLiteral(" V" ZE4K_VERSION);
    LoadSettings();
    LoadMessages(AppState.LanguageName);
}
