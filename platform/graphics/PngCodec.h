#pragma once

// PNG reading and writing through libpng. Errors (unreadable or malformed
// files, pictures over the size limits of DecodedImage.h) raise Exception;
// failures to open or write a file raise EInOutError.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/DecodedImage.h"

namespace kreslio {

class TBitmap;

// Colour types 4 and 6 keep their alpha (HasAlpha). Every other type arrives
// opaque; where a transparency chunk makes pixels (partly) transparent, they
// are blended over white.
TDecodedImage ReadPng(const std::string& FileName);
TDecodedImage ReadPngMemory(const uint8_t* Data, size_t Size);

// How hard a writer works: Smallest tries every row filter at full
// compression; Fast takes the filter "up" and quick deflate (for many small
// flat pictures, where Smallest costs most of the time and saves little).
enum class TPngEffort { Smallest, Fast };

// Writes colour type 6 (RGBA, 8 bits) from the BGRA pixels of Image.
void WritePng(const std::string& FileName, const TDecodedImage& Image);
std::vector<uint8_t> WritePngMemory(const TDecodedImage& Image);

// Writes colour type 2 (RGB, 8 bits) from a 24-bit bitmap.
void WritePng(const std::string& FileName, const TBitmap& Bitmap);
std::vector<uint8_t> WritePngMemory(const TBitmap& Bitmap, TPngEffort Effort = TPngEffort::Smallest);

} // namespace kreslio
