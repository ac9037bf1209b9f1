#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "PixelOpsTestHelpers.h"
#include "raster/DrawQuad.h"
#include "raster/PixelOps.h"
#include "raster/PixelOpsReference.h"
#include "raster/PolygonCoverage.h"
#include "util/Errors.h"

namespace kreslio {
namespace {

using test::At;
using test::FillAll;
using test::FillRandom;
using test::Put;
using test::SamePixels;
using test::TBGRA;

TEST(QuadDraw, QuadBounds) {
  EXPECT_EQ(QuadBounds({{{0, 0}, {31.99998, 0}, {31.99998, 31.99998}, {0, 31.99998}}}),
            (TRect{0, 0, 32, 32}));
  EXPECT_EQ(QuadBounds({{{-0.5, 2}, {3, -1.25}, {1, 1}, {0, 7}}}), (TRect{-1, -2, 4, 8}));
  EXPECT_EQ(QuadBounds({{{-1e12, 0}, {1e12, 0}, {0, 3e9}, {0, 0}}}),
            (TRect{INT32_MIN, 0, INT32_MAX, INT32_MAX}));
}

// (u, v) of a target point through the matrix.
TPointF Map(const TQuadMatrix& C, double X, double Y) {
  const double Z = C[6] * X + C[7] * Y + C[8];
  return {(C[0] * X + C[1] * Y + C[2]) / Z, (C[3] * X + C[4] * Y + C[5]) / Z};
}

TEST(QuadDraw, QuadMatrixMapsTheCornersOntoTheUnitSquare) {
  const TQuadCorners Quads[] = {
      {{{0, 0}, {32, 0}, {32, 16}, {0, 16}}},
      {{{10, 2}, {30, 8}, {24, 28}, {4, 22}}}, // a turned square
      {{{3, 1}, {20, 4}, {25, 30}, {1, 15}}},  // no two sides parallel
  };
  for (const TQuadCorners& Q : Quads) {
    const TPointF Expected[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int I = 0; I < 4; ++I) {
      const TPointF UV = Map(QuadMatrix(Q), Q[size_t(I)].X, Q[size_t(I)].Y);
      EXPECT_NEAR(UV.X, Expected[I].X, 1e-5) << I;
      EXPECT_NEAR(UV.Y, Expected[I].Y, 1e-5) << I;
    }
  }
}

TEST(QuadDraw, Bilinear) {
  const uint8_t Red[4] = {0, 0, 255, 255}, Blue[4] = {255, 0, 0, 255}, None[4] = {255, 255, 255, 0};
  EXPECT_EQ(Bilinear(0, 0, Red, Blue, Blue, Blue), 0xFFFF0000u);   // exactly the first pixel
  EXPECT_EQ(Bilinear(128, 0, Red, Blue, Blue, Blue), 0xFF800080u); // half of each, rounded
  // A transparent neighbour lends no colour, only less alpha.
  EXPECT_EQ(Bilinear(128, 0, Red, None, Red, None), 0x80FF0000u);
  EXPECT_EQ(Bilinear(77, 200, None, None, None, None), 0u);
}

TEST(QuadDraw, ExactFitIsAPlainCopy) {
  std::mt19937 Rng(5);
  TPixels S(4, 3), P(8, 8);
  FillRandom(S, Rng);
  FillAll(P, {9, 9, 9, 9});
  DrawQuad(P, S, {{{2.9, 1.2}, {5.7, 1.9}, {5.2, 3.99}, {2.1, 3.5}}});
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X) {
      const bool In = X >= 2 && X < 6 && Y >= 1 && Y < 4;
      ASSERT_EQ(At(P, X, Y), In ? At(S, X - 2, Y - 1) : (TBGRA{0, 0, 0, 0})) << X << "," << Y;
    }
}

TEST(QuadDraw, QuarterTurnedRectangleIsSmoothed) {
  TPixels S(8, 8), P(12, 12);
  FillAll(S, {0, 0, 255, 255});
  // An 8 x 8 square given with P1 below P0: the source turned a quarter, no
  // exact fit. The far edges' pixels have their centres half a pixel beyond
  // the last source pixel's centre and fade to about half.
  DrawQuad(P, S, {{{2, 2}, {2, 10}, {10, 10}, {10, 2}}});
  EXPECT_EQ(At(P, 5, 5), (TBGRA{0, 0, 255, 255}));
  EXPECT_GE(At(P, 2, 5)[3], 250);
  EXPECT_NEAR(At(P, 10, 5)[3], 128, 8);
  EXPECT_NEAR(At(P, 5, 10)[3], 128, 8);
  EXPECT_EQ(At(P, 10, 5)[2], 255); // the colour stays: the outside lends none
  EXPECT_EQ(At(P, 1, 5)[3], 0);
  EXPECT_EQ(At(P, 11, 11)[3], 0);
}

TEST(QuadDraw, CornersInOnePixel) {
  TPixels S(4, 4), P(8, 8);
  FillAll(S, {0, 255, 0, 255});
  DrawQuad(P, S, {{{3.2, 3.2}, {3.4, 3.25}, {3.4, 3.4}, {3.25, 3.4}}});
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X)
      if (X != 3 || Y != 3) {
        ASSERT_EQ(At(P, X, Y), (TBGRA{0, 0, 0, 0})) << X << "," << Y;
      }
}

