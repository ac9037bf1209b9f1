#include "raster/PolygonCoverage.h"

#include <algorithm>
#include <cstring>

#include "raster/PixelOps.h"
#include "util/Rects.h"

namespace kreslio {

namespace {

enum TBoundaryFlag : uint8_t { bfLeft = 1, bfRight = 2, bfTop = 4, bfBottom = 8 };

constexpr int32_t NoPoint = -1;

int32_t PixelOf(int32_t Fixed) { return Fixed >> 16; }

// The crossings of one pass: per column (or row) a list ordered by the other
// coordinate of the first points, linked through Next; Partner is a
// crossing's last point.
struct TCrossings {
  std::vector<int32_t> Head; // per line, relative to the placement's start
  std::vector<int32_t> Next;
  std::vector<int32_t> Partner;
};

// One pass of runs and crossings. Along is the coordinate that names the line
// (x for columns), Across the one the lists are ordered by.
template <class TAlong, class TAcross>
TCrossings FindCrossings(const TRaster& R, int32_t LineLo, int32_t LineHi, TAlong Along, TAcross Across) {
  const int32_t N = R.Count;
  TCrossings C;
  C.Head.assign(size_t(LineHi - LineLo), NoPoint);
  C.Next.assign(size_t(N), NoPoint);
  C.Partner.assign(size_t(N), NoPoint);
  auto Line = [&](int32_t I) { return PixelOf(Along(R.Points[size_t(I % N)])); };
  auto Inside = [&](int32_t L) { return L >= LineLo && L < LineHi; };
  // Start on a run boundary: after the last point, searching from the end,
  // whose line differs from the first point's.
  int32_t Start = 0;
  for (int32_t I = N - 1; I > 0; --I)
    if (Line(I) != Line(0)) {
      Start = (I + 1) % N;
      break;
    }
  int32_t Before = Line(Start + N - 1);
  for (int32_t I = Start; I < Start + N;) {
    const int32_t L = Line(I);
    int32_t Last = I;
    if (Inside(L))
      while (Last + 1 < Start + N && Line(Last + 1) == L)
        ++Last;
    const int32_t After = Line(Last + 1);
    if (Inside(L) && std::min(Before, After) < L && L < std::max(Before, After)) {
      // Insert before the first entry whose first point is not smaller.
      const int32_t First = I % N;
      int32_t* Link = &C.Head[size_t(L - LineLo)];
      while (*Link != NoPoint && Across(R.Points[size_t(*Link)]) < Across(R.Points[size_t(First)]))
        Link = &C.Next[size_t(*Link)];
      C.Next[size_t(First)] = *Link;
      *Link = First;
      C.Partner[size_t(First)] = Last % N;
    }
    Before = L;
    I = Last + 1;
  }
  return C;
}

// Boundary flags for one pass: pairs of crossings in list order; the outer points of
// a pair that encloses at least one whole pixel become boundary points.
template <class TAcross>
void FlagBoundaries(const TRaster& R, const TCrossings& C, TAcross Across, uint8_t LoFlag, uint8_t HiFlag,
                    std::vector<uint8_t>& Flags) {
  auto Pos = [&](int32_t I) { return Across(R.Points[size_t(I)]); };
  for (int32_t A : C.Head) {
    while (A != NoPoint) {
      const int32_t B = C.Next[size_t(A)];
      if (B == NoPoint)
        break;
      const int32_t PA = C.Partner[size_t(A)], PB = C.Partner[size_t(B)];
      const int32_t Lo = Pos(A) < Pos(PA) ? A : PA; // the partner when equal
      const int32_t Hi = Pos(B) > Pos(PB) ? B : PB;
      if (((int64_t(Pos(Lo)) - 0x8000) >> 16) + 1 < (int64_t(Pos(Hi)) + 0x8000) >> 16) {
        Flags[size_t(Lo)] |= LoFlag;
        Flags[size_t(Hi)] |= HiFlag;
      }
      A = C.Next[size_t(B)];
    }
  }
}

// The interior: alpha 255 strictly between the two crossings of every pair in a row.
void FillSpans(const TRaster& R, const TCrossings& Rows, const TRect& Pl, TPixels& Image) {
  for (size_t Row = 0; Row < Rows.Head.size(); ++Row) {
    uint8_t* Line = Image.Row(int32_t(Row));
    for (int32_t A = Rows.Head[Row]; A != NoPoint;) {
      const int32_t B = Rows.Next[size_t(A)];
      if (B == NoPoint)
        break;
      const int32_t From =
          std::max(PixelOf(R.Points[size_t(A)].X), PixelOf(R.Points[size_t(Rows.Partner[size_t(A)])].X)) + 1;
      const int32_t To =
          std::min(PixelOf(R.Points[size_t(B)].X), PixelOf(R.Points[size_t(Rows.Partner[size_t(B)])].X)) - 1;
      for (int32_t X = std::max(From, Pl.Left); X <= std::min(To, Pl.Right - 1); ++X)
        Line[4 * (X - Pl.Left) + 3] = 255;
      A = Rows.Next[size_t(B)];
    }
  }
}

// The weights of the pixels before, at and after a point whose position
// inside its pixel is F (0..255), for its boundary flags on this axis.
void Weights(int32_t F, bool Lo, bool Hi, int32_t W[3]) {
  if (Lo && !Hi) {
    W[0] = F <= 128 ? 128 - F : 0;
    W[1] = F <= 128 ? 256 : 384 - F;
    W[2] = 0;
  } else if (Hi && !Lo) {
    W[0] = 0;
    W[1] = F <= 128 ? F + 128 : 256;
    W[2] = F <= 128 ? 0 : F - 128;
  } else {
    W[0] = F <= 128 ? 128 - F : 0;
    W[1] = F <= 128 ? F + 128 : 384 - F;
    W[2] = F <= 128 ? 0 : F - 128;
  }
}

// The antialiased edge: every outline point's footprint combined into the alpha like
// independent coverages.
void SpreadEdges(const TRaster& R, const std::vector<uint8_t>& Flags, const TRect& Pl, TPixels& Image) {
  const TBlendTables& T = BlendTables();
  for (int32_t I = 0; I < R.Count; ++I) {
    const TRasterPoint P = R.Points[size_t(I)];
    int32_t WX[3], WY[3];
    Weights((P.X >> 8) & 255, Flags[size_t(I)] & bfLeft, Flags[size_t(I)] & bfRight, WX);
    Weights((P.Y >> 8) & 255, Flags[size_t(I)] & bfTop, Flags[size_t(I)] & bfBottom, WY);
    const int32_t PX = PixelOf(P.X), PY = PixelOf(P.Y);
    for (int DY = 0; DY < 3; ++DY) {
      const int32_t Y = PY - 1 + DY;
      if (WY[DY] == 0 || Y < Pl.Top || Y >= Pl.Bottom)
        continue;
      uint8_t* Line = Image.Row(Y - Pl.Top);
      for (int DX = 0; DX < 3; ++DX) {
        const int32_t X = PX - 1 + DX;
        if (WX[DX] == 0 || X < Pl.Left || X >= Pl.Right)
          continue;
        const int32_t Coverage = (WY[DY] * 255 * WX[DX] + 0x8000) >> 16;
        uint8_t& A = Line[4 * (X - Pl.Left) + 3];
        A = T.Union[A][Coverage];
      }
    }
  }
}

} // namespace

TCoverage PolygonCoverage(const TRaster& Raster, TRGBA Colour, const TRect& Bounds) {
  TCoverage Result;
  if (Raster.Count <= 0)
    return Result;
  const TRect Pl = IntersectRect(IntersectRect(RasterBounds(Raster), Bounds), {0, 0, 16384, 16384});
  if (IsRectEmpty(Pl))
    return Result;
  auto X = [](const TRasterPoint& P) { return P.X; };
  auto Y = [](const TRasterPoint& P) { return P.Y; };
  const TCrossings Columns = FindCrossings(Raster, Pl.Left, Pl.Right, X, Y);
  const TCrossings Rows = FindCrossings(Raster, Pl.Top, Pl.Bottom, Y, X);
  std::vector<uint8_t> Flags(size_t(Raster.Count), 0);
  FlagBoundaries(Raster, Rows, X, bfLeft, bfRight, Flags);
  FlagBoundaries(Raster, Columns, Y, bfTop, bfBottom, Flags);

  auto Image = std::make_unique<TPixels>(Pl.Width(), Pl.Height());
  FillRect(*Image, Image->Bounds(), Colour & 0x00FFFFFFu);
  FillSpans(Raster, Rows, Pl, *Image);
  SpreadEdges(Raster, Flags, Pl, *Image);
  ScaleAlpha(*Image, Image->Bounds(), static_cast<uint8_t>(Colour >> 24));
  Result.Image = std::move(Image);
  Result.Placement = Pl;
  return Result;
}

void FillPolygon(TPixels& P, const std::vector<TPoint>& Points, TRGBA Colour) {
  if ((Colour >> 24) == 0)
    return;
  const TCoverage C = PolygonCoverage(PolygonRaster(Points), Colour, P.Bounds());
  if (C.Image)
    BlendFrom(P, C.Placement.Left, C.Placement.Top, *C.Image);
}

} // namespace kreslio
