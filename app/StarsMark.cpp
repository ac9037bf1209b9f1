#include "app/StarsMark.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "util/Utils.h"

namespace kreslio {

namespace {

// A five-pointed star, point up, inside a circle of Radius around (X, Y).
std::vector<TPoint> StarPoints(int32_t X, int32_t Y, double Radius) {
  std::vector<TPoint> Points;
  // The inner corners on the circle that makes the edges of two points one line.
  const double Inner = Radius * 0.382;
  for (int32_t I = 0; I < 10; ++I) {
    const double R = I % 2 == 0 ? Radius : Inner;
    const double Angle = -std::numbers::pi / 2 + I * std::numbers::pi / 5;
    Points.push_back({X + static_cast<int32_t>(std::lround(R * std::cos(Angle))),
                      Y + static_cast<int32_t>(std::lround(R * std::sin(Angle)))});
  }
  return Points;
}

} // namespace

void TStarsMark::SetStars(int32_t Stars) {
  Stars = Clamp(Stars, 0, 3);
  if (Stars == FStars)
    return;
  FStars = Stars;
  Invalidate();
}

void TStarsMark::Paint() {
  TCanvas& C = *Canvas();
  const TRect R = ClientRect();
  // The cells keep their width whatever the height, so the stars stand
  // equally apart with or without the hint's line under them.
  const int32_t Cell = std::min(R.Width() / 3, StarCell);
  if (Cell < 8 || R.Height() < 8)
    return;
  // The points reach a pixel short of the cell's sides; the star's centre
  // sits a little below the cell's, as the points below are shorter.
  const double Radius = (std::min({Cell, R.Height(), StarSize}) - 2) / 2.0;
  const int32_t Left = (R.Width() - 3 * Cell) / 2;
  const int32_t CentreY = R.Height() / 2 + static_cast<int32_t>(std::lround(Radius * 0.1));
  C.Pen.Style = psSolid;
  C.Pen.Width = 1;
  C.Brush.Style = bsSolid;
  for (int32_t I = 0; I < 3; ++I) {
    const bool Filled = I < FStars;
    C.Pen.Color = Filled ? StarOutline : StarEmptyOutline;
    C.Brush.Color = Filled ? StarGold : StarEmpty;
    C.Polygon(StarPoints(Left + I * Cell + Cell / 2, CentreY, Radius));
  }
}

} // namespace kreslio
