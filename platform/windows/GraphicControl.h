#pragma once

#include "platform/windows/Control.h"

namespace kreslio {

// A control without a window, painted by its parent.
class TGraphicControl : public TControl {
public:
  TCanvas* Canvas() const { return FCanvas; }
  // Called by the parent with the canvas's origin at the control's corner.
  void PaintTo(TCanvas& Canvas);

protected:
  virtual void Paint() {}
  TCanvas* FCanvas = nullptr; // set while painting
};

} // namespace kreslio
