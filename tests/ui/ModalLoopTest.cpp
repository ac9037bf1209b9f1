/*
 * Tests TModalLoop::Run, which takes an end predicate and a message filter. The tests check that
 * filtered messages are consumed, that a nested Run of a running loop returns false at once, and
 * that WM_QUIT ends the loop with false while staying queued.
 */
#include "platform/windows/ModalLoop.h"
#include "WidgetFixture.h"

namespace kreslio {

using ModalLoopTest = WidgetTest;

TEST_F(ModalLoopTest, FilterConsumesMessagesAndNestingIsRefused) {
  TModalLoop Loop;
  bool NestedRan = true;
  int Seen = 0;
  WS().PostMessage(Form->Handle(), WM_CLOSE);
  // Trace: the first predicate call returns false, the filter consumes the posted WM_CLOSE, and
  // the next call sees Seen == 1, tries a nested Run, and ends the loop.
  bool Ended = Loop.Run(
      [&] {
        if (Seen == 0)
          return false;
        NestedRan = Loop.Run([] { return true; });
        return true;
      },
      [&](TMsg& M) {
        Seen += M.Message == WM_CLOSE;
        return M.Message == WM_CLOSE;
      });
  EXPECT_TRUE(Ended);
  EXPECT_EQ(Seen, 1);
  EXPECT_FALSE(NestedRan) << "a second run of a running loop returns at once";
  EXPECT_TRUE(Form->Visible()) << "the consumed close never reached the form";
  EXPECT_FALSE(Loop.Running());
}

TEST_F(ModalLoopTest, QuitEndsTheLoopAndStaysQueuedForTheOuterOne) {
  TModalLoop Loop;
  WS().PostQuitMessage(3);
  // With only a quit queued, Run returns false, and the message, still carrying exit code 3, stays
  // for the outer loop.
  EXPECT_FALSE(Loop.Run([] { return false; }));
  TMsg M;
  ASSERT_TRUE(WS().PeekMessage(M));
  EXPECT_EQ(M.Message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(M.WParam, 3u);
}

} // namespace kreslio
