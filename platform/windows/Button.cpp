/*
 * A push button with two flags: FTracking while a left press on it is held, and FDown for the
 * pressed look, which follows whether the pointer stays inside while dragging. Each change
 * invalidates so Paint draws the lighter face and moves the caption one pixel. Click also hands a
 * nonzero ModalResult to the parent form before the base click.
 */
#include "platform/windows/Button.h"

#include "platform/windows/Form.h"
#include "platform/windows/Geometry.h"

namespace kreslio {

TButton::TButton() {
  // Paint fills the whole client rectangle, which is why the control is marked opaque.
  SetBounds(0, 0, 75, 25);
  FTabStop = true;
  FControlStyle |= csOpaque;
}

void TButton::WndProc(TMessage& M) {
  switch (M.Msg) {
  // Each of these changes what Paint draws (caption, font, focus frame colour, grey text), so the
  // button repaints and the base still handles the message.
  case CM_TEXTCHANGED:
  case CM_FONTCHANGED:
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
  case CM_ENABLEDCHANGED:
    Invalidate();
    break;
  case WM_GETDLGCODE:
    M.Result = 0;
    return;
  default:
    break;
  }
  TCustomControl::WndProc(M);
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // Only a left press on an enabled button starts tracking; any press still reaches the base.
  if (Button == mbLeft && Enabled()) {
    if (CanFocus())
      SetFocus();
    FTracking = true;
    FDown = true;
    Invalidate();
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (FTracking) {
    bool Inside = PtInRect(ClientRect(), {X, Y});
    if (Inside != FDown) {
      FDown = Inside;
      Invalidate();
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

// The base Click on release (csClickEvents) already checks that the release
// lies inside; here only the look is reset.
void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  // Tracking ends on any left release, inside or not.
  if (Button == mbLeft && FTracking) {
    FTracking = false;
    FDown = false;
    Invalidate();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButton::KeyDown(uint16_t& Key, TShiftState Shift) {
  // The base runs first and may clear Key; zeroing it after the click keeps later handling from
  // acting on it again.
  TCustomControl::KeyDown(Key, Shift);
  if ((Key == VK_SPACE || Key == VK_RETURN) && Enabled()) {
    Key = 0;
    Click();
  }
}

void TButton::Click() {
  if (ModalResult != 0)
    if (TForm* F = GetParentForm(this))
      F->SetModalResult(ModalResult);
  TCustomControl::Click();
}

void TButton::Paint() {
  TCanvas& C = *Canvas();
  TRect R = ClientRect();
  C.Brush.Color = FDown ? clSystemColor | COLOR_3DLIGHT : clBtnFace;
  C.Pen.Color = Focused() ? clHighlight : clBtnShadow;
  C.Rectangle(R);
  C.Font.Color = Enabled() ? Font().Color : clGrayText;
  TSize S = C.TextExtent(Caption());
  C.Brush.Style = bsClear;
  int32_t Shift = FDown ? 1 : 0;
  // Centred: a 75-pixel-wide client with a 35-pixel caption starts at x 20, or 21 while pressed.
  C.TextOut((R.Width() - S.CX) / 2 + Shift, (R.Height() - S.CY) / 2 + Shift, Caption());
}

} // namespace kreslio
