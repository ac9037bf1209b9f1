// The drag service: the translucent drag window, the hooks, and every way a
// drag ends (drop, Esc, another button, lost capture, lost desktop focus, a
// second drag).

#include <gtest/gtest.h>

#include "../ui/WidgetFixture.h"
#include "editor/Dragging.h"
#include "editor/LayeredWindow.h"
#include "model/Commands.h"

namespace kreslio {
namespace {

// One record for each hook call; the move records reuse it with Accepted left false.
struct TEnded {
  TDrag* Drag = nullptr;
  TPoint At;
  bool Accepted = false;
  TWinControl* Target = nullptr;
};

class DragTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    InitDragging();
    // With key preview on, the form's OnKeyDown sees keys before its children, so KeysSeen shows
    // whether an Esc escaped the drag's keyboard hook.
    Form->SetKeyPreview(true);
    Form->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) { KeysSeen.push_back(Key); };
    // Pad is the control under most drop points; (120, 90) and (50, 50) fall inside it.
    Pad = Add<TCustomControl>({20, 20, 200, 150});
    Pump();
    OnDragBegin = [this](TDrag* D) { Begun.push_back(D); };
    OnDragMove = [this](TDrag* D, TPoint P, TWinControl* T) { Moves.push_back({D, P, false, T}); };
    OnDragEnd = [this](TDrag* D, TPoint P, bool A, TWinControl* T) { Ended.push_back({D, P, A, T}); };
  }
  // The hooks are global and are cleared before DoneDragging, so later tests get no calls into
  // this fixture.
  void TearDown() override {
    OnDragBegin = nullptr;
    OnDragMove = nullptr;
    OnDragEnd = nullptr;
    DoneDragging();
    WidgetTest::TearDown();
  }

  // A plain 40 x 20 drag grabbed at (5, 5), started at P.
  TDrag* StartPlain(TPoint P) {
    // Size 40 x 20 with hot spot (5, 5): the window is placed at P minus (5, 5), so a start at
    // (50, 50) gives a window at (45, 45).
    auto D = std::make_unique<TDrag>(nullptr, 40, 20, TPoint{5, 5}, P);
    TDrag* Raw = D.get();
    DragDriver->Start(std::move(D));
    return Raw;
  }
  void Move(TPoint P) {
    Backend->MoveMouse(P);
    Pump();
  }
  void AppFocus(bool Gained) {
    TBackendEvent E;
    E.Kind = Gained ? beFocusGained : beFocusLost;
    // This pushes an application focus change into the backend queue; it takes effect on the next
    // pump.
    Backend->Push(E);
  }

  TCustomControl* Pad = nullptr;
  std::vector<TDrag*> Begun;
  std::vector<TEnded> Moves;
  std::vector<TEnded> Ended;
  std::vector<uint16_t> KeysSeen;
};

TEST_F(DragTest, DropReportsTheReleasePointAndTheControlThereThenFreesTheDrag) {
  // A button is pressed before the drag starts, so the drag ends with that button's release.
  Backend->MoveMouse({50, 50});
  Backend->Press({50, 50});
  Pump();
  TDrag* D = StartPlain({50, 50});
  ASSERT_EQ(Begun, std::vector<TDrag*>{D});
  EXPECT_TRUE(DragDriver->Dragging());
  HWND W = DragDriver->Handle();
  // The drag window takes the capture, so it gets every mouse event until the drag ends.
  EXPECT_EQ(WS().GetCapture(), W);
  EXPECT_EQ(WS().GetWindowRect(W), Bounds(45, 45, 40, 20));

  Move({120, 90});
  ASSERT_EQ(Moves.size(), 1u);
  EXPECT_EQ(Moves[0].At, (TPoint{120, 90}));
  EXPECT_EQ(Moves[0].Target, Pad) << "the drag window is transparent to hit-testing";
  // (120, 90) minus the hot spot (5, 5) gives a window at (115, 85).
  EXPECT_EQ(WS().GetWindowRect(W), Bounds(115, 85, 40, 20));

  Backend->Release({120, 90});
  Pump();
  ASSERT_EQ(Ended.size(), 1u);
  EXPECT_EQ(Ended[0].Drag, D);
  EXPECT_TRUE(Ended[0].Accepted);
  EXPECT_EQ(Ended[0].At, (TPoint{120, 90}));
  EXPECT_EQ(Ended[0].Target, Pad);
  EXPECT_FALSE(DragDriver->Dragging());
  EXPECT_EQ(DragDriver->Drag(), nullptr);
  EXPECT_EQ(WS().GetCapture(), 0u);
  EXPECT_FALSE(WS().IsWindowVisible(W));
  // A finished drag removes its keyboard hook as well as its window and capture.
  EXPECT_FALSE(DragDriver->KeyboardHooked());
}

