/*
 * Tests outline rasterising in 16.16 fixed point and the polygon filling built on it. LineRaster
 * turns an integer segment into points on pixel centres. PolygonRaster chains the edges of a
 * polygon into one raster. RasterBounds and PolygonCoverage turn those points into a coverage
 * image with its placement. FillPolygon is checked only through the pixels it leaves. The tests
 * pin exact point sequences and single-point alphas, and check whole triangles against signed
 * distances from their edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "PixelOpsTestHelpers.h"
#include "raster/PixelOps.h"
#include "raster/PolygonCoverage.h"
#include "raster/Rasters.h"
#include "util/Errors.h"

namespace kreslio {
namespace {

using test::At;
using test::FillAll;
using test::TBGRA;

// Half a pixel in 16.16 fixed point (65536 / 2). Raster points sit on pixel centres, so integer
// coordinate N becomes N * 65536 + Centre.
constexpr int32_t Centre = 0x8000;
// Scales by 65536 and rounds to nearest. For example, Fix(1.5 + 1.0 / 3) is lround(1.8333 *
// 65536), which is 120149.
int32_t Fix(double V) { return int32_t(std::lround(V * 65536)); }

TEST(QuadRaster, LineRaster) {
  // A zero-length segment still yields one point, the centre of its pixel: (3 * 65536 + 32768, -2
  // * 65536 + 32768).
  const TRaster One = LineRaster(3, -2, 3, -2);
  ASSERT_EQ(One.Count, 1);
  EXPECT_EQ(One.Points[0], (TRasterPoint{3 * 65536 + Centre, -2 * 65536 + Centre}));
  // The point buffer is sized in multiples of 256, so only Count says how many points are real.
  EXPECT_EQ(One.Points.size() % 256, 0u);

  // Y is the long axis with 4 steps, so there are 5 points. X moves -2 / 4 = -1/2 per step, giving
  // point K = (0.5 - 0.5K, 0.5 + K) in pixels.
  const TRaster Steep = LineRaster(0, 0, -2, 4); // x steps by -1/2
  ASSERT_EQ(Steep.Count, 5);
  for (int K = 0; K < 5; ++K)
    EXPECT_EQ(Steep.Points[size_t(K)], (TRasterPoint{Fix(0.5 - 0.5 * K), Fix(0.5 + K)})) << K;

  // X is the long axis with 3 steps, giving 4 points. Y moves 1/3 per step, so point 1 has y 1.5 +
  // 1/3 and point 3 lands on the end pixel's centre (2.5, 2.5).
  const TRaster Flat = LineRaster(5, 1, 2, 2); // y steps by 1/3
  ASSERT_EQ(Flat.Count, 4);
  EXPECT_EQ(Flat.Points[3], (TRasterPoint{Fix(2.5), Fix(2.5)}));
  EXPECT_EQ(Flat.Points[1].Y, Fix(1.5 + 1.0 / 3));

  // Input coordinates must fit the signed 16-bit integer part: 32768 is refused, while -32768 and
  // 32767 pass.
  EXPECT_THROW(LineRaster(0, 0, 32768, 0), ERangeError);
  EXPECT_NO_THROW(LineRaster(-32768, 32767, -32768, 32767));
}

TEST(QuadRaster, PolygonRasterLeavesOutEachEdgesLastPoint) {
  // Each side of the 2 x 2 square yields 3 points but drops its last, which is the next side's
  // first, so 4 * 2 = 8. Points 0 and 1 lie on the top side and point 2 starts the right side.
  const TRaster R = PolygonRaster({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  ASSERT_EQ(R.Count, 8);
  EXPECT_EQ(R.Points[0], (TRasterPoint{Fix(0.5), Fix(0.5)}));
  EXPECT_EQ(R.Points[2], (TRasterPoint{Fix(2.5), Fix(0.5)})); // the second edge's start
  EXPECT_EQ(R.Points[7], (TRasterPoint{Fix(0.5), Fix(1.5)}));
  // Three equal corners collapse into one point, and an empty polygon yields none.
  EXPECT_EQ(PolygonRaster({{4, 4}, {4, 4}, {4, 4}}).Count, 1);
  EXPECT_EQ(PolygonRaster({}).Count, 0);
  // The exclusive right and bottom lie two pixels past the last point's pixel: 2 becomes 4 for the
  // square, and 32767 becomes 32769 for a point at the input limit.
  EXPECT_EQ(RasterBounds(R), (TRect{0, 0, 4, 4}));
  EXPECT_EQ(RasterBounds(LineRaster(32767, 32767, 32767, 32767)), (TRect{32767, 32767, 32769, 32769}));
}

// Alpha of every pixel as rows of numbers, for readable failures.
std::vector<std::vector<int>> Alphas(const TPixels& P) {
  // Indexed [Y][X], so gtest prints the alphas as a grid.
  std::vector<std::vector<int>> Rows(size_t(P.Height()), std::vector<int>(size_t(P.Width())));
  for (int Y = 0; Y < P.Height(); ++Y)
    for (int X = 0; X < P.Width(); ++X)
      Rows[size_t(Y)][size_t(X)] = At(P, X, Y)[3];
  return Rows;
}

TEST(QuadRaster, IntegerRectangleCoversExactlyItsPixels) {
  TPixels P(16, 16);
  FillAll(P, {0, 0, 0, 0});
  // Corners are inclusive pixel positions, because outline points sit on the corner pixels'
  // centres. The rectangle (2, 3)-(12, 9) therefore covers 11 x 7 pixels, including column 12 and
  // row 9.
  FillPolygon(P, {{2, 3}, {12, 3}, {12, 9}, {2, 9}}, RGBA(10, 20, 30, 255));
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) {
      const bool In = X >= 2 && X <= 12 && Y >= 3 && Y <= 9;
      // RGBA(10, 20, 30) reads back in B, G, R, A byte order as {30, 20, 10, 255}.
      ASSERT_EQ(At(P, X, Y), In ? (TBGRA{30, 20, 10, 255}) : (TBGRA{0, 0, 0, 0})) << X << "," << Y;
    }
}

TEST(QuadRaster, CoverageOfOnePointAndOfHalfAlpha) {
  // One point at pixel (5, 6) gets a 2 x 2 image placed at (5, 6)-(7, 8), and only its top-left
  // pixel is covered.
  const TCoverage One =
      PolygonCoverage(PolygonRaster({{5, 6}, {5, 6}, {5, 6}}), RGBA(1, 2, 3, 255), {0, 0, 99, 99});
  ASSERT_TRUE(One.Image);
  // A centred point's footprint reaches no neighbour; the bounds allow for
  // points off centre.
  EXPECT_EQ(One.Placement, (TRect{5, 6, 7, 8}));
  EXPECT_EQ(Alphas(*One.Image), (std::vector<std::vector<int>>{{255, 0}, {0, 0}}));
  EXPECT_EQ(At(*One.Image, 0, 0), (TBGRA{3, 2, 1, 255}));

  // The colour's alpha scales the coverage, so a fully covered pixel gets alpha 128.
  const TCoverage Half = PolygonCoverage(PolygonRaster({{5, 6}}), RGBA(1, 2, 3, 128), {0, 0, 99, 99});
  ASSERT_TRUE(Half.Image);
  EXPECT_EQ(At(*Half.Image, 0, 0), (TBGRA{3, 2, 1, 128}));

  // An empty raster, or one lying wholly outside the clip rectangle, yields no image. Callers must
  // test Image before using it.
  EXPECT_FALSE(PolygonCoverage(TRaster{}, RGBA(0, 0, 0, 255), {0, 0, 9, 9}).Image);
  EXPECT_FALSE(PolygonCoverage(PolygonRaster({{50, 50}}), RGBA(0, 0, 0, 255), {0, 0, 9, 9}).Image);
}

TEST(QuadRaster, FillPolygonWithoutAlphaChangesNothing) {
  TPixels P(8, 8);
  FillAll(P, {1, 2, 3, 4});
  // A colour with zero alpha leaves every byte alone, including the stored alpha of 4.
  FillPolygon(P, {{0, 0}, {7, 0}, {7, 7}}, RGBA(255, 255, 255, 0));
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 8; ++X)
      ASSERT_EQ(At(P, X, Y), (TBGRA{1, 2, 3, 4}));
}

// Signed distance of (X, Y) from the line A-B, positive on the left when the
// polygon runs clockwise on screen.
double Side(TPoint A, TPoint B, double X, double Y) {
  // The cross product of the edge direction with (X - A, Y - A), divided by the edge length, gives
  // a distance in pixels.
  const double DX = B.X - A.X, DY = B.Y - A.Y;
  return (DX * (Y - A.Y) - DY * (X - A.X)) / std::hypot(DX, DY);
}

TEST(QuadRaster, TrianglesAreSolidInsideAndEmptyOutside) {
  // Outline points sit on pixel centres of the corners, so pixel centres more
  // than 1.5 pixels inside every edge are covered, and those more than 1.5
  // outside some edge are not.
  std::mt19937 Rng(11);
  // The range -4..44 lets some triangles cross the 40 x 40 image's border.
  std::uniform_int_distribution<int> Coord(-4, 44);
  int Checked = 0;
  for (int Round = 0; Round < 200; ++Round) {
    TPoint A{Coord(Rng), Coord(Rng)}, B{Coord(Rng), Coord(Rng)}, C{Coord(Rng), Coord(Rng)};
    // This is twice the signed area. Triangles under area 20 are skipped, since thin ones may have
    // no pixel 1.5 inside every edge.
    const double Area = double(B.X - A.X) * (C.Y - A.Y) - double(B.Y - A.Y) * (C.X - A.X);
    if (std::fabs(Area) < 40)
      continue;
    // The swap makes every kept triangle run the same way round, so Side is positive inside each
    // one.
    if (Area < 0)
      std::swap(B, C);
    TPixels P(40, 40);
    Clear(P);
    FillPolygon(P, {A, B, C}, RGBA(0, 0, 0, 255));
    for (int Y = 0; Y < 40; ++Y)
      for (int X = 0; X < 40; ++X) {
        // Corner pixels' centres are the outline: measure from (X, Y) in corner space.
        const double D = std::min({Side(A, B, X, Y), Side(B, C, X, Y), Side(C, A, X, Y)});
        // Pixels within 1.5 of an edge are left unchecked, because partial coverage is allowed
        // there.
        if (D > 1.5) {
          ASSERT_EQ(At(P, X, Y)[3], 255) << Round << " at " << X << "," << Y;
          ++Checked;
        } else if (D < -1.5) {
          ASSERT_EQ(At(P, X, Y)[3], 0) << Round << " at " << X << "," << Y;
          ++Checked;
        }
      }
  }
  // This makes sure the skips left enough pixels actually tested.
  EXPECT_GT(Checked, 10000);
}

TEST(QuadRaster, ClippedPolygonOnlyTouchesTheImage) {
  TPixels P(10, 10);
  Clear(P);
  // The square runs from -20 to 5, clipped to 10 x 10: pixels 0..5 are filled inclusive and 6
  // stays clear. Blue comes back as {255, 0, 0, 255} in B, G, R, A order.
  FillPolygon(P, {{-20, -20}, {5, -20}, {5, 5}, {-20, 5}}, RGBA(0, 0, 255, 255));
  EXPECT_EQ(At(P, 0, 0), (TBGRA{255, 0, 0, 255}));
  EXPECT_EQ(At(P, 5, 5), (TBGRA{255, 0, 0, 255}));
  EXPECT_EQ(At(P, 6, 5)[3], 0);
  EXPECT_EQ(At(P, 5, 6)[3], 0);
}

} // namespace
} // namespace kreslio
