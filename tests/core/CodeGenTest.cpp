/*
 * Tests how syntax nodes compile into machine code: each command's instructions, the jump targets
 * of repeats, and colours taken from the palette handed to Compile. Through TRunner it also checks
 * results of running that code, and that a paused run finishes the code it started with after its
 * procedure is recompiled or destroyed. The helpers flatten a TMachineCode into a vector, so a
 * whole sequence compares in one assertion.
 */
#include <gtest/gtest.h>

#include "engine/Runner.h"
#include "model/Colors.h"
#include "model/Commands.h"
#include "model/Subroutine.h"

using namespace kreslio;

namespace {

// Copies only the first Count() instructions, so spare capacity never enters a comparison.
std::vector<TInstruction> Instructions(const TMachineCode& C) {
  std::vector<TInstruction> R;
  for (int32_t I = 0; I < C.Count(); ++I)
    R.push_back(C[I]);
  return R;
}

TParameterPtr Fixed(int32_t V) { return std::make_unique<TConstParameter>(V); }

// Forward 2, then repeat 4 [forward 1, right 2].
std::unique_ptr<TSubroutine> WorkedExample(bool RandomCount) {
  // The first constructor argument is the number a call to this procedure compiles to, as
  // CallsCompileToTheCalleesNumber shows.
  auto S = std::make_unique<TSubroutine>(0, 0, 0, 32);
  S->Body()->Add(std::make_unique<TFDCommand>(Fixed(2), 0));
  auto R = std::make_unique<TRepeatCommand>(RandomCount ? TParameterPtr(std::make_unique<TAnyParameter>())
                                                        : Fixed(4));
  R->Body()->Add(std::make_unique<TFDCommand>(Fixed(1), 0));
  R->Body()->Add(std::make_unique<TRTCommand>(Fixed(2)));
  S->Body()->Add(std::move(R));
  S->UpdateCode(DefaultPalette);
  return S;
}

} // namespace

TEST(CodeGen, WorkedExampleTable) {
  auto S = WorkedExample(false);
  // Forward 2 fills indices 0 and 1. The repeat loads its count at 2, and at 3 it jumps to 11 when
  // the count is not positive. That skips the Pop at 10, because the Push at 4 never ran. The body
  // fills 5 to 8, and opLoop at 9 goes back to 5.
  EXPECT_EQ(Instructions(S->Code()), (std::vector<TInstruction>{{opLoad, 2},
                                                                {opExternal, 1},
                                                                {opLoad, 4},
                                                                {opJumpIfNotPositive, 11},
                                                                {opPush, 0},
                                                                {opLoad, 1},
                                                                {opExternal, 1},
                                                                {opLoad, 2},
                                                                {opExternal, 3},
                                                                {opLoop, 5},
                                                                {opPop, 0},
                                                                {opReturn, 0}}));
  EXPECT_EQ(S->Code().Capacity(), S->Code().Count()); // trimmed
}

TEST(CodeGen, RandomCountShiftsEveryLaterIndex) {
  auto S = WorkedExample(true);
  const auto I = Instructions(S->Code());
  // A random count adds opExternal 0 after its load, one instruction more. So each later target
  // moves by one: the skip goes to 12 and the loop back to 6.
  ASSERT_EQ(I.size(), 13u);
  EXPECT_EQ(I[2], (TInstruction{opLoad, 6}));
  EXPECT_EQ(I[3], (TInstruction{opExternal, 0}));
  EXPECT_EQ(I[4], (TInstruction{opJumpIfNotPositive, 12}));
  EXPECT_EQ(I[10], (TInstruction{opLoop, 6}));
}

