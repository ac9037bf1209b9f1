/*
 * Edits 32-bit pixels stored as B, G, R, A bytes, mostly through lookup rows from BlendTables
 * instead of arithmetic. Rectangle operations run ForRectRows over the part of the rectangle
 * inside the image. Operations with a source picture run ForSourceRows, which clips the source
 * laid at (X, Y). When the image is its own source at an offset, it reads from a copy instead.
 */
#include "raster/PixelOps.h"

#include <algorithm>
#include <cstring>

#include "raster/PixelTables.h"
#include "util/Rects.h"

namespace kreslio {

namespace {

// Calls F(Row, Count) for the part of every row of R that lies in the image.
template <class Fn> void ForRectRows(TPixels& P, const TRect& R, Fn F) {
  // Rows outside the image and the clipped columns are never touched.
  const TRect C = IntersectRect(R, P.Bounds());
  if (IsRectEmpty(C))
    return;
  for (int32_t Y = C.Top; Y < C.Bottom; ++Y)
    F(P.Row(Y) + 4 * C.Left, C.Width());
}

// Calls F(Dest, Src, Count) for every row of the source laid onto (X, Y),
// clipped to the image. A source that is the image itself at another position
// is read from a copy, so it is seen as it was before.
template <class Fn> void ForSourceRows(TPixels& P, int32_t X, int32_t Y, const TPixels& Source, Fn F) {
  // Clipping in 64 bits keeps X plus the width from overflowing. Example: X = -3, a source 10 wide
  // and an image 5 wide give L = 0, R = 5, W = 5 and SX = 3, so the source's first three columns
  // are skipped.
  const int64_t L = std::max<int64_t>(X, 0);
  const int64_t T = std::max<int64_t>(Y, 0);
  const int64_t R = std::min<int64_t>(int64_t(X) + Source.Width(), P.Width());
  const int64_t B = std::min<int64_t>(int64_t(Y) + Source.Height(), P.Height());
  if (L >= R || T >= B)
    return;
  const int32_t W = static_cast<int32_t>(R - L);
  const int32_t H = static_cast<int32_t>(B - T);
  int32_t SX = static_cast<int32_t>(L - X);
  int32_t SY = static_cast<int32_t>(T - Y);
  const TPixels* Src = &Source;
  TPixels Copy;
  // Copying only the visible W x H part is enough, and the copy then starts at 0, 0. At offset
  // zero every row maps onto itself, so no copy is needed.
  if (&Source == &P && (X != 0 || Y != 0)) {
    Copy.SetSize(W, H);
    for (int32_t J = 0; J < H; ++J)
      std::memcpy(Copy.Row(J), Source.Row(SY + J) + 4 * SX, 4 * size_t(W));
    Src = &Copy;
    SX = SY = 0;
  }
  for (int32_t J = 0; J < H; ++J)
    F(P.Row(static_cast<int32_t>(T) + J) + 4 * L, Src->Row(SY + J) + 4 * SX, W);
}

uint8_t ByteOf(uint32_t Value, int Shift) { return static_cast<uint8_t>(Value >> Shift); }

// Brightness weights of Tint: 2 B + 4 G + 3 R, 0..2295.
constexpr int32_t MaxLum = 2295;
// The weights sum to 9, so white gives 9 x 255 = MaxLum.
int32_t Lum(int32_t B, int32_t G, int32_t R) { return 2 * B + 4 * G + 3 * R; }

// MulDivRound for the small operands of Tint: A * B div C, plus 1 when the
// remainder reaches C shr 1.
int32_t MulDivRoundSmall(int32_t A, int32_t B, int32_t C) {
  const int32_t P = A * B;
  // Example: 255 * 1000 / 2000 is 127 remainder 1000, which reaches 1000, so the result is 128.
  return P / C + (P % C >= (C >> 1) ? 1 : 0);
}

} // namespace

void Clear(TPixels& P) {
  // Skips an image without bits.
  if (P.Bits())
    std::memset(P.Bits(), 0, size_t(P.BitsSize()));
}

void Premultiply(TPixels& P) {
  const TBlendTables& B = BlendTables();
  uint8_t* Pixel = P.Bits();
  // Every pixel's colour bytes are multiplied by its own alpha, which stays; running it twice
  // multiplies twice.
  for (int32_t N = P.BitsSize() / 4; N > 0; --N, Pixel += 4) {
    const uint8_t* Mul = B.Mul[Pixel[3]];
    Pixel[0] = Mul[Pixel[0]];
    Pixel[1] = Mul[Pixel[1]];
    Pixel[2] = Mul[Pixel[2]];
  }
}

void FillRect(TPixels& P, const TRect& R, TRGBA Color) {
  // The RGBA colour 0xAABBGGRR becomes the pixel word 0xAARRGGBB.
  const uint32_t Word = SwapRB(Color);
  // Each pixel gets the whole word, alpha included.
  ForRectRows(P, R, [&](uint8_t* Row, int32_t Count) {
    for (int32_t X = 0; X < Count; ++X)
      std::memcpy(Row + 4 * X, &Word, 4);
  });
}

void FillColor(TPixels& P, const TRect& R, TRGBA Color) {
  // Only colour bytes are written; alpha stays.
  const uint8_t B = ByteOf(Color, 16), G = ByteOf(Color, 8), Rd = ByteOf(Color, 0);
  ForRectRows(P, R, [&](uint8_t* Row, int32_t Count) {
    for (int32_t X = 0; X < Count; ++X, Row += 4) {
      Row[0] = B;
      Row[1] = G;
      Row[2] = Rd;
    }
  });
}

void FillAlpha(TPixels& P, const TRect& R, uint8_t Alpha) {
  ForRectRows(P, R, [&](uint8_t* Row, int32_t Count) {
    for (int32_t X = 0; X < Count; ++X)
      Row[4 * X + 3] = Alpha;
  });
}

void ScaleAlpha(TPixels& P, const TRect& R, uint8_t Factor) {
  // A zero factor clears alpha through FillAlpha without consulting the table.
  if (Factor == 0) {
    FillAlpha(P, R, 0);
    return;
  }
  const uint8_t* Mul = BlendTables().Mul[Factor];
  ForRectRows(P, R, [&](uint8_t* Row, int32_t Count) {
    for (int32_t X = 0; X < Count; ++X)
      Row[4 * X + 3] = Mul[Row[4 * X + 3]];
  });
}

void ColorToAlpha(TPixels& P, const TRect& R, uint8_t Alpha, TColor Color) {
  const TRGBA K = ColorAlpha(Color, 0);
  const uint8_t B = ByteOf(K, 16), G = ByteOf(K, 8), Rd = ByteOf(K, 0);
  ForRectRows(P, R, [&](uint8_t* Row, int32_t Count) {
    // Only an exact B, G, R match with Color gets the new alpha; other pixels are left alone.
    for (int32_t X = 0; X < Count; ++X, Row += 4)
      if (Row[0] == B && Row[1] == G && Row[2] == Rd)
        Row[3] = Alpha;
  });
}

void Flatten(TPixels& P, const TRect& R, TColor Color) {
  const TBlendTables& T = BlendTables();
  const TRGBA K = ColorAlpha(Color, 0);
  const uint8_t KC[3] = {ByteOf(K, 16), ByteOf(K, 8), ByteOf(K, 0)}; // B, G, R
  ForRectRows(P, R, [&](uint8_t* Row, int32_t Count) {
    for (int32_t X = 0; X < Count; ++X, Row += 4) {
      const uint8_t A = Row[3];
      // Each channel weights the pixel against Color by the pixel's alpha through InvMul and Mul,
      // then alpha becomes 255.
      for (int C = 0; C < 3; ++C)
        Row[C] = static_cast<uint8_t>(T.InvMul[A][KC[C]] + T.Mul[A][Row[C]]);
      Row[3] = 255;
    }
  });
}

void Lighten(TPixels& P, const TRect& R, uint8_t Amount) {
  if (Amount == 0)
    return;
  // Full lightening paints the colour bytes white and keeps alpha, since FillColor leaves byte 3.
  if (Amount == 255) {
    FillColor(P, R, RGBA(255, 255, 255, 0));
    return;
  }
  const TBlendTables& T = BlendTables();
  const uint8_t* Power = PixelTables().Power[255 - Amount];
  const uint8_t* MulAmount = T.Mul[Amount];
  ForRectRows(P, R, [&](uint8_t* Row, int32_t Count) {
    for (int32_t X = 0; X < Count; ++X, Row += 4) {
      // Mn and Mx give the pixel's chroma as Mx - Mn.
      const uint8_t Mn = std::min({Row[0], Row[1], Row[2]});
      const uint8_t Mx = std::max({Row[0], Row[1], Row[2]});
      // 16..79, growing with chroma and brightness.
      const int32_t S = (T.Mul[Mx][Mx - Mn] >> 2) + 16;
      const int32_t F = 255 - MulAmount[S];
      const uint8_t* MulF = T.Mul[F];
      // Pulled towards white by 255 - F, then lifted by the power curve.
      for (int C = 0; C < 3; ++C)
        Row[C] = Power[MulF[Row[C]] + (255 - F)];
    }
  });
}

void Tint(TPixels& P, const TRect& R, TRGBA Color) {
  const uint8_t CA = ByteOf(Color, 24);
  // A fully transparent tint changes nothing; a transparent pixel is skipped below.
  if (CA == 0)
    return;
  const TBlendTables& T = BlendTables();
  const uint8_t CC[3] = {ByteOf(Color, 16), ByteOf(Color, 8), ByteOf(Color, 0)}; // B, G, R
  ForRectRows(P, R, [&](uint8_t* Row, int32_t Count) {
    for (int32_t X = 0; X < Count; ++X, Row += 4) {
      if (Row[3] == 0)
        continue;
      uint8_t Target[3];
      // The target is the tint mixed with the pixel by the tint's alpha, or the tint itself when
      // opaque.
      for (int C = 0; C < 3; ++C)
        Target[C] = CA == 255 ? CC[C] : static_cast<uint8_t>(T.InvMul[CA][Row[C]] + T.Mul[CA][CC[C]]);
      // The target's colours are then rescaled by the ratio of the brightnesses L and E, so the
      // pixel keeps about its own brightness.
      const int32_t L = Lum(Row[0], Row[1], Row[2]);
      const int32_t E = Lum(Target[0], Target[1], Target[2]);
      if (L == E) {
        std::memcpy(Row, Target, 3);
      } else if (L < E) {
        // Scale the target towards black.
        const uint8_t* Mul = T.Mul[MulDivRoundSmall(255, L, E)];
        for (int C = 0; C < 3; ++C)
          Row[C] = Mul[Target[C]];
      } else {
        // Pull the target towards white.
        const int32_t M = MulDivRoundSmall(255, MaxLum - L, MaxLum - E);
        for (int C = 0; C < 3; ++C)
          Row[C] = static_cast<uint8_t>(T.Mul[M][Target[C]] + (255 - M));
      }
    }
  });
}

void CopyFrom(TPixels& P, int32_t X, int32_t Y, const TPixels& Source) {
  ForSourceRows(P, X, Y, Source, [](uint8_t* D, const uint8_t* S, int32_t Count) {
    // memmove: at (0, 0) onto itself the rows are the same memory.
    std::memmove(D, S, 4 * size_t(Count));
  });
}

void CopyAlphaFrom(TPixels& P, int32_t X, int32_t Y, const TPixels& Source) {
  ForSourceRows(P, X, Y, Source, [](uint8_t* D, const uint8_t* S, int32_t Count) {
    // Only alpha is copied; the image's colour bytes stay.
    for (int32_t I = 0; I < Count; ++I)
      D[4 * I + 3] = S[4 * I + 3];
  });
}

void MaskAlpha(TPixels& P, int32_t X, int32_t Y, const TPixels& Source) {
  const TBlendTables& T = BlendTables();
  ForSourceRows(P, X, Y, Source, [&](uint8_t* D, const uint8_t* S, int32_t Count) {
    // Each image alpha is multiplied by the source alpha through the Mul table; colours stay.
    for (int32_t I = 0; I < Count; ++I)
      D[4 * I + 3] = T.Mul[S[4 * I + 3]][D[4 * I + 3]];
  });
}

void BlendFrom(TPixels& P, int32_t X, int32_t Y, const TPixels& Source) {
  const TBlendTables& T = BlendTables();
  ForSourceRows(P, X, Y, Source, [&](uint8_t* D, const uint8_t* S, int32_t Count) {
    for (int32_t I = 0; I < Count; ++I, D += 4, S += 4) {
      const uint8_t O = T.Union[S[3]][D[3]]; // combined coverage
      const uint8_t W = T.Div[S[3]][O];      // the source's share of it
      const uint8_t* Inv = T.InvMul[W];
      const uint8_t* Mul = T.Mul[W];
      // Colours mix as the source's share W of the source plus the rest of the destination.
      for (int C = 0; C < 3; ++C)
        D[C] = static_cast<uint8_t>(Inv[D[C]] + Mul[S[C]]);
      D[3] = O;
    }
  });
}

} // namespace kreslio
