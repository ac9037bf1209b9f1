#pragma once

// Which piece of a painted drawing lies under a pixel: the answer to a click
// on the drawing, read back through the source map to the block that drew it.

#include <cstdint>

#include "engine/DisplayList.h"

namespace kreslio {

// Pixels around a thin line or a small dot that still count as on it.
constexpr int32_t HitTolerance = 3;

// The index of the topmost line, dot or fill painted at pixel (X, Y) when
// List is painted with Paint(Canvas, OffsetX, OffsetY, Scale), or -1. Lines
// and dots count up to HitTolerance pixels around them; a fill counts inside
// its polygon (even-odd, as it is painted). Later items are painted on top.
int32_t ItemAt(const TDisplayList& List, int32_t X, int32_t Y, int32_t OffsetX, int32_t OffsetY,
               int32_t Scale);

} // namespace kreslio
