#include "model/Colors.h"

#include "util/Errors.h"
#include "util/Text.h"

namespace kreslio {

const std::array<TColorIdName, PaletteSize> ColorIdNames = {{
    {"black"},
    {"darkred"},
    {"red"},
    {"orange"},
    {"ocherous"},
    {"yellow"},
    {"brown"},
    {"darkgreen"},
    {"green"},
    {"lightgreen"},
    {"skyblue"},
    {"blue"},
    {"darkblue"},
    {"purple"},
    {"pink"},
    {"gray"},
    {"silver"},
    {"white"},
}};

const TPalette DefaultPalette = {
    RGB(0, 0, 0),       RGB(170, 0, 0),     RGB(255, 0, 0),     RGB(255, 136, 0), RGB(255, 204, 0),
    RGB(255, 238, 0),   RGB(136, 51, 0),    RGB(17, 68, 0),     RGB(0, 170, 0),   RGB(170, 255, 68),
    RGB(136, 238, 255), RGB(0, 136, 255),   RGB(0, 34, 136),    RGB(204, 0, 170), RGB(255, 136, 187),
    RGB(136, 136, 136), RGB(204, 204, 204), RGB(255, 255, 255),
};

int32_t FindColor(std::string_view Name) {
  for (int32_t I = PaletteSize - 1; I >= 0; --I)
    if (SameText(Name, ColorIdNames[static_cast<size_t>(I)].Name))
      return I;
  return -1;
}

TColor PaletteColor(const TPalette& Palette, int32_t Index) {
  if (Index < 0 || Index >= PaletteSize)
    RaiseRangeError("Palette index");
  return Palette[static_cast<size_t>(Index)];
}

} // namespace kreslio
