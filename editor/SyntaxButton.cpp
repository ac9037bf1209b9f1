#include "editor/SyntaxButton.h"

#include <cstdlib>

#include "editor/Dragging.h"
#include "editor/PickDrag.h"
#include "platform/windows/Geometry.h"
#include "platform/windows/SystemMetrics.h"
#include "widgets/MouseDriver.h"

namespace kreslio {

TSyntaxButton::~TSyntaxButton() {
  // A block picked from this button may still be carried: it names the
  // prototype, so it ends here, without calling back.
  if (auto* Pick = DragDriver ? dynamic_cast<TPickDrag*>(DragDriver->Drag()) : nullptr;
      Pick && FPicked && Pick->Syntax() == FPrototype.get()) {
    Pick->ForgetOwner();
    DragDriver->CancelDrag();
  }
}

void TSyntaxButton::SetPrototype(TSyntaxPtr Node) {
  if (Node.get() == FPrototype.get()) {
    (void)Node.release(); // already ours
    return;
  }
  FPrototype = std::move(Node);
  if (FPrototype)
    FPrototype->SetBounds(0, 0, FPrototype->Width(), FPrototype->Height());
  Invalidate();
}

void TSyntaxButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TIconsButton::MouseDown(Button, Shift, X, Y);
  FPressX = X;
  FPressY = Y;
  FDragging = false;
}

void TSyntaxButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  TIconsButton::MouseMove(Shift, X, Y);
  if (!FPressed || FDragging || !FPrototype)
    return;
  if (std::abs(X - FPressX) < GetSystemMetrics(SM_CXDRAG) &&
      std::abs(Y - FPressY) < GetSystemMetrics(SM_CYDRAG))
    return;
  if (OnCanDrag && !OnCanDrag(this))
    return;
  FDragging = true;
  // The drag takes the press: the release goes to the drag window, so a
  // press left standing would look pressed and repeat on the next hover.
  if (MouseDriver && MouseDriver->PressedControl() == this)
    MouseDriver->SetPressed(nullptr);
  Invalidate();
  StartDrag(ClientToScreen({X, Y}), {X, Y});
}

void TSyntaxButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TIconsButton::MouseUp(Button, Shift, X, Y);
  if (FDragging)
    return;
  if (Button == mbLeft && FPrototype && PtInRect(ClientRect(), {X, Y}) && OnCanPick && OnCanPick(this)) {
    StartPick(ClientToScreen({X, Y}), {X, Y});
    return;
  }
  Execute();
}

void TSyntaxButton::StartPick(TPoint ScreenPoint, TPoint HotSpot) {
  if (!DragDriver)
    return;
  const bool WasSelected = FSelected;
  FPicked = true;
  SetSelected(true);
  DragDriver->Start(std::make_unique<TPickDrag>(
      FPrototype.get(), *FPalette, ScreenPoint, HotSpot,
      [this, WasSelected] {
        FPicked = false;
        SetSelected(WasSelected);
      },
      IconScale()));
}

void TSyntaxButton::StartDrag(TPoint ScreenPoint, TPoint HotSpot) {
  if (DragDriver)
    DragDriver->Start(
        std::make_unique<TSyntaxDrag>(FPrototype.get(), *FPalette, ScreenPoint, HotSpot, IconScale()));
}

} // namespace kreslio
