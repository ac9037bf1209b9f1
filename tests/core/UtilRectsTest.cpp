/*
 * Tests integer rectangle helpers, where Right and Bottom are exclusive and a rectangle with no
 * positive width or height is empty, plus the floating-point point helpers. A character-grid
 * canvas that records only FillRect calls checks FillRectExcept, which fills a rectangle around a
 * hole. A final test checks that Width and Height clamp to the int32 range instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "util/Canvas.h"
#include "util/PointF.h"
#include "util/Rects.h"

namespace kreslio {
namespace {

TEST(UtilRects, Constructors) {
  EXPECT_EQ(Point(3, 4), (TPoint{3, 4}));
  EXPECT_EQ(Rect(1, 2, 3, 4), (TRect{1, 2, 3, 4}));
  // Bounds takes left, top, width and height: (1, 2, 5, 6) gives Right 1 + 5 = 6 and Bottom 2 + 6
  // = 8, while Rect takes the four edges.
  EXPECT_EQ(RectOfSize(5, 6), (TRect{0, 0, 5, 6}));
  EXPECT_EQ(Bounds(1, 2, 5, 6), (TRect{1, 2, 6, 8}));
}

TEST(UtilRects, Predicates) {
  EXPECT_TRUE(IsRectEmpty({0, 0, 0, 5}));
  EXPECT_TRUE(IsRectEmpty({0, 0, 5, -1}));
  EXPECT_FALSE(IsRectEmpty({0, 0, 1, 1}));
  // SameRect treats any two empty rectangles as equal, whatever their coordinates.
  EXPECT_TRUE(SameRect({5, 5, 5, 9}, {0, 3, 7, 1})); // both empty
  EXPECT_TRUE(SameRect({1, 2, 3, 4}, {1, 2, 3, 4}));
  EXPECT_FALSE(SameRect({1, 2, 3, 4}, {1, 2, 3, 5}));
  const TRect R{0, 0, 4, 3};
  EXPECT_TRUE(PtInRect(R, 0, 0));
  EXPECT_TRUE(PtInRect(R, Point(3, 2)));
  EXPECT_FALSE(PtInRect(R, 4, 0)); // right edge excluded
  EXPECT_FALSE(PtInRect(R, 0, 3)); // bottom edge excluded
  EXPECT_TRUE(RectsOverlap({0, 0, 4, 4}, {3, 3, 6, 6}));
  EXPECT_FALSE(RectsOverlap({0, 0, 4, 4}, {4, 0, 6, 6})); // touching only
  // An empty rectangle overlaps nothing, even when it lies inside the other one.
  EXPECT_FALSE(RectsOverlap({0, 0, 4, 4}, {2, 2, 2, 3})); // empty one inside
}

TEST(UtilRects, Arithmetic) {
  EXPECT_EQ(IntersectRect({0, 0, 4, 4}, {2, 1, 8, 3}), (TRect{2, 1, 4, 3}));
  // IntersectRect does not normalise: with no overlap it takes the larger Left and Top and the
  // smaller Right and Bottom, here {5, 5, 2, 2}, which is empty.
  EXPECT_EQ(IntersectRect({0, 0, 2, 2}, {5, 5, 8, 8}), (TRect{5, 5, 2, 2})); // inverted, empty
  EXPECT_EQ(OffsetRect({1, 2, 3, 4}, 10, 20), (TRect{11, 22, 13, 24}));
  EXPECT_EQ(OffsetRect({1, 2, 3, 4}, Point(-1, -2)), (TRect{0, 0, 2, 2}));
  // Left and Top move in by the amounts and Right and Bottom move in by the same: 10 - 2 = 8, 10 -
  // 3 = 7.
  EXPECT_EQ(InsetRect({0, 0, 10, 10}, 2, 3), (TRect{2, 3, 8, 7}));
  // Each edge of the second rectangle is subtracted from the matching edge of the first: 5 - 1, 6
  // - 1, 7 - 2, 8 - 2.
  EXPECT_EQ(RectDifference({5, 6, 7, 8}, {1, 1, 2, 2}), (TRect{4, 5, 5, 6}));
}

TEST(UtilRects, FitRectInside) {
  // Bounds for every case: 100 wide, 50 high.
  const TRect B{0, 0, 100, 50};
  const struct {
    TRect R, Expected;
  } Cases[] = {
      {{10, 10, 20, 20}, {10, 10, 20, 20}},   // already inside
      {{-5, -7, 15, 3}, {0, 0, 20, 10}},      // pulled right and down
      {{95, 45, 115, 60}, {80, 35, 100, 50}}, // pulled left and up
      {{10, 0, 150, 50}, {0, 0, 140, 50}},    // wider, starts inside: to the left edge
      {{-80, 0, 60, 50}, {-40, 0, 100, 50}},  // wider, ends inside: to the right edge
      {{-10, 0, 120, 50}, {-10, 0, 120, 50}}, // wider and covering: stays
      {{0, 0, -1, 5}, {0, 0, 0, 0}},          // negative width
  };
  // A rectangle wider than the bounds keeps its width and is aligned to the edge it already lies
  // inside of: {10, 0, 150, 50} is 140 wide and moves to Left 0, ending at 140.
  for (const auto& C : Cases)
    EXPECT_EQ(FitRectInside(C.R, B), C.Expected) << C.R.Left << "," << C.R.Top;
  // An inverted bounds rectangle, Right 4 left of Left 5, also yields the all-zero rectangle.
  EXPECT_EQ(FitRectInside({1, 1, 2, 2}, {5, 5, 4, 9}), (TRect{0, 0, 0, 0}));
}

// Paints FillRect calls into a grid of characters; nothing else is needed here.
class TGridCanvas : public TCanvas {
public:
  // Every cell starts as '.', W columns by H rows.
  TGridCanvas(int W, int H) : FW(W), FRows(H, std::string(W, '.')) {}
  const std::vector<std::string>& Rows() const { return FRows; }
  // Counts FillRect calls, so a test can see that a hole outside the area costs one single fill.
  int Fills = 0;

  void FillRect(const TRect& R) override {
    ++Fills;
    // Clips to the grid, so a fill reaching past it paints only the cells inside; Right and Bottom
    // stay exclusive.
    for (int Y = std::max(R.Top, 0); Y < std::min(R.Bottom, int(FRows.size())); ++Y)
      for (int X = std::max(R.Left, 0); X < std::min(R.Right, FW); ++X)
        FRows[Y][X] = '#';
  }
  // The remaining drawing calls are ignored, since these tests only inspect fills.
  void LineTo(int32_t, int32_t) override {}
  void Rectangle(const TRect&) override {}
  void Ellipse(const TRect&) override {}
  void Polygon(const TPoint*, int32_t) override {}
  void TextOut(int32_t, int32_t, const std::string&) override {}
  TSize TextExtent(const std::string&) override { return {}; }
  void DrawImage(const TRect&, const TImageView&) override {}

private:
  int FW;
  std::vector<std::string> FRows;
};

TEST(UtilRects, FillRectExceptLeavesTheHole) {
  TGridCanvas C(6, 5);
  // The hole {2, 1, 4, 3} leaves columns 2 and 3 of rows 1 and 2 unfilled.
  FillRectExcept(C, {0, 0, 6, 5}, {2, 1, 4, 3});
  const std::vector<std::string> Expected = {"######", "##..##", "##..##", "######", "######"};
  EXPECT_EQ(C.Rows(), Expected);
}

TEST(UtilRects, FillRectExceptHoleOutsideOrCoveringAll) {
  TGridCanvas Outside(4, 2);
  FillRectExcept(Outside, {0, 0, 4, 2}, {10, 10, 12, 12});
  EXPECT_EQ(Outside.Rows(), (std::vector<std::string>{"####", "####"}));
  // A hole that misses the area entirely leaves one fill of the whole rectangle.
  EXPECT_EQ(Outside.Fills, 1);

  TGridCanvas Covered(4, 2);
  FillRectExcept(Covered, {0, 0, 4, 2}, {-1, -1, 9, 9});
  // A hole covering the whole area paints nothing at all.
  EXPECT_EQ(Covered.Rows(), (std::vector<std::string>{"....", "...."}));

  TGridCanvas Edge(4, 3); // hole sticking out of the right side
  FillRectExcept(Edge, {0, 0, 4, 3}, {2, 1, 9, 2});
  // The hole is clipped to the area: only columns 2 and 3 of row 1 remain clear.
  EXPECT_EQ(Edge.Rows(), (std::vector<std::string>{"####", "##..", "####"}));
}

TEST(UtilPointF, Routines) {
  // VectorF is the second point minus the first; DiffF is the first minus the second.
  EXPECT_EQ(VectorF(PointF(1, 2), PointF(4, 6)), PointF(3, 4));
  EXPECT_EQ(DiffF(PointF(1, 2), PointF(4, 6)), PointF(-3, -4));
  // SubPointF subtracts the two numbers from the point's coordinates: 1 - 0.5 and 2 - 3.
  EXPECT_EQ(SubPointF(PointF(1, 2), 0.5, 3), PointF(0.5, -1));
  EXPECT_DOUBLE_EQ(LengthF(PointF(3, 4)), 5.0);
  // A quarter turn: (x, y) goes to (y, -x).
  const TPointF R = RotatePointF(PointF(2, 1), std::numbers::pi / 2);
  EXPECT_NEAR(R.X, 1, 1e-12);
  EXPECT_NEAR(R.Y, -2, 1e-12);
}

} // namespace
} // namespace kreslio

// Width is Right - Left taken beyond 32 bits and clamped: INT32_MAX - INT32_MIN is 2^32 - 1, so it
// becomes INT32_MAX, the reverse becomes INT32_MIN, and -1 to INT32_MAX, one past the limit, also
// clamps; small results such as 2 - 5 = -3 pass through.
TEST(UtilRects, SizesOfRectanglesWiderThan32BitsSaturate) {
  struct TCase {
    kreslio::TRect R;
    int32_t Width, Height;
  };
  const TCase Cases[] = {
      {{0, 0, 10, 20}, 10, 20},
      {{5, 5, 2, 1}, -3, -4},
      {{INT32_MIN, 0, INT32_MAX, 1}, INT32_MAX, 1},
      {{0, INT32_MIN, 1, INT32_MAX}, 1, INT32_MAX},
      {{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}, INT32_MIN, INT32_MIN},
      {{-1, 0, INT32_MAX, 0}, INT32_MAX, 0},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(C.R.Width(), C.Width) << C.R.Left << " " << C.R.Right;
    EXPECT_EQ(C.R.Height(), C.Height) << C.R.Top << " " << C.R.Bottom;
  }
}
