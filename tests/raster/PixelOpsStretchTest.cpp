/*
 * Tests StretchFrom, which scales a whole source image into a destination rectangle. Some cases
 * have hand-worked values; others are checked against StretchFromReference. The random test copies
 * one destination into two identical images, so pixels outside the rectangle must match as well.
 * Further cases cover a source that is the destination itself and a rectangle far larger than the
 * destination.
 */
#include <gtest/gtest.h>

#include <random>

#include "PixelOpsTestHelpers.h"
#include "raster/PixelOps.h"
#include "raster/PixelOpsReference.h"

namespace kreslio {
namespace {

using test::At;
using test::FillAll;
using test::FillRandom;
using test::Put;
using test::SamePixels;
using test::TBGRA;

// One opaque pixel stretched over two keeps its colour in both. Only alpha drops, to 192 and 191,
// so the two halves are not quite equal.
TEST(PixelOpsStretch, SinglePixelToTwoFallsOffAtTheEnds) {
  TPixels S(1, 1), D(2, 1);
  Put(S, 0, 0, {10, 20, 30, 255});
  StretchFrom(D, {0, 0, 2, 1}, S);
  EXPECT_EQ(At(D, 0, 0), (TBGRA{10, 20, 30, 192}));
  EXPECT_EQ(At(D, 1, 0), (TBGRA{10, 20, 30, 191}));
}

// A rectangle of the source's own size, 5 x 4 placed at (2, 3), must give an exact copy, while
// pixels outside it keep the fill.
TEST(PixelOpsStretch, SameSizeIsACopy) {
  std::mt19937 Rng(7);
  TPixels S(5, 4), D(9, 9);
  FillRandom(S, Rng);
  FillAll(D, {1, 1, 1, 1});
  StretchFrom(D, {2, 3, 7, 7}, S);
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 5; ++X)
      EXPECT_EQ(At(D, X + 2, Y + 3), At(S, X, Y));
  // Just left of the rectangle, so untouched.
  EXPECT_EQ(At(D, 1, 3), (TBGRA{1, 1, 1, 1}));
}

// The colour comes only from the opaque pixel, so it survives at full strength; only alpha falls.
TEST(PixelOpsStretch, ShrinkingAveragesWithAlphaAsWeight) {
  // Two pixels into one: a transparent pixel lends no colour, only coverage.
  TPixels S(2, 1), D(1, 1);
  Put(S, 0, 0, {200, 100, 50, 255});
  Put(S, 1, 0, {0, 0, 0, 0});
  StretchFrom(D, {0, 0, 1, 1}, S);
  EXPECT_EQ(At(D, 0, 0), (TBGRA{200, 100, 50, 128})); // (255 * 255 + 255) div 510
}

TEST(PixelOpsStretch, MatchesTheReferenceOnRandomInput) {
  std::mt19937 Rng(20261215);
  // Source sides run 1 to 24, rectangle sides 1 to 48 and offsets -12 to 12. Rectangles therefore
  // often run past the destination's edges, which are 9 to 32 pixels.
  std::uniform_int_distribution<int> Side(1, 24), Dest(1, 48), Shift(-12, 12);
  for (int Round = 0; Round < 300; ++Round) {
    TPixels S(Side(Rng), Side(Rng));
    FillRandom(S, Rng);
    TPixels Fast(Side(Rng) + 8, Side(Rng) + 8);
    FillRandom(Fast, Rng);
    // Slow starts as a pixel copy of Fast, so both paths begin from the same destination.
    TPixels Slow(Fast.Width(), Fast.Height());
    CopyFrom(Slow, 0, 0, Fast);
    const int32_t L = Shift(Rng), T = Shift(Rng);
    const TRect R{L, T, L + Dest(Rng), T + Dest(Rng)};
    StretchFrom(Fast, R, S);
    StretchFromReference(Slow, R, S);
    // Lists every differing pixel before the assertion below stops at the first failing round.
    if (!SamePixels(Fast, Slow))
      for (int Y = 0; Y < Fast.Height(); ++Y)
        for (int X = 0; X < Fast.Width(); ++X)
          if (At(Fast, X, Y) != At(Slow, X, Y)) {
            const TBGRA F = At(Fast, X, Y), W = At(Slow, X, Y);
            ADD_FAILURE() << X << "," << Y << ": " << F[0] << " " << F[1] << " " << F[2] << " " << F[3]
                          << " vs " << W[0] << " " << W[1] << " " << W[2] << " " << W[3];
          }
    ASSERT_TRUE(SamePixels(Fast, Slow))
        << "round " << Round << ": " << S.Width() << "x" << S.Height() << " into " << R.Left << "," << R.Top
        << "," << R.Right << "," << R.Bottom;
  }
}

// The expected result stretches a separate copy, so stretching P into itself must read the source
// as it was before any pixel was written. The rectangle's bottom at 20 also runs past the image's
// height of 10.
TEST(PixelOpsStretch, FromItselfReadsTheOldPixels) {
  std::mt19937 Rng(3);
  TPixels P(12, 10), Expected(12, 10), Before(12, 10);
  FillRandom(P, Rng);
  CopyFrom(Before, 0, 0, P);
  CopyFrom(Expected, 0, 0, P);
  StretchFromReference(Expected, {2, 1, 9, 20}, Before);
  StretchFrom(P, {2, 1, 9, 20}, P);
  EXPECT_TRUE(SamePixels(P, Expected));
}

TEST(PixelOpsStretch, HugeRectangleOnlyTouchesTheVisiblePart) {
  // The image sees the middle of a 2 x 2 source blown up 10^9 times: the
  // inside of its top-left pixel, away from the half-pixel fall-off at the ends.
  TPixels S(2, 2), D(4, 4), Slow(4, 4);
  FillAll(S, {0, 0, 255, 255});
  FillAll(D, {0, 0, 0, 0});
  FillAll(Slow, {0, 0, 0, 0});
  // Each side is 2 * 10^9, which still fits in int32_t.
  const TRect R{-1000000000, -1000000000, 1000000000, 1000000000};
  StretchFrom(D, R, S);
  StretchFromReference(Slow, R, S);
  EXPECT_EQ(At(D, 0, 0), (TBGRA{0, 0, 255, 255}));
  EXPECT_EQ(At(D, 3, 3), (TBGRA{0, 0, 255, 255}));
  // S is uniform, so both corners must be exactly the source colour, and the whole image must
  // agree with the reference.
  EXPECT_TRUE(SamePixels(D, Slow));
}

} // namespace
} // namespace kreslio
