#pragma once

// A pencil whose point faces Angle (degrees clockwise from right) at
// Tip: lead, sharpened wood, a painted body and a metal end.

#include "tools/icons/Sketch.h"

namespace kreslio::pictures {

void DrawPencil(TSketch& S, TPoint Tip, double Angle, double Length, TColour Body, TColour Lead);

} // namespace kreslio::pictures
