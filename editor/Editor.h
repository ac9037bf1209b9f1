#pragma once

// The editor view: one procedure's body as a column of blocks in a scrolling
// widget with a sunken frame and a vertical bar. Blocks are moved, added and
// removed by dragging, parameters stepped with their arrows (repeating while
// held) or chosen from a popup, and a forward block's setting flipped with a
// click. Every change of the tree goes through Modify, which relays the body
// out and fires OnChange.
//
// Press states:
//   idle                 | press on a block        | pressing, drag armed
//   idle                 | press on an arrow       | pressing (steps once, then repeats)
//   idle                 | press on empty space    | pressing
//   pressing, drag armed | move past drag distance | idle (the drag service owns the mouse)
//   pressing             | release                 | idle (setting flip or popup)

#include <functional>
#include <memory>

#include "model/Syntax.h"
#include "platform/graphics/Bitmap.h"
#include "widgets/ScrollingWidget.h"

namespace kreslio {

class TDrag;

class TEditor : public TScrollingWidget {
public:
  static constexpr int32_t MinContentWidth = 244;
  static constexpr int32_t EmptyPreferredHeight = 64;

  TEditor();
  ~TEditor() override;

  // Shows Body (not owned), or nothing with nullptr.
  void SetRoot(TBody* Body);
  TBody* Root() const { return FRoot; }
  // Relays out, repaints and fires OnChange.
  void ContentChanged();
  // The shown body's blocks were replaced from outside: forgets every node
  // it held, then as ContentChanged.
  void ContentReplaced();

  // The editor's side of every drag of the drag service.
  void DragBegin();
  void DragOver(TDrag* Drag, TPoint ScreenPoint);
  void DragEnd(TDrag* Drag, bool Accepted);

  int32_t PreferredWidth() const { return FPreferredWidth; }
  int32_t PreferredHeight() const { return FPreferredHeight; }
  TSyntax* Hot() const { return FHot; }
  // Lights the shown block at address Source (slow motion) and scrolls it
  // into view; an address that is no block of the shown body lights nothing.
  void SetLit(const void* Source);
  const TSyntax* Lit() const { return FLit; }
  bool Pressing() const { return FPressing; }
  const TDropTarget& Target() const { return FTarget; }

  TNotifyEvent OnChange;
  // Fires when the node under the mouse changes (Hot).
  TNotifyEvent OnHotChange;
  // Fires after OnChange when a user's action changed the tree.
  TNotifyEvent OnEdit;
  // Numbers the user's actions (a press, a drop, a popup): changes with the
  // same number belong to one action, such as a held arrow's steps.
  uint64_t Action() const { return FAction; }

  void MouseLeave() override;
  void MouseRepeat() override;

protected:
  void Paint() override;
  void Resize() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, TPoint MousePos) override;
  void UpdateBars();

  // The one path of every change the editor makes to the tree: Change edits
  // and answers whether anything changed; only then the body is relaid out
  // and OnChange fires.
  void Modify(const std::function<bool()>& Change);
  void StepParameter();
  // The node under a client point, or nullptr.
  TSyntax* HitTestClient(int32_t X, int32_t Y);
  void SetHot(TSyntax* Node);
  bool IsArrowOfCommand(const TSyntax* Node) const;
  // A left or right button is still down.
  bool PressHeld() const;
  void OpenParameterPopup(TSyntax* Parameter);
  void StartBlockDrag(int32_t X, int32_t Y);
  // Carries out a drop of Node at FTarget; true when the tree changed.
  bool DropNode(TSyntax* Node, TDrag* Drag, TSyntax*& Placed);
  void ScrollIntoView(const TSyntax* Node);
  bool HasVisibleWindow();

  TBody* FRoot = nullptr;
  int32_t FPreferredWidth = 0;
  int32_t FPreferredHeight = 0;
  TSyntax* FHot = nullptr;
  const TSyntax* FLit = nullptr;
  int32_t FPressX = 0;
  int32_t FPressY = 0;
  bool FPressing = false;
  bool FDragArmed = false;
  TDropTarget FTarget;
  uint64_t FAction = 0;
  // The body's measured size, kept for resizing.
  int32_t FContentWidth = 0;
  int32_t FContentHeight = 0;
  std::unique_ptr<TBitmap> FBuffer; // off-screen picture of the client area
};

} // namespace kreslio
