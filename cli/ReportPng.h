#pragma once

// A quick PNG writer for the report's many small pictures: the codec's
// writer tries every row filter at full compression, which took three
// quarters of a class report's time; flat pictures of blocks and drawings
// need neither.

#include <string>

namespace kreslio {

class TBitmap;

// The bitmap as an 8-bit RGB PNG (filter "up", fast deflate). Raises
// Exception for an empty bitmap.
std::string QuickPng(const TBitmap& Bitmap);

} // namespace kreslio
