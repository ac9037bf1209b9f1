/*
 * Tests for TBitmap and the canvas it owns: first how pixels are stored and how sizes are checked,
 * then drawing through Canvas() with lines, wide pens, ellipses, polygons, rectangles, origin and
 * clip, huge coordinates and image blits. Each test starts from a fresh white bitmap, sets pen and
 * brush, draws, and compares the result with character rows from Picture. Those rows pin the exact
 * pixel coverage, so a change in rounding or edge rules shows up as a changed row.
 */
#include <gtest/gtest.h>

#include "PictureHelpers.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapCanvas.h"
#include "util/Errors.h"

using namespace kreslio;
using kreslio::test::Picture;
using Rows = std::vector<std::string>;

TEST(Bitmap, StartsWhiteWithAlignedRows) {
  TBitmap B(5, 3);
  EXPECT_EQ(B.Stride(), 16); // 15 bytes rounded up to a multiple of 4
  EXPECT_EQ(Picture(B), (Rows{".....", ".....", "....."}));
  B.SetPixel(1, 2, 0x123456);
  EXPECT_EQ(B.Pixel(1, 2), 0x123456);
  // Skipping 3 bytes moves past pixel 0 to pixel 1 of row 2. TColor keeps red in its low byte:
  // 0x0000FF renders as 'r'. So 0x123456 is stored as blue 0x12, green 0x34, red 0x56.
  const uint8_t* P = B.ScanLine(2) + 3;
  EXPECT_EQ(P[0], 0x12); // blue first
  EXPECT_EQ(P[2], 0x56);
  B.SetPixel(-1, 0, 0); // outside: ignored
  B.SetSize(2, 2);
  EXPECT_EQ(Picture(B), (Rows{"..", ".."}));
}

TEST(Bitmap, RefusesBadSizes) {
  TBitmap B(3, 3);
  EXPECT_THROW(B.SetSize(-1, 5), Exception);
  EXPECT_THROW(B.SetSize(16385, 1), Exception);
  // A 1 x 100000 bitmap is small in area but still refused, so height has a limit of its own.
  EXPECT_THROW(TBitmap(1, 100000), Exception);
  EXPECT_EQ(B.Width(), 3); // a refused size changes nothing
  EXPECT_NO_THROW(B.SetSize(0, 0));
  // A zero-sized bitmap is allowed, but reading any pixel of it raises ERangeError. Writing
  // outside a bitmap, as with SetPixel(-1, 0) above, is silently ignored.
  EXPECT_THROW(B.Pixel(0, 0), ERangeError);
}

TEST(BitmapCanvas, ThinLineIsBresenhamWithBothEnds) {
  TBitmap B(8, 5);
  TCanvas& C = B.Canvas();
  C.MoveTo(1, 1);
  C.LineTo(6, 3);
  // Tracing the line from (1,1) to (6,3): dx is 5 and dy is 2, so the y offset at step k is
  // round(2k/5), giving 0,0,1,1,2,2. That yields two pixels per row, and both endpoints are drawn.
  EXPECT_EQ(Picture(B), (Rows{"........", ".##.....", "...##...", ".....##.", "........"}));
  EXPECT_EQ(C.PenPos(), (TPoint{6, 3}));
  // A half-way minor step rounds away from the start, so the reverse line
  // differs where the exact offset is a half.
  TBitmap F(5, 2), R(5, 2);
  // F starts from the canvas's initial pen position (0,0). At x = 2 the exact y offset is 1/4 of
  // 2, which is a half, so it rounds to 1 and F drops a row early. R, going the other way, stays
  // on its starting row one pixel longer.
  F.Canvas().LineTo(4, 1);
  R.Canvas().MoveTo(4, 1);
  R.Canvas().LineTo(0, 0);
  EXPECT_EQ(Picture(F), (Rows{"##...", "..###"}));
  EXPECT_EQ(Picture(R), (Rows{"###..", "...##"}));
}

