#pragma once

// The antialiasing polygon rasterizer: the interior of an outline filled span
// by span between its crossings, and every outline point spreading a small
// coverage footprint over its neighbourhood.

#include <memory>
#include <vector>

#include "raster/Pixels.h"
#include "raster/Rasters.h"
#include "util/Blending.h"

namespace kreslio {

struct TCoverage {
  std::unique_ptr<TPixels> Image; // Colour's B, G, R; alpha the coverage
  TRect Placement;                // where the image belongs
};

// The coverage of the outline within Bounds (and 0..16384), in Colour with its
// alpha applied. No image when the raster has no points or misses Bounds.
TCoverage PolygonCoverage(const TRaster& Raster, TRGBA Colour, const TRect& Bounds);

// Composites the antialiased polygon through Points in Colour; nothing when
// the colour's alpha is 0.
void FillPolygon(TPixels& P, const std::vector<TPoint>& Points, TRGBA Colour);

} // namespace kreslio
