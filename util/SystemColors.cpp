/*
 * Resolves system colour indexes through the current theme and reduces platform colours to plain
 * 24-bit RGB.
 */
#include "util/SystemColors.h"

#include "util/Theme.h"

namespace kreslio {

TColor GetSysColor(int32_t Index) {
  if (Index < 0 || Index >= SystemColorCount)
    return clBlack;
  return Theme().System[static_cast<size_t>(Index)];
}

TColor ColorToRGB(TColor Color) {
  if (Color < 0)
    return GetSysColor(Color & 0xFF);
  return Color & 0xFFFFFF;
}

} // namespace kreslio
