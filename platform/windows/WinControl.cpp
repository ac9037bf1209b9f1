/*
 * Implements a control that has its own window in the window system. That window is created only
 * when first needed; Handle creates it for the parent chain first, and then for windowed children.
 * The control keeps a list of children and a separate tab order for its windowed children. It lays
 * children out by alignment, then by anchors whenever the client size changes. Every message goes
 * through WndProc: mouse messages go first to windowless children, key messages pass through the
 * form's key preview and dialog keys, and painting draws the background and then each windowless
 * child. FHandle is the shared state. DestroyHandle, WM_NCDESTROY and the destructor clear it, and
 * most setters touch the window only while it is set.
 */
#include "platform/windows/WinControl.h"

#include <algorithm>

#include "platform/windows/Application.h"
#include "platform/windows/Form.h"
#include "platform/windows/Geometry.h"
#include "platform/windows/GraphicControl.h"

namespace kreslio {

// Only controls with csAcceptsControls may hold children, and every windowed control may.
TWinControl::TWinControl() { FControlStyle |= csAcceptsControls; }

TWinControl::~TWinControl() {
  // Set first, so the window proc hands any message that arrives during teardown to DefWindowProc
  // instead of to a half-destroyed object.
  FDestroying = true;
  // Children outlive nothing: they are told their parent is gone.
  for (TControl* C : std::vector<TControl*>(FControls)) {
    C->FParent = nullptr;
    if (C->IsWindowed())
      static_cast<TWinControl*>(C)->DestroyHandle();
  }
  FControls.clear();
  FTabList.clear();
  DestroyHandle();
}

// Works because CreateWnd always stores this as the window's user data. A null handle, or no
// window system, gives null.
TWinControl* TWinControl::FindControl(HWND H) {
  if (!H || !WindowSystemRunning())
    return nullptr;
  return static_cast<TWinControl*>(WindowSystem().GetUserData(H));
}

HWND TWinControl::Handle() {
  if (!FHandle)
    CreateWnd();
  return FHandle;
}

// A child's Parent comes from FParent->Handle(), so building a child's parameters first creates
// any window its parent chain is missing. A top-level control uses FParentWindow, which may be 0.
void TWinControl::CreateParams(TCreateParams& P) {
  P.Caption = FCaption;
  P.Bounds = BoundsRect();
  P.ClassStyle = CS_DBLCLKS;
  if (FParent) {
    P.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    P.Parent = FParent->Handle();
  } else {
    P.Style = WS_POPUP | WS_CLIPCHILDREN;
    P.Parent = FParentWindow;
  }
  if (FTabStop)
    P.Style |= WS_TABSTOP;
  if (!FEnabled)
    P.Style |= WS_DISABLED;
  P.UserData = this;
}

void TWinControl::CreateWnd() {
  TCreateParams P;
  CreateParams(P);
  // The window starts hidden. ShowingChanged shows it at the end, after the windowed children
  // exist.
  P.Style &= ~WS_VISIBLE;
  // This is set again after CreateParams, which may be overridden, because FindControl depends on
  // it.
  P.UserData = this;
  P.Proc = [this](HWND H, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
    if (FDestroying || H != FHandle)
      return WindowSystem().DefWindowProc(H, Msg, W, L);
    TMessage M{Msg, W, L, 0};
    WndProc(M);
    return M.Result;
  };
  // The proc checks FHandle, which is only known after creation: WM_CREATE
  // and the first WM_NCCALCSIZE get default handling.
  FHandle = WindowSystem().CreateWindow(P);
  // SWP_FRAMECHANGED makes the frame be recalculated now that FHandle is known, so WndProc sees
  // that WM_NCCALCSIZE.
  WindowSystem().SetWindowPos(FHandle, 0, {},
                              SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // Records the starting client size, so the first AlignControls takes its anchor deltas from
  // here.
  FOldClient = {ClientRect().Right, ClientRect().Bottom};
  for (TControl* C : std::vector<TControl*>(FControls))
    if (C->IsWindowed())
      static_cast<TWinControl*>(C)->HandleNeeded();
  if (FVisible)
    ShowingChanged();
}

void TWinControl::DestroyWnd() {
  HWND H = FHandle;
  WindowSystem().DestroyWindow(H);
  FHandle = 0;
}

// Without a running window system the handle is only forgotten. Calling into the window system
// would need it.
void TWinControl::DestroyHandle() {
  if (!FHandle || !WindowSystemRunning()) {
    FHandle = 0;
    return;
  }
  // Windowed children lose their windows with this one.
  DestroyWnd();
  // The window system takes the child windows down with this one, so each windowed descendant, at
  // every depth, only has its FHandle cleared.
  std::vector<TControl*> Stack(FControls.begin(), FControls.end());
  while (!Stack.empty()) {
    TControl* C = Stack.back();
    Stack.pop_back();
    if (!C->IsWindowed())
      continue;
    auto* W = static_cast<TWinControl*>(C);
    W->FHandle = 0;
    Stack.insert(Stack.end(), W->FControls.begin(), W->FControls.end());
  }
}

// Only a control that has a window is rebuilt; one without a window gets the new parameters when
// it is next created.
void TWinControl::RecreateWnd() {
  if (!FHandle)
    return;
  DestroyHandle();
  HandleNeeded();
}

void TWinControl::SetParentWindow(HWND H) {
  if (H == FParentWindow)
    return;
  // The window is not rebuilt here. The next Handle call creates it under the new owner.
  if (FHandle)
    DestroyHandle();
  FParentWindow = H;
}

void TWinControl::SetParent(TWinControl* Parent) {
  if (Parent == FParent)
    return;
  if (FHandle)
    DestroyHandle();
  TControl::SetParent(Parent);
  // Under a parent that already has a window, the window is rebuilt at once. Otherwise it waits
  // for the parent's window.
  if (FParent && FParent->HandleAllocated())
    HandleNeeded();
}

void TWinControl::ShowingChanged() {
  if (!FHandle)
    return;
  Perform(CM_SHOWINGCHANGED);
}

void TWinControl::SetBounds(int32_t L, int32_t T, int32_t W, int32_t H) {
  // Constraints apply first, then any negative size becomes 0. A call that changes nothing returns
  // without aligning or resizing.
  Constraints.Apply(W, H);
  W = std::max(0, W);
  H = std::max(0, H);
  if (L == FLeft && T == FTop && W == FWidth && H == FHeight)
    return;
  bool Sized = W != FWidth || H != FHeight;
  FLeft = L;
  FTop = T;
  FWidth = W;
  FHeight = H;
  // SetWindowPos sends WM_SIZE and WM_MOVE, whose UpdateBoundsFromWindow returns while
  // FSettingBounds is set, so the two do not loop.
  if (FHandle && !FSettingBounds) {
    FSettingBounds = true;
    WindowSystem().SetWindowPos(FHandle, 0, BoundsRect(), SWP_NOZORDER | SWP_NOACTIVATE);
    FSettingBounds = false;
  }
  if (Sized) {
    AlignControls();
    Resize();
  }
  // An aligned control's new bounds can change the room left for its siblings. The parent
  // realigns, which may call SetBounds on this control again.
  if (FParent && FAlign != alNone)
    FParent->AlignControls();
}

void TWinControl::UpdateBoundsFromWindow() {
  if (!FHandle || FSettingBounds)
    return;
  // GetWindowRect gives screen coordinates. A child's rectangle is moved into its parent's client
  // coordinates: a window at (300, 200) under a client origin of (100, 50) gives (200, 150).
  TRect R = WindowSystem().GetWindowRect(FHandle);
  if (FParent && FParent->HandleAllocated()) {
    TPoint O = FParent->ClientOrigin();
    R = OffsetRect(R, -O.X, -O.Y);
  } else if (FParent) {
    // With a parent that has no window, screen coordinates cannot be converted, so the stored
    // bounds are kept.
    return;
  }
  FSettingBounds = true;
  SetBounds(R.Left, R.Top, R.Width(), R.Height());
  FSettingBounds = false;
}

void TWinControl::SetVisible(bool V) {
  if (V == FVisible)
    return;
  FVisible = V;
  // A top-level control gets its window when first shown; creating it shows it.
  if (V && !FHandle && (!FParent || FParent->HandleAllocated()))
    HandleNeeded();
  else
    ShowingChanged();
  // WParam is 1 when the control becomes visible and 0 when it is hidden.
  Perform(CM_VISIBLECHANGED, V ? 1 : 0);
  if (FParent)
    FParent->AlignControls();
}

void TWinControl::SetEnabled(bool E) {
  if (E == FEnabled)
    return;
  FEnabled = E;
  // The window itself is enabled or disabled only when it exists. Otherwise CreateParams applies
  // WS_DISABLED when the window is made.
  if (FHandle)
    WindowSystem().EnableWindow(FHandle, E);
  Perform(CM_ENABLEDCHANGED);
  Invalidate();
}

TRect TWinControl::ClientRect() const {
  if (FHandle)
    return WindowSystem().GetClientRect(FHandle);
  // Without a window the client area is the whole control, measured from 0, 0.
  return {0, 0, FWidth, FHeight};
}

TPoint TWinControl::ClientOrigin() const {
  if (FHandle)
    return WindowSystem().ClientToScreen(FHandle, {0, 0});
  return TControl::ClientOrigin();
}

void TWinControl::InsertControl(TControl* C) {
  FControls.push_back(C);
  // Each windowed child enters the tab order at the end. Windowless children never take tab stops.
  if (C->IsWindowed())
    FTabList.push_back(static_cast<TWinControl*>(C));
  if (C->Align() != alNone)
    AlignControls();
}

void TWinControl::RemoveControl(TControl* C) {
  std::erase(FControls, C);
  if (C->IsWindowed())
    std::erase(FTabList, static_cast<TWinControl*>(C));
  if (C->Align() != alNone)
    AlignControls();
}

// P is in this control's client coordinates. The list is walked backwards so the child added last,
// which is painted last and so lies on top, wins.
TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled, bool AllowWinControls) const {
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
    TControl* C = *It;
    if (C->IsWindowed() && !AllowWinControls)
      continue;
    if (!C->Visible() || (!C->Enabled() && !AllowDisabled))
      continue;
    if (PtInRect(C->BoundsRect(), P))
      return C;
  }
  return nullptr;
}

