#include "platform/windows/WindowSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/graphics/Bitmap.h"
#include "platform/windows/Geometry.h"
#include "platform/windows/SystemMetrics.h"
#include "platform/windows/WindowRecord.h"
#include "util/Errors.h"

namespace kreslio {

// ---------------------------------------------------------------- records

namespace {

std::unique_ptr<TWindowSystem>& Instance() {
  static std::unique_ptr<TWindowSystem> System;
  return System;
}

} // namespace

TWindowSystem& WindowSystem() {
  assert(Instance() && "the window system is not started");
  if (!Instance())
    throw Exception("Internal error: WindowSystem.");
  return *Instance();
}

bool WindowSystemRunning() { return Instance() != nullptr; }

void StartWindowSystem(std::unique_ptr<TBackend> Backend) {
  Instance().reset();
  Instance() = std::make_unique<TWindowSystem>(std::move(Backend));
}

void StopWindowSystem() { Instance().reset(); }

int32_t GetSystemMetrics(int32_t Index) {
  switch (Index) {
  case SM_CXSCREEN:
    return WindowSystemRunning() ? WindowSystem().DesktopRect().Right : 0;
  case SM_CYSCREEN:
    return WindowSystemRunning() ? WindowSystem().DesktopRect().Bottom : 0;
  case SM_CXVSCROLL:
  case SM_CYHSCROLL:
  case SM_CYVSCROLL:
  case SM_CXHSCROLL:
  case SM_CYVTHUMB:
  case SM_CXHTHUMB:
    return 17;
  case SM_CXBORDER:
  case SM_CYBORDER:
    return 1;
  case SM_CXEDGE:
  case SM_CYEDGE:
    return 2;
  case SM_CXDRAG:
  case SM_CYDRAG:
  case SM_CXDOUBLECLK:
  case SM_CYDOUBLECLK:
    return 4;
  case SM_CXCURSOR:
  case SM_CYCURSOR:
    return 32;
  case SM_MOUSEWHEELPRESENT:
    return 1;
  default:
    return 0;
  }
}

TWindowSystem::TWindowSystem(std::unique_ptr<TBackend> Backend) : FBackend(std::move(Backend)) {
  FScreenSize = FBackend->ScreenSize();
  FScreen.assign(static_cast<size_t>(FScreenSize.CX) * FScreenSize.CY, 0);
  FScreenDamage = DesktopRect();
  FCursor = CursorForNumber(crArrow);
}

TWindowSystem::~TWindowSystem() {
  // Windows still alive at exit go without messages: their owners are gone.
  FWindows.clear();
}

TWindowSystem::TRecord* TWindowSystem::Find(HWND H) const {
  if (H == 0)
    return nullptr;
  auto It = FWindows.find(H);
  return It == FWindows.end() ? nullptr : It->second.get();
}

TWindowSystem::TRecord& TWindowSystem::Get(HWND H) const {
  TRecord* R = Find(H);
  if (!R)
    throw Exception("Internal error: invalid window handle.");
  return *R;
}

HWND TWindowSystem::CreateWindow(const TCreateParams& P) {
  auto Rec = std::make_unique<TRecord>();
  HWND H = FNextHandle++;
  Rec->Handle = H;
  Rec->Style = P.Style & ~WS_VISIBLE;
  Rec->ExStyle = P.ExStyle;
  Rec->ClassStyle = P.ClassStyle;
  Rec->Rect = P.Bounds;
  Rec->Proc = P.Proc;
  Rec->Text = P.Caption;
  Rec->ClassName = P.ClassName;
  Rec->Cursor = P.Cursor ? P.Cursor : CursorForNumber(crArrow);
  Rec->UserData = P.UserData;
  if (P.Style & WS_CHILD) {
    TRecord& Parent = Get(P.Parent);
    Rec->Parent = P.Parent;
    Parent.Children.push_back(H);
  } else {
    Rec->Owner = Find(P.Parent) ? P.Parent : 0;
    Rec->Surface = std::make_unique<TBitmap>(std::max(1, P.Bounds.Width()), std::max(1, P.Bounds.Height()));
  }
  TRecord& R = *Rec;
  FWindows.emplace(H, std::move(Rec));
  if (R.IsTopLevel())
    InsertIntoZOrder(H, true);
  RecalcClient(R);
  CallProc(H, WM_CREATE, 0, 0);
  if ((P.Style & WS_VISIBLE) && IsWindow(H))
    ShowWindow(H, true, false);
  return H;
}

void TWindowSystem::DestroyWindow(HWND H) {
  TRecord* R = Find(H);
  if (!R || R->Destroying)
    return;
  R->Destroying = true;
  if (R->Visible() && IsWindowVisible(H)) {
    TRect Screen = GetWindowRect(H);
    if (R->IsTopLevel())
      DamageScreen(Screen);
    else if (HWND Root = GetTopLevel(H); Find(Root)) {
      TRect Root0 = GetWindowRect(Root);
      InvalidateSurface(Root, OffsetRect(Screen, -Root0.Left, -Root0.Top));
    }
  }
  CallProc(H, WM_DESTROY, 0, 0);
  R = Find(H);
  if (!R)
    return;
  std::vector<HWND> Kids = R->Children;
  for (HWND K : Kids)
    DestroyWindow(K);
  // Owned top-level windows go with their owner.
  std::vector<HWND> Owned;
  for (HWND T : FTopLevels)
    if (Find(T) && Find(T)->Owner == H)
      Owned.push_back(T);
  for (HWND T : Owned)
    DestroyWindow(T);
  ForgetWindow(H);
  CallProc(H, WM_NCDESTROY, 0, 0);
  R = Find(H);
  if (!R)
    return;
  if (R->Parent) {
    if (TRecord* P = Find(R->Parent))
      std::erase(P->Children, H);
  } else {
    RemoveFromZOrder(H);
  }
  FWindows.erase(H);
}

// Drops capture, focus, activation and timers of a window going away.
void TWindowSystem::ForgetWindow(HWND H) {
  if (FCapture == H) {
    FCapture = 0;
    CallProc(H, WM_CAPTURECHANGED, 0, 0);
  }
  if (FFocus == H) {
    FFocus = 0;
    CallProc(H, WM_KILLFOCUS, 0, 0);
  }
  if (FActive == H)
    ActivateNextAfter(H);
  if (FSavedActive == H)
    FSavedActive = 0;
  if (FLastClickWindow == H)
    FLastClickWindow = 0;
  std::erase_if(FTimers, [H](const TTimer& T) { return T.Window == H && H != 0; });
}

void TWindowSystem::ActivateNextAfter(HWND Gone) {
  TRecord* R = Find(Gone);
  HWND Next = 0;
  if (R && R->Owner && IsWindowVisible(R->Owner))
    Next = R->Owner;
  for (auto It = FTopLevels.rbegin(); !Next && It != FTopLevels.rend(); ++It)
    if (*It != Gone && IsWindowVisible(*It) && IsWindowEnabled(*It) && !(Get(*It).ExStyle & WS_EX_NOACTIVATE))
      Next = *It;
  HWND Old = FActive;
  FActive = Next;
  if (Old && Find(Old))
    CallProc(Old, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(Next));
  if (Next && FAppActive)
    CallProc(Next, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(Old));
}

void TWindowSystem::RemoveFromZOrder(HWND H) { std::erase(FTopLevels, H); }

// Topmost windows stay above the others.
void TWindowSystem::InsertIntoZOrder(HWND H, bool Top) {
  RemoveFromZOrder(H);
  bool Topmost = (Get(H).ExStyle & WS_EX_TOPMOST) != 0;
  if (!Top) {
    auto It = FTopLevels.begin();
    if (Topmost)
      while (It != FTopLevels.end() && !(Get(*It).ExStyle & WS_EX_TOPMOST))
        ++It;
    FTopLevels.insert(It, H);
    return;
  }
  auto It = FTopLevels.end();
  if (!Topmost)
    while (It != FTopLevels.begin() && (Get(*(It - 1)).ExStyle & WS_EX_TOPMOST))
      --It;
  FTopLevels.insert(It, H);
}

void TWindowSystem::BringToTop(HWND H) {
  TRecord* R = Find(H);
  if (!R)
    return;
  if (R->IsTopLevel()) {
    if (!FTopLevels.empty() && FTopLevels.back() == H)
      return;
    InsertIntoZOrder(H, true);
    if (R->Visible())
      DamageScreen(GetWindowRect(H));
    return;
  }
  TRecord& P = Get(R->Parent);
  if (!P.Children.empty() && P.Children.back() == H)
    return;
  std::erase(P.Children, H);
  P.Children.push_back(H);
  InvalidateRect(H);
}

HWND TWindowSystem::GetParent(HWND H) const {
  TRecord* R = Find(H);
  return R ? R->Parent : 0;
}

HWND TWindowSystem::GetOwner(HWND H) const {
  TRecord* R = Find(H);
  return R ? R->Owner : 0;
}

HWND TWindowSystem::GetTopLevel(HWND H) const {
  TRecord* R = Find(H);
  while (R && R->Parent)
    R = Find(R->Parent);
  return R ? R->Handle : 0;
}

bool TWindowSystem::IsChild(HWND Parent, HWND H) const {
  TRecord* R = Find(H);
  while (R && R->Parent) {
    if (R->Parent == Parent)
      return true;
    R = Find(R->Parent);
  }
  return false;
}

bool TWindowSystem::IsWindowVisible(HWND H) const {
  for (TRecord* R = Find(H); R; R = Find(R->Parent))
    if (!R->Visible())
      return false;
  return Find(H) != nullptr;
}

bool TWindowSystem::IsWindowEnabled(HWND H) const {
  TRecord* R = Find(H);
  return R && !(R->Style & WS_DISABLED);
}

bool TWindowSystem::EnableWindow(HWND H, bool Enable) {
  TRecord* R = Find(H);
  if (!R)
    return false;
  bool WasDisabled = (R->Style & WS_DISABLED) != 0;
  if (WasDisabled == !Enable)
    return WasDisabled;
  if (Enable)
    R->Style &= ~WS_DISABLED;
  else
    R->Style |= WS_DISABLED;
  if (!Enable && (FFocus == H || IsChild(H, FFocus)))
    SetFocus(0);
  if (!Enable && (FCapture == H || IsChild(H, FCapture)))
    ReleaseCapture();
  CallProc(H, WM_ENABLE, Enable ? 1 : 0, 0);
  InvalidateRect(H);
  return WasDisabled;
}

void TWindowSystem::ShowWindow(HWND H, bool Show, bool Activate) {
  TRecord* R = Find(H);
  if (!R || R->Visible() == Show) {
    if (R && Show && Activate)
      SetActiveWindow(H);
    return;
  }
  if (!Show) {
    // Damage before the flag changes, while the area is still known.
    if (R->IsTopLevel())
      DamageScreen(GetWindowRect(H));
    else
      InvalidateRect(R->Parent, nullptr);
    if (FFocus && (FFocus == H || IsChild(H, FFocus)))
      SetFocus(0);
    R = Find(H);
    if (!R)
      return;
  }
  CallProc(H, WM_SHOWWINDOW, Show ? 1 : 0, 0);
  R = Find(H);
  if (!R)
    return;
  if (Show)
    R->Style |= WS_VISIBLE;
  else
    R->Style &= ~WS_VISIBLE;
  if (Show) {
    if (R->IsTopLevel())
      BringToTop(H);
    InvalidateRect(H);
    if (R->IsTopLevel())
      DamageScreen(GetWindowRect(H));
    if (Activate)
      SetActiveWindow(H);
  } else if (FActive == H) {
    ActivateNextAfter(H);
  }
}

uint32_t TWindowSystem::GetStyle(HWND H) const { return Find(H) ? Find(H)->Style : 0; }
uint32_t TWindowSystem::GetExStyle(HWND H) const { return Find(H) ? Find(H)->ExStyle : 0; }
uint32_t TWindowSystem::GetClassStyle(HWND H) const { return Find(H) ? Find(H)->ClassStyle : 0; }

void TWindowSystem::SetStyle(HWND H, uint32_t Style) {
  if (TRecord* R = Find(H))
    R->Style = (Style & ~(WS_VISIBLE | WS_DISABLED | WS_CHILD | WS_POPUP)) |
               (R->Style & (WS_VISIBLE | WS_DISABLED | WS_CHILD | WS_POPUP));
}

void TWindowSystem::SetExStyle(HWND H, uint32_t ExStyle) {
  TRecord* R = Find(H);
  if (!R)
    return;
  bool WasTopmost = R->ExStyle & WS_EX_TOPMOST;
  R->ExStyle = ExStyle;
  if (R->IsTopLevel() && WasTopmost != bool(ExStyle & WS_EX_TOPMOST))
    InsertIntoZOrder(H, true);
}

void* TWindowSystem::GetUserData(HWND H) const { return Find(H) ? Find(H)->UserData : nullptr; }

std::string TWindowSystem::GetWindowText(HWND H) const { return Find(H) ? Find(H)->Text : std::string(); }

void TWindowSystem::SetWindowText(HWND H, const std::string& Text) {
  if (TRecord* R = Find(H)) {
    R->Text = Text;
    if (H == MainWindow)
      FBackend->SetTitle(Text);
  }
}

std::vector<HWND> TWindowSystem::GetChildren(HWND H) const {
  TRecord* R = Find(H);
  return R ? R->Children : std::vector<HWND>();
}

std::vector<HWND> TWindowSystem::TopLevelWindows() const { return FTopLevels; }

// ---------------------------------------------------------------- geometry

TRect TWindowSystem::DesktopRect() const { return {0, 0, FScreenSize.CX, FScreenSize.CY}; }

TRect TWindowSystem::GetWindowRect(HWND H) const {
  TRecord* R = Find(H);
  if (!R)
    return {};
  TRect Rect = R->Rect;
  for (TRecord* P = Find(R->Parent); P; P = Find(P->Parent))
    Rect = OffsetRect(Rect, P->Rect.Left + P->Client.Left, P->Rect.Top + P->Client.Top);
  return Rect;
}

TRect TWindowSystem::GetClientRect(HWND H) const {
  TRecord* R = Find(H);
  if (!R)
    return {};
  return {0, 0, R->Client.Width(), R->Client.Height()};
}

TPoint TWindowSystem::ClientToScreen(HWND H, TPoint P) const {
  TRecord* R = Find(H);
  if (!R)
    return P;
  TRect W = GetWindowRect(H);
  return {P.X + W.Left + R->Client.Left, P.Y + W.Top + R->Client.Top};
}

TPoint TWindowSystem::ScreenToClient(HWND H, TPoint P) const {
  TPoint O = ClientToScreen(H, {0, 0});
  return {P.X - O.X, P.Y - O.Y};
}

void TWindowSystem::RecalcClient(TRecord& R) {
  HWND H = R.Handle;
  TNCCalcSizeParams Params;
  Params.Rect = R.Rect;
  CallProc(H, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&Params));
  TRecord* Rec = Find(H);
  if (!Rec)
    return;
  TRect C = IntersectRect(Params.Rect, Rec->Rect);
  if (IsRectEmpty(C))
    C = {Params.Rect.Left, Params.Rect.Top, Params.Rect.Left, Params.Rect.Top};
  Rec->Client = OffsetRect(C, -Rec->Rect.Left, -Rec->Rect.Top);
}

