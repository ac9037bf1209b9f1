// StretchFrom: separable resampling in two passes through a temporary image.
// StretchFromReference (PixelOpsReference.cpp) computes the same pixels one
// by one from the formulas; the tests compare the two.

#include <algorithm>
#include <cstring>
#include <vector>

#include "raster/PixelOps.h"
#include "util/Rects.h"

namespace kreslio {

namespace {

enum TAxisMode { amShrink, amCopy, amEnlarge };

// The resampling of one axis for the visible destination indices.
struct TAxis {
  TAxisMode Mode = amCopy;
  int32_t Count = 0;    // visible destination pixels
  int32_t SrcStart = 0; // first needed source pixel (clipped)
  int32_t SrcCount = 0; // needed source pixels (clipped)
  // Per visible destination pixel: its first source pixel, relative to
  // SrcStart (-1 is possible when enlarging, with weight W0 = 0), the weights
  // of the first and last source pixel, and the whole pixels between them.
  std::vector<int32_t> K;
  std::vector<uint8_t> W0, W1;
  std::vector<int32_t> Step;
};

int64_t FloorShift8(int64_t V) { return V >> 8; } // arithmetic: rounds down

// S source pixels onto D destination pixels, of which First..First+Count-1 are visible.
TAxis MakeAxis(int32_t S, int64_t D, int32_t First, int32_t Count) {
  TAxis A;
  A.Count = Count;
  A.K.resize(size_t(Count));
  int64_t Start, End;
  if (S == D) {
    A.Mode = amCopy;
    Start = First;
    End = int64_t(First) + Count;
    for (int32_t I = 0; I < Count; ++I)
      A.K[size_t(I)] = First + I;
  } else if (S < D) {
    A.Mode = amEnlarge;
    A.W0.resize(size_t(Count));
    A.W1.resize(size_t(Count));
    // Position of the pixel centre in 1/256 of a source pixel, centred.
    const int64_t Off = int64_t(S) * 128 / D - 128;
    auto Pos = [&](int64_t I) { return I * 256 * S / D + Off; };
    Start = FloorShift8(Pos(First));
    End = FloorShift8(Pos(int64_t(First) + Count)) + 2;
    for (int32_t I = 0; I < Count; ++I) {
      const int64_t P = Pos(int64_t(First) + I);
      const int64_t K = FloorShift8(P);
      const int32_t F = static_cast<int32_t>(P & 255);
      A.K[size_t(I)] = static_cast<int32_t>(K);
      A.W0[size_t(I)] = static_cast<uint8_t>(K < 0 ? 0 : 255 - F);
      A.W1[size_t(I)] = static_cast<uint8_t>(K >= S - 1 ? 0 : F);
    }
  } else {
    A.Mode = amShrink;
    A.W0.resize(size_t(Count));
    A.W1.resize(size_t(Count));
    A.Step.resize(size_t(Count));
    auto Pos = [&](int64_t I) { return I * 256 * S / D; };
    Start = FloorShift8(Pos(First));
    End = FloorShift8(Pos(int64_t(First) + Count)) + 1;
    for (int32_t I = 0; I < Count; ++I) {
      const int64_t P0 = Pos(int64_t(First) + I);
      const int64_t P1 = Pos(int64_t(First) + I + 1);
      A.K[size_t(I)] = static_cast<int32_t>(FloorShift8(P0));
      A.W0[size_t(I)] = static_cast<uint8_t>(255 - (P0 & 255));
      A.W1[size_t(I)] = static_cast<uint8_t>(P1 & 255);
      A.Step[size_t(I)] = static_cast<int32_t>(FloorShift8(P1) - FloorShift8(P0) - 1);
    }
  }
  Start = std::clamp<int64_t>(Start, 0, S);
  End = std::clamp<int64_t>(End, Start, S);
  A.SrcStart = static_cast<int32_t>(Start);
  A.SrcCount = static_cast<int32_t>(End - Start);
  for (int32_t& K : A.K)
    K -= A.SrcStart;
  return A;
}

// Rows of pixels: row R starts at Base + R * Stride.
template <class TByte> struct TRows {
  TByte* Base;
  std::ptrdiff_t Stride;
  TByte* Row(int32_t R) const { return Base + std::ptrdiff_t(R) * Stride; }
};
using TInRows = TRows<const uint8_t>;
using TOutRows = TRows<uint8_t>;

// Alpha-weighted sums of a pixel's footprint.
struct TSum {
  uint32_t C[3] = {0, 0, 0};
  uint32_t L = 0; // total weight (alpha)
  uint32_t H = 0; // footprint size, 255 a whole pixel
  void Add(const uint8_t* Pixel, uint32_t G) {
    C[0] += Pixel[0] * G;
    C[1] += Pixel[1] * G;
    C[2] += Pixel[2] * G;
    L += G;
  }
};

// Enlarging: (c0 g0 + c1 g1) div L with alpha L; four zero bytes when L = 0.
void PutEnlarged(uint8_t* Out, const uint8_t* P0, uint32_t G0, const uint8_t* P1, uint32_t G1) {
  const uint32_t L = G0 + G1;
  if (L == 0) {
    std::memset(Out, 0, 4);
    return;
  }
  for (int C = 0; C < 3; ++C)
    Out[C] = static_cast<uint8_t>(((G0 ? P0[C] * G0 : 0) + (G1 ? P1[C] * G1 : 0)) / L);
  Out[3] = static_cast<uint8_t>(L);
}

// Shrinking: colour averaged with alpha as weight, alpha the footprint's coverage.
void PutShrunk(uint8_t* Out, const TSum& S) {
  if (S.L == 0) {
    std::memset(Out, 0, 4);
    return;
  }
  for (int C = 0; C < 3; ++C)
    Out[C] = static_cast<uint8_t>(S.C[C] / S.L);
  Out[3] = static_cast<uint8_t>((S.L * 255 + S.H / 2) / S.H);
}

// Filters each of Lines rows along x.
void FilterRows(const TAxis& A, TInRows In, TOutRows Out, int32_t Lines) {
  const TBlendTables& T = BlendTables();
  for (int32_t R = 0; R < Lines; ++R) {
    const uint8_t* Src = In.Row(R);
    uint8_t* Dst = Out.Row(R);
    if (A.Mode == amCopy) {
      std::memcpy(Dst, Src, 4 * size_t(A.Count));
      continue;
    }
    for (int32_t I = 0; I < A.Count; ++I, Dst += 4) {
      const int32_t K = A.K[size_t(I)];
      const uint8_t W0 = A.W0[size_t(I)], W1 = A.W1[size_t(I)];
      if (A.Mode == amEnlarge) {
        // Pixels of weight 0 are not read (pixel K may be one before the line).
        const uint8_t* P0 = W0 ? Src + 4 * std::ptrdiff_t(K) : nullptr;
        const uint8_t* P1 = W1 ? Src + 4 * std::ptrdiff_t(K + 1) : nullptr;
        PutEnlarged(Dst, P0, P0 ? T.Mul[P0[3]][W0] : 0, P1, P1 ? T.Mul[P1[3]][W1] : 0);
        continue;
      }
      const uint8_t* P = Src + 4 * std::ptrdiff_t(K);
      TSum S;
      if (W0) {
        S.Add(P, T.Mul[P[3]][W0]);
        S.H = W0;
      }
      P += 4;
      for (int32_t N = A.Step[size_t(I)]; N > 0; --N, P += 4) {
        S.Add(P, P[3]);
        S.H += 255;
      }
      if (W1) {
        S.Add(P, T.Mul[P[3]][W1]);
        S.H += W1;
      }
      PutShrunk(Dst, S);
    }
  }
}

// Filters Columns columns along y, a destination row at a time, so that the
// memory is read row by row.
void FilterColumns(const TAxis& A, TInRows In, TOutRows Out, int32_t Columns) {
  const TBlendTables& T = BlendTables();
  std::vector<TSum> Sums(A.Mode == amShrink ? size_t(Columns) : 0);
  for (int32_t J = 0; J < A.Count; ++J) {
    uint8_t* Dst = Out.Row(J);
    const int32_t K = A.K[size_t(J)];
    if (A.Mode == amCopy) {
      std::memcpy(Dst, In.Row(K), 4 * size_t(Columns));
      continue;
    }
    const uint8_t W0 = A.W0[size_t(J)], W1 = A.W1[size_t(J)];
    if (A.Mode == amEnlarge) {
      // Rows of weight 0 are not read (row K may be one before the first).
      const uint8_t* R0 = W0 ? In.Row(K) : nullptr;
      const uint8_t* R1 = W1 ? In.Row(K + 1) : nullptr;
      for (int32_t X = 0; X < Columns; ++X) {
        const uint32_t G0 = R0 ? T.Mul[R0[4 * X + 3]][W0] : 0;
        const uint32_t G1 = R1 ? T.Mul[R1[4 * X + 3]][W1] : 0;
        PutEnlarged(Dst + 4 * X, R0 ? R0 + 4 * X : nullptr, G0, R1 ? R1 + 4 * X : nullptr, G1);
      }
      continue;
    }
    std::fill(Sums.begin(), Sums.end(), TSum{});
    uint32_t H = 0;
    auto AddRow = [&](const uint8_t* Row, uint8_t W) {
      for (int32_t X = 0; X < Columns; ++X) {
        const uint8_t* P = Row + 4 * X;
        Sums[size_t(X)].Add(P, W == 255 ? P[3] : T.Mul[P[3]][W]);
      }
    };
    int32_t Row = K;
    if (W0) {
      AddRow(In.Row(Row), W0);
      H = W0;
    }
    ++Row;
    for (int32_t N = A.Step[size_t(J)]; N > 0; --N, ++Row) {
      AddRow(In.Row(Row), 255); // a whole pixel weighs its alpha: Mul[A][255] = A
      H += 255;
    }
    if (W1) {
      AddRow(In.Row(Row), W1);
      H += W1;
    }
    for (int32_t X = 0; X < Columns; ++X) {
      Sums[size_t(X)].H = H;
      PutShrunk(Dst + 4 * X, Sums[size_t(X)]);
    }
  }
}

TInRows InRows(const TPixels& P, int32_t X, int32_t Y) {
  return {P.Row(Y) + 4 * std::ptrdiff_t(X), P.RowStride()};
}
TOutRows OutRows(TPixels& P, int32_t X, int32_t Y) {
  return {P.Row(Y) + 4 * std::ptrdiff_t(X), P.RowStride()};
}

} // namespace

void StretchFrom(TPixels& P, const TRect& R, const TPixels& Source) {
  if (Source.Empty())
    return;
  const TRect V = IntersectRect(R, P.Bounds());
  if (IsRectEmpty(V))
    return;
  const int64_t DW = int64_t(R.Right) - R.Left;
  const int64_t DH = int64_t(R.Bottom) - R.Top;
  if (Source.Width() == DW && Source.Height() == DH) {
    CopyFrom(P, R.Left, R.Top, Source);
    return;
  }
  // The source is read as it was before, also when it is this image.
  const TPixels* Src = &Source;
  TPixels Copy;
  if (&Source == &P) {
    Copy.SetSize(Source.Width(), Source.Height());
    CopyFrom(Copy, 0, 0, Source);
    Src = &Copy;
  }
  const TAxis AX = MakeAxis(Src->Width(), DW, V.Left - R.Left, V.Width());
  const TAxis AY = MakeAxis(Src->Height(), DH, V.Top - R.Top, V.Height());
  const TInRows In = InRows(*Src, AX.SrcStart, AY.SrcStart);
  const TOutRows Out = OutRows(P, V.Left, V.Top);
  // The pass that makes the smaller intermediate image goes first; a tie
  // goes to the horizontal pass.
  TPixels Temp;
  if (int64_t(AX.SrcCount) * AY.Count < int64_t(AX.Count) * AY.SrcCount) {
    Temp.SetSize(AX.SrcCount, AY.Count);
    FilterColumns(AY, In, OutRows(Temp, 0, 0), AX.SrcCount);
    FilterRows(AX, InRows(Temp, 0, 0), Out, AY.Count);
  } else {
    Temp.SetSize(AX.Count, AY.SrcCount);
    FilterRows(AX, In, OutRows(Temp, 0, 0), AY.SrcCount);
    FilterColumns(AY, InRows(Temp, 0, 0), Out, AX.Count);
  }
}

} // namespace kreslio
