// The source map: every item of a drawing knows the blocks that made it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runner.h"
#include "formats/Program.h"
#include "model/BlockPath.h"

namespace kreslio {
namespace {

// Runs the program's last procedure with the source map on and lists each
// item as "kind P:PATH,P:PATH;top P:PATH" (top: the block of the started
// procedure, given only when it differs from the first source).
std::vector<std::string> Map(const std::string& Text) {
  TProgram Program;
  Program.ReadProgram(*TInput::FromText(Text), DefaultPalette);
  TRunner Runner;
  Runner.DisplayList().SetRecordSources(true);
  const int32_t Last = Program.ProcedureCount() - 1;
  Runner.Start(Program.Codes(), Last);
  Runner.RunToEnd();
  const TDisplayList& L = Runner.DisplayList();
  static const char* const Kinds[] = {"move", "dot", "line", "fill", "fillend"};
  std::vector<std::string> Lines;
  for (int32_t I = 0; I < L.Count(); ++I) {
    std::string Line = Kinds[L[I].Kind];
    std::string Sources;
    const std::vector<TItemSource> All = L.SourcesOf(I);
    for (const TItemSource& S : All)
      Sources += (Sources.empty() ? "" : ",") + std::to_string(S.Procedure) + ":" +
                 BlockPath(Program.Procedure(S.Procedure), S.Block);
    Line += " " + (Sources.empty() ? std::string("none") : Sources);
    if (!All.empty() && All.front().Top != All.front().Block)
      Line += ";top " + std::to_string(Last) + ":" + BlockPath(Program.Procedure(Last), All.front().Top);
    Lines.push_back(Line);
  }
  return Lines;
}

using TLines = std::vector<std::string>;

TEST(DisplayListSources, EveryDrawingCommandKind) {
  EXPECT_EQ(Map("procedure 0\n  forward 2\n  pen colour = red\n  dot 3\n  right 90\n  forward 2\n  right 90\n"
                "  forward 2\n  right 90\n  forward 2\n  fill yellow\n  forward 1 with pen up\n  move\n"
                "  forward 1\n  draw\n  erase\n  forward 1\n"),
            (TLines{"move 0:14", "line 0:15"}));
  // Before an erase: the fill, its end and the moves name their blocks; the
  // dot stays after the line that leaves its point.
  EXPECT_EQ(
      Map("procedure 0\n  forward 2\n  dot 3\n  right 90\n  forward 2\n  right 90\n  forward 2\n  right 90\n"
          "  forward 2\n  fill yellow\n  forward 1 with pen up\n  move\n  forward 1\n  jump 1\n"),
      (TLines{"move none", "fill 0:8", "line 0:0", "line 0:3", "dot 0:1", "line 0:5", "line 0:7",
              "fillend 0:8", "move 0:9,0:11,0:12"}));
}

TEST(DisplayListSources, RepeatsAndMergedLinesKeepEverySource) {
  // One straight line from three blocks, two of them inside nested repeats,
  // each named once however often it ran.
  EXPECT_EQ(Map("procedure 0\n  forward 1\n  repeat 3\n    forward 1\n    repeat 2\n      forward 1\n"
                "  right 90\n  forward 1\n"),
            (TLines{"move none", "line 0:0,0:1.0,0:1.1.0", "line 0:3"}));
}

TEST(DisplayListSources, InsideACallTheTopIsTheCallBlock) {
  EXPECT_EQ(Map("procedure 0\n  repeat 2\n    forward 1\n    right 90\n\nprocedure 1\n  right 45\n  paint 0\n"
                "  repeat 2\n    paint 0\n"),
            (TLines{"move none", "line 0:0.0;top 1:1", "line 0:0.0;top 1:1", "line 0:0.0;top 1:2.0",
                    "line 0:0.0;top 1:2.0", "line 0:0.0;top 1:2.0", "line 0:0.0;top 1:2.0"}));
}

TEST(DisplayListSources, OffByDefaultAndForgottenWhenTurnedOn) {
  TDisplayList L;
  L.LineTo(1, 0, 0, 1);
  EXPECT_TRUE(L.SourcesOf(1).empty());
  L.SetRecordSources(true);
  int Block = 0;
  L.SetSource({&Block, &Block, 0});
  EXPECT_TRUE(L.SourcesOf(1).empty());
  L.LineTo(2, 0, 0, 1); // extends item 1
  ASSERT_EQ(L.SourcesOf(1).size(), 1u);
  EXPECT_EQ(L.SourcesOf(1)[0].Block, &Block);
  L.Clear();
  EXPECT_TRUE(L.SourcesOf(0).empty());
}

} // namespace
} // namespace kreslio