void TWindowSystem::SetWindowPos(HWND H, HWND InsertAfter, const TRect& Bounds, uint32_t Flags) {
  TRecord* R = Find(H);
  if (!R)
    return;
  if (!(Flags & SWP_NOZORDER) && R->IsTopLevel() && InsertAfter == HWND_TOPMOST && !(R->ExStyle & WS_EX_TOPMOST))
    R->ExStyle |= WS_EX_TOPMOST;
  TRect Old = R->Rect;
  TRect New = Old;
  if (!(Flags & SWP_NOMOVE))
    New = OffsetRect(New, Bounds.Left - Old.Left, Bounds.Top - Old.Top);
  if (!(Flags & SWP_NOSIZE)) {
    int32_t W = std::max(0, Bounds.Width()), Ht = std::max(0, Bounds.Height());
    if (R->IsTopLevel()) {
      // A top-level window may limit its own size.
      TMinMaxInfo MI{{0, 0}, {INT32_MAX, INT32_MAX}};
      CallProc(H, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&MI));
      R = Find(H);
      if (!R)
        return;
      W = std::clamp(W, MI.MinTrackSize.X, std::max(MI.MinTrackSize.X, MI.MaxTrackSize.X));
      Ht = std::clamp(Ht, MI.MinTrackSize.Y, std::max(MI.MinTrackSize.Y, MI.MaxTrackSize.Y));
    }
    New.Right = New.Left + W;
    New.Bottom = New.Top + Ht;
  }
  bool Moved = New.Left != Old.Left || New.Top != Old.Top;
  bool Sized = New.Width() != Old.Width() || New.Height() != Old.Height();
  bool WasVisible = IsWindowVisible(H);
  if (WasVisible && (Moved || Sized)) {
    if (R->IsTopLevel())
      DamageScreen(GetWindowRect(H));
    else
      InvalidateRect(R->Parent, nullptr);
  }
  R->Rect = New;
  if (Sized && R->Surface) {
    R->Surface->SetSize(std::max(1, New.Width()), std::max(1, New.Height()));
    R->Dirty = {};
  }
  if (Sized || (Flags & SWP_FRAMECHANGED))
    RecalcClient(*R);
  if (!(Flags & SWP_NOZORDER))
    BringToTop(H);
  if (Flags & SWP_SHOWWINDOW)
    ShowWindow(H, true, !(Flags & SWP_NOACTIVATE));
  if (Flags & SWP_HIDEWINDOW)
    ShowWindow(H, false);
  if ((Moved || Sized || (Flags & SWP_FRAMECHANGED)) && IsWindowVisible(H)) {
    InvalidateRect(H);
    if (Find(H) && Get(H).IsTopLevel())
      DamageScreen(GetWindowRect(H));
  }
  if (Moved && Find(H))
    CallProc(H, WM_MOVE, 0, PointToLParam({Get(H).Rect.Left, Get(H).Rect.Top}));
  if ((Sized || (Flags & SWP_FRAMECHANGED)) && Find(H)) {
    TRect C = GetClientRect(H);
    CallProc(H, WM_SIZE, SIZE_RESTORED, MakeLParam(C.Right, C.Bottom));
  }
}

