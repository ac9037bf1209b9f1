#include "platform/windows/CustomControl.h"

namespace kreslio {

void TCustomControl::PaintWindow(TCanvas& Canvas, const TRect& Update) {
  TWinControl::PaintWindow(Canvas, Update);
  FCanvas = &Canvas;
  Canvas.Font = Font();
  Canvas.Brush.Color = Color();
  Paint();
  FCanvas = nullptr;
}

} // namespace kreslio
