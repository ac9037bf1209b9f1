/*
 * Tests keyboard focus navigation inside a widget: Tab and Shift+Tab cycling with wrap-around and
 * disabled controls skipped, arrow keys choosing a target by weighted distance, ties, and the
 * fallback when no target exists. It also tests how a widget tracks its last focused control and
 * restores it when its top-level window is activated again. Buttons sit on a TRecordingWidget that
 * fills the form, and its DialogKeys list shows which keys the navigation passed on instead of
 * using.
 */
#include "WidgetFixture.h"
#include "platform/windows/Button.h"
#include "widgets/Widget.h"

namespace kreslio {

namespace {

// A widget that records the keys its navigation handed to DialogKey.
class TRecordingWidget : public TWidget {
public:
  // WParam of each key handed to DialogKey, in order of arrival.
  std::vector<uint16_t> DialogKeys;

protected:
  void DialogKey(TMessage& M) override {
    DialogKeys.push_back(static_cast<uint16_t>(M.WParam));
    // Calls the base so recording does not change how the key is handled.
    TWidget::DialogKey(M);
  }
};

} // namespace

class WidgetNavigationTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The panel covers the whole 400x300 form, so every button added later is inside it.
    Panel = Add<TRecordingWidget>(Bounds(0, 0, 400, 300));
  }
  TButton* Button(TRect R) {
    // Add keeps ownership in the fixture, so the returned pointer lives until TearDown.
    auto* B = Add<TButton>(R, Panel);
    return B;
  }
  TWinControl* Focused() { return FocusedControl(); }
  TRecordingWidget* Panel = nullptr;
};

TEST_F(WidgetNavigationTest, TabWrapsBothWaysAndCtrlTabIsLeftAlone) {
  TButton* B1 = Button(Bounds(10, 10, 50, 20));
  TButton* B2 = Button(Bounds(70, 10, 50, 20));
  TButton* B3 = Button(Bounds(130, 10, 50, 20));
  B2->SetEnabled(false);
  FocusControl(B3);
  ASSERT_EQ(Focused(), B3);
  Backend->Key(VK_TAB);
  Pump();
  // Tab from B3, the last button, wraps to B1.
  EXPECT_EQ(Focused(), B1) << "from the last to the first";
  Backend->Key(VK_TAB);
  Pump();
  // B2 is disabled, so Tab from B1 skips to B3.
  EXPECT_EQ(Focused(), B3) << "the disabled one is skipped";
  // Tab back to B1 first, so the next Shift+Tab starts from the first button.
  Backend->Key(VK_TAB);
  Pump();
  Backend->Key(VK_TAB, kmShift);
  Pump();
  EXPECT_EQ(Focused(), B3) << "Shift+Tab from the first wraps to the last";
  Backend->Key(VK_TAB, kmCtrl);
  Pump();
  EXPECT_EQ(Focused(), B3);
  // Tab, Shift+Tab and Ctrl+Tab all produced no DialogKey call.
  EXPECT_TRUE(Panel->DialogKeys.empty());
  // The panel records B3 as its last focused control.
  EXPECT_EQ(Panel->LastFocused(), B3);
}

TEST_F(WidgetNavigationTest, ArrowsWeighDistanceAlongTheStartControlsShape) {
  TButton* Start = Button(Bounds(100, 100, 100, 20));       // centre (150, 110), weight 6 for Left/Right
  TButton* NearButLower = Button(Bounds(220, 140, 20, 20)); // 80 + 40 * 6 = 320
  TButton* FarSameRow = Button(Bounds(300, 100, 20, 20));   // 160 + 0
  FocusControl(Start);
  Backend->Key(VK_RIGHT);
  Pump();
  // The lower score wins, so the row-aligned button is chosen although it is twice as far along
  // the axis.
  EXPECT_EQ(Focused(), FarSameRow);
  (void)NearButLower;
}

TEST_F(WidgetNavigationTest, ArrowTieGoesToTheEarlierInTabOrderAndNoTargetFallsBack) {
  TButton* Start = Button(Bounds(100, 100, 100, 20));    // centre (150, 110)
  TButton* DownLeft = Button(Bounds(120, 150, 20, 20));  // centre (130, 160): 20 + 50
  TButton* DownRight = Button(Bounds(160, 150, 20, 20)); // centre (170, 160): 20 + 50
  FocusControl(Start);
  Backend->Key(VK_DOWN);
  Pump();
  // Both candidates score 70; DownLeft was added first, so it comes earlier in tab order and wins.
  EXPECT_EQ(Focused(), DownLeft);
  (void)DownRight;
  FocusControl(Start);
  // No button lies above Start, so the focus stays and Up is handed to DialogKey exactly once.
  Backend->Key(VK_UP);
  Pump();
  EXPECT_EQ(Focused(), Start);
  EXPECT_EQ(Panel->DialogKeys, (std::vector<uint16_t>{VK_UP}));
}

TEST_F(WidgetNavigationTest, WidgetForgetsARemovedLastFocusedControl) {
  auto B = std::make_unique<TButton>();
  B->SetParent(Panel);
  B->SetVisible(true);
  FocusControl(B.get());
  ASSERT_EQ(Panel->LastFocused(), B.get());
  // Destroying the focused button must clear the panel's record rather than leave it pointing at
  // the freed control.
  B.reset();
  EXPECT_EQ(Panel->LastFocused(), nullptr);
  EXPECT_EQ(Panel->DeepestLastFocused(), nullptr);
}

TEST_F(WidgetNavigationTest, TopLevelWidgetRestoresTheInnerFocusOnActivation) {
  // A parentless widget, so it becomes a top-level window; B1 and B2 are declared after it and are
  // destroyed before it.
  TRecordingWidget Top;
  Top.SetBounds(50, 50, 200, 100);
  auto B1 = std::make_unique<TButton>();
  auto B2 = std::make_unique<TButton>();
  B1->SetParent(&Top);
  B2->SetParent(&Top);
  B2->SetLeft(80);
  B1->SetVisible(true);
  B2->SetVisible(true);
  Top.SetVisible(true);
  WS().SetActiveWindow(Top.Handle());
  // With no inner focus recorded, activation focuses the widget itself.
  EXPECT_EQ(Focused(), &Top) << "nothing inside had the focus yet";
  FocusControl(B2.get());
  WS().SetActiveWindow(Form->Handle());
  // Deactivation remembers that focus was inside even though it is now gone.
  EXPECT_TRUE(Top.HadInnerFocus());
  EXPECT_FALSE(Top.ContainsFocus());
  WS().SetActiveWindow(Top.Handle());
  // Activating it again hands the focus back to B2.
  EXPECT_EQ(Focused(), B2.get());
  // Hiding the widget that holds the focus takes the focus out of it; the
  // next window activated (the form) takes it.
  Top.SetVisible(false);
  EXPECT_FALSE(Top.ContainsFocus());
  EXPECT_EQ(WS().GetActiveWindow(), Form->Handle());
  EXPECT_EQ(WS().GetFocus(), Form->Handle());
}

} // namespace kreslio
