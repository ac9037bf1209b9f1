#pragma once

// Pixel blending of the compositor: top-level windows land on the screen
// with a constant alpha and, for layered windows, per-pixel premultiplied
// alpha. Screen pixels are 0x00RRGGBB.

#include <cstdint>

namespace kreslio {

// Round(X / 255) for 0 <= X <= 255 * 255 without a division.
// Plain equivalent: (X + 127) / 255.
inline uint32_t Div255(uint32_t X) {
  X += 128;
  return (X + (X >> 8)) >> 8;
}

// An opaque B, G, R source at constant alpha A over Dst.
inline uint32_t BlendOpaque(const uint8_t* Src, uint32_t Dst, uint32_t A) {
  uint32_t InvA = 255 - A;
  uint32_t B = Div255(Src[0] * A + (Dst & 0xFF) * InvA);
  uint32_t G = Div255(Src[1] * A + ((Dst >> 8) & 0xFF) * InvA);
  uint32_t R = Div255(Src[2] * A + ((Dst >> 16) & 0xFF) * InvA);
  return B | (G << 8) | (R << 16);
}

// A premultiplied B, G, R, A source at constant alpha A over Dst.
inline uint32_t BlendPremultiplied(const uint8_t* Src, uint32_t Dst, uint32_t A) {
  uint32_t SA = Div255(Src[3] * A);
  uint32_t Inv = 255 - SA;
  uint32_t B = Div255(Src[0] * A) + Div255((Dst & 0xFF) * Inv);
  uint32_t G = Div255(Src[1] * A) + Div255(((Dst >> 8) & 0xFF) * Inv);
  uint32_t R = Div255(Src[2] * A) + Div255(((Dst >> 16) & 0xFF) * Inv);
  // Premultiplied colours never exceed their alpha; clamp bad input anyway.
  B = B > 255 ? 255 : B;
  G = G > 255 ? 255 : G;
  R = R > 255 ? 255 : R;
  return B | (G << 8) | (R << 16);
}

// The obvious twin of BlendPremultiplied, in floating point.
uint32_t BlendPremultipliedSlow(const uint8_t* Src, uint32_t Dst, uint32_t A);

} // namespace kreslio
