/*
 * Keeps one record per window handle in a map, with the top-level windows in FTopLevels from
 * bottom to top and each child list in its parent's record, and tracks capture, focus, activation,
 * timers, hooks and the cursor for all of them. Rect is in parent client coordinates and Client is
 * relative to Rect, so screen positions come from walking up the parents. Window procedures are
 * entered through CallProc, and after such a call the code looks the record up again with Find
 * instead of keeping the old pointer. There is a single instance, made by StartWindowSystem and
 * reached through WindowSystem().
 */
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

// A function-local static holds the single instance; it stays null until StartWindowSystem runs
// and after StopWindowSystem.
std::unique_ptr<TWindowSystem>& Instance() {
  static std::unique_ptr<TWindowSystem> System;
  return System;
}

} // namespace

// A debug build stops at the assert; otherwise a call before start throws instead of dereferencing
// null.
TWindowSystem& WindowSystem() {
  assert(Instance() && "the window system is not started");
  if (!Instance())
    throw Exception("Internal error: WindowSystem.");
  return *Instance();
}

bool WindowSystemRunning() { return Instance() != nullptr; }

void StartWindowSystem(std::unique_ptr<TBackend> Backend) {
  // The old system is destroyed before the new one is built, so two never live at once.
  Instance().reset();
  Instance() = std::make_unique<TWindowSystem>(std::move(Backend));
}

void StopWindowSystem() { Instance().reset(); }

TWindowSystem::TWindowSystem(std::unique_ptr<TBackend> Backend) : FBackend(std::move(Backend)) {
  FScreenSize = FBackend->ScreenSize();
  // The width is cast to size_t before the multiply, so the pixel count is computed in size_t
  // rather than int; the whole desktop starts damaged, so the first composite draws every pixel.
  FScreen = TZeroedPixels(static_cast<size_t>(FScreenSize.CX) * FScreenSize.CY);
  FScreenDamage = DesktopRect();
  FCursor = CursorForNumber(crArrow);
}

TWindowSystem::~TWindowSystem() {
  // Windows still alive at exit go without messages: their owners are gone.
  FWindows.clear();
}

// Handle 0 and unknown handles both give null, which lets callers pass 0 freely.
TWindowSystem::TRecord* TWindowSystem::Find(HWND H) const {
  if (H == 0)
    return nullptr;
  auto It = FWindows.find(H);
  return It == FWindows.end() ? nullptr : It->second.get();
}

// For places where a missing record is an error: it throws instead of returning null.
TWindowSystem::TRecord& TWindowSystem::Get(HWND H) const {
  TRecord* R = Find(H);
  if (!R)
    throw Exception("Internal error: invalid window handle.");
  return *R;
}

HWND TWindowSystem::CreateWindow(const TCreateParams& P) {
  auto Rec = std::make_unique<TRecord>();
  // Handles come from a counter that only grows, so within its range a destroyed handle is not
  // handed out again.
  HWND H = FNextHandle++;
  Rec->Handle = H;
  // WS_VISIBLE is stripped here and applied after WM_CREATE through ShowWindow, so showing goes
  // through the same messages and damage as any later show.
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
    // A child needs a live parent, since Get throws otherwise; a top-level only keeps an owner
    // that exists, and its surface is at least 1x1, so zero-width bounds give a width of 1.
    TRecord& Parent = Get(P.Parent);
    Rec->Parent = P.Parent;
    Parent.Children.push_back(H);
  } else {
    Rec->Owner = Find(P.Parent) ? P.Parent : 0;
    Rec->Surface = std::make_unique<TBitmap>(std::max(1, P.Bounds.Width()), std::max(1, P.Bounds.Height()));
  }
  // The reference is taken before the move empties Rec; the map keeps the same heap record, so R
  // stays valid.
  TRecord& R = *Rec;
  FWindows.emplace(H, std::move(Rec));
  if (R.IsTopLevel())
    InsertIntoZOrder(H, true);
  RecalcClient(R);
  CallProc(H, WM_CREATE, 0, 0);
  // Shown only if the window still exists once WM_CREATE has returned.
  if ((P.Style & WS_VISIBLE) && IsWindow(H))
    ShowWindow(H, true, false);
  return H;
}

void TWindowSystem::DestroyWindow(HWND H) {
  TRecord* R = Find(H);
  // Destroying marks a teardown in progress, so a nested DestroyWindow of the same handle, for
  // example from its WM_DESTROY handler, returns at once.
  if (!R || R->Destroying)
    return;
  R->Destroying = true;
  // A child is damaged in its top-level's surface coordinates: a child at screen (110,60) under a
  // root at (100,50) damages from (10,10).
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
  // Copied because each child's destruction removes it from this list while the loop runs.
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
  // State is cleared while the record still exists, so WM_CAPTURECHANGED and WM_KILLFOCUS reach a
  // live window before WM_NCDESTROY.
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
  // The field is cleared before the message is sent, so the handler already sees the capture as
  // gone.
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
  // Timers are dropped only for a nonzero window handle, so timers with Window 0 survive.
  std::erase_if(FTimers, [H](const TTimer& T) { return T.Window == H && H != 0; });
}

