#pragma once

// The one tracker of the toolkit: which gadget or widget is under the mouse
// (hovered) and which holds a button (pressed). A timer polls the mouse so a
// hover ends even without a message, and repeats a held press; a mouse hook
// closes open popups on clicks outside them.
//
// Timer rhythm:
//   state                      | tick does                          | next tick
//   nothing hovered or pressed | stops                              | -
//   hovered                    | polls the cursor (may drop hover)  | 50 ms
//   pressed and hovered        | polls, then MouseRepeat            | 50 ms
//   pressed, not hovered       | polls                              | stops
// A change of hover or press restarts the timer at 250 ms.

#include <memory>
#include <vector>

#include "platform/windows/Control.h"
#include "platform/windows/Timer.h"

namespace kreslio {

class TPopupWidget;

class TMouseDriver {
public:
  TMouseDriver();
  ~TMouseDriver();
  TMouseDriver(const TMouseDriver&) = delete;
  TMouseDriver& operator=(const TMouseDriver&) = delete;

  void Forget(TControl* Control);
  void TrackHover(TControl* Candidate);
  void SetHover(TControl* Control);
  void SetPressed(TControl* Control);
  // What every gadget and widget does before handling a mouse message:
  // the hover follows the control at ScreenPoint (the message's point, a
  // child of Owner), a button press makes Control the pressed control and
  // its release ends that.
  void TrackMouseMessage(TControl* Control, UINT Msg, TPoint ScreenPoint, TWinControl* Owner);
  // The framework's enter and leave notices of Control.
  void MouseEntered(TControl* Control);
  void MouseLeft(TControl* Control);
  void RegisterPopup(TPopupWidget* Popup);
  void UnregisterPopup(TPopupWidget* Popup);
  void NotifyPopups(HWND Window);

  TControl* HoverControl() const { return FHoverControl; }
  TControl* PressedControl() const { return FPressedControl; }
  int32_t PopupCount() const { return FPopupCount; }
  bool HookInstalled() const { return FHook != 0; }
  const TTimer& Timer() const { return *FTimer; }

private:
  void RestartTimer();
  void TimerTick(TObject* Sender);
  void InstallHook();
  void RemoveHook();
  LRESULT MouseHookProc(int32_t Code, WPARAM W, LPARAM L);

  std::unique_ptr<TTimer> FTimer;
  TControl* FHoverControl = nullptr;
  TControl* FPressedControl = nullptr;
  std::vector<TPopupWidget*> FPopups;
  int32_t FPopupCount = 0;
  int32_t FPostIndex = 0;
  int32_t FHook = 0;
};

// Made by InitWidgets, freed by DoneWidgets.
extern TMouseDriver* MouseDriver;

} // namespace kreslio
