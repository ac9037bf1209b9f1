// Running the shown procedure: slices, waits on the timer, limits, thumbnails.

#include "AppFixture.h"

#include "editor/Icons.h"
#include "engine/Turtle.h"

namespace kreslio {
namespace {

// The drawing's origin on the screen at the start view.
TPoint ScreenOrigin(TMainForm& F) {
  // The origin is computed for the image's size in image coordinates and then turned into screen
  // coordinates for the presented pixels.
  const TPoint O = F.View().Origin(F.Image.Width(), F.Image.Height());
  return F.Image.ClientToScreen(O);
}

TEST_F(AppTest, AProgramWithoutWaitsIsDrawnAtOnceInOneSlice) {
  TMainForm& F = Start();
  // With no wait, the whole square is drawn before Load returns: nothing is running, no timer is
  // set, and after four turns the turtle is back in its default state.
  Load("procedure 0\n  repeat 4 times\n    forward 2\n    right 90\n");
  EXPECT_FALSE(F.Runner().Running());
  EXPECT_FALSE(F.Runner().Timer().Enabled());
  EXPECT_EQ(F.Runner().Turtle().State(), DefaultTurtleState);
  EXPECT_GE(Items(), 5);
  RunFor(10);
  // At scale 32 a side of 2 spans 64 pixels, so points 40 pixels along the left and top sides are
  // black and a point inside is white.
  const TPoint O = ScreenOrigin(F); // scale 32: the square spans 64 pixels
  EXPECT_EQ(Backend->PresentedPixel(O.X, O.Y - 40), 0u);
  EXPECT_EQ(Backend->PresentedPixel(O.X + 40, O.Y - 64), 0u);
  EXPECT_EQ(Backend->PresentedPixel(O.X + 20, O.Y - 20), 0xFFFFFFu);
}

TEST_F(AppTest, AWaitOf500GrowsTheDrawingEveryHalfSecondOnTheTimer) {
  TMainForm& F = Start();
  // After 1 ms only the first line is shown and the run waits 500 ms. The point probed lies on the
  // second line, 16 pixels along it at height 32; it stays empty at 499 ms, appears at 501 ms, and
  // the last line ends the run 500 ms later.
  Load(
      "procedure 0\n  forward 1\n  wait 500\n  right 90\n  forward 1\n  wait 500\n  right 90\n  forward 1\n");
  RunFor(1);
  const TPoint O = ScreenOrigin(F);
  const TPoint SecondLine{O.X + 16, O.Y - 32};
  EXPECT_EQ(Items(), 2);
  EXPECT_TRUE(F.Runner().Timer().Enabled());
  EXPECT_EQ(F.Runner().Timer().Interval(), 500u);
  EXPECT_EQ(Backend->PresentedPixel(O.X, O.Y - 16), 0u);
  EXPECT_NE(Backend->PresentedPixel(SecondLine.X, SecondLine.Y), 0u);
  RunFor(498);
  EXPECT_EQ(Items(), 2);
  RunFor(2);
  EXPECT_EQ(Items(), 3);
  EXPECT_EQ(Backend->PresentedPixel(SecondLine.X, SecondLine.Y), 0u) << "shown after the tick's slice";
  RunFor(500);
  EXPECT_EQ(Items(), 4);
  EXPECT_FALSE(F.Runner().Running());
  EXPECT_FALSE(F.Runner().Timer().Enabled());
}

TEST_F(AppTest, AnEditAbandonsAPausedRunAndStartsAgain) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 1\n  wait 500\n  right 90\n  forward 1\n");
  RunFor(300);
  ASSERT_EQ(Items(), 2);
  // Deleting the first forward puts the wait first. EditorChange restarts the run with nothing
  // drawn, and the old timer, due 200 ms later, must not fire: the next item comes a full 500 ms
  // after the edit.
  F.Current()->Body()->Delete(0); // the first forward goes: the wait comes first now
  F.EditorChange();
  EXPECT_EQ(Items(), 1) << "the drawing starts again from the beginning";
  RunFor(499);
  EXPECT_EQ(Items(), 1) << "the old wait's timer does not go on";
  RunFor(1);
  EXPECT_EQ(Items(), 2);
}

TEST_F(AppTest, RunButtonStartsTheShownProcedureAgain) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 1\n  wait 500\n  right 90\n  forward 1\n");
  // After 600 ms the run has finished with three items. The run button restarts it, so it is back
  // in the first wait with the timer on.
  RunFor(600);
  ASSERT_EQ(Items(), 3);
  F.RunButton.Click();
  EXPECT_EQ(Items(), 2);
  EXPECT_TRUE(F.Runner().Timer().Enabled());
}

