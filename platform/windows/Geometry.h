#pragma once

// Rectangle arithmetic of the window system (right and bottom exclusive).

#include "util/Types.h"

namespace kreslio {

inline bool IsRectEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

inline bool PtInRect(const TRect& R, TPoint P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

inline TRect OffsetRect(const TRect& R, int32_t DX, int32_t DY) {
  return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

inline TRect OffsetRect(const TRect& R, TPoint D) { return OffsetRect(R, D.X, D.Y); }

// The common part; an empty rectangle (all zero) when they do not meet.
inline TRect IntersectRect(const TRect& A, const TRect& B) {
  TRect R{A.Left > B.Left ? A.Left : B.Left, A.Top > B.Top ? A.Top : B.Top,
          A.Right < B.Right ? A.Right : B.Right, A.Bottom < B.Bottom ? A.Bottom : B.Bottom};
  if (IsRectEmpty(R))
    return {};
  return R;
}

// The bounding rectangle; an empty side is ignored.
inline TRect UnionRect(const TRect& A, const TRect& B) {
  if (IsRectEmpty(A))
    return B;
  if (IsRectEmpty(B))
    return A;
  return {A.Left < B.Left ? A.Left : B.Left, A.Top < B.Top ? A.Top : B.Top,
          A.Right > B.Right ? A.Right : B.Right, A.Bottom > B.Bottom ? A.Bottom : B.Bottom};
}

inline bool RectsOverlap(const TRect& A, const TRect& B) { return !IsRectEmpty(IntersectRect(A, B)); }

inline TRect RectOfSize(int32_t X, int32_t Y, int32_t W, int32_t H) { return {X, Y, X + W, Y + H}; }

} // namespace kreslio
