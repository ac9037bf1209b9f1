#pragma once

// A top-level widget that pops up beside an anchor, runs its own modal loop
// while visible, never takes activation from the main window, and closes on
// Esc, on a click outside, when the application is deactivated, or when one
// of its own controls closes it.

#include "platform/windows/ModalLoop.h"
#include "widgets/Widget.h"

namespace kreslio {

class TPopupWidget : public TWidget {
public:
  TPopupWidget();
  ~TPopupWidget() override;

  // Shows the popup with its top-left at the screen point (X, Y), moved to
  // stay on the desktop without covering Exclude (in Owner's client
  // coordinates, or screen coordinates without an owner), and returns when
  // it has closed.
  void Popup(int32_t X, int32_t Y, TControl* Owner, const TRect& Exclude);
  void ClosePopup();
  bool Popping() const { return FPopping; }
  int32_t BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int32_t N);

  void WndProc(TMessage& Message) override;

  // Where Popup places a D-sized popup at (X, Y) beside the screen rectangle
  // Exclude inside Desktop.
  static TRect PlacePopup(int32_t X, int32_t Y, TSize Size, const TRect& Exclude, const TRect& Desktop);

protected:
  void CreateParams(TCreateParams& Params) override;
  void GetFrameMargins(TRect& Margins) const override;
  void PaintFrame(int32_t Width, int32_t Height) override;
  void DialogKey(TMessage& Message) override;
  // One message of the modal loop; true when it was consumed.
  bool LoopMessage(TMsg& Msg, TControl* Owner, const TRect& Exclude);
  bool Inside(HWND H);

  int32_t FBorderWidth = 2;
  bool FPopping = false;
  TModalLoop FLoop;
};

} // namespace kreslio
