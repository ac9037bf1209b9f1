/*
 * Tests widgets on the WidgetTest fixture. Add places controls on its Form, and Click, Pump,
 * QueueClick and RunFor drive a backend whose mouse, key and timer events pass through the message
 * loop. Covered here are layout by align, anchors and constraints; button clicks; key preview;
 * popup menus; the application message hook; timers; hints; teardown order; an SDL dummy-driver
 * backend; and WrapText.
 */
#include <cstdlib>
#include <vector>

#include "WidgetFixture.h"
#include "platform/graphics/Bitmap.h"
#include "platform/windows/Button.h"
#include "platform/windows/HintWindow.h"
#include "platform/windows/Image.h"
#include "platform/windows/Label.h"
#include "platform/windows/Panel.h"
#include "platform/windows/PopupMenu.h"
#include "platform/windows/SdlBackend.h"
#include "platform/windows/Timer.h"

namespace kreslio {

using ControlsTest = WidgetTest;

TEST_F(ControlsTest, AlignmentAndAnchorsFollowTheParentsSize) {
  auto* Top = Add<TPanel>(Bounds(0, 0, 10, 32));
  Top->SetAlign(alTop);
  auto* Right = Add<TPanel>(Bounds(0, 0, 32, 10));
  Right->SetAlign(alRight);
  auto* Client = Add<TImage>(Bounds(0, 0, 5, 5));
  Client->SetAlign(alClient);
  auto* Corner = Add<TButton>(Bounds(300, 250, 75, 25));
  Corner->SetAnchors(akRight | akBottom);
  // With a 400 x 300 client area, Top takes the full width, Right takes 32 at the right below it,
  // and Client gets the rest: 0..368 by 32..300.
  EXPECT_EQ(Top->BoundsRect(), (TRect{0, 0, 400, 32}));
  EXPECT_EQ(Right->BoundsRect(), (TRect{368, 32, 400, 300}));
  EXPECT_EQ(Client->BoundsRect(), (TRect{0, 32, 368, 300}));
  // The corner button started 25 from the right and bottom edges, so it moves to 400..475 by
  // 300..325.
  Form->SetBounds(0, 0, 500, 350);
  Pump();
  EXPECT_EQ(Top->BoundsRect(), (TRect{0, 0, 500, 32}));
  EXPECT_EQ(Client->BoundsRect(), (TRect{0, 32, 468, 350}));
  EXPECT_EQ(Corner->BoundsRect(), (TRect{400, 300, 475, 325})) << "kept its distance to the right and bottom";
}

TEST_F(ControlsTest, ConstraintsLimitTheSize) {
  auto* B = Add<TButton>(Bounds(10, 10, 75, 25));
  B->Constraints.MinWidth = 40;
  B->Constraints.MaxHeight = 30;
  // Width 5 is raised to MinWidth 40 and height 90 is cut to MaxHeight 30, giving 10..50 by
  // 10..40. The native client rect agrees.
  B->SetBounds(10, 10, 5, 90);
  EXPECT_EQ(B->BoundsRect(), (TRect{10, 10, 50, 40}));
  EXPECT_EQ(WS().GetClientRect(B->Handle()), (TRect{0, 0, 40, 30}));
}

TEST_F(ControlsTest, ButtonClicksOnReleaseInsideAndOnSpace) {
  auto* B = Add<TButton>(Bounds(10, 10, 75, 25));
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  Click({20, 20});
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(B->Focused());
  // Pressing inside and releasing outside does not click.
  Backend->Press({20, 20});
  Backend->MoveMouse({200, 200});
  Backend->Release({200, 200});
  Pump();
  EXPECT_EQ(Clicks, 1) << "released outside";
  // Space clicks the focused button.
  Backend->Key(VK_SPACE);
  Pump();
  EXPECT_EQ(Clicks, 2);
}

TEST_F(ControlsTest, FormPreviewsKeysAndCanSwallowThem) {
  auto* B = Add<TButton>(Bounds(10, 10, 75, 25));
  B->SetFocus();
  std::vector<uint16_t> FormKeys, ButtonKeys;
  Form->SetKeyPreview(true);
  // With key preview, the form's OnKeyDown runs first. Setting Key to 0 swallows the key, so the
  // button never sees Q.
  Form->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) {
    FormKeys.push_back(Key);
    if (Key == 'Q')
      Key = 0;
  };
  B->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) { ButtonKeys.push_back(Key); };
  std::u32string Typed;
  B->OnKeyPress = [&](TObject*, char32_t& Key) { Typed += Key; };
  Backend->Key('A');
  Backend->Key('Q');
  // Key() sends no characters, since Typed holds only the typed text. Each code point of the text
  // reaches OnKeyPress separately.
  Backend->Type("ňa");
  Pump();
  EXPECT_EQ(FormKeys, (std::vector<uint16_t>{'A', 'Q'}));
  EXPECT_EQ(ButtonKeys, (std::vector<uint16_t>{'A'}));
  EXPECT_EQ(Typed, U"ňa") << "text arrives as one WM_CHAR a code point";
}