// Depth first: each windowed child comes before its own windowed descendants, all in tab order.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* C : FTabList) {
    List.push_back(C);
    C->GetTabOrderList(List);
  }
}

bool TWinControl::ContainsControl(const TControl* C) const {
  // The control counts as containing itself, and a parent chain that never meets this control
  // gives false.
  for (; C; C = C->Parent())
    if (C == this)
      return true;
  return false;
}

void TWinControl::SetTabStop(bool V) {
  FTabStop = V;
  if (FHandle) {
    uint32_t S = WindowSystem().GetStyle(FHandle);
    WindowSystem().SetStyle(FHandle, V ? S | WS_TABSTOP : S & ~WS_TABSTOP);
  }
}

int32_t TWinControl::TabOrder() const {
  if (!FParent)
    return -1;
  auto& L = FParent->FTabList;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : static_cast<int32_t>(It - L.begin());
}

void TWinControl::SetTabOrder(int32_t Order) {
  if (!FParent)
    return;
  auto& L = FParent->FTabList;
  std::erase(L, this);
  // Order is clamped after this control leaves the list: with three others, 10 becomes 3 (the end)
  // and -1 becomes 0.
  Order = std::clamp<int32_t>(Order, 0, static_cast<int32_t>(L.size()));
  L.insert(L.begin() + Order, this);
}

