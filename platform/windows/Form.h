#pragma once

// A top-level window: the main window of the program or another form. It
// previews keys when asked, reports resizing, can be maximised to the whole
// screen and restored, and closes through OnCloseQuery and OnClose.

#include "platform/windows/CustomControl.h"

namespace kreslio {

enum TWindowState : uint8_t { wsNormal, wsMaximized };
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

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
  TWindowState FWindowState = wsNormal;
  TRect FRestoreBounds;
  TWinControl* FActiveControl = nullptr;
};

} // namespace kreslio
