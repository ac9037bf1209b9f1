#pragma once

// Renders a device-independent bitmap of any common kind (1, 4, 8, 16, 24 or
// 32 bits, bit fields, RLE8 and RLE4) into an opaque pixel image.

#include <array>
#include <cstdint>
#include <vector>

#include "raster/BitmapInfoHeader.h"

namespace kreslio {

class TPixels;

struct TDib {
  TBitmapInfoHeader Header;
  // Palette as pixel words 0x00RRGGBB; indexes past the file's table are black.
  std::array<uint32_t, 256> Colors{};
  // Red, green and blue masks of a BI_BITFIELDS bitmap.
  std::array<uint32_t, 3> Masks{};
  std::vector<uint8_t> Data;
};

// Raises the bitmap error ("Zlá bitmapa: .") that every malformed bitmap
// stream or file gets.
[[noreturn]] void RaiseBitmapError();

// Raises the bitmap error unless the header describes a bitmap the decoder
// can render with sides within 0..16384.
void CheckDibHeader(const TBitmapInfoHeader& Header);

// The number of pixel data bytes that follow the header and colour table.
int64_t DibDataSize(const TBitmapInfoHeader& Header);

// Writes the picture into Image, already sized width x |height|, every pixel
// with alpha 255. Runs of RLE data that leave pixels out leave them black;
// RLE data that ends early or points outside the picture ends the decoding.
void DecodeDib(const TDib& Dib, TPixels& Image);

} // namespace kreslio
