/*
 * Tests TFlatGadget's mouse handling by moving, pressing and releasing through the backend. RunFor
 * advances time for the hover and auto-repeat timers. The tests cover the 250 ms hover timeout
 * when the pointer leaves without a message, the press repeat timing, right-click handling, and
 * capture blocking hover. They also check that the screen frame colour follows the state, and that
 * a destroyed gadget leaves no reference in the mouse driver.
 */
#include "WidgetFixture.h"
#include "widgets/FlatGadget.h"

namespace kreslio {

using GadgetTest = WidgetTest;

TEST_F(GadgetTest, HoverLookIsDroppedWithin250MsWhenTheMouseLeavesSilently) {
  auto* G = Add<TFlatGadget>(Bounds(10, 10, 32, 32));
  Backend->MoveMouse({20, 20});
  Pump();
  WS().Flush();
  ASSERT_TRUE(G->Hovered());
  EXPECT_EQ(WS().ScreenPixel(10, 20), 0x0078D7u) << "hovered frame in the highlight colour";
  // Off the window: the pointer moves, yet no window gets a message.
  Backend->MoveMouse({500, 500});
  // At 249 ms the hover look still holds; the extra millisecond crosses the 250 ms limit.
  RunFor(249);
  EXPECT_TRUE(G->Hovered());
  RunFor(1);
  EXPECT_FALSE(G->Hovered());
  EXPECT_EQ(MouseDriver->HoverControl(), nullptr);
  WS().Flush();
  EXPECT_EQ(WS().ScreenPixel(10, 20), 0xA0A0A0u) << "resting frame in the button shadow";
}

TEST_F(GadgetTest, HeldPressExecutesAtPressAfter250MsThenEvery50Ms) {
  auto* G = Add<TFlatGadget>(Bounds(10, 10, 32, 32));
  int Runs = 0;
  G->OnExecute = [&](TObject*) { ++Runs; };
  Backend->MoveMouse({20, 20});
  Backend->Press({20, 20});
  Pump();
  EXPECT_EQ(Runs, 1);
  WS().Flush();
  EXPECT_EQ(WS().ScreenPixel(10, 20), 0x000000u) << "hovered and pressed: the button text colour";
  // Timing trace: one run at the press, a second at 250 ms, then one every 50 ms, so runs at 300
  // and 350 ms bring the count to 4 after RunFor(100).
  RunFor(249);
  EXPECT_EQ(Runs, 1);
  RunFor(1);
  EXPECT_EQ(Runs, 2);
  RunFor(100);
  EXPECT_EQ(Runs, 4);
  // Off the gadget the repetition stops; back on it resumes.
  Backend->MoveMouse({100, 100});
  // With the pointer off the gadget and the button still held, no runs happen for 200 ms.
  RunFor(200);
  EXPECT_EQ(Runs, 4);
  Backend->MoveMouse({20, 20});
  RunFor(300);
  EXPECT_GT(Runs, 4);
  int Before = Runs;
  // After release no further runs occur, however long time advances.
  Backend->Release({20, 20});
  RunFor(300);
  EXPECT_EQ(Runs, Before);
  EXPECT_FALSE(G->Pressed());
}

TEST_F(GadgetTest, RightClickClicksButARightReleaseOutsideDoesNot) {
  auto* G = Add<TFlatGadget>(Bounds(10, 10, 32, 32));
  int Clicks = 0;
  G->OnClick = [&](TObject*) { ++Clicks; };
  Click({20, 20}, mbRight);
  EXPECT_EQ(Clicks, 1);
  Backend->Press({20, 20}, mbRight);
  Backend->MoveMouse({200, 200});
  // The right press started on the gadget but was released elsewhere, so no click is counted.
  Backend->Release({200, 200}, mbRight);
  Pump();
  EXPECT_EQ(Clicks, 1);
  Click({20, 20}, mbLeft);
  EXPECT_EQ(Clicks, 2);
}

TEST_F(GadgetTest, CaptureHeldByAnotherControlBlocksHover) {
  auto* A = Add<TFlatGadget>(Bounds(10, 10, 32, 32));
  auto* B = Add<TFlatGadget>(Bounds(100, 10, 32, 32));
  Backend->MoveMouse({110, 20});
  Backend->Press({110, 20});
  Pump();
  // The press on B gives it the capture, so moving over A must not make A hovered until the button
  // is released.
  ASSERT_TRUE(B->MouseCapture());
  Backend->MoveMouse({20, 20});
  RunFor(300);
  EXPECT_FALSE(A->Hovered());
  EXPECT_FALSE(B->Hovered());
  Backend->Release({20, 20});
  Backend->MoveMouse({21, 20});
  Pump();
  EXPECT_TRUE(A->Hovered());
}

TEST_F(GadgetTest, DestroyedGadgetLeavesNoStaleReference) {
  auto G = std::make_unique<TFlatGadget>();
  G->SetBounds(10, 10, 32, 32);
  G->SetParent(Form.get());
  Backend->MoveMouse({20, 20});
  Backend->Press({20, 20});
  Pump();
  ASSERT_EQ(MouseDriver->HoverControl(), G.get());
  // Destroying the gadget must clear both the hover and pressed references in the mouse driver,
  // and the later timer run and release must not reach it.
  G.reset();
  EXPECT_EQ(MouseDriver->HoverControl(), nullptr);
  EXPECT_EQ(MouseDriver->PressedControl(), nullptr);
  RunFor(300); // the timer must not touch the freed gadget
  Backend->Release({20, 20});
  Pump();
}

} // namespace kreslio
