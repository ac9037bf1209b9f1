/*
 * A top-level window that can run modally, remembers which control should get the focus back, and
 * handles dialog keys. ShowModal disables the other visible top-level windows and runs a nested
 * loop until a modal result is set or the form is hidden; a guard object then undoes everything.
 * Close takes one of two paths. A modal form sets mrCancel once OnCloseQuery agrees. A modeless
 * form also asks OnClose, then either ends the application (main form) or hides. Maximizing saves
 * the old bounds and fits the form to the desktop; a later state change puts those bounds back.
 */
#include "platform/windows/Form.h"

#include <algorithm>

#include "platform/windows/Application.h"
#include "platform/windows/Button.h"

namespace kreslio {

TForm::TForm() {
  // A form starts hidden, 640 by 480, with its own font.
  FVisible = false;
  FColor = clBtnFace;
  FParentFont = false;
  FShowHint = false;
  FParentShowHint = false;
  SetBounds(0, 0, 640, 480);
}

TForm::~TForm() {
  // Clears the application's main form pointer when it points here.
  if (TApplication* App = ExistingApplication(); App && App->MainForm() == this)
    App->SetMainForm(nullptr);
  DestroyHandle();
}

void TForm::CreateParams(TCreateParams& P) {
  TCustomControl::CreateParams(P);
  // The style is replaced, not added to, so a form is always a popup window.
  P.Style = WS_POPUP | WS_CLIPCHILDREN;
  P.Parent = FParentWindow;
  P.ExStyle |= WS_EX_CONTROLPARENT;
}

void TForm::Notification(TControl* Removed) {
  // Forgets the active control once it is removed.
  if (Removed == FActiveControl)
    FActiveControl = nullptr;
}

bool TForm::Active() const { return FHandle && WindowSystem().GetActiveWindow() == FHandle; }

void TForm::SetWindowState(TWindowState S) {
  if (S == FWindowState)
    return;
  // Bounds are saved only when entering the maximized state; any other state applies
  // FRestoreBounds.
  if (S == wsMaximized)
    FRestoreBounds = BoundsRect();
  FWindowState = S;
  if (S == wsMaximized)
    FitToScreen();
  else
    SetBounds(FRestoreBounds.Left, FRestoreBounds.Top, FRestoreBounds.Width(), FRestoreBounds.Height());
}

void TForm::FitToScreen() {
  TRect D = WindowSystem().DesktopRect();
  SetBounds(D.Left, D.Top, D.Width(), D.Height());
}

void TForm::SetActiveControl(TWinControl* C) {
  // Stored even when the form is inactive; WM_ACTIVATE gives it the focus later.
  FActiveControl = C;
  if (C && Active())
    FocusControl(C);
}

void TForm::FocusControl(TWinControl* C) {
  if (!C || !C->CanFocus())
    return;
  // The form itself is never kept as the active control.
  FActiveControl = C == this ? nullptr : C;
  WindowSystem().SetFocus(C->Handle());
}

void TForm::SelectNext(TWinControl* Current, bool Forward) {
  std::vector<TWinControl*> List;
  GetTabOrderList(List);
  if (List.empty())
    return;
  int32_t N = static_cast<int32_t>(List.size());
  auto It = std::find(List.begin(), List.end(), Current);
  // When Current is not found, the first step lands on the first entry going forward (N-1 to 0) or
  // on the last going back (0 to N-1). At most N entries are tried; if none can take focus,
  // nothing changes.
  int32_t I = It == List.end() ? (Forward ? N - 1 : 0) : static_cast<int32_t>(It - List.begin());
  for (int32_t K = 0; K < N; ++K) {
    I = Forward ? (I + 1) % N : (I + N - 1) % N;
    TWinControl* C = List[static_cast<size_t>(I)];
    if (C->TabStop() && C->CanFocus()) {
      FocusControl(C);
      return;
    }
  }
}

void TForm::Close() {
  // The modal path sets mrCancel, which ShowModal's loop watches for; OnClose is not raised here.
  if (FModal) {
    bool CanClose = true;
    if (OnCloseQuery)
      OnCloseQuery(this, CanClose);
    if (CanClose)
      FModalResult = mrCancel;
    return;
  }
  bool CanClose = true;
  if (OnCloseQuery)
    OnCloseQuery(this, CanClose);
  if (!CanClose)
    return;
  // The main form defaults to caFree, others to caHide; OnClose may change it, and caNone cancels.
  // After that the main form ends the application, and any other form hides.
  TCloseAction Action = Application().MainForm() == this ? caFree : caHide;
  if (OnClose)
    OnClose(this, Action);
  if (Action == caNone)
    return;
  if (Application().MainForm() == this)
    Application().Terminate();
  else
    Hide();
}

TModalResult TForm::ShowModal() {
  // A nested call on a form already modal returns mrNone.
  if (FModal)
    return mrNone;
  TWindowSystem& WS = WindowSystem();
  HWND Previous = WS.GetActiveWindow();
  // The handle must exist so the form can leave itself out of the disabling and then activate
  // itself.
  HandleNeeded();
  std::vector<HWND> Disabled;
  for (HWND H : WS.TopLevelWindows())
    if (H != FHandle && WS.IsWindowVisible(H) && WS.IsWindowEnabled(H)) {
      WS.EnableWindow(H, false);
      Disabled.push_back(H);
    }
  FModal = true;
  FModalResult = mrNone;
  struct TRestore {
    TForm* Self;
    std::vector<HWND>& Disabled;
    HWND Previous;
    // Runs on every way out of ShowModal, exceptions included: it re-enables the windows, clears
    // FModal, hides the form, and only then reactivates the previous window if it is still
    // visible.
    ~TRestore() {
      TWindowSystem& WS = WindowSystem();
      for (HWND H : Disabled)
        WS.EnableWindow(H, true);
      Self->FModal = false;
      Self->Hide();
      if (WS.IsWindow(Previous) && WS.IsWindowVisible(Previous))
        WS.SetActiveWindow(Previous);
    }
  } Restore{this, Disabled, Previous};
  Show();
  WS.SetActiveWindow(FHandle);
  // The loop ends when a result is set or the form has been hidden.
  FModalLoop.Run([this] { return FModalResult != mrNone || !Visible(); });
  if (FModalResult == mrNone)
    FModalResult = mrCancel;
  return FModalResult;
}

void TForm::WndProc(TMessage& M) {
  switch (M.Msg) {
  case CM_SHOWINGCHANGED:
    if (!FHandle)
      return;
    // A maximized form is fitted to the screen again before it is shown.
    if (FVisible && FWindowState == wsMaximized)
      FitToScreen();
    WindowSystem().ShowWindow(FHandle, FVisible, FVisible);
    if (FVisible && OnShow)
      OnShow(this);
    return;
  case WM_ACTIVATE:
    if (LoWord(M.WParam) != WA_INACTIVE) {
      HWND F = WindowSystem().GetFocus();
      // On activation the focus is restored only when it is not already on the form or inside it:
      // to the active control if it can take focus, else to the form.
      if (F != FHandle && !WindowSystem().IsChild(FHandle, F)) {
        if (FActiveControl && FActiveControl->CanFocus())
          WindowSystem().SetFocus(FActiveControl->Handle());
        else
          WindowSystem().SetFocus(FHandle);
      }
      if (OnActivate)
        OnActivate(this);
    } else if (OnDeactivate) {
      OnDeactivate(this);
    }
    return;
  case WM_CLOSE:
    Close();
    return;
  case CM_DIALOGKEY:
    if (M.WParam == VK_RETURN || M.WParam == VK_ESCAPE) {
      std::vector<TWinControl*> List;
      GetTabOrderList(List);
      // Enter clicks the first focusable Default button in tab order, Escape the first Cancel
      // button; Result 1 marks the key as handled.
      for (TWinControl* C : List)
        if (auto* B = dynamic_cast<TButton*>(C);
            B && B->CanFocus() && (M.WParam == VK_RETURN ? B->Default : B->Cancel)) {
          B->Click();
          M.Result = 1;
          return;
        }
    }
    // Ctrl+Tab is left alone; Shift+Tab moves backward.
    if (M.WParam == VK_TAB && !(KeyboardShiftState() & ssCtrl)) {
      TWinControl* Current = FActiveControl;
      SelectNext(Current, !(KeyboardShiftState() & ssShift));
      M.Result = 1;
      return;
    }
    break;
  case WM_DISPLAYCHANGE: // a maximised form follows the screen
    if (FWindowState == wsMaximized)
      FitToScreen();
    return;
  case WM_SETTEXT:
    break;
  case CM_TEXTCHANGED:
    // The caption reaches the window only once a handle exists.
    if (FHandle)
      WindowSystem().SetWindowText(FHandle, FCaption);
    return;
  default:
    break;
  }
  TCustomControl::WndProc(M);
}

} // namespace kreslio
