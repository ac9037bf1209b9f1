#pragma once

// The splash screen: the embedded picture, centred over the main window, on
// top of it, for about a second.

#include "platform/windows/Form.h"
#include "platform/windows/Image.h"
#include "platform/windows/Timer.h"

namespace kreslio {

class TSplashForm : public TForm {
public:
  // Shows the picture centred in Area (screen coordinates).
  explicit TSplashForm(const TRect& Area);
  TImage Image;
  TTimer Timer1;
  // The splash picture embedded at build; false when the build had none.
  static bool PictureAvailable();

protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
};

} // namespace kreslio
