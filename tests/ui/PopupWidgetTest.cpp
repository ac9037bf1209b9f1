/*
 * Tests TPopupWidget, both its placement calculation and its modal Popup loop. Script feeds
 * actions one per idle wait until Escape, focus loss, a click or a quit closes the popup. The
 * tests check the mouse driver's popup registration and hook, outside-click closing, wheel
 * routing, and that the popup never takes activation.
 */
#include "widgets/PopupWidget.h"
#include "WidgetFixture.h"
#include "widgets/FlatGadget.h"
#include "widgets/ScrollingWidget.h"

namespace kreslio {

namespace {

// Counts wheel events reaching the scrolling widget's handler and reports them as handled.
class TWheelCountingWidget : public TScrollingWidget {
public:
  int Wheels = 0;

protected:
  bool DoMouseWheel(TShiftState, int32_t, TPoint) override {
    ++Wheels;
    return true;
  }
};

// Counts wheel events delivered directly to the gadget.
class TWheelGadget : public TFlatGadget {
public:
  int Wheels = 0;
  bool MouseWheel(TShiftState, int32_t, TPoint) override {
    ++Wheels;
    return true;
  }
};

} // namespace

class PopupWidgetTest : public WidgetTest {
protected:
  std::unique_ptr<TPopupWidget> MakePopup(TSize S) {
    auto P = std::make_unique<TPopupWidget>();
    P->SetBounds(0, 0, S.CX, S.CY);
    return P;
  }
  // Runs Steps one by one whenever the popup's loop waits; a step left
  // unrun fails the test.
  void Script(std::vector<std::function<void()>> Steps) {
    auto Shared = std::make_shared<std::vector<std::function<void()>>>(std::move(Steps));
    auto Next = std::make_shared<size_t>(0);
    Backend->OnIdle = [Shared, Next] {
      if (*Next >= Shared->size())
        return false;
      (*Shared)[(*Next)++]();
      return true;
    };
  }
};

TEST_F(PopupWidgetTest, PlacementMovesBesideTheExclusionWhenTheScreenEdgeInterferes) {
  TRect Desk{0, 0, 400, 300};
  TRect Anchor{100, 270, 140, 290};
  // Trace: placing the popup below would reach 290 + 60 = 350, past the desk bottom at 300, so it
  // ends at the anchor's top, 270, and starts at 210.
  EXPECT_EQ(TPopupWidget::PlacePopup(100, 290, {100, 60}, Anchor, Desk), (TRect{100, 210, 200, 270}))
      << "no room below the anchor: the popup opens above it";
  // 100 + 60 = 160 fits inside the desk, so the requested point is kept.
  EXPECT_EQ(TPopupWidget::PlacePopup(100, 100, {100, 60}, Anchor, Desk), (TRect{100, 100, 200, 160}));
  TRect Right{360, 100, 380, 120};
  // 380 + 100 = 480 passes the desk's right edge at 400, so the popup ends at the anchor's left,
  // 360.
  EXPECT_EQ(TPopupWidget::PlacePopup(380, 100, {100, 60}, Right, Desk), (TRect{260, 100, 360, 160}))
      << "no room to the right: left of the anchor";
}

TEST_F(PopupWidgetTest, OpensAboveAnAnchorNearTheBottomAndClosesOnEsc) {
  auto P = MakePopup({100, 60});
  TRect Seen;
  bool WasVisible = false;
  Script({[&] {
    Seen = P->BoundsRect();
    WasVisible = WS().IsWindowVisible(P->Handle());
    EXPECT_EQ(MouseDriver->PopupCount(), 1);
    EXPECT_TRUE(MouseDriver->HookInstalled());
    Backend->Key(VK_ESCAPE);
  }});
  P->Popup(100, 290, nullptr, {100, 270, 140, 290});
  EXPECT_EQ(Seen, (TRect{100, 210, 200, 270}));
  EXPECT_TRUE(WasVisible);
  EXPECT_FALSE(P->Visible());
  EXPECT_FALSE(P->Popping());
  EXPECT_EQ(MouseDriver->PopupCount(), 0);
  // The driver's hook stays only while a popup is registered; closing the only popup removes it.
  EXPECT_FALSE(MouseDriver->HookInstalled()) << "the last popup leaving removes the hook";
}

TEST_F(PopupWidgetTest, FrameIsABlackOutlineWithAWhiteRingInside) {
  auto P = MakePopup({60, 40});
  bool Checked = false;
  Script({[&] {
    WS().Flush();
    TRect R = P->BoundsRect();
    EXPECT_EQ(WS().ScreenPixel(R.Left, R.Top + 10), 0x000000u);
    EXPECT_EQ(WS().ScreenPixel(R.Left + 1, R.Top + 10), 0xFFFFFFu);
    EXPECT_EQ(WS().ScreenPixel(R.Right - 1, R.Bottom - 1), 0x000000u);
    // A 60 × 40 window with a 56 × 36 client leaves two pixels per side: the black outline and the
    // white ring.
    EXPECT_EQ(WS().GetClientRect(P->Handle()), (TRect{0, 0, 56, 36}));
    Checked = true;
    Backend->Key(VK_ESCAPE);
  }});
  P->Popup(100, 100, nullptr, {});
  EXPECT_TRUE(Checked);
}

TEST_F(PopupWidgetTest, ApplicationDeactivationClosesThePopup) {
  auto P = MakePopup({80, 40});
  Script({[&] {
    TBackendEvent E;
    E.Kind = beFocusLost;
    Backend->Push(E);
  }});
  P->Popup(10, 10, nullptr, {});
  EXPECT_FALSE(P->Visible());
}

TEST_F(PopupWidgetTest, QuitEndsTheLoopAndIsNotSwallowed) {
  auto P = MakePopup({80, 40});
  Script({[&] { WS().PostQuitMessage(3); }});
  P->Popup(10, 10, nullptr, {});
  EXPECT_FALSE(P->Visible());
  TMsg M;
  ASSERT_TRUE(WS().PeekMessage(M));
  EXPECT_EQ(M.Message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(M.WParam, 3u);
}

TEST_F(PopupWidgetTest, ClickOnTheAnchorOnlyClosesButAClickElsewhereAlsoReachesItsTarget) {
  auto* Anchor = Add<TFlatGadget>(Bounds(10, 10, 32, 32));
  auto* Other = Add<TFlatGadget>(Bounds(100, 10, 32, 32));
  int AnchorPresses = 0, OtherPresses = 0;
  Anchor->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++AnchorPresses; };
  Other->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++OtherPresses; };
  auto P = MakePopup({80, 40});
  Script({[&] { QueueClick({20, 20}); }});
  // The click on the anchor closes the popup without reaching the anchor, so the press count stays
  // 0.
  P->Popup(10, 42, Anchor, Anchor->ClientRect());
  Pump();
  EXPECT_EQ(AnchorPresses, 0);
  Script({[&] { QueueClick({110, 20}); }});
  P->Popup(10, 42, Anchor, Anchor->ClientRect());
  Pump();
  // A click outside both the popup and the anchor closes the popup and is posted again, so Other
  // receives it once.
  EXPECT_EQ(OtherPresses, 1) << "the closing click is posted again";
}

