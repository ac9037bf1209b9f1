#pragma once

// The aliased rasterizer behind TBitmapCanvas: Bresenham lines, round-pen
// lines, ellipses and even-odd polygons, written straight into 24-bit rows.
// ReferenceRasterizer.h holds a slow, obvious twin of each routine; seeded
// random tests compare the two.
//
// Coordinates are device pixels (origin already applied) as int64, so that
// an int32 point plus an int32 origin cannot overflow.

#include <array>
#include <cstdint>
#include <vector>

#include "util/Types.h"

namespace kreslio {

struct TPoint64 {
  int64_t X = 0;
  int64_t Y = 0;
};

// Where to draw: 24-bit rows (B, G, R) and a clip rectangle that already
// lies inside them.
struct TRasterTarget {
  uint8_t* Bits = nullptr;
  int64_t Stride = 0;
  TRect Clip;
  bool Empty() const { return Clip.Left >= Clip.Right || Clip.Top >= Clip.Bottom; }
};

// The disc of one pen radius R: the half-width of row d - R at index d
// (0 <= d <= 2R), and the disc rows a run of a flat line must widen.
struct TDiscTable {
  int64_t Radius = -1;
  std::vector<int32_t> HalfWidths;
  std::vector<int32_t> Reach;
};

// Scratch rows reused between calls so that wide lines do not allocate.
// Span ends are int32 (the clip lies inside a bitmap); a pen so wide that
// they might not fit takes a slower int64 path with its own rows.
struct TRasterScratch {
  std::vector<int32_t> SpanLeft;
  std::vector<int32_t> SpanRight;
  // The latest two radii's discs, the latest first: drawings often
  // alternate two pens.
  std::array<TDiscTable, 2> Discs;
};

// The pen radius for a pen width: 0 and 1 draw the thinnest line; an even
// width draws like the next odd one (2 * radius + 1 pixels).
int64_t PenRadius(int32_t Width);

// Half-width of row k (0 <= k <= Radius) of the disc of that radius: the
// largest i with i*i + k*k <= Radius*Radius + Radius.
int64_t DiscHalfWidth(int64_t Radius, int64_t K);

// Pixels [X0, X1) of row Y, clipped.
void FillSpan(const TRasterTarget& T, int64_t Y, int64_t X0, int64_t X1, TColor RGB);
void FillRectangle(const TRasterTarget& T, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom,
                   TColor RGB);

// The Bresenham line from A to B, both ends included. With Radius > 0 every
// pixel of it is the centre of a disc of that radius (round ends and joins).
void RasterLine(const TRasterTarget& T, TPoint64 A, TPoint64 B, int64_t Radius, TColor RGB,
                TRasterScratch& S);

// The ellipse filling the box [Left, Right) x [Top, Bottom). Ring pixels
// (inside the box but outside the box shrunk by PenWidth on every side) get
// PenRGB, the rest BrushRGB; a negative colour skips that part.
void RasterEllipse(const TRasterTarget& T, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom,
                   int64_t PenWidth, TColor PenRGB, TColor BrushRGB);

// Even-odd fill; pixel (X, Y) is sampled at the point (X, Y), as lines place
// their pixels, so a fill meets its outline without gaps.
void RasterPolygon(const TRasterTarget& T, const std::vector<TPoint64>& Points, TColor RGB);

// The largest box side an ellipse may have; larger ones are not drawn.
constexpr int64_t MaxEllipseSide = int64_t(1) << 30;

} // namespace kreslio
