/*
 * The single hover and press tracker of the toolkit. Controls feed it mouse messages and enter and
 * leave notices. SetHover and SetPressed keep at most one hovered and one pressed control, tell
 * the controls about changes and restart a timer. The timer polls the cursor and drives repeats. A
 * mouse hook, set up at construction and again on each popup registration, posts a close message
 * to each registered popup when a button press lands outside it. Controls must call Forget before
 * they are destroyed, because the driver holds plain pointers.
 */
#include "widgets/MouseDriver.h"

#include <algorithm>

#include "platform/windows/Application.h"
#include "util/Capacity.h"
#include "widgets/Gadget.h"
#include "widgets/PopupWidget.h"
#include "widgets/Widget.h"
#include "widgets/Widgets.h"

namespace kreslio {

TMouseDriver* MouseDriver = nullptr;

namespace {

// Only gadgets and widgets take part; SetHover and SetPressed treat any other control as null.
bool IsTracked(TControl* C) { return dynamic_cast<TGadget*>(C) || dynamic_cast<TWidget*>(C); }

} // namespace

TMouseDriver::TMouseDriver() : FTimer(std::make_unique<TTimer>()) {
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject* Sender) { TimerTick(Sender); };
  InstallHook();
}

TMouseDriver::~TMouseDriver() {
  RemoveHook();
  FTimer.reset();
}

void TMouseDriver::Forget(TControl* Control) {
  if (FHoverControl == Control)
    FHoverControl = nullptr;
  if (FPressedControl == Control)
    FPressedControl = nullptr;
}

// While another control holds capture nothing may be hovered, so the hover ends instead of moving
// to the candidate.
void TMouseDriver::TrackHover(TControl* Candidate) {
  TControl* Capture = GetCaptureControl();
  if (Capture && Capture != Candidate)
    Candidate = nullptr;
  SetHover(Candidate);
}

// FHoverControl is cleared before MouseLeave runs, so a handler that reads it sees no hover. Leave
// always reaches the old control before enter reaches the new one.
void TMouseDriver::SetHover(TControl* Control) {
  if (Control == FHoverControl)
    return;
  if (!IsTracked(Control))
    Control = nullptr;
  // Turning an untracked control into null can make a change into no change, for example a plain
  // control offered when nothing is hovered.
  if (!Control && !FHoverControl)
    return;
  if (TControl* Old = FHoverControl) {
    FHoverControl = nullptr;
    if (auto* G = dynamic_cast<TGadget*>(Old)) {
      G->FHovered = false;
      G->MouseLeave();
    } else if (auto* W = dynamic_cast<TWidget*>(Old)) {
      W->MouseLeave();
    }
  }
  FHoverControl = Control;
  if (auto* G = dynamic_cast<TGadget*>(Control)) {
    G->FHovered = true;
    G->MouseEnter();
  } else if (auto* W = dynamic_cast<TWidget*>(Control)) {
    W->MouseEnter();
  }
  RestartTimer();
}

void TMouseDriver::SetPressed(TControl* Control) {
  if (Control == FPressedControl)
    return;
  if (!IsTracked(Control))
    Control = nullptr;
  if (!Control && !FPressedControl)
    return;
  // Only gadgets carry a pressed flag; a widget is simply recorded.
  if (auto* G = dynamic_cast<TGadget*>(FPressedControl))
    G->FPressed = false;
  FPressedControl = Control;
  if (auto* G = dynamic_cast<TGadget*>(Control))
    G->FPressed = true;
  RestartTimer();
}

// Any change restarts the 250 ms delay; with nothing hovered or pressed, the timer stays off.
void TMouseDriver::RestartTimer() {
  FTimer->SetEnabled(false);
  if (!FHoverControl && !FPressedControl)
    return;
  FTimer->SetInterval(250);
  FTimer->SetEnabled(true);
}

void TMouseDriver::TimerTick(TObject*) {
  if (!FHoverControl && !FPressedControl) {
    FTimer->SetEnabled(false);
    return;
  }
  // The cursor is polled, so a hover ends even when the mouse left without any message reaching
  // the control.
  TrackHover(ControlAtScreenPoint(WindowSystem().GetCursorPos(), true, nullptr));
  // The repeat fires only while the pressed control is also the one under the cursor.
  if (FPressedControl && FPressedControl == FHoverControl) {
    if (auto* G = dynamic_cast<TGadget*>(FPressedControl))
      G->MouseRepeat();
    else if (auto* W = dynamic_cast<TWidget*>(FPressedControl))
      W->MouseRepeat();
  }
  // After the first tick the interval drops to 50 ms. Once no hover is left, the timer stops even
  // if a press is still held.
  if (FHoverControl)
    FTimer->SetInterval(50);
  else
    FTimer->SetEnabled(false);
}

