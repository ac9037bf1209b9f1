#pragma once

// Draws one 24-bit bitmap scaled into a rectangle of another, averaging the
// source pixels on a shrinking axis.

#include "util/Types.h"

namespace kreslio {

class TBitmap;

// Source scaled into R of Dest; only the part of R inside Dest is written.
// Nothing happens when either bitmap is empty.
void StretchBitmap(const TBitmap& Source, TBitmap& Dest, const TRect& R);

} // namespace kreslio
