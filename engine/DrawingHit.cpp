#include "engine/DrawingHit.h"

#include <algorithm>
#include <vector>

namespace kreslio {

namespace {

struct TPixel {
  double X = 0;
  double Y = 0;
};

// Squared distance from P to the segment A-B.
double SegmentDistance2(TPixel P, TPixel A, TPixel B) {
  const double DX = B.X - A.X, DY = B.Y - A.Y;
  const double Length2 = DX * DX + DY * DY;
  double T = Length2 > 0 ? ((P.X - A.X) * DX + (P.Y - A.Y) * DY) / Length2 : 0;
  T = std::clamp(T, 0.0, 1.0);
  const double QX = A.X + T * DX - P.X, QY = A.Y + T * DY - P.Y;
  return QX * QX + QY * QY;
}

} // namespace

int32_t ItemAt(const TDisplayList& List, int32_t X, int32_t Y, int32_t OffsetX, int32_t OffsetY,
               int32_t Scale) {
  auto Map = [&](int32_t VX, int32_t VY) {
    return TPixel{static_cast<double>(OffsetX) + static_cast<double>(VX) * Scale,
                  static_cast<double>(OffsetY) + static_cast<double>(VY) * Scale};
  };
  const TPixel P{static_cast<double>(X), static_cast<double>(Y)};
  // One pass in painting order: the last item found under the pixel is the
  // one on top. Each line starts at the pen point the items before it left.
  int32_t Found = -1;
  TPixel Pen{static_cast<double>(OffsetX), static_cast<double>(OffsetY)};
  std::vector<TPixel> Polygon;
  const int32_t Count = List.Count();
  for (int32_t I = 0; I < Count; ++I) {
    const TDisplayListItem& It = List[I];
    const TPixel Point = Map(It.X, It.Y);
    switch (It.Kind) {
    case dkMove:
    case dkFillEnd:
      Pen = Point;
      break;
    case dkLine: {
      const double Half = TDisplayList::PenPixels(Scale, It.Value) / 2.0 + HitTolerance;
      if (SegmentDistance2(P, Pen, Point) <= Half * Half)
        Found = I;
      Pen = Point;
      break;
    }
    case dkDot: {
      const double R = TDisplayList::DotRadius(Scale, It.Value) + 0.5 + HitTolerance;
      const double DX = P.X - Point.X, DY = P.Y - Point.Y;
      if (DX * DX + DY * DY <= R * R)
        Found = I;
      break;
    }
    case dkFill: {
      if (It.Value == I)
        break;
      Polygon.assign(1, Point);
      const int32_t End = std::min(It.Value, Count);
      for (int32_t J = I + 1; J < End; ++J)
        if (List[J].Kind == dkLine)
          Polygon.push_back(Map(List[J].X, List[J].Y));
      // Even-odd: a ray to the right crosses the outline an odd number of times.
      bool Inside = false;
      for (size_t A = 0, B = Polygon.size() - 1; A < Polygon.size(); B = A++) {
        const TPixel U = Polygon[A], V = Polygon[B];
        if ((U.Y > P.Y) != (V.Y > P.Y) && P.X < (V.X - U.X) * (P.Y - U.Y) / (V.Y - U.Y) + U.X)
          Inside = !Inside;
      }
      if (Inside)
        Found = I;
      break;
    }
    default:
      break;
    }
  }
  return Found;
}

} // namespace kreslio