// Picks the gone window's owner if it is visible, else the highest visible, enabled, activatable
// top-level other than Gone, else 0; WA_ACTIVE is sent only while the application is active.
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
  // Removing first keeps the handle from appearing twice.
  RemoveFromZOrder(H);
  bool Topmost = (Get(H).ExStyle & WS_EX_TOPMOST) != 0;
  // Bottom insertion puts a normal window at the very bottom and a topmost one just above the last
  // normal one.
  if (!Top) {
    auto It = FTopLevels.begin();
    if (Topmost)
      while (It != FTopLevels.end() && !(Get(*It).ExStyle & WS_EX_TOPMOST))
        ++It;
    FTopLevels.insert(It, H);
    return;
  }
  // Top insertion puts a topmost window at the very end and a normal one just below the topmost
  // band: for [A, B, T] with T topmost, a normal C gives [A, B, C, T].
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
    // Already on top means no change and no damage.
    if (!FTopLevels.empty() && FTopLevels.back() == H)
      return;
    InsertIntoZOrder(H, true);
    if (R->Visible())
      DamageScreen(GetWindowRect(H));
    return;
  }
  TRecord& P = Get(R->Parent);
  // A child is raised by moving it to the end of its parent's Children and repainted.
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

// Gives H itself for a top-level and 0 for an unknown handle.
HWND TWindowSystem::GetTopLevel(HWND H) const {
  TRecord* R = Find(H);
  while (R && R->Parent)
    R = Find(R->Parent);
  return R ? R->Handle : 0;
}

// Only strict descendants count; IsChild(H, H) is false.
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
  // Visible only if the window and every ancestor carry WS_VISIBLE; the last Find makes an unknown
  // handle false.
  for (TRecord* R = Find(H); R; R = Find(R->Parent))
    if (!R->Visible())
      return false;
  return Find(H) != nullptr;
}

bool TWindowSystem::IsWindowEnabled(HWND H) const {
  TRecord* R = Find(H);
  return R && !(R->Style & WS_DISABLED);
}

// Returns the previous disabled state; asking for the current state returns early with no
// WM_ENABLE.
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
  // Disabling a window takes focus and capture away from it and from all its descendants.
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
  // A window already in the asked state is left alone, except that showing with Activate still
  // activates it.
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
    // Focus inside the subtree is dropped before the window disappears.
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
  // The visible, disabled, child and popup bits keep the record's values, so only ShowWindow and
  // EnableWindow change the first two and the last two stay as created.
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
  // A change of WS_EX_TOPMOST moves a top-level to the top of its new band.
  if (R->IsTopLevel() && WasTopmost != bool(ExStyle & WS_EX_TOPMOST))
    InsertIntoZOrder(H, true);
}

void* TWindowSystem::GetUserData(HWND H) const { return Find(H) ? Find(H)->UserData : nullptr; }

std::string TWindowSystem::GetWindowText(HWND H) const { return Find(H) ? Find(H)->Text : std::string(); }

void TWindowSystem::SetWindowText(HWND H, const std::string& Text) {
  if (TRecord* R = Find(H)) {
    R->Text = Text;
    // Only the main window's title goes to the backend.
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
  // The window procedure may shrink Params.Rect, which starts as the whole window, to leave room
  // for a frame.
  CallProc(H, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&Params));
  TRecord* Rec = Find(H);
  if (!Rec)
    return;
  // The result is clipped to the window; an empty client becomes zero-sized at the proposed
  // top-left, and it is stored relative to Rect.
  TRect C = IntersectRect(Params.Rect, Rec->Rect);
  if (IsRectEmpty(C))
    C = {Params.Rect.Left, Params.Rect.Top, Params.Rect.Left, Params.Rect.Top};
  Rec->Client = OffsetRect(C, -Rec->Rect.Left, -Rec->Rect.Top);
}