// The externals read from the table: 2 left, 4 dot, 5 fill, 6 pen up, 7 pen down, 8 pen colour, 9
// pen width, 11 erase. A pen-up forward and a jump both compile to 10. Colour arguments are
// palette indices, loaded as colour values at compile time.
TEST(CodeGen, EveryCommandsSequence) {
  struct TCase {
    const char* Name;
    TSyntaxPtr Node;
    std::vector<TInstruction> Code;
  };
  std::vector<TCase> Cases;
  Cases.push_back(
      {"pen-up forward", std::make_unique<TFDCommand>(Fixed(3), 1), {{opLoad, 3}, {opExternal, 10}}});
  Cases.push_back({"left", std::make_unique<TLTCommand>(Fixed(1)), {{opLoad, 1}, {opExternal, 2}}});
  Cases.push_back({"dot", std::make_unique<TDotCommand>(Fixed(4)), {{opLoad, 4}, {opExternal, 4}}});
  Cases.push_back({"fill palette",
                   std::make_unique<TFillCommand>(Fixed(10)),
                   {{opLoad, DefaultPalette[10]}, {opExternal, 5}}});
  Cases.push_back(
      {"pen colour", std::make_unique<TSetPenColorCommand>(Fixed(2)), {{opLoad, 0x0000FF}, {opExternal, 8}}});
  Cases.push_back(
      {"pen width", std::make_unique<TSetPenWidthCommand>(Fixed(3)), {{opLoad, 3}, {opExternal, 9}}});
  Cases.push_back({"jump", std::make_unique<TJumpCommand>(Fixed(2)), {{opLoad, 2}, {opExternal, 10}}});
  Cases.push_back({"wait", std::make_unique<TWaitCommand>(Fixed(100)), {{opLoad, 100}, {opPause, 0}}});
  Cases.push_back({"random wait",
                   std::make_unique<TWaitCommand>(std::make_unique<TAnyParameter>()),
                   {{opLoad, 0}, {opExternal, 0}, {opPause, 0}}});
  Cases.push_back({"random colour",
                   std::make_unique<TFillCommand>(std::make_unique<TAnyParameter>()),
                   {{opLoad, 3}, {opExternal, 0}, {opExternal, 5}}});
  Cases.push_back({"pen up", std::make_unique<TPenUpCommand>(), {{opExternal, 6}}});
  Cases.push_back({"pen down", std::make_unique<TPenDownCommand>(), {{opExternal, 7}}});
  Cases.push_back({"erase", std::make_unique<TEraseCommand>(), {{opExternal, 11}}});
  // An empty repeat still pushes and pops its counter. Its opLoop at 3 targets itself, and the
  // skip goes to 5, one past the Pop.
  Cases.push_back({"empty repeat",
                   std::make_unique<TRepeatCommand>(Fixed(3)),
                   {{opLoad, 3}, {opJumpIfNotPositive, 5}, {opPush, 0}, {opLoop, 3}, {opPop, 0}}});
  for (TCase& C : Cases) {
    TMachineCode Code;
    C.Node->Compile(Code, DefaultPalette);
    EXPECT_EQ(Instructions(Code), C.Code) << C.Name;
  }
}

TEST(CodeGen, CallsCompileToTheCalleesNumber) {
  TSubroutine Callee(3, 0, 0, 32);
  TCall Call(&Callee);
  TMachineCode Code;
  Call.Compile(Code, DefaultPalette);
  EXPECT_EQ(Instructions(Code), (std::vector<TInstruction>{{opCall, 3}}));
}

// Y ends at minus the count, since each forward 1 lowers Y by one. Direction 2 proves the turn
// after both repeats ran, even when count 0 skipped its loop. SP -1 shows each Push met a Pop.
TEST(CodeGen, ZeroCountSkipsTheLoopAndEmptyRepeatKeepsTheStack) {
  for (int32_t Count : {0, 1, 5}) {
    TSubroutine S(0, 0, 0, 32);
    auto R = std::make_unique<TRepeatCommand>(Fixed(Count));
    R->Body()->Add(std::make_unique<TFDCommand>(Fixed(1), 0));
    S.Body()->Add(std::move(R));
    S.Body()->Add(std::make_unique<TRepeatCommand>(Fixed(7))); // empty body
    S.Body()->Add(std::make_unique<TRTCommand>(Fixed(2)));
    S.UpdateCode(DefaultPalette);
    TRunner Run;
    Run.Start({S.SharedCode()}, 0);
    Run.RunToEnd();
    EXPECT_EQ(Run.Turtle().Y(), -Count) << Count;
    EXPECT_EQ(Run.Turtle().Direction(), 2) << Count; // the run went on after the loops
    EXPECT_EQ(Run.Machine().SP(), -1);
  }
}

