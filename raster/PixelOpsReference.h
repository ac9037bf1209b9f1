#pragma once

// Slow, obvious twins of the fast pixel routines: every pixel computed on its
// own straight from the formulas, without tables or incremental sums.
// Tests compare the fast routines against them on random input.

#include "raster/DrawQuad.h"
#include "raster/Pixels.h"
#include "util/Types.h"

namespace kreslio {

void StretchFromReference(TPixels& P, const TRect& R, const TPixels& Source);

// The integer path of DrawQuad with every pixel's map evaluated on its own
// and the coverage taken from Mask. For parallelograms, without the
// pre-shrinking or the exact-fit copy.
void DrawQuadIntegerReference(TPixels& P, const TPixels& Source, const TQuadCorners& Corners,
                              const TPixels& Mask);

} // namespace kreslio
