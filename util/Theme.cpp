/*
 * Holds two theme tables, normal and contrast, built once from fixed system-colour arrays, and a
 * pointer to the chosen one that Theme reads and SetTheme replaces. The normal table blends its
 * role colours from its window, text and face colours; the contrast table sets each one outright.
 * Luminance applies the sRGB curve and weights, ContrastRatio turns two luminances into a ratio,
 * and ThemeContrastPairs lists the foreground and background pairs of a table so each can be
 * checked against 7 or 4.5.
 */
#include "util/Theme.h"

#include <algorithm>
#include <cmath>

#include "util/Blending.h"
#include "util/Text.h"

namespace kreslio {

namespace {

// Classic defaults; the buttons and highlight follow the current desktop look.
constexpr std::array<TColor, SystemColorCount> NormalColors = {
    RGB(200, 200, 200), // COLOR_SCROLLBAR
    RGB(0, 0, 0),       // COLOR_BACKGROUND
    RGB(153, 180, 209), // COLOR_ACTIVECAPTION
    RGB(191, 205, 219), // COLOR_INACTIVECAPTION
    RGB(240, 240, 240), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(100, 100, 100), // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(0, 0, 0),       // COLOR_CAPTIONTEXT
    RGB(180, 180, 180), // COLOR_ACTIVEBORDER
    RGB(244, 247, 252), // COLOR_INACTIVEBORDER
    RGB(171, 171, 171), // COLOR_APPWORKSPACE
    RGB(0, 120, 215),   // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(240, 240, 240), // COLOR_BTNFACE
    RGB(160, 160, 160), // COLOR_BTNSHADOW
    RGB(109, 109, 109), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(0, 0, 0),       // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(105, 105, 105), // COLOR_3DDKSHADOW
    RGB(227, 227, 227), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(0, 0, 0),       // 25, unused
    RGB(0, 102, 204),   // COLOR_HOTLIGHT
    RGB(185, 209, 234), // COLOR_GRADIENTACTIVECAPTION
    RGB(215, 228, 242), // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 120, 215),   // COLOR_MENUHILIGHT
    RGB(240, 240, 240), // COLOR_MENUBAR
};

// Light backgrounds kept (the drawing is white), every line and text dark.
constexpr std::array<TColor, SystemColorCount> ContrastColors = {
    RGB(96, 96, 96),    // COLOR_SCROLLBAR
    RGB(0, 0, 0),       // COLOR_BACKGROUND
    RGB(0, 0, 120),     // COLOR_ACTIVECAPTION
    RGB(64, 64, 64),    // COLOR_INACTIVECAPTION
    RGB(255, 255, 255), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(0, 0, 0),       // COLOR_ACTIVEBORDER
    RGB(64, 64, 64),    // COLOR_INACTIVEBORDER
    RGB(224, 224, 224), // COLOR_APPWORKSPACE
    RGB(0, 40, 150),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(232, 232, 232), // COLOR_BTNFACE
    RGB(64, 64, 64),    // COLOR_BTNSHADOW
    RGB(60, 60, 60),    // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(255, 255, 255), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),       // COLOR_3DDKSHADOW
    RGB(128, 128, 128), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 210), // COLOR_INFOBK
    RGB(0, 0, 0),       // 25, unused
    RGB(0, 40, 150),    // COLOR_HOTLIGHT
    RGB(0, 0, 120),     // COLOR_GRADIENTACTIVECAPTION
    RGB(64, 64, 64),    // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 40, 150),    // COLOR_MENUHILIGHT
    RGB(255, 255, 255), // COLOR_MENUBAR
};

// No range check: callers pass the named indexes, all below SystemColorCount.
TColor Sys(const TTheme& T, int32_t Index) { return T.System[static_cast<size_t>(Index)]; }

// Role colours are blends of this table's window, text and face colours, so changing those entries
// moves the roles with them.
TTheme MakeNormal() {
  TTheme T;
  T.Kind = thNormal;
  T.System = NormalColors;
  const TColor Window = Sys(T, COLOR_WINDOW), Text = Sys(T, COLOR_WINDOWTEXT), Face = Sys(T, COLOR_BTNFACE);
  T.BlockFrame = Blend(Window, Text, 32); // a light grey line
  T.BlockHot = Blend(Window, Sys(T, COLOR_HIGHLIGHT), 16);
  // Dark enough for 3:1 on every fill of a block (plain, hot or lit).
  T.BlockArrow = Blend(Window, Text, 160);
  T.IdleFrame = Blend(Face, Text, 8);
  T.IdleFace = Blend(Face, Window, 32);
  T.IdleCaption = Blend(Face, Text, 128);
  T.DisabledCaption = Blend(Face, Text, 64);
  // The focus frame is a fixed colour rather than a blend; its width of 3 includes the white inner
  // line.
  T.FocusFrame = RGB(0, 50, 140);
  T.FocusFrameWidth = 3;
  T.ColourIconsAtRest = false;
  return T;
}

// Every role colour is set outright instead of blended, so each ratio in ThemeContrastPairs can be
// met directly; the focus frame grows to 5 and icons stay coloured at rest.
TTheme MakeContrast() {
  TTheme T;
  T.Kind = thContrast;
  T.System = ContrastColors;
  T.BlockFrame = RGB(0, 0, 0);
  T.BlockHot = RGB(255, 240, 150);
  T.BlockArrow = RGB(0, 0, 0);
  T.IdleFrame = RGB(40, 40, 40);
  T.IdleFace = RGB(255, 255, 255);
  T.IdleCaption = RGB(0, 0, 0);
  T.DisabledCaption = RGB(70, 70, 70);
  T.FocusFrame = RGB(0, 30, 110);
  T.FocusFrameWidth = 5;
  T.ColourIconsAtRest = true;
  return T;
}

// The first call builds both tables, whatever Kind asks for, and they live for the whole run, so
// returned references and Current stay valid; any Kind other than thContrast gives Normal.
const TTheme& Table(TThemeKind Kind) {
  static const TTheme Normal = MakeNormal();
  static const TTheme Contrast = MakeContrast();
  return Kind == thContrast ? Contrast : Normal;
}

// Null until SetTheme; it only ever points at one of Table's statics.
const TTheme* Current = nullptr;

double Luminance(TColor C) {
  // ColorToRGB resolves a system colour through the current theme, not through the table a pair
  // came from.
  const TColor Rgb = ColorToRGB(C);
  double Sum = 0;
  const double Weights[3] = {0.2126, 0.7152, 0.0722}; // red, green, blue
  for (int I = 0; I < 3; ++I) {
    const double V = ((Rgb >> (8 * I)) & 0xFF) / 255.0;
    // Example: grey 128 gives V ≈ 0.502, linearised to about 0.216, which is also its luminance
    // since every channel is equal.
    Sum += Weights[I] * (V <= 0.04045 ? V / 12.92 : std::pow((V + 0.055) / 1.055, 2.4));
  }
  return Sum;
}

} // namespace