TEST_F(ControlsTest, ContextMenuRunsTheChosenItemAfterClosing) {
  auto* L = Add<TLabel>(Bounds(10, 10, 100, 20));
  L->SetCaption("Menu");
  TPopupMenu Menu;
  std::string Chosen;
  bool OpenDuringClick = true;
  Menu.Add("Prvá", [&](TObject*) { Chosen = "1"; });
  // "-" adds a separator line between the two items.
  Menu.Add("-");
  Menu.Add("Druhá", [&](TObject*) {
    Chosen = "2";
    OpenDuringClick = Menu.IsOpen();
  });
  L->SetPopupMenu(&Menu);
  // Right click opens the menu at (20, 20); items are 22 high from y 2,
  // the line 7: the second item spans 20 + 2 + 22 + 7 ... + 22.
  Backend->OnIdle = [&, Step = 0]() mutable {
    if (Step++ > 0)
      return false;
    // y = 20 + 2 + 22 + 7 + 10 = 61, which is 10 pixels into the second item.
    QueueClick({40, 20 + 2 + 22 + 7 + 10});
    return true;
  };
  Click({20, 20}, mbRight);
  EXPECT_EQ(Chosen, "2");
  // The item's handler runs after the menu has closed.
  EXPECT_FALSE(OpenDuringClick);
}

TEST_F(ControlsTest, ApplicationMessageHookSeesTheMainLoopOnly) {
  auto* B = Add<TButton>(Bounds(10, 10, 75, 25));
  int Clicks = 0, Wheels = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  // Handled hides the wheel message from dispatch, while the queued click still goes through.
  Application().OnMessage = [&](TMsg& M, bool& Handled) {
    if (M.Message == WM_MOUSEWHEEL) {
      ++Wheels;
      Handled = true;
    }
  };
  QueueClick({20, 20});
  Backend->Wheel({20, 20}, 120);
  Application().ProcessMessages();
  EXPECT_EQ(Wheels, 1);
  EXPECT_EQ(Clicks, 1) << "other messages are dispatched";
  // The hook captures locals of this test, so it must not outlive it.
  Application().OnMessage = nullptr;
}

TEST_F(ControlsTest, TimerTicksWhileEnabledWithAHandler) {
  TTimer T;
  int Ticks = 0;
  T.SetInterval(100);
  T.OnTimer = [&](TObject*) { ++Ticks; };
  // With a 100 ms interval, 350 ms gives ticks at 100, 200 and 300.
  T.SetEnabled(false);
  T.SetEnabled(true);
  RunFor(350);
  EXPECT_EQ(Ticks, 3);
  T.SetEnabled(false);
  RunFor(500);
  EXPECT_EQ(Ticks, 3);
}

// The handler, the interval and Enabled may be set in any order; the timer
// runs once all three allow it.
TEST_F(ControlsTest, TimerStartsWhateverTheOrderOfItsSettings) {
  // Orders without stEnable still expect ticks, so a new timer starts enabled.
  enum TStep { stHandler, stInterval, stEnable };
  const std::vector<std::vector<TStep>> Orders = {
      {stInterval, stHandler},
      {stHandler, stInterval},
      {stInterval, stEnable, stHandler},
      {stHandler, stEnable, stInterval},
  };
  for (const auto& Order : Orders) {
    TTimer T;
    int Ticks = 0;
    for (TStep S : Order) {
      if (S == stHandler)
        T.OnTimer = [&](TObject*) { ++Ticks; };
      else if (S == stInterval)
        T.SetInterval(100);
      else
        T.SetEnabled(true);
    }
    RunFor(350);
    EXPECT_EQ(Ticks, 3) << "order starting with step " << Order.front();
    // Clearing the handler also keeps the timer from touching Ticks after this iteration ends.
    T.OnTimer = nullptr;
    RunFor(500);
    EXPECT_EQ(Ticks, 3) << "clearing the handler stops the timer";
  }
}