HWND TWindowSystem::WindowFromPoint(TPoint P) {
  for (auto It = FTopLevels.rbegin(); It != FTopLevels.rend(); ++It) {
    HWND Top = *It;
    TRecord* R = Find(Top);
    if (!R || !R->Visible() || !PtInRect(R->Rect, P) || (R->ExStyle & WS_EX_TRANSPARENT))
      continue;
    if (CallProc(Top, WM_NCHITTEST, 0, PointToLParam(P)) == HTTRANSPARENT)
      continue;
    // Descend through enabled, visible children under the point.
    HWND Found = Top;
    for (;;) {
      TRecord* F = Find(Found);
      if (!F)
        return 0;
      TPoint C = ScreenToClient(Found, P);
      TRect Client = GetClientRect(Found);
      if (!PtInRect(Client, C))
        break;
      HWND Next = 0;
      for (auto K = F->Children.rbegin(); K != F->Children.rend(); ++K) {
        TRecord* KR = Find(*K);
        if (KR && KR->Visible() && !(KR->Style & WS_DISABLED) && !(KR->ExStyle & WS_EX_TRANSPARENT) &&
            PtInRect(KR->Rect, C)) {
          Next = *K;
          break;
        }
      }
      if (!Next)
        break;
      Found = Next;
    }
    return Found;
  }
  return 0;
}

