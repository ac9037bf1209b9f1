#pragma once

// Toolkit routines shared by gadgets and widgets, and the toolkit's start-up
// and exit.

#include "platform/windows/WinControl.h"

namespace kreslio {

// The gadget or windowed control under a screen point, or null. With Owner,
// the window there must be the owner's; with InClient, the point must lie in
// the control's client area.
TControl* ControlAtScreenPoint(TPoint P, bool InClient, TWinControl* Owner);
// The control of the focused window or of its nearest ancestor that has one.
TWinControl* FocusedControl();
bool IsShownAndEnabled(const TWinControl* Control);
bool CanTabTo(TWinControl* Control);
void RememberFocusPath(TControl* Control);
void FocusControl(TWinControl* Control);
// The character a virtual key gives, or 0 (MapVirtualKey, key to character).
char32_t MapVirtualKeyToChar(uint16_t Key);

// Start-up of the toolkit (appearance, themes, mouse driver, panning cursor)
// after the window system runs, and its end.
void InitWidgets();
void DoneWidgets();

} // namespace kreslio
