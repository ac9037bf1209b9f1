#pragma once

// The green mark of a solved activity: a round badge with a tick, beside
// the activity's number.

#include "platform/windows/GraphicControl.h"

namespace kreslio {

// The badge's green and the praise text's.
constexpr int32_t SolvedGreen = 0x3CA02C; // RGB 44, 160, 60

class TSolvedMark : public TGraphicControl {
protected:
  void Paint() override;
};

} // namespace kreslio
