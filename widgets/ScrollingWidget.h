#pragma once

// A widget whose content is larger than its window: its own scroll state for
// a horizontal and a vertical bar shown through the window's drawn bars,
// scrolling by the bars, by calls and by panning with the middle button, and
// an optional sunken frame.

#include <memory>

#include "widgets/ScrollingWidgetScrollBar.h"
#include "widgets/Widget.h"

namespace kreslio {

class TScrollingWidget : public TWidget {
public:
  TScrollingWidget();
  ~TScrollingWidget() override;

  TScrollingWidgetScrollBar& HorzBar() { return *FHorzBar; }
  TScrollingWidgetScrollBar& VertBar() { return *FVertBar; }
  bool Border() const { return FBorder; }
  void SetBorder(bool On);
  bool Panning() const { return FPanning; }

  void ScrollBy(int32_t DX, int32_t DY);
  // The offsets just changed by (DX, DY); positive: content moved left or up.
  virtual void ScrollContent(int32_t DX, int32_t DY);
  void StartPan(int32_t X, int32_t Y);
  void StopPan();

  void WndProc(TMessage& Message) override;

protected:
  void GetFrameMargins(TRect& Margins) const override;
  void CreateWnd() override;
  void NCPaintScrolling(TMessage& Message);

  bool FBorder = false;
  bool FPanning = false;
  int32_t FPanX = 0;
  int32_t FPanY = 0;
  TCursor FSavedCursor = crDefault;
  std::unique_ptr<TScrollingWidgetScrollBar> FHorzBar;
  std::unique_ptr<TScrollingWidgetScrollBar> FVertBar;
};

} // namespace kreslio
