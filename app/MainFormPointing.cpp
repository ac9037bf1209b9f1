// From the picture to the program: a click on a piece of the drawing lights
// the block that drew it, as slow motion lights the running block.

#include "app/MainForm.h"
#include "engine/DrawingHit.h"

namespace kreslio {

void TMainForm::DrawingClick(int32_t X, int32_t Y) {
  if (!FEditor || !FCurrent)
    return;
  const TDisplayList& List = FRunner.DisplayList();
  const TPoint Origin = FView.Origin(Image.Width(), Image.Height());
  const int32_t Item = ItemAt(List, X, Y, Origin.X, Origin.Y, FView.Scale());
  // The run started in the shown procedure, so Top is one of its blocks: the
  // block itself, or the call the piece was drawn inside. The editor finds it
  // by address among its own blocks and scrolls to it.
  const void* Block = nullptr;
  List.ForEachSource(Item, [&Block](const TItemSource& S) { Block = S.Top; });
  FEditor->SetLit(Block);
}

} // namespace kreslio
