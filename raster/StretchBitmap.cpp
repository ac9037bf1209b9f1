#include "raster/StretchBitmap.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "util/Rects.h"

namespace kreslio {

namespace {

// One axis: destination index I (from R's start) covers source pixels
// Start(I) up to, not including, Start(I + 1).
struct TRuns {
  int64_t S, D;
  int64_t Start(int64_t I) const { return I * S / D; } // MulDiv(I, S, D) in 64 bits
  bool Shrinking() const { return S > D; }
};

// (sum + count div 2) div count for each channel of a block of source pixels.
void Average(const TBitmap& Src, int64_t X0, int64_t X1, int64_t Y0, int64_t Y1, uint8_t* Out) {
  uint64_t Sum[3] = {0, 0, 0};
  for (int64_t Y = Y0; Y < Y1; ++Y) {
    const uint8_t* P = Src.ScanLine(int32_t(Y)) + 3 * X0;
    for (int64_t X = X0; X < X1; ++X, P += 3)
      for (int C = 0; C < 3; ++C)
        Sum[C] += P[C];
  }
  const uint64_t Count = uint64_t((X1 - X0) * (Y1 - Y0));
  for (int C = 0; C < 3; ++C)
    Out[C] = uint8_t((Sum[C] + Count / 2) / Count);
}

} // namespace

void StretchBitmap(const TBitmap& Source, TBitmap& Dest, const TRect& R) {
  if (Source.Width() <= 0 || Source.Height() <= 0 || Dest.Width() <= 0 || Dest.Height() <= 0)
    return;
  const TRect V = IntersectRect(R, {0, 0, Dest.Width(), Dest.Height()});
  if (IsRectEmpty(V))
    return;
  const int64_t DW = int64_t(R.Right) - R.Left, DH = int64_t(R.Bottom) - R.Top;
  if (DW >= Source.Width() && DH == Source.Height()) {
    Dest.Canvas().DrawImage(R, Source.View()); // the canvas's own rectangle copy
    return;
  }
  const TRuns H{Source.Width(), DW}, Vt{Source.Height(), DH};
  // The source columns and rows of every visible destination column and row.
  std::vector<int64_t> Cols(size_t(V.Width()) + 1), Rows(size_t(V.Height()) + 1);
  for (size_t I = 0; I < Cols.size(); ++I)
    Cols[I] = H.Start(V.Left - int64_t(R.Left) + int64_t(I));
  for (size_t J = 0; J < Rows.size(); ++J)
    Rows[J] = Vt.Start(V.Top - int64_t(R.Top) + int64_t(J));
  // On an enlarging axis a destination pixel takes the single source pixel
  // at its start; on a shrinking axis the whole run.
  auto Span = [](const TRuns& A, const std::vector<int64_t>& Starts, size_t I) {
    return std::pair<int64_t, int64_t>{Starts[I], A.Shrinking() ? Starts[I + 1] : Starts[I] + 1};
  };
  for (int32_t J = 0; J < V.Height(); ++J) {
    const auto [Y0, Y1] = Span(Vt, Rows, size_t(J));
    uint8_t* Out = Dest.ScanLine(V.Top + J) + 3 * int64_t(V.Left);
    // While the source column does not change, its average is reused.
    int64_t LastX0 = -1, LastX1 = -1;
    uint8_t Last[3] = {0, 0, 0};
    for (int32_t I = 0; I < V.Width(); ++I, Out += 3) {
      const auto [X0, X1] = Span(H, Cols, size_t(I));
      if (X0 != LastX0 || X1 != LastX1) {
        Average(Source, X0, X1, Y0, Y1, Last);
        LastX0 = X0;
        LastX1 = X1;
      }
      std::copy_n(Last, 3, Out);
    }
  }
}

} // namespace kreslio
