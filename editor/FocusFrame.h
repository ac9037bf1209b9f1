#pragma once

// The keyboard focus frame shared by buttons, blocks, popup values and the
// drawing: dark blue pixels inside the rectangle, lined by one white pixel,
// so that it stands out both on white and on the saturated block colours.
// Its colour and width come from the theme (Theme.h); the contrast theme
// draws it thicker.

#include "util/Canvas.h"

namespace kreslio {

// Draws the frame inside R.
void PaintFocusFrame(TCanvas& Canvas, const TRect& R);

} // namespace kreslio
