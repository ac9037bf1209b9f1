#pragma once

// The recipes by which the main window makes its tool bar and palette
// buttons.

#include <memory>
#include <string>

#include "editor/SyntaxButton.h"

namespace kreslio {

// A tool bar button on Parent. With a caption it is widened to at least the
// caption's width in the widget font + max(icon width, Height) + 8 + 16 (no
// icon allowance without an icon); a larger requested width stays.
std::unique_ptr<TIconsButton> CreateToolButton(TWinControl* Parent, int32_t Left, int32_t Top, int32_t Width,
                                               int32_t Height, TNotifyEvent OnClick, TIcons* Icons,
                                               const std::string& Hint, const std::string& Caption,
                                               TAnchors Anchors);

// A 32 x 32 palette button at (0, 0) on Parent carrying Prototype, which is
// measured and laid out at its own size first.
std::unique_ptr<TSyntaxButton> CreateCommandButton(TWinControl* Parent, const std::string& Hint,
                                                   TIcons* Icons, TSyntaxPtr Prototype, TNotifyEvent OnClick,
                                                   TCanDragEvent OnCanDrag);

} // namespace kreslio