TEST(CodeGen, NestedRepeatsMultiplyAndCompilingIsIdempotent) {
  TSubroutine S(0, 0, 0, 32);
  auto Outer = std::make_unique<TRepeatCommand>(Fixed(3));
  auto Inner = std::make_unique<TRepeatCommand>(Fixed(4));
  Inner->Body()->Add(std::make_unique<TDotCommand>(Fixed(1)));
  Outer->Body()->Add(std::move(Inner));
  Outer->Body()->Add(std::make_unique<TDotCommand>(Fixed(2)));
  S.Body()->Add(std::move(Outer));
  S.UpdateCode(DefaultPalette);
  const auto First = Instructions(S.Code());
  // A second compile must rebuild the same code, not append to it.
  S.UpdateCode(DefaultPalette);
  EXPECT_EQ(Instructions(S.Code()), First);
  TRunner Run;
  Run.Start({S.SharedCode()}, 0);
  Run.RunToEnd();
  // One move, 3 × 4 inner dots and 3 outer dots make 16 items.
  EXPECT_EQ(Run.DisplayList().Count(), 1 + 3 * 4 + 3);
}

TEST(CodeGen, ColoursComeFromTheGivenPalette) {
  TFillCommand Fill(Fixed(0));
  TPalette Palette = DefaultPalette;
  // Only entry 0 differs from DefaultPalette, so the loaded value shows that Compile read the
  // palette it was given.
  Palette[0] = 0x010203;
  TMachineCode Code;
  Fill.Compile(Code, Palette);
  EXPECT_EQ(Code[0].Operand, 0x010203);
}

TEST(CodeGen, APausedRunGoesOnWithItsCodeWhenTheProcedureChangesOrGoes) {
  // forward 1, wait, forward 1: the run pauses between the two lines.
  enum TEdit { Recompile, RecompileGrown, Destroy };
  for (const TEdit Edit : {Recompile, RecompileGrown, Destroy}) {
    auto S = std::make_unique<TSubroutine>(0, 0, 0, 32);
    S->Body()->Add(std::make_unique<TFDCommand>(Fixed(1), 0));
    S->Body()->Add(std::make_unique<TWaitCommand>(Fixed(100)));
    S->Body()->Add(std::make_unique<TFDCommand>(Fixed(1), 0));
    S->UpdateCode(DefaultPalette);
    TRunner Run;
    Run.Start({S->SharedCode()}, 0);
    // One slice runs until the wait pauses the machine, just after the first forward 1.
    Run.Machine().Run(MaxSliceSteps);
    ASSERT_EQ(Run.Machine().State(), msPaused) << Edit;
    ASSERT_EQ(Run.Turtle().Y(), -1) << Edit;
    switch (Edit) {
    case Recompile:
      S->UpdateCode(DefaultPalette);
      break;
    case RecompileGrown: // far larger code: new storage in any scheme
      for (int I = 0; I < 1001; ++I)
        S->Body()->Add(std::make_unique<TRTCommand>(Fixed(1)));
      S->UpdateCode(DefaultPalette);
      break;
    case Destroy:
      S.reset();
      break;
    }
    // Whatever was done to the procedure, the resumed run ends on the code it started with. Y
    // reaches -2 even when the procedure is gone.
    Run.Machine().Resume();
    Run.Machine().Run(MaxSliceSteps);
    EXPECT_EQ(Run.Machine().State(), msHalted) << Edit;
    EXPECT_EQ(Run.Turtle().Y(), -2) << Edit;
    EXPECT_EQ(Run.Turtle().Direction(), 0) << Edit; // the old code, not the new turns
    if (S != nullptr) {                             // the next run takes the new code
      Run.Start({S->SharedCode()}, 0);
      Run.RunToEnd();
      EXPECT_EQ(Run.Turtle().Direction(), Edit == RecompileGrown ? 1 : 0) << Edit;
    }
  }
}

TEST(CodeGen, ACodeTableKeepsProcedureCodeAliveAfterTheProcedure) {
  auto S = std::make_unique<TSubroutine>(0, 0, 0, 32);
  S->Body()->Add(std::make_unique<TFDCommand>(Fixed(3), 0));
  S->UpdateCode(DefaultPalette);
  TMachineCodes Codes;
  // The table shares the code, so the code outlives the subroutine's reset and the run still moves
  // 3.
  Codes.push_back(S->SharedCode());
  S.reset();
  TRunner Run;
  Run.Start(Codes, 0);
  Run.RunToEnd();
  EXPECT_EQ(Run.Turtle().Y(), -3);
}
