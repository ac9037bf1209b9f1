#pragma once

// Translucent top-level windows. The window system composes layered windows
// itself, so the services are always present; the names stay so that callers
// read as on a desktop that may lack them.

#include <cstdint>

#include "platform/windows/Messages.h"
#include "util/Canvas.h"

namespace kreslio {

bool LayeredWindowsAvailable();
// Alpha != 0: the window becomes layered with that constant opacity.
// Alpha 0: the window loses its layered style and is opaque again.
void SetWindowAlpha(HWND Window, uint8_t Alpha);
// With a 32-bit picture: the window shows it with per-pixel alpha, scaled by
// Alpha. Without one, or with a picture that has no alpha channel: the
// window loses its layered style.
void SetWindowBitmapAlpha(HWND Window, const TImageView* Bitmap, uint8_t Alpha);

} // namespace kreslio
