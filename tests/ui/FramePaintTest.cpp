#include "WidgetFixture.h"
#include "widgets/ScrollingWidget.h"

namespace kreslio {

namespace {

// A widget whose frame painting covers its whole window in red; its client
// paints green only while FillClient is set.
template <class TBase> class TFramed : public TBase {
public:
  bool FillClient = true;

protected:
  void GetFrameMargins(TRect& Margins) const override { Margins = {-3, -3, 3, 3}; }
  void PaintFrame(int32_t Width, int32_t Height) override {
    this->Canvas()->Brush.Color = 0x0000FF;
    this->Canvas()->FillRect({0, 0, Width, Height});
  }
  void Paint() override {
    if (!FillClient)
      return;
    this->Canvas()->Brush.Color = 0x00FF00;
    this->Canvas()->FillRect(this->ClientRect());
  }
};

} // namespace

using FramePaintTest = WidgetTest;

// Frame painting reaches the frame only: never the client area, nor the
// scroll bars painted before it.
TEST_F(FramePaintTest, FramePaintingStaysOutOfTheClientAndTheBars) {
  // Top-level windows, so that nothing else paints under their clients.
  TFramed<TWidget> PlainWidget;
  TFramed<TScrollingWidget> ScrollingWidget;
  auto* Plain = &PlainWidget;
  auto* Scrolling = &ScrollingWidget;
  Plain->SetBounds(0, 0, 100, 60);
  Scrolling->SetBounds(150, 0, 100, 60);
  Scrolling->VertBar().SetParams(0, 400, 50);
  Plain->SetVisible(true);
  Scrolling->SetVisible(true);
  WS().Flush();
  struct {
    const char* Widget;
    TWidget* W;
    TPoint ClientPixel;
  } Cases[] = {{"plain", Plain, {50, 30}}, {"scrolling", Scrolling, {180, 30}}};
  for (auto& C : Cases)
    ASSERT_EQ(WS().ScreenPixel(C.ClientPixel.X, C.ClientPixel.Y), 0x00FF00u) << C.Widget;
  // The bar's strip beside the client: the frame may not cover it.
  uint32_t BarPixel = WS().ScreenPixel(150 + 100 - 3 - 8, 30);
  ASSERT_NE(BarPixel, 0xFF0000u);
  Plain->FillClient = false;
  Scrolling->FillClient = false;
  Plain->Invalidate();
  Scrolling->Invalidate();
  WS().Flush();
  for (auto& C : Cases) {
    EXPECT_EQ(WS().ScreenPixel(C.ClientPixel.X, C.ClientPixel.Y), 0x00FF00u) << C.Widget;
    TRect B = C.W->BoundsRect();
    EXPECT_EQ(WS().ScreenPixel(B.Left + 1, B.Top + 30), 0xFF0000u) << C.Widget << ": the frame itself";
  }
  EXPECT_EQ(WS().ScreenPixel(150 + 100 - 3 - 8, 30), BarPixel);
}

} // namespace kreslio
