#pragma once

// The keyboard focus frame shared by buttons, blocks, popup values and the
// drawing: two pixels of dark blue inside the rectangle, lined by one white
// pixel, so that it stands out (well over 3:1) both on white and on the
// saturated block colours.

#include "util/Canvas.h"

namespace kreslio {

constexpr TColor FocusFrameColor = RGB(0, 50, 140);
constexpr int32_t FocusFrameWidth = 3;

// Draws the frame inside R.
void PaintFocusFrame(TCanvas& Canvas, const TRect& R);

} // namespace kreslio