void TWindowSystem::SetWindowPos(HWND H, HWND InsertAfter, const TRect& Bounds, uint32_t Flags) {
  TRecord* R = Find(H);
  if (!R)
    return;
  // HWND_TOPMOST can set the topmost flag here but nothing in this method clears it.
  if (!(Flags & SWP_NOZORDER) && R->IsTopLevel() && InsertAfter == HWND_TOPMOST &&
      !(R->ExStyle & WS_EX_TOPMOST))
    R->ExStyle |= WS_EX_TOPMOST;
  TRect Old = R->Rect;
  TRect New = Old;
  if (!(Flags & SWP_NOMOVE))
    New = OffsetRect(New, Bounds.Left - Old.Left, Bounds.Top - Old.Top);
  if (!(Flags & SWP_NOSIZE)) {
    // Negative sizes become 0; a top-level is then clamped to its min/max track sizes, and a max
    // below the min counts as the min, so min 200 and max 100 give 200.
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
  // The old area is damaged before Rect changes, so what the window leaves behind is redrawn.
  if (WasVisible && (Moved || Sized)) {
    if (R->IsTopLevel())
      DamageScreen(GetWindowRect(H));
    else
      InvalidateRect(R->Parent, nullptr);
  }
  R->Rect = New;
  if (Sized && R->Surface) {
    // A resized surface keeps at least 1x1 and its dirty rectangle is reset.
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
  // The new area is repainted after move, resize and show or hide.
  if ((Moved || Sized || (Flags & SWP_FRAMECHANGED)) && IsWindowVisible(H)) {
    InvalidateRect(H);
    if (Find(H) && Get(H).IsTopLevel())
      DamageScreen(GetWindowRect(H));
  }
  if (Moved && Find(H))
    CallProc(H, WM_MOVE, 0, PointToLParam({Get(H).Rect.Left, Get(H).Rect.Top}));
  if ((Sized || (Flags & SWP_FRAMECHANGED)) && Find(H)) {
    TRect C = GetClientRect(H);
    // WM_SIZE carries the client width and height.
    CallProc(H, WM_SIZE, SIZE_RESTORED, MakeLParam(C.Right, C.Bottom));
  }
}

HWND TWindowSystem::WindowFromPoint(TPoint P) {
  // Top-levels are tried from the top; an HTTRANSPARENT answer lets the point fall through to the
  // next one.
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
      // A point in the nonclient area stops the descent at the current window.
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

// ---------------------------------------------------------------- capture, focus

HWND TWindowSystem::SetCapture(HWND H) {
  HWND Old = FCapture;
  if (Old == H)
    return Old;
  // An unknown handle clears the capture; the previous holder is told who holds it now.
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
  // Always answers true, even when nothing was captured.
  return true;
}

HWND TWindowSystem::SetFocus(HWND H) {
  HWND Old = FFocus;
  // An unknown nonzero handle changes nothing and returns 0.
  if (H && !Find(H))
    return 0;
  if (Old == H)
    return Old;
  FFocus = H;
  if (Old && Find(Old))
    CallProc(Old, WM_KILLFOCUS, H, 0);
  // WM_SETFOCUS goes out only if the WM_KILLFOCUS handler did not move the focus elsewhere.
  if (H && FFocus == H && Find(H))
    CallProc(H, WM_SETFOCUS, Old, 0);
  return Old;
}

HWND TWindowSystem::SetActiveWindow(HWND H) {
  HWND Old = FActive;
  // Non-top-level windows are refused; a known one is raised even when it is already active.
  if (H && (!Find(H) || !Get(H).IsTopLevel()))
    return Old;
  if (H)
    BringToTop(H);
  if (Old == H)
    return Old;
  FActive = H;
  // While the application is inactive, the request is stored in FSavedActive and FActive stays 0.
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
  // The new window gets WA_ACTIVE only if it is still active after the old one's WA_INACTIVE
  // handler.
  if (New && Find(New) && FActive == New)
    CallProc(New, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(Old));
}

// ---------------------------------------------------------------- hooks, cursors

int32_t TWindowSystem::SetWindowsHookEx(int32_t Kind, THookProc Proc) {
  // Hook ids only grow, so an id removed by UnhookWindowsHookEx is not handed out again.
  int32_t Id = FNextHook++;
  FHooks.push_back({Id, Kind, std::move(Proc)});
  return Id;
}

bool TWindowSystem::UnhookWindowsHookEx(int32_t Hook) {
  return std::erase_if(FHooks, [Hook](const THook& H) { return H.Id == Hook; }) > 0;
}

int32_t TWindowSystem::HookCount(int32_t Kind) const {
  return static_cast<int32_t>(
      std::count_if(FHooks.begin(), FHooks.end(), [Kind](const THook& H) { return H.Kind == Kind; }));
}

HCURSOR TWindowSystem::SetCursor(HCURSOR Cursor) {
  HCURSOR Old = FCursor;
  // A null cursor means the arrow; the backend is called only when the cursor changes, and the
  // previous one is returned.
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
  // Only a visible top-level causes screen damage; other windows just keep the new alpha.
  if (R->IsTopLevel() && R->Visible())
    DamageScreen(GetWindowRect(H));
}

void TWindowSystem::SetLayeredImage(HWND H, std::shared_ptr<const TLayerImage> Image) {
  TRecord* R = Find(H);
  // Layer images are kept only for top-level windows; other handles are ignored.
  if (!R || !R->IsTopLevel())
    return;
  R->Layer = std::move(Image);
  if (R->Visible())
    DamageScreen(GetWindowRect(H));
}

} // namespace kreslio