// A control can be focused only if it and every ancestor are visible and enabled.
bool TWinControl::CanFocus() const {
  for (const TControl* C = this; C; C = C->Parent())
    if (!C->Visible() || !C->Enabled())
      return false;
  return true;
}

void TWinControl::SetFocus() {
  if (TForm* F = GetParentForm(this))
    F->FocusControl(this);
  else if (FHandle)
    WindowSystem().SetFocus(FHandle);
}

bool TWinControl::Focused() const { return FHandle && WindowSystem().GetFocus() == FHandle; }

void TWinControl::Invalidate() {
  if (FHandle)
    WindowSystem().InvalidateRect(FHandle);
}

void TWinControl::Update() {
  if (FHandle)
    WindowSystem().UpdateWindow(FHandle);
}

// Aligned children take their edges of the remaining client area in list
// order; anchored ones keep their distances to the anchored edges.
void TWinControl::AlignControls() {
  TRect R = ClientRect();
  TSize NewClient{R.Right, R.Bottom};
  // The delta is taken against the size from the previous call and then stored. Anchored children
  // therefore move once per size change, even though alignment runs on every call.
  int32_t DX = NewClient.CX - FOldClient.CX, DY = NewClient.CY - FOldClient.CY;
  FOldClient = NewClient;
  auto Place = [](TControl* C, int32_t L, int32_t T, int32_t W, int32_t H) { C->SetBounds(L, T, W, H); };
  for (TAlign A : {alTop, alBottom, alLeft, alRight, alClient})
    for (TControl* C : std::vector<TControl*>(FControls)) {
      if (C->Align() != A || !C->Visible())
        continue;
      switch (A) {
      case alTop:
        Place(C, R.Left, R.Top, R.Width(), C->Height());
        R.Top += C->Height();
        break;
      case alBottom:
        Place(C, R.Left, R.Bottom - C->Height(), R.Width(), C->Height());
        R.Bottom -= C->Height();
        break;
      case alLeft:
        Place(C, R.Left, R.Top, C->Width(), R.Height());
        R.Left += C->Width();
        break;
      case alRight:
        Place(C, R.Right - C->Width(), R.Top, C->Width(), R.Height());
        R.Right -= C->Width();
        break;
      case alClient:
        Place(C, R.Left, R.Top, R.Width(), R.Height());
        break;
      default:
        break;
      }
    }
  if (DX == 0 && DY == 0)
    return;
  for (TControl* C : std::vector<TControl*>(FControls)) {
    if (C->Align() != alNone)
      continue;
    TAnchors K = C->Anchors();
    int32_t L = C->Left(), T = C->Top(), W = C->Width(), H = C->Height();
    // Example: a client 50 wider gives a child anchored left and right 50 more width. A child
    // anchored only right is moved 50 instead.
    if (K & akRight) {
      if (K & akLeft)
        W += DX;
      else
        L += DX;
    }
    if (K & akBottom) {
      if (K & akTop)
        H += DY;
      else
        T += DY;
    }
    C->SetBounds(L, T, W, H);
  }
}

