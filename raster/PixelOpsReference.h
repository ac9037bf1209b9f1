#pragma once

// Slow, obvious twins of the fast pixel routines: every pixel computed on its
// own straight from the formulas, without tables or incremental pointers.
// Tests compare the fast routines against them on random input.

#include "raster/Pixels.h"
#include "util/Types.h"

namespace kreslio {

void StretchFromReference(TPixels& P, const TRect& R, const TPixels& Source);

} // namespace kreslio
