#pragma once

// Slow, obvious twins of the routines in Rasterizer.h, one pixel at a time.
// Only the tests use them, to check the fast routines.

#include <cstdint>
#include <vector>

#include "platform/graphics/Rasterizer.h"

namespace kreslio {

// Pixel i of the Bresenham line from A to B, for i = 0 .. max(|dx|, |dy|):
// the major coordinate steps by one, the minor one is the exact offset
// i * dminor / dmajor rounded half up (in absolute value).
std::vector<TPoint64> ReferenceLinePixels(TPoint64 A, TPoint64 B);

// True when pixel (X, Y) lies inside the ellipse of the box.
bool ReferenceEllipseContains(int64_t Left, int64_t Top, int64_t Right, int64_t Bottom, int64_t X, int64_t Y);

// True when the point (X, Y) of pixel (X, Y), where lines put it, has an odd
// number of polygon edge crossings at or left of it (on its row).
bool ReferencePolygonContains(const std::vector<TPoint64>& Points, int64_t X, int64_t Y);

// Plots pixel (X, Y) when it lies inside the clip.
void ReferencePlot(const TRasterTarget& T, int64_t X, int64_t Y, TColor RGB);

void ReferenceLine(const TRasterTarget& T, TPoint64 A, TPoint64 B, int64_t Radius, TColor RGB);
void ReferenceEllipse(const TRasterTarget& T, int64_t Left, int64_t Top, int64_t Right, int64_t Bottom,
                      int64_t PenWidth, TColor PenRGB, TColor BrushRGB);
void ReferencePolygon(const TRasterTarget& T, const std::vector<TPoint64>& Points, TColor RGB);

} // namespace kreslio