// KeyDown, KeyUp and KeyPress only raise the events. Handlers take the key by reference and may
// change it or set it to 0.
void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown)
    OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp)
    OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key) {
  if (OnKeyPress)
    OnKeyPress(this, Key);
}

// The form sees keys first when it asks for them (key preview).
bool TWinControl::DoKeyDownPreview(TMessage& M) {
  uint16_t Key = static_cast<uint16_t>(M.WParam);
  TShiftState Shift = KeyboardShiftState();
  TForm* Form = GetParentForm(this);
  // The form is skipped when it is this control, so it never sees the same key twice.
  if (Form && Form != this && Form->KeyPreview()) {
    Form->KeyDown(Key, Shift);
    if (Key == 0)
      return true;
  }
  KeyDown(Key, Shift);
  // The changed key is written back, so later steps in WMKeyDown see what the handlers left.
  M.WParam = Key;
  return Key == 0;
}

void TWinControl::PaintWindow(TCanvas& Canvas, const TRect& Update) {
  // Controls with csOpaque paint their whole area themselves, so no background is filled for them.
  if (!(FControlStyle & csOpaque)) {
    Canvas.Brush.Color = Color();
    Canvas.Brush.Style = bsSolid;
    Canvas.FillRect(Update);
  }
}

void TWinControl::PaintControls(TCanvas& Canvas, const TRect& Update) {
  for (TControl* C : std::vector<TControl*>(FControls)) {
    // Windowed children paint in their own windows. Only windowless ones that overlap the update
    // area are drawn here, as TGraphicControl.
    if (C->IsWindowed() || !C->Visible() || !RectsOverlap(C->BoundsRect(), Update))
      continue;
    // Each child gets a clip to its bounds and an origin at its top-left corner. The saver
    // restores both before the next child.
    TCanvasSaver Saver(Canvas);
    Canvas.IntersectClip(C->BoundsRect());
    TPoint O = Canvas.Origin();
    Canvas.SetOrigin({O.X + C->Left(), O.Y + C->Top()});
    static_cast<TGraphicControl*>(C)->PaintTo(Canvas);
  }
}

