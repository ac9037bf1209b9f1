/*
 * Tests StretchBitmap against a box-filter rule. On a shrinking axis, each destination pixel
 * averages the source run from X * Sw / Dw to (X + 1) * Sw / Dw. On an enlarging axis it takes the
 * single source pixel X * Sw / Dw. Each channel is rounded half up. Further tests cover clipping
 * the target rectangle to the bitmap, empty bitmaps, and the same-height widening path.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/graphics/Bitmap.h"
#include "raster/StretchBitmap.h"
#include "util/Blending.h"

namespace kreslio {
namespace {

// A fixed seed makes the random source repeat from run to run.
void FillRandom(TBitmap& B, std::mt19937& Rng) {
  std::uniform_int_distribution<int> Byte(0, 255);
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X)
      B.SetPixel(X, Y, RGB(uint8_t(Byte(Rng)), uint8_t(Byte(Rng)), uint8_t(Byte(Rng))));
}

// Takes one 8-bit channel of a TColor; shifts 0, 8 and 16 pick the three channels.
int Channel(TColor C, int Shift) { return (C >> Shift) & 255; }

TEST(UtilStretchBitmap, ShrinkingAveragesBlocksRoundingHalfUp) {
  std::mt19937 Rng(4);
  TBitmap S(128, 128), D(32, 32);
  FillRandom(S, Rng);
  // 128 to 32 is a factor of 4 on both axes, so each pixel averages a 4 x 4 block of 16 values;
  // adding 8 rounds halves up.
  StretchBitmap(S, D, {0, 0, 32, 32});
  for (int Y = 0; Y < 32; ++Y)
    for (int X = 0; X < 32; ++X)
      for (int Shift = 0; Shift < 24; Shift += 8) {
        int Sum = 0;
        for (int J = 0; J < 4; ++J)
          for (int I = 0; I < 4; ++I)
            Sum += Channel(S.Pixel(4 * X + I, 4 * Y + J), Shift);
        ASSERT_EQ(Channel(D.Pixel(X, Y), Shift), (Sum + 8) / 16) << X << "," << Y;
      }
}

TEST(UtilStretchBitmap, HalfwayRoundsUp) {
  TBitmap S(2, 1), D(1, 1);
  S.SetPixel(0, 0, RGB(0, 10, 255));
  S.SetPixel(1, 0, RGB(1, 11, 0));
  StretchBitmap(S, D, {0, 0, 1, 1});
  // (0 + 1) / 2 = 0.5 rounds to 1, 10.5 to 11, and 127.5 to 128.
  EXPECT_EQ(D.Pixel(0, 0), RGB(1, 11, 128)); // 0.5, 10.5 and 127.5 go up
}

TEST(UtilStretchBitmap, MixedAxesAndEnlarging) {
  std::mt19937 Rng(8);
  TBitmap S(5, 9);
  FillRandom(S, Rng);
  const struct { int W, H; } Sizes[] = {{12, 4}, {3, 20}, {11, 23}, {2, 3}};
  for (const auto& Sz : Sizes) {
    TBitmap D(Sz.W, Sz.H);
    StretchBitmap(S, D, {0, 0, Sz.W, Sz.H});
    for (int Y = 0; Y < Sz.H; ++Y)
      for (int X = 0; X < Sz.W; ++X) {
        // Straight from the rule: runs on a shrinking axis, one pixel otherwise.
        const int X0 = X * 5 / Sz.W, X1 = Sz.W < 5 ? (X + 1) * 5 / Sz.W : X0 + 1;
        const int Y0 = Y * 9 / Sz.H, Y1 = Sz.H < 9 ? (Y + 1) * 9 / Sz.H : Y0 + 1;
        for (int Shift = 0; Shift < 24; Shift += 8) {
          int Sum = 0;
          for (int J = Y0; J < Y1; ++J)
            for (int I = X0; I < X1; ++I)
              Sum += Channel(S.Pixel(I, J), Shift);
          const int Count = (X1 - X0) * (Y1 - Y0);
          // Adding Count / 2 rounds half up; with a single pixel the value passes through
          // unchanged.
          ASSERT_EQ(Channel(D.Pixel(X, Y), Shift), (Sum + Count / 2) / Count)
              << Sz.W << "x" << Sz.H << " at " << X << "," << Y;
        }
      }
  }
}

TEST(UtilStretchBitmap, OnlyTheVisiblePartIsWritten) {
  TBitmap S(4, 4), D(6, 6);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 4; ++X)
      S.SetPixel(X, Y, RGB(uint8_t(X * 60), uint8_t(Y * 60), 7));
  // Each source pixel covers 2 x 2. D(0, 0) is rectangle position (4, 4), which is source (2, 2),
  // giving 120, 120. D(3, 1) maps to source (3, 2).
  StretchBitmap(S, D, {-4, -4, 4, 4}); // 8 x 8, enlarging: each source pixel twice
  EXPECT_EQ(D.Pixel(0, 0), RGB(120, 120, 7));
  EXPECT_EQ(D.Pixel(3, 1), RGB(180, 120, 7));
  EXPECT_EQ(D.Pixel(4, 0), clWhite); // outside R
  TBitmap Empty;
  // An empty source or destination draws nothing and leaves D as it was.
  StretchBitmap(Empty, D, {0, 0, 6, 6});
  StretchBitmap(S, Empty, {0, 0, 6, 6});
  EXPECT_EQ(D.Pixel(5, 5), clWhite);
}

TEST(UtilStretchBitmap, SameHeightAndWiderUsesTheCanvasCopy) {
  TBitmap S(2, 2), D(4, 2);
  S.SetPixel(0, 0, RGB(1, 2, 3));
  S.SetPixel(1, 0, RGB(4, 5, 6));
  S.SetPixel(0, 1, RGB(7, 8, 9));
  S.SetPixel(1, 1, RGB(10, 11, 12));
  // Each source column appears twice across the 4-wide target.
  StretchBitmap(S, D, {0, 0, 4, 2});
  EXPECT_EQ(D.Pixel(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(D.Pixel(1, 0), RGB(1, 2, 3));
  EXPECT_EQ(D.Pixel(3, 1), RGB(10, 11, 12));
}

} // namespace
} // namespace kreslio
