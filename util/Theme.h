#pragma once

// The look of the window as one table per theme: the system colours, and
// the colours of the roles that painting reads (block frames, arrows, idle
// buttons, the focus frame). "normal" is the classic look; "contrast" keeps
// every text at 7:1 and every control's picture at 4.5:1 against its
// background, shows icons in colour also at rest and draws a thicker focus
// frame. The children's drawing never reads the theme.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "util/SystemColors.h"

namespace kreslio {

enum TThemeKind : uint8_t { thNormal, thContrast };

struct TTheme {
  TThemeKind Kind = thNormal;
  std::array<TColor, SystemColorCount> System{};
  TColor BlockFrame = 0; // the line around a block
  TColor BlockHot = 0;   // the fill of the block under the mouse
  TColor BlockArrow = 0; // a parameter's arrows
  TColor IdleFrame = 0;  // a button at rest: frame, face, caption
  TColor IdleFace = 0;
  TColor IdleCaption = 0;
  TColor DisabledCaption = 0;
  TColor FocusFrame = 0;       // the keyboard's frame, lined inside in white
  int32_t FocusFrameWidth = 3; // dark pixels plus the white line
  bool ColourIconsAtRest = false;
};

// The current theme; normal until SetTheme.
const TTheme& Theme();
void SetTheme(TThemeKind Kind);
// The table of a theme, current or not.
const TTheme& ThemeTable(TThemeKind Kind);

// The settings word of a theme ("normal", "contrast"), and back (ASCII case
// ignored); false for an unknown word.
const char* ThemeName(TThemeKind Kind);
bool FindTheme(std::string_view Name, TThemeKind& Kind);

// The contrast ratio of two colours (1 to 21), as accessibility guidelines
// define it from their relative luminance; system colours are resolved in
// the current theme.
double ContrastRatio(TColor A, TColor B);

// Every pair of a foreground on a background that a theme paints, with the
// ratio its kind needs in the contrast theme (7 for text, 4.5 for pictures).
struct TContrastPair {
  const char* What;
  TColor Fore;
  TColor Back;
  double Needed;
};
std::vector<TContrastPair> ThemeContrastPairs(const TTheme& Theme);

} // namespace kreslio
