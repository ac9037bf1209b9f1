#pragma once

// The picture of one block and its subtree, as drag images show it.

#include <memory>

#include "model/Colors.h"
#include "platform/graphics/Bitmap.h"

namespace kreslio {

class TSyntax;

// A bitmap of Node's size at Percent (as the editor draws its blocks at
// that size), each side at most MaxSide (the top left part), holding its
// subtree painted with no hot node and colours from Palette, in the widget
// font; the caller owns it.
std::unique_ptr<TBitmap> CreateBitmap(const TSyntax& Node, const TPalette& Palette,
                                      int32_t MaxSide = TBitmap::MaxSide, int32_t Percent = 100);

} // namespace kreslio
