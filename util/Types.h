#pragma once

#include <cstdint>

namespace kreslio {

// A platform colour: red in bits 0-7, green in 8-15, blue in 16-23. A negative
// value names a system colour (see SystemColors.h); an RGBA colour keeps its
// alpha in bits 24-31.
using TColor = int32_t;

// Platform colour R + G * 256 + B * 65536.
constexpr TColor RGB(uint8_t R, uint8_t G, uint8_t B) { return R | (G << 8) | (B << 16); }

// V clamped into the 32-bit range: coordinates computed in 64 bits.
constexpr int32_t Saturate32(int64_t V) {
  return V < INT32_MIN ? INT32_MIN : V > INT32_MAX ? INT32_MAX : static_cast<int32_t>(V);
}

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int32_t CX = 0;
  int32_t CY = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// Left and top inclusive, right and bottom exclusive.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  // Saturated rather than wrapped for sides more than 2^31 apart; code that
  // must be exact there (exports) works on TRect64.
  int32_t Width() const { return Saturate32(int64_t(Right) - Left); }
  int32_t Height() const { return Saturate32(int64_t(Bottom) - Top); }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// A rectangle whose sides may lie beyond the 32-bit range, as computed
// extents do before they are checked.
struct TRect64 {
  int64_t Left = 0;
  int64_t Top = 0;
  int64_t Right = 0;
  int64_t Bottom = 0;
  int64_t Width() const { return Right - Left; }
  int64_t Height() const { return Bottom - Top; }
  friend bool operator==(const TRect64&, const TRect64&) = default;
};

} // namespace kreslio
