/*
 * Computes stretching and quad drawing the slow way, one destination pixel at a time, so results
 * can be compared byte for byte. StretchFromReference copies the source, then for each visible
 * pixel of the clipped rectangle runs SampleLine twice, one axis nested inside the other, with the
 * inner call reading source pixels through ReadPixel. SampleLine interpolates between two
 * neighbours when enlarging and averages the covered span when shrinking, weighting colours by
 * alpha so the result stays straight. DrawQuadIntegerReference scales the quad's matrix into
 * integer range, maps each pixel centre back to the source, samples four neighbours bilinearly and
 * multiplies in the mask's alpha.
 */
#include "raster/PixelOpsReference.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <functional>
#include <vector>

namespace kreslio {

namespace {

using TPx = std::array<uint8_t, 4>; // B, G, R, A
using TLine = std::function<TPx(int64_t)>;

// Rounded A*C/255 for bytes: MulF(255, 128) = 32767 / 255 = 128, and MulF(128, 128) = 16511 / 255
// = 64.
uint32_t MulF(uint32_t A, uint32_t C) { return (A * C + 127) / 255; }
// Floor of V/256 also for negative V, where / truncates: -1 gives -1, -256 gives -1, -257 gives
// -2.
int64_t FloorDiv256(int64_t V) { return V >= 0 ? V / 256 : -((-V + 255) / 256); }

TPx ReadPixel(const TPixels& P, int64_t X, int64_t Y) {
  assert(X >= 0 && Y >= 0 && X < P.Width() && Y < P.Height() && "read outside the source");
  const uint8_t* Q = P.Row(int32_t(Y)) + 4 * X;
  return {Q[0], Q[1], Q[2], Q[3]};
}

// Destination pixel I of a line of S source pixels resampled to D pixels.
TPx SampleLine(int64_t S, int64_t D, int64_t I, const TLine& Pixel) {
  if (S == D)
    return Pixel(I);
  uint64_t Sum[3] = {0, 0, 0};
  uint64_t L = 0, H = 0;
  auto Add = [&](const TPx& Px, uint64_t G) {
    for (int C = 0; C < 3; ++C)
      Sum[C] += Px[C] * G;
    L += G;
  };
  if (S < D) {
    // Destination pixel centre in 1/256 source pixels, shifted half a pixel so 0 falls on source
    // pixel 0's centre. Example S = 2, D = 4, I = 0: 0 + (64 - 128) = -64, so K = -1 and F = 192.
    const int64_t P = I * 256 * S / D + (S * 128 / D - 128);
    const int64_t K = FloorDiv256(P);
    const int64_t F = P - K * 256;
    // A neighbour beyond either end gets weight 0 and its share is dropped, not moved to the
    // other; in the example only pixel 0 counts, with weight 192, and the alpha is MulF of its
    // alpha and 192.
    const int64_t W0 = K < 0 ? 0 : 255 - F;
    const int64_t W1 = K >= S - 1 ? 0 : F;
    if (W0 > 0)
      Add(Pixel(K), MulF(Pixel(K)[3], uint32_t(W0)));
    if (W1 > 0)
      Add(Pixel(K + 1), MulF(Pixel(K + 1)[3], uint32_t(W1)));
    if (L == 0)
      return {0, 0, 0, 0};
    return {uint8_t(Sum[0] / L), uint8_t(Sum[1] / L), uint8_t(Sum[2] / L), uint8_t(L)};
  }
  const int64_t S0 = I * 256 * S / D, S1 = (I + 1) * 256 * S / D;
  for (int64_t K = S0 / 256; K <= S1 / 256; ++K) {
    int64_t W = 255;
    // The first and last source pixels count by their covered part on a 255 scale; when S1 is a
    // multiple of 256 the last gets 0 and is skipped, which for I = D - 1 keeps K = S from being
    // read.
    if (K == S0 / 256)
      W = 255 - S0 % 256;
    else if (K == S1 / 256)
      W = S1 % 256;
    if (W == 0)
      continue;
    Add(Pixel(K), W == 255 ? Pixel(K)[3] : MulF(Pixel(K)[3], uint32_t(W)));
    // H sums coverage alone, so alpha is the coverage-weighted mean of alpha, rounded: with pixels
    // 0 and 1 both opaque in the example, L = 510, H = 510 and alpha is 255.
    H += uint64_t(W);
  }
  if (L == 0)
    return {0, 0, 0, 0};
  return {uint8_t(Sum[0] / L), uint8_t(Sum[1] / L), uint8_t(Sum[2] / L), uint8_t((L * 255 + H / 2) / H)};
}

// How many source pixels the visible destination pixels First..First+Count-1 need.
int64_t NeededCount(int64_t S, int64_t D, int64_t First, int64_t Count) {
  int64_t Start, End;
  if (S == D) {
    Start = First;
    End = First + Count;
  } else if (S < D) {
    // Same positions as SampleLine: enlarging reads from the floor of the first position to one
    // past the last right neighbour, hence + 2; shrinking reads from the first to the last covered
    // pixel, hence + 1.
    const int64_t Off = S * 128 / D - 128;
    Start = FloorDiv256(First * 256 * S / D + Off);
    End = FloorDiv256((First + Count) * 256 * S / D + Off) + 2;
  } else {
    Start = First * 256 * S / D / 256;
    End = (First + Count) * 256 * S / D / 256 + 1;
  }
  // Clamped to 0..S with End never below Start, so the count lies between 0 and S.
  Start = std::min(std::max<int64_t>(Start, 0), S);
  End = std::min(std::max(End, Start), S);
  return End - Start;
}

} // namespace

void StretchFromReference(TPixels& P, const TRect& R, const TPixels& Source) {
  if (Source.Empty())
    return;
  // L, T, Rt and B are R clipped to the image, while DW and DH stay R's full size, which sets the
  // scale.
  const int64_t L = std::max<int64_t>(R.Left, 0), T = std::max<int64_t>(R.Top, 0);
  const int64_t Rt = std::min<int64_t>(R.Right, P.Width()), B = std::min<int64_t>(R.Bottom, P.Height());
  if (L >= Rt || T >= B)
    return;
  const int64_t SW = Source.Width(), SH = Source.Height();
  const int64_t DW = int64_t(R.Right) - R.Left, DH = int64_t(R.Bottom) - R.Top;
  // Read everything first: the source may be this image.
  TPixels Src(Source.Width(), Source.Height());
  for (int32_t Y = 0; Y < Source.Height(); ++Y)
    for (int32_t X = 0; X < Source.Width(); ++X)
      Src.SetPixel(X, Y, Source.Pixel(X, Y));
  // Source columns and rows the visible part needs, Cs and Rs, set against its destination columns
  // and rows, Cd and Rd.
  const int64_t Cs = NeededCount(SW, DW, L - R.Left, Rt - L), Rs = NeededCount(SH, DH, T - R.Top, B - T);
  const int64_t Cd = Rt - L, Rd = B - T;
  // Vertical first builds an intermediate of Cs columns by Rd rows, horizontal first one of Cd by
  // Rs, and the smaller is chosen. The two orders round differently, so this choice decides the
  // exact bytes.
  const bool VerticalFirst = Cs * Rd < Cd * Rs;
  for (int64_t Y = T; Y < B; ++Y)
    for (int64_t X = L; X < Rt; ++X) {
      const int64_t I = X - R.Left, J = Y - R.Top;
      TPx Px;
      // Equal sizes copy the pixel unchanged, with no rounding.
      if (SW == DW && SH == DH) {
        Px = ReadPixel(Src, I, J);
      } else if (VerticalFirst) {
        // Source column K resampled to row J, then that row resampled.
        Px = SampleLine(SW, DW, I, [&](int64_t K) {
          return SampleLine(SH, DH, J, [&](int64_t M) { return ReadPixel(Src, K, M); });
        });
      } else {
        Px = SampleLine(SH, DH, J, [&](int64_t M) {
          return SampleLine(SW, DW, I, [&](int64_t K) { return ReadPixel(Src, K, M); });
        });
      }
      // All four bytes are written, replacing the destination pixel.
      uint8_t* Q = P.Row(int32_t(Y)) + 4 * X;
      for (int C = 0; C < 4; ++C)
        Q[C] = Px[C];
    }
}

} // namespace kreslio

