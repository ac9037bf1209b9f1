#pragma once

// A flat button of a parameter popup. Inside the popup its colour is the
// popup's window colour, so its frame follows the flat look carried over.

#include "widgets/FlatGadget.h"

namespace kreslio {

class TPopupButton : public TFlatGadget {
public:
  TPopupButton();

  // Shows the keyboard's focus frame over the button's face.
  void SetFocusMark(bool On);
  bool FocusMark() const { return FFocusMark; }

protected:
  void Paint() override;
  // The face of the button, under the focus frame.
  virtual void PaintFace();

  bool FFocusMark = false;
};

} // namespace kreslio
