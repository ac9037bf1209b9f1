/*
 * Implements the widget, a windowed control that draws its own frame from the margins
 * GetFrameMargins gives, remembers which descendant last held the focus, and handles navigation
 * and dialog keys when no other widget contains it. Every message enters through WndProc, which
 * first passes mouse messages to the mouse driver and then dispatches to one handler per message;
 * anything left over goes to TCustomControl::WndProc. Focus state is shared through FLastFocused,
 * set along the ancestor chain by RememberFocusPath, and FHadInnerFocus, set on deactivation;
 * RestoreFocus reads both when the window is activated again. Keys arrive as CM_CHILDKEY and climb
 * from widget to parent widget, so only the outermost widget runs Navigate and DialogKey.
 */
#include "widgets/Widget.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/windows/Application.h"
#include "platform/windows/Form.h"
#include "platform/windows/Geometry.h"
#include "platform/windows/ScopedValue.h"
#include "widgets/Gadget.h"
#include "widgets/MouseDriver.h"
#include "widgets/Widgets.h"

namespace kreslio {

// A widget starts hidden. When the window system is running, the application window is kept as the
// owner that a parentless widget's popup window will use.
TWidget::TWidget() {
  FVisible = false;
  FShowHint = true;
  FParentShowHint = false;
  FControlStyle |= csOpaque; // the widget paints everything; no erasing
  if (WindowSystemRunning())
    FParentWindow = Application().Handle();
}

// The mouse driver is told to forget this widget before destruction goes on. FDestroying makes
// focus messages that arrive during teardown skip RememberFocusPath and FocusChanged.
TWidget::~TWidget() {
  if (MouseDriver)
    MouseDriver->Forget(this);
  FDestroying = true;
}

void TWidget::CreateParams(TCreateParams& P) {
  TCustomControl::CreateParams(P);
  P.ClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  P.ExStyle |= WS_EX_CONTROLPARENT;
  if (FParent) {
    P.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    P.Parent = FParent->Handle();
  } else {
    // A parentless widget becomes a popup owned by the first of these that exists: the stored
    // owner window, the main form's window if it has been created, or the application window.
    P.Style = WS_POPUP | WS_CLIPCHILDREN;
    TForm* Main = Application().MainForm();
    P.Parent = FParentWindow                     ? FParentWindow
               : Main && Main->HandleAllocated() ? Main->Handle()
                                                 : Application().Handle();
  }
  if (FTabStop)
    P.Style |= WS_TABSTOP;
  if (!FEnabled)
    P.Style |= WS_DISABLED;
}

// Drops the remembered focus target when that control goes away, so DeepestLastFocused does not
// return it.
void TWidget::Notification(TControl* Removed) {
  if (Removed == FLastFocused)
    FLastFocused = nullptr;
}

// Counts the widget's own window as well as its descendants, while ChildHasFocus counts only the
// descendants.
bool TWidget::ContainsFocus() const {
  if (!FHandle)
    return false;
  HWND F = WindowSystem().GetFocus();
  return F && (F == FHandle || WindowSystem().IsChild(FHandle, F));
}

bool TWidget::ChildHasFocus() const {
  if (!FHandle)
    return false;
  HWND F = WindowSystem().GetFocus();
  return F && WindowSystem().IsChild(FHandle, F);
}

// Follows remembered focus down through nested widgets. For example, if widget A remembers widget
// B and B remembers edit E, the result is E. If B remembers nothing, the result is B.
TWinControl* TWidget::DeepestLastFocused() const {
  if (auto* W = dynamic_cast<TWidget*>(FLastFocused))
    if (TWinControl* D = W->DeepestLastFocused())
      return D;
  return FLastFocused;
}

void TWidget::RestoreFocus() {
  if (ContainsFocus())
    return;
  // Registers this widget in its ancestors first, so focusing a descendant keeps the outer chain
  // pointing here.
  RememberFocusPath(this);
  TWinControl* Deepest = DeepestLastFocused();
  // The remembered descendant is focused again only if one held the focus when the window was last
  // deactivated; otherwise the widget takes the focus itself.
  if (FHadInnerFocus && Deepest)
    FocusControl(Deepest);
  else
    FocusControl(this);
}

bool TWidget::CanFocus() const {
  if (!FHandle)
    return false;
  return WindowSystem().IsWindowVisible(FHandle) && WindowSystem().IsWindowEnabled(FHandle);
}

void TWidget::SetFocus() {
  if (CanFocus())
    WindowSystem().SetFocus(FHandle);
}

bool TWidget::DoMouseWheel(TShiftState, int32_t, TPoint) { return false; }

// Only WM_MOUSEFIRST..WM_MOUSELAST messages are tracked. Wheel messages already carry screen
// coordinates, while the others carry client coordinates and are converted to screen before being
// passed on.
void TWidget::TrackMouseMessage(const TMessage& M) {
  if (!MouseDriver || M.Msg < WM_MOUSEFIRST || M.Msg > WM_MOUSELAST)
    return;
  TPoint P = PointFromLParam(M.LParam);
  MouseDriver->TrackMouseMessage(
      this, M.Msg, M.Msg == WM_MOUSEWHEEL ? P : WindowSystem().ClientToScreen(FHandle, P), this);
}

TRect TWidget::ClientRect() const {
  if (HandleAllocated())
    return TWinControl::ClientRect();
  // Before the window exists, the frame size is taken from the margins. With (-2,-2,2,2), a 100x50
  // widget gives a client area of 96x46; each side is clamped at 0.
  TRect M;
  GetFrameMargins(M);
  return {0, 0, std::max(0, Width() - (M.Right - M.Left)), std::max(0, Height() - (M.Bottom - M.Top))};
}

void TWidget::NCPaint(TMessage& M) {
  // The default non-client painting runs first, and the frame is then drawn over it at the full
  // window size, with FCanvas pointing at the non-client canvas while PaintFrame runs.
  DefaultHandler(M);
  TRect W = WindowSystem().GetWindowRect(FHandle);
  WindowSystem().PaintNonClient(FHandle, [&](TCanvas& C) {
    TScopedValue<TCanvas*> Painting(FCanvas, &C);
    PaintFrame(W.Width(), W.Height());
  });
}

void TWidget::WMNCCalcSize(TMessage& M) {
  DefaultHandler(M);
  auto* P = reinterpret_cast<TNCCalcSizeParams*>(M.LParam);
  TRect Margins;
  GetFrameMargins(Margins);
  // Moves each edge of the proposed client rectangle by its margin: with (-2,-2,2,2), (0,0,100,50)
  // becomes (2,2,98,48).
  P->Rect = {P->Rect.Left - Margins.Left, P->Rect.Top - Margins.Top, P->Rect.Right - Margins.Right,
             P->Rect.Bottom - Margins.Bottom};
}

// The frame answers HTBORDER; false leaves the rest to the default.
bool TWidget::WMNCHitTest(TMessage& M) {
  TPoint P = PointFromLParam(M.LParam);
  TRect W = WindowSystem().GetWindowRect(FHandle);
  TRect Margins;
  GetFrameMargins(Margins);
  TRect Inner{W.Left - Margins.Left, W.Top - Margins.Top, W.Right - Margins.Right, W.Bottom - Margins.Bottom};
  // Only points inside the window rectangle but outside the rectangle shrunk by the margins are
  // frame.
  if (!PtInRect(W, P) || PtInRect(Inner, P))
    return false;
  M.Result = HTBORDER;
  return true;
}

void TWidget::WMGetMinMaxInfo(TMessage& M) {
  DefaultHandler(M);
  auto* MI = reinterpret_cast<TMinMaxInfo*>(M.LParam);
  // Only positive constraints narrow the default limits; zero means the constraint is not set.
  if (Constraints.MinWidth > 0)
    MI->MinTrackSize.X = std::max(MI->MinTrackSize.X, Constraints.MinWidth);
  if (Constraints.MinHeight > 0)
    MI->MinTrackSize.Y = std::max(MI->MinTrackSize.Y, Constraints.MinHeight);
  if (Constraints.MaxWidth > 0)
    MI->MaxTrackSize.X = std::min(MI->MaxTrackSize.X, Constraints.MaxWidth);
  if (Constraints.MaxHeight > 0)
    MI->MaxTrackSize.Y = std::min(MI->MaxTrackSize.Y, Constraints.MaxHeight);
}

// A left-button drag of this widget ends as if the button went up.
void TWidget::WMCancelMode() {
  // The high bit 0x8000 of GetKeyState means the button is still down. The synthesized button-up
  // uses the current cursor position in client coordinates. Afterwards WndProc breaks, so the base
  // handler still sees WM_CANCELMODE.
  if (FHandle && WindowSystem().GetCapture() == FHandle &&
      (WindowSystem().GetKeyState(VK_LBUTTON) & 0x8000)) {
    TPoint P = WindowSystem().ScreenToClient(FHandle, WindowSystem().GetCursorPos());
    WindowSystem().SendMessage(FHandle, WM_LBUTTONUP, 0, PointToLParam(P));
  }
}

// Activation restores the remembered focus (and ends the message);
// deactivation remembers whether a descendant had it.
bool TWidget::WMActivate(TMessage& M) {
  if (LoWord(M.WParam) != WA_INACTIVE) {
    RestoreFocus();
    return true;
  }
  // FHadInnerFocus changes only when the focus is inside the widget at deactivation; otherwise its
  // old value stays for the next RestoreFocus.
  if (ContainsFocus())
    FHadInnerFocus = ChildHasFocus();
  return false;
}

// A widget hidden with the focus inside hands it to its parent.
void TWidget::CMVisibleChanged(TMessage& M) {
  // The focus is sampled before the base handler runs, because hiding the window may move it. A
  // zero WParam means the widget was hidden; with no parent window, the focus is cleared.
  bool HadFocus = ContainsFocus();
  TCustomControl::WndProc(M);
  if (!M.WParam && HadFocus) {
    if (FParent && FParent->HandleAllocated())
      WindowSystem().SetFocus(FParent->Handle());
    else
      WindowSystem().SetFocus(0);
  }
}

void TWidget::WndProc(TMessage& M) {
  TrackMouseMessage(M);
  switch (M.Msg) {
  case WM_NCCALCSIZE:
    WMNCCalcSize(M);
    return;
  case WM_NCHITTEST:
    if (WMNCHitTest(M))
      return;
    break;
  case WM_NCPAINT:
    NCPaint(M);
    return;
  case WM_GETMINMAXINFO:
    WMGetMinMaxInfo(M);
    return;
  case WM_CANCELMODE:
    WMCancelMode();
    break;
  // The base handler runs first. FocusChanged is called on both gaining and losing the focus, but
  // the path is recorded only on gaining it.
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    TCustomControl::WndProc(M);
    if (!FDestroying) {
      if (M.Msg == WM_SETFOCUS)
        RememberFocusPath(this);
      FocusChanged();
    }
    return;
  case WM_ACTIVATE:
    if (WMActivate(M))
      return;
    break;
  case WM_ACTIVATEAPP:
    DefaultHandler(M);
    // Application activation is forwarded to every child control after default handling.
    for (int32_t I = 0; I < ControlCount(); ++I)
      Control(I)->Perform(M.Msg, M.WParam, M.LParam);
    return;
  case CM_VISIBLECHANGED:
    CMVisibleChanged(M);
    return;
  case CM_MOUSEENTER:
    if (MouseDriver)
      MouseDriver->MouseEntered(this);
    break;
  case CM_MOUSELEAVE:
    if (MouseDriver)
      MouseDriver->MouseLeft(this);
    break;
  case CM_CHILDKEY:
    ChildKey(M);
    return;
  case WM_MOUSEWHEEL:
    MouseWheelMessage(M);
    return;
  case CM_MOUSEWHEEL:
    // HiWord is cast to int16_t so the delta keeps its sign, for example -120 for one notch toward
    // the user. The bool answer becomes Result 1 or 0.
    M.Result = DoMouseWheel(KeysToShiftState(LoWord(M.WParam)), static_cast<int16_t>(HiWord(M.WParam)),
                            PointFromLParam(M.LParam))
                   ? 1
                   : 0;
    return;
  default:
    break;
  }
  TCustomControl::WndProc(M);
}

void TWidget::MouseWheelMessage(TMessage& M) {
  TPoint P = PointFromLParam(M.LParam);
  // Only a control inside this widget's own window is considered. An enabled gadget under the
  // mouse gets the wheel first, in its own client coordinates; otherwise the message becomes
  // CM_MOUSEWHEEL for DoMouseWheel, which returns false by default.
  TControl* C = ControlAtScreenPoint(P, false, this);
  if (auto* G = dynamic_cast<TGadget*>(C); G && G->Enabled()) {
    TPoint Local = G->ScreenToClient(P);
    if (G->MouseWheel(KeysToShiftState(LoWord(M.WParam)), static_cast<int16_t>(HiWord(M.WParam)), Local)) {
      M.Result = 1;
      return;
    }
  }
  M.Result = Perform(CM_MOUSEWHEEL, M.WParam, M.LParam);
}

namespace {

// The dialog-code flag a control must report to receive the key itself. Every other key maps to 0
// and is left to the special-key check.
int32_t NeedOf(uint16_t Key) {
  switch (Key) {
  case VK_CANCEL:
  case VK_RETURN:
  case VK_ESCAPE:
  case VK_EXECUTE:
    return DLGC_WANTMESSAGE;
  case VK_TAB:
    return DLGC_WANTTAB;
  case VK_LEFT:
  case VK_RIGHT:
  case VK_UP:
  case VK_DOWN:
    return DLGC_WANTARROWS;
  default:
    return 0;
  }
}

// Whether the control that got the key keeps it: it asks for it by its
// dialog code, or takes it as a special key (Result is then its answer as a
// dialog key).
bool ControlKeepsKey(TControl* C, uint16_t Key, LRESULT& Result) {
  int32_t Need = NeedOf(Key);
  if (Need && (C->Perform(WM_GETDLGCODE) & Need)) {
    Result = 0;
    return true;
  }
  if (C->Perform(CM_WANTSPECIALKEY, Key) != 0) {
    Result = C->Perform(CM_DIALOGKEY, Key);
    return true;
  }
  return false;
}

TControl* TopMostAncestor(TControl* C) {
  while (C->Parent())
    C = C->Parent();
  return C;
}

bool AllShownAndEnabled(TControl* C) {
  for (; C; C = C->Parent())
    if (!C->Visible() || !C->Enabled())
      return false;
  return true;
}

} // namespace

// The key is offered in this order: the sender, the parent widget (with this widget as the new
// sender), this widget if it was not the sender, navigation, and finally DialogKey. Result starts
// at 0, which is what stays when Ctrl plus a navigation key is left alone.
void TWidget::ChildKey(TMessage& M) {
  uint16_t Key = static_cast<uint16_t>(M.WParam);
  auto* Sender = reinterpret_cast<TControl*>(M.LParam);
  M.Result = 0;
  if (Sender && ControlKeepsKey(Sender, Key, M.Result))
    return;
  if (auto* P = dynamic_cast<TWidget*>(FParent)) {
    M.Result = P->Perform(CM_CHILDKEY, Key, reinterpret_cast<LPARAM>(this));
    return;
  }
  if (Sender != this && ControlKeepsKey(this, Key, M.Result))
    return;
  TShiftState Shift = KeyboardShiftState();
  bool IsNav = Key == VK_TAB || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
  if (IsNav && (Shift & ssCtrl))
    return; // left alone
  if (IsNav && Navigate(Key, Shift, M.Result))
    return;
  DialogKey(M);
}

bool TWidget::Navigate(uint16_t Key, TShiftState Shift, LRESULT& Result) {
  std::vector<TWinControl*> List;
  auto* Root = dynamic_cast<TWinControl*>(TopMostAncestor(this));
  if (!Root)
    return false;
  Root->GetTabOrderList(List);
  if (List.empty())
    return false;
  const int32_t N = static_cast<int32_t>(List.size());
  TWinControl* F = FocusedControl();
  // When the focus has wandered away from the remembered control, the first navigation key returns
  // it there. If this widget itself is focused and is a tab stop, T equals F and this step does
  // nothing.
  TWinControl* T = (F == this && TabStop()) ? this : DeepestLastFocused();
  TWinControl* Target = nullptr;
  if (T && T != F && CanTabTo(T))
    Target = T;
  auto IndexOf = [&](TWinControl* C) {
    for (int32_t I = 0; I < N; ++I)
      if (List[static_cast<size_t>(I)] == C)
        return I;
    return -1;
  };
  if (!Target && Key == VK_TAB) {
    bool Back = (Shift & ssShift) != 0;
    int32_t FI = F ? IndexOf(F) : -1;
    // Index arithmetic with wrap-around. With N=5, forward from 4 gives 0 and backward from 0
    // gives 4. With no focused control in the list, the search starts at 0, or at N-1 going
    // backward. The loop tests each entry at most once.
    int32_t I = FI < 0 ? (Back ? N - 1 : 0) : Back ? (FI == 0 ? N - 1 : FI - 1) : (FI + 1 == N ? 0 : FI + 1);
    for (int32_t K = 0; K < N && !Target; ++K) {
      if (CanTabTo(List[static_cast<size_t>(I)]))
        Target = List[static_cast<size_t>(I)];
      I = Back ? (I == 0 ? N - 1 : I - 1) : (I + 1 == N ? 0 : I + 1);
    }
  }
  if (!Target && Key != VK_TAB) {
    int32_t SI = F ? IndexOf(F) : -1;
    // When the focused control is not in the list, the first entry serves as the starting point. A
    // control without a window uses its bounds shifted by the parent's client origin, so both
    // rectangles are in screen coordinates.
    TWinControl* S = List[static_cast<size_t>(SI < 0 ? 0 : SI)];
    TPoint PO = S->Parent() ? S->Parent()->ClientOrigin() : TPoint{0, 0};
    TRect SR =
        S->HandleAllocated() ? WindowSystem().GetWindowRect(S->Handle()) : OffsetRect(S->BoundsRect(), PO);
    int32_t CX = (SR.Left + SR.Right) / 2, CY = (SR.Top + SR.Bottom) / 2;
    int32_t W = SR.Width(), H = SR.Height();
    bool Horizontal = Key == VK_LEFT || Key == VK_RIGHT;
    int32_t Weight = 1;
    // Off-axis distance is weighted by the start control's aspect ratio. For a horizontal move
    // from a 100x20 control, Weight = 100/20+1 = 6, so each pixel of vertical offset counts six
    // times.
    if (Horizontal && H > 1 && W > 0)
      Weight = W / H + 1;
    if (!Horizontal && W > 1 && H > 0)
      Weight = H / W + 1;
    int64_t Best = std::numeric_limits<int64_t>::max();
    for (TWinControl* C : List) {
      if (!AllShownAndEnabled(C) || !C->HandleAllocated())
        continue;
      TRect R = WindowSystem().GetWindowRect(C->Handle());
      int32_t RX = (R.Left + R.Right) / 2, RY = (R.Top + R.Bottom) / 2;
      // A candidate must lie entirely beyond the start control's centre in the direction of the
      // key. The start control itself never qualifies.
      bool Ok = Key == VK_LEFT    ? R.Right <= CX
                : Key == VK_RIGHT ? R.Left >= CX
                : Key == VK_UP    ? R.Bottom <= CY
                                  : R.Top >= CY;
      if (!Ok)
        continue;
      // The distances are held in 64 bits so that the weighted sum cannot overflow.
      int64_t DX = std::abs(RX - CX), DY = std::abs(RY - CY);
      int64_t D = Horizontal ? DX + DY * Weight : DX * Weight + DY;
      if (D < Best) {
        Best = D;
        Target = C;
      }
    }
  }
  if (!Target)
    return false;
  FocusControl(Target);
  // Result 1 marks the key as used.
  Result = 1;
  return true;
}

void TWidget::DialogKey(TMessage& M) {
  uint16_t Key = static_cast<uint16_t>(M.WParam);
  bool Alt = (KeyboardShiftState() & ssAlt) != 0;
  char32_t Ch = MapVirtualKeyToChar(Key);
  TForm* Form = GetParentForm(this);
  if (!Form) {
    // Without a parent form, the widget first tries an Alt+character itself; the main form is then
    // used instead.
    if (Alt && Ch) {
      M.Result = Perform(CM_DIALOGCHAR, Ch);
      if (M.Result != 0)
        return;
    }
    Form = Application().MainForm();
    if (!Form)
      return;
  }
  // A disabled form gets neither message. The form's own special-key claim takes precedence over
  // Alt+character.
  if (Form->HandleAllocated() && !WindowSystem().IsWindowEnabled(Form->Handle()))
    return;
  if (Form->Perform(CM_WANTSPECIALKEY, Key) != 0)
    M.Result = Form->Perform(CM_DIALOGKEY, Key);
  else if (Alt && Ch)
    M.Result = Form->Perform(CM_DIALOGCHAR, Ch);
}

} // namespace kreslio
