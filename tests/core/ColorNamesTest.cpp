/*
 * Tests the colour names: each default palette entry gets its own non-empty name, and indices
 * outside the palette give none. ColorChildName is checked separately, on RGB values that appear
 * in no palette entry here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/Colors.h"

using namespace kreslio;

TEST(ColorNames, EveryPenColourHasItsOwnName) {
  std::set<std::string> Seen;
  for (int32_t I = 0; I < PaletteSize; ++I) {
    const std::string Name = PaletteColorName(DefaultPalette, I);
    EXPECT_FALSE(Name.empty()) << I;
    EXPECT_TRUE(Seen.insert(Name).second) << Name << " twice";
  }
  EXPECT_EQ(PaletteColorName(DefaultPalette, 2), "červená");
  EXPECT_EQ(PaletteColorName(DefaultPalette, 10), "blankytná");
  // Indices just outside the range at either end give an empty name.
  EXPECT_EQ(PaletteColorName(DefaultPalette, -1), "");
  EXPECT_EQ(PaletteColorName(DefaultPalette, PaletteSize), "");
}

TEST(ColorNames, AChangedEntryIsNamedByTheColourItShows) {
  struct TCase {
    TColor Color;
    const char* Name;
  };
  const TCase Cases[] = {
      {RGB(220, 20, 20), "červená"},  {RGB(20, 20, 20), "čierna"},  {RGB(250, 250, 250), "biela"},
      {RGB(0, 60, 0), "tmavozelená"}, {RGB(140, 140, 140), "sivá"}, {RGB(0, 120, 250), "modrá"},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(ColorChildName(C.Color), C.Name) << std::hex << C.Color;
}
