/*
 * Tests the turtle driven as compiled code drives it: an external call takes its argument from the
 * accumulator, and moves run in eight directions, with direction 0 lowering Y. Every move adds
 * Move, Line or Dot items after the one Move a run starts with. The display-list limit and the
 * shared random generator are covered too.
 */
#include <gtest/gtest.h>

#include "engine/DisplayList.h"
#include "engine/Runner.h"
#include "engine/Turtle.h"
#include "tests/core/DisplayListItems.h"
#include "tests/core/SharedCodes.h"

using namespace kreslio;
using kreslio::testing::Shared;
using namespace kreslio::testing;

namespace {

// Calls one external with Acc as its argument, as compiled code would.
void Call(TMachine& M, int32_t External, int32_t Acc) {
  TMachineCode C;
  C.Emit(opLoad, Acc);
  C.Emit(opExternal, External);
  C.Emit(opReturn, 0);
  M.Start(Shared({&C}), 0);
  // The call is three instructions, so a budget of 10 steps lets it finish.
  M.Run(10);
}

} // namespace

TEST(Turtle, SquareCornerAndDirections) {
  TRunner R;
  TMachine& M = R.Machine();
  Call(M, extForward, 3);
  Call(M, extRight, 2);
  Call(M, extForward, 3);
  EXPECT_EQ(R.Turtle().X(), 3);
  // Direction 0 moved to Y -3, then two right turns face direction 2, along plus X.
  EXPECT_EQ(R.Turtle().Y(), -3);
  EXPECT_EQ(R.Turtle().Direction(), 2);
  EXPECT_EQ(Items(R.DisplayList()), (std::vector{Move(0, 0), Line(0, -3), Line(3, -3)}));
}

TEST(Turtle, TurnsWrapAndDiagonalsMoveBothWays) {
  TDisplayList L;
  TTurtle T(L);
  // One right turn is the diagonal, so a forward of 2 moves 2 on each axis.
  T.TurnRight(1);
  T.Forward(2);
  EXPECT_EQ(T.X(), 2);
  EXPECT_EQ(T.Y(), -2);
  T.SetState(DefaultTurtleState);
  T.TurnLeft(2);
  EXPECT_EQ(T.Direction(), 6);
  T.SetState(DefaultTurtleState);
  // Turns wrap modulo 8: 9 to the right is 1, and 2 to the left of 0 is 6.
  T.TurnRight(9);
  EXPECT_EQ(T.Direction(), 1);
}

TEST(Turtle, PenUpMovesWithoutDrawingAndZeroForwardAddsNothing) {
  TRunner R;
  TMachine& M = R.Machine();
  Call(M, extPenUp, 0);
  Call(M, extForward, 2);
  Call(M, extPenDown, 0);
  Call(M, extForward, 0);
  // The pen-up move merged into the single Move at (0, -2), and the zero forward added nothing.
  EXPECT_EQ(Items(R.DisplayList()), (std::vector{Move(0, -2)}));
  Call(M, extForward, 1);
  Call(M, extJump, 1);
  Call(M, extForward, -1);
  // Jump moves without drawing even with the pen down, and a negative forward draws backwards.
  EXPECT_EQ(Items(R.DisplayList()), (std::vector{Move(0, -2), Line(0, -3), Move(0, -4), Line(0, -3)}));
}

TEST(Turtle, PenColourWidthDotAndFillUseTheirArguments) {
  TRunner R;
  TMachine& M = R.Machine();
  Call(M, extPenColor, 0x123456);
  Call(M, extPenWidth, 4);
  Call(M, extForward, 1);
  Call(M, extDot, 5);
  // Item 0 is the starting Move, so the line is item 1, and the dot, sized by its argument, is
  // item 2.
  EXPECT_EQ(R.DisplayList()[1], Line(0, -1, 0x123456, 4));
  EXPECT_EQ(R.DisplayList()[2], (TDisplayListItem{dkDot, 0, -1, 0x123456, 5}));
}

