#pragma once

// The one-row popup that offers the values of a command's parameter: a
// button per value and, for most kinds, one that makes the parameter random.

#include <cstdint>
#include <memory>
#include <vector>

#include "widgets/PopupWidget.h"

namespace kreslio {

class TParametricCommand;
class TControl;

// The values a parameter kind offers in the popup, with the captions shown
// for them, and the caption of the random button (nullptr: none).
struct TParameterChoices {
  std::vector<int32_t> Values;
  std::vector<int32_t> Shown;
  const char* RandomCaption = nullptr;
};
TParameterChoices ParameterChoices(uint8_t Kind);

class TParameterPopupWidget : public TPopupWidget {
public:
  TParameterPopupWidget();
  ~TParameterPopupWidget() override;

  // Fills the popup for Command's kind, shows it at the screen point (X, Y)
  // beside Exclude (in Owner's client coordinates) and, once it has closed,
  // answers whether the parameter changed.
  bool EditParameter(TParametricCommand* Command, int32_t X, int32_t Y, TControl* Owner,
                     const TRect& Exclude);
  // The click handler of every button of the popup.
  void ButtonClick(TObject* Sender);

  TParametricCommand* Command() const { return FCommand; }
  bool Changed() const { return FChanged; }

protected:
  TParametricCommand* FCommand = nullptr; // not owned
  bool FChanged = false;
  std::vector<std::unique_ptr<TControl>> FButtons;
};

// Opens a fresh popup for Command's parameter and frees it afterwards; true
// when the parameter changed.
bool EditCommandParameter(TParametricCommand* Command, int32_t X, int32_t Y, TControl* Owner,
                          const TRect& Exclude);

} // namespace kreslio
