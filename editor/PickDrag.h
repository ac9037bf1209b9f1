#pragma once

// A block picked by a click (click-to-place): carried like a drag without a
// held button until the next click, telling its owner when it ends.

#include <functional>

#include "editor/Dragging.h"

namespace kreslio {

class TPickDrag : public TSyntaxDrag {
public:
  TPickDrag(TSyntax* Node, const TPalette& Palette, TPoint MousePos, TPoint HotSpot,
            std::function<void()> OnEnded, int32_t Percent = 100);
  void DragEnded(bool Accepted) override;
  // The owner is going away: nothing is told at the end.
  void ForgetOwner() { FOnEnded = nullptr; }

protected:
  std::function<void()> FOnEnded;
};

} // namespace kreslio