void TMouseDriver::InstallHook() {
  // The FHook check prevents a second hook, and no hook is set while the window system is not
  // running.
  if (FHook || !WindowSystemRunning())
    return;
  FHook = WindowSystem().SetWindowsHookEx(
      WH_MOUSE, [this](int32_t Code, WPARAM W, LPARAM L) { return MouseHookProc(Code, W, L); });
}

void TMouseDriver::RemoveHook() {
  if (FHook && WindowSystemRunning())
    WindowSystem().UnhookWindowsHookEx(FHook);
  FHook = 0;
}

LRESULT TMouseDriver::MouseHookProc(int32_t Code, WPARAM W, LPARAM L) {
  // Nothing happens while any window holds capture. The hook always returns 0, so it never blocks
  // a message.
  if (Code != HC_ACTION || WindowSystem().GetCapture())
    return 0;
  switch (static_cast<UINT>(W)) {
  case WM_NCLBUTTONDOWN:
  case WM_NCLBUTTONDBLCLK:
  case WM_NCRBUTTONDOWN:
  case WM_NCRBUTTONDBLCLK:
  case WM_NCMBUTTONDOWN:
  case WM_NCMBUTTONDBLCLK:
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDOWN:
  case WM_MBUTTONDBLCLK:
    // The window under the press, read from the hook data, decides which popups close.
    NotifyPopups(reinterpret_cast<const TMouseHookStruct*>(L)->Hwnd);
    break;
  default:
    break;
  }
  return 0;
}

void TMouseDriver::TrackMouseMessage(TControl* Control, UINT Msg, TPoint ScreenPoint, TWinControl* Owner) {
  TrackHover(ControlAtScreenPoint(ScreenPoint, true, Owner));
  // A release ends the press only for the control that holds it.
  if (IsMouseButtonDown(Msg))
    SetPressed(Control);
  else if (IsMouseButtonUp(Msg) && FPressedControl == Control)
    SetPressed(nullptr);
}

void TMouseDriver::MouseEntered(TControl* Control) {
  // An enter notice is ignored when message tracking has already chosen a hover.
  if (!FHoverControl)
    SetHover(Control);
}

void TMouseDriver::MouseLeft(TControl* Control) {
  if (FHoverControl == Control)
    SetHover(nullptr);
}

void TMouseDriver::NotifyPopups(HWND Window) {
  TWindowSystem& WS = WindowSystem();
  // FPostIndex is a member so that UnregisterPopup can adjust it when it removes an entry at or
  // before the current one.
  for (FPostIndex = 0; FPostIndex < FPopupCount; ++FPostIndex) {
    TPopupWidget* P = FPopups[static_cast<size_t>(FPostIndex)];
    if (!P->HandleAllocated())
      continue;
    HWND H = P->Handle();
    // A popup is spared when the press is on its own window or on one of its child windows.
    if (Window != H && !WS.IsChild(H, Window))
      WS.PostMessage(H, WM_CLOSEPOPUP);
  }
}

void TMouseDriver::RegisterPopup(TPopupWidget* Popup) {
  // FPopupCount, not the vector size, counts the live entries; the vector grows only when every
  // slot is in use.
  if (FPopupCount >= static_cast<int32_t>(FPopups.size()))
    FPopups.resize(static_cast<size_t>(CapacityAbove(FPopupCount)));
  FPopups[static_cast<size_t>(FPopupCount++)] = Popup;
  InstallHook();
}

void TMouseDriver::UnregisterPopup(TPopupWidget* Popup) {
  // The search runs from the end and removes only the last matching entry. The later entries shift
  // down and the freed slot is set to null.
  for (int32_t I = FPopupCount - 1; I >= 0; --I) {
    if (FPopups[static_cast<size_t>(I)] != Popup)
      continue;
    std::copy(FPopups.begin() + I + 1, FPopups.begin() + FPopupCount, FPopups.begin() + I);
    --FPopupCount;
    FPopups[static_cast<size_t>(FPopupCount)] = nullptr;
    // Example: entries A B C D, with NotifyPopups at index 2 (C). Removing B shifts C to slot 1
    // and drops the index to 1, so the loop's ++ moves on to D without skipping it.
    if (FPostIndex >= I)
      --FPostIndex;
    break;
  }
  // The hook goes when the last popup is unregistered, even though the constructor had installed
  // it.
  bool Last = FPopupCount == 0;
  if (Last)
    RemoveHook();
}

} // namespace kreslio
