/*
 * Tests the scrolling widget's vertical bar: clamping and visibility in SetParams, the scroll
 * codes, middle-button panning, the sunken frame and client rectangle, and clicks and drags on the
 * drawn bar. It also tests two appearance helpers that turn 3D colours onto another background and
 * draw a sunken edge. TContentWidget adds up every delta passed to ScrollContent, so a test can
 * check that each position change also reached the content as a scroll.
 */
#include "WidgetFixture.h"
#include "platform/graphics/Bitmap.h"
#include "widgets/Appearance.h"
#include "widgets/ScrollingWidget.h"

namespace kreslio {

namespace {

// DX and DY start at zero and sum every offset since construction; the base call keeps the real
// scrolling behaviour.
class TContentWidget : public TScrollingWidget {
public:
  int32_t DX = 0, DY = 0;
  void ScrollContent(int32_t X, int32_t Y) override {
    DX += X;
    DY += Y;
    TScrollingWidget::ScrollContent(X, Y);
  }
};

} // namespace

using ScrollingTest = WidgetTest;

TEST_F(ScrollingTest, SetParamsClampsAndShowsTheBarOnlyWhenNeeded) {
  TContentWidget W;
  auto& Bar = W.VertBar();
  // With page 100 equal to range 100 there is nothing to scroll, so position 50 falls to 0 and the
  // bar stays hidden.
  Bar.SetParams(50, 100, 100);
  EXPECT_EQ(Bar.Position(), 0);
  EXPECT_FALSE(Bar.Visible());
  // Page 60 leaves a highest position of 100 - 60 = 40, so 50 is clamped to 40.
  Bar.SetParams(50, 100, 60);
  EXPECT_EQ(Bar.Position(), 40);
  EXPECT_TRUE(Bar.Visible());
  // A negative range and a negative page both become 0, and the position follows them to 0.
  Bar.SetParams(10, -5, -1);
  EXPECT_EQ(Bar.Range(), 0);
  EXPECT_EQ(Bar.Page(), 0);
  EXPECT_EQ(Bar.Position(), 0);
}

TEST_F(ScrollingTest, ScrollCodesMoveByTheirAmounts) {
  struct {
    int32_t Page, Code, From, To;
  } Cases[] = {
      {5, SB_PAGEDOWN, 0, 4}, {1, SB_PAGEDOWN, 0, 1},  {50, SB_PAGEUP, 50, 5}, {50, SB_LINEDOWN, 0, 32},
      {50, SB_LINEUP, 10, 0}, {50, SB_BOTTOM, 0, 150}, {50, SB_TOP, 70, 0},    {50, SB_ENDSCROLL, 70, 70},
  };
  for (auto& C : Cases) {
    // A fresh widget for each case keeps DY at zero before the code is handled.
    TContentWidget W;
    W.VertBar().SetParams(C.From, 200, C.Page);
    W.VertBar().HandleScrollCode(C.Code);
    EXPECT_EQ(W.VertBar().Position(), C.To) << "code " << C.Code << " page " << C.Page;
    EXPECT_EQ(W.DY, C.To - C.From);
  }
}

TEST_F(ScrollingTest, MiddleButtonPanningMakesTheContentFollowTheHand) {
  auto* W = Add<TContentWidget>(Bounds(0, 0, 200, 100));
  W->SetBorder(true);
  W->VertBar().SetParams(50, 400, 96);
  // Page 96 is smaller than range 400, so the window system must show the bar before panning is
  // tried.
  ASSERT_TRUE(WS().ScrollBarVisible(W->Handle(), SB_VERT));
  Backend->MoveMouse({50, 50});
  Backend->Press({50, 50}, mbMiddle);
  Pump();
  EXPECT_TRUE(W->Panning());
  EXPECT_EQ(WS().GetCapture(), W->Handle());
  EXPECT_EQ(W->Cursor(), 1) << "the panning cursor";
  Backend->MoveMouse({50, 60});
  Pump();
  // The 10 pixel drag took the position from 50 to 40, one unit per pixel here.
  EXPECT_EQ(W->VertBar().Position(), 40) << "dragging down reveals content higher up";
  Backend->Release({50, 60}, mbMiddle);
  Pump();
  EXPECT_FALSE(W->Panning());
  EXPECT_EQ(WS().GetCapture(), 0u);
  EXPECT_EQ(W->Cursor(), crDefault);
}

TEST_F(ScrollingTest, FrameIsASunkenEdgeAroundTheClientAndTheBar) {
  auto* W = Add<TContentWidget>(Bounds(0, 0, 200, 100));
  W->SetColor(clWindow);
  W->SetBorder(true);
  W->VertBar().SetParams(0, 400, 96);
  // Flush paints and composes the frame so ScreenPixel reads drawn pixels.
  WS().Flush();
  // Client width is 200 less 2 + 2 for the edges and 17 for the bar, which gives 179; height is
  // 100 - 4 = 96.
  EXPECT_EQ(WS().GetClientRect(W->Handle()), (TRect{0, 0, 200 - 4 - 17, 96}));
  EXPECT_EQ(WS().ScreenPixel(0, 50), 0xA0A0A0u) << "shadow on the left";
  EXPECT_EQ(WS().ScreenPixel(199, 50), 0xFFFFFFu) << "highlight on the right";
  EXPECT_EQ(WS().ScreenPixel(1, 50), 0x696969u) << "dark shadow inside";
}

TEST_F(ScrollingTest, TheClientLiesInsideTheFrameAlsoBeforeTheWindowExists) {
  TContentWidget W;
  W.SetBorder(true);
  W.SetBounds(0, 0, 200, 100);
  ASSERT_FALSE(W.HandleAllocated());
  // Each 2 pixel edge is taken off before any window exists: 200x100 gives 196x96.
  EXPECT_EQ(W.ClientRect(), (TRect{0, 0, 196, 96}));
  W.SetBounds(0, 0, 3, 3);
  // A 3x3 window would leave -1 after the edges, so the client size is held at zero.
  EXPECT_EQ(W.ClientRect(), (TRect{0, 0, 0, 0}));
}

TEST_F(ScrollingTest, DrawnBarScrollsByArrowAndThumb) {
  auto* W = Add<TContentWidget>(Bounds(0, 0, 200, 100));
  W->SetBorder(true);
  W->VertBar().SetParams(0, 400, 96);
  // The bar: x 181..198, y 2..98; the down arrow is its last 17 pixels.
  Click({190, 90});
  // One click on the down arrow moves 32, the same step SB_LINEDOWN gave in the codes test.
  EXPECT_EQ(W->VertBar().Position(), 32);
  EXPECT_EQ(WS().GetCapture(), 0u) << "the bar's own loop released the capture";
  // Drag the thumb half of its free travel down.
  int32_t Before = W->VertBar().Position();
  Backend->MoveMouse({190, 28});
  // Press, drag and release are all queued before one Pump; the bar's own loop consumes them.
  Backend->Press({190, 28});
  Backend->MoveMouse({190, 52});
  Backend->Release({190, 52});
  Pump();
  EXPECT_GT(W->VertBar().Position(), Before + 100);
  // Because range 400 and page 96 cap the position at 304, a drag inside the track must stop below
  // it.
  EXPECT_LT(W->VertBar().Position(), 304);
  // The position started at 0, so DY equals it only if every step was reported.
  EXPECT_EQ(W->DY, W->VertBar().Position()) << "every change reached ScrollContent";
}

TEST(AppearanceTest, RelativeColorCarriesA3DColourOntoAnotherBackground) {
  // A shadow over its own face keeps its RGB, and the face maps to the new background itself.
  EXPECT_EQ(RelativeColor(clBtnShadow, clBtnFace), ColorToRGB(clBtnShadow));
  EXPECT_EQ(RelativeColor(clBtnFace, clWhite), clWhite);
  // Face 240, shadow 160 over white: 255 - 255 * 80 div 240 = 170.
  EXPECT_EQ(RelativeColor(clBtnShadow, clWhite), 0xAAAAAA);
  // Highlight 255 over 100: 100 + 15 * 155 div 15 = 255.
  EXPECT_EQ(RelativeColor(clBtnHighlight, 0x646464), 0xFFFFFF);
}

// Draws one sunken edge on a bitmap just big enough for both rings.
TEST(AppearanceTest, SunkenEdgeOnAFourPixelSquare) {
  TBitmap B(4, 4);
  DrawSunkenEdge(B.Canvas(), {0, 0, 4, 4}, clBtnFace);
  TColor S = ColorToRGB(clBtnShadow), H = ColorToRGB(clBtnHighlight), D = ColorToRGB(cl3DDkShadow),
         L = ColorToRGB(cl3DLight);
  // Outer ring: shadow on top and left, highlight on bottom and right, with highlight at both far
  // corners. Inner ring: dark shadow only at the top-left, and the light colour elsewhere,
  // including (2,2).
  const TColor Want[4][4] = {{S, S, S, H}, {S, D, L, H}, {S, L, L, H}, {H, H, H, H}};
  for (int Y = 0; Y < 4; ++Y)
    for (int X = 0; X < 4; ++X)
      EXPECT_EQ(B.Pixel(X, Y), Want[Y][X]) << X << "," << Y;
  // The brush holds cl3DLight itself, not its ColorToRGB value.
  EXPECT_EQ(B.Canvas().Brush.Color, cl3DLight) << "the brush keeps the last colour";
}

} // namespace kreslio
