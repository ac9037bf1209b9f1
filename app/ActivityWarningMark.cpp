/*
 * Paints the warning mark: an amber triangle centred in the control, with a black bar and dot
 * scaled from the triangle's side.
 */
#include "app/ActivityWarningMark.h"

#include <algorithm>

#include "util/SystemColors.h"

namespace kreslio {

void TActivityWarningMark::Paint() {
  TCanvas& C = *Canvas();
  const TRect R = ClientRect();
  // The side is limited by the width and by the height less 12; below 8 nothing is drawn, and a
  // 40×40 control gives a side of 28.
  const int32_t Side = std::min(R.Width(), R.Height() - 12);
  if (Side < 8)
    return;
  const int32_t L = (R.Width() - Side) / 2;
  const int32_t T = (R.Height() - Side) / 2;
  C.Pen.Style = psSolid;
  C.Pen.Width = 0;
  C.Pen.Color = WarningAmber;
  C.Brush.Style = bsSolid;
  C.Brush.Color = WarningAmber;
  const TPoint Triangle[3] = {{L + Side / 2, T}, {L + Side, T + Side}, {L, T + Side}};
  C.Polygon(Triangle, 3);
  // The exclamation mark: a bar and a dot, dark on amber.
  C.Pen.Color = clBlack;
  C.Brush.Color = clBlack;
  const int32_t X = L + Side / 2;
  // The bar runs from 35% to 70% of the side, and the dot is a W×W square from 78%; with side 32,
  // W is 4, the bar spans 11 to 22 and the dot 24 to 28.
  const int32_t W = std::max(2, Side / 8);
  C.FillRect({X - W / 2, T + Side * 35 / 100, X - W / 2 + W, T + Side * 70 / 100});
  C.FillRect({X - W / 2, T + Side * 78 / 100, X - W / 2 + W, T + Side * 78 / 100 + W});
}

} // namespace kreslio
