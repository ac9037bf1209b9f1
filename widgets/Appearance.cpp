/*
 * Picks the widget font at start-up and provides colour and edge helpers for widgets.
 * InitAppearance has to run before WidgetFont or the toolkit's default font is read. It checks
 * each candidate font with fontconfig and copies the first one found into both. RelativeColor maps
 * a 3D colour onto another background channel by channel. DrawSunkenEdge uses it for its four
 * colours whenever the background is neither the window colour nor the button face.
 */
#include "widgets/Appearance.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <strings.h>

#include "platform/windows/Control.h"
#include "util/SystemColors.h"

namespace kreslio {

// Default-constructed until InitAppearance fills it.
TTextAttr WidgetFont;

namespace {

// True when fontconfig has a font whose family is Name itself (fontconfig
// always answers with something; a substitute does not count).
bool FontPresent(const char* Name) {
  FcPattern* Pattern = FcNameParse(reinterpret_cast<const FcChar8*>(Name));
  if (!Pattern)
    return false;
  // The substitutions fill in the defaults that FcFontMatch needs; the result is then judged by
  // its family name.
  FcConfigSubstitute(nullptr, Pattern, FcMatchPattern);
  FcDefaultSubstitute(Pattern);
  FcResult Result = FcResultNoMatch;
  FcPattern* Match = FcFontMatch(nullptr, Pattern, &Result);
  bool Present = false;
  FcChar8* Family = nullptr;
  if (Match && FcPatternGetString(Match, FC_FAMILY, 0, &Family) == FcResultMatch && Family)
    Present = strcasecmp(reinterpret_cast<const char*>(Family), Name) == 0;
  if (Match)
    FcPatternDestroy(Match);
  // Both patterns are owned here and freed on every path that reaches this point.
  FcPatternDestroy(Pattern);
  return Present;
}

} // namespace

void InitAppearance() {
  // Kept when fontconfig fails to start or none of the candidates is installed.
  const char* Chosen = "DejaVu Sans";
  if (FcInit()) {
    for (const char* Name : {"Segoe UI", "Noto Sans", "DejaVu Sans"})
      if (FontPresent(Name)) {
        Chosen = Name;
        break;
      }
  }
  WidgetFont = TTextAttr{};
  WidgetFont.Name = Chosen;
  WidgetFont.Height = -12; // 9 points at 96 pixels an inch
  TFont& Default = DefaultFont();
  Default.Name = WidgetFont.Name.substr(0, 31);
  Default.Height = WidgetFont.Height;
  Default.Style = 0;
}

bool CursorShadowEnabled() { return false; }
bool DropShadowEnabled() { return false; }

TColor RelativeColor(TColor C, TColor Background) {
  TColor S = ColorToRGB(C), B = ColorToRGB(Background), F = ColorToRGB(clBtnFace);
  TColor Out = 0;
  for (int Shift = 0; Shift < 24; Shift += 8) {
    int32_t s = (S >> Shift) & 0xFF, f = (F >> Shift) & 0xFF, b = (B >> Shift) & 0xFF;
    int32_t R = b;
    // Darker than the face: the background is lowered by the same fraction. For example, f 240, s
    // 160 and b 100 give 100 - 8000 / 240 = 67. When f is 0, s < f cannot hold, so there is no
    // division by zero.
    if (s < f)
      R = b - b * (f - s) / f;
    else if (s > f)
      R = b + (s - f) * (255 - b) / (255 - f);
    Out |= (R & 0xFF) << Shift;
  }
  return Out;
}

void DrawSunkenEdge(TCanvas& Canvas, const TRect& R, TColor Background) {
  TColor Shadow = clBtnShadow, Highlight = clBtnHighlight, Dark = cl3DDkShadow, Light = cl3DLight;
  // Against the window or button-face colour, the system colours are used unchanged.
  if (Background != clWindow && Background != clBtnFace) {
    Shadow = RelativeColor(Shadow, Background);
    Highlight = RelativeColor(Highlight, Background);
    Dark = RelativeColor(Dark, Background);
    Light = RelativeColor(Light, Background);
  }
  const int32_t L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  // Draws the outer ring with shadow on the top and left and highlight on the right and bottom.
  // The ring one pixel inside uses dark shadow on the top and left and light on the right and
  // bottom.
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = Shadow;
  Canvas.FillRect({L, T, Rt - 1, T + 1});
  Canvas.FillRect({L, T + 1, L + 1, B - 1});
  Canvas.Brush.Color = Highlight;
  Canvas.FillRect({Rt - 1, T, Rt, B - 1});
  Canvas.FillRect({L, B - 1, Rt, B});
  Canvas.Brush.Color = Dark;
  Canvas.FillRect({L + 1, T + 1, Rt - 2, T + 2});
  Canvas.FillRect({L + 1, T + 2, L + 2, B - 2});
  Canvas.Brush.Color = Light;
  Canvas.FillRect({Rt - 2, T + 1, Rt - 1, B - 2});
  Canvas.FillRect({L + 1, B - 2, Rt - 1, B - 1});
}

} // namespace kreslio
