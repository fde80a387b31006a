#include "core/startup.h"
#include "core/appstate.h"
#include "core/apppaths.h"
#include "core/langtexts.h"
#include "core/printtables.h"
#include "core/settings.h"
#include "image/image.h"
#include "image/models.h"

void CreateDataModule()
{
    Printing = PrintTables();
    AppState = TALL();
    LangTexts = TLanguage();

    AppState.AppDir = AppPaths::appDir();
    AppState.CurrentChannel = 1;
    BuildBandTable();
    AppState.SerialEditable = true;
    AppState.ProductName = QLatin1String(ProductNameText);
    AppState.VersionText = QStringLiteral(" V1.2");
    BuildModelTable();
    LoadSettings();
    LoadMessages(AppState.LanguageName);
    AppState.Image.MaxOffset = 70.0;
    AppState.FillingControls = false;
}

RadioImage StartImage()
{
    RadioImage image;
    const TMacType *first = ModelList.ByIndex(0);
    SelectModelAndBand(image, first->code(), first->defaultBand(), 0xF0, false);
    NewImage(image);
    const BandRange range = ParseBandRange(image.BandText);
    image.BandLow = range.low;
    image.BandHigh = range.high;
    return image;
}

void SelectStartModel()
{
    AppState.Image = StartImage();
    AppState.Modified = false;
}
