// Input of the window system: backend events become mouse and keyboard
// messages, with hit-testing, activation, double clicks and hooks.

#include <algorithm>
#include <cstdlib>

#include "platform/windows/Geometry.h"
#include "platform/windows/SystemMetrics.h"
#include "platform/windows/WindowRecord.h"

namespace kreslio {

// ---------------------------------------------------------------- input

bool TWindowSystem::TranslateInput(const TBackendEvent& E, TMsg& Msg) {
  // Every input event stamps the message time, even kinds that yield no message, so the message
  // time follows the latest input.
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
  // Focus, resize, expose and quit events are handled here directly; false tells the caller there
  // is no message to dispatch.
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
    // Quitting sends WM_CLOSE to the main window while it exists so that its close handlers run;
    // without one, the loop is asked to quit directly.
    if (Find(MainWindow))
      PostMessage(MainWindow, WM_CLOSE);
    else
      PostQuitMessage(0);
    return false;
  }
  return false;
}

namespace {

// FButtons holds one bit per TMouseButton; these bits and the modifiers become the MK_ flags in a
// mouse message's wParam.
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

// Gives the client-area message for a button; the caller derives the double-click and non-client
// forms by offset. An unknown button gives WM_NULL.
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
  // Button state and cursor position are updated before any target check, so a press over no
  // window still counts as held.
  FCursorPos = E.Pos;
  Msg.Pt = E.Pos;
  if (E.Kind == bePointerDown)
    FButtons |= static_cast<uint8_t>(1 << E.Button);
  if (E.Kind == bePointerUp)
    FButtons &= static_cast<uint8_t>(~(1 << E.Button));
  // With capture, every pointer event goes to the capturing window and counts as client-area input
  // without hit-testing.
  HWND Target = FCapture ? FCapture : WindowFromPoint(E.Pos);
  if (!Target)
    return false;
  int32_t Hit =
      FCapture ? HTCLIENT : static_cast<int32_t>(CallProc(Target, WM_NCHITTEST, 0, PointToLParam(E.Pos)));
  // The hit-test handler may destroy the window, so the handle is checked again before it is used.
  if (!Find(Target))
    return false;
  Msg.Hwnd = Target;
  TPoint Client = ScreenToClient(Target, E.Pos);
  uint32_t Keys = KeyFlags(FButtons, FModifiers);

