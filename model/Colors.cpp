#include "model/Colors.h"

#include "util/Errors.h"
#include "util/Text.h"

namespace kreslio {

namespace {
constexpr TColor Rgb(int R, int G, int B) { return R | (G << 8) | (B << 16); }
} // namespace

const std::array<TColorIdName, PaletteSize> ColorIdNames = {{
    {"black"}, {"darkred"}, {"red"}, {"orange"}, {"ocherous"}, {"yellow"}, {"brown"}, {"darkgreen"},
    {"green"}, {"lightgreen"}, {"skyblue"}, {"blue"}, {"darkblue"}, {"purple"}, {"pink"}, {"gray"},
    {"silver"}, {"white"},
}};

const TPalette DefaultPalette = {
    Rgb(0, 0, 0),       Rgb(170, 0, 0),     Rgb(255, 0, 0),     Rgb(255, 136, 0),   Rgb(255, 204, 0),
    Rgb(255, 238, 0),   Rgb(136, 51, 0),    Rgb(17, 68, 0),     Rgb(0, 170, 0),     Rgb(170, 255, 68),
    Rgb(136, 238, 255), Rgb(0, 136, 255),   Rgb(0, 34, 136),    Rgb(204, 0, 170),   Rgb(255, 136, 187),
    Rgb(136, 136, 136), Rgb(204, 204, 204), Rgb(255, 255, 255),
};

TPalette Palette = DefaultPalette;

int32_t FindColor(std::string_view Name) {
  for (int32_t I = PaletteSize - 1; I >= 0; --I)
    if (SameText(Name, ColorIdNames[static_cast<size_t>(I)].Name))
      return I;
  return -1;
}

TColor PaletteColor(int32_t Index) {
  if (Index < 0 || Index >= PaletteSize)
    RaiseRangeError("Palette index");
  return Palette[static_cast<size_t>(Index)];
}

} // namespace kreslio
