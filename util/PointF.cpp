/*
 * Rotates points and measures vector lengths, squaring and summing in long double.
 */
#include "util/PointF.h"

#include <cmath>

namespace kreslio {

TPointF RotatePointF(TPointF P, double Angle) {
  const double C = std::cos(Angle);
  const double S = std::sin(Angle);
  // With Angle π/2, (1, 0) becomes (0, -1).
  return {P.X * C + P.Y * S, -P.X * S + P.Y * C};
}

double LengthF(TPointF V) {
  const long double X = V.X;
  const long double Y = V.Y;
  return static_cast<double>(std::sqrt(X * X + Y * Y));
}

} // namespace kreslio
