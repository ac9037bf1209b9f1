#include "platform/windows/GraphicControl.h"

namespace kreslio {

void TGraphicControl::PaintTo(TCanvas& Canvas) {
  FCanvas = &Canvas;
  Canvas.Font = Font();
  Canvas.Brush.Color = Color();
  Canvas.Pen = TPen{};
  Paint();
  FCanvas = nullptr;
}

} // namespace kreslio
