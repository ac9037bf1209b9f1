#pragma once

// A top-level window: the main window of the program or another form. It
// previews keys when asked, reports resizing, can be maximised to the whole
// screen and restored, and closes through OnCloseQuery and OnClose.

#include "platform/windows/CustomControl.h"
#include "platform/windows/ModalLoop.h"

namespace kreslio {

enum TWindowState : uint8_t { wsNormal, wsMaximized };
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

// Answers of a modal form (and the message box's buttons).
using TModalResult = int32_t;
enum : TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

class TForm : public TCustomControl {
public:
  TForm();
  ~TForm() override;

  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool V) { FKeyPreview = V; }
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState S);
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* C);
  // Records the focused control without moving the focus.
  void SetActiveControlQuietly(TWinControl* C) { FActiveControl = C; }
  // Focuses a control of this form (activating the form when it is shown).
  void FocusControl(TWinControl* C);
  // Moves the focus to the next (or previous) tab stop.
  void SelectNext(TWinControl* Current, bool Forward);

  void Close();
  bool Active() const;

  // Shows the form and runs a loop until ModalResult is set or the form
  // closes; the other top-level windows are disabled meanwhile. Closing
  // answers mrCancel. A WM_QUIT ends the loop and is posted again.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult R) { FModalResult = R; }
  bool Modal() const { return FModal; }

  std::function<void(TObject*, bool& CanClose)> OnCloseQuery;
  std::function<void(TObject*, TCloseAction& Action)> OnClose;
  TNotifyEvent OnShow;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;

  void WndProc(TMessage& Message) override;

  using TWinControl::KeyDown;
  using TWinControl::KeyPress;
  using TWinControl::KeyUp;
  friend class TWinControl;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Notification(TControl* Removed) override;
  void FitToScreen();

  bool FKeyPreview = false;
  bool FModal = false;
  TModalResult FModalResult = mrNone;
  TModalLoop FModalLoop;
  TWindowState FWindowState = wsNormal;
  TRect FRestoreBounds;
  TWinControl* FActiveControl = nullptr;
};

} // namespace kreslio
