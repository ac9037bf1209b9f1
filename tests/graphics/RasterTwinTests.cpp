// The fast rasterizer against its slow twin on seeded random shapes.

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "PictureHelpers.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rasterizer.h"
#include "platform/graphics/ReferenceRasterizer.h"
#include "util/Int128.h"

using namespace kreslio;

namespace {

class RasterTwin : public ::testing::Test {
protected:
  static constexpr int32_t Size = 48;
  std::mt19937 FRandom{20261215};
  TBitmap FFast{Size, Size}, FSlow{Size, Size};
  TRasterScratch FScratch;

  int64_t Coord() { return std::uniform_int_distribution<int64_t>(-20, Size + 20)(FRandom); }
  TPoint64 Point() { return {Coord(), Coord()}; }
  TRasterTarget Target(TBitmap& B, const TRect& Clip) { return {B.ScanLine(0), B.Stride(), Clip}; }
  // Mostly the whole bitmap, sometimes a random part of it.
  TRect Clip() {
    if (FRandom() % 3 != 0)
      return {0, 0, Size, Size};
    std::uniform_int_distribution<int32_t> D(0, Size);
    int32_t A = D(FRandom), B = D(FRandom), C = D(FRandom), E = D(FRandom);
    return {std::min(A, B), std::min(C, E), std::max(A, B), std::max(C, E)};
  }
  void Reset() {
    FFast.SetSize(Size, Size);
    FSlow.SetSize(Size, Size);
  }
};

} // namespace

TEST_F(RasterTwin, Lines) {
  for (int I = 0; I < 3000; ++I) {
    Reset();
    const TRect C = Clip();
    const TPoint64 A = Point(), B = Point();
    const int64_t R = std::array<int64_t, 5>{0, 0, 1, 2, 5}[FRandom() % 5];
    RasterLine(Target(FFast, C), A, B, R, 0x0000FF, FScratch);
    ReferenceLine(Target(FSlow, C), A, B, R, 0x0000FF);
    ASSERT_TRUE(test::SamePixels(FFast, FSlow))
        << "line " << A.X << "," << A.Y << " -> " << B.X << "," << B.Y << " radius " << R;
  }
}

TEST_F(RasterTwin, Ellipses) {
  for (int I = 0; I < 1500; ++I) {
    Reset();
    const TRect C = Clip();
    const TPoint64 A = Point(), B = Point();
    const int64_t Pen = 1 + FRandom() % 4;
    const TColor PenRGB = FRandom() % 4 == 0 ? -1 : 0x0000FF;
    const TColor BrushRGB = FRandom() % 4 == 0 ? -1 : 0x00FF00;
    const int64_t L = std::min(A.X, B.X), T = std::min(A.Y, B.Y), R = std::max(A.X, B.X),
                  Bo = std::max(A.Y, B.Y);
    RasterEllipse(Target(FFast, C), L, T, R, Bo, Pen, PenRGB, BrushRGB);
    ReferenceEllipse(Target(FSlow, C), L, T, R, Bo, Pen, PenRGB, BrushRGB);
    ASSERT_TRUE(test::SamePixels(FFast, FSlow)) << "ellipse " << L << "," << T << "," << R << "," << Bo;
  }
}

TEST_F(RasterTwin, Polygons) {
  for (int I = 0; I < 1500; ++I) {
    Reset();
    const TRect C = Clip();
    std::vector<TPoint64> Points(3 + FRandom() % 10);
    for (TPoint64& P : Points)
      P = Point();
    if (FRandom() % 4 == 0) // shared rows and repeated vertices
      Points[1].Y = Points[0].Y, Points[2] = Points[1];
    RasterPolygon(Target(FFast, C), Points, 0x0000FF);
    ReferencePolygon(Target(FSlow, C), Points, 0x0000FF);
    ASSERT_TRUE(test::SamePixels(FFast, FSlow)) << "polygon " << I;
  }
}

// Wide lines along a table of slopes (flat, steep, 45 degrees, near-axis),
// both directions, radii 1 to 16, starting on or off the bitmap.
TEST_F(RasterTwin, WideLinesBySlope) {
  const std::array<TPoint64, 12> Slopes{
      {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {2, 1}, {1, 2}, {3, -5}, {5, 3}, {7, 1}, {1, -7}, {12, 1}, {1, 12}}};
  for (int I = 0; I < 4000; ++I) {
    Reset();
    const TRect C = Clip();
    const TPoint64 S = Slopes[static_cast<size_t>(I) % Slopes.size()];
    const int64_t R = 1 + FRandom() % 16;
    const int64_t Length = 1 + FRandom() % 12, Sign = FRandom() % 2 == 0 ? 1 : -1;
    const TPoint64 A = Point();
    // Mostly exact multiples of the slope; sometimes a step off it.
    const TPoint64 B{A.X + Sign * S.X * Length + (I % 5 == 0 ? 1 : 0), A.Y + Sign * S.Y * Length};
    RasterLine(Target(FFast, C), A, B, R, 0x0000FF, FScratch);
    ReferenceLine(Target(FSlow, C), A, B, R, 0x0000FF);
    ASSERT_TRUE(test::SamePixels(FFast, FSlow))
        << "line " << A.X << "," << A.Y << " -> " << B.X << "," << B.Y << " radius " << R;
  }
}

