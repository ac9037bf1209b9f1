#pragma once

// Tables of the pixel operations: the power curve of Lighten and the squares
// behind the colour distance 9 dR^2 + 16 dG^2 + 4 dB^2.

#include <cstdint>

namespace kreslio {

struct TPixelTables {
  // Power[e][i] = Round(255 * (i / 255)^(e / 255)); column 0 is 0, row 0 is
  // 255 elsewhere.
  uint8_t Power[256][256];
  // Square9[d + 255] = 9 d^2 for d = -255..255; likewise 16 d^2 and 4 d^2.
  int32_t Square9[511];
  int32_t Square16[511];
  int32_t Square4[511];
};

// Filled on first use, read-only afterwards.
const TPixelTables& PixelTables();

struct TPowerTableRef {
  const uint8_t* operator[](uint32_t Row) const { return PixelTables().Power[Row]; }
};
inline constexpr TPowerTableRef PowerTable{};

// Indexed by a signed difference -255..255.
template <int32_t (TPixelTables::*Table)[511]> struct TSquareTableRef {
  int32_t operator[](int32_t D) const { return (PixelTables().*Table)[D + 255]; }
};
inline constexpr TSquareTableRef<&TPixelTables::Square9> SquareTable9{};
inline constexpr TSquareTableRef<&TPixelTables::Square16> SquareTable16{};
inline constexpr TSquareTableRef<&TPixelTables::Square4> SquareTable4{};

} // namespace kreslio
