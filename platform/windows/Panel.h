#pragma once

// A panel: a container with an optional raised or lowered bevel and a
// centred caption.

#include "platform/windows/CustomControl.h"

namespace kreslio {

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised };

class TPanel : public TCustomControl {
public:
  TPanel();
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut B);

protected:
  void Paint() override;
  TBevelCut FBevelOuter = bvRaised;
};

} // namespace kreslio