TEST_F(ControlsTest, ControlsDestroyedAfterTheApplicationMakeNoNewOne) {
  Add<TButton>(Bounds(10, 10, 75, 25));
  // The application is done before the controls and the form are destroyed; their destruction must
  // not bring a new application back.
  DoneApplication();
  Controls.clear();
  Form.reset();
  EXPECT_EQ(ExistingApplication(), nullptr);
}

TEST_F(ControlsTest, HintShowsAfterThePauseAndHidesOnPress) {
  auto* B = Add<TButton>(Bounds(10, 10, 75, 25));
  B->SetHint("Znovu spustiť");
  B->SetShowHint(true);
  Backend->MoveMouse({20, 20});
  Pump();
  // The hint appears exactly 500 ms after the mouse comes to rest.
  RunFor(499);
  EXPECT_EQ(Application().HintWindow(), nullptr);
  RunFor(1);
  ASSERT_NE(Application().HintWindow(), nullptr);
  EXPECT_EQ(Application().HintWindow()->Caption(), "Znovu spustiť");
  // The point lies below the button, where the hint window sits.
  EXPECT_EQ(WS().WindowFromPoint({25, 45}), Form->Handle()) << "the hint window is transparent to the mouse";
  Backend->Press({20, 20});
  Pump();
  EXPECT_EQ(Application().HintWindow(), nullptr);
}

TEST(SdlBackendTest, DummyDriverRunsWithoutAColourCursor) {
  // The dummy video driver needs no display; it must be set before the backend starts SDL.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  TSdlBackend B("Kreslío test", {320, 200});
  EXPECT_EQ(B.ScreenSize(), (TSize{320, 200}));
  std::vector<uint32_t> Pixels(320 * 200, 0x00FF00);
  B.Present(Pixels.data(), 320, {320, 200}, {0, 0, 320, 200});
  TCursorHandle C;
  C.Image = std::make_shared<TCursorImage>();
  // A 2 x 2 cursor with hotspot (1, 1) needs 2 * 2 * 4 = 16 bytes.
  const_cast<TCursorImage&>(*C.Image) = TCursorImage{2, 2, {1, 1}, std::vector<uint8_t>(16, 255)};
  B.SetCursor(C); // NULL colour cursor under dummy: falls back quietly
  uint64_t T0 = B.Now();
  TBackendEvent E;
  // Drains pending events before waiting.
  while (B.PollEvent(E)) {
  }
  // Waiting 20 ms must not produce a quit event.
  EXPECT_FALSE(B.WaitEvent(E, 20) && E.Kind == beQuit);
  EXPECT_GE(B.Now(), T0);
}

TEST(WrapTextTest, BreaksAtSpacesWithinTheWidth) {
  TBitmap B(4, 4);
  TCanvas& C = B.Canvas();
  const std::string Text = "Obkresli bodkovaný štvorec. Každá jeho strana má 3 kroky.";
  const int32_t Whole = C.TextExtent(Text).CX;
  // Text exactly as wide as the limit stays on one line.
  EXPECT_EQ(WrapText(C, Text, Whole), std::vector<std::string>{Text});
  // Half the width plus 20 splits the text into exactly two lines, joined by one space, each
  // within the limit.
  const std::vector<std::string> Half = WrapText(C, Text, Whole / 2 + 20);
  ASSERT_EQ(Half.size(), 2u);
  EXPECT_EQ(Half[0] + " " + Half[1], Text);
  for (const std::string& Line : Half)
    EXPECT_LE(C.TextExtent(Line).CX, Whole / 2 + 20);
  // A word wider than the width keeps a line of its own; runs of spaces and
  // an empty text give no empty lines.
  EXPECT_EQ(WrapText(C, "a  Nekonečnoslovo b", 1), (std::vector<std::string>{"a", "Nekonečnoslovo", "b"}));
  // An empty text still returns one line holding the empty string.
  EXPECT_EQ(WrapText(C, "", 10), std::vector<std::string>{""});
}

} // namespace kreslio
