#pragma once

// The colour table: 18 named colours by which colour parameters are written,
// and the palette that gives each its value. Code generation looks colours up
// here, so the table lives with the program model.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/Types.h"

namespace kreslio {

constexpr int32_t PaletteSize = 18;

using TPalette = std::array<TColor, PaletteSize>;

struct TColorIdName {
  const char* Name;
};

extern const std::array<TColorIdName, PaletteSize> ColorIdNames;
extern const TPalette DefaultPalette;

// The palette index named Name (ASCII case ignored), or -1.
int32_t FindColor(std::string_view Name);

// Palette[Index], or ERangeError outside 0..17.
TColor PaletteColor(const TPalette& Palette, int32_t Index);

// A child's name of a colour ("red", in the current language), so that no
// colour is told apart by hue alone: the name of the nearest colour of the
// default palette, since an activity may give a palette entry another colour.
std::string ColorChildName(TColor Color);
// The child's name of Palette[Index]; "" outside 0..17.
std::string PaletteColorName(const TPalette& Palette, int32_t Index);

} // namespace kreslio
