/*
 * Builds polygon outlines as chains of 16.16 sub-pixel points. LineRaster walks one edge a step at
 * a time along its longer axis, and PolygonRaster chains the edges with AppendRaster, dropping
 * each edge's last point so that shared corners appear once. RasterBounds turns any chain into the
 * pixel rectangle its footprints reach. Point arrays only grow, in blocks of 256 through Reserve,
 * so Count, not the array's length, tells how many points are valid.
 */
#include "raster/Rasters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "util/Errors.h"

namespace kreslio {

namespace {

void CheckCoord(int32_t V) {
  if (V < RasterMinCoord || V > RasterMaxCoord)
    RaiseRangeError("LineRaster");
}

// Round(V * 65536), ties to even (the default rounding mode).
int32_t ToFixed(double V) { return static_cast<int32_t>(std::nearbyint(V * 65536)); }

void Reserve(TRaster& R, int32_t Count) {
  // Rounds up to whole blocks of 256, so a request for 300 points gives 512; the array never
  // shrinks, and points already stored are kept.
  if (size_t(Count) > R.Points.size())
    R.Points.resize((size_t(Count) + 255) / 256 * 256);
}

} // namespace

TRaster LineRaster(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  CheckCoord(X1);
  CheckCoord(Y1);
  CheckCoord(X2);
  CheckCoord(Y2);
  TRaster R;
  const int32_t DX = std::abs(X2 - X1), DY = std::abs(Y2 - Y1);
  // A line from (0,0) to (3,1) has DX 3 and DY 1, so N is 4, StepX is 1 and StepY is 1/3: y runs
  // 0.5, 0.833, 1.167, 1.5.
  const int32_t N = std::max(DX, DY) + 1;
  Reserve(R, N);
  R.Count = N;
  double StepX = 0, StepY = 0;
  // When both end points are the same pixel, N is 1 and both steps stay 0, giving one point at
  // that pixel's centre.
  if (N > 1) {
    if (DX < DY) {
      StepY = Y2 > Y1 ? 1 : -1;
      StepX = (X2 > X1 ? 1.0 : -1.0) * DX / DY;
    } else {
      StepX = X2 > X1 ? 1 : -1;
      StepY = (Y2 > Y1 ? 1.0 : -1.0) * DY / DX;
    }
  }
  // Accumulated by repeated addition from the first pixel's centre.
  double X = X1 + 0.5, Y = Y1 + 0.5;
  for (int32_t K = 0; K < N; ++K, X += StepX, Y += StepY)
    R.Points[size_t(K)] = {ToFixed(X), ToFixed(Y)};
  return R;
}

void AppendRaster(const TRaster& From, int32_t Start, int32_t Count, TRaster& To) {
  if (Count <= 0)
    return;
  Reserve(To, To.Count + Count);
  // Relies on Start + Count not passing From.Count; the Reserve above makes room for writing from
  // To.Count on.
  std::copy_n(From.Points.begin() + Start, Count, To.Points.begin() + To.Count);
  To.Count += Count;
}

TRaster PolygonRaster(const std::vector<TPoint>& Points) {
  TRaster R;
  const size_t N = Points.size();
  if (N == 0)
    return R;
  for (size_t I = 0; I < N; ++I) {
    const TPoint A = Points[I], B = Points[(I + 1) % N];
    const TRaster Edge = LineRaster(A.X, A.Y, B.X, B.Y);
    // The next edge starts on this edge's last point.
    AppendRaster(Edge, 0, Edge.Count - 1, R);
  }
  // Happens only when every edge had zero length, leaving the outline as a single point at the
  // first vertex.
  if (R.Count == 0)
    R = LineRaster(Points[0].X, Points[0].Y, Points[0].X, Points[0].Y);
  return R;
}

TRect RasterBounds(const TRaster& Raster) {
  if (Raster.Count == 0)
    return {};
  int32_t MinX = INT32_MAX, MinY = INT32_MAX, MaxX = INT32_MIN, MaxY = INT32_MIN;
  for (int32_t I = 0; I < Raster.Count; ++I) {
    const TRasterPoint P = Raster.Points[size_t(I)];
    MinX = std::min(MinX, P.X);
    MaxX = std::max(MaxX, P.X);
    MinY = std::min(MinY, P.Y);
    MaxY = std::max(MaxY, P.Y);
  }
  // In 64 bits: the centre of pixel 32767 plus half a pixel is 2^31.
  auto Lo = [](int32_t V) { return static_cast<int32_t>((int64_t(V) - 0x8000) >> 16); };
  auto Hi = [](int32_t V) { return static_cast<int32_t>(((int64_t(V) + 0x8000) >> 16) + 1); };
  // For a single point at the centre of pixel 3, both Lo values give 3 and both Hi values give 5,
  // a rectangle of pixels 3 and 4.
  return {Lo(MinX), Lo(MinY), Hi(MaxX), Hi(MaxY)};
}

} // namespace kreslio
