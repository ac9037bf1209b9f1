#pragma once

// Reading a picture file of any of the three kinds, chosen by its content,
// within a budget checked against the header before anything is decoded.

#include <cstdint>
#include <memory>
#include <string>

#include "raster/Pixels.h"

namespace kreslio {

struct TPictureBudget {
  int64_t MaxSide = TPixels::MaxSide;
  int64_t MaxPixels = int64_t{TPixels::MaxSide} * TPixels::MaxSide;
};

// A background: 16 megapixels, far beyond any screen, yet a picture of that
// size costs about 115 MB while it is converted.
constexpr TPictureBudget BackgroundBudget{TPixels::MaxSide, int64_t{4096} * 4096};

// The turtle's picture, turned eight ways and drawn at every step.
constexpr TPictureBudget ObjectBudget{1024, int64_t{1024} * 1024};

// Reads FileName as a BMP, JPEG or PNG picture by what its bytes are. Raises
// Exception for other content and for a picture over Budget (before it is
// decoded); EInOutError when the file cannot be read.
std::unique_ptr<TPixels> LoadPictureFile(const std::string& FileName, const TPictureBudget& Budget);

} // namespace kreslio