// Spans of every length class the block fill handles (under 4, 4-7, 8-15,
// 16 and more, whole groups of 16), against plotting pixel by pixel.
TEST_F(RasterTwin, Rectangles) {
  for (int I = 0; I < 2000; ++I) {
    Reset();
    const TRect C = Clip();
    const int64_t Left = Coord(), Top = Coord();
    const int64_t Width = I % 3 == 0 ? 16 * (FRandom() % 4) : static_cast<int64_t>(FRandom() % 40);
    const int64_t Bottom = Top + static_cast<int64_t>(FRandom() % 6);
    const TColor RGB = static_cast<TColor>(FRandom() & 0xFFFFFF);
    FillRectangle(Target(FFast, C), Left, Top, Left + Width, Bottom, RGB);
    for (int64_t Y = Top; Y < Bottom; ++Y)
      for (int64_t X = Left; X < Left + Width; ++X)
        ReferencePlot(Target(FSlow, C), X, Y, RGB);
    ASSERT_TRUE(test::SamePixels(FFast, FSlow)) << "rectangle " << Left << "," << Top << " width " << Width;
  }
}

namespace {

// Plots every pixel within Radius of a pixel of the line, checking only the
// bitmap's own pixels: a twin for pens too wide to stamp disc by disc.
void PlotNearLine(const TRasterTarget& T, TPoint64 A, TPoint64 B, int64_t Radius, TColor RGB) {
  const std::vector<TPoint64> Centres = ReferenceLinePixels(A, B);
  for (int64_t Y = T.Clip.Top; Y < T.Clip.Bottom; ++Y)
    for (int64_t X = T.Clip.Left; X < T.Clip.Right; ++X)
      for (const TPoint64& P : Centres) {
        const TInt128 DX = X - P.X, DY = Y - P.Y;
        if (DX * DX + DY * DY <= TInt128(Radius) * Radius + Radius) {
          ReferencePlot(T, X, Y, RGB);
          break;
        }
      }
}

} // namespace

// A pen as wide as an int32 width allows: the disc's edge crosses the bitmap.
TEST_F(RasterTwin, HugePenMatchesTheDiscs) {
  const int64_t R = (int64_t(1) << 30) - 1;
  const std::array<std::array<TPoint64, 2>, 4> Lines{{{{{10, -R + 5}, {30, -R + 12}}},
                                                      {{{-R + 3, -30}, {-R + 3, 60}}},
                                                      {{{Size + R - 4, 40}, {Size + R - 20, 0}}},
                                                      {{{24, Size + R - 6}, {24, Size + R - 6}}}}};
  for (const auto& Line : Lines) {
    Reset();
    const TRect C{0, 0, Size, Size};
    RasterLine(Target(FFast, C), Line[0], Line[1], R, 0x0000FF, FScratch);
    PlotNearLine(Target(FSlow, C), Line[0], Line[1], R, 0x0000FF);
    ASSERT_TRUE(test::SamePixels(FFast, FSlow)) << "line " << Line[0].X << "," << Line[0].Y;
    ASSERT_NE(test::Picture(FFast), test::Picture(TBitmap(Size, Size))) << "the test should draw something";
  }
}

// Coordinates far beyond int32 around a bitmap: a line along a row or
// column is its visible part; a steep line passing far to the side leaves
// nothing.
TEST_F(RasterTwin, FarCoordinatesAreClippedExactly) {
  const int64_t Far = int64_t(1) << 40;
  const TRect C{0, 0, Size, Size};
  for (const int64_t R : {1, 3, 9}) {
    Reset();
    RasterLine(Target(FFast, C), {-Far, 20}, {Far, 20}, R, 0x0000FF, FScratch);
    ReferenceLine(Target(FSlow, C), {-20, 20}, {Size + 20, 20}, R, 0x0000FF);
    ASSERT_TRUE(test::SamePixels(FFast, FSlow)) << "row, radius " << R;
    Reset();
    RasterLine(Target(FFast, C), {17, Far}, {17, -Far}, R, 0x0000FF, FScratch);
    ReferenceLine(Target(FSlow, C), {17, Size + 20}, {17, -20}, R, 0x0000FF);
    ASSERT_TRUE(test::SamePixels(FFast, FSlow)) << "column, radius " << R;
    Reset();
    RasterLine(Target(FFast, C), {-Far, 0}, {Far, 4 * Far}, R, 0x0000FF, FScratch);
    ASSERT_TRUE(test::SamePixels(FFast, FSlow)) << "steep, radius " << R;
  }
}
