// Click-to-place of the editor's own blocks: a click on a block's picture
// (not its number, arrows or setting) picks it; the next click places it
// where a drag released there would, or removes it outside the editor.

#include "editor/Editor.h"
#include "editor/PickDrag.h"
#include "model/Commands.h"

namespace kreslio {

void TEditor::PickBlock(TSyntax* Command, int32_t X, int32_t Y) {
  if (!DragDriver || !dynamic_cast<TCommand*>(Command))
    return;
  const TRect R = DeviceRect(*Command);
  const TPoint Hot{X + HorzBar().Position() - R.Left, Y + VertBar().Position() - R.Top};
  DragDriver->Start(
      std::make_unique<TPickDrag>(Command, *FPalette, ClientToScreen({X, Y}), Hot, nullptr, FScale));
}

} // namespace kreslio