  if (E.Kind == beWheel) {
    Msg.Message = WM_MOUSEWHEEL;
    // The signed delta goes in the high word and the key flags in the low word; a delta of -120
    // puts 0xFF88 there. The position stays in screen coordinates.
    Msg.WParam = (static_cast<uint32_t>(static_cast<int16_t>(E.Delta)) << 16 & 0xFFFF0000u) | Keys;
    Msg.LParam = PointToLParam(E.Pos);
    return !RunMouseHooks(Msg, Hit);
  }
  if (E.Kind == bePointerMove) {
    if (!FCapture) {
      // The cursor is set only without capture, and the handler receives the hit-test code and the
      // triggering message.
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
  // A press into a window whose top-level window is disabled is dropped, but releases are still
  // delivered.
  if (Down && !IsWindowEnabled(GetTopLevel(Target)))
    return false;
  if (Down) {
    // Double clicks go to windows whose class asks for them.
    bool Double = (Get(Target).ClassStyle & CS_DBLCLKS) && FLastClickWindow == Target && FLastClickMsg == M &&
                  Now() - FLastClickTime <= GetDoubleClickTime() &&
                  std::abs(E.Pos.X - FLastClickPos.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                  std::abs(E.Pos.Y - FLastClickPos.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // A completed double click clears the remembered window, so a third quick press starts a new
    // pair instead of another double click.
    FLastClickWindow = Double ? 0 : Target;
    FLastClickMsg = M;
    FLastClickTime = Now();
    FLastClickPos = E.Pos;
    if (Double)
      M += 2; // WM_xBUTTONDOWN + 2 is WM_xBUTTONDBLCLK
    HWND Top = GetTopLevel(Target);
    // Activation is negotiated only when nothing holds the capture and the press lands outside the
    // active top-level window. The answer decides whether to activate and whether to swallow the
    // click.
    if (!FCapture && Top != FActive) {
      LRESULT A = CallProc(Target, WM_MOUSEACTIVATE, Top, MakeLParam(Hit, M));
      if (!Find(Target))
        return false;
      if (A == MA_ACTIVATE || A == MA_ACTIVATEANDEAT)
        SetActiveWindow(Top);
      if (A == MA_ACTIVATEANDEAT || A == MA_NOACTIVATEANDEAT)
        return false;
      // SetActiveWindow runs activation handlers that may destroy the target, so it is looked up
      // once more.
      if (!Find(Target))
        return false;
    }
  }
  if (Hit == HTCLIENT) {
    Msg.Message = M;
    Msg.WParam = Keys;
    Msg.LParam = PointToLParam(Client);
  } else {
    // Non-client messages keep the same offset from WM_NCMOUSEMOVE that client ones have from
    // WM_MOUSEMOVE, and they carry the hit code and the screen position.
    Msg.Message = M - WM_MOUSEMOVE + WM_NCMOUSEMOVE; // the non-client twin
    Msg.WParam = static_cast<WPARAM>(Hit);
    Msg.LParam = PointToLParam(E.Pos);
  }
  return !RunMouseHooks(Msg, Hit);
}

// Hooks run newest first from a snapshot, so a hook may remove itself or others during the call;
// removed ones are skipped by id. A nonzero answer swallows the message, and so does the target
// vanishing during the hooks.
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
  // The hook's lParam holds a repeat count of 1, bits 30 and 31 set for a release, and bit 29
  // while Alt is held.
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
    // The backend's mask is refined by the key itself, so pressing Shift reports Shift as held in
    // its own message, and releasing it clears the bit.
    uint8_t Bit = E.Key == VK_SHIFT ? kmShift : E.Key == VK_CONTROL ? kmCtrl : E.Key == VK_MENU ? kmAlt : 0;
    if (E.Kind == beKeyDown)
      FModifiers |= Bit;
    else
      FModifiers &= static_cast<uint8_t>(~Bit);
  }
  HWND Target = FFocus ? FFocus : FActive;
  // Keys go to the focused window, else to the active one, and are dropped while the application
  // is inactive.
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
      // The sequence length comes from the lead byte, and a stray continuation or invalid byte is
      // taken as a code point of one byte. For example, 0xC3 0xA9 gives N 2 and V = (0xC3 & 0x1F)
      // << 6 | 0x29 = 0xE9.
      int N = C < 0x80 ? 1 : (C >> 5) == 6 ? 2 : (C >> 4) == 14 ? 3 : (C >> 3) == 30 ? 4 : 1;
      char32_t V = N == 1 ? C : C & (0x7F >> N);
      for (int K = 1; K < N && I + K < S.size(); ++K)
        V = (V << 6) | (static_cast<unsigned char>(S[I + K]) & 0x3F);
      Points.push_back(V);
      I += N;
    }
    if (Points.empty())
      return false;
    // Only the first code point is returned for dispatch now; the rest are posted in order to the
    // same window.
    for (size_t I = 1; I < Points.size(); ++I)
      PostMessage(Target, WM_CHAR, Points[I], 1);
    Msg.Message = WM_CHAR;
    Msg.WParam = Points[0];
    Msg.LParam = 1;
    return true;
  }
  bool Down = E.Kind == beKeyDown;
  // Alt without Ctrl gives system key messages; with Ctrl also held, they stay ordinary key
  // messages.
  Msg.Message =
      Alt && !(FModifiers & kmCtrl) ? (Down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (Down ? WM_KEYDOWN : WM_KEYUP);
  Msg.WParam = E.Key;
  // The lParam holds a repeat count of 1, bit 30 for an auto-repeat, bit 29 for Alt, and bits 30
  // and 31 together on release.
  Msg.LParam =
      1 | (E.Repeat ? (1 << 30) : 0) | (Alt ? (1 << 29) : 0) | (Down ? 0 : static_cast<LPARAM>(0xC0000000u));
  return !RunKeyboardHooks(Msg);
}

// Only modifiers and mouse buttons are tracked, so any other key reads as up. A held key returns
// the sign bit, a negative value.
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
  // A repeated gain or loss is ignored.
  if (Gained == FAppActive)
    return;
  if (!Gained) {
    HWND Active = FActive;
    // The active window is remembered so that regaining focus can reactivate it.
    FSavedActive = Active;
    FActive = 0;
    if (Active)
      CallProc(Active, WM_ACTIVATE, WA_INACTIVE, 0);
    FAppActive = false;
    // Iterates over a copy because the handlers may create or destroy top-level windows.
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
  // A saved window destroyed in the meantime falls back to MainWindow; if that is missing or
  // hidden, no window becomes active.
  HWND Saved = Find(FSavedActive) ? FSavedActive : MainWindow;
  FSavedActive = 0;
  if (Find(Saved) && IsWindowVisible(Saved)) {
    FActive = Saved;
    CallProc(Saved, WM_ACTIVATE, WA_ACTIVE, 0);
  }
}

void TWindowSystem::HandleResize(TSize S) {
  // Sizes that are not positive, or that have not changed, are ignored. Otherwise the screen
  // buffer is reallocated zeroed and fully damaged, so the next present repaints everything.
  if (S.CX <= 0 || S.CY <= 0 || S == FScreenSize)
    return;
  FScreenSize = S;
  FScreen = TZeroedPixels(static_cast<size_t>(S.CX) * S.CY);
  FScreenDamage = DesktopRect();
  for (HWND T : std::vector<HWND>(FTopLevels))
    CallProc(T, WM_DISPLAYCHANGE, 32, MakeLParam(S.CX, S.CY));
}

} // namespace kreslio
