/*
 * A popup window that stays topmost, never takes activation and runs a nested modal loop inside
 * Popup. Popup turns the exclusion rectangle into screen coordinates, places the window beside it
 * and registers with the mouse driver so presses outside close it. It then loops until the window
 * is hidden or the application ends, and a cleanup object undoes the registration and visibility
 * on every way out. LoopMessage filters each message of the loop: it closes on outside presses,
 * steers wheel input to contained controls and routes keys into the popup. Every close path ends
 * in ClosePopup.
 */
#include "widgets/PopupWidget.h"

#include "platform/windows/Application.h"
#include "platform/windows/Geometry.h"
#include "widgets/Appearance.h"
#include "widgets/MouseDriver.h"
#include "widgets/Widgets.h"

namespace kreslio {

TPopupWidget::TPopupWidget() { FColor = clWindow; }

TPopupWidget::~TPopupWidget() = default;

// Hiding ends the modal loop; a null message wakes the loop when nothing
// else is queued, so it sees the change at once.
void TPopupWidget::ClosePopup() {
  SetVisible(false);
  if (FPopping && FHandle)
    WindowSystem().PostMessage(FHandle, WM_NULL);
}

void TPopupWidget::SetBorderWidth(int32_t N) {
  if (N == FBorderWidth)
    return;
  FBorderWidth = N;
  RecreateWnd();
}

void TPopupWidget::GetFrameMargins(TRect& M) const {
  M = {-FBorderWidth, -FBorderWidth, FBorderWidth, FBorderWidth};
}

void TPopupWidget::PaintFrame(int32_t Width, int32_t Height) {
  TCanvas& C = *Canvas();
  C.Pen.Color = clBlack;
  C.Pen.Style = psSolid;
  C.Brush.Color = clWhite;
  C.Brush.Style = bsSolid;
  C.Rectangle({0, 0, Width, Height});
}

void TPopupWidget::CreateParams(TCreateParams& P) {
  TWidget::CreateParams(P);
  P.Caption = FCaption;
  P.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (FTabStop)
    P.Style |= WS_TABSTOP;
  if (!FEnabled)
    P.Style |= WS_DISABLED;
  P.ExStyle = WS_EX_TOPMOST;
  if (FControlStyle & csAcceptsControls)
    P.ExStyle |= WS_EX_CONTROLPARENT;
  // Without a given parent window, the popup is owned by the application window.
  P.Parent = FParentWindow ? FParentWindow : Application().Handle();
  P.ClassStyle = CS_SAVEBITS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  if (DropShadowEnabled())
    P.ClassStyle |= CS_DROPSHADOW;
  P.ClassName = "TPopupWidget";
}

// The rectangle is fitted to the desktop first. Only if fitting moved it and it now overlaps
// Exclude does it jump along the axis where the requested rectangle overlaps Exclude less.
// Example: D = (700,500,900,600) and R = (650,480,760,520) give overlaps of 60 across and 20 down,
// so it moves vertically. R's centre sum 1000 < 1100, so Y = 480 - 100 = 380, and the result is
// fitted again.
TRect TPopupWidget::PlacePopup(int32_t X, int32_t Y, TSize Size, const TRect& R, const TRect& Desktop) {
  TRect D = Bounds(X, Y, Size.CX, Size.CY);
  TRect P = FitRectInside(D, Desktop);
  if (IsRectEmpty(R) || P == D || !RectsOverlap(P, R))
    return P;
  int32_t HOverlap = std::min(D.Right, R.Right) - std::max(D.Left, R.Left);
  int32_t VOverlap = std::min(D.Bottom, R.Bottom) - std::max(D.Top, R.Top);
  if (HOverlap < VOverlap) {
    X = R.Left + R.Right < D.Left + D.Right ? R.Left - Size.CX : R.Right;
  } else {
    Y = R.Top + R.Bottom < D.Top + D.Bottom ? R.Top - Size.CY : R.Bottom;
  }
  return FitRectInside(Bounds(X, Y, Size.CX, Size.CY), Desktop);
}

// A null handle, or any handle while the popup has no window, is not inside; a child window of the
// popup counts as inside.
bool TPopupWidget::Inside(HWND H) {
  if (!HandleAllocated() || !H)
    return false;
  return H == FHandle || WindowSystem().IsChild(FHandle, H);
}

void TPopupWidget::Popup(int32_t X, int32_t Y, TControl* Owner, const TRect& Exclude) {
  // A call made while the popup is already showing returns at once.
  if (FPopping)
    return;
  TWindowSystem& WS = WindowSystem();
  // The exclusion rectangle in screen coordinates and the owner window.
  TRect R = Exclude;
  HWND OwnerWindow = Application().Handle();
  // A windowed owner's client origin converts Exclude. A windowless owner first adds its own
  // position in its parent, then the parent's origin. A windowless owner with no parent leaves
  // Exclude as given.
  if (Owner && Owner->IsWindowed()) {
    auto* W = static_cast<TWinControl*>(Owner);
    R = OffsetRect(R, W->ClientOrigin());
    OwnerWindow = W->Handle();
  } else if (Owner) {
    if (TWinControl* P = Owner->Parent()) {
      R = OffsetRect(OffsetRect(R, Owner->Left(), Owner->Top()), P->ClientOrigin());
      OwnerWindow = P->Handle();
    }
  }
  SetParentWindow(OwnerWindow);
  FPopping = true;
  // The destructor runs on every way out of Popup, including an exception from the loop. It resets
  // FPopping so Popup can be called again.
  struct TCleanup {
    TPopupWidget* Self;
    bool Registered = false;
    ~TCleanup() {
      if (Registered && MouseDriver)
        MouseDriver->UnregisterPopup(Self);
      Self->SetVisible(false);
      Self->FPopping = false;
      Self->FHadInnerFocus = false;
    }
  } Cleanup{this};
  TRect P = PlacePopup(X, Y, {Width(), Height()}, R, WS.DesktopRect());
  SetBounds(P.Left, P.Top, P.Width(), P.Height());
  // The handle exists before registration; NotifyPopups skips popups without one.
  HandleNeeded();
  if (MouseDriver) {
    MouseDriver->RegisterPopup(this);
    Cleanup.Registered = true;
  }
  SetVisible(true);
  // Focus is restored only when FLastFocused and FHadInnerFocus are both set; the cleanup clears
  // FHadInnerFocus.
  if (FLastFocused && FHadInnerFocus)
    WS.SetFocus(FLastFocused->Handle());
  // The loop stops once the popup is hidden, so ClosePopup on any path makes Popup return.
  FLoop.Run([this] { return Application().Terminated() || !Visible(); },
            [&](TMsg& M) { return LoopMessage(M, Owner, R); });
}

bool TPopupWidget::LoopMessage(TMsg& M, TControl* Owner, const TRect& R) {
  TWindowSystem& WS = WindowSystem();
  switch (M.Message) {
  case WM_MOUSEMOVE:
  case WM_NCMOUSEMOVE:
    // Mouse moves update the driver's hover and are still dispatched normally.
    if (MouseDriver)
      MouseDriver->TrackHover(ControlAtScreenPoint(WS.GetCursorPos(), true, nullptr));
    return false;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDOWN:
  case WM_MBUTTONDBLCLK:
  case WM_XBUTTONDOWN:
  case WM_XBUTTONDBLCLK:
  case WM_NCLBUTTONDOWN:
  case WM_NCLBUTTONDBLCLK:
  case WM_NCRBUTTONDOWN:
  case WM_NCRBUTTONDBLCLK:
  case WM_NCMBUTTONDOWN:
  case WM_NCMBUTTONDBLCLK:
  case WM_NCXBUTTONDOWN:
  case WM_NCXBUTTONDBLCLK: {
    // Presses inside the popup, or during a capture, pass through unchanged.
    if (WS.GetCapture() || Inside(M.Hwnd))
      return false;
    // Client-area messages carry client coordinates and non-client ones carry screen coordinates;
    // the non-client codes all lie below WM_MOUSEFIRST.
    bool Client = M.Message >= WM_MOUSEFIRST;
    TPoint S = Client ? WS.ClientToScreen(M.Hwnd, PointFromLParam(M.LParam)) : PointFromLParam(M.LParam);
    bool OnAnchor = false;
    // A press counts as on the anchor only when it falls inside the exclusion rectangle and lands
    // on Owner or, for a windowed owner, on a control it contains.
    if (!IsRectEmpty(R) && PtInRect(R, S) && Owner) {
      TControl* Under = ControlAtScreenPoint(S, false, nullptr);
      OnAnchor = Under == Owner ||
                 (Under && Owner->IsWindowed() && static_cast<TWinControl*>(Owner)->ContainsControl(Under));
    }
    // The click takes effect after the popup has closed, except on the
    // anchor, where it only closes the popup.
    if (!OnAnchor)
      WS.PostMessage(M.Hwnd, M.Message, M.WParam, M.LParam);
    ClosePopup();
    return true;
  }
  case WM_MOUSEWHEEL: {
    if (WS.GetCapture())
      return false;
    // The wheel point is already in screen coordinates. The message goes to a contained control's
    // window, or to a windowless control's parent, and is consumed either way, so the wheel never
    // scrolls windows outside the popup.
    TControl* C = ControlAtScreenPoint(PointFromLParam(M.LParam), false, nullptr);
    TWinControl* Target = C ? (C->IsWindowed() ? static_cast<TWinControl*>(C) : C->Parent()) : nullptr;
    if (C && Target && ContainsControl(C) && Target->HandleAllocated())
      WS.SendMessage(Target->Handle(), WM_MOUSEWHEEL, M.WParam, M.LParam);
    return true;
  }
  case WM_SYSCOMMAND:
    // System commands aimed outside the popup are redirected to the last focused control, or else
    // to the popup itself.
    if (!Inside(M.Hwnd))
      M.Hwnd = FLastFocused && FLastFocused->HandleAllocated() ? FLastFocused->Handle() : Handle();
    return false;
  default:
    break;
  }
  if (M.Message >= WM_KEYFIRST && M.Message <= WM_KEYLAST) {
    // Esc closes the popup whichever window the key was aimed at.
    if (M.WParam == VK_ESCAPE) {
      ClosePopup();
      return true;
    }
    // Keys aimed outside go to the last focused control that has a window, or else to the popup
    // window.
    HWND Target = Inside(M.Hwnd)                                    ? M.Hwnd
                  : FLastFocused && FLastFocused->HandleAllocated() ? FLastFocused->Handle()
                                                                    : Handle();
    if (M.Message == WM_KEYDOWN || M.Message == WM_SYSKEYDOWN) {
      // On a key press, CM_CHILDKEY lets the target control claim the key first; a non-zero result
      // consumes it.
      if (TWinControl* C = TWinControl::FindControl(Target))
        if (C->Perform(CM_CHILDKEY, M.WParam, reinterpret_cast<LPARAM>(C)) != 0)
          return true;
    }
    M.Hwnd = Target;
    return false;
  }
  return false;
}

void TPopupWidget::DialogKey(TMessage& M) {
  uint16_t Key = static_cast<uint16_t>(M.WParam);
  // Alt on its own is reported as handled. With Alt held, a key that maps to a character is sent
  // as CM_DIALOGCHAR.
  if (Key == VK_MENU) {
    M.Result = 1;
    return;
  }
  if (KeyboardShiftState() & ssAlt)
    if (char32_t Ch = MapVirtualKeyToChar(Key))
      M.Result = Perform(CM_DIALOGCHAR, Ch);
}

void TPopupWidget::WndProc(TMessage& M) {
  switch (M.Msg) {
  case CM_SHOWINGCHANGED:
    // The window is shown topmost without activation; when hidden, it first drops any focus held
    // inside it.
    if (!FHandle)
      return;
    if (FVisible) {
      WindowSystem().SetWindowPos(FHandle, HWND_TOPMOST, {},
                                  SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    } else {
      if (ContainsFocus())
        WindowSystem().SetFocus(0);
      WindowSystem().ShowWindow(FHandle, false);
    }
    return;
  case WM_MOUSEACTIVATE:
    // Clicks never activate the popup, so the main window stays active.
    M.Result = MA_NOACTIVATE;
    return;
  case WM_ACTIVATE:
    TWidget::WndProc(M);
    // Deactivation posts WM_CLOSEPOPUP instead of closing here; the popup hides when that message
    // is handled.
    if (LoWord(M.WParam) == WA_INACTIVE && FHandle)
      WindowSystem().PostMessage(FHandle, WM_CLOSEPOPUP);
    return;
  case WM_ACTIVATEAPP:
    TWidget::WndProc(M);
    // A zero WParam means the application is being deactivated.
    if (M.WParam == 0)
      ClosePopup();
    return;
  case WM_CLOSE:
    // The window stays; closing only hides the popup.
    ClosePopup();
    return;
  case WM_CLOSEPOPUP:
    ClosePopup();
    return;
  case WM_KEYDOWN:
    // Esc that reaches the window directly also closes it and is marked as handled.
    if (M.WParam == VK_ESCAPE) {
      ClosePopup();
      M.Result = 1;
      return;
    }
    break;
  default:
    break;
  }
  TWidget::WndProc(M);
}

} // namespace kreslio
