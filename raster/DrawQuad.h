#pragma once

// Drawing a picture into an arbitrary quadrilateral: bilinear sampling inside,
// antialiased edges outside. The turtle's eight turned pictures are made this way.

#include <array>
#include <cstdint>

#include "raster/Pixels.h"
#include "util/PointF.h"
#include "util/Types.h"

namespace kreslio {

// P0, P1, P2, P3 around the figure: P0 takes the source's top-left corner,
// P0 -> P1 follows its top edge and P0 -> P3 its left edge.
using TQuadCorners = std::array<TPointF, 4>;

// The projective map from a target point (x, y) to the unit square:
// u = (C0 x + C1 y + C2) / Z, v = (C3 x + C4 y + C5) / Z, Z = C6 x + C7 y + C8.
using TQuadMatrix = std::array<double, 9>;

// Left = Floor(min x), Top = Floor(min y), Right = Floor(max x + 1), Bottom =
// Floor(max y + 1), each limited to the int32 range.
TRect QuadBounds(const TQuadCorners& Corners);

// The adjugate of the map of the unit square onto the quadrilateral,
// intermediate values in single precision.
TQuadMatrix QuadMatrix(const TQuadCorners& Corners);

// One pixel from its four neighbours (upper left, right, below, diagonal),
// FX and FY the fractions 0..255; colours weighted by alpha, alpha interpolated.
uint32_t Bilinear(uint32_t FX, uint32_t FY, const uint8_t* P00, const uint8_t* P10, const uint8_t* P01,
                  const uint8_t* P11);

// Rewrites every pixel of P: Source mapped onto the quadrilateral, with
// transparent surroundings and antialiased edges. Raises ERangeError for
// corners beyond +-32767 pixels.
void DrawQuad(TPixels& P, const TPixels& Source, const TQuadCorners& Corners);

} // namespace kreslio
