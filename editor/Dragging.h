#pragma once

// The block drag service. A drag object (a rectangle, a picture, or the
// picture of a syntax node) is handed to the one drag driver, whose window
// shows it under the mouse, translucent, and takes the mouse capture until
// the drop. The service knows nothing of blocks or editors: it reports the
// begin, every move and the end of a drag through three global hooks.
//
// Drag states:
//   idle     | a drag object is started             | dragging
//   dragging | mouse move                           | dragging (OnDragMove)
//   dragging | any button released                  | idle, accepted (Drop)
//   dragging | another button pressed, Esc, capture | idle, cancelled (CancelDrag)
//            | lost, desktop focus lost, a new drag |
// A picked drag (click-to-place: begun by a click, no button held) ends
// at the next click instead:
//   picked   | left button pressed                  | picked, pressed (swallowed)
//   pressed  | left button released                 | idle, accepted (Drop)
//   picked   | right or middle pressed, Esc, ...    | idle, cancelled (CancelDrag)
// Both ends call OnDragEnd and free the drag object.

#include <functional>
#include <memory>

#include "model/Colors.h"
#include "platform/graphics/Bitmap.h"
#include "platform/windows/CustomControl.h"

namespace kreslio {

class TSyntax;
class TDragDriver;

class TDrag {
public:
  // Only stores: the driver taking the object (Start) cancels a drag in
  // progress and places the drag window, its top-left at MousePos - HotSpot
  // (screen), inside Control's client area when one is given.
  TDrag(TWinControl* Control, int32_t Width, int32_t Height, TPoint HotSpot, TPoint MousePos);
  virtual ~TDrag();
  TDrag(const TDrag&) = delete;
  TDrag& operator=(const TDrag&) = delete;

  virtual void ComponentRemoved(TControl* Component) { (void)Component; }
  // The driver has placed its window for this drag.
  virtual void DragPlaced() {}
  virtual void DragBegun() {}
  // May change the screen rectangle proposed for the drag window.
  virtual void AdjustBounds(TRect& Bounds) { (void)Bounds; }
  virtual void DragEnded(bool Accepted) { (void)Accepted; }
  // Paints the drag window; a plain rectangle in the canvas's pen and brush.
  virtual void PaintImage(TCanvas& Canvas);

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  int32_t HotSpotX() const { return FHotSpotX; }
  int32_t HotSpotY() const { return FHotSpotY; }
  TPoint MousePos() const { return FMousePos; }
  TWinControl* Control() const { return FControl; }
  // Picked: carried without a held button until the next click.
  bool Picked() const { return FPicked; }
  void SetPicked(bool Picked) { FPicked = Picked; }
  TWinControl* DriverParent() const;
  HWND DriverWindow() const;

protected:
  int32_t FWidth;
  int32_t FHeight;
  int32_t FHotSpotX;
  int32_t FHotSpotY;
  TPoint FMousePos; // where the drag was started (screen)
  TWinControl* FControl;
  bool FPicked = false;
};

// A drag showing a picture; the object keeps its own copy.
class TBitmapDrag : public TDrag {
public:
  TBitmapDrag(TWinControl* Control, const TBitmap& Bitmap, TPoint HotSpot, TPoint MousePos);
  ~TBitmapDrag() override;
  void DragPlaced() override;
  void PaintImage(TCanvas& Canvas) override;
  const TBitmap& Bitmap() const { return *FBitmap; }

protected:
  std::unique_ptr<TBitmap> FBitmap;
};

// A drag of a syntax node, showing the node's picture. The node is not owned:
// it stays where it is and the receiver of the drop decides its fate.
class TSyntaxDrag : public TBitmapDrag {
public:
  // The picture shows colours from Palette, drawn at Percent as the blocks
  // where it comes from; HotSpot is a point of that picture.
  TSyntaxDrag(TSyntax* Node, const TPalette& Palette, TPoint MousePos, TPoint HotSpot, int32_t Percent = 100);
  TSyntax* Syntax() const { return FSyntax; }
  // The receiver took the node over (it was destroyed or moved for good).
  void ForgetSyntax() { FSyntax = nullptr; }

protected:
  TSyntax* FSyntax;
};

// The drag window and controller; one instance, DragDriver.
class TDragDriver : public TCustomControl {
public:
  TDragDriver();
  ~TDragDriver() override;

  // Takes a newly made drag object and begins its drag (a drag still running
  // is cancelled first). An error while beginning cancels the drag, frees
  // the object and propagates.
  void Start(std::unique_ptr<TDrag> Drag);
  void BeginDrag();
  void DragTo(TPoint P);
  void EndDrag(bool Accepted);
  void Drop();
  void CancelDrag();

  bool Dragging() const { return FDragging; }
  TDrag* Drag() const { return FDrag.get(); }
  TPoint LastPoint() const { return FLastPoint; }
  TWinControl* Target() const { return FTarget; }
  bool KeyboardHooked() const { return FKeyHook != 0; }

  void WndProc(TMessage& Message) override;

protected:
  friend class TDrag;
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void Notification(TControl* Removed) override;
  // Gives the window its parent (none: top-level) and its bounds.
  void Place(TWinControl* Parent, const TRect& ScreenBounds);
  void MoveTo(TRect ScreenBounds);
  void RemoveKeyboardHook();
  TWinControl* ControlAt(TPoint P) const;

  bool FDragging = false;
  std::unique_ptr<TDrag> FDrag;
  TPoint FLastPoint;
  TWinControl* FTarget = nullptr;
  int32_t FKeyHook = 0;
  bool FPickPressed = false; // a picked drag's ending click is half done
};

// Made by InitDragging, freed by DoneDragging.
extern TDragDriver* DragDriver;
void InitDragging();
void DoneDragging();

// The global hooks; each is called only when assigned.
using TDragBeginEvent = std::function<void(TDrag* Drag)>;
using TDragMoveEvent = std::function<void(TDrag* Drag, TPoint MousePos, TWinControl* Target)>;
using TDragEndEvent = std::function<void(TDrag* Drag, TPoint MousePos, bool Accepted, TWinControl* Target)>;
extern TDragBeginEvent OnDragBegin;
extern TDragMoveEvent OnDragMove;
extern TDragEndEvent OnDragEnd;

// Paints at once what is invalid in every visible window and presents the
// changed screen area, so feedback shows before the next mouse message.
void UpdateThreadWindows();

} // namespace kreslio
