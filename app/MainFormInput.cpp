#include "app/MainForm.h"

#include "platform/windows/Application.h"
#include "platform/windows/WindowSystem.h"
#include "widgets/Widgets.h"

namespace kreslio {

namespace {

constexpr uint16_t KeyF2 = VK_F1 + 1;
constexpr uint16_t KeyF3 = VK_F1 + 2;
constexpr uint16_t KeyF4 = VK_F1 + 3;
constexpr uint16_t KeyO = 'O';
constexpr uint16_t KeyP = 'P';
constexpr uint16_t KeyS = 'S';
constexpr uint16_t KeyQ = 'Q';
constexpr uint16_t KeyW = 'W';
constexpr uint16_t KeyX = 'X';
constexpr uint16_t KeyY = 'Y';
constexpr uint16_t KeyZ = 'Z';

constexpr TShiftState ModifierMask = ssShift | ssAlt | ssCtrl;

bool Only(TShiftState Shift, TShiftState Wanted) { return (Shift & ModifierMask) == Wanted; }

} // namespace

// Keys the form sees before the focused control. "Only" modifiers must be
// held alone; a handled key is consumed (set to 0).
//
//   key                 modifiers          when            action
//   Enter               Alt only           always          maximise or restore the window
//   O (Ctrl only), F3  -                  free creation   open a program
//   S (Ctrl only), F2  -                  not direct      save the program or a picture
//   W, numeric +        Ctrl (Shift opt.)  always          zoom in (one step with Shift)
//   Q, numeric -        Ctrl (Shift opt.)  always          zoom out (one step with Shift)
//   X, F4               Alt only           always          close the window
//   F4                  none               not direct      show or hide the editor panel
//   F1                  any                always          the about box
//   arrows              Ctrl               form focused    pan (else through CM_DIALOGKEY)
//   Z                   Ctrl only          not direct      undo
//   Y, Z                Ctrl only, Ctrl+Shift  not direct  redo
//   P                   Ctrl only          printing on     print the sheet
void TMainForm::FormKeyDown(uint16_t& Key, TShiftState Shift) {
  const bool Ctrl = (Shift & ssCtrl) != 0 && (Shift & ssAlt) == 0;
  if (Key == VK_RETURN && Only(Shift, ssAlt)) {
    ToggleMaximized();
  } else if (((Key == KeyO && Only(Shift, ssCtrl)) || (Key == KeyF3 && Only(Shift, 0))) && FMode == mdFree) {
    Key = 0;
    OpenProgram();
    return;
  } else if (((Key == KeyS && Only(Shift, ssCtrl)) || (Key == KeyF2 && Only(Shift, 0))) &&
             FMode != mdDirect) {
    Key = 0;
    SaveProgramAs();
    return;
  } else if (Key == KeyZ && Only(Shift, ssCtrl) && FMode != mdDirect) {
    Key = 0;
    Undo();
    return;
  } else if (((Key == KeyY && Only(Shift, ssCtrl)) || (Key == KeyZ && Only(Shift, ssCtrl | ssShift))) &&
             FMode != mdDirect) {
    Key = 0;
    Redo();
    return;
  } else if (Key == KeyP && Only(Shift, ssCtrl) && FPrintGate.Enabled()) {
    Key = 0;
    PrintSheet();
    return;
  } else if ((Key == KeyW || Key == VK_ADD) && Ctrl) {
    FView.ZoomIn((Shift & ssShift) != 0);
  } else if ((Key == KeyQ || Key == VK_SUBTRACT) && Ctrl) {
    FView.ZoomOut((Shift & ssShift) != 0);
  } else if ((Key == KeyX || Key == KeyF4) && Only(Shift, ssAlt)) {
    CancelInteraction();
    Close();
  } else if (Key == KeyF4 && Only(Shift, 0) && FMode != mdDirect) {
    ToggleEditorPanel();
  } else if (Key == VK_F1 && !Only(Shift, ssShift)) {
    ShowAbout();
  } else if ((Key >= VK_LEFT && Key <= VK_DOWN) && (Shift & ssCtrl) && HandleAllocated() &&
             WindowSystem().GetFocus() == Handle()) {
    // With no control focused no dialog key comes; pan here instead.
    TMessage M{CM_DIALOGKEY, Key, 0, 0};
    WndProc(M);
    if (M.Result == 0)
      return;
  } else {
    return;
  }
  Key = 0;
}

void TMainForm::WndProc(TMessage& M) {
  if (HandleNoticeMessage(M))
    return;
  switch (M.Msg) {
  case WM_REMOVEPROCEDURE:
    RemovePendingProcedure();
    return;
  case CM_DIALOGKEY:
    if (M.WParam >= VK_LEFT && M.WParam <= VK_DOWN && WindowSystem().GetKeyState(VK_CONTROL) < 0) {
      if (TWinControl* F = FocusedControl(); F && F != this && (F->Perform(WM_GETDLGCODE) & DLGC_WANTARROWS))
        break;
      const int32_t DX = M.WParam == VK_LEFT ? 1 : M.WParam == VK_RIGHT ? -1 : 0;
      const int32_t DY = M.WParam == VK_UP ? 1 : M.WParam == VK_DOWN ? -1 : 0;
      FView.PanBy(DX, DY, Image.Width(), Image.Height());
      M.Result = 1;
      return;
    }
    break;
  case WM_SYSCOMMAND:
    // The form is the real window: minimising and restoring act on it.
    if ((M.WParam & 0xFFF0) == SC_MINIMIZE) {
      WindowSystem().Backend().Minimize();
      M.Result = 0;
      return;
    }
    if ((M.WParam & 0xFFF0) == SC_RESTORE) {
      WindowSystem().Backend().Restore();
      FMaximized = false;
      M.Result = 0;
      return;
    }
    break;
  default:
    break;
  }
  TForm::WndProc(M);
}

void TMainForm::ToggleMaximized() {
  FMaximized = !FMaximized;
  if (FMaximized)
    WindowSystem().Backend().Maximize();
  else
    WindowSystem().Backend().Restore();
}

void TMainForm::RouteMouseWheel(TMsg& Msg, bool& Handled) {
  // The keyboard's areas see their keys before any control does.
  if (RouteAreaKey(Msg)) {
    Handled = true;
    return;
  }
  if (Msg.Message == WM_LBUTTONDOWN && FAreas && !WindowSystem().GetCapture())
    FAreas->MousePressed(ControlAtScreenPoint(WindowSystem().GetCursorPos(), false, nullptr));
  if (Msg.Message != WM_MOUSEWHEEL || WindowSystem().GetCapture())
    return;
  const TPoint P = PointFromLParam(Msg.LParam);
  TControl* C = ControlAtScreenPoint(P, false, nullptr);
  if (!C)
    return;
  Handled = true;
  if (C != &Image) {
    // The control under the pointer scrolls, not the focused one.
    C->Perform(WM_MOUSEWHEEL, Msg.WParam, Msg.LParam);
    return;
  }
  FView.Wheel(static_cast<int16_t>(HiWord(Msg.WParam)));
}

} // namespace kreslio
