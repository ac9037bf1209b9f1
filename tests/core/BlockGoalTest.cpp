/*
 * Tests two goal functions through tables of cases. CountGoalBlocks is given either the whole
 * procedure list or one procedure's body, and GoalStars turns a block count and a goal into zero
 * to three stars. Each failing row is tagged with its name or its numbers.
 */
#include <gtest/gtest.h>

#include "formats/Program.h"
#include "model/BlockGoal.h"

using namespace kreslio;

namespace {

// The procedures of a program text.
TProgram ReadText(const std::string& Text) {
  auto Input = TInput::FromText(Text);
  TProgram Program;
  Program.ReadProgram(*Input, DefaultPalette);
  return Program;
}

} // namespace

TEST(BlockGoal, CountsTheBlocksOfTheLastProcedure) {
  struct TCase {
    const char* Name;
    const char* Body; // the last procedure's lines
    int32_t Blocks;
  };
  // Pen colour and width add nothing, and a repeat counts itself plus its body. In the nested
  // case, repeat 2 and repeat 3 count 1 each, forward and right 1 each, and pen width 0, giving 4.
  const TCase Cases[] = {
      {"empty", "", 0},
      {"plain commands", " forward 1\n right 90\n left 45\n dot 3\n fill red\n erase\n wait 10\n", 7},
      {"a jump is a forward", " jump 2\n forward 1\n", 2},
      {"pen colour and width are free", " pen colour red\n pen width 3\n forward 1\n", 1},
      {"repeat and its body", " repeat 4 times\n  forward 2\n  right 90\n", 3},
      {"nested repeats", " repeat 2 times\n  repeat 3 times\n   forward 1\n   pen width 2\n  right 90\n", 4},
      {"empty repeat", " repeat 5 times\n", 1},
      {"a call is one block", " paint 0\n paint 0\n forward 1\n", 3},
      {"a call inside a repeat", " repeat 4 times\n  paint 0\n  right 90\n", 3},
      {"pen up and down", " move\n forward 1\n draw\n", 3},
  };
  // Procedure 0 holds four forward blocks, so a count that took in more than the last procedure
  // would come out four too high.
  for (const TCase& C : Cases) {
    // Procedure 0 is ready-made: its many blocks are not the child's.
    const TProgram P = ReadText(std::string("procedure 0\n forward 1\n forward 1\n forward 1\n forward 1\n\n"
                                            "procedure 1\n") +
                                C.Body);
    ASSERT_EQ(P.ProcedureCount(), 2) << C.Name;
    EXPECT_EQ(CountGoalBlocks(P.Procedures()), C.Blocks) << C.Name;
    EXPECT_EQ(CountGoalBlocks(*P.Procedure(1).Body()), C.Blocks) << C.Name;
  }
  EXPECT_EQ(CountGoalBlocks(TSubroutines{}), 0);
}

TEST(BlockGoal, StarsByGoal) {
  struct TCase {
    int32_t Blocks, Goal, Stars;
  };
  // Up to the goal gives 3 stars, up to twice the goal 2, beyond that 1, and a goal of zero or
  // less 0. For example, 7 blocks against goal 3 exceed 6, so 1. With INT32_MAX blocks and goal
  // INT32_MAX / 2 + 1, twice the goal passes the 32-bit range, yet 2 is still expected.
  const TCase Cases[] = {
      {0, 3, 3},
      {3, 3, 3},
      {4, 3, 2},
      {6, 3, 2},
      {7, 3, 1},
      {100, 3, 1},
      {1, 1, 3},
      {2, 1, 2},
      {3, 1, 1},
      {5, 0, 0},
      {5, -1, 0},
      {INT32_MAX, INT32_MAX, 3},
      {INT32_MAX, INT32_MAX / 2 + 1, 2},
      {INT32_MAX, 1000000000, 1},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(GoalStars(C.Blocks, C.Goal), C.Stars) << C.Blocks << " blocks, goal " << C.Goal;
}
