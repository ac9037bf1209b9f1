#pragma once

// Shared look decisions: the widget font, carrying a 3D colour over onto
// another background, the sunken edge, and the two shadow settings.

#include "raster/Texts.h"
#include "util/Canvas.h"

namespace kreslio {

// The message font of the system; set by InitAppearance.
extern TTextAttr WidgetFont;

// Asks fontconfig for "Segoe UI", then "Noto Sans", then "DejaVu Sans" and
// makes the first one present the widget font and the toolkit's default font.
void InitAppearance();

// Neither setting exists on this platform: both answer false.
bool CursorShadowEnabled();
bool DropShadowEnabled();

// C, a 3D colour defined against the button face, carried over onto
// Background: as much darker or lighter than it as C is than the face.
TColor RelativeColor(TColor C, TColor Background);

// A 2-pixel sunken edge along the inside of R; the brush keeps the last
// colour used.
void DrawSunkenEdge(TCanvas& Canvas, const TRect& R, TColor Background);

} // namespace kreslio