void TWinControl::DefaultHandler(TMessage& M) {
  // Before the window exists there is no window procedure to call, so the inherited default
  // applies.
  if (!FHandle) {
    TControl::DefaultHandler(M);
    return;
  }
  M.Result = WindowSystem().DefWindowProc(FHandle, M.Msg, M.WParam, M.LParam);
}

// Mouse messages for windowless children: the capturing one, else the one
// under the point.
bool TWinControl::RouteMouseToChild(TMessage& M) {
  TControl* Target = nullptr;
  TControl* Cap = GetCaptureControl();
  // A capture held by a windowed control, or by another parent's child, leaves Target null. The
  // message then stays with this control.
  if (Cap && !Cap->IsWindowed() && Cap->Parent() == this)
    Target = Cap;
  else if (!Cap)
    Target = ControlAtPos(PointFromLParam(M.LParam), false);
  if (!Target)
    return false;
  // The point is moved into the child's client coordinates before the child sees it.
  TPoint P = Target->ParentToClient(PointFromLParam(M.LParam));
  TMessage Child{M.Msg, M.WParam, PointToLParam(P), 0};
  Target->WndProc(Child);
  M.Result = Child.Result;
  return true;
}

void TWinControl::WMPaint() {
  TPaintStruct PS;
  TCanvas* C = WindowSystem().BeginPaint(FHandle, PS);
  // The canvas state comes back even when a paint handler throws.
  struct TEndPaint {
    HWND H;
    const TPaintStruct& PS;
    ~TEndPaint() { WindowSystem().EndPaint(H, PS); }
  } End{FHandle, PS};
  if (C) {
    PaintWindow(*C, PS.Paint);
    PaintControls(*C, PS.Paint);
  }
}

bool TWinControl::WMSetCursor(TMessage& M) {
  // The low word of LParam is the hit-test code; only the client area is handled here.
  if (static_cast<int16_t>(LoWord(static_cast<uintptr_t>(M.LParam))) != HTCLIENT)
    return false;
  // Screen().Cursor overrides everything. Otherwise the child under the pointer decides, disabled
  // children included, and then the control's own cursor. crDefault all the way leaves the choice
  // to default handling.
  TCursor Cur = Screen().Cursor;
  if (Cur == crDefault) {
    if (TControl* C = ControlAtPos(ScreenToClient(WindowSystem().GetCursorPos()), true))
      Cur = C->Cursor();
    if (Cur == crDefault)
      Cur = FCursor;
  }
  if (Cur == crDefault)
    return false;
  WindowSystem().SetCursor(CursorForNumber(Cur));
  M.Result = 1;
  return true;
}

void TWinControl::CMCursorChanged() {
  // The cursor is refreshed by a synthetic WM_SETCURSOR. This happens only while the pointer is
  // over this window and no capture is active.
  if (FHandle && WindowSystem().WindowFromPoint(WindowSystem().GetCursorPos()) == FHandle &&
      !WindowSystem().GetCapture())
    WindowSystem().SendMessage(FHandle, WM_SETCURSOR, FHandle, MakeLParam(HTCLIENT, WM_MOUSEMOVE));
}

