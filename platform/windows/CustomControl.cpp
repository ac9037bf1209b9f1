/*
 * Paints the base window, then sets the canvas font and brush colour, and exposes the canvas
 * through FCanvas only while Paint runs.
 */
#include "platform/windows/CustomControl.h"

#include "platform/windows/ScopedValue.h"

namespace kreslio {

void TCustomControl::PaintWindow(TCanvas& Canvas, const TRect& Update) {
  TWinControl::PaintWindow(Canvas, Update);
  TScopedValue<TCanvas*> Painting(FCanvas, &Canvas);
  Canvas.Font = Font();
  Canvas.Brush.Color = Color();
  Paint();
}

} // namespace kreslio
