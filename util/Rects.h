#pragma once

// Rectangle and point routines. Rectangles are left, top, right, bottom with
// right and bottom exclusive.

#include <cstdint>

#include "util/Types.h"

namespace kreslio {

class TCanvas;

constexpr TPoint Point(int32_t X, int32_t Y) { return {X, Y}; }
constexpr TRect Rect(int32_t L, int32_t T, int32_t R, int32_t B) { return {L, T, R, B}; }
constexpr TRect RectOfSize(int32_t W, int32_t H) { return {0, 0, W, H}; }
constexpr TRect Bounds(int32_t L, int32_t T, int32_t W, int32_t H) { return {L, T, L + W, T + H}; }

constexpr bool IsRectEmpty(const TRect& R) { return R.Left >= R.Right || R.Top >= R.Bottom; }
// Both empty, or all four sides equal.
constexpr bool SameRect(const TRect& A, const TRect& B) {
  return (IsRectEmpty(A) && IsRectEmpty(B)) || A == B;
}

constexpr bool PtInRect(const TRect& R, int32_t X, int32_t Y) {
  return R.Left <= X && X < R.Right && R.Top <= Y && Y < R.Bottom;
}
constexpr bool PtInRect(const TRect& R, TPoint P) { return PtInRect(R, P.X, P.Y); }

constexpr bool RectsOverlap(const TRect& A, const TRect& B) {
  return !IsRectEmpty(A) && !IsRectEmpty(B) && A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom &&
         B.Top < A.Bottom;
}

// May be empty or inverted; test the result with IsRectEmpty.
constexpr TRect IntersectRect(const TRect& A, const TRect& B) {
  return {A.Left > B.Left ? A.Left : B.Left, A.Top > B.Top ? A.Top : B.Top,
          A.Right < B.Right ? A.Right : B.Right, A.Bottom < B.Bottom ? A.Bottom : B.Bottom};
}

constexpr TRect OffsetRect(const TRect& R, int32_t DX, int32_t DY) {
  return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}
constexpr TRect OffsetRect(const TRect& R, TPoint P) { return OffsetRect(R, P.X, P.Y); }

constexpr TRect InsetRect(const TRect& R, int32_t DX, int32_t DY) {
  return {R.Left + DX, R.Top + DY, R.Right - DX, R.Bottom - DY};
}

// Side by side A - B.
constexpr TRect RectDifference(const TRect& A, const TRect& B) {
  return {A.Left - B.Left, A.Top - B.Top, A.Right - B.Right, A.Bottom - B.Bottom};
}

// R moved, keeping its size, to lie inside Bounds as far as it fits; when R is
// at least as large as Bounds on an axis it is moved to cover Bounds instead.
// (0, 0, 0, 0) when either rectangle has a negative width or height.
TRect FitRectInside(const TRect& R, const TRect& Bounds);

// Paints R with the canvas's brush, except the part covered by Hole.
void FillRectExcept(TCanvas& Canvas, const TRect& R, const TRect& Hole);

} // namespace kreslio
