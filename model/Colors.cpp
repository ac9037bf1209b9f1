#include "model/Colors.h"

#include "util/Errors.h"
#include "util/Text.h"
#include "util/Translate.h"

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

namespace {

// One catalog id each, in the order of ColorIdNames.
// TRANSLATORS: the colour of a pen, told to a child; in Slovak an adjective
// agreeing with "farba".
const std::array<const char*, PaletteSize> ChildNames = {
    N_("black"),     N_("dark red"),   N_("red"),   N_("orange"),      N_("ochre"),    N_("yellow"),
    N_("brown"),     N_("dark green"), N_("green"), N_("light green"), N_("sky blue"), N_("blue"),
    N_("dark blue"), N_("purple"),     N_("pink"),  N_("grey"),        N_("silver"),   N_("white"),
};

int32_t Channel(TColor C, int Shift) { return static_cast<int32_t>((C >> Shift) & 0xFF); }

// Squared distance weighted as the eye weighs the channels (red 2, green 4,
// blue 3), enough to tell the palette's neighbours apart.
int64_t Distance(TColor A, TColor B) {
  const int64_t R = Channel(A, 0) - Channel(B, 0), G = Channel(A, 8) - Channel(B, 8),
                Bl = Channel(A, 16) - Channel(B, 16);
  return 2 * R * R + 4 * G * G + 3 * Bl * Bl;
}

} // namespace

std::string ColorChildName(TColor Color) {
  size_t Best = 0;
  for (size_t I = 1; I < DefaultPalette.size(); ++I)
    if (Distance(Color, DefaultPalette[I]) < Distance(Color, DefaultPalette[Best]))
      Best = I;
  return Tr(ChildNames[Best]);
}

std::string PaletteColorName(const TPalette& Palette, int32_t Index) {
  if (Index < 0 || Index >= PaletteSize)
    return "";
  return ColorChildName(Palette[static_cast<size_t>(Index)]);
}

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
