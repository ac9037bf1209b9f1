#pragma once

// A push button: drawn face and caption, focus frame, Click on a release
// inside it or on Space and Enter.

#include "platform/windows/CustomControl.h"

namespace kreslio {

class TButton : public TCustomControl {
public:
  TButton();
  void WndProc(TMessage& Message) override;
  bool Down() const { return FDown; }
  void Click() override;

  // Enter anywhere on the form clicks the default button, Esc the cancel one.
  bool Default = false;
  bool Cancel = false;
  // Set on the form by a click (modal forms end with it); 0: nothing.
  int32_t ModalResult = 0;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  bool FDown = false;
  bool FTracking = false;
};

} // namespace kreslio
