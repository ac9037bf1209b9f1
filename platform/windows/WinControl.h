#pragma once

// A control with a window of its own: it owns a window of the window system,
// holds child controls (windowed and windowless), aligns them, takes the
// keyboard focus and routes mouse messages to its windowless children.

#include <vector>

#include "platform/windows/Control.h"
#include "platform/windows/WindowSystem.h"

namespace kreslio {

class TWinControl : public TControl {
public:
  TWinControl();
  ~TWinControl() override;

  bool IsWindowed() const override { return true; }
  HWND Handle(); // creates the window when needed
  bool HandleAllocated() const { return FHandle != 0; }
  void HandleNeeded() { Handle(); }
  void DestroyHandle();
  void RecreateWnd();
  // The window the control's window hangs on when it has no parent control.
  HWND ParentWindow() const { return FParentWindow; }
  virtual void SetParentWindow(HWND H);

  void SetParent(TWinControl* Parent) override;
  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;
  void SetVisible(bool V) override;
  void SetEnabled(bool E) override;
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;

  int32_t ControlCount() const { return static_cast<int32_t>(FControls.size()); }
  TControl* Control(int32_t I) const { return FControls[static_cast<size_t>(I)]; }
  // Windowed children in tab order.
  const std::vector<TWinControl*>& TabList() const { return FTabList; }
  // The windowless child at a client point, topmost first.
  TControl* ControlAtPos(TPoint P, bool AllowDisabled, bool AllowWinControls = false) const;
  // All windowed descendants in tab order (depth first).
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  bool ContainsControl(const TControl* C) const;

  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool V);
  int32_t TabOrder() const;
  void SetTabOrder(int32_t Order);
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const;

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  void WndProc(TMessage& Message) override;
  void Invalidate() override;
  void Update();
  void Realign() { AlignControls(); }

  // The control that owns a window, or null.
  static TWinControl* FindControl(HWND H);

protected:
  friend class TControl;
  virtual void CreateParams(TCreateParams& Params);
  virtual void CreateWnd();
  virtual void DestroyWnd();
  void DefaultHandler(TMessage& Message) override;
  virtual void PaintWindow(TCanvas& Canvas, const TRect& Update);
  void PaintControls(TCanvas& Canvas, const TRect& Update);
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char32_t& Key);
  virtual void AlignControls();
  void InsertControl(TControl* C);
  void RemoveControl(TControl* C);
  bool DoKeyDownPreview(TMessage& Message);
  void ShowingChanged();
  void UpdateBoundsFromWindow();

  // Handlers of WndProc; those answering bool answer true when the message
  // is done and goes no further.
  bool RouteMouseToChild(TMessage& Message);
  void WMPaint();
  bool WMSetCursor(TMessage& Message);
  void CMCursorChanged();
  bool WMKeyDown(TMessage& Message);
  bool WMKeyUp(TMessage& Message);
  bool WMChar(TMessage& Message);
  void WMSetFocus();

  HWND FHandle = 0;
  HWND FParentWindow = 0;
  bool FTabStop = false;
  bool FDestroying = false;
  bool FSettingBounds = false;
  TSize FOldClient;
  std::vector<TControl*> FControls; // bottom to top
  std::vector<TWinControl*> FTabList;
};

} // namespace kreslio
