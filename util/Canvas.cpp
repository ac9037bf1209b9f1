/*
 * Keeps the drawing state that every canvas shares. IntersectClip narrows a clip held in device
 * pixels. Save pushes a copy of the whole state onto a stack, and Restore pops the most recent
 * copy.
 */
#include "util/Canvas.h"

#include <algorithm>

namespace kreslio {

void TCanvas::IntersectClip(const TRect& R) {
  // Logical coordinates are moved to device pixels: with the origin at (10, 10), R {0, 0, 5, 5}
  // becomes {10, 10, 15, 15}.
  TRect D{R.Left + FOrigin.X, R.Top + FOrigin.Y, R.Right + FOrigin.X, R.Bottom + FOrigin.Y};
  if (FHasClip) {
    D = {std::max(D.Left, FClip.Left), std::max(D.Top, FClip.Top), std::min(D.Right, FClip.Right),
         std::min(D.Bottom, FClip.Bottom)};
  }
  // Rectangles that do not overlap collapse to zero width or height at Left or Top rather than
  // ending up inverted.
  if (D.Right < D.Left)
    D.Right = D.Left;
  if (D.Bottom < D.Top)
    D.Bottom = D.Top;
  FClip = D;
  FHasClip = true;
}

void TCanvas::Save() { FSaved.push_back({Pen, Brush, Font, FPenPos, FOrigin, FClip, FHasClip}); }

void TCanvas::Restore() {
  // A Restore with no matching Save does nothing.
  if (FSaved.empty())
    return;
  const TState& S = FSaved.back();
  Pen = S.Pen;
  Brush = S.Brush;
  Font = S.Font;
  FPenPos = S.PenPos;
  FOrigin = S.Origin;
  FClip = S.Clip;
  FHasClip = S.HasClip;
  FSaved.pop_back();
}

} // namespace kreslio
