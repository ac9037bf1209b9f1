#include <gtest/gtest.h>

#include "engine/DisplayList.h"
#include "tests/core/DisplayListItems.h"
#include "util/Canvas.h"

using namespace kreslio;
using namespace kreslio::testing;

namespace {

// Records the calls a display list makes, as text.
class TLogCanvas : public TCanvas {
public:
  std::vector<std::string> Log;
  void LineTo(int32_t X, int32_t Y) override {
    Log.push_back("line " + P(PenPos()) + " " + P({X, Y}) + " w" + std::to_string(Pen.Width) + " c" +
                  std::to_string(Pen.Color));
    SetPenPos({X, Y});
  }
  void Rectangle(const TRect&) override {}
  void FillRect(const TRect&) override {}
  void Ellipse(const TRect& R) override {
    Log.push_back("ellipse " + P({R.Left, R.Top}) + " " + P({R.Right, R.Bottom}) + " c" +
                  std::to_string(Brush.Color));
  }
  void Polygon(const TPoint* Points, int32_t Count) override {
    std::string S = "polygon";
    for (int32_t I = 0; I < Count; ++I)
      S += " " + P(Points[I]);
    S += Pen.Style == psClear ? " noframe" : " frame";
    Log.push_back(S + " c" + std::to_string(Brush.Color));
  }
  void TextOut(int32_t, int32_t, const std::string&) override {}
  TSize TextExtent(const std::string&) override { return {}; }
  void DrawImage(const TRect&, const TImageView&) override {}

private:
  static std::string P(TPoint Q) { return std::to_string(Q.X) + "," + std::to_string(Q.Y); }
};

// Forward/right pairs from the origin, heading up, as the turtle would record.
void Square(TDisplayList& L, int32_t Side) {
  L.LineTo(0, -Side, 0, 1);
  L.LineTo(Side, -Side, 0, 1);
  L.LineTo(Side, 0, 0, 1);
  L.LineTo(0, 0, 0, 1);
}

} // namespace

TEST(DisplayList, MovesCollapseAndZeroLengthLinesAreDropped) {
  TDisplayList L;
  L.MoveTo(3, 4);
  L.MoveTo(5, 6);
  EXPECT_EQ(Items(L), (std::vector{Move(5, 6)}));
  L.LineTo(5, 6, 0, 1);
  EXPECT_EQ(L.Count(), 1);
  L.LineTo(5, 7, 0, 1);
  L.LineTo(5, 7, 0, 1);
  EXPECT_EQ(L.Count(), 2);
}

TEST(DisplayList, StraightContinuationsMergeOnlyWithTheSamePen) {
  TDisplayList L;
  for (int I = 1; I <= 3; ++I)
    L.LineTo(0, -I, 0, 1);
  EXPECT_EQ(Items(L), (std::vector{Move(0, 0), Line(0, -3)}));

  TDisplayList Coloured;
  Coloured.LineTo(0, -1, 0, 1);
  Coloured.LineTo(0, -2, 255, 1);
  Coloured.LineTo(0, -3, 255, 2);
  EXPECT_EQ(Coloured.Count(), 4);

  TDisplayList Reverse; // forward 2, then back 1 along the same line
  Reverse.LineTo(0, -2, 0, 1);
  Reverse.LineTo(0, -1, 0, 1);
  EXPECT_EQ(Items(Reverse), (std::vector{Move(0, 0), Line(0, -2), Line(0, -1)}));
}

TEST(DisplayList, DotsAtThePenPointStayAboveTheLineThatLeavesIt) {
  TDisplayList L;
  L.AddDot(0, 0, 7, 2);
  L.LineTo(0, -2, 0, 1);
  EXPECT_EQ(Items(L), (std::vector{Move(0, 0), Line(0, -2), Dot(0, 0, 7, 2)}));

  // A run of equal dots at the start point: the line goes before all of them.
  TDisplayList Run;
  Run.MoveTo(1, 1);
  for (int I = 0; I < 3; ++I)
    Run.AddDot(1, 1, I, 1);
  Run.LineTo(1, 3, 0, 1);
  EXPECT_EQ(Items(Run), (std::vector{Move(1, 1), Line(1, 3), Dot(1, 1, 0), Dot(1, 1, 1), Dot(1, 1, 2)}));
}

TEST(DisplayList, LineToFollowsTheStepsWithDotsElsewhere) {
  // A dot away from the pen point, then one at it: the walk back over trailing
  // dots moves the line in front of the last dot only, although that dot is
  // not at the start point.
  TDisplayList L;
  L.AddDot(5, 5, 0, 1);
  L.AddDot(0, 0, 0, 1);
  L.LineTo(0, -1, 0, 1);
  EXPECT_EQ(Items(L), (std::vector{Move(0, 0), Dot(5, 5), Line(0, -1), Dot(0, 0)}));

  // A lone dot away from the pen point stays before the line.
  TDisplayList Away;
  Away.AddDot(4, 4, 0, 1);
  Away.LineTo(0, -1, 0, 1);
  EXPECT_EQ(Items(Away), (std::vector{Move(0, 0), Dot(4, 4), Line(0, -1)}));
}

