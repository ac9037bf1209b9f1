/*
 * Checks ContrastRatio, which gives the same value in either order and 21 for black against white.
 * It also checks that each pair the contrast theme lists meets its own needed ratio, and that
 * SetTheme changes only what system colour constants resolve to.
 */
#include <gtest/gtest.h>

#include "util/Theme.h"

using namespace kreslio;

TEST(Theme, ContrastRatioFollowsTheGuidelines) {
  EXPECT_NEAR(ContrastRatio(RGB(0, 0, 0), RGB(255, 255, 255)), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(RGB(255, 255, 255), RGB(0, 0, 0)), 21.0, 1e-9);
  // Mid grey on white comes out just under 4.5.
  EXPECT_NEAR(ContrastRatio(RGB(119, 119, 119), RGB(255, 255, 255)), 4.48, 0.01);
  EXPECT_NEAR(ContrastRatio(RGB(0, 0, 255), RGB(255, 255, 255)), 8.59, 0.01);
}

TEST(Theme, EveryPairOfTheContrastThemeIsReadable) {
  const TTheme& T = ThemeTable(thContrast);
  const auto Pairs = ThemeContrastPairs(T);
  ASSERT_FALSE(Pairs.empty());
  for (const TContrastPair& P : Pairs)
    EXPECT_GE(ContrastRatio(P.Fore, P.Back), P.Needed) << P.What;
  EXPECT_TRUE(T.ColourIconsAtRest);
  EXPECT_GT(T.FocusFrameWidth, ThemeTable(thNormal).FocusFrameWidth);
}

TEST(Theme, SwitchingChangesTheSystemColoursOnly) {
  SetTheme(thContrast);
  EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(64, 64, 64));
  EXPECT_EQ(ColorToRGB(RGB(1, 2, 3)), RGB(1, 2, 3)) << "plain colours never change";
  // Setting the normal theme back leaves the default for later tests.
  SetTheme(thNormal);
  EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(160, 160, 160));
  TThemeKind K = thNormal;
  EXPECT_TRUE(FindTheme("Contrast", K));
  EXPECT_EQ(K, thContrast);
  EXPECT_FALSE(FindTheme("dark", K));
}
