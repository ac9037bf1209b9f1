#pragma once

// Rectangle arithmetic of the window system on top of the shared routines
// (right and bottom exclusive).

#include "util/Rects.h"

namespace kreslio {

// The bounding rectangle; an empty side is ignored.
inline TRect UnionRect(const TRect& A, const TRect& B) {
  if (IsRectEmpty(A))
    return B;
  if (IsRectEmpty(B))
    return A;
  return {A.Left < B.Left ? A.Left : B.Left, A.Top < B.Top ? A.Top : B.Top,
          A.Right > B.Right ? A.Right : B.Right, A.Bottom > B.Bottom ? A.Bottom : B.Bottom};
}

} // namespace kreslio
