#pragma once

// Operations that change the pixels of a TPixels. A rectangle argument is
// clipped to the image; an operation with a source lays the source's pixel
// (0, 0) onto (X, Y) and touches the source's bounds moved there, clipped.
// A source that is the image itself is read as it was before the operation.
// Per-channel arithmetic goes through the blending tables (util/Blending.h).

#include <cstdint>

#include "raster/Pixels.h"
#include "util/Blending.h"
#include "util/Types.h"

namespace kreslio {

// All four bytes of every pixel 0.
void Clear(TPixels& P);
// c := Mul[A][c]; alpha unchanged.
void Premultiply(TPixels& P);

// All four bytes from Color (B, G, R, A).
void FillRect(TPixels& P, const TRect& R, TRGBA Color);
// Colour channels from Color; alpha unchanged.
void FillColor(TPixels& P, const TRect& R, TRGBA Color);
void FillAlpha(TPixels& P, const TRect& R, uint8_t Alpha);
// Factor 0: alpha 0; otherwise A := Mul[Factor][A].
void ScaleAlpha(TPixels& P, const TRect& R, uint8_t Factor);
// Pixels whose B, G, R equal the resolved Color get alpha Alpha.
void ColorToAlpha(TPixels& P, const TRect& R, uint8_t Alpha, TColor Color);
// Lays the pixels onto the resolved Color: c := InvMul[A][K.c] + Mul[A][c], A := 255.
void Flatten(TPixels& P, const TRect& R, TColor Color);
// Fades towards white by Amount, keeping alpha.
void Lighten(TPixels& P, const TRect& R, uint8_t Amount);
// Recolours towards Color keeping each pixel's brightness; transparent pixels stay.
void Tint(TPixels& P, const TRect& R, TRGBA Color);

void CopyFrom(TPixels& P, int32_t X, int32_t Y, const TPixels& Source);
// A := source A.
void CopyAlphaFrom(TPixels& P, int32_t X, int32_t Y, const TPixels& Source);
// A := Mul[source A][A].
void MaskAlpha(TPixels& P, int32_t X, int32_t Y, const TPixels& Source);
// Source over the image, straight alpha.
void BlendFrom(TPixels& P, int32_t X, int32_t Y, const TPixels& Source);

// Resamples the whole source to the size of R and writes (not blends) it into
// the part of R inside the image.
void StretchFrom(TPixels& P, const TRect& R, const TPixels& Source);

} // namespace kreslio
