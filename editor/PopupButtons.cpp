/*
 * Paints the popup buttons. TPopupButton draws a face and, while the focus mark is on, a focus
 * frame over it. Colour buttons replace the face with a rectangle in their palette colour, and
 * their frame and fill depend on the state.
 */
#include "editor/ColorPopupButton.h"
#include "editor/ConstPopupButton.h"
#include "editor/FocusFrame.h"
#include "editor/PopupButton.h"
#include "model/Colors.h"
#include "util/Blending.h"

namespace kreslio {

TPopupButton::TPopupButton() { SetVisible(true); }

void TPopupButton::SetFocusMark(bool On) {
  // An unchanged mark causes no repaint.
  if (On == FFocusMark)
    return;
  FFocusMark = On;
  Invalidate();
}

void TPopupButton::Paint() {
  PaintFace();
  // The frame is drawn after the face so it lies on top.
  if (FFocusMark)
    PaintFocusFrame(*Canvas(), {0, 0, Width(), Height()});
}

void TPopupButton::PaintFace() { TFlatGadget::Paint(); }

void TConstPopupButton::SetValue(int32_t V) {
  // An unchanged value calls no ValueChanged, so nothing repaints.
  if (V == FValue)
    return;
  FValue = V;
  ValueChanged();
}

void TColorPopupButton::ValueChanged() { Invalidate(); }

void TColorPopupButton::StateColors(TColor& Frame, TColor& Fill) const {
  // An index outside the palette shows black rather than reading past it.
  const TColor C = FValue >= 0 && FValue < PaletteSize ? (*FPalette)[static_cast<size_t>(FValue)] : clBlack;
  // Disabled, idle (not hovered), pressed and hovered are told apart in that order; the fill is
  // the pure palette colour only when idle or pressed.
  if (!Enabled()) {
    Frame = clWindowText;
    Fill = Blend(clWindowText, C, 64);
  } else if (!FHovered) {
    Frame = Blend(clWindowText, C, 192);
    Fill = C;
  } else if (FPressed) {
    Frame = Blend(clWindowText, C, 64);
    Fill = C;
  } else {
    Frame = Blend(clWindowText, C, 192);
    Fill = Blend(clWindow, C, 192);
  }
}

void TColorPopupButton::PaintFace() {
  TCanvas& Canvas = *this->Canvas();
  TColor Frame;
  TColor Fill;
  StateColors(Frame, Fill);
  Canvas.Pen.Color = Frame;
  Canvas.Pen.Style = psSolid;
  Canvas.Brush.Color = Fill;
  Canvas.Brush.Style = bsSolid;
  Canvas.Rectangle({0, 0, Width(), Height()});
}

} // namespace kreslio
