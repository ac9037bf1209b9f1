/*
 * Builds and runs the value popup for a command's parameter. ParameterChoices fixes the values,
 * their captions and the random caption per kind. EditParameter makes one button per value plus an
 * optional random button, wraps them into balanced rows and shows the popup; ButtonClick writes
 * the choice into the command and closes it, and EditParameter then returns FChanged. KeyDown,
 * MoveChoice and SetChoice move a focus mark among the buttons. One process-wide listener is told
 * the words to speak.
 */
#include "editor/ParameterPopup.h"

#include <algorithm>
#include <string>

#include "editor/BlockWords.h"
#include "editor/ColorPopupButton.h"
#include "editor/PopupButton.h"
#include "model/Colors.h"
#include "model/Commands.h"
#include "platform/windows/WindowSystem.h"
#include "raster/Texts.h"
#include "util/Translate.h"
#include "widgets/Appearance.h"

namespace kreslio {

namespace {

// ButtonSide is the button height and least value-button width at 100 %; RandomWidth is the random
// button's least width.
constexpr int32_t ButtonSide = 32;
constexpr int32_t RandomWidth = 64;
// The room each side of a number and of a word, at 100 %: a word needs
// more to read as one.
constexpr int32_t NumberRoom = 4;
constexpr int32_t WordRoom = 8;

// Inclusive at both ends: Range(1, 7) gives seven values; From > To gives none.
std::vector<int32_t> Range(int32_t From, int32_t To) {
  std::vector<int32_t> V;
  for (int32_t I = From; I <= To; ++I)
    V.push_back(I);
  return V;
}

// A function-local static, so the one listener shared by all popups exists on first use.
TParameterPopupListener& Listener() {
  static TParameterPopupListener L;
  return L;
}

// Nothing is told without a listener or without words.
void Tell(const std::string& Words) {
  if (Listener() && !Words.empty())
    Listener()(Words);
}

// The number of rows that Widths take, each at most Limit wide.
int32_t RowsWithin(const std::vector<int32_t>& Widths, int32_t Limit) {
  // Greedy fill: a button starts a new row only when the row already holds one, so a single button
  // wider than Limit still takes a row of its own. Widths 40, 40, 40 at Limit 100 give 2 rows (80,
  // then 40).
  int32_t Rows = 1, Across = 0;
  for (int32_t W : Widths) {
    if (Across > 0 && Across + W > Limit) {
      ++Rows;
      Across = 0;
    }
    Across += W;
  }
  return Rows;
}

// The narrowest row limit that needs no more rows than MaxRow does.
int32_t BalancedRowWidth(const std::vector<int32_t>& Widths, int32_t MaxRow) {
  const int32_t Rows = RowsWithin(Widths, MaxRow);
  if (Rows == 1)
    return MaxRow;
  int32_t Total = 0;
  for (int32_t W : Widths)
    Total += W;
  // Starts from the even share, rounded up, and widens one step at a time until the same row count
  // fits, never past MaxRow. Four widths of 40 with MaxRow 120 need 2 rows; Total 160 gives Limit
  // 80, which fits as 80 + 80.
  int32_t Limit = (Total + Rows - 1) / Rows;
  while (Limit < MaxRow && RowsWithin(Widths, Limit) > Rows)
    ++Limit;
  return Limit;
}

} // namespace

void SetParameterPopupListener(TParameterPopupListener L) { Listener() = std::move(L); }

TParameterChoices ParameterChoices(uint8_t Kind) {
  TParameterChoices C;
  switch (Kind) {
  case pkDistance:
  case pkDotSize:
    C.Values = {1, 2, 3, 4, 5, 10, 15, 20, 30, 50};
    break;
  case pkAngle:
    C.Values = Range(1, 7);
    break;
  case pkColor:
    C.Values = Range(0, PaletteSize - 1);
    break;
  case pkPenWidth:
    C.Values = Range(1, 10);
    break;
  case pkRepeatCount:
    C.Values = Range(0, 10);
    // Counts 0 to 10 one by one, then coarser steps up to 100.
    C.Values.insert(C.Values.end(), {15, 20, 25, 50, 75, 100});
    break;
  case pkDelay:
    C.Values = {10, 50, 100, 250, 500, 1000};
    break;
  default:
    C.Values = Range(0, 10);
    break;
  }
  // Shown runs parallel to Values; only angles differ, steps 1 to 7 shown as 45 to 315 degrees.
  C.Shown = C.Values;
  if (Kind == pkAngle)
    for (int32_t& S : C.Shown)
      S *= 45;
  // pkDelay and the unlisted kinds keep an empty caption, so they get no random button.
  switch (Kind) {
  case pkDistance:
  case pkAngle:
  case pkRepeatCount:
    C.RandomCaption = Tr("randomly");
    break;
  case pkColor:
  case pkDotSize:
  case pkPenWidth:
    C.RandomCaption = Tr("random");
    break;
  default:
    break;
  }
  return C;
}

TParameterPopupWidget::TParameterPopupWidget() { SetBorderWidth(2); }

TParameterPopupWidget::~TParameterPopupWidget() { FButtons.clear(); }

int32_t TParameterPopupWidget::FittedWidth(const std::string& Caption, int32_t Room, int32_t Least) const {
  // The text width plus room on both sides, scaled by FScale percent: text 20 wide, room 4, at 150
  // % gives (20 + 8) * 150 / 100 = 42.
  return std::max(Least, (TextExtent(Caption, WidgetFont).Width() + 2 * Room) * FScale / 100);
}

bool TParameterPopupWidget::EditParameter(TParametricCommand* Command, const TPalette& Palette, int32_t X,
                                          int32_t Y, TControl* Owner, const TRect& Exclude) {
  // Clears the state of any earlier call; clearing FButtons destroys the earlier buttons.
  FCommand = Command;
  FChanged = false;
  FButtons.clear();
  const TParameterChoices Choices =
      ParameterChoices(Command != nullptr ? Command->Kind() : static_cast<uint8_t>(pkNone));
  const int32_t Side = ButtonSide * FScale / 100;
  const bool Colors = Command != nullptr && Command->Kind() == pkColor;
  // Every value button as wide as the widest number needs with room on
  // both sides (all alike, so the row reads as a ruler); the random button
  // as wide as its word in the current language.
  int32_t ValueWidth = Side;
  // Colour buttons carry no caption and keep width Side.
  if (!Colors)
    for (int32_t Shown : Choices.Shown)
      ValueWidth = std::max(ValueWidth, FittedWidth(std::to_string(Shown), NumberRoom, Side));
  std::vector<std::unique_ptr<TPopupButton>> Made;
  std::vector<int32_t> Widths;
  for (size_t N = 0; N < Choices.Values.size(); ++N) {
    std::unique_ptr<TConstPopupButton> Button;
    if (Colors) {
      // Assigned to a TConstPopupButton pointer, so colour buttons also carry a value that
      // ButtonClick reads.
      Button = std::make_unique<TColorPopupButton>(Palette);
    } else {
      Button = std::make_unique<TConstPopupButton>();
      Button->SetCaption(std::to_string(Choices.Shown[N]));
    }
    Button->SetValue(Choices.Values[N]);
    // A colour is named, so that no child must tell it by its hue alone.
    Button->SetHint(Colors ? PaletteColorName(Palette, Choices.Values[N])
                           : ValueWords(Command != nullptr ? Command->Kind() : static_cast<uint8_t>(pkNone),
                                        Choices.Values[N]));
    Made.push_back(std::move(Button));
    // Widths runs parallel to Made; the random button, added last, gets its own width.
    Widths.push_back(ValueWidth);
  }
  if (!Choices.RandomCaption.empty()) {
    // A plain TPopupButton, not a value button: ButtonClick tells it apart by exactly that type.
    auto Random = std::make_unique<TPopupButton>();
    Random->SetCaption(Choices.RandomCaption);
    Random->SetHint(Choices.RandomCaption);
    Widths.push_back(FittedWidth(Choices.RandomCaption, WordRoom, RandomWidth * FScale / 100));
    Made.push_back(std::move(Random));
  }
  // One row, or more when the screen is narrower than the row; the rows
  // then as even as the buttons allow.
  const int32_t MaxRow = std::max(Side, WindowSystem().DesktopRect().Width() - 2 * FBorderWidth);
  const int32_t RowWidth = BalancedRowWidth(Widths, MaxRow);
  int32_t Across = 0, Down = 0, Used = 0;
  for (size_t N = 0; N < Made.size(); ++N) {
    // The same wrap rule as RowsWithin, so the rows come out as BalancedRowWidth counted them.
    if (Across > 0 && Across + Widths[N] > RowWidth) {
      Across = 0;
      Down += Side;
    }
    std::unique_ptr<TPopupButton>& Button = Made[N];
    Button->SetBounds(Across, Down, Widths[N], Side);
    // At other scales the caption font grows with the buttons.
    if (FScale != 100) {
      TFont Font = Button->Font();
      Font.Height = Font.Height * FScale / 100;
      Button->SetFont(Font);
    }
    // Captures this; the buttons live in FButtons and die with the popup.
    Button->OnClick = [this](TObject* Sender) { ButtonClick(Sender); };
    Button->SetParent(this);
    Across += Widths[N];
    Used = std::max(Used, Across);
    FButtons.push_back(std::move(Button));
  }
  // Used is the widest row and Down the top of the last one, so the height is Down + Side plus
  // both borders; the position is kept.
  SetBounds(Left(), Top(), Used + 2 * FBorderWidth, Down + Side + 2 * FBorderWidth);
  // The keys start from the value the block has.
  FChoice = -1;
  if (const auto* Fixed = Command ? dynamic_cast<const TConstParameter*>(Command->Parameter()) : nullptr)
    for (size_t N = 0; N < Choices.Values.size(); ++N)
      if (Choices.Values[N] == Fixed->Value())
        SetChoice(static_cast<int32_t>(N));
  // Told before the popup shows.
  Tell(PopupWords(Command));
  Popup(X, Y, Owner, Exclude);
  return FChanged;
}

void TParameterPopupWidget::ButtonClick(TObject* Sender) {
  if (FCommand != nullptr) {
    TParameter* Parameter = FCommand->Parameter();
    // Value buttons are also TPopupButtons, so this test must come first or every value would be
    // taken for the random button.
    if (const auto* Value = dynamic_cast<const TConstPopupButton*>(Sender)) {
      if (auto* Fixed = dynamic_cast<TConstParameter*>(Parameter)) {
        // The kind's range rule may keep the old value (0 repeats on a fixed
        // count): that is no change.
        const int32_t Old = Fixed->Value();
        if (Value->Value() != Old) {
          Fixed->SetValue(Value->Value());
          FChanged = Fixed->Value() != Old;
        }
      } else if (dynamic_cast<TAnyParameter*>(Parameter) != nullptr) {
        // A value replacing a random parameter is stored exactly as chosen.
        FCommand->SetParameter(std::make_unique<TConstParameter>(Value->Value()));
        FChanged = true;
      }
    } else if (dynamic_cast<const TPopupButton*>(Sender) != nullptr) {
      // Choosing random when the parameter already is random is no change.
      if (dynamic_cast<TAnyParameter*>(Parameter) == nullptr) {
        FCommand->SetParameter(std::make_unique<TAnyParameter>());
        FChanged = true;
      }
    }
  }
  // Every click closes the popup, changed or not.
  ClosePopup();
}

void TParameterPopupWidget::KeyDown(uint16_t& Key, TShiftState Shift) {
  const int32_t Last = ButtonCount() - 1;
  // Ctrl or Alt combinations, and a popup without buttons, go to the base handling.
  if ((Shift & (ssCtrl | ssAlt)) || Last < 0) {
    TPopupWidget::KeyDown(Key, Shift);
    return;
  }
  switch (Key) {
  case VK_LEFT:
  case VK_UP:
    // With no choice yet, Left and Up start at the first button; Right and Down from -1 also land
    // on 0.
    MoveChoice(FChoice < 0 ? 0 : std::max(FChoice - 1, 0));
    break;
  case VK_RIGHT:
  case VK_DOWN:
    MoveChoice(std::min(FChoice + 1, Last));
    break;
  case VK_HOME:
    MoveChoice(0);
    break;
  case VK_END:
    MoveChoice(Last);
    break;
  case VK_RETURN:
  case VK_SPACE:
    // Enter or Space with nothing chosen does nothing but is still consumed.
    if (FChoice >= 0)
      ButtonClick(FButtons[static_cast<size_t>(FChoice)].get());
    break;
  default:
    TPopupWidget::KeyDown(Key, Shift);
    return;
  }
  // Handled keys are zeroed so that the base handling does not act on them again.
  Key = 0;
}

void TParameterPopupWidget::MoveChoice(int32_t Index) {
  // The same index tells nothing, so pressing on at either end stays silent.
  if (Index == FChoice)
    return;
  SetChoice(Index);
  if (FChoice >= 0)
    Tell(FButtons[static_cast<size_t>(FChoice)]->Hint());
}

void TParameterPopupWidget::SetChoice(int32_t Index) {
  if (Index == FChoice)
    return;
  if (FChoice >= 0)
    static_cast<TPopupButton*>(FButtons[static_cast<size_t>(FChoice)].get())->SetFocusMark(false);
  FChoice = Index;
  if (FChoice >= 0)
    static_cast<TPopupButton*>(FButtons[static_cast<size_t>(FChoice)].get())->SetFocusMark(true);
}

bool EditCommandParameter(TParametricCommand* Command, const TPalette& Palette, int32_t X, int32_t Y,
                          TControl* Owner, const TRect& Exclude, int32_t Scale) {
  // The popup lives on the stack, so its buttons are freed when this returns.
  TParameterPopupWidget Popup;
  Popup.SetScale(Scale);
  return Popup.EditParameter(Command, Palette, X, Y, Owner, Exclude);
}

} // namespace kreslio
