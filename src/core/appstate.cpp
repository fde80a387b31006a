#include "core/appstate.h"
#include "core/langtexts.h"

// The program-wide objects, in the order start-up fills them; the model and band
// tables are the image library's.
TALL AppState;
TLanguage LangTexts;
