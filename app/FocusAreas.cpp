/*
 * Moves the keyboard focus among the four areas of the main form and sends keys and typed
 * characters to the focused one. The button lists are rebuilt from the form on every use, so the
 * focus in a panel is remembered both as an index and as a button address. Pick and IndexIn prefer
 * the address while that button is still offered, and otherwise clamp the index. SetArea,
 * MousePressed and the key handlers update this memory and then call UpdateMarks, which moves off
 * a hidden area and sets every frame. KeyDown takes F6 before the focused area gets any key.
 */
#include "app/FocusAreas.h"

#include <algorithm>

#include "app/MainForm.h"
#include "editor/BlockWords.h"

namespace kreslio {

namespace {

// The virtual key codes F1 to F12 are consecutive, so F1 + 5 is F6.
constexpr uint16_t KeyF6 = VK_F1 + 5;
// Keys are compared only with these modifiers; any other bits of TShiftState are ignored.
constexpr TShiftState ModifierMask = ssShift | ssAlt | ssCtrl;

// A null button counts as not offered, like a hidden or disabled one.
bool Offered(const TControl* C) { return C && C->Visible() && C->Enabled(); }

} // namespace

// The command panel and the tool bar count as shown only with at least one offered button; the
// editor never counts in mdDirect.
bool TFocusAreas::AreaShown(TFocusArea Area) const {
  switch (Area) {
  case faCommands:
    return FForm.CommandPanel.Visible() && !CommandButtons().empty();
  case faEditor:
    return FForm.EditorPanel.Visible() && FForm.Mode() != mdDirect;
  case faDrawing:
    return FForm.Image.Visible();
  case faToolBar:
    return FForm.ToolPanel.Visible() && !ToolButtons().empty();
  default:
    return false;
  }
}

void TFocusAreas::SetArea(TFocusArea Area) {
  FArea = Area;
  // The button shown with the focus keeps it when others come or go.
  if (FArea == faCommands && CommandButton())
    FCommandButton = CommandButton();
  if (FArea == faToolBar && ToolButton())
    FToolButton = ToolButton();
  UpdateMarks();
}

// Steps one area at a time, adding faAreaCount - 1 instead of subtracting 1 so the modulo stays
// non-negative, and stops at the first shown area. Example: from faToolBar (3) with Delta 1 it
// tries 0, faCommands. When no area is shown, after faAreaCount steps A is back where it started.
void TFocusAreas::Cycle(int32_t Delta) {
  int32_t A = FArea;
  for (int32_t N = 0; N < faAreaCount; ++N) {
    A = (A + (Delta > 0 ? 1 : faAreaCount - 1)) % faAreaCount;
    if (AreaShown(static_cast<TFocusArea>(A)))
      break;
  }
  SetArea(static_cast<TFocusArea>(A));
}

// Only the command panel's memory is cleared, so its first offered button gets the focus; the tool
// bar's index and button stay.
void TFocusAreas::Reset() {
  FCommandIndex = 0;
  FCommandButton = nullptr;
  FArea = faCommands;
  UpdateMarks();
}

// Gathers the ten fixed command buttons, then the call buttons, then the add button, keeping only
// those offered.
std::vector<TIconsButton*> TFocusAreas::CommandButtons() const {
  std::vector<TIconsButton*> List;
  for (int32_t I = 0; I < 10; ++I)
    if (Offered(FForm.CommandButton(I)))
      List.push_back(FForm.CommandButton(I));
  for (int32_t I = 0; I < FForm.CallButtonCount(); ++I)
    if (Offered(FForm.CallButton(I)))
      List.push_back(FForm.CallButton(I));
  if (Offered(FForm.AddButton()))
    List.push_back(FForm.AddButton());
  // Top to bottom, then left to right where the panel has more columns.
  std::stable_sort(List.begin(), List.end(), [](const TIconsButton* A, const TIconsButton* B) {
    // Orders by Left, then by Top for equal Left; stable_sort keeps the gathering order for
    // buttons at the same place.
    return A->Left() != B->Left() ? A->Left() < B->Left() : A->Top() < B->Top();
  });
  return List;
}

// Gathers the fixed tool buttons, then the speech buttons, and orders them by Left alone; buttons
// with equal Left keep the gathering order.
std::vector<TIconsButton*> TFocusAreas::ToolButtons() const {
  std::vector<TIconsButton*> List;
  for (TIconsButton* B :
       {FForm.PrevButton(), FForm.NextButton(), FForm.NewButton(), FForm.OpenButton(), FForm.SaveButton(),
        FForm.UndoButton(), FForm.RedoButton(), FForm.SlowButton(), FForm.StepButton(), FForm.PrintButton(),
        FForm.HintButton(), FForm.ClassButton(), FForm.ActivitiesButton(), FForm.FreeButton()})
    if (Offered(B))
      List.push_back(B);
  for (TIconsButton* B : FForm.Speech().Buttons())
    if (Offered(B))
      List.push_back(B);
  std::stable_sort(List.begin(), List.end(),
                   [](const TIconsButton* A, const TIconsButton* B) { return A->Left() < B->Left(); });
  return List;
}

// The remembered address wins wherever it now stands; otherwise the old index is clamped to the
// last button, and an empty list gives 0. Example: in a list of 3 with the remembered button gone
// and Index 5, the result is 2.
size_t TFocusAreas::IndexIn(const std::vector<TIconsButton*>& Buttons, size_t Index, const void* Remembered) {
  for (size_t I = 0; I < Buttons.size(); ++I)
    if (Buttons[I] == Remembered)
      return I;
  return Buttons.empty() ? 0 : std::min(Index, Buttons.size() - 1);
}

TIconsButton* TFocusAreas::Pick(const std::vector<TIconsButton*>& Buttons, size_t& Index,
                                const void* Remembered) {
  if (Buttons.empty())
    return nullptr;
  // The chosen index is written back to the caller through Index.
  Index = IndexIn(Buttons, Index, Remembered);
  return Buttons[Index];
}

TIconsButton* TFocusAreas::CommandButton() const {
  // Picks from a copy of FCommandIndex, so this const getter never moves the stored index;
  // CommandKey stores it.
  size_t I = FCommandIndex;
  return Pick(CommandButtons(), I, FCommandButton);
}

TIconsButton* TFocusAreas::ToolButton() const {
  size_t I = FToolIndex;
  return Pick(ToolButtons(), I, FToolButton);
}

void TFocusAreas::UpdateMarks() {
  // A hidden area is replaced by the next shown one, trying at most faAreaCount areas; when none
  // is shown, FArea stays wherever the loop ends.
  if (!AreaShown(FArea))
    for (int32_t N = 0; N < faAreaCount && !AreaShown(FArea); ++N)
      FArea = static_cast<TFocusArea>((FArea + 1) % faAreaCount);
  TIconsButton* Commands = FArea == faCommands ? CommandButton() : nullptr;
  TIconsButton* Tools = FArea == faToolBar ? ToolButton() : nullptr;
  // Every button gets its mark set or cleared, offered or not, so a button that left the focus
  // loses its old frame.
  for (int32_t I = 0; I < 10; ++I)
    FForm.CommandButton(I)->SetFocusMark(FForm.CommandButton(I) == Commands);
  for (int32_t I = 0; I < FForm.CallButtonCount(); ++I)
    FForm.CallButton(I)->SetFocusMark(FForm.CallButton(I) == Commands);
  FForm.AddButton()->SetFocusMark(FForm.AddButton() == Commands);
  for (TIconsButton* B :
       {FForm.PrevButton(), FForm.NextButton(), FForm.NewButton(), FForm.OpenButton(), FForm.SaveButton(),
        FForm.UndoButton(), FForm.RedoButton(), FForm.SlowButton(), FForm.StepButton(), FForm.PrintButton(),
        FForm.HintButton(), FForm.ClassButton(), FForm.ActivitiesButton(), FForm.FreeButton()})
    if (B)
      B->SetFocusMark(B == Tools);
  for (TIconsButton* B : FForm.Speech().Buttons())
    B->SetFocusMark(B == Tools);
  FForm.Editor().SetCursorShown(FArea == faEditor);
  FForm.Image.SetFocusMark(FArea == faDrawing);
}

// A control that is in neither list, and is not the shown drawing, leaves the area unchanged. The
// button is remembered before SetArea, so SetArea's own pick keeps it.
void TFocusAreas::MousePressed(const TControl* Control) {
  if (!Control)
    return;
  for (TIconsButton* B : CommandButtons())
    if (B == Control) {
      FCommandButton = B;
      SetArea(faCommands);
      return;
    }
  for (TIconsButton* B : ToolButtons())
    if (B == Control) {
      FToolButton = B;
      SetArea(faToolBar);
      return;
    }
  if (Control == &FForm.Image && AreaShown(faDrawing))
    SetArea(faDrawing);
}

// A syntax button with a prototype is told by its block's words, any other button by its hint, and
// with no button by the area's name.
std::string TFocusAreas::FocusWords() const {
  switch (FArea) {
  case faCommands:
    if (auto* B = dynamic_cast<TSyntaxButton*>(CommandButton()); B && B->Prototype())
      return BlockWords(B->Prototype());
    return CommandButton() ? CommandButton()->Hint() : Words(wiAreaCommands);
  case faEditor:
    return BlockWords(FForm.Editor().Cursor());
  case faDrawing:
    return Words(wiAreaDrawing);
  case faToolBar:
    return ToolButton() ? ToolButton()->Hint() : Words(wiAreaToolBar);
  default:
    return "";
  }
}

// F6 alone or with Shift only is taken in every area; with Ctrl or Alt it goes on to the focused
// area. The editor gets the whole Shift, the other areas only the masked modifiers.
bool TFocusAreas::KeyDown(uint16_t Key, TShiftState Shift) {
  const TShiftState Mods = Shift & ModifierMask;
  if (Key == KeyF6 && (Mods == 0 || Mods == ssShift)) {
    Cycle(Mods == ssShift ? -1 : 1);
    return true;
  }
  // A hidden area is replaced first, so the key goes to the area that shows the frame.
  if (!AreaShown(FArea))
    UpdateMarks();
  switch (FArea) {
  case faCommands:
    return CommandKey(Key, Mods);
  case faEditor:
    return FForm.Editor().KeyCommand(Key, Shift);
  case faDrawing:
    return DrawingKey(Key, Mods);
  case faToolBar:
    return ToolKey(Key, Mods);
  default:
    return false;
  }
}

bool TFocusAreas::CommandKey(uint16_t Key, TShiftState Mods) {
  const std::vector<TIconsButton*> List = CommandButtons();
  if (List.empty())
    return false;
  // The index is first resynced to the remembered button, so the frame moves from where it is,
  // even after buttons above it came or went.
  FCommandIndex = IndexIn(List, FCommandIndex, FCommandButton);
  FCommandButton = List[FCommandIndex]; // the focus stays on it when others come or go
  if ((Key == VK_UP || Key == VK_DOWN || Key == VK_HOME || Key == VK_END) && Mods == 0) {
    // Up on the first button and Down on the last leave the index as it is, yet the key still
    // counts as used.
    if (Key == VK_HOME || Key == VK_END)
      FCommandIndex = Key == VK_HOME ? 0 : List.size() - 1;
    else if (Key == VK_UP && FCommandIndex > 0)
      --FCommandIndex;
    else if (Key == VK_DOWN && FCommandIndex + 1 < List.size())
      ++FCommandIndex;
    FCommandButton = List[FCommandIndex];
    UpdateMarks();
    return true;
  }
  if ((Key == VK_RETURN || Key == VK_SPACE) && (Mods == 0 || Mods == ssShift)) {
    // Shift passes Click as true, so PressCommand clicks instead of inserting.
    PressCommand(List[FCommandIndex], Mods == ssShift);
    return true;
  }
  return false;
}

void TFocusAreas::PressCommand(TIconsButton* B, bool Click) {
  auto* S = dynamic_cast<TSyntaxButton*>(B);
  // Inserts the block only without Shift, outside mdDirect, for a syntax button with a prototype
  // whose OnCanDrag, when set, allows it; in every other case the button is clicked.
  const bool Insert =
      !Click && S && S->Prototype() && FForm.Mode() != mdDirect && (!S->OnCanDrag || S->OnCanDrag(S));
  if (Insert)
    FForm.Editor().InsertAtCursor(*S->Prototype());
  else
    B->Click();
  // A click may have changed the buttons (a procedure added or shown).
  UpdateMarks();
}

bool TFocusAreas::DrawingKey(uint16_t Key, TShiftState Mods) {
  // The range check relies on VK_LEFT, VK_UP, VK_RIGHT and VK_DOWN being consecutive codes. Left
  // gives DX 1 and Right -1; Up gives DY 1 and Down -1; the image's size goes to PanBy with them.
  if (Key >= VK_LEFT && Key <= VK_DOWN && Mods == 0) {
    const int32_t DX = Key == VK_LEFT ? 1 : Key == VK_RIGHT ? -1 : 0;
    const int32_t DY = Key == VK_UP ? 1 : Key == VK_DOWN ? -1 : 0;
    FForm.View().PanBy(DX, DY, FForm.Image.Width(), FForm.Image.Height());
    return true;
  }
  // + and - zoom as typed characters (CharTyped); their keys are taken here.
  return (Key == VK_ADD || Key == VK_OEM_PLUS || Key == VK_SUBTRACT || Key == VK_OEM_MINUS) &&
         (Mods == 0 || Mods == ssShift);
}

bool TFocusAreas::CharTyped(char32_t Ch) {
  // The editor takes characters only when it is both focused and shown.
  if (FArea == faEditor && AreaShown(faEditor))
    return FForm.Editor().CharCommand(Ch);
  if (FArea != faDrawing || !AreaShown(faDrawing))
    return false;
  // Zooms in on '+' and out on '-' or the minus sign U+2212; any other character is not used.
  if (Ch == U'+')
    FForm.View().ZoomIn(false);
  else if (Ch == U'-' || Ch == U'\u2212')
    FForm.View().ZoomOut(false);
  else
    return false;
  return true;
}

bool TFocusAreas::ToolKey(uint16_t Key, TShiftState Mods) {
  const std::vector<TIconsButton*> List = ToolButtons();
  // Any modifier makes the tool bar leave the key unused.
  if (List.empty() || Mods != 0)
    return false;
  FToolIndex = IndexIn(List, FToolIndex, FToolButton);
  FToolButton = List[FToolIndex]; // the focus stays on it when others come or go
  if (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_HOME || Key == VK_END) {
    // Left on the first button and Right on the last leave the index as it is.
    if (Key == VK_HOME || Key == VK_END)
      FToolIndex = Key == VK_HOME ? 0 : List.size() - 1;
    else if (Key == VK_LEFT && FToolIndex > 0)
      --FToolIndex;
    else if (Key == VK_RIGHT && FToolIndex + 1 < List.size())
      ++FToolIndex;
    FToolButton = List[FToolIndex];
    UpdateMarks();
    return true;
  }
  if (Key == VK_RETURN || Key == VK_SPACE) {
    // The click may change which buttons are shown, so the marks are set again after it.
    List[FToolIndex]->Click();
    UpdateMarks();
    return true;
  }
  return false;
}

} // namespace kreslio
