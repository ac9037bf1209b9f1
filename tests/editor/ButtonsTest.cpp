/*
 * Tests the icon, tool and syntax buttons on a headless widget fixture. The icon-button table
 * drives each mouse state through the backend, pumps and flushes, then compares screen pixels with
 * colours built by Screen and Over. The placement test calls the static layout routine on a
 * recording canvas instead of a window. The syntax-button tests use a subclass that records
 * StartDrag instead of dragging, except the last, which starts the real drag service with
 * InitDragging and must end it with DoneDragging.
 */
#include <memory>

#include "IconTestPictures.h"
#include "RecordingCanvas.h"
#include "WidgetFixture.h"
#include "editor/Dragging.h"
#include "editor/IconsButton.h"
#include "editor/SyntaxButton.h"
#include "editor/ToolButtons.h"
#include "model/Commands.h"
#include "platform/windows/SystemMetrics.h"
#include "raster/Texts.h"
#include "util/Blending.h"
#include "util/Rects.h"
#include "widgets/Appearance.h"

namespace kreslio {

namespace {

// 0x00RRGGBB as the screen holds it.
uint32_t Screen(TColor C) { return SwapRB(ColorAlpha(C, 0)); }

// A premultiplied variant pixel blended over Under, as the screen shows it.
uint32_t Over(uint32_t Pixel, TColor Under) {
  // Each colour channel is the premultiplied source plus the background scaled by 255 - A. The +
  // 127 rounds to the nearest value: with A = 128, S = 128 and D = 240, (127 * 240 + 127) / 255 =
  // 120, giving 248.
  const uint32_t U = Screen(Under);
  const uint32_t A = Pixel >> 24;
  uint32_t R = 0;
  // Only the three colour bytes are built, so the result keeps a zero top byte like Screen's
  // values and can be compared with them directly.
  for (int Shift = 0; Shift < 24; Shift += 8) {
    const uint32_t S = (Pixel >> Shift) & 0xFF;
    const uint32_t D = (U >> Shift) & 0xFF;
    R |= (S + ((255 - A) * D + 127) / 255) << Shift;
  }
  return R;
}

// Records where a drag would start instead of starting one.
class TRecordingSyntaxButton : public TSyntaxButton {
public:
  // Counts calls to StartDrag and keeps the arguments of the last one, so a test can check whether
  // a press became a drag, how often, and where.
  int Drags = 0;
  TPoint DragPoint, DragHotSpot;

protected:
  // Overriding this keeps the real drag service out of the tests that only check when the button
  // decides to drag.
  void StartDrag(TPoint ScreenPoint, TPoint HotSpot) override {
    ++Drags;
    DragPoint = ScreenPoint;
    DragHotSpot = HotSpot;
  }
};

} // namespace

class IconsButtonTest : public WidgetTest {
protected:
  // The picture is 10 x 10 with (0, 0) fully transparent. Tests can then tell the icon's
  // transparent corner, which must show the face, from its opaque body.
  void SetUp() override {
    WidgetTest::SetUp();
    TPixels Picture;
    // Transparent corner, opaque middle: 10 x 10, drawn at 14 in 40 x 40.
    FillPicture(Picture, 10, 10, PackPixel(200, 30, 60, 255));
    Picture.SetPixel(0, 0, PackPixel(0, 0, 0, 0));
    Set.SetPicture(Picture);
  }
  // The buttons are given this set's address, so it must outlive every button added in a test.
  TIcons Set;
};

TEST_F(IconsButtonTest, PaintsFrameFaceAndIconByTheStateTable) {
  const TColor Face = clBtnFace;
  const TColor W = clWindow;
  const TColor WT = clWindowText;
  const TColor H = clHighlight;
  // Away leaves the mouse at (300, 250), outside the button. Hover puts it at (40, 40), the middle
  // of the button at (20, 20) sized 40 x 40. HoverPress presses there, and PressAway presses there
  // and then moves off.
  enum TMouse { Away, Hover, HoverPress, PressAway };
  struct TCase {
    const char* Name;
    bool Enabled, Selected;
    TMouse Mouse;
    TColor Outer, Inner, Fill, Text;
    // A pointer to the TIcons member holding the variant the state should draw; it is dereferenced
    // on the set below.
    const std::unique_ptr<TSystemPixels> TIcons::*Icon;
    // 1 where the state draws the icon pressed in, one pixel right and down.
    int32_t Offset;
  };
  const TCase Cases[] = {
      {"selected, hovered", true, true, Hover, Blend(W, H, 192), H, W, WT, &TIcons::Full, 1},
      {"selected", true, true, Away, Blend(W, H, 128), Blend(W, H, 192), W, WT, &TIcons::Full, 1},
      {"idle", true, false, Away, Blend(Face, WT, 8), Blend(Face, W, 32), Blend(Face, W, 32),
       Blend(Face, WT, 128), &TIcons::Muted, 0},
      {"pressed, mouse moved off", true, false, PressAway, Blend(Face, WT, 8), Blend(Face, W, 32),
       Blend(Face, W, 32), Blend(Face, WT, 128), &TIcons::Muted, 0},
      {"hovered and pressed", true, false, HoverPress, Blend(W, H, 128), W, W, WT, &TIcons::Full, 1},
      {"hovered", true, false, Hover, Blend(W, H, 64), W, W, WT, &TIcons::Highlighted, 0},
      {"disabled, selected", false, true, Away, Blend(Face, WT, 64), Blend(Face, WT, 64), W,
       Blend(Face, WT, 64), &TIcons::DisabledOnWindow, 0},
      {"disabled", false, false, Away, Blend(Face, WT, 8), Blend(Face, W, 32), Blend(Face, W, 32),
       Blend(Face, WT, 64), &TIcons::Disabled, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* B = Add<TIconsButton>(Bounds(20, 20, 40, 40));
    B->SetIcons(&Set);
    B->SetEnabled(C.Enabled);
    B->SetSelected(C.Selected);
    // The hover cases move in before pressing, so the button sees the mouse enter before the
    // press.
    Backend->MoveMouse(C.Mouse == Away ? TPoint{300, 250} : TPoint{40, 40});
    if (C.Mouse == HoverPress || C.Mouse == PressAway)
      Backend->Press({40, 40});
    if (C.Mouse == PressAway)
      Backend->MoveMouse({300, 250});
    Pump();
    WS().Flush();
    // Only a mouse that ends over the button counts as hovering; PressAway still holds the press,
    // but the pointer is outside.
    ASSERT_EQ(B->Hovered(), C.Mouse == Hover || C.Mouse == HoverPress);
    // (20, 40) is the button's leftmost column at mid-height, and (21, 40) is one pixel inside it.
    EXPECT_EQ(WS().ScreenPixel(20, 40), Screen(C.Outer)) << "outer frame";
    EXPECT_EQ(WS().ScreenPixel(21, 40), Screen(C.Inner)) << "inner frame or face";
    EXPECT_EQ(WS().ScreenPixel(25, 25), Screen(C.Fill)) << "face";
    const TSystemPixels* Icon = (Set.*C.Icon).get();
    // 14 is (40 - 10 - 1) / 2, the centring offset for a 10-pixel icon in a 40-pixel button.
    const int32_t I = 20 + 14 + C.Offset; // the icon's corner on the screen
    EXPECT_EQ(WS().ScreenPixel(I + 5, I + 5), Over(Icon->Pixel(5, 5), C.Fill)) << "icon variant";
    EXPECT_EQ(WS().ScreenPixel(I, I), Screen(C.Fill)) << "the icon's transparent corner";
    // Pixel (9, 9) is the icon's far corner, so a wrong pressed-in offset shows here.
    EXPECT_EQ(WS().ScreenPixel(I + 9, I + 9), Over(Icon->Pixel(9, 9), C.Fill)) << "icon offset";
    EXPECT_EQ(ColorAlpha(B->Look().Text, 0), ColorAlpha(C.Text, 0)) << "caption colour";
    // The held button is released and the controls are destroyed, with a pump after each step.
    // This way the next case starts with no press, no capture and no old button.
    if (C.Mouse == HoverPress || C.Mouse == PressAway)
      Backend->Release({300, 250});
    Pump();
    Controls.clear();
    Pump();
  }
}

TEST_F(IconsButtonTest, SelectingAndChangingIconsRepaintOnlyOnChange) {
  auto* B = Add<TIconsButton>(Bounds(20, 20, 40, 40));
  Backend->MoveMouse({300, 250});
  Pump();
  WS().Flush();
  // The outer frame colour of the idle button, kept to check that deselecting restores it exactly.
  const uint32_t Idle = WS().ScreenPixel(20, 40);
  B->SetSelected(true);
  WS().Flush();
  EXPECT_NE(WS().ScreenPixel(20, 40), Idle);
  EXPECT_EQ(WS().ScreenPixel(21, 40), Screen(Blend(clWindow, clHighlight, 192)));
  B->SetSelected(false);
  WS().Flush();
  EXPECT_EQ(WS().ScreenPixel(20, 40), Idle);
  // (39, 39) is 20 + 14 + 5, where the icon's pixel (5, 5) would land.
  EXPECT_EQ(WS().ScreenPixel(39, 39), Screen(Blend(clBtnFace, clWindow, 32))) << "no icon yet";
  B->SetIcons(&Set);
  WS().Flush();
  // The idle, unhovered button draws the Muted variant once it has icons.
  EXPECT_EQ(WS().ScreenPixel(39, 39), Over(Set.Muted->Pixel(5, 5), Blend(clBtnFace, clWindow, 32)));
}

TEST_F(IconsButtonTest, TwoQuickClicksAreTwoClicksAndARightClickClicksToo) {
  auto* B = Add<TIconsButton>(Bounds(20, 20, 40, 40));
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  // Two clicks in the same place in quick succession must not merge into one double click, and the
  // right button also fires OnClick, so the count is 3.
  Click({30, 30});
  Click({30, 30});
  Click({30, 30}, mbRight);
  EXPECT_EQ(Clicks, 3);
}

TEST(IconPlacementTest, IconAndCaptionCells) {
  TPixels Icon;
  // The icon is 20 x 16: in a 32 x 32 cell, (32 - 20 - 1) / 2 = 5 and (32 - 16 - 1) / 2 = 7.
  FillPicture(Icon, 20, 16, PackPixel(1, 2, 3, 255));
  struct TCase {
    const char* Name;
    int32_t W, H, Offset;
    bool WithIcon;
    const char* Caption;
    TPoint IconAt, TextAt;
  };
  const TCase Cases[] = {
      // (W - iw - 1) div 2, (H - ih - 1) div 2
      {"icon only", 32, 32, 0, true, "", {5, 7}, {}},
      {"icon only, pressed in", 32, 32, 1, true, "", {6, 8}, {}},
      // (W - tw - 1) div 2, (H - th + 1) div 2; "Znovu" is 35 wide here
      {"caption only", 96, 32, 0, false, "Znovu", {}, {30, 9}},
      // f = max(20, 32) + 16 = 48
      {"both", 96, 32, 0, true, "Znovu", {13, 8}, {48, 9}},
      {"both, pressed in", 96, 32, 1, true, "Znovu", {14, 9}, {49, 9 + 1}},
      // 48 + 35 > 70: f = max(20, 70 - 35) = 35
      {"both, narrow", 70, 32, 0, true, "Znovu", {7, 8}, {35, 9}},
      // 48 + 70 > 80: f = max(20, 80 - 70) = 20
      {"both, very narrow", 80, 32, 0, true, "Prepnúť", {0, 8}, {20, 9}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TRecordingCanvas R;
    // A null icon selects the caption-only layout; an empty caption selects the icon-only one.
    TIconsButton::DrawIconAndCaption(R, C.W, C.H, C.Offset, C.WithIcon ? &Icon : nullptr, C.Caption);
    if (C.WithIcon) {
      ASSERT_EQ(R.Images.size(), 1u);
      EXPECT_EQ(R.Images[0].Left, C.IconAt.X);
      EXPECT_EQ(R.Images[0].Top, C.IconAt.Y);
      EXPECT_EQ(R.Images[0].Width(), 20);
    } else {
      EXPECT_TRUE(R.Images.empty());
    }
    if (*C.Caption != 0) {
      ASSERT_EQ(R.Texts.size(), 1u);
      EXPECT_EQ(R.Texts[0].X, C.TextAt.X);
      EXPECT_EQ(R.Texts[0].Y, C.TextAt.Y);
    } else {
      EXPECT_TRUE(R.Texts.empty());
    }
  }
}

using ToolButtonTest = IconsButtonTest;

TEST_F(ToolButtonTest, CaptionWidensTheButtonByTheIconAllowance) {
  TIcons Wide;
  TPixels P32;
  FillPicture(P32, 32, 32, PackPixel(0, 0, 0, 255));
  Wide.SetPicture(P32);
  TIcons None;
  // Expected widths are built from the measured caption widths, so they hold for any font metrics.
  const int32_t Open = TextExtent("Otvoriť", WidgetFont).Width();
  const int32_t Long = TextExtent("Prepnúť na voľnú tvorbu", WidgetFont).Width();
  ASSERT_GT(Open, 0);
  int Clicks = 0;
  struct TCase {
    const char* Name;
    int32_t Asked;
    TIcons* Icons;
    const char* Caption;
    int32_t Expected;
  };
  // 32 + 8 + 16 = 56 is added to the caption. In the 10-pixel case the 32 still appears, so the
  // icon allowance follows the button's 32-pixel height rather than the icon's width. An empty or
  // missing set leaves only 8 + 16.
  const TCase Cases[] = {
      {"caption and 32-pixel icon", 60, &Wide, "Otvoriť", Open + 32 + 8 + 16},
      {"caption and 10-pixel icon: the height counts", 60, &Set, "Otvoriť", Open + 32 + 8 + 16},
      {"caption, empty set", 20, &None, "Otvoriť", Open + 8 + 16},
      {"caption, no set", 20, nullptr, "Otvoriť", Open + 8 + 16},
      {"a larger width stays", 400, &Wide, "Otvoriť", 400},
      {"no caption", 32, &Wide, "", 32},
      {"long caption", 192, &Wide, "Prepnúť na voľnú tvorbu", std::max(192, Long + 56)},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The arguments are parent, left, top, width, height, click handler, icons, hint, caption and
    // anchors, as the checks below confirm.
    auto B = CreateToolButton(
        Form.get(), 10, 0, C.Asked, 32, [&](TObject*) { ++Clicks; }, C.Icons, "Otvoriť program", C.Caption,
        akTop | akRight);
    EXPECT_EQ(B->Width(), C.Expected);
    EXPECT_EQ(B->Height(), 32);
    EXPECT_EQ(B->Left(), 10);
    EXPECT_EQ(B->Anchors(), akTop | akRight);
    EXPECT_EQ(B->Caption(), C.Caption);
    EXPECT_EQ(B->Hint(), "Otvoriť program");
    EXPECT_EQ(B->Icons(), C.Icons);
    EXPECT_EQ(B->Parent(), Form.get());
  }
  auto B = CreateToolButton(
      Form.get(), 0, 0, 96, 32, [&](TObject*) { ++Clicks; }, &Wide, "", "Otvoriť", akTop);
  // The button must be visible before the fixture's Click can reach it.
  B->SetVisible(true);
  Clicks = 0;
  Click({20, 10});
  EXPECT_EQ(Clicks, 1);
  // A caption of "Otvoriť" needs at least Open + 56 even though 96 was asked.
  EXPECT_GE(B->Width(), Open + 56);
}

class SyntaxButtonTest : public IconsButtonTest {
protected:
  TRecordingSyntaxButton* MakeButton() {
    // Placed at (40, 40), so a client point is the screen point minus 40 on each axis.
    auto* B = Add<TRecordingSyntaxButton>(Bounds(40, 40, 32, 32));
    auto Proto = std::make_unique<TEraseCommand>();
    // The prototype is measured before it is handed over.
    Proto->MeasureTree();
    B->SetPrototype(std::move(Proto));
    B->OnClick = [this](TObject*) { ++Clicks; };
    return B;
  }
  int Clicks = 0;
};

TEST_F(SyntaxButtonTest, ShortMovesClickAndTheDragDistanceStartsOneDrag) {
  // The drag threshold comes from the system metric, and the cases are built from it.
  const int32_t D = GetSystemMetrics(SM_CXDRAG);
  ASSERT_GT(D, 1);
  struct TCase {
    const char* Name;
    TPoint Move;
    bool Drags;
  };
  // (-(D - 1), D - 1) does not drag although its length exceeds D - 1, so the threshold is checked
  // on each axis separately.
  const TCase Cases[] = {
      {"no move", {0, 0}, false},
      {"just short across", {D - 1, 0}, false},
      {"just short diagonally", {-(D - 1), D - 1}, false},
      {"the distance across", {D, 0}, true},
      {"the distance up", {0, -D}, true},
      {"far", {-8, 7}, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* B = MakeButton();
    Clicks = 0;
    int Executes = 0;
    B->OnExecute = [&](TObject*) { ++Executes; };
    const TPoint Start{50, 52};
    const TPoint End{Start.X + C.Move.X, Start.Y + C.Move.Y};
    Backend->MoveMouse(Start);
    Backend->Press(Start);
    Backend->MoveMouse(End);
    Pump();
    EXPECT_EQ(B->Drags, C.Drags ? 1 : 0);
    EXPECT_EQ(B->Dragging(), C.Drags);
    if (C.Drags) {
      EXPECT_EQ(B->DragPoint, End);
      // From the start (50, 52) moved by D across, the hot spot is End minus the button's origin
      // (40, 40).
      EXPECT_EQ(B->DragHotSpot, (TPoint{End.X - 40, End.Y - 40})) << "the mouse inside the button";
    }
    Backend->Release(End);
    Pump();
    EXPECT_EQ(B->Drags, C.Drags ? 1 : 0) << "one drag per press";
    if (!C.Drags) {
      EXPECT_EQ(Clicks, 1) << "a short move is a click";
    }
    // OnExecute fires on the press and again on the release, but a drag takes the release away.
    EXPECT_EQ(Executes, C.Drags ? 1 : 2) << "at the press, and at the release unless it dragged";
    Controls.clear();
    Pump();
  }
}

TEST_F(SyntaxButtonTest, RefusedDragsAndEmptyButtonsStayClicks) {
  auto* B = MakeButton();
  int Asked = 0;
  // Returning false refuses every drag; the button asks again on each later move.
  B->OnCanDrag = [&](TObject* Sender) {
    EXPECT_EQ(Sender, B);
    ++Asked;
    return false;
  };
  Backend->MoveMouse({50, 50});
  Backend->Press({50, 50});
  Backend->MoveMouse({60, 50});
  Backend->MoveMouse({70, 50});
  Backend->MoveMouse({55, 50});
  Backend->Release({55, 50});
  Pump();
  EXPECT_EQ(B->Drags, 0);
  EXPECT_GE(Asked, 2) << "asked again on each move";
  EXPECT_EQ(Clicks, 1) << "the release on the button still clicks";

  B->OnCanDrag = nullptr;
  // An empty button has nothing to drag, so moving 15 pixels still ends in a click.
  B->SetPrototype(nullptr);
  EXPECT_EQ(B->Prototype(), nullptr);
  Clicks = 0;
  Backend->MoveMouse({50, 50});
  Backend->Press({50, 50});
  Backend->MoveMouse({65, 50});
  Backend->MoveMouse({55, 50});
  Backend->Release({55, 50});
  Pump();
  EXPECT_EQ(B->Drags, 0) << "nothing to drag";
  EXPECT_EQ(Clicks, 1);
}

TEST_F(SyntaxButtonTest, PrototypeIsPlacedAtTheOriginAtItsOwnSize) {
  auto* B = Add<TSyntaxButton>(Bounds(0, 0, 32, 32));
  auto Repeat = std::make_unique<TRepeatCommand>(std::make_unique<TConstParameter>(1));
  Repeat->MeasureTree();
  // Moved away from the origin first, so the check below shows that SetPrototype puts it back at
  // (0, 0).
  Repeat->SetBounds(50, 60, Repeat->Width(), Repeat->Height()); // placed elsewhere before
  TSyntax* Raw = Repeat.get();
  B->SetPrototype(std::move(Repeat));
  EXPECT_EQ(B->Prototype(), Raw);
  EXPECT_EQ(Raw->Left(), 0);
  EXPECT_EQ(Raw->Top(), 0);
  // 205 x 67 is the measured size of a repeat with the constant 1, and placing it must not change
  // this size.
  EXPECT_EQ(Raw->Width(), 205);
  EXPECT_EQ(Raw->Height(), 67);
  B->SetPrototype(TSyntaxPtr(Raw)); // the same node again: kept, not freed
  EXPECT_EQ(B->Prototype(), Raw);
  EXPECT_EQ(Raw->Width(), 205);

  // The node passed here is unmeasured, so its width of 205 shows that CreateCommandButton
  // measures it.
  auto Made = CreateCommandButton(Form.get(), "Opakuj", &Set,
                                  std::make_unique<TRepeatCommand>(std::make_unique<TConstParameter>(1)),
                                  nullptr, [](TObject*) { return true; });
  EXPECT_EQ(Made->BoundsRect(), (TRect{0, 0, 32, 32}));
  EXPECT_EQ(Made->Hint(), "Opakuj");
  EXPECT_EQ(Made->Icons(), &Set);
  ASSERT_NE(Made->Prototype(), nullptr);
  EXPECT_EQ(Made->Prototype()->Width(), 205) << "measured by the recipe";
  EXPECT_TRUE(Made->OnCanDrag);
}

TEST_F(SyntaxButtonTest, ADragOfThePrototypeTakesThePressAndNoClickFollows) {
  // This test uses the real drag service with global hooks; both hooks are cleared and the service
  // is ended at the end of the test.
  InitDragging();
  std::vector<TDrag*> Begun;
  std::vector<bool> Ends;
  OnDragBegin = [&](TDrag* D) { Begun.push_back(D); };
  OnDragEnd = [&](TDrag*, TPoint, bool Accepted, TWinControl*) { Ends.push_back(Accepted); };
  auto* B = Add<TSyntaxButton>(Bounds(40, 40, 32, 32));
  auto Proto = std::make_unique<TRTCommand>(std::make_unique<TConstParameter>(2));
  Proto->MeasureTree();
  TSyntax* Raw = Proto.get();
  B->SetPrototype(std::move(Proto));
  B->OnClick = [this](TObject*) { ++Clicks; };
  Backend->MoveMouse({45, 50});
  Backend->Press({45, 50});
  Backend->MoveMouse({60, 55});
  Pump();
  ASSERT_EQ(Begun.size(), 1u);
  auto* Drag = dynamic_cast<TSyntaxDrag*>(Begun[0]);
  ASSERT_NE(Drag, nullptr);
  EXPECT_EQ(Drag->Syntax(), Raw) << "the prototype itself; the receiver copies it";
  EXPECT_EQ(Drag->Width(), Raw->Width());
  // The hot spot (20, 15) is the move point (60, 55) minus the button origin (40, 40), not the
  // press point, so the drag starts where the threshold was passed.
  EXPECT_EQ(Drag->HotSpotX(), 20);
  EXPECT_EQ(Drag->HotSpotY(), 15);
  EXPECT_FALSE(B->Pressed()) << "the drag took the press";
  Backend->MoveMouse({300, 200});
  Backend->Release({300, 200});
  Pump();
  EXPECT_EQ(Ends, std::vector<bool>{true});
  EXPECT_EQ(Clicks, 0);
  int Executes = 0;
  B->OnExecute = [&](TObject*) { ++Executes; };
  Backend->MoveMouse({50, 50});
  // 400 ms would be long enough for a held press to repeat, so zero executes shows that the press
  // really ended.
  RunFor(400);
  EXPECT_FALSE(B->Pressed());
  EXPECT_EQ(Executes, 0) << "no press left to repeat";
  EXPECT_EQ(B->Prototype(), Raw) << "the button keeps its prototype";
  OnDragBegin = nullptr;
  OnDragEnd = nullptr;
  DoneDragging();
}

} // namespace kreslio
