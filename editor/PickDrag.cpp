/*
 * A block drag started by a click rather than a held button: it is marked as picked, and when it
 * ends the base handling runs first and then the owner's callback, if one is still set.
 */
#include "editor/PickDrag.h"

#include <utility>

namespace kreslio {

TPickDrag::TPickDrag(TSyntax* Node, const TPalette& Palette, TPoint MousePos, TPoint HotSpot,
                     std::function<void()> OnEnded, int32_t Percent)
    : TSyntaxDrag(Node, Palette, MousePos, HotSpot, Percent), FOnEnded(std::move(OnEnded)) {
  FPicked = true;
}

void TPickDrag::DragEnded(bool Accepted) {
  TSyntaxDrag::DragEnded(Accepted);
  if (FOnEnded)
    FOnEnded();
}

} // namespace kreslio
