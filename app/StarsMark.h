#pragma once

// The stars of a solved activity with a block goal: three slots, as many
// filled as the solution earned, the rest empty, so the child sees at once
// that more can be earned.

#include <cstdint>

#include "platform/windows/GraphicControl.h"

namespace kreslio {

// The filled star's gold and its outline (TColor: blue in the high byte).
constexpr int32_t StarGold = 0x00B8F5;    // RGB 245, 184, 0
constexpr int32_t StarOutline = 0x1A78B8; // RGB 184, 120, 26
// An empty slot: a pale inside and a grey-brown outline.
constexpr int32_t StarEmpty = 0xF2F2F2;
constexpr int32_t StarEmptyOutline = 0x7A8A96;

// One star's cell, the control is three of them wide; a star's size, the
// same whether the hint's line is under it or not.
constexpr int32_t StarCell = 20;
constexpr int32_t StarSize = 18;
// A little room on both sides, so the praise does not touch the first star.
constexpr int32_t StarsWidth = 3 * StarCell + 6;

class TStarsMark : public TGraphicControl {
public:
  int32_t Stars() const { return FStars; }
  // 0 to 3; repaints on a change.
  void SetStars(int32_t Stars);

protected:
  void Paint() override;

private:
  int32_t FStars = 0;
};

} // namespace kreslio
