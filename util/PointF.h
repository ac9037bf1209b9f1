#pragma once

// Points of two doubles and the few vector routines the system needs.

namespace kreslio {

struct TPointF {
  double X = 0;
  double Y = 0;
  friend bool operator==(const TPointF&, const TPointF&) = default;
};

constexpr TPointF PointF(double X, double Y) { return {X, Y}; }
// B - A.
constexpr TPointF VectorF(TPointF A, TPointF B) { return {B.X - A.X, B.Y - A.Y}; }
// A - B.
constexpr TPointF DiffF(TPointF A, TPointF B) { return {A.X - B.X, A.Y - B.Y}; }
constexpr TPointF SubPointF(TPointF P, double DX, double DY) { return {P.X - DX, P.Y - DY}; }
// (x cos a + y sin a, -x sin a + y cos a), Angle in radians.
TPointF RotatePointF(TPointF P, double Angle);
// The length of V, computed in extended precision.
double LengthF(TPointF V);

} // namespace kreslio