TEST(DisplayList, FilledSquareHasFillBeforeItsOutline) {
  TDisplayList L;
  Square(L, 3);
  L.Fill(42);
  EXPECT_EQ(Items(L), (std::vector{Move(0, 0), Fill(0, 0, 42, 5), Line(0, -3), Line(3, -3), Line(3, 0),
                                   Line(0, 0), FillEnd(0, 0)}));
  TLogCanvas C;
  L.Paint(C, 10, 20, 2);
  ASSERT_EQ(C.Log.size(), 5u);
  EXPECT_EQ(C.Log[0], "polygon 10,20 10,14 16,14 16,20 noframe c42"); // under the outline
  EXPECT_EQ(C.Log[1], "line 10,20 10,14 w1 c0");
  EXPECT_EQ(C.Pen.Style, psSolid);
}

TEST(DisplayList, ShapeWithATailFillsOnlyTheLoop) {
  TDisplayList L;
  L.LineTo(0, -1, 0, 1); // the tail
  L.LineTo(1, -2, 0, 1); // a triangle back to (0, -1)
  L.LineTo(-1, -2, 0, 1);
  L.LineTo(0, -1, 0, 1);
  L.Fill(9);
  EXPECT_EQ(Items(L), (std::vector{Move(0, 0), Line(0, -1), Fill(0, -1, 9, 5), Line(1, -2), Line(-1, -2),
                                   Line(0, -1), FillEnd(0, -1)}));
}

TEST(DisplayList, FillsThatFindNoClosedShapeChangeNothing) {
  TDisplayList AfterMove;
  AfterMove.MoveTo(2, 2);
  AfterMove.Fill(1);
  EXPECT_EQ(AfterMove.Count(), 1);

  TDisplayList OneLine;
  OneLine.LineTo(0, -3, 0, 1);
  OneLine.Fill(1);
  EXPECT_EQ(OneLine.Count(), 2);

  TDisplayList Twice;
  Square(Twice, 2);
  Twice.Fill(1);
  const auto Once = Items(Twice);
  Twice.Fill(2);
  EXPECT_EQ(Items(Twice), Once);

  TDisplayList Open; // an L shape does not close
  Open.LineTo(0, -2, 0, 1);
  Open.LineTo(2, -2, 0, 1);
  Open.Fill(1);
  EXPECT_EQ(Open.Count(), 3);
}

TEST(DisplayList, LineAfterAFillStartsANewPath) {
  TDisplayList L;
  Square(L, 2);
  L.Fill(1);
  L.LineTo(0, 2, 0, 1); // continues straight down from (0, 0): must not merge into the outline
  EXPECT_EQ(L[L.Count() - 1], Line(0, 2));
  EXPECT_EQ(L[L.Count() - 2], FillEnd(0, 0));
}

TEST(DisplayList, BoundsOfDotsAndLines) {
  TDisplayList L;
  EXPECT_GT(L.GetBounds(16).Left, L.GetBounds(16).Right); // only moves: empty
  L.AddDot(1, 1, 0, 0);                                   // radius at least 1
  EXPECT_EQ(L.GetBounds(10), (TRect{9, 9, 12, 12}));
  TDisplayList Lines;
  Lines.LineTo(2, 0, 0, 0); // width 0: h = 1
  EXPECT_EQ(Lines.GetBounds(10), (TRect{-1, -1, 22, 2}));
  TDisplayList Wide;
  Wide.LineTo(0, 1, 0, 10); // h = 10 * 10 / 10 * 2 + 1 = 21
  EXPECT_EQ(Wide.GetBounds(10), (TRect{-21, -21, 22, 32}));
  // Beyond 32 bits the extent stays exact and the bounds saturate.
  TDisplayList Far;
  Far.MoveTo(300000000, -300000000);
  Far.AddDot(300000000, -300000000, 0, 2); // radius 16 at scale 16
  EXPECT_EQ(Far.GetExtent(16), (TRect64{4799999984, -4800000016, 4800000017, -4799999983}));
  EXPECT_EQ(Far.GetBounds(16), (TRect{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}));
  const TRect64 Empty = TDisplayList().GetExtent(16);
  EXPECT_GT(Empty.Left, Empty.Right);
}

TEST(DisplayList, PaintSizesDotsAndPens) {
  TDisplayList L;
  L.AddDot(0, 0, 5, 0); // radius 1: a 3-pixel disc
  L.LineTo(1, 0, 6, 0); // 1-pixel line
  L.LineTo(1, 1, 7, 3); // at scale 10: 2 * 3 + 1 = 7 pixels
  TLogCanvas C;
  L.Paint(C, 0, 0, 10);
  EXPECT_EQ(C.Log, (std::vector<std::string>{"line 0,0 10,0 w1 c6", "ellipse -1,-1 2,2 c5",
                                             "line 10,0 10,10 w7 c7"}));
}

TEST(DisplayList, GrowthDoublesFromTheCount) {
  TDisplayList L;
  EXPECT_EQ(L.Capacity(), 1);
  L.AddDot(0, 0, 0, 1);
  EXPECT_EQ(L.Capacity(), 2);
  L.AddDot(0, 0, 0, 1);
  EXPECT_EQ(L.Capacity(), 4);
  L.Clear();
  EXPECT_EQ(L.Capacity(), 1);
}
