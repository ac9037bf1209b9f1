#pragma once

// A palette button that carries a prototype block. Dragging it past the
// system drag distance starts a block drag of the prototype; a plain click
// performs only the owner's click handler.

#include <functional>

#include "editor/IconsButton.h"
#include "model/Syntax.h"

namespace kreslio {

using TCanDragEvent = std::function<bool(TObject* Sender)>;

class TSyntaxButton : public TIconsButton {
public:
  ~TSyntaxButton() override;

  TSyntax* Prototype() const { return FPrototype.get(); }
  // The drag picture shows colours from Palette (not owned; it outlives the button).
  void SetPalette(const TPalette& Palette) { FPalette = &Palette; }
  // Destroys the old prototype and places the new one, already measured,
  // at (0, 0) at its own size.
  void SetPrototype(TSyntaxPtr Node);
  bool Dragging() const { return FDragging; }

  TCanDragEvent OnCanDrag;
  // A plain left click picks the block (click-to-place) instead of the
  // click handler when this answers true; the button stays lit meanwhile.
  TCanDragEvent OnCanPick;
  bool Picked() const { return FPicked; }

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  // Starts the block drag of the prototype at the screen point, the block
  // hanging from the mouse at HotSpot.
  virtual void StartDrag(TPoint ScreenPoint, TPoint HotSpot);
  void StartPick(TPoint ScreenPoint, TPoint HotSpot);

  int32_t FPressX = 0;
  int32_t FPressY = 0;
  bool FDragging = false;
  bool FPicked = false;
  TSyntaxPtr FPrototype; // owned, never inserted into a program
  const TPalette* FPalette = &DefaultPalette;
};

} // namespace kreslio
