/*
 * Checks how the picture a program draws is normalized and compared. DrawingOf reads a program
 * text, runs its last procedure to the end and normalizes the display list it leaves. The tests
 * pass pairs of such drawings to CompareDrawings, ExplainDifference and PiecesInDrawingOrder,
 * always with the child's drawing first and the model second. The expectations require that a
 * picture drawn in another order, direction or number of pieces normalizes to the same drawing.
 * Differences come back as lists of missing and extra lines, dots and fills. A single move,
 * recolouring, widening or resizing is reported only when it accounts for every difference.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/DrawingCompare.h"
#include "engine/Runner.h"
#include "formats/Program.h"
#include "model/Colors.h"

namespace kreslio {
namespace {

// The drawing of a program's last procedure, run from the default state.
TNormalDrawing DrawingOf(const std::string& Text) {
  TProgram Program;
  Program.ReadProgram(*TInput::FromText(Text), DefaultPalette);
  TRunner Runner;
  // ProcedureCount() - 1 picks the last procedure read; the texts built by Procedure hold only
  // procedure 0, so that is the one run.
  Runner.Start(Program.Codes(), Program.ProcedureCount() - 1);
  Runner.RunToEnd();
  // Returning the normalized drawing lets the tests compare two drawings directly with EXPECT_EQ,
  // as SameDrawing does.
  return NormalizeDrawing(Runner.DisplayList());
}

// Body lines carry their own indentation: two spaces for each level of nesting under a repeat, as
// in Square.
std::string Procedure(const std::string& Body) { return "procedure 0\n" + Body; }

// A square of side 3 traced clockwise; several cases use it as the model.
const std::string Square = Procedure("  repeat 4\n    forward 3\n    right 90\n");

// Name becomes the suffix of the test's name through the name generator at the end of the
// instantiation.
struct TSameCase {
  const char* Name;
  std::string Model;
  std::string Child;
};

class SameDrawing : public ::testing::TestWithParam<TSameCase> {};

TEST_P(SameDrawing, IsSolved) {
  const TNormalDrawing Model = DrawingOf(GetParam().Model);
  const TNormalDrawing Child = DrawingOf(GetParam().Child);
  // The child must normalize to exactly the model's drawing, and the comparison of the two must
  // also count as solved.
  EXPECT_EQ(Child, Model);
  EXPECT_TRUE(CompareDrawings(Child, Model).Solved());
}

// Each child draws the model's picture another way: starting elsewhere on the outline, going the
// other way round, in overlapping pieces, twice over, back and forth, filling from another corner
// or with the polygon traced backwards, and drawing a diagonal from its far end. In DotAgain and
// OverdrawnInTheModelsColour a red dot or line is painted over in black, the model's colour, and
// only the later paint counts.
INSTANTIATE_TEST_SUITE_P(
    DrawnAnotherWay, SameDrawing,
    ::testing::Values(
        TSameCase{"OtherDirection", Square,
                  Procedure("  right 90\n  repeat 4\n    forward 3\n    left 90\n")},
        TSameCase{"Counterclockwise", Square, Procedure("  repeat 4\n    left 90\n    forward -3\n")},
        TSameCase{"InOverlappingPieces", Square,
                  Procedure("  repeat 4\n    forward 2\n    forward -1 with pen up\n    forward 2\n"
                            "    right 90\n")},
        TSameCase{"TwiceOver", Square, Square + "  repeat 4\n    forward 3\n    right 90\n"},
        TSameCase{"BackAndForth", Procedure("  forward 4\n"),
                  Procedure("  forward 1\n  forward 2\n  forward -3\n  forward 4\n")},
        TSameCase{"FilledFromAnotherCorner",
                  Procedure("  repeat 4\n    forward 2\n    right 90\n  fill yellow\n"),
                  Procedure("  forward 2 with pen up\n  right 90\n  repeat 4\n    forward 2\n    right 90\n"
                            "  fill yellow\n  left 90\n  forward -2 with pen up\n")},
        TSameCase{"FilledTheOtherWayRound",
                  Procedure("  right 45\n  forward 2\n  right 90\n  forward 2\n  right 135\n  forward 4\n"
                            "  fill red\n"),
                  Procedure("  right 90\n  forward 4\n  left 135\n  forward 2\n  left 90\n  forward 2\n"
                            "  fill red\n")},
        TSameCase{"DotAgain", Procedure("  dot 3\n  forward 1\n"),
                  Procedure("  pen colour = red\n  dot 3\n  pen colour = black\n  dot 3\n  forward 1\n")},
        TSameCase{"OverdrawnInTheModelsColour", Procedure("  forward 2\n"),
                  Procedure("  pen colour = red\n  forward 2\n  pen colour = black\n  forward -2\n")},
        TSameCase{"DiagonalBothWays", Procedure("  right 45\n  forward 3\n"),
                  Procedure("  right 45\n  forward 3 with pen up\n  right 180\n  forward 3\n")}),
    [](const ::testing::TestParamInfo<TSameCase>& Info) { return std::string(Info.param.Name); });

// The model goes from (0,0) up to (0,-3) and then right to (2,-3); the child goes only to (0,-2)
// and then right to (2,-2).
TEST(DrawingCompare, MissingSegmentIsReportedAsItsStep) {
  const TDrawingDifference D =
      CompareDrawings(DrawingOf(Procedure("  forward 2\n  right 90\n  forward 2\n")),
                      DrawingOf(Procedure("  forward 3\n  right 90\n  forward 2\n")));
  ASSERT_FALSE(D.Solved());
  // The child's first line stops one step short, so its second is one step low.
  ASSERT_EQ(D.MissingLines.size(), 2u);
  // Lines are compared step by step, so only the uncovered step of the first line is missing; a
  // reported line names its smaller end first and has colour 0 and width 1, the default pen.
  EXPECT_EQ(D.MissingLines[0], (TDrawnLine{{0, -3}, {0, -2}, 0, 1}));
  EXPECT_EQ(D.MissingLines[1], (TDrawnLine{{0, -3}, {2, -3}, 0, 1}));
  ASSERT_EQ(D.ExtraLines.size(), 1u);
  EXPECT_EQ(D.ExtraLines[0], (TDrawnLine{{0, -2}, {2, -2}, 0, 1}));
}

// A recoloured line is not reported as a change of colour: the whole run appears once as missing
// in black and once as extra in red.
TEST(DrawingCompare, WrongColourAndWidthAreMissingAndExtra) {
  const TDrawingDifference Colour = CompareDrawings(DrawingOf(Procedure("  pen colour = red\n  forward 2\n")),
                                                    DrawingOf(Procedure("  forward 2\n")));
  ASSERT_EQ(Colour.MissingLines.size(), 1u);
  ASSERT_EQ(Colour.ExtraLines.size(), 1u);
  EXPECT_EQ(Colour.MissingLines[0], (TDrawnLine{{0, -2}, {0, 0}, 0, 1}));
  EXPECT_EQ(Colour.ExtraLines[0],
            (TDrawnLine{{0, -2}, {0, 0}, PaletteColor(DefaultPalette, FindColor("red")), 1}));

  // Only the step drawn with another width differs.
  const TDrawingDifference Width =
      CompareDrawings(DrawingOf(Procedure("  forward 1\n  pen width = 3\n  forward 1\n  pen width = 1\n"
                                          "  forward 1\n")),
                      DrawingOf(Procedure("  forward 3\n")));
  // The model's single line of three steps splits here: only the middle step, from (0,-1) to
  // (0,-2), was drawn with width 3.
  ASSERT_EQ(Width.MissingLines.size(), 1u);
  EXPECT_EQ(Width.MissingLines[0], (TDrawnLine{{0, -2}, {0, -1}, 0, 1}));
  ASSERT_EQ(Width.ExtraLines.size(), 1u);
  EXPECT_EQ(Width.ExtraLines[0], (TDrawnLine{{0, -2}, {0, -1}, 0, 3}));
}

TEST(DrawingCompare, ExtraAndMissingDots) {
  // Both dots of the child are at (0,-1). The size 2 dot still matches although a larger dot is
  // drawn over it, so dots of another size are kept apart rather than replaced.
  const TDrawingDifference D = CompareDrawings(DrawingOf(Procedure("  forward 1\n  dot 2\n  dot 4\n")),
                                               DrawingOf(Procedure("  forward 1\n  dot 2\n")));
  EXPECT_TRUE(D.MissingLines.empty() && D.ExtraLines.empty() && D.MissingDots.empty());
  ASSERT_EQ(D.ExtraDots.size(), 1u);
  // The fields are X, Y, size and colour.
  EXPECT_EQ(D.ExtraDots[0], (TDrawnDot{0, -1, 4, 0}));

  // The same dot drawn before the move sits at the origin, so it is both missing at (0,-1) and
  // extra at (0,0).
  const TDrawingDifference Moved = CompareDrawings(DrawingOf(Procedure("  dot 2\n  forward 1\n")),
                                                   DrawingOf(Procedure("  forward 1\n  dot 2\n")));
  ASSERT_EQ(Moved.MissingDots.size(), 1u);
  EXPECT_EQ(Moved.MissingDots[0], (TDrawnDot{0, -1, 2, 0}));
  ASSERT_EQ(Moved.ExtraDots.size(), 1u);
  EXPECT_EQ(Moved.ExtraDots[0], (TDrawnDot{0, 0, 2, 0}));
}

TEST(DrawingCompare, DifferentFillsAreReported) {
  const std::string Outline = "  repeat 4\n    forward 2\n    right 90\n";
  const TNormalDrawing Model = DrawingOf(Procedure(Outline + "  fill yellow\n"));
  ASSERT_EQ(Model.Fills.size(), 1u);
  // The square's corners, from the least one, in the smaller order.
  EXPECT_EQ(Model.Fills[0].Path, (std::vector<TPoint>{{0, -2}, {0, 0}, {2, 0}, {2, -2}}));

  // The outline is unchanged, so only the fills differ; the fill of another colour is reported as
  // one missing fill and one extra fill, not as a recoloured fill.
  const TDrawingDifference Colour = CompareDrawings(DrawingOf(Procedure(Outline + "  fill red\n")), Model);
  ASSERT_EQ(Colour.MissingFills.size(), 1u);
  EXPECT_EQ(Colour.MissingFills[0].Color, PaletteColor(DefaultPalette, FindColor("yellow")));
  ASSERT_EQ(Colour.ExtraFills.size(), 1u);
  EXPECT_EQ(Colour.ExtraFills[0].Color, PaletteColor(DefaultPalette, FindColor("red")));
  EXPECT_TRUE(Colour.MissingLines.empty() && Colour.ExtraLines.empty());

  const TDrawingDifference Unfilled = CompareDrawings(DrawingOf(Procedure(Outline)), Model);
  EXPECT_EQ(Unfilled.MissingFills.size(), 1u);
  EXPECT_TRUE(Unfilled.ExtraFills.empty());

  // Another polygon of the same colour: the filled triangle is not the square.
  const TDrawingDifference Other = CompareDrawings(
      DrawingOf(Procedure("  right 45\n  forward 2\n  right 90\n  forward 2\n  right 135\n  forward 4\n"
                          "  fill yellow\n")),
      Model);
  EXPECT_EQ(Other.MissingFills.size(), 1u);
  EXPECT_EQ(Other.ExtraFills.size(), 1u);
}

TEST(DrawingCompare, PathsThatEncloseNothingAreNoFill) {
  // Out, up, back down and home: the list fills it, but it has no area.
  TDisplayList L;
  // Without a MoveTo the path starts at the origin. The four LineTo calls form item 0, which is
  // why the fill is item 1.
  for (const TPoint P : {TPoint{2, 0}, TPoint{2, 2}, TPoint{2, 0}, TPoint{0, 0}})
    L.LineTo(P.X, P.Y, 0, 1);
  L.Fill(255);
  ASSERT_EQ(L[1].Kind, dkFill);
  const TNormalDrawing N = NormalizeDrawing(L);
  // The retraced steps merge, leaving two lines, (0,0)-(2,0) and (2,0)-(2,2), and no fill.
  EXPECT_TRUE(N.Fills.empty());
  EXPECT_EQ(N.Lines.size(), 2u);
}

TEST(DrawingCompare, ErasedPartsAreNotDrawn) {
  const TDrawingDifference D =
      CompareDrawings(DrawingOf(Procedure("  forward 5\n  dot 3\n  erase\n  right 90\n  forward 2\n")),
                      DrawingOf(Procedure("  forward 5 with pen up\n  right 90\n  forward 2\n")));
  // Erasing removes the line of 5 and the dot but keeps the pen where it was, so the child then
  // draws what the model draws after moving with the pen up.
  EXPECT_TRUE(D.Solved());
}

TEST(DrawingCompare, LongRunsAreComparedWithoutSplitting) {
  // One line of a million steps against the same line drawn in two halves
  // the other way, with one step in another colour.
  TDisplayList A, B;
  A.LineTo(1000000, 0, 0, 1);
  B.MoveTo(1000000, 0);
  B.LineTo(500001, 0, 0, 1);
  B.LineTo(500000, 0, 255, 1);
  B.LineTo(0, 0, 0, 1);
  // B runs from the far end back to the origin, so each half must be matched against A's single
  // run in reverse.
  const TDrawingDifference D = CompareDrawings(NormalizeDrawing(B), NormalizeDrawing(A));
  ASSERT_EQ(D.MissingLines.size(), 1u);
  EXPECT_EQ(D.MissingLines[0], (TDrawnLine{{500000, 0}, {500001, 0}, 0, 1}));
  ASSERT_EQ(D.ExtraLines.size(), 1u);
  EXPECT_EQ(D.ExtraLines[0], (TDrawnLine{{500000, 0}, {500001, 0}, 255, 1}));
}

struct TChangeCase {
  const char* Name;
  std::string Model;
  std::string Child;
  // An empty Change means ExplainDifference must find nothing.
  std::optional<TDrawingChange> Change; // nothing: no single change explains it
};

class DrawingChange : public ::testing::TestWithParam<TChangeCase> {};

TEST_P(DrawingChange, IsFoundOnlyWhenItExplainsEverything) {
  const auto Found = ExplainDifference(DrawingOf(GetParam().Child), DrawingOf(GetParam().Model));
  // The equal square in the Equal case must also give nothing, because identical drawings leave
  // nothing to explain.
  ASSERT_EQ(Found.has_value(), GetParam().Change.has_value());
  if (!Found)
    return;
  const TDrawingChange& E = *GetParam().Change;
  EXPECT_EQ(std::tie(Found->MovedX, Found->MovedY), std::tie(E.MovedX, E.MovedY));
  EXPECT_EQ(std::tie(Found->Recoloured, Found->ModelColor, Found->DrawnColor),
            std::tie(E.Recoloured, E.ModelColor, E.DrawnColor));
  EXPECT_EQ(std::tie(Found->Rewidened, Found->ModelWidth, Found->DrawnWidth),
            std::tie(E.Rewidened, E.ModelWidth, E.DrawnWidth));
  EXPECT_EQ(std::tie(Found->Resized, Found->ModelSize, Found->DrawnSize),
            std::tie(E.Resized, E.ModelSize, E.DrawnSize));
}

// A change that is only an offset; every other member keeps its default.
TDrawingChange Moved(int32_t X, int32_t Y) { return {X, Y}; }
TDrawingChange Recoloured(const char* Model, const char* Drawn) {
  TDrawingChange C;
  C.Recoloured = true;
  // Colours are expected as palette values looked up by name, the form in which the tests read
  // fill colours from CompareDrawings.
  C.ModelColor = PaletteColor(DefaultPalette, FindColor(Model));
  C.DrawnColor = PaletteColor(DefaultPalette, FindColor(Drawn));
  return C;
}
TDrawingChange Widened(int32_t Model, int32_t Drawn) {
  TDrawingChange C;
  C.Rewidened = true;
  C.ModelWidth = Model;
  C.DrawnWidth = Drawn;
  return C;
}

// A yellow square of side 2, then a line up its left side, a diagonal and a dot, so one move has
// to shift lines, a fill and a dot together.
const std::string House =
    Procedure("  repeat 4\n    forward 2\n    right 90\n  fill yellow\n  forward 2\n  right 45\n  forward 1\n"
              "  dot 2\n");

// In MovedWithFillAndDot the child first moves with the pen up to (0,-3), turns left and goes to
// (-5,-3), then turns back up, so Moved(-5,-3) is expected; substr drops the procedure header so
// that House's body continues the child's procedure. PartlyWider widens only two sides and is
// still a widening, and MovedAndWider shows that two kinds of change can combine. Two drawn
// colours for one model colour, a widening plus an extra step, and a shift plus lost sides each
// give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingChange,
    ::testing::Values(
        TChangeCase{"Equal", Square, Square, std::nullopt},
        TChangeCase{"NothingDrawn", Square, Procedure(""), std::nullopt},
        TChangeCase{"MovedWithFillAndDot", House,
                    Procedure("  forward 3 with pen up\n  left 90\n  forward 5 with pen up\n  right 90\n") +
                        House.substr(std::string("procedure 0\n").size()),
                    Moved(-5, -3)},
        TChangeCase{"MovedDiagonalLine", Procedure("  right 45\n  forward 3\n"),
                    Procedure("  forward 1 with pen up\n  right 45\n  forward 3\n"), Moved(0, -1)},
        TChangeCase{"FillColour", House,
                    [] {
                      std::string H = House;
                      // Only the first "yellow", the fill colour, is replaced; 6 is the length of
                      // that word.
                      H.replace(H.find("yellow"), 6, "red");
                      return H;
                    }(),
                    Recoloured("yellow", "red")},
        TChangeCase{"PenColourOfLinesAndDot", Procedure("  forward 2\n  dot 3\n"),
                    Procedure("  pen colour = green\n  forward 2\n  dot 3\n"), Recoloured("black", "green")},
        TChangeCase{"PartlyWider", Square,
                    Procedure("  repeat 2\n    forward 3\n    right 90\n  pen width = 5\n  repeat 2\n"
                              "    forward 3\n    right 90\n"),
                    Widened(1, 5)},
        TChangeCase{"MovedAndWider", Square,
                    Procedure("  forward 1 with pen up\n  pen width = 3\n  repeat 4\n    forward 3\n"
                              "    right 90\n"),
                    [] {
                      TDrawingChange C = Widened(1, 3);
                      // The child moves one step up with the pen up before drawing, and forward
                      // steps go toward negative Y.
                      C.MovedY = -1;
                      return C;
                    }()},
        TChangeCase{"DotSize", Procedure("  dot 2\n  forward 1\n  dot 2\n"),
                    Procedure("  dot 4\n  forward 1\n  dot 4\n"),
                    [] {
                      // Both dots change from size 2 to size 4, and nothing else differs.
                      TDrawingChange C;
                      C.Resized = true;
                      C.ModelSize = 2;
                      C.DrawnSize = 4;
                      return C;
                    }()},
        TChangeCase{"TwoColoursForOne", Procedure("  forward 2\n"),
                    Procedure("  pen colour = red\n  forward 1\n  pen colour = blue\n  forward 1\n"),
                    std::nullopt},
        TChangeCase{"WiderAndAStepMore", Procedure("  forward 2\n"),
                    Procedure("  pen width = 3\n  forward 3\n"), std::nullopt},
        TChangeCase{"MovedButShorter", Square,
                    Procedure("  forward 1 with pen up\n  forward 3\n  right 90\n"
                              "  forward 3\n"),
                    std::nullopt}),
    [](const ::testing::TestParamInfo<TChangeCase>& Info) { return std::string(Info.param.Name); });

TEST(DrawingCompare, PiecesComeInDrawingOrder) {
  // The model draws a square, dots, fills, then a line left; the child draws nothing of
  // it but a line down, then a dot.
  const TNormalDrawing Model =
      DrawingOf(Procedure("  repeat 4\n    forward 2\n    right 90\n  dot 3\n  fill red\n  left 90\n"
                          "  pen colour = blue\n  forward 3\n"));
  // The model's blue line runs from the origin to (-3,0) after the left turn. The child's line
  // runs down to (0,1), because it turned 180 degrees first.
  const TNormalDrawing Child = DrawingOf(Procedure("  right 180\n  forward 1\n  dot 1\n"));
  const TDrawingDifference D = CompareDrawings(Child, Model);
  std::vector<std::string> Seen;
  // In this case every missing piece comes in the order the model drew it, and every extra piece
  // follows in the child's order.
  for (const TDifferencePiece& P : PiecesInDrawingOrder(D)) {
    std::string Text = P.Missing ? "missing " : "extra ";
    if (P.Kind == dpLine) {
      // Index points into the missing list or the extra list, chosen by P.Missing.
      const TDrawnLine& L = (P.Missing ? D.MissingLines : D.ExtraLines)[P.Index];
      Text += "line " + std::to_string(L.A.X) + "," + std::to_string(L.A.Y) + " " + std::to_string(L.B.X) +
              "," + std::to_string(L.B.Y);
    } else {
      Text += P.Kind == dpDot ? "dot" : "fill";
    }
    Seen.push_back(Text);
  }
  EXPECT_EQ(Seen, (std::vector<std::string>{"missing line 0,-2 0,0", "missing line 0,-2 2,-2",
                                            "missing line 2,-2 2,0", "missing line 0,0 2,0", "missing dot",
                                            "missing fill", "missing line -3,0 0,0", "extra line 0,0 0,1",
                                            "extra dot"}));
}

TEST(DrawingCompare, RunsGiveBackTheirEnds) {
  // Each pair names its smaller point first: horizontal, vertical, both diagonals and one slope of
  // 4 over 6. Drawing from B back to A checks that RunLine returns the ends in normalized order
  // and keeps colour 7 and width 2.
  for (const auto& [A, B] : std::vector<std::pair<TPoint, TPoint>>{
           {{-3, 4}, {5, 4}}, {{2, -7}, {2, 9}}, {{-4, -4}, {3, 3}}, {{-2, 5}, {4, -1}}, {{1, 1}, {7, 5}}}) {
    TDisplayList L;
    L.MoveTo(B.X, B.Y);
    L.LineTo(A.X, A.Y, 7, 2);
    const TNormalDrawing N = NormalizeDrawing(L);
    ASSERT_EQ(N.Lines.size(), 1u);
    EXPECT_EQ(RunLine(N.Lines[0]), (TDrawnLine{A, B, 7, 2}));
  }
}

} // namespace
} // namespace kreslio
