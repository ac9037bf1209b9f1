#pragma once

// The splash picture (PNG bytes), embedded at build from resources/Splash.png;
// the size is 0 when the build had no picture.

#include <cstddef>
#include <cstdint>

namespace kreslio {

extern const uint8_t SplashPictureData[];
extern const size_t SplashPictureSize;

} // namespace kreslio