TEST(BitmapCanvas, WideLinesHaveRoundEnds) {
  TBitmap B(7, 5);
  TCanvas& C = B.Canvas();
  C.Pen.Width = 3;
  C.MoveTo(1, 2);
  C.LineTo(4, 2);
  // Width 3 stamps discs of radius 1, which fill the full 3 x 3 square. The band therefore covers
  // rows 1 to 3 and extends one column past each end: columns 0 to 5.
  EXPECT_EQ(Picture(B), (Rows{".......", "######.", "######.", "######.", "......."}));
  // Width 5 from a point to itself: the disc of radius 2.
  TBitmap D(7, 7);
  D.Canvas().Pen.Width = 5;
  D.Canvas().Pen.Color = 0x0000FF;
  D.Canvas().MoveTo(3, 3);
  D.Canvas().LineTo(3, 3);
  // These rows match a disc that keeps points with dx² + dy² ≤ r² + r. For r = 2 that bound is 6,
  // so (±2,±1) are inside and (±2,±2) are not, giving rows 3, 5, 5, 5 and 3 pixels wide.
  const Rows Disc{".......", "..rrr..", ".rrrrr.", ".rrrrr.", ".rrrrr.", "..rrr..", "......."};
  EXPECT_EQ(Picture(D), Disc);
  // Width 4 draws like width 5.
  TBitmap E(7, 7);
  E.Canvas().Pen.Width = 4;
  E.Canvas().Pen.Color = 0x0000FF;
  E.Canvas().MoveTo(3, 3);
  E.Canvas().LineTo(3, 3);
  EXPECT_EQ(Picture(E), Disc);
}

