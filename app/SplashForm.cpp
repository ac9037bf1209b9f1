/*
 * Shows the embedded PNG in a topmost window centred over the given area and hides it after one
 * second. Without an embedded picture the window is 1×1. Background erasing is skipped because the
 * image covers the whole client area.
 */
#include "app/SplashForm.h"

#include "app/SplashPicture.h"
#include "platform/graphics/PngCodec.h"
#include "raster/Pixels.h"

namespace kreslio {

bool TSplashForm::PictureAvailable() { return SplashPictureSize > 0; }

TSplashForm::TSplashForm(const TRect& Area) {
  TPixels Picture;
  if (PictureAvailable())
    Picture.Assign(ReadPngMemory(SplashPictureData, SplashPictureSize));
  // Sizes are kept at least 1, so the form and bitmap are never zero-sized. Example: an 800-wide
  // area and a 400-wide picture put the left edge at Area.Left + 200.
  const int32_t W = std::max(1, Picture.Width());
  const int32_t H = std::max(1, Picture.Height());
  SetBounds(Area.Left + (Area.Width() - W) / 2, Area.Top + (Area.Height() - H) / 2, W, H);
  Image.SetParent(this);
  Image.SetAlign(alClient);
  Image.Picture().SetSize(W, H);
  Picture.DrawOn(Image.Picture().Canvas(), {0, 0, W, H});
  // The timer starts when enabled with its handler in place.
  Timer1.SetEnabled(false);
  Timer1.SetInterval(1000);
  Timer1.OnTimer = [this](TObject*) {
    // The handler disables its own timer, so it fires only once.
    Timer1.SetEnabled(false);
    Hide();
  };
  Timer1.SetEnabled(true);
}

void TSplashForm::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.ExStyle |= WS_EX_TOPMOST;
}

void TSplashForm::WndProc(TMessage& M) {
  // The picture covers everything: erasing first would only flicker.
  if (M.Msg == WM_ERASEBKGND) {
    // A non-zero result tells Windows the background is handled.
    M.Result = 1;
    return;
  }
  TForm::WndProc(M);
}

} // namespace kreslio
