#pragma once

#include "editor/ConstPopupButton.h"

namespace kreslio {

// A popup button that shows the palette colour of its value as a square.
class TColorPopupButton : public TConstPopupButton {
public:
  // The frame and fill colours for the current state.
  void StateColors(TColor& Frame, TColor& Fill) const;

protected:
  void ValueChanged() override;
  void PaintFace() override;
};

} // namespace kreslio
