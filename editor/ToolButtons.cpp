/*
 * Makes tool bar and palette buttons: each is sized, given its hint, icons and handler, and
 * attached to its parent last. The caller owns the returned button.
 */
#include "editor/ToolButtons.h"

#include <algorithm>

#include "raster/Texts.h"
#include "widgets/Appearance.h"

namespace kreslio {

std::unique_ptr<TIconsButton> CreateToolButton(TWinControl* Parent, int32_t Left, int32_t Top, int32_t Width,
                                               int32_t Height, TNotifyEvent OnClick, TIcons* Icons,
                                               const std::string& Hint, const std::string& Caption,
                                               TAnchors Anchors) {
  auto Button = std::make_unique<TIconsButton>();
  if (!Caption.empty()) {
    // Caption width plus 8 + 16; with a muted icon, the larger of its width and Height is added as
    // well. For a caption 50 wide, an icon 24 wide and Height 28: 50 + 24 + 28 = 102.
    int32_t Needed = TextExtent(Caption, WidgetFont).Width() + 8 + 16;
    if (Icons != nullptr && Icons->Muted)
      Needed += std::max(Icons->Muted->Width(), Height);
    // A larger requested width is kept.
    Width = std::max(Width, Needed);
  }
  Button->SetBounds(Left, Top, Width, Height);
  Button->SetAnchors(Anchors);
  Button->SetCaption(Caption);
  Button->SetHint(Hint);
  Button->SetIcons(Icons);
  Button->OnClick = std::move(OnClick);
  Button->SetParent(Parent);
  return Button;
}

std::unique_ptr<TSyntaxButton> CreateCommandButton(TWinControl* Parent, const std::string& Hint,
                                                   TIcons* Icons, TSyntaxPtr Prototype, TNotifyEvent OnClick,
                                                   TCanDragEvent OnCanDrag) {
  // Measured before SetPrototype, which places it at its measured size.
  if (Prototype)
    Prototype->MeasureTree();
  auto Button = std::make_unique<TSyntaxButton>();
  Button->SetBounds(0, 0, 32, 32);
  Button->SetHint(Hint);
  Button->SetIcons(Icons);
  // The button takes ownership of the prototype.
  Button->SetPrototype(std::move(Prototype));
  Button->OnClick = std::move(OnClick);
  Button->OnCanDrag = std::move(OnCanDrag);
  Button->SetParent(Parent);
  return Button;
}

} // namespace kreslio
