/*
 * Paints a bitmap stretched, centred or at the top-left, after OnBeforePaint lets its owner
 * refresh it.
 */
#include "platform/windows/Image.h"

namespace kreslio {

TImage::TImage() {
  SetBounds(0, 0, 105, 105);
  FControlStyle |= csOpaque;
}

void TImage::Paint() {
  if (OnBeforePaint)
    OnBeforePaint(this);
  TCanvas& C = *Canvas();
  if (FPicture.Width() == 0 || FPicture.Height() == 0)
    return;
  if (Stretch) {
    C.StretchDraw(ClientRect(), FPicture);
    return;
  }
  // A picture larger than the control is centred at a negative offset, so it is cropped on both
  // sides.
  int32_t X = Center ? (Width() - FPicture.Width()) / 2 : 0;
  int32_t Y = Center ? (Height() - FPicture.Height()) / 2 : 0;
  C.Draw(X, Y, FPicture);
}

} // namespace kreslio