// With a control, the drag window is its child, placed in its client
// coordinates; afterwards the window is top-level again.
TEST_F(DragTest, ADragInsideAControl) {
  Backend->MoveMouse({100, 100});
  Backend->Press({100, 100});
  Pump();
  auto D = std::make_unique<TDrag>(Pad, 40, 20, TPoint{5, 5}, TPoint{100, 100});
  TDrag* Raw = D.get();
  DragDriver->Start(std::move(D));
  EXPECT_EQ(Raw->DriverParent(), Pad);
  HWND W = DragDriver->Handle();
  EXPECT_EQ(WS().GetParent(W), Pad->Handle());
  // The screen rectangle is still the start point minus the hot spot, although the window is now
  // Pad's child.
  EXPECT_EQ(WS().GetWindowRect(W), Bounds(95, 95, 40, 20));
  Move({130, 110});
  EXPECT_EQ(WS().GetWindowRect(W), Bounds(125, 105, 40, 20));
  ASSERT_EQ(Moves.size(), 1u);
  EXPECT_EQ(Moves[0].Target, Pad) << "the child drag window is transparent to hit-testing too";
  Backend->Release({130, 110});
  Pump();
  ASSERT_EQ(Ended.size(), 1u);
  EXPECT_TRUE(Ended[0].Accepted);
  // The drag window is taken off Pad again after the drop.
  EXPECT_EQ(DragDriver->Parent(), nullptr);
}

TEST_F(DragTest, ReleaseWithoutMovingDropsAtTheStartPoint) {
  Backend->MoveMouse({60, 60});
  Backend->Press({60, 60});
  Pump();
  StartPlain({60, 60});
  Backend->Release({60, 60});
  Pump();
  ASSERT_EQ(Ended.size(), 1u);
  EXPECT_TRUE(Ended[0].Accepted);
  EXPECT_EQ(Ended[0].At, (TPoint{60, 60}));
  EXPECT_TRUE(Moves.empty());
}