TEST_F(PopupWidgetTest, OutsideClicksCloseOnlyThePopupsTheyMiss) {
  auto P1 = MakePopup({100, 100});
  auto P2 = MakePopup({100, 100});
  // Popups are registered directly, without Popup, so no modal loop runs and plain clicks can be
  // tested.
  P1->SetBounds(10, 100, 100, 100);
  P2->SetBounds(200, 100, 100, 100);
  for (TPopupWidget* P : {P1.get(), P2.get()}) {
    P->SetVisible(true);
    MouseDriver->RegisterPopup(P);
  }
  Click({250, 150});
  EXPECT_FALSE(P1->Visible()) << "a click in the second popup closes the first";
  EXPECT_TRUE(P2->Visible());
  P1->SetVisible(true);
  // While the form holds the capture, outside clicks close nothing.
  WS().SetCapture(Form->Handle());
  Click({150, 50});
  EXPECT_TRUE(P1->Visible() && P2->Visible()) << "nothing closes while a window holds the capture";
  WS().ReleaseCapture();
  Click({150, 50});
  EXPECT_FALSE(P1->Visible());
  EXPECT_FALSE(P2->Visible());
  MouseDriver->UnregisterPopup(P1.get());
  MouseDriver->UnregisterPopup(P2.get());
}

TEST_F(PopupWidgetTest, WheelOverTheMainWindowDoesNothingWhileAPopupIsOpen) {
  auto* Main = Add<TWheelCountingWidget>(Bounds(0, 0, 200, 200));
  auto P = MakePopup({100, 100});
  auto* InPopup = Add<TWheelGadget>(Bounds(10, 10, 32, 32), P.get());
  Script({[&] {
            Backend->MoveMouse({50, 50});
            Backend->Wheel({50, 50}, -120);
          },
          [&] {
            Backend->MoveMouse({230, 230});
            Backend->Wheel({230, 230}, -120);
          },
          [&] { Backend->Key(VK_ESCAPE); }});
  // The popup covers 218..318. Point 230,230 lies inside it and, after the two-pixel frame, inside
  // the gadget's 10..42 box, while 50,50 lies over the main widget.
  P->Popup(218, 218, nullptr, {});
  EXPECT_EQ(Main->Wheels, 0);
  EXPECT_EQ(InPopup->Wheels, 1) << "the gadget under the wheel in the popup gets it";
  Backend->MoveMouse({50, 50});
  Backend->Wheel({50, 50}, -120);
  Pump();
  // Once the popup has closed, the same wheel reaches the main widget.
  EXPECT_EQ(Main->Wheels, 1) << "with the popup closed the wheel works again";
}

TEST_F(PopupWidgetTest, PopupNeverTakesActivation) {
  auto P = MakePopup({80, 40});
  HWND Active = WS().GetActiveWindow();
  // A click inside the popup and the closing Escape leave the form as the active window.
  Script({[&] { QueueClick({20, 20}); }, [&] { Backend->Key(VK_ESCAPE); }});
  P->Popup(10, 10, nullptr, {});
  EXPECT_EQ(WS().GetActiveWindow(), Active);
  EXPECT_EQ(Active, Form->Handle());
}

} // namespace kreslio
