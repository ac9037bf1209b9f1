#pragma once

// Outlines of polygons as chains of sub-pixel points, the input of the
// antialiasing polygon rasterizer (PolygonCoverage.h).

#include <cstdint>
#include <vector>

#include "util/Types.h"

namespace kreslio {

// A point in 16.16 fixed point: the integer part is the pixel column or row,
// the fraction the position inside it (a pixel's centre is 0x8000).
struct TRasterPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TRasterPoint&, const TRasterPoint&) = default;
};

// Coordinates of raster points stay within -32768..32767 pixels.
constexpr int32_t RasterMinCoord = -32768;
constexpr int32_t RasterMaxCoord = 32767;

using TRasterPointArray = std::vector<TRasterPoint>;

struct TRaster {
  // The array's length is a multiple of 256 points and may exceed Count.
  TRasterPointArray Points;
  int32_t Count = 0;
};

// The pixel centres from (X1, Y1) to (X2, Y2), both included, one point per
// step along the longer axis. Raises ERangeError for an end point outside
// RasterMinCoord..RasterMaxCoord.
TRaster LineRaster(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

// Appends Count points of From, from index Start, to To.
void AppendRaster(const TRaster& From, int32_t Start, int32_t Count, TRaster& To);

// The closed outline through Points: every edge's line raster without its
// last point. Empty for no points; a single point when every edge has zero length.
TRaster PolygonRaster(const std::vector<TPoint>& Points);

// Every pixel an outline point's coverage footprint can reach.
TRect RasterBounds(const TRaster& Raster);

} // namespace kreslio
