#pragma once

// An image control: a windowless control that shows a 24-bit picture and
// reports mouse events.

#include "platform/graphics/Bitmap.h"
#include "platform/windows/GraphicControl.h"
#include "platform/windows/WinControl.h"

namespace kreslio {

class TImage : public TGraphicControl {
public:
  TImage();
  // The picture; draw on Picture().Canvas() and call Invalidate.
  TBitmap& Picture() { return FPicture; }
  bool Stretch = false;
  bool Center = false;
  // Before the picture is shown: an owner that draws it only when it is
  // shown brings it up to date here.
  TNotifyEvent OnBeforePaint;

protected:
  void Paint() override;
  TBitmap FPicture;
};

} // namespace kreslio
