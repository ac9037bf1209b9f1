#pragma once

// Widgets: controls with a window of their own. They remember which of their
// descendants held the focus, navigate with Tab and the arrow keys when they
// are not inside another widget, may have a non-client frame given by
// margins, and route the mouse wheel to the gadget under the mouse.

#include "platform/windows/CustomControl.h"

namespace kreslio {

class TWidget : public TCustomControl {
public:
  TWidget();
  ~TWidget() override;

  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void MouseRepeat() {}

  bool ContainsFocus() const;
  bool ChildHasFocus() const;
  TWinControl* DeepestLastFocused() const;
  TWinControl* LastFocused() const { return FLastFocused; }
  void SetLastFocused(TWinControl* C) { FLastFocused = C; }
  bool HadInnerFocus() const { return FHadInnerFocus; }
  void RestoreFocus();
  bool CanFocus() const override;
  void SetFocus() override;

  void WndProc(TMessage& Message) override;
  // Inside the frame also before the window exists, so a layout made then
  // does not reach under the frame.
  TRect ClientRect() const override;

protected:
  virtual void DialogKey(TMessage& Message);
  virtual void FocusChanged() {}
  virtual void PaintFrame(int32_t Width, int32_t Height) { (void)Width, (void)Height; }
  // The frame as signed offsets subtracted from the window rectangle, e.g.
  // (-2, -2, 2, 2) for a 2-pixel frame.
  virtual void GetFrameMargins(TRect& Margins) const { Margins = {}; }
  // The framework's wheel handling of the widget itself (CM_MOUSEWHEEL).
  virtual bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos);

  void CreateParams(TCreateParams& Params) override;
  void Notification(TControl* Removed) override;
  // Hover and press tracking of a mouse message (done before any handling).
  void TrackMouseMessage(const TMessage& Message);
  void ChildKey(TMessage& Message);
  bool Navigate(uint16_t Key, TShiftState Shift, LRESULT& Result);
  void MouseWheelMessage(TMessage& Message);
  void NCPaint(TMessage& Message);
  // Handlers of WndProc; those answering bool answer true when the message
  // is done.
  void WMNCCalcSize(TMessage& Message);
  bool WMNCHitTest(TMessage& Message);
  void WMGetMinMaxInfo(TMessage& Message);
  void WMCancelMode();
  bool WMActivate(TMessage& Message);
  void CMVisibleChanged(TMessage& Message);

  TWinControl* FLastFocused = nullptr;
  bool FHadInnerFocus = false;
};

} // namespace kreslio
