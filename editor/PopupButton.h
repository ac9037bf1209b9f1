#pragma once

// A flat button of a parameter popup. Inside the popup its colour is the
// popup's window colour, so its frame follows the flat look carried over.

#include "widgets/FlatGadget.h"

namespace kreslio {

class TPopupButton : public TFlatGadget {
public:
  TPopupButton();
};

} // namespace kreslio
