#pragma once

// The tooltip window: topmost, never activated, transparent to the mouse.

#include "platform/graphics/Bitmap.h"
#include "platform/windows/CustomControl.h"

namespace kreslio {

class THintWindow : public TCustomControl {
public:
  THintWindow();
  // Shows Text with the window's top-left at the screen point, kept on screen.
  void ActivateHint(TPoint At, const std::string& Text);
  void ReleaseHandle() { SetVisible(false); }

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
};

} // namespace kreslio
