#pragma once

// The panning cursor of scrolling widgets: the screen's cursor slot 1.

#include <memory>

#include "platform/windows/Cursor.h"

namespace kreslio {

constexpr TCursor PanCursor = 1;

// The picture: monochrome ("SCROLL") or with a soft shadow ("SCROLLALPHA").
std::shared_ptr<const TCursorImage> MakePanCursorImage(bool WithShadow);
// Fills slot 1, choosing the picture by CursorShadowEnabled.
void LoadPanCursor();

} // namespace kreslio