TEST(BitmapCanvas, DiscFillsItsBoxWithoutRightAndBottom) {
  struct TCase {
    TRect Box;
    Rows Expected;
  };
  // The box is half-open. {1,1,6,6} gives a 5 x 5 disc on pixels 1 to 5. {2,2,3,3} gives one pixel
  // and {2,2,4,4} gives a 2 x 2 block. {0,2,7,5} gives rows 2 to 4, and the box of zero width
  // draws nothing.
  const TCase Cases[] = {
      {{1, 1, 6, 6}, {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."}},
      {{2, 2, 3, 3}, {".......", ".......", "..#....", ".......", ".......", ".......", "......."}},
      {{2, 2, 4, 4}, {".......", ".......", "..##...", "..##...", ".......", ".......", "......."}},
      {{0, 2, 7, 5}, {".......", ".......", ".#####.", "#######", ".#####.", ".......", "......."}},
      {{3, 3, 3, 6}, {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
  };
  for (const TCase& K : Cases) {
    TBitmap B(7, 7);
    TCanvas& C = B.Canvas();
    // Pen and brush share one colour, so these cases check coverage only, not where the outline
    // ends and the fill begins.
    C.Pen.Color = clBlack;
    C.Brush.Color = clBlack;
    C.Ellipse(K.Box);
    EXPECT_EQ(Picture(B), K.Expected)
        << K.Box.Left << "," << K.Box.Top << "," << K.Box.Right << "," << K.Box.Bottom;
  }
}

TEST(BitmapCanvas, EllipseOutlineInPenInsideInBrush) {
  TBitmap B(7, 7);
  TCanvas& C = B.Canvas();
  C.Pen.Color = 0x0000FF;
  C.Brush.Color = 0x00FF00;
  C.Ellipse({0, 0, 7, 7});
  EXPECT_EQ(Picture(B), (Rows{"..rrr..", ".rgggr.", "rgggggr", "rgggggr", "rgggggr", ".rgggr.", "..rrr.."}));
}

TEST(BitmapCanvas, EvenOddPolygonLeavesTheHole) {
  TBitmap B(10, 10);
  TCanvas& C = B.Canvas();
  C.Pen.Style = psClear;
  C.Brush.Color = clBlack;
  // The vertex list returns to (1,1) and then traces the inner square, and even-odd filling leaves
  // that inner square empty. With psClear no edge is stroked, so the connecting edge from (1,1) to
  // (3,3) stays invisible. The fill is half-open: the outer square covers columns 1 to 8, and the
  // hole covers columns 3 to 6.
  C.Polygon({{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}, {3, 3}, {3, 7}, {7, 7}, {7, 3}, {3, 3}});
  EXPECT_EQ(Picture(B), (Rows{"..........", ".########.", ".########.", ".##....##.", ".##....##.",
                              ".##....##.", ".##....##.", ".########.", ".########.", ".........."}));
}

TEST(BitmapCanvas, PolygonOutlineAndTriangle) {
  TBitmap B(6, 6);
  TCanvas& C = B.Canvas();
  C.Pen.Color = 0x0000FF;
  C.Brush.Color = 0x00FF00;
  // Sets a pen position so the check below can show that Polygon leaves it alone.
  C.MoveTo(5, 5);
  // The fill meets the outline: no gap along the slanted edge.
  C.Polygon({{0, 0}, {5, 0}, {0, 5}});
  EXPECT_EQ(Picture(B), (Rows{"rrrrrr", "rgggr.", "rggr..", "rgr...", "rr....", "r....."}));
  EXPECT_EQ(C.PenPos(), (TPoint{5, 5})); // a polygon does not move the pen
}

TEST(BitmapCanvas, RectangleFrameAndFill) {
  TBitmap B(6, 5);
  TCanvas& C = B.Canvas();
  C.Pen.Color = 0x0000FF;
  C.Brush.Color = 0x00FF00;
  // The frame covers columns 0 to 4 and rows 0 to 3, excluding the right and bottom coordinates.
  // It is drawn in pen colour, with the brush inside.
  C.Rectangle({0, 0, 5, 4});
  EXPECT_EQ(Picture(B), (Rows{"rrrrr.", "rgggr.", "rgggr.", "rrrrr.", "......"}));
  C.Brush.Color = 0xFF0000;
  // FillRect uses only the brush and draws no frame. It overwrites the frame's bottom row at
  // columns 1 and 2 and reaches row 4, below the frame.
  C.FillRect({1, 1, 3, 5});
  EXPECT_EQ(Picture(B), (Rows{"rrrrr.", "rbbgr.", "rbbgr.", "rbbrr.", ".bb..."}));
  C.Brush.Style = bsClear;
  C.FillRect({0, 0, 6, 5}); // a clear brush paints nothing
  EXPECT_EQ(B.Pixel(5, 4), clWhite);
}

TEST(BitmapCanvas, OriginAndClip) {
  TBitmap B(8, 6);
  TCanvas& C = B.Canvas();
  C.SetOrigin({2, 1});
  C.IntersectClip({0, 0, 3, 3}); // device (2, 1) - (5, 4)
  C.Brush.Color = clBlack;
  // The fill is given in logical coordinates and is shifted by the origin (2,1). The clip then
  // cuts it to the device block from (2,1) to (5,4), which is 3 x 3 pixels.
  C.FillRect({-5, -5, 20, 20});
  EXPECT_EQ(Picture(B), (Rows{"........", "..###...", "..###...", "..###...", "........", "........"}));
  // The width-3 line at logical y 1 covers device rows 1 to 3, and the clip keeps columns 2 to 4.
  // It therefore repaints the same block, and the picture is unchanged.
  B.SetSize(8, 6);
  C.Pen.Width = 3;
  C.MoveTo(-10, 1);
  C.LineTo(10, 1);
  EXPECT_EQ(Picture(B), (Rows{"........", "..###...", "..###...", "..###...", "........", "........"}));
  {
    // When Saver goes out of scope it restores the origin and clip. ClipRect reports device
    // coordinates, as the expected {2,1,5,4} shows.
    TCanvasSaver Saver(C);
    C.SetOrigin({0, 0});
    C.IntersectClip({0, 0, 1, 1});
  }
  EXPECT_EQ(C.ClipRect(), (TRect{2, 1, 5, 4}));
}

TEST(BitmapCanvas, HugeCoordinatesAreClippedNotWalked) {
  TBitmap B(20, 20);
  TCanvas& C = B.Canvas();
  // A diagonal of 4e9 steps must be clipped to the 20 x 20 bitmap rather than walked. Only the
  // pixels where x equals y turn black.
  C.MoveTo(-2000000000, -2000000000);
  C.LineTo(2000000000, 2000000000);
  for (int32_t I = 0; I < 20; ++I)
    EXPECT_EQ(B.Pixel(I, I), clBlack);
  EXPECT_EQ(B.Pixel(1, 0), clWhite);
  C.Pen.Width = 3;
  C.SetOrigin({2000000000, 0}); // the origin plus the point overflows int32
  // The calls below expect nothing. The test passes if they return without faulting or hanging.
  C.MoveTo(2000000000, 5);
  C.LineTo(-2000000000, 5);
  C.Ellipse({-2000000000, -2000000000, 2000000000, 2000000000});
  C.Polygon({{-2000000000, 0}, {2000000000, 0}, {0, 2000000000}});
}

TEST(BitmapCanvas, DrawImageScalesAndBlends) {
  // A 2 x 1 source: red, then blue at half coverage.
  const uint8_t Straight[] = {0, 0, 255, 255, 255, 0, 0, 128};
  TBitmap B(4, 2);
  TCanvas& C = B.Canvas();
  // The view holds data, width, height, stride in bytes and format. Stretching 2 x 1 pixels into 4
  // x 2 gives each source pixel a 2 x 2 block.
  C.DrawImage({0, 0, 4, 2}, {Straight, 2, 1, 8, ifBGRA32});
  EXPECT_EQ(B.Pixel(0, 0), 0x0000FF);
  EXPECT_EQ(B.Pixel(1, 1), 0x0000FF);
  // Blue over white at 128/255: blue stays 255, red and green become 127.
  EXPECT_EQ(B.Pixel(2, 0), 0xFF7F7F);
  EXPECT_EQ(B.Pixel(3, 1), 0xFF7F7F);
  const uint8_t Premul[] = {128, 0, 0, 128};
  C.DrawImage({0, 0, 1, 1}, {Premul, 1, 1, 4, ifBGRA32Premul});
  // Premultiplied blue 128 at alpha 128 is laid over the red pixel. Blue becomes 128 + 0, red
  // becomes 255·127/255 = 127, and green stays 0.
  EXPECT_EQ(B.Pixel(0, 0), 0x00007F | (128 << 16));
  // A bottom-up 24-bit view (negative stride) lands upright.
  const uint8_t Rows24[] = {0, 255, 0, 0, 0, 0, 0, 0};
  // The view starts at the second row in memory and steps back 4 bytes per row. Its top row is
  // therefore the black one, and the green bytes at the start of the array become its bottom row.
  TImageView Up{Rows24 + 4, 1, 2, -4, ifBGR24};
  C.DrawImage({3, 0, 4, 2}, Up);
  EXPECT_EQ(B.Pixel(3, 0), 0x000000);
  EXPECT_EQ(B.Pixel(3, 1), 0x00FF00);
}

TEST(BitmapCanvas, DrawsAnotherBitmap) {
  TBitmap Src(2, 2);
  Src.SetPixel(1, 1, 0x0000FF);
  TBitmap B(6, 6);
  // Draw copies at an offset of (1,1), so the source's red pixel at (1,1) lands at (2,2).
  B.Canvas().Draw(1, 1, Src);
  EXPECT_EQ(B.Pixel(2, 2), 0x0000FF);
  EXPECT_EQ(B.Pixel(1, 1), clWhite);
  // Scaling 2 x 2 up to 6 x 6 gives each source pixel a 3 x 3 block. The lower-right quarter turns
  // red and covers what Draw left.
  B.Canvas().StretchDraw({0, 0, 6, 6}, Src);
  EXPECT_EQ(Picture(B), (Rows{"......", "......", "......", "...rrr", "...rrr", "...rrr"}));
}