bool TWinControl::WMKeyDown(TMessage& M) {
  // The order is: CM_CHILDKEY up the parent chain, then key preview and KeyDown, then the form's
  // dialog key handling. Any step that takes the key ends the chain.
  if (Perform(CM_CHILDKEY, M.WParam, reinterpret_cast<LPARAM>(this)) != 0)
    return true;
  if (DoKeyDownPreview(M))
    return true;
  TForm* F = GetParentForm(this);
  // The WM_GETDLGCODE mask is 0 for every key except Tab, so those keys always go to the form. Tab
  // reaches the form only when the control does not ask for it with DLGC_WANTTAB.
  return F && F != this && !(Perform(WM_GETDLGCODE) & (M.WParam == VK_TAB ? DLGC_WANTTAB : 0)) &&
         F->Perform(CM_DIALOGKEY, M.WParam, M.LParam) != 0;
}

// The form previews the key when asked; a key set to 0 goes no further.
bool TWinControl::WMKeyUp(TMessage& M) {
  uint16_t Key = static_cast<uint16_t>(M.WParam);
  TForm* Form = GetParentForm(this);
  if (Form && Form != this && Form->KeyPreview()) {
    Form->KeyUp(Key, KeyboardShiftState());
    if (Key == 0)
      return true;
  }
  // The shift state is read again here, not shared with the preview call.
  KeyUp(Key, KeyboardShiftState());
  return Key == 0;
}

// Works like WMKeyUp for characters: a Key set to 0 stops the default handling.
bool TWinControl::WMChar(TMessage& M) {
  char32_t Key = static_cast<char32_t>(M.WParam);
  TForm* Form = GetParentForm(this);
  if (Form && Form != this && Form->KeyPreview()) {
    Form->KeyPress(Key);
    if (Key == 0)
      return true;
  }
  KeyPress(Key);
  return Key == 0;
}

void TWinControl::WMSetFocus() {
  if (TForm* F = GetParentForm(this); F && F != this)
    F->SetActiveControlQuietly(this);
  if (OnEnter)
    OnEnter(this);
}

void TWinControl::WndProc(TMessage& M) {
  // The wheel is not routed to windowless children and stays with this control.
  if (M.Msg >= WM_MOUSEFIRST && M.Msg <= WM_MOUSELAST && M.Msg != WM_MOUSEWHEEL && RouteMouseToChild(M))
    return;
  switch (M.Msg) {
  case WM_PAINT:
    WMPaint();
    return;
  case WM_SIZE:
  case WM_MOVE:
    // WM_SIZE and WM_MOVE copy the window's real bounds into the control. Only WM_SIZE also
    // realigns the children.
    UpdateBoundsFromWindow();
    if (M.Msg == WM_SIZE)
      AlignControls();
    return;
  case WM_SETCURSOR:
    if (WMSetCursor(M))
      return;
    break;
  case CM_CURSORCHANGED:
    CMCursorChanged();
    return;
  case CM_SHOWINGCHANGED:
    if (FHandle)
      WindowSystem().ShowWindow(FHandle, FVisible, false);
    return;
  case CM_CHILDKEY:
    // The query goes up to the top. There Result stays 0, so the key goes on to normal handling.
    if (FParent)
      M.Result = FParent->Perform(CM_CHILDKEY, M.WParam, M.LParam);
    return;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN:
    if (WMKeyDown(M))
      return;
    break;
  case WM_KEYUP:
  case WM_SYSKEYUP:
    if (WMKeyUp(M))
      return;
    break;
  case WM_CHAR:
    if (WMChar(M))
      return;
    break;
  case WM_SETFOCUS:
    WMSetFocus();
    // After WM_SETFOCUS and WM_KILLFOCUS raise their events, they still go on to the inherited
    // handling.
    break;
  case WM_KILLFOCUS:
    if (OnExit)
      OnExit(this);
    break;
  case WM_NCDESTROY:
    DefaultHandler(M);
    // Cleared after the default handling, because the window no longer exists past this message.
    FHandle = 0;
    return;
  default:
    break;
  }
  TControl::WndProc(M);
}

} // namespace kreslio
