#include "widgets/XPThemes.h"

namespace kreslio {

namespace {
bool ThemesLoaded = false;
} // namespace

// There is no theme library to load here; the state stays "not loaded".
void LoadThemeLibrary() { ThemesLoaded = false; }

void FreeThemeLibrary() { ThemesLoaded = false; }

bool ThemesInUse() { return ThemesLoaded; }

} // namespace kreslio
