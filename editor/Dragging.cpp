/*
 * Runs every block drag through one global driver window. Start takes ownership of a drag object,
 * places the window at the start point minus the hot spot and calls BeginDrag, which shows the
 * window, hooks Esc, takes the mouse capture and fires OnDragBegin. WndProc turns the driver's
 * mouse messages into DragTo, which moves the window and fires OnDragMove, and into Drop or
 * CancelDrag. Both of those go through EndDrag, which releases the hook and the capture, hides the
 * window and fires OnDragEnd, and then they free the drag object.
 */
#include "editor/Dragging.h"

#include "editor/BlockBitmap.h"
#include "editor/LayeredWindow.h"
#include "platform/windows/Geometry.h"
#include "util/Errors.h"

namespace kreslio {

// The single driver is null before InitDragging and after DoneDragging, so every user checks it
// first, as DriverParent and DriverWindow do.
TDragDriver* DragDriver = nullptr;
TDragBeginEvent OnDragBegin;
TDragMoveEvent OnDragMove;
TDragEndEvent OnDragEnd;

namespace {

// A dragged block is about a quarter opaque.
constexpr uint8_t DragAlpha = 64;

} // namespace

void UpdateThreadWindows() { WindowSystem().Flush(); }

void InitDragging() {
  if (!DragDriver)
    DragDriver = new TDragDriver();
}

void DoneDragging() {
  delete DragDriver;
  DragDriver = nullptr;
}

// ---------------------------------------------------------------- drag objects

TDrag::TDrag(TWinControl* Control, int32_t Width, int32_t Height, TPoint HotSpot, TPoint MousePos)
    : FWidth(Width), FHeight(Height), FHotSpotX(HotSpot.X), FHotSpotY(HotSpot.Y), FMousePos(MousePos),
      FControl(Control) {}

TDrag::~TDrag() = default;

void TDrag::PaintImage(TCanvas& Canvas) { Canvas.Rectangle({0, 0, FWidth, FHeight}); }

TWinControl* TDrag::DriverParent() const { return DragDriver ? DragDriver->Parent() : nullptr; }

HWND TDrag::DriverWindow() const {
  return DragDriver && DragDriver->HandleAllocated() ? DragDriver->Handle() : 0;
}

TBitmapDrag::TBitmapDrag(TWinControl* Control, const TBitmap& Bitmap, TPoint HotSpot, TPoint MousePos)
    : TDrag(Control, Bitmap.Width(), Bitmap.Height(), HotSpot, MousePos),
      FBitmap(std::make_unique<TBitmap>(Bitmap)) {}

// FControl is null when the drag window is top-level, because Place is then given no parent; only
// that case is made translucent. A TSyntaxDrag always passes null.
void TBitmapDrag::DragPlaced() {
  // Child windows are not composed with alpha; only a top-level one turns
  // translucent. The bitmaps here have no alpha channel: constant alpha.
  if (!FControl && LayeredWindowsAvailable())
    SetWindowAlpha(DriverWindow(), DragAlpha);
}

// Touches the shared driver window only when it exists and has no parent, the same case in which
// DragPlaced could have set its alpha.
TBitmapDrag::~TBitmapDrag() {
  if (DriverWindow() && !DriverParent() && LayeredWindowsAvailable())
    SetWindowAlpha(DriverWindow(), 0);
}

void TBitmapDrag::PaintImage(TCanvas& Canvas) {
  if (!FBitmap) {
    TDrag::PaintImage(Canvas);
    return;
  }
  Canvas.Draw(0, 0, *FBitmap);
}

namespace {

// A block taller or wider than this shows its top left part only: the size
// of the picture never stops a block from being moved or removed.
constexpr int32_t MaxDragPictureSide = 2048;

// Runs inside TSyntaxDrag's base initializer, so a null node throws before any drag state exists.
// TBitmapDrag copies the returned bitmap, and the temporary is freed at the end of that
// initializer.
std::unique_ptr<TBitmap> PictureOf(TSyntax* Node, const TPalette& Palette, int32_t Percent) {
  if (!Node)
    throw Exception("Internal error: TSyntaxDrag.Create.");
  return CreateBitmap(*Node, Palette, MaxDragPictureSide, Percent);
}

} // namespace

TSyntaxDrag::TSyntaxDrag(TSyntax* Node, const TPalette& Palette, TPoint MousePos, TPoint HotSpot,
                         int32_t Percent)
    : TBitmapDrag(nullptr, *PictureOf(Node, Palette, Percent), HotSpot, MousePos), FSyntax(Node) {}

// ---------------------------------------------------------------- driver

TDragDriver::TDragDriver() {
  FVisible = false;
  // The driver takes the capture itself, for the whole drag.
  FControlStyle &= ~csCaptureMouse;
  FControlStyle |= csOpaque;
}

// Ends a running drag silently. FDragging is cleared directly rather than through EndDrag, so
// neither OnDragEnd nor the drag object's callbacks run. The window system is checked before it is
// used.
TDragDriver::~TDragDriver() {
  if (DragDriver == this)
    DragDriver = nullptr;
  RemoveKeyboardHook();
  FDragging = false;
  if (HandleAllocated() && WindowSystemRunning() && WindowSystem().GetCapture() == FHandle)
    WindowSystem().ReleaseCapture();
  FDrag.reset();
}

// With a parent the window stays its child. Without one it becomes a topmost popup that never
// activates, so the focused window keeps the keyboard.
void TDragDriver::CreateParams(TCreateParams& P) {
  TCustomControl::CreateParams(P);
  // The window under the drag window is what the mouse points at.
  P.ExStyle |= WS_EX_TRANSPARENT;
  if (FParent)
    return;
  P.Style = WS_POPUP;
  P.ExStyle |= WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  P.Parent = WindowSystem().MainWindow;
  P.ClassName = "TDragDriver";
}

// A parented window needs its bounds in the parent's client coordinates: a client origin at screen
// (100, 50) with bounds at (130, 70) gives (30, 20). HandleNeeded makes the window exist before
// DragPlaced sets its alpha.
void TDragDriver::Place(TWinControl* Parent, const TRect& ScreenBounds) {
  SetParent(Parent);
  TRect R = ScreenBounds;
  if (Parent) {
    TPoint O = Parent->ScreenToClient({R.Left, R.Top});
    R = Bounds(O.X, O.Y, R.Width(), R.Height());
  }
  SetBounds(R.Left, R.Top, R.Width(), R.Height());
  HandleNeeded();
}

void TDragDriver::MoveTo(TRect R) {
  if (FParent) {
    TPoint O = FParent->ScreenToClient({R.Left, R.Top});
    R = Bounds(O.X, O.Y, R.Width(), R.Height());
  }
  SetBounds(R.Left, R.Top, R.Width(), R.Height());
}

TWinControl* TDragDriver::ControlAt(TPoint P) const {
  return TWinControl::FindControl(WindowSystem().WindowFromPoint(P));
}

// Cancelling first fires OnDragEnd for the old drag and frees its object before the new one takes
// FDrag. FLastPoint starts at the start point, so DragTo skips a first move that has not left it.
// An error from BeginDrag has already ended the drag; here only the object is freed.
void TDragDriver::Start(std::unique_ptr<TDrag> Drag) {
  if (!Drag)
    return;
  if (FDragging)
    CancelDrag();
  FDrag = std::move(Drag);
  FLastPoint = FDrag->MousePos();
  try {
    const TPoint P = FDrag->MousePos();
    Place(FDrag->Control(),
          Bounds(P.X - FDrag->HotSpotX(), P.Y - FDrag->HotSpotY(), FDrag->Width(), FDrag->Height()));
    FDrag->DragPlaced();
    BeginDrag();
  } catch (...) {
    FDrag.reset();
    throw;
  }
}

void TDragDriver::BeginDrag() {
  if (FDragging)
    return;
  FDragging = true;
  FPickPressed = false;
  try {
    TWindowSystem& WS = WindowSystem();
    SetVisible(true);
    Update();
    WS.SetWindowPos(Handle(), HWND_TOPMOST, {}, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The hook holds this, so it is removed before the driver goes, both in EndDrag and in the
    // destructor.
    FKeyHook = WS.SetWindowsHookEx(WH_KEYBOARD, [this](int32_t Code, WPARAM Key, LPARAM) -> LRESULT {
      if (Code != HC_ACTION || Key != VK_ESCAPE)
        return 0;
      CancelDrag();
      return 1; // swallowed: Esc reaches no window
    });
    // The control that started the drag ends its press without a click.
    if (HWND Old = WS.GetCapture(); Old && Old != Handle())
      WS.SendMessage(Old, WM_CANCELMODE);
    WS.SetCapture(Handle());
    WS.SetCursor(CursorForNumber(crDefault));
    if (FDrag)
      FDrag->DragBegun();
    if (OnDragBegin)
      OnDragBegin(FDrag.get());
  } catch (...) {
    EndDrag(false);
    throw;
  }
}

// The target is looked up again at every move, and the drag object may alter the proposed
// rectangle before the window follows.
void TDragDriver::DragTo(TPoint P) {
  if (!FDragging || P == FLastPoint)
    return;
  FLastPoint = P;
  FTarget = ControlAt(P);
  if (FDrag) {
    TRect R = Bounds(P.X - FDrag->HotSpotX(), P.Y - FDrag->HotSpotY(), FDrag->Width(), FDrag->Height());
    FDrag->AdjustBounds(R);
    MoveTo(R);
  }
  if (OnDragMove)
    OnDragMove(FDrag.get(), FLastPoint, FTarget);
  UpdateThreadWindows();
}

void TDragDriver::RemoveKeyboardHook() {
  if (FKeyHook && WindowSystemRunning())
    WindowSystem().UnhookWindowsHookEx(FKeyHook);
  FKeyHook = 0;
}

void TDragDriver::EndDrag(bool Accepted) {
  if (!FDragging)
    return;
  // Cleared first: releasing the capture sends WM_CAPTURECHANGED, whose CancelDrag then finds no
  // drag and returns instead of ending it twice.
  FDragging = false;
  FPickPressed = false;
  RemoveKeyboardHook();
  if (HandleAllocated() && WindowSystem().GetCapture() == FHandle)
    WindowSystem().ReleaseCapture();
  SetVisible(false);
  // Looked up again: the control seen at the last move may be gone by now.
  FTarget = ControlAt(FLastPoint);
  // Clears the target and makes the window top-level again even when DragEnded or OnDragEnd
  // throws. The drag object itself is freed by Drop or CancelDrag.
  struct TCleanup {
    TDragDriver& D;
    ~TCleanup() {
      D.FTarget = nullptr;
      D.SetParent(nullptr);
    }
  } Cleanup{*this};
  if (FDrag)
    FDrag->DragEnded(Accepted);
  if (OnDragEnd)
    OnDragEnd(FDrag.get(), FLastPoint, Accepted, FTarget);
}

namespace {

// Frees the driver's drag object on every path out of a drop or cancel.
struct TDragFree {
  // Frees only the object that was current when the drop or cancel began, so a new drag started
  // from OnDragEnd keeps its own object.
  std::unique_ptr<TDrag>& Drag;
  TDrag* Ended;
  ~TDragFree() {
    if (Drag.get() == Ended)
      Drag.reset();
  }
};

} // namespace

void TDragDriver::Drop() {
  TDragFree Free{FDrag, FDrag.get()};
  EndDrag(true);
}

void TDragDriver::CancelDrag() {
  TDragFree Free{FDrag, FDrag.get()};
  EndDrag(false);
}

void TDragDriver::Paint() {
  TCanvas& C = *Canvas();
  if (FDrag) {
    FDrag->PaintImage(C);
    return;
  }
  C.Rectangle(ClientRect());
}

void TDragDriver::Notification(TControl* Removed) {
  TCustomControl::Notification(Removed);
  if (FDrag)
    FDrag->ComponentRemoved(Removed);
}

void TDragDriver::WndProc(TMessage& M) {
  switch (M.Msg) {
  // Every hit test passes through the window, while the capture still routes the mouse messages
  // here.
  case WM_NCHITTEST:
    M.Result = HTTRANSPARENT;
    return;
  case WM_ERASEBKGND:
    M.Result = 1;
    return;
  // Swallowed, so the driver window is never closed this way.
  case WM_CLOSE:
    return;
  case WM_MOUSEMOVE:
    if (FDragging)
      DragTo(ClientToScreen(PointFromLParam(M.LParam)));
    break;
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
  case WM_MBUTTONUP:
    // A picked drag began on a release, so any release is ignored until a left press during the
    // drag sets FPickPressed. The left release after that press drops at its point.
    if (FDragging && FDrag && FDrag->Picked() && !(M.Msg == WM_LBUTTONUP && FPickPressed))
      break; // the release of the click that picked, or of no press of ours
    if (FDragging) {
      DragTo(ClientToScreen(PointFromLParam(M.LParam)));
      Drop();
    }
    break;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONDBLCLK:
  case WM_MBUTTONDOWN:
  case WM_MBUTTONDBLCLK:
    // In a picked drag a left press only moves the drag and starts the ending click. Any other
    // press, or any press during a held drag, cancels.
    if (FDragging && FDrag && FDrag->Picked() && (M.Msg == WM_LBUTTONDOWN || M.Msg == WM_LBUTTONDBLCLK)) {
      FPickPressed = true;
      DragTo(ClientToScreen(PointFromLParam(M.LParam)));
      break;
    }
    if (FDragging)
      CancelDrag();
    break;
  case WM_CAPTURECHANGED:
    TCustomControl::WndProc(M);
    if (FDragging)
      CancelDrag();
    return;
  case WM_ACTIVATEAPP:
    // Switching to another application ends the drag as cancelled.
    if (!M.WParam && FDragging)
      CancelDrag();
    break;
  default:
    break;
  }
  TCustomControl::WndProc(M);
}

} // namespace kreslio
