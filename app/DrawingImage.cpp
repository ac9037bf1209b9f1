/*
 * Keeps whether the drawing's image shows the keyboard's focus frame, repainting only on a change,
 * and draws the frame over the painted picture.
 */
#include "app/DrawingImage.h"

#include "editor/FocusFrame.h"

namespace kreslio {

void TDrawingImage::SetFocusMark(bool On) {
  if (On == FFocusMark)
    return;
  FFocusMark = On;
  Invalidate();
}

void TDrawingImage::Paint() {
  TImage::Paint();
  if (FFocusMark)
    PaintFocusFrame(*Canvas(), ClientRect());
}

} // namespace kreslio
