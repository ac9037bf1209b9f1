/*
 * Implements the common behaviour of controls: bounds, visibility, inherited colour and font,
 * capture and message dispatch. Setters change a field, invalidate the old and new areas through
 * the parent's window, and announce the change with a CM_ message through Perform. Perform wraps
 * the arguments in a TMessage and runs WndProc. WndProc turns mouse messages into MouseDown,
 * MouseMove, MouseUp, Click and DblClick, and passes anything it does not finish to
 * DefaultHandler. A windowless control takes the mouse capture through its parent's window, and
 * GCaptureControl records which control asked for it.
 */
#include "platform/windows/Control.h"

#include <algorithm>

#include "platform/windows/Application.h"
#include "platform/windows/Form.h"
#include "platform/windows/Geometry.h"
#include "platform/windows/PopupMenu.h"
#include "platform/windows/WinControl.h"

namespace kreslio {

namespace {
// The window system's capture names only a window. For a windowless control that window is the
// parent's, so the control itself is recorded here.
TControl* GCaptureControl = nullptr;
} // namespace

TShiftState KeysToShiftState(WPARAM Keys) {
  TShiftState S = 0;
  if (Keys & MK_SHIFT)
    S |= ssShift;
  if (Keys & MK_CONTROL)
    S |= ssCtrl;
  if (Keys & MK_LBUTTON)
    S |= ssLeft;
  if (Keys & MK_RBUTTON)
    S |= ssRight;
  if (Keys & MK_MBUTTON)
    S |= ssMiddle;
  // Mouse key flags carry no Alt bit, so Alt comes from the window system's modifier state.
  if (WindowSystemRunning() && (WindowSystem().Modifiers() & kmAlt))
    S |= ssAlt;
  return S;
}

TShiftState KeyboardShiftState() {
  if (!WindowSystemRunning())
    return 0;
  uint8_t M = WindowSystem().Modifiers();
  TShiftState S = 0;
  if (M & kmShift)
    S |= ssShift;
  if (M & kmCtrl)
    S |= ssCtrl;
  if (M & kmAlt)
    S |= ssAlt;
  return S;
}

TControl* GetCaptureControl() {
  if (!WindowSystemRunning())
    return nullptr;
  HWND H = WindowSystem().GetCapture();
  if (!H)
    return nullptr;
  // The recorded control wins only while the capture window is still the one it captured through;
  // otherwise the control owning the capture window answers.
  if (GCaptureControl) {
    TWinControl* P = GCaptureControl->IsWindowed() ? static_cast<TWinControl*>(GCaptureControl)
                                                   : GCaptureControl->Parent();
    if (P && P->HandleAllocated() && P->Handle() == H)
      return GCaptureControl;
  }
  return TWinControl::FindControl(H);
}

TForm* GetParentForm(const TControl* Control) {
  const TControl* C = Control;
  // Climbs to the topmost ancestor; the result is null when that root is not a TForm.
  while (C && C->Parent())
    C = C->Parent();
  return dynamic_cast<TForm*>(const_cast<TControl*>(C));
}

// Maximums apply before minimums, so a conflicting pair ends at the minimum: with MinWidth 100,
// MaxWidth 80 and W 90, W goes 90 → 80 → 100.
void TSizeConstraints::Apply(int32_t& W, int32_t& H) const {
  if (MaxWidth > 0 && W > MaxWidth)
    W = MaxWidth;
  if (MaxHeight > 0 && H > MaxHeight)
    H = MaxHeight;
  if (MinWidth > 0 && W < MinWidth)
    W = MinWidth;
  if (MinHeight > 0 && H < MinHeight)
    H = MinHeight;
}

TFont& DefaultFont() {
  static TFont Font;
  return Font;
}

TControl::TControl() : FFont(DefaultFont()) {}

// Clears the capture record so GetCaptureControl cannot return this object after it is gone, then
// tells the application and detaches from the parent.
TControl::~TControl() {
  if (GCaptureControl == this)
    GCaptureControl = nullptr;
  if (TApplication* App = ExistingApplication())
    App->ControlDestroying(this);
  if (FParent) {
    NotifyAncestorsOfRemoval();
    FParent->RemoveControl(this);
  }
}

void TControl::NotifyAncestorsOfRemoval() {
  for (TWinControl* P = FParent; P; P = P->Parent())
    P->Notification(this);
}

void TControl::SetParent(TWinControl* Parent) {
  if (Parent == FParent)
    return;
  // The old area is invalidated while the parent is still set, because Invalidate does nothing
  // without one.
  if (FParent) {
    Invalidate();
    NotifyAncestorsOfRemoval();
    FParent->RemoveControl(this);
  }
  FParent = Parent;
  if (FParent) {
    FParent->InsertControl(this);
    Invalidate();
  }
  ParentChanged();
}

void TControl::SetBounds(int32_t L, int32_t T, int32_t W, int32_t H) {
  // Constraints first, then negative sizes become 0. Unchanged bounds return before any
  // invalidation, Resize or realignment.
  Constraints.Apply(W, H);
  W = std::max(0, W);
  H = std::max(0, H);
  if (L == FLeft && T == FTop && W == FWidth && H == FHeight)
    return;
  bool Sized = W != FWidth || H != FHeight;
  // Two invalidations cover both the area left behind and the new one.
  Invalidate();
  FLeft = L;
  FTop = T;
  FWidth = W;
  FHeight = H;
  Invalidate();
  if (Sized)
    Resize();
  // An aligned control moving or resizing makes the parent lay out its aligned children again.
  if (FParent && FAlign != alNone)
    FParent->AlignControls();
}

void TControl::SetAlign(TAlign A) {
  if (A == FAlign)
    return;
  FAlign = A;
  if (FParent)
    FParent->AlignControls();
}

void TControl::Resize() {
  if (OnResize)
    OnResize(this);
}

bool TControl::Showing() const {
  for (const TControl* C = this; C; C = C->Parent())
    if (!C->Visible())
      return false;
  return true;
}

void TControl::SetVisible(bool V) {
  if (V == FVisible)
    return;
  // Hiding invalidates before the flag drops and showing after it rises, because Invalidate skips
  // invisible controls.
  if (!V)
    Invalidate();
  FVisible = V;
  if (V)
    Invalidate();
  Perform(CM_VISIBLECHANGED, V ? 1 : 0);
  if (FParent)
    FParent->AlignControls();
}

void TControl::SetEnabled(bool E) {
  if (E == FEnabled)
    return;
  FEnabled = E;
  Perform(CM_ENABLEDCHANGED);
  Invalidate();
}

void TControl::SetCaption(const std::string& S) {
  if (S == FCaption)
    return;
  FCaption = S;
  Perform(CM_TEXTCHANGED);
}

bool TControl::ShowHint() const {
  if (FParentShowHint && FParent)
    return FParent->ShowHint();
  return FShowHint;
}

// With ParentColor set, the lookup repeats up the parent chain until a control without it, or the
// root, answers.
TColor TControl::Color() const {
  if (FParentColor && FParent)
    return FParent->Color();
  return FColor;
}

void TControl::SetColor(TColor C) {
  FColor = C;
  // An explicit colour stops the inheritance.
  FParentColor = false;
  Perform(CM_COLORCHANGED);
  Invalidate();
}

void TControl::SetParentColor(bool V) {
  FParentColor = V;
  Invalidate();
}

const TFont& TControl::Font() const {
  if (FParentFont && FParent)
    return FParent->Font();
  return FFont;
}

void TControl::SetFont(const TFont& F) {
  FFont = F;
  FParentFont = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool V) {
  if (V == FParentFont)
    return;
  // When leaving the parent's font, the font in effect is kept as the own font, so the look does
  // not change.
  if (!V)
    FFont = Font();
  FParentFont = V;
  Perform(CM_FONTCHANGED);
}

void TControl::SetCursor(TCursor C) {
  if (C == FCursor)
    return;
  FCursor = C;
  Perform(CM_CURSORCHANGED);
}

LRESULT TControl::Perform(UINT Msg, WPARAM W, LPARAM L) {
  TMessage M{Msg, W, L, 0};
  WndProc(M);
  return M.Result;
}

TPoint TControl::ClientOrigin() const {
  if (!FParent)
    return {FLeft, FTop};
  TPoint P = FParent->ClientOrigin();
  return {P.X + FLeft, P.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const {
  TPoint O = ClientOrigin();
  return {P.X + O.X, P.Y + O.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const {
  TPoint O = ClientOrigin();
  return {P.X - O.X, P.Y - O.Y};
}

void TControl::Invalidate() {
  // Needs a parent with a window and a visible control. BoundsRect is in the parent's client
  // coordinates, the space the parent's window is invalidated in.
  if (!FParent || !FParent->HandleAllocated() || !FVisible)
    return;
  TRect R = BoundsRect();
  WindowSystem().InvalidateRect(FParent->Handle(), &R);
}

void TControl::Repaint() {
  Invalidate();
  if (FParent && FParent->HandleAllocated())
    WindowSystem().UpdateWindow(FParent->Handle());
}

void TControl::BringToFront() {
  if (!FParent)
    return;
  auto& List = FParent->FControls;
  auto It = std::find(List.begin(), List.end(), this);
  if (It != List.end()) {
    List.erase(It);
    List.push_back(this);
  }
  // Besides moving to the end of the parent's list, a windowed control with a handle is also
  // raised in the window system.
  if (IsWindowed() && static_cast<TWinControl*>(this)->HandleAllocated())
    WindowSystem().BringToTop(static_cast<TWinControl*>(this)->Handle());
  Invalidate();
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Capture) {
  if (MouseCapture() == Capture)
    return;
  // Release clears the record before giving the window capture back.
  if (!Capture) {
    GCaptureControl = nullptr;
    WindowSystem().ReleaseCapture();
    return;
  }
  // The control's own window, or the parent's for a windowless control. Without either, capture is
  // not taken and nothing is recorded.
  TWinControl* W = IsWindowed() ? static_cast<TWinControl*>(this) : FParent;
  if (!W)
    return;
  WindowSystem().SetCapture(W->Handle());
  GCaptureControl = this;
}

void TControl::Click() {
  if (OnClick)
    OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick)
    OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseDown)
    OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseMove)
    OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseUp)
    OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::ShowPopupMenu(TPoint ScreenPoint) {
  if (!FPopupMenu)
    return false;
  FPopupMenu->SetPopupComponent(this);
  FPopupMenu->Popup(ScreenPoint.X, ScreenPoint.Y);
  return true;
}

void TControl::DefaultHandler(TMessage& Message) {
  // A windowless control passes what it does not handle to its parent's
  // window only for the context menu; the rest ends here.
  if (Message.Msg == WM_CONTEXTMENU && FParent)
    Message.Result = FParent->Perform(Message.Msg, Message.WParam, Message.LParam);
}

void TControl::WndProc(TMessage& M) {
  // Decoded for every message, but only mouse messages carry a point and key flags.
  TPoint P = PointFromLParam(M.LParam);
  TShiftState Shift = KeysToShiftState(M.WParam);
  switch (M.Msg) {
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    // Capturing on press makes the matching button-up arrive here even when released outside.
    if (FControlStyle & csCaptureMouse)
      SetMouseCapture(true);
    if (FControlStyle & csClickEvents)
      FClicked = true;
    if (M.Msg == WM_LBUTTONDBLCLK && (FControlStyle & csDoubleClicks))
      DblClick();
    // DblClick runs before MouseDown, and a double click adds ssDouble to the shift state.
    MouseDown(mbLeft, Shift | (M.Msg == WM_LBUTTONDBLCLK ? ssDouble : 0), P.X, P.Y);
    return;
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK:
    MouseDown(mbRight, Shift, P.X, P.Y);
    return;
  case WM_MBUTTONDOWN:
  case WM_MBUTTONDBLCLK:
    MouseDown(mbMiddle, Shift, P.X, P.Y);
    return;
  case WM_MOUSEMOVE:
    MouseMove(Shift, P.X, P.Y);
    return;
  case WM_LBUTTONUP: {
    if (FControlStyle & csCaptureMouse)
      SetMouseCapture(false);
    // FClicked is reset before Click runs. Click fires only if the release lies inside ClientRect:
    // a press released at (-3, 5) gives MouseUp but no Click.
    bool Clicked = FClicked;
    FClicked = false;
    if (Clicked && PtInRect(ClientRect(), P))
      Click();
    MouseUp(mbLeft, Shift, P.X, P.Y);
    return;
  }
  case WM_RBUTTONUP:
    MouseUp(mbRight, Shift, P.X, P.Y);
    // A windowed control falls through to DefaultHandler instead.
    if (!IsWindowed()) {
      // A windowless control asks for its context menu itself.
      TPoint S = ClientToScreen(P);
      Perform(WM_CONTEXTMENU, 0, PointToLParam(S));
      return;
    }
    break;
  case WM_MBUTTONUP:
    MouseUp(mbMiddle, Shift, P.X, P.Y);
    return;
  case WM_CONTEXTMENU:
    // LParam already holds a screen point. Without a popup menu, DefaultHandler passes the message
    // to the parent.
    if (ShowPopupMenu(PointFromLParam(M.LParam))) {
      M.Result = 1;
      return;
    }
    break;
  // Cancel mode drops both the capture and a pending click, so the next button-up cannot click.
  case WM_CANCELMODE:
    if (MouseCapture())
      SetMouseCapture(false);
    FClicked = false;
    break;
  default:
    break;
  }
  DefaultHandler(M);
}

} // namespace kreslio
