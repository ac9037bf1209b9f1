/*
 * Paints a green filled circle centred in the control, 4 pixels in from each side of its shorter
 * extent, with a white tick over it; it paints nothing when the circle would be under 6 pixels.
 */
#include "app/SolvedMark.h"

#include <algorithm>

#include "util/SystemColors.h"

namespace kreslio {

void TSolvedMark::Paint() {
  TCanvas& C = *Canvas();
  const TRect R = ClientRect();
  // A 40x30 control gives Side 22, L 9 and T 4, and a tick pen of max(2, 3) = 3.
  const int32_t Side = std::min(R.Width(), R.Height()) - 8;
  if (Side < 6)
    return;
  const int32_t L = (R.Width() - Side) / 2;
  const int32_t T = (R.Height() - Side) / 2;
  C.Pen.Style = psSolid;
  C.Pen.Width = 0;
  C.Pen.Color = SolvedGreen;
  C.Brush.Style = bsSolid;
  C.Brush.Color = SolvedGreen;
  C.Ellipse({L, T, L + Side, T + Side});
  // The tick: down to the lower third, then up to the right.
  C.Pen.Color = clWhite;
  C.Pen.Width = std::max(2, Side / 7);
  C.MoveTo(L + Side * 27 / 100, T + Side * 52 / 100);
  C.LineTo(L + Side * 44 / 100, T + Side * 69 / 100);
  C.LineTo(L + Side * 74 / 100, T + Side * 34 / 100);
}

} // namespace kreslio
