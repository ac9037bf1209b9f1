#pragma once

#include "editor/ConstPopupButton.h"
#include "model/Colors.h"

namespace kreslio {

// A popup button that shows the palette colour of its value as a square.
class TColorPopupButton : public TConstPopupButton {
public:
  // Palette is not owned; it outlives the button.
  explicit TColorPopupButton(const TPalette& Palette) : FPalette(&Palette) {}

  // The frame and fill colours for the current state.
  void StateColors(TColor& Frame, TColor& Fill) const;

protected:
  void ValueChanged() override;
  void PaintFace() override;

private:
  const TPalette* FPalette;
};

} // namespace kreslio