namespace kreslio {

namespace {

uint8_t Byte(int64_t V) {
  assert(V >= 0 && V <= 255 && "channel out of range");
  return static_cast<uint8_t>(V);
}

TPx SourceOrZero(const TPixels& S, int64_t I, int64_t J) {
  if (I < 0 || J < 0 || I >= S.Width() || J >= S.Height())
    return {0, 0, 0, 0};
  return ReadPixel(S, I, J);
}

} // namespace

void DrawQuadIntegerReference(TPixels& P, const TPixels& Source, const TQuadCorners& Corners,
                              const TPixels& Mask) {
  TQuadMatrix C = QuadMatrix(Corners);
  // Halving all nine entries together leaves the map unchanged, since only the ratios MX / MZ and
  // MY / MZ are used; the bounds keep every product below within int64 for sides up to MaxSide.
  auto Fits = [&] {
    return std::fabs(C[0]) <= 32768 && std::fabs(C[1]) <= 32768 && std::fabs(C[3]) <= 32768 &&
           std::fabs(C[4]) <= 32768 && std::fabs(C[6]) <= 32768 && std::fabs(C[7]) <= 32768 &&
           std::fabs(C[2]) <= 536870912.0 && std::fabs(C[5]) <= 536870912.0 && std::fabs(C[8]) <= 536870912.0;
  };
  while (!Fits())
    for (double& V : C)
      V /= 2;
  int64_t K[9];
  // Doubled so each half-pixel term K / 2 is an exact integer.
  for (int J = 0; J < 9; ++J)
    K[J] = 2 * static_cast<int64_t>(std::nearbyint(C[J]));
  for (int32_t Y = 0; Y < P.Height(); ++Y)
    for (int32_t X = 0; X < P.Width(); ++X) {
      uint8_t* Out = P.Row(Y) + 4 * X;
      // Twice the map at the centre (X + 1/2, Y + 1/2).
      const int64_t MX = K[0] * X + K[0] / 2 + K[1] * Y + K[1] / 2 + K[2];
      const int64_t MY = K[3] * X + K[3] / 2 + K[4] * Y + K[4] / 2 + K[5];
      const int64_t MZ = K[6] * X + K[6] / 2 + K[7] * Y + K[7] / 2 + K[8];
      // Mask must be at least as large as P: its alpha at each (X, Y) is read without a check.
      const int64_t MaskA = Mask.Row(Y)[4 * X + 3];
      // No coverage from the mask, or a centre mapped to infinity, gives a fully transparent
      // pixel.
      if (MaskA == 0 || MZ == 0) {
        std::fill(Out, Out + 4, 0);
        continue;
      }
      // Clamping MX between 0 and MZ keeps MX / MZ within 0..1, so positions stay within half a
      // pixel of the source.
      const int64_t Lo = std::min<int64_t>(0, MZ), Hi = std::max<int64_t>(0, MZ);
      // Position in 1/256 source pixels relative to pixel centres, from -127 at ratio 0 to 256 *
      // width - 128 at ratio 1.
      const int64_t SX = std::clamp(MX, Lo, Hi) * (256 * int64_t(Source.Width()) - 1) / MZ - 127;
      const int64_t SY = std::clamp(MY, Lo, Hi) * (256 * int64_t(Source.Height()) - 1) / MZ - 127;
      const int64_t I = SX >= 0 ? SX / 256 : -((-SX + 255) / 256),
                    J = SY >= 0 ? SY / 256 : -((-SY + 255) / 256);
      const int64_t FX = SX - 256 * I, FY = SY - 256 * J;
      // Neighbours outside the source read as transparent, so the border fades out.
      const TPx Q[4] = {SourceOrZero(Source, I, J), SourceOrZero(Source, I + 1, J),
                        SourceOrZero(Source, I, J + 1), SourceOrZero(Source, I + 1, J + 1)};
      // Bilinear weights on a 256 scale times alpha; T is at most 256 * 256 * 255.
      const int64_t W[4] = {(256 - FY) * Q[0][3] * (256 - FX), (256 - FY) * Q[1][3] * FX,
                            FY * Q[2][3] * (256 - FX), FY * Q[3][3] * FX};
      const int64_t T = W[0] + W[1] + W[2] + W[3];
      if (T == 0) {
        std::fill(Out, Out + 4, 0);
        continue;
      }
      for (int Ch = 0; Ch < 3; ++Ch)
        Out[Ch] = Byte((W[0] * Q[0][Ch] + W[1] * Q[1][Ch] + W[2] * Q[2][Ch] + W[3] * Q[3][Ch] + T / 2) / T);
      // Then the mask's coverage, as MaskAlpha does: Mul[mask][alpha].
      Out[3] = Byte((MaskA * ((T + 0x8000) >> 16) + 127) / 255);
    }
}

} // namespace kreslio