// ---------------------------------------------------------------- messages

LRESULT TWindowSystem::CallProc(HWND H, UINT Msg, WPARAM W, LPARAM L) {
  TRecord* R = Find(H);
  if (!R)
    return 0;
  if (!R->Proc)
    return DefWindowProc(H, Msg, W, L);
  TWndProc Proc = R->Proc; // the window may go away while it runs
  return Proc(H, Msg, W, L);
}

LRESULT TWindowSystem::SendMessage(HWND H, UINT Msg, WPARAM W, LPARAM L) { return CallProc(H, Msg, W, L); }

bool TWindowSystem::PostMessage(HWND H, UINT Msg, WPARAM W, LPARAM L) {
  if (H != 0 && !Find(H))
    return false;
  TMsg M;
  M.Hwnd = H;
  M.Message = Msg;
  M.WParam = W;
  M.LParam = L;
  M.Time = static_cast<uint32_t>(Now());
  M.Pt = FCursorPos;
  FPosted.push_back(M);
  return true;
}

void TWindowSystem::PostQuitMessage(int32_t ExitCode) {
  FQuitPosted = true;
  FQuitCode = ExitCode;
}

bool TWindowSystem::GetMessage(TMsg& Msg) {
  FetchMessage(Msg, true);
  return Msg.Message != WM_QUIT;
}

bool TWindowSystem::PeekMessage(TMsg& Msg) { return FetchMessage(Msg, false); }

// One round of the queue, in priority order: posted messages, quit, input,
// painting, composition, timers; then sleep until input or the next timer.
bool TWindowSystem::FetchMessage(TMsg& Msg, bool Wait) {
  for (;;) {
    TBackendEvent E;
    while (FBackend->PollEvent(E))
      FInput.push_back(std::move(E));
    if (!FPosted.empty()) {
      Msg = FPosted.front();
      FPosted.pop_front();
      FMessageTime = Msg.Time;
      if (Msg.Message == WM_QUIT) {
        FQuitPosted = false;
        FQuitCode = static_cast<int32_t>(Msg.WParam);
      }
      return true;
    }
    if (FQuitPosted) {
      FQuitPosted = false;
      Msg = TMsg{};
      Msg.Message = WM_QUIT;
      Msg.WParam = static_cast<WPARAM>(FQuitCode);
      return true;
    }
    if (!FInput.empty()) {
      TBackendEvent In = std::move(FInput.front());
      FInput.pop_front();
      if (TranslateInput(In, Msg))
        return true;
      continue;
    }
    bool Painted = false;
    for (HWND T : std::vector<HWND>(FTopLevels))
      if (TRecord* R = Find(T); R && !IsRectEmpty(R->Dirty)) {
        PaintTopLevel(T);
        Painted = true;
      }
    if (Painted)
      continue;
    PresentDamage();
    if (DueTimer(Msg))
      return true;
    if (!Wait)
      return false;
    int64_t Delay = NextTimerDelay();
    if (FBackend->WaitEvent(E, Delay))
      FInput.push_back(std::move(E));
  }
}

LRESULT TWindowSystem::DispatchMessage(const TMsg& Msg) {
  FMessageTime = Msg.Time;
  if (Msg.Message == WM_TIMER && Msg.LParam != 0) {
    for (const TTimer& T : FTimers)
      if (T.Window == Msg.Hwnd && T.Id == Msg.WParam && T.Proc) {
        TTimerProc Proc = T.Proc;
        Proc(Msg.Hwnd, Msg.WParam);
        return 0;
      }
    return 0;
  }
  if (!Find(Msg.Hwnd))
    return 0;
  LRESULT Result = CallProc(Msg.Hwnd, Msg.Message, Msg.WParam, Msg.LParam);
  if (OnMouseDispatched && ((Msg.Message >= WM_MOUSEFIRST && Msg.Message <= WM_MOUSELAST) ||
                            (Msg.Message >= WM_NCMOUSEMOVE && Msg.Message <= WM_NCXBUTTONDBLCLK)))
    OnMouseDispatched(Msg);
  return Result;
}

// ---------------------------------------------------------------- input