TEST_F(AppTest, AWaitOfZeroFromAFileWaitsTheShortestWait) {
  TMainForm& F = Start();
  // The wait loaded from this line has the value zero, and the timer gets MinWait instead, so the
  // next step comes one MinWait later.
  Load("procedure 0\n  forward 1\n  wait random\n  right 90\n  forward 1\n");
  EXPECT_EQ(Items(), 2);
  ASSERT_TRUE(F.Runner().Timer().Enabled());
  EXPECT_EQ(F.Runner().Timer().Interval(), static_cast<uint32_t>(MinWait));
  RunFor(MinWait);
  EXPECT_EQ(Items(), 3);
}

TEST_F(AppTest, TheStepLimitHaltsARunWithoutAWaitAndKeepsItsDrawing) {
  TMainForm& F = Start();
  // 100^4 turns: far more than one slice's steps.
  Load("procedure 0\n  forward 1\n  repeat 100 times\n    repeat 100 times\n      repeat 100 times\n"
       "        repeat 100 times\n          left 45\n  forward 1\n");
  EXPECT_FALSE(F.Runner().Running());
  EXPECT_FALSE(F.Runner().Timer().Enabled());
  EXPECT_EQ(Items(), 2) << "the line before the loop stays; the one after it is never reached";
  EXPECT_FALSE(F.ThumbnailPending());
  EXPECT_NE(F.Current()->Icon(), nullptr);
}

TEST_F(AppTest, TheDrawingLimitHaltsTheRun) {
  TMainForm& F = Start();
  // The loops would draw 2 × 100 × 100 = 20000 lines. The drawing limit stops the run within a few
  // items of MaxDisplayItems, so the wait and the forward after the loop are never reached.
  Load("procedure 0\n  repeat 100 times\n    repeat 100 times\n      forward 1\n      right 135\n"
       "      forward 1\n      left 90\n  wait 100\n  forward 1\n");
  EXPECT_FALSE(F.Runner().Running());
  EXPECT_FALSE(F.Runner().Timer().Enabled()) << "the wait after the loop is never reached";
  EXPECT_GT(Items(), MaxDisplayItems - 5);
  EXPECT_LE(Items(), MaxDisplayItems + 1);
}

TEST_F(AppTest, ThumbnailFollowsOnlyAFinishedRun) {
  TMainForm& F = Start();
  // While the run waits, the thumbnail is pending and the icon absent. Once the run ends at 200
  // ms, a 32-wide thumbnail exists, and a low byte under 255 counts its pixel as dark.
  Load("procedure 0\n  forward 3\n  wait 200\n  right 90\n  forward 3\n");
  TSubroutine* P = F.Current();
  EXPECT_TRUE(F.ThumbnailPending());
  EXPECT_EQ(P->Icon(), nullptr);
  RunFor(200);
  EXPECT_FALSE(F.ThumbnailPending());
  auto* T = dynamic_cast<TIcons*>(P->Icon());
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->Full->Width(), 32);
  int32_t Dark = 0;
  for (int32_t Y = 0; Y < 32; ++Y)
    for (int32_t X = 0; X < 32; ++X)
      Dark += (T->Full->Pixel(X, Y) & 0xFF) < 255;
  EXPECT_GT(Dark, 0) << "the thumbnail shows the drawing";
}

TEST_F(AppTest, LeavingAPausedProcedureFinishesItsRunForItsThumbnail) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 3\n  wait 5000\n  right 90\n  forward 3\n"
       "procedure 1\n  forward 1\n");
  // Leaving the procedure during its 5000 ms wait finishes the run at once. The turn and second
  // line then darken columns 17 to 31 of the thumbnail, and the timer is off.
  F.SelectProcedure(F.Procedure(0));
  ASSERT_TRUE(F.Runner().Timer().Enabled());
  ASSERT_EQ(Items(), 2);
  F.SelectProcedure(F.Procedure(1));
  auto* T = dynamic_cast<TIcons*>(F.Procedure(0)->Icon());
  ASSERT_NE(T, nullptr);
  // The finished square's corner turn reaches the thumbnail's right half.
  int32_t RightDark = 0;
  for (int32_t Y = 0; Y < 32; ++Y)
    for (int32_t X = 17; X < 32; ++X)
      RightDark += (T->Full->Pixel(X, Y) & 0xFF) < 255;
  EXPECT_GT(RightDark, 0);
  EXPECT_FALSE(F.Runner().Timer().Enabled());
}

TEST_F(AppTest, FreeCreationRunsEveryProcedureFromTheDefaultState) {
  // Free creation always starts from the default state.
  TMainForm& F = Start();
  // The start state set here is ignored in free creation: after forward 1 the turtle is at (0,
  // -1), one step up from the default origin.
  F.SetStartState({2, 3, 2, 5, 3, 1});
  Load("procedure 0\n  forward 1\nprocedure 1\n  forward 1\n");
  EXPECT_EQ(F.Runner().Turtle().X(), 0);
  EXPECT_EQ(F.Runner().Turtle().Y(), -1);
}

} // namespace
} // namespace kreslio
