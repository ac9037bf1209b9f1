#pragma once

// The application object: the hidden application window, the main form, the
// message loop, mouse enter and leave tracking, and hints shown as tooltips.
// The screen object holds the global cursor override.

#include <exception>
#include <memory>
#include <string>

#include "platform/windows/WinControl.h"
#include "util/Translate.h"

namespace kreslio {

class TForm;
class THintWindow;

class TApplication : public TObject {
public:
  TApplication();
  ~TApplication() override;

  HWND Handle() const { return FHandle; }
  TForm* MainForm() const { return FMainForm; }
  void SetMainForm(TForm* Form);

  // The main loop: runs until WM_QUIT; returns its exit code.
  int32_t Run();
  // Handles everything pending, then returns.
  void ProcessMessages();
  // Waits for one message and handles it; false on WM_QUIT.
  bool HandleMessage();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // The application's message hook: sees every message its own loop takes
  // (Run, HandleMessage, ProcessMessages) before dispatch; Handled skips the
  // dispatch. Nested loops (popups, menus) do not call it.
  std::function<void(TMsg& Msg, bool& Handled)> OnMessage;

  // Told about an exception that reached a message loop, in place of the
  // default error box.
  std::function<void(TObject* Sender, const std::exception& E)> OnException;
  // Reports the exception being handled (call it from a catch block) through
  // OnException or ShowException; the loop that caught it goes on. One that
  // arrives while a report is open is dropped, so a failing handler under
  // the box cannot stack boxes without end.
  void HandleException(TObject* Sender);
  // The default report: an error box with the message under the title.
  void ShowException(const std::exception& E);
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Title) { FTitle = Title; }

  // The control under the mouse as last seen by a mouse message.
  TControl* MouseControl() const { return FMouseControl; }
  void ControlDestroying(TControl* Control);

  bool ShowHint = true;
  uint32_t HintPause = 500;
  uint32_t HintHidePause = 2500;
  void CancelHint();
  // The hint window while one shows, else null.
  THintWindow* HintWindow() const { return FHintShown ? FHintWindow.get() : nullptr; }

private:
  void Dispatch(TMsg& Msg);
  void MouseDispatched(const TMsg& Msg);
  void HintTimerExpired();
  void ShowHintFor(TControl* Control);

  HWND FHandle = 0;
  std::string FTitle = ProductName();
  bool FReporting = false;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  TControl* FMouseControl = nullptr;
  TControl* FHintControl = nullptr;
  std::unique_ptr<THintWindow> FHintWindow;
  bool FHintShown = false;
};

// The application object of the running window system (made on first use).
TApplication& Application();
// The application object if one exists; never makes one (destructors run
// after shutdown too).
TApplication* ExistingApplication();
// Frees the application object (tests, exit).
void DoneApplication();

struct TScreen {
  // Overrides every control's cursor while not crDefault.
  TCursor Cursor = crDefault;
  void SetCursor(TCursor C);
};
TScreen& Screen();

} // namespace kreslio