bool TWindowSystem::TranslateInput(const TBackendEvent& E, TMsg& Msg) {
  Msg = TMsg{};
  Msg.Time = static_cast<uint32_t>(Now());
  FMessageTime = Msg.Time;
  switch (E.Kind) {
  case bePointerMove:
  case bePointerDown:
  case bePointerUp:
  case beWheel:
    return TranslatePointer(E, Msg);
  case beKeyDown:
  case beKeyUp:
  case beText:
    return TranslateKey(E, Msg);
  case beFocusGained:
  case beFocusLost:
    HandleAppFocus(E.Kind == beFocusGained);
    return false;
  case beResize:
    HandleResize(E.Size);
    return false;
  case beExpose:
    DamageScreen(DesktopRect());
    return false;
  case beQuit:
    if (Find(MainWindow))
      PostMessage(MainWindow, WM_CLOSE);
    else
      PostQuitMessage(0);
    return false;
  }
  return false;
}

namespace {

uint32_t KeyFlags(uint8_t Buttons, uint8_t Modifiers) {
  uint32_t F = 0;
  if (Buttons & (1 << mbLeft))
    F |= MK_LBUTTON;
  if (Buttons & (1 << mbRight))
    F |= MK_RBUTTON;
  if (Buttons & (1 << mbMiddle))
    F |= MK_MBUTTON;
  if (Modifiers & kmShift)
    F |= MK_SHIFT;
  if (Modifiers & kmCtrl)
    F |= MK_CONTROL;
  return F;
}

UINT ButtonMessage(TMouseButton B, bool Down) {
  switch (B) {
  case mbLeft:
    return Down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  case mbRight:
    return Down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  case mbMiddle:
    return Down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return WM_NULL;
}

} // namespace

bool TWindowSystem::TranslatePointer(const TBackendEvent& E, TMsg& Msg) {
  FCursorPos = E.Pos;
  Msg.Pt = E.Pos;
  if (E.Kind == bePointerDown)
    FButtons |= static_cast<uint8_t>(1 << E.Button);
  if (E.Kind == bePointerUp)
    FButtons &= static_cast<uint8_t>(~(1 << E.Button));
  HWND Target = FCapture ? FCapture : WindowFromPoint(E.Pos);
  if (!Target)
    return false;
  int32_t Hit = FCapture ? HTCLIENT : static_cast<int32_t>(CallProc(Target, WM_NCHITTEST, 0, PointToLParam(E.Pos)));
  if (!Find(Target))
    return false;
  Msg.Hwnd = Target;
  TPoint Client = ScreenToClient(Target, E.Pos);
  uint32_t Keys = KeyFlags(FButtons, FModifiers);

  if (E.Kind == beWheel) {
    Msg.Message = WM_MOUSEWHEEL;
    Msg.WParam = (static_cast<uint32_t>(static_cast<int16_t>(E.Delta)) << 16 & 0xFFFF0000u) | Keys;
    Msg.LParam = PointToLParam(E.Pos);
    return !RunMouseHooks(Msg, Hit);
  }
  if (E.Kind == bePointerMove) {
    if (!FCapture) {
      CallProc(Target, WM_SETCURSOR, Target, MakeLParam(Hit, WM_MOUSEMOVE));
      if (!Find(Target))
        return false;
    }
    Msg.Message = Hit == HTCLIENT ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    Msg.WParam = Hit == HTCLIENT ? Keys : static_cast<WPARAM>(Hit);
    Msg.LParam = PointToLParam(Hit == HTCLIENT ? Client : E.Pos);
    return !RunMouseHooks(Msg, Hit);
  }
  bool Down = E.Kind == bePointerDown;
  UINT M = ButtonMessage(E.Button, Down);
  if (Down && !IsWindowEnabled(GetTopLevel(Target)))
    return false;
  if (Down) {
    // Double clicks go to windows whose class asks for them.
    bool Double = (Get(Target).ClassStyle & CS_DBLCLKS) && FLastClickWindow == Target && FLastClickMsg == M &&
                  Now() - FLastClickTime <= GetDoubleClickTime() &&
                  std::abs(E.Pos.X - FLastClickPos.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                  std::abs(E.Pos.Y - FLastClickPos.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    FLastClickWindow = Double ? 0 : Target;
    FLastClickMsg = M;
    FLastClickTime = Now();
    FLastClickPos = E.Pos;
    if (Double)
      M += 2; // WM_xBUTTONDOWN + 2 is WM_xBUTTONDBLCLK
    HWND Top = GetTopLevel(Target);
    if (!FCapture && Top != FActive) {
      LRESULT A = CallProc(Target, WM_MOUSEACTIVATE, Top, MakeLParam(Hit, M));
      if (!Find(Target))
        return false;
      if (A == MA_ACTIVATE || A == MA_ACTIVATEANDEAT)
        SetActiveWindow(Top);
      if (A == MA_ACTIVATEANDEAT || A == MA_NOACTIVATEANDEAT)
        return false;
      if (!Find(Target))
        return false;
    }
  }
  if (Hit == HTCLIENT) {
    Msg.Message = M;
    Msg.WParam = Keys;
    Msg.LParam = PointToLParam(Client);
  } else {
    Msg.Message = M - WM_MOUSEMOVE + WM_NCMOUSEMOVE; // the non-client twin
    Msg.WParam = static_cast<WPARAM>(Hit);
    Msg.LParam = PointToLParam(E.Pos);
  }
  return !RunMouseHooks(Msg, Hit);
}

bool TWindowSystem::RunMouseHooks(TMsg& Msg, int32_t HitTest) {
  std::vector<THook> Hooks;
  for (auto It = FHooks.rbegin(); It != FHooks.rend(); ++It)
    if (It->Kind == WH_MOUSE)
      Hooks.push_back(*It);
  for (const THook& Hook : Hooks) {
    if (std::none_of(FHooks.begin(), FHooks.end(), [&](const THook& H) { return H.Id == Hook.Id; }))
      continue;
    TMouseHookStruct Data{Msg.Pt, Msg.Hwnd, HitTest};
    if (Hook.Proc(HC_ACTION, Msg.Message, reinterpret_cast<LPARAM>(&Data)) != 0)
      return true;
  }
  return !Find(Msg.Hwnd);
}

bool TWindowSystem::RunKeyboardHooks(const TMsg& Msg) {
  std::vector<THook> Hooks;
  for (auto It = FHooks.rbegin(); It != FHooks.rend(); ++It)
    if (It->Kind == WH_KEYBOARD)
      Hooks.push_back(*It);
  bool Up = Msg.Message == WM_KEYUP || Msg.Message == WM_SYSKEYUP;
  LPARAM Flags = 1 | (Up ? static_cast<LPARAM>(0xC0000000u) : 0) | ((FModifiers & kmAlt) ? (1 << 29) : 0);
  for (const THook& Hook : Hooks) {
    if (std::none_of(FHooks.begin(), FHooks.end(), [&](const THook& H) { return H.Id == Hook.Id; }))
      continue;
    if (Hook.Proc(HC_ACTION, Msg.WParam, Flags) != 0)
      return true;
  }
  return false;
}

bool TWindowSystem::TranslateKey(const TBackendEvent& E, TMsg& Msg) {
  FModifiers = E.Modifiers;
  if (E.Kind == beKeyDown || E.Kind == beKeyUp) {
    uint8_t Bit = E.Key == VK_SHIFT ? kmShift : E.Key == VK_CONTROL ? kmCtrl : E.Key == VK_MENU ? kmAlt : 0;
    if (E.Kind == beKeyDown)
      FModifiers |= Bit;
    else
      FModifiers &= static_cast<uint8_t>(~Bit);
  }
  HWND Target = FFocus ? FFocus : FActive;
  if (!Target || !FAppActive)
    return false;
  Msg.Hwnd = Target;
  Msg.Pt = FCursorPos;
  bool Alt = (FModifiers & kmAlt) != 0 || E.Key == VK_MENU;
  if (E.Kind == beText) {
    // One WM_CHAR a code point: decode the UTF-8 text, queue the rest.
    std::u32string Points;
    const std::string& S = E.Text;
    for (size_t I = 0; I < S.size();) {
      unsigned char C = static_cast<unsigned char>(S[I]);
      int N = C < 0x80 ? 1 : (C >> 5) == 6 ? 2 : (C >> 4) == 14 ? 3 : (C >> 3) == 30 ? 4 : 1;
      char32_t V = N == 1 ? C : C & (0x7F >> N);
      for (int K = 1; K < N && I + K < S.size(); ++K)
        V = (V << 6) | (static_cast<unsigned char>(S[I + K]) & 0x3F);
      Points.push_back(V);
      I += N;
    }
    if (Points.empty())
      return false;
    for (size_t I = 1; I < Points.size(); ++I)
      PostMessage(Target, WM_CHAR, Points[I], 1);
    Msg.Message = WM_CHAR;
    Msg.WParam = Points[0];
    Msg.LParam = 1;
    return true;
  }
  bool Down = E.Kind == beKeyDown;
  Msg.Message = Alt && !(FModifiers & kmCtrl) ? (Down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (Down ? WM_KEYDOWN : WM_KEYUP);
  Msg.WParam = E.Key;
  Msg.LParam = 1 | (E.Repeat ? (1 << 30) : 0) | (Alt ? (1 << 29) : 0) | (Down ? 0 : static_cast<LPARAM>(0xC0000000u));
  return !RunKeyboardHooks(Msg);
}

int16_t TWindowSystem::GetKeyState(uint16_t VK) const {
  bool Down = false;
  switch (VK) {
  case VK_SHIFT:
    Down = FModifiers & kmShift;
    break;
  case VK_CONTROL:
    Down = FModifiers & kmCtrl;
    break;
  case VK_MENU:
    Down = FModifiers & kmAlt;
    break;
  case VK_LBUTTON:
    Down = FButtons & (1 << mbLeft);
    break;
  case VK_RBUTTON:
    Down = FButtons & (1 << mbRight);
    break;
  case VK_MBUTTON:
    Down = FButtons & (1 << mbMiddle);
    break;
  default:
    break;
  }
  return Down ? static_cast<int16_t>(0x8000) : 0;
}

void TWindowSystem::HandleAppFocus(bool Gained) {
  if (Gained == FAppActive)
    return;
  if (!Gained) {
    HWND Active = FActive;
    FSavedActive = Active;
    FActive = 0;
    if (Active)
      CallProc(Active, WM_ACTIVATE, WA_INACTIVE, 0);
    FAppActive = false;
    for (HWND T : std::vector<HWND>(FTopLevels))
      CallProc(T, WM_ACTIVATEAPP, 0, 0);
    if (FFocus) {
      HWND Old = FFocus;
      FFocus = 0;
      CallProc(Old, WM_KILLFOCUS, 0, 0);
    }
    return;
  }
  FAppActive = true;
  for (HWND T : std::vector<HWND>(FTopLevels))
    CallProc(T, WM_ACTIVATEAPP, 1, 0);
  HWND Saved = Find(FSavedActive) ? FSavedActive : MainWindow;
  FSavedActive = 0;
  if (Find(Saved) && IsWindowVisible(Saved)) {
    FActive = Saved;
    CallProc(Saved, WM_ACTIVATE, WA_ACTIVE, 0);
  }
}

void TWindowSystem::HandleResize(TSize S) {
  if (S.CX <= 0 || S.CY <= 0 || S == FScreenSize)
    return;
  FScreenSize = S;
  FScreen.assign(static_cast<size_t>(S.CX) * S.CY, 0);
  FScreenDamage = DesktopRect();
  for (HWND T : std::vector<HWND>(FTopLevels))
    CallProc(T, 0x007E /* WM_DISPLAYCHANGE */, 32, MakeLParam(S.CX, S.CY));
}

// ---------------------------------------------------------------- timers

uintptr_t TWindowSystem::SetTimer(HWND H, uintptr_t Id, uint32_t ElapseMs, TTimerProc Proc) {
  ElapseMs = std::max<uint32_t>(ElapseMs, 1);
  for (TTimer& T : FTimers)
    if (T.Window == H && T.Id == Id) {
      T.Interval = ElapseMs;
      T.Due = Now() + ElapseMs;
      T.Proc = std::move(Proc);
      return Id;
    }
  FTimers.push_back({H, Id, ElapseMs, Now() + ElapseMs, std::move(Proc)});
  return Id;
}

bool TWindowSystem::KillTimer(HWND H, uintptr_t Id) {
  return std::erase_if(FTimers, [&](const TTimer& T) { return T.Window == H && T.Id == Id; }) > 0;
}

int64_t TWindowSystem::NextTimerDelay() const {
  if (FTimers.empty())
    return -1;
  uint64_t Due = FTimers.front().Due;
  for (const TTimer& T : FTimers)
    Due = std::min(Due, T.Due);
  uint64_t N = Now();
  return Due <= N ? 0 : static_cast<int64_t>(Due - N);
}

// The earliest due timer becomes one WM_TIMER; it is due again one interval
// later (missed ticks do not pile up).
bool TWindowSystem::DueTimer(TMsg& Msg) {
  uint64_t N = Now();
  TTimer* Best = nullptr;
  for (TTimer& T : FTimers)
    if (T.Due <= N && (!Best || T.Due < Best->Due))
      Best = &T;
  if (!Best)
    return false;
  Best->Due = N + Best->Interval;
  Msg = TMsg{};
  Msg.Hwnd = Best->Window;
  Msg.Message = WM_TIMER;
  Msg.WParam = Best->Id;
  Msg.LParam = Best->Proc ? 1 : 0;
  Msg.Time = static_cast<uint32_t>(N);
  Msg.Pt = FCursorPos;
  return true;
}

// ---------------------------------------------------------------- painting

TPoint TWindowSystem::SurfaceOffset(HWND H) const {
  HWND Root = GetTopLevel(H);
  TRect W = GetWindowRect(H);
  TRect RW = GetWindowRect(Root);
  return {W.Left - RW.Left, W.Top - RW.Top};
}

// The window's visible area in its top-level's surface: its rectangle cut by
// the client areas of its ancestors.
TRect TWindowSystem::VisibleInSurface(HWND H) const {
  if (!IsWindowVisible(H))
    return {};
  TPoint O = SurfaceOffset(H);
  TRecord& R = Get(H);
  TRect V = Bounds(O.X, O.Y, R.Rect.Width(), R.Rect.Height());
  for (TRecord* P = Find(R.Parent); P; P = Find(P->Parent)) {
    TPoint PO = SurfaceOffset(P->Handle);
    V = IntersectRect(V, OffsetRect(P->Client, PO.X, PO.Y));
  }
  return V;
}

void TWindowSystem::InvalidateSurface(HWND Root, const TRect& R) {
  TRecord* T = Find(Root);
  if (!T)
    return;
  TRect Clip = IntersectRect(R, {0, 0, T->Rect.Width(), T->Rect.Height()});
  T->Dirty = UnionRect(T->Dirty, Clip);
}

void TWindowSystem::InvalidateRect(HWND H, const TRect* R) {
  if (!IsWindowVisible(H))
    return;
  TRect V = VisibleInSurface(H);
  if (R) {
    TPoint O = SurfaceOffset(H);
    TRect C = OffsetRect(*R, O.X + Get(H).Client.Left, O.Y + Get(H).Client.Top);
    V = IntersectRect(V, C);
  }
  InvalidateSurface(GetTopLevel(H), V);
}

void TWindowSystem::ValidateWindow(HWND H) {
  if (TRecord* R = Find(H); R && R->IsTopLevel())
    R->Dirty = {};
}

bool TWindowSystem::GetUpdateRect(HWND H, TRect& R) const {
  TRecord* T = Find(GetTopLevel(H));
  if (!T || !IsWindowVisible(H))
    return false;
  TRect V = IntersectRect(T->Dirty, VisibleInSurface(H));
  if (IsRectEmpty(V))
    return false;
  TPoint O = SurfaceOffset(H);
  R = OffsetRect(V, -O.X - Get(H).Client.Left, -O.Y - Get(H).Client.Top);
  return true;
}

void TWindowSystem::UpdateWindow(HWND H) {
  HWND Root = GetTopLevel(H);
  if (TRecord* R = Find(Root); R && !IsRectEmpty(R->Dirty))
    PaintTopLevel(Root);
}

void TWindowSystem::PaintTopLevel(HWND Root) {
  TRecord* R = Find(Root);
  if (!R)
    return;
  TRect Dirty = R->Dirty;
  R->Dirty = {};
  if (!R->Visible() || IsRectEmpty(Dirty))
    return;
  PaintTree(Root, Dirty);
  if (TRecord* After = Find(Root); After && After->Visible())
    DamageScreen(OffsetRect(Dirty, After->Rect.Left, After->Rect.Top));
}

// Parents paint before their children, so a child always ends on top.
void TWindowSystem::PaintTree(HWND H, const TRect& Clip) {
  TRecord* R = Find(H);
  if (!R || !R->Visible())
    return;
  TRect V = IntersectRect(Clip, VisibleInSurface(H));
  if (IsRectEmpty(V))
    return;
  HWND SavedWindow = FPaintingWindow;
  TRect SavedClip = FPaintClip;
  FPaintingWindow = H;
  FPaintClip = V;
  CallProc(H, WM_NCPAINT, 1, 0);
  if (Find(H)) {
    FPaintingWindow = H;
    FPaintClip = V;
    CallProc(H, WM_PAINT, 0, 0);
  }
  FPaintingWindow = SavedWindow;
  FPaintClip = SavedClip;
  R = Find(H);
  if (!R)
    return;
  for (HWND K : std::vector<HWND>(R->Children))
    PaintTree(K, V);
}

TCanvas* TWindowSystem::BeginPaint(HWND H, TPaintStruct& PS) {
  PS = TPaintStruct{};
  TRecord* Root = Find(GetTopLevel(H));
  if (!Root || !Root->Surface || !IsWindowVisible(H))
    return nullptr;
  TPoint O = SurfaceOffset(H);
  TRecord& R = Get(H);
  TRect ClientInSurface = OffsetRect(R.Client, O.X, O.Y);
  TRect Clip = FPaintingWindow == H ? FPaintClip : VisibleInSurface(H);
  Clip = IntersectRect(Clip, ClientInSurface);
  if (IsRectEmpty(Clip))
    return nullptr;
  TCanvas& C = Root->Surface->Canvas();
  C.Save();
  C.Pen = TPen{};
  C.Brush = TBrush{};
  C.Font = TFont{};
  C.SetOrigin({ClientInSurface.Left, ClientInSurface.Top});
  TRect Logical = OffsetRect(Clip, -ClientInSurface.Left, -ClientInSurface.Top);
  C.IntersectClip(Logical);
  PS.Canvas = &C;
  PS.Paint = Logical;
  return &C;
}

void TWindowSystem::EndPaint(HWND H, const TPaintStruct& PS) {
  if (!PS.Canvas)
    return;
  (void)H;
  PS.Canvas->Restore();
}

TCanvas* TWindowSystem::BeginNCPaint(HWND H) {
  if (FPaintingWindow != H)
    return nullptr;
  TRecord* Root = Find(GetTopLevel(H));
  if (!Root || !Root->Surface)
    return nullptr;
  TPoint O = SurfaceOffset(H);
  TCanvas& C = Root->Surface->Canvas();
  C.Save();
  C.Pen = TPen{};
  C.Brush = TBrush{};
  C.Font = TFont{};
  C.SetOrigin(O);
  C.IntersectClip(OffsetRect(FPaintClip, -O.X, -O.Y));
  return &C;
}

void TWindowSystem::EndNCPaint(HWND H) {
  if (TRecord* Root = Find(GetTopLevel(H)); Root && Root->Surface)
    Root->Surface->Canvas().Restore();
}

void TWindowSystem::ScrollWindow(HWND H, int32_t DX, int32_t DY, bool ScrollChildren) {
  TRecord* R = Find(H);
  if (!R)
    return;
  if (ScrollChildren)
    for (HWND K : std::vector<HWND>(R->Children))
      if (TRecord* KR = Find(K)) {
        TRect B = OffsetRect(KR->Rect, DX, DY);
        SetWindowPos(K, 0, B, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
  InvalidateRect(H);
}

void TWindowSystem::Flush() {
  for (HWND T : std::vector<HWND>(FTopLevels))
    if (TRecord* R = Find(T); R && !IsRectEmpty(R->Dirty))
      PaintTopLevel(T);
  PresentDamage();
}

// ---------------------------------------------------------------- capture, focus

HWND TWindowSystem::SetCapture(HWND H) {
  HWND Old = FCapture;
  if (Old == H)
    return Old;
  FCapture = Find(H) ? H : 0;
  if (Old && Find(Old))
    CallProc(Old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(FCapture));
  return Old;
}

bool TWindowSystem::ReleaseCapture() {
  HWND Old = FCapture;
  if (!Old)
    return true;
  FCapture = 0;
  CallProc(Old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND TWindowSystem::SetFocus(HWND H) {
  HWND Old = FFocus;
  if (H && !Find(H))
    return 0;
  if (Old == H)
    return Old;
  FFocus = H;
  if (Old && Find(Old))
    CallProc(Old, WM_KILLFOCUS, H, 0);
  if (H && FFocus == H && Find(H))
    CallProc(H, WM_SETFOCUS, Old, 0);
  return Old;
}

HWND TWindowSystem::SetActiveWindow(HWND H) {
  HWND Old = FActive;
  if (H && (!Find(H) || !Get(H).IsTopLevel()))
    return Old;
  if (H)
    BringToTop(H);
  if (Old == H)
    return Old;
  FActive = H;
  if (!FAppActive) {
    FSavedActive = H;
    FActive = 0;
    return Old;
  }
  SendActivation(Old, H);
  return Old;
}

void TWindowSystem::SendActivation(HWND Old, HWND New) {
  if (Old && Find(Old))
    CallProc(Old, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(New));
  if (New && Find(New) && FActive == New)
    CallProc(New, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(Old));
}

// ---------------------------------------------------------------- hooks, cursors

int32_t TWindowSystem::SetWindowsHookEx(int32_t Kind, THookProc Proc) {
  int32_t Id = FNextHook++;
  FHooks.push_back({Id, Kind, std::move(Proc)});
  return Id;
}

bool TWindowSystem::UnhookWindowsHookEx(int32_t Hook) {
  return std::erase_if(FHooks, [Hook](const THook& H) { return H.Id == Hook; }) > 0;
}

int32_t TWindowSystem::HookCount(int32_t Kind) const {
  return static_cast<int32_t>(std::count_if(FHooks.begin(), FHooks.end(), [Kind](const THook& H) { return H.Kind == Kind; }));
}

HCURSOR TWindowSystem::SetCursor(HCURSOR Cursor) {
  HCURSOR Old = FCursor;
  if (!Cursor)
    Cursor = CursorForNumber(crArrow);
  if (Cursor != FCursor) {
    FCursor = Cursor;
    FBackend->SetCursor(*Cursor);
  }
  return Old;
}

// ---------------------------------------------------------------- layered windows

void TWindowSystem::SetLayeredAlpha(HWND H, uint8_t Alpha) {
  TRecord* R = Find(H);
  if (!R || R->Alpha == Alpha)
    return;
  R->Alpha = Alpha;
  if (R->IsTopLevel() && R->Visible())
    DamageScreen(GetWindowRect(H));
}

void TWindowSystem::SetLayeredImage(HWND H, std::shared_ptr<const TLayerImage> Image) {
  TRecord* R = Find(H);
  if (!R || !R->IsTopLevel())
    return;
  R->Layer = std::move(Image);
  if (R->Visible())
    DamageScreen(GetWindowRect(H));
}

} // namespace kreslio
