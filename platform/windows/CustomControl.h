#pragma once

#include "platform/windows/WinControl.h"

namespace kreslio {

// A windowed control that paints itself through Paint on its Canvas.
class TCustomControl : public TWinControl {
public:
  TCanvas* Canvas() const { return FCanvas; }

protected:
  virtual void Paint() {}
  void PaintWindow(TCanvas& Canvas, const TRect& Update) override;
  TCanvas* FCanvas = nullptr; // set while painting
};

} // namespace kreslio
