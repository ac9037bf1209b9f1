#pragma once

// A single-line edit box: UTF-8 text with a caret, typing, Backspace and
// Delete, Home, End and the arrows, a click to place the caret, Ctrl+A to
// select the whole text (which typing then replaces), OnChange.

#include "platform/windows/CustomControl.h"

namespace kreslio {

class TEdit : public TCustomControl {
public:
  TEdit();

  const std::string& Text() const { return Caption(); }
  void SetText(const std::string& S);
  // The caret as a byte offset into Text, always on a character boundary.
  size_t CaretPos() const { return FCaret; }
  void SetCaretPos(size_t Pos);
  // The whole text selected: typing replaces it, Backspace and Delete clear
  // it; a caret move or a click ends the selection.
  void SelectAll();
  bool AllSelected() const { return FAllSelected; }
  int32_t MaxLength = 0; // characters; 0: no limit
  bool ReadOnly = false;

  TNotifyEvent OnChange;

  void WndProc(TMessage& Message) override;

protected:
  void Paint() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void Changed();
  void ScrollToCaret(TCanvas& Canvas);

  // Drops the selected text; false when nothing was selected.
  bool ClearSelected(std::string& S);

  size_t FCaret = 0;
  bool FAllSelected = false;
  int32_t FScroll = 0; // pixels of text hidden on the left
};

} // namespace kreslio
