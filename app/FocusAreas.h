#pragma once

// The keyboard's areas of the main window: command panel, editor, drawing
// and tool bar. F6 and Shift+F6 go round them, skipping hidden ones; each
// area keeps where its focus was; the focused thing shows a focus frame.
//
//   area           keys
//   command panel  Up, Down, Home, End choose; Enter, Space click (direct mode) or insert
//                  the button's block at the editor's cursor (other modes);
//                  Shift+Enter always clicks
//   editor         the editor's table (EditorKeys.cpp)
//   drawing        arrows pan, typed + and - zoom
//   tool bar       Left, Right, Home, End choose; Enter, Space press

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows/Events.h"

namespace kreslio {

class TMainForm;
class TIconsButton;
class TControl;

enum TFocusArea : uint8_t { faCommands, faEditor, faDrawing, faToolBar, faAreaCount };

class TFocusAreas {
public:
  explicit TFocusAreas(TMainForm& Form) : FForm(Form) {}

  TFocusArea Area() const { return FArea; }
  void SetArea(TFocusArea Area);
  // The next shown area after (Delta > 0) or before the current one.
  void Cycle(int32_t Delta);
  bool AreaShown(TFocusArea Area) const;
  // The command panel's first offered button, after a start or a load.
  void Reset();
  // A press of the mouse on Control gives its area the keyboard (on a
  // button of a panel, that button).
  void MousePressed(const TControl* Control);
  // One key for the focused area (or F6); true when used.
  bool KeyDown(uint16_t Key, TShiftState Shift);
  // One typed character for the focused area (digits, + and -).
  bool CharTyped(char32_t Ch);

  // The offered buttons of the command panel, top to bottom, and the
  // shown buttons of the tool bar, left to right.
  std::vector<TIconsButton*> CommandButtons() const;
  std::vector<TIconsButton*> ToolButtons() const;
  // The button with the focus in its area (null when none is offered).
  TIconsButton* CommandButton() const;
  TIconsButton* ToolButton() const;
  // The words of the focused thing ("Dopredu 3", "Kresba").
  std::string FocusWords() const;
  // Puts the frames where the focus is; after a change of what is shown.
  void UpdateMarks();

private:
  bool CommandKey(uint16_t Key, TShiftState Shift);
  bool DrawingKey(uint16_t Key, TShiftState Shift);
  bool ToolKey(uint16_t Key, TShiftState Shift);
  void PressCommand(TIconsButton* B, bool Click);
  // The focused button of a list: the one remembered when it is still
  // offered, else the one at the remembered index.
  static TIconsButton* Pick(const std::vector<TIconsButton*>& Buttons, size_t& Index, const void* Remembered);
  static size_t IndexIn(const std::vector<TIconsButton*>& Buttons, size_t Index, const void* Remembered);

  TMainForm& FForm;
  TFocusArea FArea = faCommands;
  size_t FCommandIndex = 0;
  size_t FToolIndex = 0;
  // The focused buttons, compared by address only: a call button may be gone.
  const void* FCommandButton = nullptr;
  const void* FToolButton = nullptr;
};

} // namespace kreslio
