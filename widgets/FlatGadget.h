#pragma once

#include "widgets/Gadget.h"

namespace kreslio {

// The flat look: a rectangle whose frame shows hover and press.
class TFlatGadget : public TGadget {
public:
  void MouseEnter() override;
  void MouseLeave() override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
};

} // namespace kreslio
