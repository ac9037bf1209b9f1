#pragma once

// The drawing area's image: shows the keyboard's focus frame along its edge
// while the drawing has the keyboard.

#include "platform/windows/Image.h"

namespace kreslio {

class TDrawingImage : public TImage {
public:
  void SetFocusMark(bool On);
  bool FocusMark() const { return FFocusMark; }

protected:
  void Paint() override;

  bool FFocusMark = false;
};

} // namespace kreslio
