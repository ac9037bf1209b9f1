/*
 * Shared toolkit routines: finding the control under a screen point, finding the focused control,
 * deciding tab eligibility, recording and setting focus, mapping keys to characters, and toolkit
 * start-up and shutdown. FocusControl is the common path for focus moves: it records the focus
 * path in every widget ancestor and brings each ancestor to the front before focusing the window.
 * InitWidgets creates the shared mouse driver only if there is none yet; DoneWidgets deletes it
 * and resets the pointer.
 */
#include "widgets/Widgets.h"

#include "platform/windows/Application.h"
#include "platform/windows/Geometry.h"
#include "widgets/Appearance.h"
#include "widgets/MouseDriver.h"
#include "widgets/PanCursor.h"
#include "widgets/Widget.h"
#include "widgets/XPThemes.h"

namespace kreslio {

TControl* ControlAtScreenPoint(TPoint P, bool InClient, TWinControl* Owner) {
  TWindowSystem& WS = WindowSystem();
  HWND H = WS.WindowFromPoint(P);
  if (!H)
    return nullptr;
  TWinControl* Control = nullptr;
  if (Owner) {
    if (!Owner->HandleAllocated() || Owner->Handle() != H)
      return nullptr;
    Control = Owner;
  } else {
    Control = TWinControl::FindControl(H);
    if (!Control)
      return nullptr;
  }
  TPoint C = WS.ScreenToClient(H, P);
  if (InClient && !PtInRect(Control->ClientRect(), C))
    return nullptr;
  // A child at the client point wins; otherwise the windowed control itself is the answer.
  if (TControl* Child = Control->ControlAtPos(C, true))
    return Child;
  return Control;
}

TWinControl* FocusedControl() {
  TWindowSystem& WS = WindowSystem();
  // Walks up the window parents until one belongs to a known control.
  for (HWND H = WS.GetFocus(); H; H = WS.GetParent(H))
    if (TWinControl* C = TWinControl::FindControl(H))
      return C;
  return nullptr;
}

bool IsShownAndEnabled(const TWinControl* Control) {
  if (!Control || !Control->HandleAllocated())
    return false;
  HWND H = const_cast<TWinControl*>(Control)->Handle();
  return WindowSystem().IsWindowVisible(H) && WindowSystem().IsWindowEnabled(H);
}

bool CanTabTo(TWinControl* Control) { return Control && Control->TabStop() && IsShownAndEnabled(Control); }

void RememberFocusPath(TControl* Control) {
  TControl* Child = Control;
  // Each widget ancestor records its child on the path. For example, with widget A > widget B >
  // edit E, B records E and A records B. Every ancestor is also brought to the front.
  for (TWinControl* P = Control ? Control->Parent() : nullptr; P; Child = P, P = P->Parent()) {
    if (auto* W = dynamic_cast<TWidget*>(P))
      W->SetLastFocused(static_cast<TWinControl*>(Child));
    P->BringToFront();
  }
}

void FocusControl(TWinControl* Control) {
  // Hidden, disabled or windowless controls are ignored. The window focus is set only if it is not
  // already there, so no extra focus messages are sent.
  if (!IsShownAndEnabled(Control))
    return;
  RememberFocusPath(Control);
  if (WindowSystem().GetFocus() != Control->Handle())
    WindowSystem().SetFocus(Control->Handle());
}

char32_t MapVirtualKeyToChar(uint16_t Key) {
  // Digit and letter virtual keys equal their character codes.
  if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z'))
    return Key;
  switch (Key) {
  case VK_SPACE:
    return U' ';
  case VK_RETURN:
    return U'\r';
  case VK_TAB:
    return U'\t';
  case VK_BACK:
    return 8;
  case VK_ESCAPE:
    return 27;
  case VK_OEM_PLUS:
    return U'=';
  case VK_OEM_MINUS:
    return U'-';
  default:
    return 0;
  }
}

void InitWidgets() {
  InitAppearance();
  LoadThemeLibrary();
  if (!MouseDriver)
    MouseDriver = new TMouseDriver();
  LoadPanCursor();
}

void DoneWidgets() {
  delete MouseDriver;
  // The pointer is reset so that TWidget's null checks skip the driver and a later InitWidgets
  // creates a new one.
  MouseDriver = nullptr;
  FreeThemeLibrary();
}

} // namespace kreslio
