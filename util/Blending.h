#pragma once

// The 8-bit blending tables that replace every per-channel multiplication and
// division by 255 in the pixel code, and the colour routines built on them.

#include <cstdint>

#include "util/Types.h"

namespace kreslio {

// An RGBA colour: the platform colour layout (R in bits 0-7, G 8-15, B 16-23)
// with alpha in bits 24-31. Unsigned, because a set top bit is not a system colour.
using TRGBA = uint32_t;

struct TBlendTables {
  // Mul[a][c] = (a * c + 127) div 255: a * c / 255 rounded to nearest.
  uint8_t Mul[256][256];
  // InvMul[a][c] = c - Mul[a][c]: c scaled by 255 - a, rounded the other way.
  uint8_t InvMul[256][256];
  // Union[a][c] = a + c - Mul[a][c]: coverages a and c combined.
  uint8_t Union[256][256];
  // Div[j][k]: 0 in row 0; 255 for k < j; else (255 * j + k div 127) div k.
  uint8_t Div[256][256];
};

// Filled on first use, read-only afterwards. Hot loops take the reference once.
const TBlendTables& BlendTables();

// Lets the tables be written MulTable[a][c] without an order-of-initialisation
// hazard between translation units.
template <uint8_t (TBlendTables::*Table)[256][256]> struct TBlendTableRef {
  const uint8_t* operator[](uint32_t Row) const { return (BlendTables().*Table)[Row]; }
};
inline constexpr TBlendTableRef<&TBlendTables::Mul> MulTable{};
inline constexpr TBlendTableRef<&TBlendTables::InvMul> InvMulTable{};
inline constexpr TBlendTableRef<&TBlendTables::Union> UnionTable{};
inline constexpr TBlendTableRef<&TBlendTables::Div> DivTable{};

constexpr TRGBA RGBA(uint8_t R, uint8_t G, uint8_t B, uint8_t A) {
  return uint32_t(R) | (uint32_t(G) << 8) | (uint32_t(B) << 16) | (uint32_t(A) << 24);
}

// The platform colour resolved when it names a system colour, its low 24 bits,
// and alpha A on top.
TRGBA ColorAlpha(TColor Color, uint8_t A);

// T = 0 gives C1 unchanged, T = 255 C2 unchanged; otherwise both resolved and
// mixed per channel InvMul[T][c1] + Mul[T][c2], alpha byte 0.
TColor Blend(TColor C1, TColor C2, uint8_t T);

// Mixes two RGBA colours by T, alpha weighting the colour channels.
TRGBA MixAlphaColors(TRGBA C1, TRGBA C2, uint8_t T);

} // namespace kreslio