TEST(QuadDraw, HalfOutsideIsClipped) {
  TPixels S(16, 16), P(16, 16);
  FillAll(S, {200, 100, 50, 255});
  FillAll(P, {1, 1, 1, 1});
  // A turned square whose right half lies outside the image.
  DrawQuad(P, S, {{{16, 2}, {26, 12}, {16, 22}, {6, 12}}});
  EXPECT_EQ(At(P, 14, 12), (TBGRA{200, 100, 50, 255}));
  EXPECT_EQ(At(P, 2, 12), (TBGRA{0, 0, 0, 0})); // outside the quadrilateral: transparent
  EXPECT_EQ(At(P, 15, 0), (TBGRA{0, 0, 0, 0}));
}

TEST(QuadDraw, LargePictureIsShrunkFirst) {
  std::mt19937 Rng(9);
  TPixels Big(64, 64), Small(16, 16);
  FillRandom(Big, Rng);
  StretchFrom(Small, Small.Bounds(), Big);
  // A square of side 16 turned by 45 degrees, not an exact fit.
  const double H = 16 / std::numbers::sqrt2;
  const TQuadCorners Q{{{12, 1}, {12 + H, 1 + H}, {12, 1 + 2 * H}, {12 - H, 1 + H}}};
  TPixels FromBig(26, 26), FromSmall(26, 26);
  DrawQuad(FromBig, Big, Q);
  DrawQuad(FromSmall, Small, Q);
  EXPECT_TRUE(SamePixels(FromBig, FromSmall));
}

TEST(QuadDraw, IntegerPathMatchesThePerPixelTwin) {
  std::mt19937 Rng(42);
  std::uniform_real_distribution<double> Pos(-6, 30), Len(2, 30), Turn(0, 2 * std::numbers::pi);
  std::uniform_int_distribution<int> Side(1, 20);
  for (int Round = 0; Round < 150; ++Round) {
    TPixels S(Side(Rng), Side(Rng));
    FillRandom(S, Rng);
    // A parallelogram: P1 - P0 = P2 - P3.
    const double A = Turn(Rng), B = A + 0.3 + Turn(Rng) / 3, L1 = Len(Rng), L2 = Len(Rng);
    const TPointF P0{Pos(Rng), Pos(Rng)}, U{L1 * std::cos(A), L1 * std::sin(A)},
        V{L2 * std::cos(B), L2 * std::sin(B)};
    const TQuadCorners Q{
        {P0, {P0.X + U.X, P0.Y + U.Y}, {P0.X + U.X + V.X, P0.Y + U.Y + V.Y}, {P0.X + V.X, P0.Y + V.Y}}};
    // Keep the source small enough that nothing is pre-shrunk.
    const int32_t W = std::max(1, int(std::lround(L1))), H = std::max(1, int(std::lround(L2)));
    if (std::abs(S.Width() - W) > W / 2 || std::abs(S.Height() - H) > H / 2)
      continue;
    TPixels Fast(32, 32), Slow(32, 32), Mask(32, 32);
    DrawQuad(Fast, S, Q);
    Clear(Mask);
    std::vector<TPoint> Corners;
    for (const TPointF& C : Q)
      Corners.push_back({int32_t(std::floor(C.X)), int32_t(std::floor(C.Y))});
    FillPolygon(Mask, Corners, RGBA(0, 0, 0, 255));
    DrawQuadIntegerReference(Slow, S, Q, Mask);
    ASSERT_TRUE(SamePixels(Fast, Slow)) << "round " << Round;
  }
}

