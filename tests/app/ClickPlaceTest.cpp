// Click-to-place: a click picks a command button's block or an editor block,
// the next click places it as a drag released there would; the cancel paths.

#include "AppFixture.h"

#include "model/Commands.h"

namespace kreslio {
namespace {

// Each helper pumps the message queue after every backend event, so hover, press and release are
// all handled before the next step or check.
class ClickPlaceTest : public AppTest {
protected:
  TPoint Centre(const TControl* C) { return C->ClientToScreen({C->Width() / 2, C->Height() / 2}); }
  // A point on a block's caption, right of a forward block's pen setting and
  // left of its number and arrows.
  TPoint OnPicture(const TSyntax* Node) {
    return Form->Editor().ClientToScreen({Node->Left() + 60, Node->Top() + Node->Height() / 2});
  }
  // A point in the editor below every block.
  TPoint Below() { return Form->Editor().ClientToScreen({60, Form->Editor().ClientHeight() - 10}); }
  // The pointer moves there first so the editor's drop target is updated from that position before
  // the press, as it would be for a real pointer.
  void Click(TPoint P, TMouseButton B = mbLeft) {
    Backend->MoveMouse(P);
    Pump();
    Backend->Press(P, B);
    Pump();
    Backend->Release(P, B);
    Pump();
  }
  void MoveTo(TPoint P) {
    Backend->MoveMouse(P);
    Pump();
  }
  // The editor's root body; its items are the placed blocks in program order.
  TBody& Body() { return *Form->EditorRoot(); }
};

TEST_F(ClickPlaceTest, AClickPicksTheBlockAndTheNextClickInTheEditorPlacesIt) {
  TMainForm& F = Start();
  TSyntaxButton* Forward = F.CommandButton(0);
  Click(Centre(Forward));
  ASSERT_TRUE(DragDriver->Dragging()) << "the block goes with the pointer";
  EXPECT_TRUE(Forward->Selected()) << "the button stays lit";
  EXPECT_EQ(Body().Count(), 0) << "nothing placed by the picking click";
  MoveTo(Below());
  EXPECT_EQ(F.Editor().Target().Kind, dtInsert) << "the same drop mark as a drag";
  Click(Below());
  EXPECT_FALSE(DragDriver->Dragging());
  EXPECT_FALSE(Forward->Selected());
  ASSERT_EQ(Body().Count(), 1);
  EXPECT_NE(dynamic_cast<TFDCommand*>(Body().Item(0)), nullptr);
  EXPECT_EQ(F.History().StepCount(), 1u) << "one undo step";
  // A second block, placed above the first.
  Click(Centre(F.CommandButton(1)));
  // A point near the editor's top, so the second button's block is dropped before the first one
  // and becomes item 0.
  Click(F.Editor().ClientToScreen({60, 2}));
  ASSERT_EQ(Body().Count(), 2);
  EXPECT_NE(dynamic_cast<TRTCommand*>(Body().Item(0)), nullptr);
}

TEST_F(ClickPlaceTest, EscARightClickAClickOutsideOrOnTheSameButtonPutItBack) {
  TMainForm& F = Start();
  TSyntaxButton* Forward = F.CommandButton(0);
  // Each way of cancelling runs after a fresh pick and a move over the editor, so a drop target
  // exists when it acts; none may place a block.
  const std::function<void()> Cancels[] = {
      [&] { Backend->Key(VK_ESCAPE); },
      [&] { Click(Below(), mbRight); },
      [&] { Click(InDrawing()); },
      [&] { Click(Centre(Forward)); },
  };
  int32_t N = 0;
  for (const auto& Cancel : Cancels) {
    Click(Centre(Forward));
    ASSERT_TRUE(DragDriver->Dragging()) << N;
    MoveTo(Below());
    Cancel();
    // The Escape key is only queued by the backend, so this pump is what delivers it.
    Pump();
    EXPECT_FALSE(DragDriver->Dragging()) << N;
    EXPECT_FALSE(Forward->Selected()) << N;
    EXPECT_EQ(Body().Count(), 0) << N;
    ++N;
  }
  // Counted over all four rounds: no cancel may leave an undo step.
  EXPECT_EQ(F.History().StepCount(), 0u) << "no step";
}

TEST_F(ClickPlaceTest, AnEditorBlockIsMovedByTwoClicksAndRemovedByAClickOutside) {
  TMainForm& F = Start();
  Load("procedure 0\r\n  forward 1\r\n  right 90\r\n");
  ASSERT_EQ(Body().Count(), 2);
  TSyntax* First = Body().Item(0);
  Click(OnPicture(First));
  ASSERT_TRUE(DragDriver->Dragging());
  Click(Below());
  ASSERT_EQ(Body().Count(), 2);
  // Dropping below every block puts the moved block last, behind the one that was second.
  EXPECT_EQ(Body().Item(1), First) << "moved to the end";
  Click(OnPicture(Body().Item(0)));
  ASSERT_TRUE(DragDriver->Dragging());
  Click(InDrawing());
  EXPECT_EQ(Body().Count(), 1) << "a click outside removes it, as a drag out does";
  EXPECT_EQ(Body().Item(0), First);
  // Its number and arrows do not pick.
  auto* FD = static_cast<TParametricCommand*>(First);
  const TSyntax* Number = FD->Parameter();
  // Clicking the number opens a value popup; this idle hook sends Escape so the click returns, and
  // it is cleared right after so later idles are untouched.
  Backend->OnIdle = [&] {
    Backend->Key(VK_ESCAPE);
    return true;
  }; // closes the value popup
  Click(F.Editor().ClientToScreen(
      {Number->Left() + Number->Width() / 2, Number->Top() + Number->Height() / 2}));
  Backend->OnIdle = nullptr;
  EXPECT_FALSE(DragDriver->Dragging());
}

TEST_F(ClickPlaceTest, ClosingTheWindowWithAPickedBlockEndsThePick) {
  TMainForm& F = Start();
  Click(Centre(F.CommandButton(0)));
  ASSERT_TRUE(DragDriver->Dragging());
  // Stop runs FormDestroy and frees the form, which must also end the pick that is in progress.
  Stop();
  EXPECT_FALSE(DragDriver->Dragging());
}

TEST_F(ClickPlaceTest, InDirectModeAClickActsAndPicksNothing) {
  TMainForm& F = Start();
  F.ShowDirectMode();
  Pump();
  const int32_t Before = Items();
  Click(Centre(F.CommandButton(0)));
  EXPECT_FALSE(DragDriver->Dragging());
  // Virtual time lets the direct command run on its timers; two seconds is enough for it to add
  // items to the display list.
  RunFor(2000);
  EXPECT_GT(Items(), Before);
}

} // namespace
} // namespace kreslio