// Every way of cancelling: the drag ends not accepted at the last point,
// the capture and the keyboard hook are gone, the drag object is freed.
TEST_F(DragTest, CancelsEndTheDragNotAccepted) {
  struct TCase {
    const char* Name;
    std::function<void()> Cancel;
  };
  const TCase Cases[] = {
      {"Esc", [this] { Backend->Key(VK_ESCAPE); }},
      {"right button",
       [this] {
         Backend->Press({80, 70}, mbRight);
       }},
      {"middle button",
       [this] {
         Backend->Press({80, 70}, mbMiddle);
       }},
      {"capture taken", [this] { WS().SetCapture(Pad->Handle()); }},
      {"desktop focus lost", [this] { AppFocus(false); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Ended.clear();
    KeysSeen.clear();
    // The focus is regained before each case, so the focus-loss case has focus to lose and the
    // others start focused.
    AppFocus(true);
    Backend->MoveMouse({50, 50});
    Backend->Press({50, 50});
    Pump();
    TDrag* D = StartPlain({50, 50});
    // The move sets (80, 70) as the last point, which every cancelled drag must report.
    Move({80, 70});
    C.Cancel();
    Pump();
    ASSERT_EQ(Ended.size(), 1u);
    EXPECT_EQ(Ended[0].Drag, D);
    EXPECT_FALSE(Ended[0].Accepted);
    EXPECT_EQ(Ended[0].At, (TPoint{80, 70}));
    EXPECT_FALSE(DragDriver->Dragging());
    EXPECT_EQ(DragDriver->Drag(), nullptr);
    EXPECT_FALSE(DragDriver->KeyboardHooked());
    EXPECT_EQ(WS().HookCount(WH_KEYBOARD), 0);
    EXPECT_NE(WS().GetCapture(), DragDriver->Handle());
    EXPECT_TRUE(KeysSeen.empty()) << "Esc must reach no window";
    // All three buttons are released, so the next case starts with none held and the release
    // cannot start a drop.
    Backend->Release({80, 70}, mbRight);
    Backend->Release({80, 70}, mbMiddle);
    Backend->Release({80, 70});
    Pump();
    EXPECT_EQ(Ended.size(), 1u) << "a release after the cancel drops nothing";
  }
}

TEST_F(DragTest, EscAfterTheDragReachesTheFormAgain) {
  Backend->Press({50, 50});
  Pump();
  StartPlain({50, 50});
  Backend->Release({50, 50});
  // The release ended the drag and removed its hook, so this Esc reaches the form's key preview.
  Backend->Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(KeysSeen, std::vector<uint16_t>{VK_ESCAPE});
}

TEST_F(DragTest, ASecondDragCancelsTheFirst) {
  Backend->Press({50, 50});
  Pump();
  TDrag* First = StartPlain({50, 50});
  // Starting a drag while one runs ends the first one, not accepted, before the second begins.
  TDrag* Second = StartPlain({60, 60});
  ASSERT_EQ(Ended.size(), 1u);
  EXPECT_EQ(Ended[0].Drag, First);
  EXPECT_FALSE(Ended[0].Accepted);
  EXPECT_EQ(Begun, (std::vector<TDrag*>{First, Second}));
  EXPECT_TRUE(DragDriver->Dragging());
  EXPECT_EQ(DragDriver->Drag(), Second);
  EXPECT_EQ(WS().GetCapture(), DragDriver->Handle());
  // Exactly one keyboard hook remains, that of the second drag.
  EXPECT_EQ(WS().HookCount(WH_KEYBOARD), 1);
  Backend->Release({60, 60});
  Pump();
  ASSERT_EQ(Ended.size(), 2u);
  EXPECT_EQ(Ended[1].Drag, Second);
  EXPECT_TRUE(Ended[1].Accepted);
}

TEST_F(DragTest, StartingADragEndsThePressOfTheCapturingControlWithoutAClick) {
  int Clicks = 0;
  Pad->OnClick = [&](TObject*) { ++Clicks; };
  Backend->MoveMouse({50, 50});
  Backend->Press({50, 50});
  Pump();
  // The press gave the capture to Pad; starting the drag moves it to the drag window, and Pad gets
  // no click on release.
  ASSERT_EQ(WS().GetCapture(), Pad->Handle());
  StartPlain({50, 50});
  EXPECT_EQ(WS().GetCapture(), DragDriver->Handle());
  Backend->Release({50, 50});
  Pump();
  EXPECT_EQ(Clicks, 0);
}

// A block's picture at 64/255 over the form: every composed pixel is the
// blend, and the editor below still gets the mouse.
TEST_F(DragTest, SyntaxDragShowsTheBlockTranslucent) {
  TFDCommand Block(std::make_unique<TConstParameter>(1), 0);
  Block.MeasureTree();
  Block.SetBounds(0, 0, Block.Width(), Block.Height());
  Backend->MoveMouse({300, 200});
  Backend->Press({300, 200});
  Pump();
  // With hot spot (10, 10) and start (300, 200), the block's window starts at (290, 190).
  auto D = std::make_unique<TSyntaxDrag>(&Block, DefaultPalette, TPoint{300, 200}, TPoint{10, 10});
  TSyntaxDrag* SD = D.get();
  DragDriver->Start(std::move(D));
  WS().Flush();
  EXPECT_EQ(SD->Syntax(), &Block);
  EXPECT_EQ(SD->Width(), Block.Width());
  EXPECT_EQ(SD->Height(), Block.Height());
  HWND W = DragDriver->Handle();
  EXPECT_TRUE(WS().GetExStyle(W) & WS_EX_LAYERED);
  EXPECT_TRUE(WS().GetExStyle(W) & WS_EX_TOPMOST);
  EXPECT_EQ(WS().TopLevelWindows().back(), W);
  // The layered window covers the press point, yet hit-testing finds the form beneath it.
  EXPECT_EQ(WS().WindowFromPoint({300, 200}), Form->Handle());
  // The block's white fill over the form's button face (240, 240, 240):
  // 240 + (255 - 240) * 64 / 255 = 243.76, rounded 244.
  const TPoint Inside{290 + 36, 190 + 4};
  EXPECT_EQ(Backend->PresentedPixel(Inside.X, Inside.Y), 0xF4F4F4u);
  Backend->Release({300, 200});
  Pump();
  WS().Flush();
  // After the drop the form's own face, 240 in each channel, shows again.
  EXPECT_EQ(Backend->PresentedPixel(Inside.X, Inside.Y), 0xF0F0F0u);
  EXPECT_FALSE(WS().GetExStyle(W) & WS_EX_LAYERED);
  EXPECT_EQ(Block.Parent(), nullptr) << "the drag never owns its node";
}

TEST_F(DragTest, ADragWithoutAnyHookStillEndsCleanly) {
  OnDragBegin = nullptr;
  OnDragMove = nullptr;
  OnDragEnd = nullptr;
  Backend->Press({50, 50});
  Pump();
  StartPlain({50, 50});
  Move({70, 70});
  Backend->Release({70, 70});
  Pump();
  EXPECT_FALSE(DragDriver->Dragging());
  EXPECT_EQ(DragDriver->Drag(), nullptr);
}

// A 32-bit picture with straight alpha shows premultiplied over what lies
// below; without a picture the window is opaque again.
TEST_F(DragTest, LayeredWindowShowsAPictureWithItsAlpha) {
  ASSERT_TRUE(LayeredWindowsAvailable());
  TCreateParams P;
  P.Style = WS_POPUP | WS_VISIBLE;
  P.ExStyle = WS_EX_TOPMOST;
  P.Bounds = Bounds(300, 200, 2, 1);
  // A 2 x 1 popup at (300, 200) over the form, so each pixel can be read alone.
  HWND H = WS().CreateWindow(P);
  // Blue, green, red, alpha: opaque red, then blue at 128.
  const uint8_t Pixels[] = {0, 0, 255, 255, 255, 0, 0, 128};
  const TImageView View{Pixels, 2, 1, 8, ifBGRA32};
  // 255 is the overall alpha, so only each pixel's own alpha affects the blend.
  SetWindowBitmapAlpha(H, &View, 255);
  WS().Flush();
  EXPECT_TRUE(WS().GetExStyle(H) & WS_EX_LAYERED);
  EXPECT_EQ(Backend->PresentedPixel(300, 200), 0xFF0000u);
  // 128 of blue plus 240 * 127 / 255 of the form's face in every channel.
  EXPECT_EQ(Backend->PresentedPixel(301, 200), 0x7878F8u);
  // Passing no picture removes the layered style, making the window opaque again.
  SetWindowBitmapAlpha(H, nullptr, 255);
  WS().Flush();
  EXPECT_FALSE(WS().GetExStyle(H) & WS_EX_LAYERED);
  EXPECT_NE(Backend->PresentedPixel(301, 200), 0x7878F8u) << "the picture is gone";
  WS().DestroyWindow(H);
}

} // namespace
} // namespace kreslio