TEST(QuadDraw, TrapezoidTakesTheFloatingPath) {
  // Source columns grow bluer to the right; a trapezoid (top wider than the
  // bottom) keeps that order on every row and is (nearly) opaque inside: the
  // projective map puts the first rows close to the source's top edge.
  TPixels S(16, 8), P(24, 18);
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 16; ++X)
      Put(S, X, Y, {X * 16, 100, 50, 255});
  DrawQuad(P, S, {{{2, 2}, {22, 2}, {17, 15}, {7, 15}}});
  for (int Y = 3; Y < 14; ++Y) {
    int Last = -1;
    for (int X = 0; X < 24; ++X) {
      const TBGRA Px = At(P, X, Y);
      if (Px[3] < 250)
        continue;
      EXPECT_GE(Px[0], Last) << X << "," << Y;
      EXPECT_EQ(Px[1], 100);
      Last = Px[0];
    }
    EXPECT_GE(Last, 0) << "row " << Y << " has an opaque inside";
  }
  EXPECT_EQ(At(P, 3, 14), (TBGRA{0, 0, 0, 0})); // beside the slanted left edge
  EXPECT_EQ(At(P, 12, 17), (TBGRA{0, 0, 0, 0}));
  EXPECT_LT(At(P, 9, 9)[0], At(P, 14, 9)[0]);
}

TEST(QuadDraw, EightTurnedTurtles) {
  // The sprites of the main window: the picture's corners turned about its
  // centre, drawn into their bounding rectangle.
  std::mt19937 Rng(1);
  TPixels Turtle(64, 64);
  FillRandom(Turtle, Rng);
  FillAlpha(Turtle, Turtle.Bounds(), 255);
  for (int Dir = 0; Dir < 8; ++Dir) {
    const double A = Dir * std::numbers::pi / 4;
    TQuadCorners Q;
    const TPointF Local[4] = {{-32, -32}, {32, -32}, {32, 32}, {-32, 32}};
    for (int I = 0; I < 4; ++I)
      Q[size_t(I)] = {Local[I].X * std::cos(A) - Local[I].Y * std::sin(A),
                      Local[I].X * std::sin(A) + Local[I].Y * std::cos(A)};
    const TRect B = QuadBounds(Q);
    EXPECT_NEAR(B.Width(), Dir % 2 ? 92 : 65, 1) << Dir; // cos and sin are not exact
    for (TPointF& C : Q)
      C = {C.X - B.Left, C.Y - B.Top};
    TPixels Sprite(B.Width(), B.Height());
    Clear(Sprite);
    DrawQuad(Sprite, Turtle, Q);
    EXPECT_EQ(At(Sprite, B.Width() / 2, B.Height() / 2)[3], 255) << Dir;
    if (Dir % 2) {
      EXPECT_EQ(At(Sprite, 0, 0), (TBGRA{0, 0, 0, 0})) << Dir; // outside the turned square
    }
  }
}

TEST(QuadDraw, RefusesCornersFarAway) {
  TPixels S(2, 2), P(4, 4);
  FillAll(S, {1, 1, 1, 255});
  EXPECT_THROW(DrawQuad(P, S, {{{0, 0}, {1e6, 0}, {1e6, 1e6}, {0, 1e6}}}), ERangeError);
  EXPECT_THROW(DrawQuad(P, S, {{{0, 0}, {1e12, 0}, {1e12, 1e12}, {0, 1e12}}}), ERangeError);
  TPixels Empty;
  DrawQuad(Empty, S, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}); // nothing to draw on
  DrawQuad(P, Empty, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  EXPECT_EQ(At(P, 1, 1), (TBGRA{0, 0, 0, 0}));
}

} // namespace
} // namespace kreslio
