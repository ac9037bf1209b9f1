/*
 * Fits a rectangle inside bounds one axis at a time, and paints a rectangle minus a hole as up to
 * four bands.
 */
#include "util/Rects.h"

#include "util/Canvas.h"

namespace kreslio {

namespace {

// One axis of FitRectInside: [Lo, Hi) moved against [BoundLo, BoundHi).
void FitSpan(int32_t& Lo, int32_t& Hi, int32_t BoundLo, int32_t BoundHi) {
  int32_t Shift = 0;
  // Smaller than the bounds: push up to the low edge, then back from the high edge; [-5, 5) in [0,
  // 20) shifts by 5 to [0, 10).
  if (Hi - Lo < BoundHi - BoundLo) {
    if (Lo < BoundLo)
      Shift = BoundLo - Lo;
    if (Hi + Shift > BoundHi)
      Shift = BoundHi - Hi;
  } else {
    if (Lo > BoundLo)
      Shift = BoundLo - Lo;
    if (Hi + Shift < BoundHi)
      Shift = BoundHi - Hi;
  }
  Lo += Shift;
  Hi += Shift;
}

void FillIfNotEmpty(TCanvas& Canvas, const TRect& R) {
  if (!IsRectEmpty(R))
    Canvas.FillRect(R);
}

} // namespace

TRect FitRectInside(const TRect& R, const TRect& Bounds) {
  if (R.Width() < 0 || R.Height() < 0 || Bounds.Width() < 0 || Bounds.Height() < 0)
    return {0, 0, 0, 0};
  TRect Result = R;
  FitSpan(Result.Left, Result.Right, Bounds.Left, Bounds.Right);
  FitSpan(Result.Top, Result.Bottom, Bounds.Top, Bounds.Bottom);
  return Result;
}

void FillRectExcept(TCanvas& Canvas, const TRect& R, const TRect& Hole) {
  const TRect I = IntersectRect(R, Hole);
  if (IsRectEmpty(I)) {
    Canvas.FillRect(R);
    return;
  }
  FillIfNotEmpty(Canvas, {R.Left, R.Top, R.Right, I.Top});
  FillIfNotEmpty(Canvas, {R.Left, I.Top, I.Left, I.Bottom});
  FillIfNotEmpty(Canvas, {I.Right, I.Top, R.Right, I.Bottom});
  FillIfNotEmpty(Canvas, {R.Left, I.Bottom, R.Right, R.Bottom});
}

} // namespace kreslio