// Before any SetTheme the normal table is returned without being stored in Current.
const TTheme& Theme() { return Current != nullptr ? *Current : Table(thNormal); }
// Switches by pointer only: later Theme calls see the new table, while references taken earlier
// still refer to the old one.
void SetTheme(TThemeKind Kind) { Current = &Table(Kind); }
const TTheme& ThemeTable(TThemeKind Kind) { return Table(Kind); }

const char* ThemeName(TThemeKind Kind) { return Kind == thContrast ? "contrast" : "normal"; }

// Kind is written only on a match; "CONTRAST" matches, "contrast " with a trailing space does not.
bool FindTheme(std::string_view Name, TThemeKind& Kind) {
  for (TThemeKind K : {thNormal, thContrast})
    if (SameText(Name, ThemeName(K))) {
      Kind = K;
      return true;
    }
  return false;
}

double ContrastRatio(TColor A, TColor B) {
  const double La = Luminance(A), Lb = Luminance(B);
  // Ordered so the result is at least 1 whichever colour comes first; white on black is (1 + 0.05)
  // / (0 + 0.05) = 21, a colour on itself 1.
  return (std::max(La, Lb) + 0.05) / (std::min(La, Lb) + 0.05);
}

std::vector<TContrastPair> ThemeContrastPairs(const TTheme& T) {
  // Every colour here comes from the table T or a literal, not a clSystemColor value, so the
  // ratios do not depend on the current theme.
  constexpr double TextRatio = 7, PictureRatio = 4.5;
  const TColor Window = Sys(T, COLOR_WINDOW), Text = Sys(T, COLOR_WINDOWTEXT), Face = Sys(T, COLOR_BTNFACE);
  // Fixed rather than taken from T, so both tables are checked against the same running-block
  // fill.
  const TColor LitFill = 0xC8F4FF; // the block that runs now (LitBlock.h)
  return {
      {"text on the window", Text, Window, TextRatio},
      {"text on a panel", Sys(T, COLOR_BTNTEXT), Face, TextRatio},
      {"text of a panel's label", Text, Face, TextRatio},
      {"text on a hot block", Text, T.BlockHot, TextRatio},
      {"text on the running block", Text, LitFill, TextRatio},
      {"caption of a button at rest", T.IdleCaption, T.IdleFace, TextRatio},
      {"caption of a hovered button", Text, Window, TextRatio},
      {"grey text", Sys(T, COLOR_GRAYTEXT), Window, TextRatio},
      {"hint", Sys(T, COLOR_INFOTEXT), Sys(T, COLOR_INFOBK), TextRatio},
      {"chosen text", Sys(T, COLOR_HIGHLIGHTTEXT), Sys(T, COLOR_HIGHLIGHT), TextRatio},
      {"frame of a block", T.BlockFrame, Window, PictureRatio},
      {"frame of a hot block", T.BlockFrame, T.BlockHot, PictureRatio},
      {"arrow on a block", T.BlockArrow, Window, PictureRatio},
      {"arrow on a hot block", T.BlockArrow, T.BlockHot, PictureRatio},
      {"arrow on the running block", T.BlockArrow, LitFill, PictureRatio},
      {"insertion mark", Sys(T, COLOR_HIGHLIGHT), RGB(255, 255, 255), PictureRatio},
      {"frame of a button at rest", T.IdleFrame, Face, PictureRatio},
      {"frame of a hovered button", Sys(T, COLOR_HIGHLIGHT), Window, PictureRatio},
      {"focus frame on the window", T.FocusFrame, Window, PictureRatio},
      {"focus frame on a panel", T.FocusFrame, Face, PictureRatio},
      {"focus frame on a hot block", T.FocusFrame, T.BlockHot, PictureRatio},
      {"sunken edge", Sys(T, COLOR_BTNSHADOW), Face, PictureRatio},
      {"scroll bar", Sys(T, COLOR_SCROLLBAR), Window, PictureRatio},
  };
}

} // namespace kreslio
