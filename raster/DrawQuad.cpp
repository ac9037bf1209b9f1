#include "raster/DrawQuad.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "raster/PixelOps.h"
#include "raster/PolygonCoverage.h"
#include "util/Errors.h"
#include "util/Utils.h"

namespace kreslio {

namespace {

int32_t FloorClamped(double V) {
  const double F = std::floor(V);
  if (!(F >= -2147483648.0)) // NaN goes low as well
    return INT32_MIN;
  if (F > 2147483647.0)
    return INT32_MAX;
  return static_cast<int32_t>(F);
}

double Distance(const TPointF& A, const TPointF& B) { return std::hypot(B.X - A.X, B.Y - A.Y); }

// Truncation toward zero, for the exact-fit test; false when out of range.
bool Truncate(double V, int64_t& Result) {
  if (!(std::fabs(V) < 4e18))
    return false;
  Result = static_cast<int64_t>(V);
  return true;
}

// The exact-fit shortcut: corners that truncate to an axis-aligned rectangle of the source's
// size take a plain copy with transparent surroundings.
bool DrawExactFit(TPixels& P, const TPixels& Source, const TQuadCorners& C) {
  int64_t X[4], Y[4];
  for (int I = 0; I < 4; ++I)
    if (!Truncate(C[size_t(I)].X, X[I]) || !Truncate(C[size_t(I)].Y, Y[I]))
      return false;
  if (Y[1] != Y[0] || X[1] != X[2] || Y[2] != Y[3] || X[3] != X[0] || X[1] - X[0] + 1 != Source.Width() ||
      Y[2] - Y[1] + 1 != Source.Height())
    return false;
  for (int32_t Row = 0; Row < P.Height(); ++Row)
    for (int32_t Col = 0; Col < P.Width(); ++Col)
      if (Col < X[0] || Col >= X[0] + Source.Width() || Row < Y[0] || Row >= Y[0] + Source.Height())
        std::memset(P.Row(Row) + 4 * Col, 0, 4);
  // Inside the image the corner is within +-16384 of it, so it fits int32.
  const int64_t CX = std::clamp<int64_t>(X[0], -65536, 65536), CY = std::clamp<int64_t>(Y[0], -65536, 65536);
  CopyFrom(P, int32_t(CX), int32_t(CY), Source);
  return true;
}

// Round((a + b) / 2) ties to even, limited to 1..Max.
int32_t MeanSide(double A, double B, int32_t Max) {
  const double M = std::nearbyint((A + B) / 2);
  if (!(M >= 1))
    return 1;
  return M > Max ? Max : static_cast<int32_t>(M);
}

// The source's pixel (I, J), or a transparent pixel outside it.
struct TSampler {
  const TPixels& S;
  const uint8_t* At(int32_t I, int32_t J) const {
    static const uint8_t Zero[4] = {0, 0, 0, 0};
    if (I < 0 || J < 0 || I >= S.Width() || J >= S.Height())
      return Zero;
    return S.Row(J) + 4 * I;
  }
  uint32_t Sample(int32_t SX, int32_t SY) const {
    const int32_t I = SX >> 8, J = SY >> 8; // arithmetic: rounds down
    return Bilinear(uint32_t(SX & 255), uint32_t(SY & 255), At(I, J), At(I + 1, J), At(I, J + 1),
                    At(I + 1, J + 1));
  }
};

void PutWord(uint8_t* Pixel, uint32_t Word) { std::memcpy(Pixel, &Word, 4); }

// The integer path: exact arithmetic, for parallelograms.
void DrawIntegerPath(TPixels& P, const TPixels& M, const TSampler& S, TQuadMatrix C) {
  auto TooBig = [&] {
    for (int J : {0, 1, 3, 4, 6, 7})
      if (std::fabs(C[size_t(J)]) > 32768)
        return true;
    for (int J : {2, 5, 8})
      if (std::fabs(C[size_t(J)]) > 536870912.0)
        return true;
    return false;
  };
  // Halving keeps the map (a common factor cancels in X / Z and Y / Z).
  while (TooBig())
    for (double& V : C)
      V /= 2;
  int64_t K[9];
  for (int J = 0; J < 9; ++J)
    K[J] = 2 * static_cast<int64_t>(std::nearbyint(C[size_t(J)]));
  const int64_t WS = 256 * int64_t(S.S.Width()) - 1, HS = 256 * int64_t(S.S.Height()) - 1;
  // Twice the map at the pixel centre (x + 1/2, y + 1/2), updated incrementally
  // (64 bits: at the largest coefficients three terms of 2^30 can add up).
  int64_t RowX = K[0] / 2 + K[1] / 2 + K[2], RowY = K[3] / 2 + K[4] / 2 + K[5],
          RowZ = K[6] / 2 + K[7] / 2 + K[8];
  for (int32_t Y = 0; Y < P.Height(); ++Y, RowX += K[1], RowY += K[4], RowZ += K[7]) {
    uint8_t* Out = P.Row(Y);
    const uint8_t* Mask = M.Row(Y);
    int64_t X = RowX, YY = RowY, Z = RowZ;
    for (int32_t Col = 0; Col < P.Width(); ++Col, X += K[0], YY += K[3], Z += K[6]) {
      if (Mask[4 * Col + 3] == 0 || Z == 0) {
        PutWord(Out + 4 * Col, 0);
        continue;
      }
      const int64_t Lo = std::min<int64_t>(0, Z), Hi = std::max<int64_t>(0, Z);
      const int64_t CX = std::clamp(X, Lo, Hi), CY = std::clamp(YY, Lo, Hi);
      const int32_t SX = static_cast<int32_t>(CX * WS / Z - 127);
      const int32_t SY = static_cast<int32_t>(CY * HS / Z - 127);
      PutWord(Out + 4 * Col, S.Sample(SX, SY));
    }
  }
}

// The floating-point path: single-precision sums, for other quadrilaterals.
void DrawFloatPath(TPixels& P, const TPixels& M, const TSampler& S, const TQuadMatrix& CD) {
  float C[9];
  for (int J = 0; J < 9; ++J)
    C[J] = static_cast<float>(CD[size_t(J)]);
  const double WS = 256.0 * S.S.Width() - 1, HS = 256.0 * S.S.Height() - 1;
  float RowX = 0.5f * C[0] + 0.5f * C[1] + C[2];
  float RowY = 0.5f * C[3] + 0.5f * C[4] + C[5];
  float RowZ = 0.5f * C[6] + 0.5f * C[7] + C[8];
  for (int32_t Y = 0; Y < P.Height(); ++Y, RowX += C[1], RowY += C[4], RowZ += C[7]) {
    uint8_t* Out = P.Row(Y);
    const uint8_t* Mask = M.Row(Y);
    float X = RowX, YY = RowY, Z = RowZ;
    for (int32_t Col = 0; Col < P.Width(); ++Col, X += C[0], YY += C[3], Z += C[6]) {
      if (Mask[4 * Col + 3] == 0 || Z == 0) {
        PutWord(Out + 4 * Col, 0);
        continue;
      }
      float U = X / Z, V = YY / Z;
      U = U >= 0 ? (U <= 1 ? U : 1) : 0; // NaN becomes 0
      V = V >= 0 ? (V <= 1 ? V : 1) : 0;
      const int32_t SX = static_cast<int32_t>(std::floor(WS * U - 127));
      const int32_t SY = static_cast<int32_t>(std::floor(HS * V - 127));
      PutWord(Out + 4 * Col, S.Sample(SX, SY));
    }
  }
}

} // namespace

TRect QuadBounds(const TQuadCorners& Corners) {
  double MinX = Corners[0].X, MaxX = MinX, MinY = Corners[0].Y, MaxY = MinY;
  for (const TPointF& C : Corners) {
    MinX = std::min(MinX, C.X);
    MaxX = std::max(MaxX, C.X);
    MinY = std::min(MinY, C.Y);
    MaxY = std::max(MaxY, C.Y);
  }
  return {FloorClamped(MinX), FloorClamped(MinY), FloorClamped(MaxX + 1), FloorClamped(MaxY + 1)};
}

TQuadMatrix QuadMatrix(const TQuadCorners& Corners) {
  // Each named value is rounded to single precision when it is formed.
  const double X0 = Corners[0].X, Y0 = Corners[0].Y, X1 = Corners[1].X, Y1 = Corners[1].Y;
  const double X2 = Corners[2].X, Y2 = Corners[2].Y, X3 = Corners[3].X, Y3 = Corners[3].Y;
  const float DX1 = float(X2 - X1), DY1 = float(Y2 - Y1), DX2 = float(X2 - X3), DY2 = float(Y2 - Y3);
  const float SX = float(X1 - X0 - X2 + X3), SY = float(Y1 - Y0 - Y2 + Y3);
  const float Den = float(double(DX1) * DY2 - double(DX2) * DY1);
  const float G = float(double(SX) * DY2 - double(DX2) * SY);
  const float H = float(double(DX1) * SY - double(SX) * DY1);
  // Rows (A, B, C), (D, E, F), (G, H, I) map the unit square onto the
  // quadrilateral, scaled by Den.
  const float A = float(G * X1 + (X1 - X0) * Den);
  const float B = float(H * X3 + (X3 - X0) * Den);
  const float C = float(Den * X0);
  const float D = float(G * Y1 + (Y1 - Y0) * Den);
  const float E = float(H * Y3 + (Y3 - Y0) * Den);
  const float F = float(Den * Y0);
  const float I = Den;
  auto Mul = [](float P, float Q) { return double(P) * double(Q); };
  return {Mul(E, I) - Mul(H, F), Mul(H, C) - Mul(B, I), Mul(B, F) - Mul(E, C),
          Mul(G, F) - Mul(D, I), Mul(A, I) - Mul(G, C), Mul(D, C) - Mul(A, F),
          Mul(D, H) - Mul(G, E), Mul(G, B) - Mul(A, H), Mul(A, E) - Mul(D, B)};
}

uint32_t Bilinear(uint32_t FX, uint32_t FY, const uint8_t* P00, const uint8_t* P10, const uint8_t* P01,
                  const uint8_t* P11) {
  const uint32_t W00 = (256 - FY) * P00[3] * (256 - FX);
  const uint32_t W10 = (256 - FY) * P10[3] * FX;
  const uint32_t W01 = FY * P01[3] * (256 - FX);
  const uint32_t W11 = FY * P11[3] * FX;
  const uint32_t T = W00 + W10 + W01 + W11; // at most 255 * 65536
  if (T == 0)
    return 0;
  uint32_t Word = ((T + 0x8000) >> 16) << 24;
  for (int C = 0; C < 3; ++C) {
    // At most 255 * 255 * 65536 + T / 2, which fits 32 bits.
    const uint32_t Sum = W00 * P00[C] + W10 * P10[C] + W01 * P01[C] + W11 * P11[C] + T / 2;
    Word |= (Sum / T) << (8 * C);
  }
  return Word;
}

void DrawQuad(TPixels& P, const TPixels& Source, const TQuadCorners& Corners) {
  if (P.Empty())
    return;
  if (Source.Empty()) {
    Clear(P); // nothing to map: everything transparent
    return;
  }
  if (DrawExactFit(P, Source, Corners))
    return;
  const double L01 = Distance(Corners[0], Corners[1]), L23 = Distance(Corners[2], Corners[3]);
  const double L12 = Distance(Corners[1], Corners[2]), L30 = Distance(Corners[3], Corners[0]);
  // A picture much larger than the quadrilateral is sampled from an averaged copy.
  const TPixels* Src = &Source;
  TPixels Shrunk;
  const int32_t W = MeanSide(L01, L23, Source.Width()), H = MeanSide(L12, L30, Source.Height());
  if (std::abs(Source.Width() - W) > W / 2 || std::abs(Source.Height() - H) > H / 2) {
    Shrunk.SetSize(W, H);
    StretchFrom(Shrunk, Shrunk.Bounds(), Source);
    Src = &Shrunk;
  }
  std::vector<TPoint> Integer(4);
  for (size_t I = 0; I < 4; ++I)
    Integer[I] = {Floor(Corners[I].X), Floor(Corners[I].Y)};
  const TQuadMatrix C = QuadMatrix(Corners);
  TPixels Mask(P.Width(), P.Height());
  Clear(Mask);
  FillPolygon(Mask, Integer, RGBA(0, 0, 0, 255));
  const TSampler Sampler{*Src};
  bool Finite = true;
  for (double V : C)
    Finite = Finite && std::isfinite(V);
  if (!Finite)
    Clear(P); // a degenerate map samples nothing
  else if (std::fabs(L01 - L23) < 0.5 && std::fabs(L12 - L30) < 0.5)
    DrawIntegerPath(P, Mask, Sampler, C);
  else
    DrawFloatPath(P, Mask, Sampler, C);
  MaskAlpha(P, 0, 0, Mask);
}

} // namespace kreslio
