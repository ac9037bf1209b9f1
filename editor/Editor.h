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
class TParametricCommand;

class TEditor : public TScrollingWidget {
public:
  static constexpr int32_t MinContentWidth = 244;
  static constexpr int32_t EmptyPreferredHeight = 64;
  static constexpr int32_t MinBlockScale = 100;
  static constexpr int32_t MaxBlockScale = 200;

  TEditor();
  ~TEditor() override;

  // Shows Body (not owned), or nothing with nullptr.
  void SetRoot(TBody* Body);
  // Blocks show colours from Palette (not owned; it outlives the editor).
  void SetPalette(const TPalette& Palette) { FPalette = &Palette; }
  const TPalette& Palette() const { return *FPalette; }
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

  // Bigger blocks: the blocks, their text and the popups at Percent (100 to
  // 200, clamped) of their size; relays out when it changes.
  void SetBlockScale(int32_t Percent);
  int32_t BlockScale() const { return FScale; }
  // Ctrl+wheel and Ctrl++ / Ctrl+- asked for another size (the owner
  // keeps it in the settings); fires after SetBlockScale.
  TNotifyEvent OnBlockScaleChange;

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
  // A press of the mouse on a block put the cursor there.
  TNotifyEvent OnCursorClick;
  // Fires after OnChange when a user's action changed the tree.
  TNotifyEvent OnEdit;
  // Numbers the user's actions (a press, a drop, a popup): changes with the
  // same number belong to one action, such as a held arrow's steps.
  uint64_t Action() const { return FAction; }

  void MouseLeave() override;
  void MouseRepeat() override;

  // The keyboard (EditorKeys.cpp). The cursor is a place of the shown body
  // (see EditorCursor.h); a place lost by a change falls back to the place
  // at the same position in reading order.
  TSyntax* Cursor();
  void SetCursor(TSyntax* Place);
  // Draws the cursor's focus frame (while the editor has the keyboard).
  void SetCursorShown(bool Shown);
  bool CursorShown() const { return FCursorShown; }
  // One key of the editor's table; true when the editor used it.
  bool KeyCommand(uint16_t Key, TShiftState Shift);
  // One typed character: digits type the number, + and - step it (typed
  // characters, so that every keyboard layout and the numeric pad agree).
  bool CharCommand(char32_t Ch);
  // Inserts a copy of Prototype at the cursor as one action and moves the
  // cursor onto it (into the empty body of a repeat); true when inserted.
  bool InsertAtCursor(const TSyntax& Prototype);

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
  // One step of Command's number up or down, as its arrows do.
  void StepCommand(TParametricCommand* Command, bool Up);
  void TypeDigit(int32_t Digit);
  void PaintCursor(TCanvas& Canvas);
  // The node under a client point, or nullptr.
  TSyntax* HitTestClient(int32_t X, int32_t Y);
  void SetHot(TSyntax* Node);
  bool IsArrowOfCommand(const TSyntax* Node) const;
  // A left or right button is still down.
  bool PressHeld() const;
  void OpenParameterPopup(TSyntax* Parameter);
  void StartBlockDrag(int32_t X, int32_t Y);
  // Click-to-place: carries Command from a click at the client point (X, Y)
  // until the next click (ClickPlace.cpp).
  void PickBlock(TSyntax* Command, int32_t X, int32_t Y);
  // Carries out a drop of Node at FTarget; true when the tree changed.
  bool DropNode(TSyntax* Node, TDrag* Drag, TSyntax*& Placed);
  void ScrollIntoView(const TSyntax* Node);
  bool HasVisibleWindow();
  // Content coordinates: Device scales a block's logical coordinate to
  // pixels, Logical takes a pixel back to the block it lies on.
  int32_t Device(int32_t V) const { return static_cast<int32_t>(static_cast<int64_t>(V) * FScale / 100); }
  int32_t Logical(int32_t V) const;
  TRect DeviceRect(const TSyntax& Node) const;
  // One step of the size keys and the wheel: 25 % up or down.
  void StepBlockScale(bool Up);

  TBody* FRoot = nullptr;
  const TPalette* FPalette = &DefaultPalette; // not owned
  int32_t FScale = 100;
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
  // The keyboard cursor (may dangle: only compared by address until checked).
  TSyntax* FCursor = nullptr;
  size_t FCursorOrdinal = 0; // its position in reading order
  bool FCursorShown = false;
  // Digits typed on one block make one number and one action.
  const TSyntax* FTypedOn = nullptr;
  int32_t FTyped = 0;
};

} // namespace kreslio
