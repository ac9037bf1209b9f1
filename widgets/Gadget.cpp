/*
 * The base windowless gadget: a new gadget gets default hint and colour settings, and it removes
 * itself from the shared MouseDriver when destroyed. WndProc passes every mouse message to that
 * driver before doing anything else, so the driver's hover and press state stays current. It then
 * handles the right button itself: capture is taken on press, and a release inside the gadget
 * raises Click. A press that reaches MouseDown runs Execute when the gadget is enabled. Default
 * painting fills the client rectangle and centres the caption on it.
 */
#include "widgets/Gadget.h"

#include "platform/windows/Geometry.h"
#include "widgets/Appearance.h"
#include "widgets/MouseDriver.h"
#include "widgets/Widgets.h"

namespace kreslio {

namespace {

// Ends a pending mouse action of another control (the framework's cancel
// mode notice to the rest of the form).
void SendCancelMode(TControl* Sender) {
  // Only a capture held by a different control is cancelled; if Sender already holds capture,
  // nothing is sent.
  TControl* Capture = GetCaptureControl();
  if (Capture && Capture != Sender)
    Capture->Perform(WM_CANCELMODE);
}

} // namespace

TGadget::TGadget() {
  FParentColor = true;
  FShowHint = true;
  FParentShowHint = false;
  // A new gadget is 32 by 32 pixels at its parent's origin.
  SetBounds(0, 0, 32, 32);
}

// The driver keeps plain pointers to the hovered and pressed control, so it must drop this one
// here or it would go on pointing at a destroyed gadget.
TGadget::~TGadget() {
  if (MouseDriver)
    MouseDriver->Forget(this);
}

// The driver's timer calls this while the gadget is both pressed and hovered, so a held button
// executes again and again.
void TGadget::MouseRepeat() {
  if (Enabled())
    Execute();
}

// Returns false, so the base gadget takes no wheel input.
bool TGadget::MouseWheel(TShiftState, int32_t, TPoint) { return false; }

void TGadget::Execute() {
  if (OnExecute)
    OnExecute(this);
}

void TGadget::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (Enabled())
    Execute();
  TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TGadget::WndProc(TMessage& M) {
  // The driver sees each mouse message before any case of the switch below handles it.
  if (M.Msg >= WM_MOUSEFIRST && M.Msg <= WM_MOUSELAST && MouseDriver) {
    // The wheel message carries a screen point already.
    TPoint P = PointFromLParam(M.LParam);
    MouseDriver->TrackMouseMessage(this, M.Msg, M.Msg == WM_MOUSEWHEEL ? P : ClientToScreen(P), Parent());
  }
  switch (M.Msg) {
  case CM_MOUSEENTER:
    if (MouseDriver)
      MouseDriver->MouseEntered(this);
    break;
  case CM_MOUSELEAVE:
    if (MouseDriver)
      MouseDriver->MouseLeft(this);
    break;
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK:
    // The right button is handled here. Another control's capture is cancelled, the default
    // handling runs, and capture is taken if the style asks for it. The return skips the second
    // default call at the end.
    SendCancelMode(this);
    TGraphicControl::WndProc(M);
    if (ControlStyle() & csCaptureMouse)
      SetMouseCapture(true);
    return;
  case WM_RBUTTONUP: {
    // Capture is released wherever the button comes up; Click fires only when the release lands
    // inside the client rectangle.
    SetMouseCapture(false);
    if (PtInRect(ClientRect(), PointFromLParam(M.LParam)))
      Click();
    break;
  }
  case CM_CURSORCHANGED:
    // WM_SETCURSOR is sent to the parent only when nothing holds capture and this gadget is under
    // the cursor. The new cursor then shows at once. The return skips the default handling.
    if (Parent() && Parent()->HandleAllocated() && !WindowSystem().GetCapture() &&
        ControlAtScreenPoint(WindowSystem().GetCursorPos(), false, nullptr) == this) {
      HWND H = Parent()->Handle();
      WindowSystem().SendMessage(H, WM_SETCURSOR, H, MakeLParam(HTCLIENT, WM_MOUSEMOVE));
    }
    return;
  case CM_FONTCHANGED:
  case CM_TEXTCHANGED:
  case CM_SYSCOLORCHANGE:
    Invalidate();
    break;
  default:
    break;
  }
  TGraphicControl::WndProc(M);
}

// Integer halves centre the text; a 100-wide gadget with 40-wide text starts it at x = 30. The
// clear brush keeps TextOut from painting a background box, and the saved style is put back
// afterwards.
void TGadget::PaintCaption() {
  TCanvas& C = *Canvas();
  TSize S = C.TextExtent(Caption());
  TBrushStyle Saved = C.Brush.Style;
  C.Brush.Style = bsClear;
  C.TextOut((Width() - S.CX) / 2, (Height() - S.CY) / 2, Caption());
  C.Brush.Style = Saved;
}

void TGadget::Paint() {
  Canvas()->FillRect(ClientRect());
  PaintCaption();
}

} // namespace kreslio
