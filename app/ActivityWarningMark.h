#pragma once

// The teacher's warning mark beside the activity number: an amber triangle
// with an exclamation mark, shown while the loaded activity file has
// problems; its hint and a click list them.

#include "platform/windows/GraphicControl.h"

namespace kreslio {

constexpr int32_t WarningAmber = 0x0099E6; // RGB 230, 153, 0

class TActivityWarningMark : public TGraphicControl {
protected:
  void Paint() override;
};

} // namespace kreslio
