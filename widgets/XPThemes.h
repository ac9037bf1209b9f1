#pragma once

// The visual-theme check. This platform has no theme library, so themes are
// never in use and frames are drawn with DrawSunkenEdge.

namespace kreslio {

void LoadThemeLibrary();
void FreeThemeLibrary();
bool ThemesInUse();

} // namespace kreslio
