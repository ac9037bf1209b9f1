/*
 * Draws FocusFrameWidth − 1 nested one-pixel rectangles in the theme's frame colour, stepping
 * inward, then one white rectangle just inside them.
 */
#include "editor/FocusFrame.h"

#include "util/Theme.h"

namespace kreslio {

void PaintFocusFrame(TCanvas& C, const TRect& R) {
  const TTheme& T = Theme();
  C.Brush.Style = bsClear;
  C.Pen.Style = psSolid;
  C.Pen.Width = 1;
  C.Pen.Color = T.FocusFrame;
  const int32_t Dark = T.FocusFrameWidth - 1;
  for (int32_t I = 0; I < Dark; ++I)
    C.Rectangle({R.Left + I, R.Top + I, R.Right - I, R.Bottom - I});
  C.Pen.Color = clWhite;
  C.Rectangle({R.Left + Dark, R.Top + Dark, R.Right - Dark, R.Bottom - Dark});
}

} // namespace kreslio
