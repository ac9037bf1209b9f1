// The fast rasterizer against its slow twin on seeded random shapes.

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "PictureHelpers.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Rasterizer.h"
#include "platform/graphics/ReferenceRasterizer.h"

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
    const int64_t L = std::min(A.X, B.X), T = std::min(A.Y, B.Y), R = std::max(A.X, B.X), Bo = std::max(A.Y, B.Y);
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
