#include "widgets/FlatGadget.h"

#include "widgets/Appearance.h"

namespace kreslio {

// Frame colour by state:
//   disabled               | Color (no visible frame)
//   enabled, not hovered   | button shadow carried onto Color
//   hovered, not pressed   | highlight
//   hovered and pressed    | button text (or window text off the face)
void TFlatGadget::Paint() {
  TCanvas& C = *Canvas();
  TColor Face = Color();
  C.Brush.Color = Face;
  C.Brush.Style = bsSolid;
  TColor Pen;
  if (!Enabled())
    Pen = Face;
  else if (!FHovered)
    Pen = Face == clBtnFace ? clBtnShadow : RelativeColor(clBtnShadow, Face);
  else if (!FPressed)
    Pen = clHighlight;
  else
    Pen = Face == clBtnFace ? clBtnText : clWindowText;
  C.Pen.Color = Pen;
  C.Pen.Style = psSolid;
  C.Rectangle({0, 0, Width(), Height()});
  PaintCaption();
}

void TFlatGadget::MouseEnter() {
  if (Enabled())
    Invalidate();
}

void TFlatGadget::MouseLeave() {
  if (Enabled())
    Invalidate();
}

void TFlatGadget::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (Enabled())
    Invalidate();
  TGadget::MouseDown(Button, Shift, X, Y);
}

void TFlatGadget::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (Enabled())
    Invalidate();
  TGadget::MouseUp(Button, Shift, X, Y);
}

} // namespace kreslio
