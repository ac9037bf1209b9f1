/*
 * Tests the 8-bit blending tables against their formulas, where MulTable holds A times C over 255,
 * rounded to nearest. It also tests the colour helpers built on them: packing with red in the low
 * byte, replacing alpha, Blend between two colours, and MixAlphaColors, which weighs colour by
 * each side's alpha.
 */
#include <gtest/gtest.h>

#include "util/Blending.h"
#include "util/SystemColors.h"

namespace kreslio {
namespace {

TEST(UtilBlending, TablesMatchTheirFormulas) {
  for (int A = 0; A < 256; ++A)
    for (int C = 0; C < 256; ++C) {
      const int Mul = (A * C + 127) / 255;
      // For A = 64 and C = 240: (15360 + 127) / 255 = 60.
      ASSERT_EQ(MulTable[A][C], Mul) << A << "," << C;
      ASSERT_EQ(InvMulTable[A][C], C - Mul);
      ASSERT_EQ(UnionTable[A][C], A + C - Mul);
    }
}

TEST(UtilBlending, TableEdges) {
  for (int C = 0; C < 256; ++C) {
    EXPECT_EQ(MulTable[255][C], C);
    EXPECT_EQ(MulTable[0][C], 0);
    EXPECT_EQ(UnionTable[255][C], 255);
    EXPECT_EQ(InvMulTable[0][C], C);
    EXPECT_EQ(DivTable[0][C], 0);
  }
  // A quotient of one or more saturates at 255, and so does a zero divisor.
  for (int J = 1; J < 256; ++J)
    for (int K = 0; K <= J; ++K)
      ASSERT_EQ(DivTable[J][K], 255) << J << "," << K;
}

TEST(UtilBlending, DivTableExamples) {
  EXPECT_EQ(DivTable[100][200], 127);
  EXPECT_EQ(DivTable[128][255], 128);
  EXPECT_EQ(DivTable[1][255], 1);    // (255 + 2) div 255
  EXPECT_EQ(DivTable[50][100], 127); // (12750 + 0) div 100
}

TEST(UtilBlending, ColourValues) {
  EXPECT_EQ(RGB(1, 2, 3), 0x030201);
  EXPECT_EQ(RGBA(1, 2, 3, 4), 0x04030201u);
  EXPECT_EQ(ColorAlpha(RGB(10, 20, 30), 200), 0xC81E140Au);
  // A system colour constant is resolved to its RGB value before the alpha is set.
  EXPECT_EQ(ColorAlpha(clHighlight, 255), RGBA(0, 120, 215, 255));
  EXPECT_EQ(ColorAlpha(0x7F123456, 0), 0x00123456u); // top byte replaced
}

TEST(UtilBlending, Blend) {
  EXPECT_EQ(Blend(clBtnFace, clWhite, 0), clBtnFace); // unresolved at the ends
  EXPECT_EQ(Blend(clBtnFace, clWhite, 255), clWhite);
  // Between the ends the result is a plain RGB: 0 + Mul[128][255] = 128 on each channel.
  EXPECT_EQ(Blend(clBlack, clWhite, 128), RGB(128, 128, 128));
  // Button face 240 towards black by 64: 240 - Mul[64][240] = 240 - 60.
  EXPECT_EQ(Blend(clBtnFace, clBlack, 64), RGB(180, 180, 180));
  // Red gives 255 - Mul[51][255] = 204 and green gives 0 + 51 = 51, while blue is 100 on both
  // sides.
  EXPECT_EQ(Blend(RGB(255, 0, 100), RGB(0, 255, 100), 51), RGB(204, 51, 100));
}

TEST(UtilBlending, MixAlphaColors) {
  // Opaque colours mix like Blend with an opaque alpha.
  EXPECT_EQ(MixAlphaColors(RGBA(0, 0, 0, 255), RGBA(255, 255, 255, 255), 128), RGBA(128, 128, 128, 255));
  // A transparent partner lends no colour: only the alpha fades.
  EXPECT_EQ(MixAlphaColors(RGBA(200, 100, 50, 255), RGBA(0, 0, 0, 0), 128), RGBA(200, 100, 50, 127));
  // Here the alpha rises 0 + Mul[128][255] = 128, while on the line above it falls 255 - 128 =
  // 127.
  EXPECT_EQ(MixAlphaColors(RGBA(0, 0, 0, 0), RGBA(200, 100, 50, 255), 128), RGBA(200, 100, 50, 128));
  EXPECT_EQ(MixAlphaColors(RGBA(1, 2, 3, 4), RGBA(5, 6, 7, 8), 0), RGBA(1, 2, 3, 4));
  EXPECT_EQ(MixAlphaColors(RGBA(1, 2, 3, 4), RGBA(5, 6, 7, 8), 255), RGBA(5, 6, 7, 8));
  EXPECT_EQ(MixAlphaColors(0, 0, 77), 0u);
}

} // namespace
} // namespace kreslio
