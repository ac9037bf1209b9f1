/*
 * Paints a windowless control on a canvas lent by its parent, reset to the control's font and
 * colour.
 */
#include "platform/windows/GraphicControl.h"

#include "platform/windows/ScopedValue.h"

namespace kreslio {

void TGraphicControl::PaintTo(TCanvas& Canvas) {
  // The scoped value restores FCanvas when Paint returns, so Canvas() is null outside painting.
  TScopedValue<TCanvas*> Painting(FCanvas, &Canvas);
  Canvas.Font = Font();
  Canvas.Brush.Color = Color();
  Canvas.Pen = TPen{};
  Paint();
}

} // namespace kreslio
