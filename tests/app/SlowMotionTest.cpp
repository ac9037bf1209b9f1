// Slow motion: a block at a time on the timer with the block lit in the
// editor, waits, stepping, edits, and the same drawing as a normal run.

#include "AppFixture.h"

#include "../core/DisplayListItems.h"
#include "model/Commands.h"
#include "model/LitBlock.h"

namespace kreslio {
namespace {

// Procedure 1 calls procedure 0 from a repeat.
const char* CallProgram = "procedure 0\n  forward 1\n"
                          "procedure 1\n  left 45\n  repeat 2 times\n    paint 0\n  forward 2\n";

// Each test switches slow motion on through the form's button and reads the run's state from the
// runner, the turtle and the editor's lit block, moving the virtual clock with RunFor.
class SlowMotionTest : public AppTest {
protected:
  // Slow motion is switched on before the program is loaded, so the run that the load starts goes
  // slowly from its first block and nothing has run yet when this returns.
  TMainForm& StartSlow(const std::string& Program) {
    TMainForm& F = Start();
    F.SlowButton()->Click();
    Load(Program);
    Pump();
    return F;
  }
  // The block the editor lights as the next to run; nullptr once the run is over or slow motion is
  // off.
  const TSyntax* Lit() { return Form->Editor().Lit(); }
  // Lines in one direction merge in the drawing: the turtle tells the steps.
  int32_t Y() { return Form->Runner().Turtle().State().Y; }
  // Only the top-level blocks of the shown procedure; blocks inside a repeat are reached through
  // that repeat's Body.
  TSyntax* Block(int32_t I) { return Form->Current()->Body()->Item(I); }
  std::vector<TDisplayListItem> Drawing() { return testing::Items(Form->Runner().DisplayList()); }
  // Lets the slow run go to its end; the number of steps it took.
  int32_t Finish() {
    // The cap of 100000 steps makes a slow run that never ends fail the test instead of hanging
    // it.
    int32_t Steps = 0;
    while (Form->Runner().Running() && Steps < 100000) {
      RunFor(SlowStepInterval);
      ++Steps;
    }
    return Steps;
  }
};

TEST_F(SlowMotionTest, BlocksAreLitInTheOrderTheyRunAndACalledProcedureKeepsItsCallLit) {
  TMainForm& F = StartSlow(CallProgram);
  ASSERT_EQ(F.Current()->Index(), 1);
  EXPECT_TRUE(F.SlowButton()->Selected());
  EXPECT_TRUE(F.StepButton()->Enabled());
  TSyntax* Left = Block(0);
  auto* Repeat = static_cast<TRepeatCommand*>(Block(1));
  TSyntax* Call = Repeat->Body()->Item(0);
  TSyntax* Forward = Block(2);
  // Nothing has run yet: the first block is lit.
  EXPECT_EQ(Lit(), Left);
  EXPECT_EQ(F.Runner().Timer().Interval(), SlowStepInterval);
  std::vector<const TSyntax*> Seen{Lit()};
  std::vector<int32_t> Xs{0};
  while (F.Runner().Running()) {
    RunFor(SlowStepInterval);
    Seen.push_back(Lit());
    Xs.push_back(F.Runner().Turtle().State().X);
    // The expected trace has 10 entries, so the bound of 20 only stops a run that never ends.
    ASSERT_LT(Seen.size(), 20u);
  }
  // The call lights for itself and for the called procedure's forward; the
  // repeat for its start and for each pass of its loop.
  const std::vector<const TSyntax*> Expected = {Left, Repeat, Call,   Call,    Repeat,
                                                Call, Call,   Repeat, Forward, nullptr};
  EXPECT_EQ(Seen, Expected);
  // X changes only at the steps that run a forward: -1 at each of the called procedure's two
  // passes, then -2 for the last forward 2.
  EXPECT_EQ(Xs, (std::vector<int32_t>{0, 0, 0, 0, -1, -1, -1, -2, -2, -4})) << "the turtle moves at its step";
  EXPECT_FALSE(F.StepButton()->Enabled()) << "the run is over";
  EXPECT_FALSE(F.Runner().Timer().Enabled());
  EXPECT_TRUE(F.SlowButton()->Selected()) << "slow motion stays on for the next run";
}

TEST_F(SlowMotionTest, TheFinalDrawingEqualsANormalRunsOnSeveralPrograms) {
  // The programs cover a call in a repeat, fill, nested repeats with dots and pen changes, waits
  // with erase and jump, move and draw, and a repeat of 0 times.
  const std::vector<std::string> Programs = {
      CallProgram,
      "procedure 0\n  repeat 4 times\n    forward 2\n    right 90\n  fill yellow\n",
      "procedure 0\n  pen width = 3\n  repeat 3 times\n    repeat 2 times\n      forward 1\n      dot 2\n"
      "    right 135\n    forward 1 with pen up\n  pen colour = red\n  forward 3\n",
      "procedure 0\n  forward 2\n  wait 100\n  erase\n  right 45\n  forward 1\n  wait 30\n  jump 2\n"
      "  forward 1\n",
      "procedure 0\n  move\n  forward 1\n  draw\n  forward 1\n"
      "procedure 1\n  repeat 3 times\n    paint 0\n    right 90\n  repeat 0 times\n    forward 5\n",
  };
  TMainForm& F = Start();
  for (const std::string& Program : Programs) {
    SCOPED_TRACE(Program);
    Load(Program);
    // 1000 ms of virtual time is enough for the normal run, whose longest wait here is 100 ms.
    RunFor(1000);
    ASSERT_FALSE(F.Runner().Running());
    const std::vector<TDisplayListItem> Normal = Drawing();
    const TTurtleState NormalTurtle = F.Runner().Turtle().State();
    // Switching slow motion on after a finished run starts the same program again from its
    // beginning, block by block.
    F.SlowButton()->Click(); // the finished run is drawn again, slowly
    EXPECT_TRUE(F.Runner().Running());
    // More than 3 steps shows the second run went block by block and did not finish at once.
    EXPECT_GT(Finish(), 3);
    EXPECT_EQ(Drawing(), Normal);
    EXPECT_EQ(F.Runner().Turtle().State(), NormalTurtle);
    // Switching slow motion off again lets the next program's Load run at normal speed.
    F.SlowButton()->Click();
    EXPECT_FALSE(F.Runner().Slow());
  }
}

TEST_F(SlowMotionTest, AWaitKeepsItsBlockLitForItsTimeOnTheVirtualClock) {
  TMainForm& F = StartSlow("procedure 0\n  forward 1\n  wait 500\n  forward 1\n");
  TSyntax* Wait = Block(1);
  const TPoint O = F.Image.ClientToScreen(F.View().Origin(F.Image.Width(), F.Image.Height()));
  // A point just above the drawing's origin; it is expected to turn to 0 after the first forward
  // has run and the step's drawing is shown.
  EXPECT_NE(Backend->PresentedPixel(O.X, O.Y - 16), 0u) << "nothing drawn before the first step";
  RunFor(SlowStepInterval);
  EXPECT_EQ(Lit(), Wait);
  EXPECT_EQ(Y(), -1);
  EXPECT_EQ(Backend->PresentedPixel(O.X, O.Y - 16), 0u) << "the drawing is shown at each step";
  // The wait has now run: it keeps its block lit and sets the timer to its own 500 ms instead of
  // the slow step interval.
  RunFor(SlowStepInterval); // the wait runs
  EXPECT_EQ(Lit(), Wait);
  EXPECT_EQ(F.Runner().Timer().Interval(), 500u);
  RunFor(499);
  EXPECT_EQ(Lit(), Wait);
  // At exactly 500 ms the wait ends and the next block is lit, but it only runs one slow step
  // later.
  RunFor(1);
  EXPECT_EQ(Lit(), Block(2)) << "the wait is over";
  EXPECT_EQ(Y(), -1) << "the next block has not run yet";
  EXPECT_EQ(F.Runner().Timer().Interval(), SlowStepInterval);
  RunFor(SlowStepInterval);
  EXPECT_EQ(Y(), -2);
  EXPECT_FALSE(F.Runner().Running());
  EXPECT_EQ(Lit(), nullptr);
}

TEST_F(SlowMotionTest, AnEditRestartsTheSlowRunFromTheBeginning) {
  TMainForm& F = StartSlow("procedure 0\n  forward 1\n  right 90\n  forward 1\n  forward 1\n");
  // Three steps draw the first forward, turn and the second forward, leaving the last forward lit
  // as Block(3).
  RunFor(3 * SlowStepInterval);
  ASSERT_EQ(Items(), 3);
  ASSERT_EQ(Lit(), Block(3));
  F.Current()->Body()->Delete(1); // the turn goes
  F.Editor().ContentChanged();
  // After the turn is deleted, ContentChanged starts the slow run again: Items falls back to 1, as
  // before any block ran.
  EXPECT_EQ(Items(), 1) << "the drawing starts again";
  EXPECT_EQ(Lit(), Block(0));
  EXPECT_TRUE(F.Runner().Slow());
  EXPECT_TRUE(F.Runner().Timer().Enabled());
  EXPECT_EQ(F.Runner().Timer().Interval(), SlowStepInterval);
  RunFor(SlowStepInterval);
  EXPECT_EQ(Items(), 2);
  EXPECT_EQ(Lit(), Block(1));
}

TEST_F(SlowMotionTest, KrokStopsTheAdvanceAndStepsOneBlockAndSlowOffRunsTheRest) {
  TMainForm& F = StartSlow("procedure 0\n  forward 1\n  wait 400\n  repeat 3 times\n    forward 1\n"
                           "  wait 200\n  right 90\n  forward 1\n");
  auto* Repeat = static_cast<TRepeatCommand*>(Block(2));
  // Each Step click runs the lit block at once and stops the timer, so the 2000 ms below change
  // nothing.
  F.StepButton()->Click();
  EXPECT_EQ(Y(), -1);
  EXPECT_EQ(Lit(), Block(1));
  EXPECT_FALSE(F.Runner().Timer().Enabled()) << "no advance of its own";
  RunFor(2000);
  EXPECT_EQ(Y(), -1);
  EXPECT_EQ(Lit(), Block(1));
  F.StepButton()->Click(); // the wait takes no time while stepping
  EXPECT_EQ(Lit(), Repeat);
  F.StepButton()->Click();
  EXPECT_EQ(Lit(), Repeat->Body()->Item(0));
  F.StepButton()->Click();
  EXPECT_EQ(Y(), -2);
  // Trace: forward 1 (Y -1), the wait (no time), the repeat start, the first forward of the loop
  // (Y -2); the repeat is lit again for its second pass.
  EXPECT_EQ(Lit(), Repeat) << "the loop's second pass";
  EXPECT_TRUE(F.StepButton()->Enabled());
  // Off: the rest at normal speed, its waits keeping their time.
  F.SlowButton()->Click();
  EXPECT_FALSE(F.SlowButton()->Selected());
  EXPECT_FALSE(F.StepButton()->Enabled());
  EXPECT_EQ(Lit(), nullptr);
  // With slow motion off, the two remaining passes run at once (Y from -2 to -4) and the run stops
  // at wait 200, which keeps its full time.
  EXPECT_EQ(Y(), -4);
  EXPECT_EQ(F.Runner().Turtle().State().X, 0);
  EXPECT_TRUE(F.Runner().Running());
  EXPECT_EQ(F.Runner().Timer().Interval(), 200u);
  RunFor(200);
  EXPECT_FALSE(F.Runner().Running());
  // After the 200 ms, right 90 and forward 1 move the turtle to X 1.
  EXPECT_EQ(F.Runner().Turtle().State().X, 1);
}

TEST_F(SlowMotionTest, KrokDuringAWaitEndsItAndLightsTheNextBlock) {
  TMainForm& F = StartSlow("procedure 0\n  wait 1000\n  forward 1\n");
  RunFor(SlowStepInterval);
  ASSERT_EQ(Lit(), Block(0));
  ASSERT_EQ(F.Runner().Timer().Interval(), 1000u);
  // A Step click during the 1000 ms wait ends it at once and lights the forward without running
  // it.
  F.StepButton()->Click();
  EXPECT_EQ(Lit(), Block(1));
  EXPECT_EQ(Items(), 1);
  F.StepButton()->Click();
  EXPECT_EQ(Items(), 2);
  EXPECT_FALSE(F.Runner().Running());
  EXPECT_FALSE(F.StepButton()->Enabled());
  // The step button is disabled once the run is over, and clicking it then draws nothing more.
  F.StepButton()->Click(); // disabled: nothing happens
  EXPECT_EQ(Items(), 2);
}

TEST_F(SlowMotionTest, SlowOnDuringAWaitOfANormalRunGoesOnSlowlyFromThere) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 1\n  wait 5000\n  forward 1\n  forward 1\n");
  ASSERT_EQ(Y(), -1);
  // The normal run is held at wait 5000 after the first forward; slow motion continues from there
  // and lights the block after the wait.
  F.SlowButton()->Click();
  EXPECT_EQ(Y(), -1) << "not started again";
  EXPECT_EQ(Lit(), Block(2));
  RunFor(SlowStepInterval);
  EXPECT_EQ(Y(), -2);
  EXPECT_EQ(Lit(), Block(3));
}

TEST_F(SlowMotionTest, TheLitBlockIsPaintedAndClearedWhenTheRunEnds) {
  TMainForm& F = StartSlow("procedure 0\n  forward 1\n  right 90\n");
  const TSyntax* B = Block(1);
  RunFor(SlowStepInterval);
  ASSERT_EQ(Lit(), B);
  TEditor& E = F.Editor();
  // Screen points inside the lit block's rectangle, shifted by the editor's vertical scroll: one
  // at its frame corner, one in its fill.
  const TPoint Corner = E.ClientToScreen({B->Left() + 1, B->Top() + 1 - E.VertBar().Position()});
  const TPoint Inside = E.ClientToScreen({B->Left() + 60, B->Top() + 3 - E.VertBar().Position()});
  // Swaps the lowest and third bytes of a TColor so it can be compared with the presented pixels.
  auto Rgb = [](TColor C) { return ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF); };
  EXPECT_EQ(Backend->PresentedPixel(Corner.X, Corner.Y), Rgb(LitFrameColor));
  EXPECT_EQ(Backend->PresentedPixel(Inside.X, Inside.Y), Rgb(LitFillColor));
  RunFor(SlowStepInterval);
  ASSERT_FALSE(F.Runner().Running());
  EXPECT_EQ(Lit(), nullptr);
  EXPECT_NE(Backend->PresentedPixel(Corner.X, Corner.Y), Rgb(LitFrameColor));
  EXPECT_NE(Backend->PresentedPixel(Inside.X, Inside.Y), Rgb(LitFillColor));
}

