/*
 * Maps between physical and logical pixels for one factor, and picks that factor from the
 * KRESLIO_SCALE variable or from the display. Backend events are converted in place. Frames are
 * enlarged by filling each logical pixel's block: the first physical row of a logical row is
 * built, then copied down.
 */
#include "platform/windows/ScreenScale.h"

#include <algorithm>
#include <cstring>

#include "util/Translate.h"

namespace kreslio {

namespace {

// Plain integer division rounds toward zero; this rounds down instead: for -3 / 2 it gives -((3 +
// 1) / 2) = -2 where C++ gives -1. B must be positive.
int32_t FloorDiv(int32_t A, int32_t B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }

} // namespace

TScreenScale::TScreenScale(int32_t Factor) : FFactor(Factor >= 1 && Factor <= MaxScreenScale ? Factor : 1) {}

TPoint TScreenScale::ToLogical(TPoint P) const { return {FloorDiv(P.X, FFactor), FloorDiv(P.Y, FFactor)}; }

TSize TScreenScale::ToLogical(TSize S) const {
  return {std::max(1, S.CX / FFactor), std::max(1, S.CY / FFactor)};
}

void TScreenScale::ToLogical(TBackendEvent& E) const {
  // With factor 1 physical and logical coordinates are the same, so the event is left as it is.
  if (FFactor == 1)
    return;
  switch (E.Kind) {
  case bePointerMove:
  case bePointerDown:
  case bePointerUp:
  case beWheel:
    E.Pos = ToLogical(E.Pos);
    break;
  case beResize:
    E.Size = ToLogical(E.Size);
    break;
  default:
    break;
  }
}

// For factor 3, logical pixel X fills Row[3X] to Row[3X + 2]. That finished row is then copied to
// the next two physical rows. Dest must hold Area.Height() * FFactor rows of DestStride values.
void TScreenScale::Enlarge(const uint32_t* Pixels, int32_t Stride, const TRect& Area, uint32_t* Dest,
                           int32_t DestStride) const {
  const int32_t W = Area.Width();
  const size_t RowBytes = static_cast<size_t>(W) * FFactor * sizeof(uint32_t);
  for (int32_t Y = Area.Top; Y < Area.Bottom; ++Y) {
    const uint32_t* S = Pixels + static_cast<ptrdiff_t>(Y) * Stride + Area.Left;
    uint32_t* Row = Dest + static_cast<ptrdiff_t>(Y - Area.Top) * FFactor * DestStride;
    if (FFactor == 1) {
      std::memcpy(Row, S, RowBytes);
      continue;
    }
    if (FFactor == 2) {
      for (int32_t X = 0; X < W; ++X)
        Row[2 * X] = Row[2 * X + 1] = S[X];
    } else {
      for (int32_t X = 0; X < W; ++X)
        std::fill_n(Row + static_cast<ptrdiff_t>(X) * FFactor, FFactor, S[X]);
    }
    for (int32_t K = 1; K < FFactor; ++K)
      std::memcpy(Row + static_cast<ptrdiff_t>(K) * DestStride, Row, RowBytes);
  }
}

int32_t ScaleFromVariable(const char* Value, std::string& Warning) {
  Warning.clear();
  if (!Value || !*Value)
    return 0;
  const std::string V = Value;
  // Only a single digit is accepted, so "05", " 2" and "2.0" all produce the warning.
  if (V.size() == 1 && V[0] >= '1' && V[0] <= '0' + MaxScreenScale)
    return V[0] - '0';
  Warning = Fill(Tr("KRESLIO_SCALE=\"%1\" is ignored: use a whole number from 1 to %2"),
                 {V, std::to_string(MaxScreenScale)});
  return 0;
}

int32_t ScaleForDisplay(float Dpi, TSize Usable, TSize Window) {
  // The negated comparison also sends NaN and an unknown Dpi of 0 or less to 1.
  if (!(Dpi >= DoubleScaleDpi))
    return 1;
  // Example: an 800 x 600 window gets 2 only when the usable area is at least 1600 x 1200.
  if (Usable.CX < 2 * Window.CX || Usable.CY < 2 * Window.CY)
    return 1;
  return 2;
}

} // namespace kreslio
