#include "editor/FocusFrame.h"

namespace kreslio {

void PaintFocusFrame(TCanvas& C, const TRect& R) {
  C.Brush.Style = bsClear;
  C.Pen.Style = psSolid;
  C.Pen.Width = 1;
  C.Pen.Color = FocusFrameColor;
  C.Rectangle(R);
  C.Rectangle({R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1});
  C.Pen.Color = clWhite;
  C.Rectangle({R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2});
}

} // namespace kreslio