TEST_F(SlowMotionTest, ShowingAnotherProcedureFinishesTheSlowRunAndRunsTheNewOneSlowly) {
  TMainForm& F = StartSlow(CallProgram);
  RunFor(SlowStepInterval);
  // Showing procedure 0 first finishes procedure 1's slow run, so its icon is complete, then runs
  // procedure 0 slowly from its forward.
  F.SelectProcedure(F.Procedure(0));
  EXPECT_TRUE(F.Runner().Slow());
  EXPECT_EQ(Lit(), Block(0));
  EXPECT_EQ(Items(), 1);
  EXPECT_NE(F.Procedure(1)->Icon(), nullptr) << "the left procedure's picture is finished";
  RunFor(SlowStepInterval);
  EXPECT_EQ(Items(), 2);
  EXPECT_EQ(Lit(), nullptr);
}

TEST_F(SlowMotionTest, DirectDrivingSwitchesSlowMotionOff) {
  TMainForm& F = StartSlow(CallProgram);
  ASSERT_TRUE(F.SlowButton()->Selected());
  // Direct mode hides the slow button, deselects it and clears the lit block.
  F.ShowDirectMode();
  EXPECT_FALSE(F.Runner().Slow());
  EXPECT_FALSE(F.SlowButton()->Visible());
  EXPECT_FALSE(F.SlowButton()->Selected());
  EXPECT_EQ(Lit(), nullptr);
}

} // namespace
} // namespace kreslio
