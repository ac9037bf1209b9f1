#pragma once

#include <cstdint>

#include "editor/PopupButton.h"

namespace kreslio {

// A popup button that stands for one parameter value.
class TConstPopupButton : public TPopupButton {
public:
  int32_t Value() const { return FValue; }
  void SetValue(int32_t V);

protected:
  virtual void ValueChanged() {}

  int32_t FValue = 0;
};

} // namespace kreslio
