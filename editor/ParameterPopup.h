#pragma once

// The one-row popup that offers the values of a command's parameter: a
// button per value and, for most kinds, one that makes the parameter random.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Colors.h"
#include "widgets/PopupWidget.h"

namespace kreslio {

class TParametricCommand;
class TControl;

// The values a parameter kind offers in the popup, with the captions shown
// for them, and the caption of the random button (empty: none).
struct TParameterChoices {
  std::vector<int32_t> Values;
  std::vector<int32_t> Shown;
  std::string RandomCaption;
};
TParameterChoices ParameterChoices(uint8_t Kind);

class TParameterPopupWidget : public TPopupWidget {
public:
  TParameterPopupWidget();
  ~TParameterPopupWidget() override;

  // Fills the popup for Command's kind, shows it at the screen point (X, Y)
  // beside Exclude (in Owner's client coordinates) and, once it has closed,
  // answers whether the parameter changed.
  // Colour buttons show Palette's colours.
  bool EditParameter(TParametricCommand* Command, const TPalette& Palette, int32_t X, int32_t Y,
                     TControl* Owner, const TRect& Exclude);
  // Bigger blocks get bigger buttons: Percent (100 to 200) of their size and
  // of the font's, set before EditParameter.
  void SetScale(int32_t Percent) { FScale = Percent; }
  // The click handler of every button of the popup.
  void ButtonClick(TObject* Sender);

  TParametricCommand* Command() const { return FCommand; }
  bool Changed() const { return FChanged; }
  // The value button that the arrow keys have chosen (-1: none yet).
  int32_t Choice() const { return FChoice; }
  int32_t ButtonCount() const { return static_cast<int32_t>(FButtons.size()); }

protected:
  // Left, Right, Up, Down, Home and End choose a button, Enter or Space
  // takes it (Esc closes in the popup's loop).
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void SetChoice(int32_t Index);
  // Caption's width with Room each side, at the popup's scale; at least Least.
  int32_t FittedWidth(const std::string& Caption, int32_t Room, int32_t Least) const;
  // SetChoice by a key: the new choice is told to the listener.
  void MoveChoice(int32_t Index);

  int32_t FChoice = -1;
  int32_t FScale = 100;
  TParametricCommand* FCommand = nullptr; // not owned
  bool FChanged = false;
  std::vector<std::unique_ptr<TControl>> FButtons;
};

// Told what to say aloud when a value popup opens (the block and its value)
// and when the keys choose another of its buttons (that button's words);
// one listener, replaced by the next, none with nullptr.
using TParameterPopupListener = std::function<void(const std::string& Words)>;
void SetParameterPopupListener(TParameterPopupListener Listener);

// Opens a fresh popup for Command's parameter and frees it afterwards; true
// when the parameter changed.
bool EditCommandParameter(TParametricCommand* Command, const TPalette& Palette, int32_t X, int32_t Y,
                          TControl* Owner, const TRect& Exclude, int32_t Scale = 100);

} // namespace kreslio
