/*
 * Pixel-at-a-time versions of the line, ellipse and polygon routines, each deciding every pixel
 * with exact 128-bit integer tests, so rounding or overflow cannot blur the rule being checked.
 * ReferenceLinePixels lists a line's pixels and ReferenceLine stamps a pen disc on each one.
 * ReferenceEllipse and ReferencePolygon walk a bounding box and ask the matching Contains
 * predicate for each pixel. All drawing ends in ReferencePlot, which drops pixels outside the clip
 * and writes three bytes of the colour, highest byte first.
 */
#include "platform/graphics/ReferenceRasterizer.h"

#include <algorithm>
#include <cstdlib>

#include "util/Int128.h"

namespace kreslio {

std::vector<TPoint64> ReferenceLinePixels(TPoint64 A, TPoint64 B) {
  const int64_t DX = B.X - A.X, DY = B.Y - A.Y;
  const bool XMajor = std::abs(DX) >= std::abs(DY);
  const int64_t N = XMajor ? std::abs(DX) : std::abs(DY);
  std::vector<TPoint64> Pixels;
  // With both ends equal, N is zero and the line is the single pixel A; returning here also keeps
  // the division below from dividing by zero.
  if (N == 0)
    return {A};
  for (int64_t I = 0; I <= N; ++I) {
    const int64_t Minor = XMajor ? DY : DX;
    // |Minor| * I / N rounded half up, with Minor's sign.
    const int64_t Off = static_cast<int64_t>(FloorDiv(TInt128(2) * I * std::abs(Minor) + N, 2 * TInt128(N)));
    const int64_t Signed = Minor < 0 ? -Off : Off;
    const int64_t Major = (XMajor ? DX : DY) < 0 ? -I : I;
    if (XMajor)
      Pixels.push_back({A.X + Major, A.Y + Signed});
    else
      Pixels.push_back({A.X + Signed, A.Y + Major});
  }
  return Pixels;
}

bool ReferenceEllipseContains(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, int64_t X,
                              int64_t Y) {
  if (Right <= Left || Bottom <= Top)
    return false;
  // Pixel centre (X + 0.5, Y + 0.5) against the ellipse with centre
  // ((Left + Right) / 2, (Top + Bottom) / 2) and semi-axes W / 2, H / 2,
  // everything doubled to stay in integers.
  const TInt128 U = 2 * X + 1 - (Left + Right), V = 2 * Y + 1 - (Top + Bottom);
  const TInt128 W = Right - Left, H = Bottom - Top;
  // Box [0, 2) x [0, 2), pixel (0, 0): U = V = -1 and W = H = 2, so 4 + 4 <= 16 and the pixel is
  // inside; equality also counts as inside.
  return U * U * H * H + V * V * W * W <= W * W * H * H;
}

bool ReferencePolygonContains(const std::vector<TPoint64>& Points, int64_t X, int64_t Y) {
  bool Inside = false;
  const size_t N = Points.size();
  for (size_t I = 0; I < N; ++I) {
    const TPoint64 A = Points[I], B = Points[(I + 1) % N];
    // Does the edge cross row Y (upper end included, lower end not)?
    if ((A.Y <= Y) == (B.Y <= Y))
      continue;
    // Crossing at x = A.X + (Y - A.Y) * (B.X - A.X) / (B.Y - A.Y); count it
    // when x <= X. Multiplied by (B.Y - A.Y):
    TInt128 Lhs = (TInt128(A.X) - TInt128(X)) * (B.Y - A.Y) + (TInt128(Y) - TInt128(A.Y)) * (B.X - A.X);
    // Multiplying by a negative B.Y - A.Y would reverse the inequality, so the sign is flipped to
    // keep the test as x <= X.
    if (B.Y < A.Y)
      Lhs = -Lhs;
    if (Lhs <= 0)
      Inside = !Inside;
  }
  return Inside;
}

void ReferencePlot(const TRasterTarget& T, int64_t X, int64_t Y, TColor RGB) {
  if (X < T.Clip.Left || X >= T.Clip.Right || Y < T.Clip.Top || Y >= T.Clip.Bottom)
    return;
  uint8_t* P = T.Bits + Y * T.Stride + X * 3;
  P[0] = static_cast<uint8_t>(RGB >> 16);
  P[1] = static_cast<uint8_t>(RGB >> 8);
  P[2] = static_cast<uint8_t>(RGB);
}

// Every line pixel gets the full disc of offsets (I, J) with I*I + J*J <= R*R + R, the bound
// DiscHalfWidth uses: radius 0 gives the pixel alone, radius 1 the whole 3 x 3 square.
void ReferenceLine(const TRasterTarget& T, TPoint64 A, TPoint64 B, int64_t Radius, TColor RGB) {
  for (const TPoint64& P : ReferenceLinePixels(A, B))
    for (int64_t J = -Radius; J <= Radius; ++J)
      for (int64_t I = -Radius; I <= Radius; ++I)
        if (I * I + J * J <= Radius * Radius + Radius)
          ReferencePlot(T, P.X + I, P.Y + J, RGB);
}

void ReferenceEllipse(const TRasterTarget& T, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom,
                      int64_t PenWidth, TColor PenRGB, TColor BrushRGB) {
  for (int64_t Y = Top; Y < Bottom; ++Y)
    for (int64_t X = Left; X < Right; ++X) {
      if (!ReferenceEllipseContains(Left, Top, Right, Bottom, X, Y))
        continue;
      // When the shrunk box is empty, ReferenceEllipseContains returns false for it and every
      // pixel of the ellipse becomes ring.
      const bool Ring = PenRGB >= 0 && !ReferenceEllipseContains(Left + PenWidth, Top + PenWidth,
                                                                 Right - PenWidth, Bottom - PenWidth, X, Y);
      const TColor C = PenRGB < 0 ? BrushRGB : Ring ? PenRGB : BrushRGB;
      if (C >= 0)
        ReferencePlot(T, X, Y, C);
    }
}

void ReferencePolygon(const TRasterTarget& T, const std::vector<TPoint64>& Points, TColor RGB) {
  if (Points.size() < 3)
    return;
  int64_t X0 = Points[0].X, X1 = X0, Y0 = Points[0].Y, Y1 = Y0;
  for (const TPoint64& P : Points) {
    X0 = std::min(X0, P.X);
    X1 = std::max(X1, P.X);
    Y0 = std::min(Y0, P.Y);
    Y1 = std::max(Y1, P.Y);
  }
  // Rows and columns run from the smallest coordinate up to, but not including, the largest, cut
  // to the clip.
  for (int64_t Y = std::max<int64_t>(Y0, T.Clip.Top); Y < std::min<int64_t>(Y1, T.Clip.Bottom); ++Y)
    for (int64_t X = std::max<int64_t>(X0, T.Clip.Left); X < std::min<int64_t>(X1, T.Clip.Right); ++X)
      if (ReferencePolygonContains(Points, X, Y))
        ReferencePlot(T, X, Y, RGB);
}

} // namespace kreslio
