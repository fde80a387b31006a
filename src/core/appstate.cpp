#include "core/appstate.h"
#include "core/langtexts.h"
#include "core/printtables.h"

// The program-wide objects, in the order start-up fills them; the model and band
// tables are the image library's.
PrintTables Printing;
TALL AppState;
TLanguage LangTexts;
