#pragma once

// A picture as the codecs deliver it, before it becomes a bitmap or a pixel
// image: 4 bytes a pixel (B, G, R, A, straight alpha), top row first, rows
// of exactly 4 * Width bytes.

#include <cstdint>
#include <vector>

namespace kreslio {

struct TDecodedImage {
  int32_t Width = 0;
  int32_t Height = 0;
  // True when the source stored an alpha channel (PNG colour types 4 and 6);
  // otherwise every alpha byte is 255.
  bool HasAlpha = false;
  std::vector<uint8_t> Pixels;

  int32_t Stride() const { return Width * 4; }
  uint8_t* Row(int32_t Y) { return Pixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(Stride()); }
  const uint8_t* Row(int32_t Y) const {
    return Pixels.data() + static_cast<size_t>(Y) * static_cast<size_t>(Stride());
  }
};

// Limits every decoder enforces before it allocates pixels.
constexpr int32_t MaxDecodedSide = 16384;
constexpr int64_t MaxDecodedPixels = 64LL * 1024 * 1024;

} // namespace kreslio
