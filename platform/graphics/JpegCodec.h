#pragma once

// JPEG reading through libjpeg. Grey, RGB/YCbCr and CMYK/YCCK pictures all
// arrive as opaque BGRA. A malformed, truncated or oversized file raises
// Exception; a file that cannot be opened raises EInOutError.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/graphics/DecodedImage.h"

namespace kreslio {

TDecodedImage ReadJpeg(const std::string& FileName);
TDecodedImage ReadJpegMemory(const uint8_t* Data, size_t Size);

} // namespace kreslio
