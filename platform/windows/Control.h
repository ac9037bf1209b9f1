#pragma once

// The base of every control: bounds with alignment and anchors, visibility,
// enabled state, caption, hint, colour and font (own or the parent's), popup
// menu, cursor, mouse events and Click. Messages reach a control through one
// dispatcher, WndProc, which calls small virtual handlers.

#include <string>

#include "platform/windows/Cursor.h"
#include "platform/windows/Events.h"
#include "platform/windows/Messages.h"
#include "util/Canvas.h"

namespace kreslio {

class TWinControl;
class TPopupMenu;
class TForm;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

using TAnchors = uint8_t;
enum : TAnchors { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

using TControlStyle = uint32_t;
enum : TControlStyle {
  csAcceptsControls = 1,
  csCaptureMouse = 2,
  csClickEvents = 4,
  csOpaque = 8,
  csDoubleClicks = 16,
};

// Size limits of a control; 0 means no limit.
struct TSizeConstraints {
  int32_t MinWidth = 0;
  int32_t MinHeight = 0;
  int32_t MaxWidth = 0;
  int32_t MaxHeight = 0;
  // W and H brought inside the limits.
  void Apply(int32_t& W, int32_t& H) const;
};

class TControl : public TObject {
public:
  TControl();
  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* Parent);

  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  virtual void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
  void SetLeft(int32_t V) { SetBounds(V, FTop, FWidth, FHeight); }
  void SetTop(int32_t V) { SetBounds(FLeft, V, FWidth, FHeight); }
  void SetWidth(int32_t V) { SetBounds(FLeft, FTop, V, FHeight); }
  void SetHeight(int32_t V) { SetBounds(FLeft, FTop, FWidth, V); }
  virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int32_t ClientWidth() const { return ClientRect().Right; }
  int32_t ClientHeight() const { return ClientRect().Bottom; }
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign A);
  TAnchors Anchors() const { return FAnchors; }
  // Limits every later SetBounds.
  TSizeConstraints Constraints;
  void SetAnchors(TAnchors A) { FAnchors = A; }

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool V);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible together with all its parents.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool E);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& S);
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& S) { FHint = S; }
  bool ShowHint() const;
  void SetShowHint(bool V) {
    FShowHint = V;
    FParentShowHint = false;
  }
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool V) { FParentShowHint = V; }

  TColor Color() const;
  void SetColor(TColor C);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool V);
  const TFont& Font() const;
  void SetFont(const TFont& F);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool V);

  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* M) { FPopupMenu = M; }
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor C);
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle S) { FControlStyle = S; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnResize;

  // Sends a message straight to the dispatcher.
  LRESULT Perform(UINT Msg, WPARAM W = 0, LPARAM L = 0);
  virtual void WndProc(TMessage& Message);

  virtual bool IsWindowed() const { return false; }
  // The screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  TPoint ParentToClient(TPoint P) const { return {P.X - FLeft, P.Y - FTop}; }

  virtual void Invalidate();
  void Repaint();
  void BringToFront();

  bool MouseCapture() const;
  void SetMouseCapture(bool Capture);

  virtual void Click();
  virtual void DblClick();

protected:
  virtual void DefaultHandler(TMessage& Message);
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void Resize();
  // Hands the contextmenu to the popup menu; true when one was shown.
  bool ShowPopupMenu(TPoint ScreenPoint);
  void ChangeScale() {}
  virtual void ParentChanged() {}
  // Told by the parent that a control among its descendants goes away.
  virtual void Notification(TControl* Removed) { (void)Removed; }
  void NotifyAncestorsOfRemoval();

  friend class TWinControl;
  TWinControl* FParent = nullptr;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors = akLeft | akTop;
  bool FVisible = true;
  bool FEnabled = true;
  bool FClicked = false;
  std::string FCaption;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TColor FColor = clBtnFace;
  bool FParentColor = false;
  TFont FFont;
  bool FParentFont = true;
  TPopupMenu* FPopupMenu = nullptr;
  TCursor FCursor = crDefault;
  TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks;
};

// Mouse message helpers shared by the controls.
TShiftState KeysToShiftState(WPARAM Keys);
TShiftState KeyboardShiftState();
// The control that holds the mouse capture: a windowless control that took
// it through its parent's window, or the control of the capture window.
TControl* GetCaptureControl();
// The font every new control starts from (the toolkit sets it at start-up).
TFont& DefaultFont();
// The form a control sits on, or null.
TForm* GetParentForm(const TControl* Control);

} // namespace kreslio