TEST(Turtle, EraseLeavesOneItemHoldingThePosition) {
  TRunner R;
  TMachine& M = R.Machine();
  Call(M, extForward, 2);
  Call(M, extErase, 0);
  // Erase keeps the position, here (0, -2), as the one Move.
  EXPECT_EQ(Items(R.DisplayList()), (std::vector{Move(0, -2)}));
  Call(M, extForward, -2);
  Call(M, extErase, 0);
  EXPECT_EQ(Items(R.DisplayList()), (std::vector{Move(0, 0)}));
  EXPECT_EQ(R.Turtle().Direction(), 0);
}

TEST(Turtle, SizeLimitHaltsForwardButNotDots) {
  // Alternating turns never merge, so every forward adds a line.
  TMachineCode C;
  C.Emit(opLoad, 1);
  C.Emit(opExternal, extForward);
  C.Emit(opLoad, 1);
  C.Emit(opExternal, extRight);
  C.Emit(opJump, 0);
  TRunner R;
  R.Start(Shared({&C}), 0);
  R.RunToEnd();
  // The endless loop ends only because lines stopped at one past MaxDisplayItems and the machine
  // halted.
  EXPECT_EQ(R.DisplayList().Count(), MaxDisplayItems + 1);
  EXPECT_EQ(R.Machine().State(), msHalted);

  TMachineCode Dots;
  Dots.Emit(opLoad, 1);
  Dots.Emit(opExternal, extDot);
  Dots.Emit(opJump, 0);
  R.Start(Shared({&Dots}), 0);
  // Each pass is three instructions, so 60000 steps draw 20000 dots. With the item Start leaves,
  // that makes 20001, and the machine is still running.
  R.Machine().Run(3 * 20000);
  EXPECT_EQ(R.Machine().State(), msRunning);
  EXPECT_EQ(R.DisplayList().Count(), 20001);
}

TEST(Random, GeneratorSequenceAndKinds) {
  SetRandSeed(0);
  // From seed 0 the first two distances are both 1.
  EXPECT_EQ(RandomForKind(1), 1);
  EXPECT_EQ(RandomForKind(1), 1);
  EXPECT_EQ(RandSeed(), 134775814u);
  const uint32_t Before = RandSeed();
  EXPECT_EQ(RandomForKind(0), 0);
  EXPECT_EQ(RandomForKind(7), 0);
  EXPECT_EQ(RandSeed(), Before); // kinds outside 1..6 do not advance the generator

  SetRandSeed(12345);
  for (int I = 0; I < 1000; ++I) {
    EXPECT_GE(RandomForKind(2), 0);
    const int32_t Count = RandomForKind(6);
    EXPECT_TRUE(Count >= 1 && Count <= 8);
    const int32_t Color = RandomForKind(3);
    EXPECT_TRUE(Color >= 0 && Color <= 0xFFFFFF);
  }
}

TEST(Random, TwoRunsDrawDifferentColoursAndRestartRepeats) {
  // A random pen colour, then a line: two runs in a row differ, and the first
  // run after a fresh start is always the same.
  TMachineCode C;
  C.Emit(opLoad, 3);
  C.Emit(opExternal, extRandom);
  C.Emit(opExternal, extPenColor);
  C.Emit(opLoad, 1);
  C.Emit(opExternal, extForward);
  C.Emit(opReturn, 0);
  auto RunOnce = [&C] {
    TRunner R;
    R.Start(Shared({&C}), 0);
    R.RunToEnd();
    // Item 1 is the line, drawn in the random colour.
    return R.DisplayList()[1].Color;
  };
  SetRandSeed(0);
  const int32_t First = RunOnce();
  // A new runner does not reseed the generator, so the second run continues the sequence.
  const int32_t Second = RunOnce();
  EXPECT_NE(First, Second);
  SetRandSeed(0);
  EXPECT_EQ(RunOnce(), First);
}
