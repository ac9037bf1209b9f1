#pragma once

// Gadgets: windowless controls painted on their parent's window that take
// part in the mouse driver's hover and press tracking.

#include "platform/windows/GraphicControl.h"
#include "platform/windows/WinControl.h"

namespace kreslio {

class TGadget : public TGraphicControl {
public:
  TGadget();
  ~TGadget() override;

  bool Hovered() const { return FHovered; }
  bool Pressed() const { return FPressed; }

  TNotifyEvent OnExecute;
  TNotifyEvent OnRightClick; // published; nothing in the toolkit raises it

  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void MouseRepeat();
  virtual bool MouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint P);
  virtual void Execute();

  void WndProc(TMessage& Message) override;

protected:
  friend class TMouseDriver;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // The caption centred in the client area.
  void PaintCaption();

  bool FHovered = false;
  bool FPressed = false;
};

} // namespace kreslio
