#pragma once

// The page "Kto si?" of a class folder: a large button per child's name, in
// the order given, in columns that fill the window; the first name focused.
// Arrows, Home, End and Tab move; Enter, Space or a click picks. More names
// than fit go on further pages, turned by two buttons below the names (and
// Page Up, Page Down, or an arrow past the first or last name of a page).
// Every move of the focus is told in words (speech), with where it is.
// A child who needs speech turns it on here, before any name is chosen: the
// main window's speech toggle (its picture, top right) or Ctrl+Shift+S.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/IconsButton.h"
#include "platform/windows/Button.h"
#include "platform/windows/Form.h"
#include "platform/windows/Label.h"

namespace kreslio {

class TSpeaker;

class TClassPage : public TForm {
public:
  // Note: a sentence under the title (what could not be offered), or "".
  TClassPage(const std::vector<std::string>& Names, const std::string& Note);

  TLabel TitleLabel;
  TLabel NoteLabel;
  // Turn the pages; shown only when the names need more than one.
  TButton PreviousButton;
  TButton NextButton;
  TLabel PageLabel;
  // Told the index of the name picked.
  std::function<void(int32_t Index)> OnPick;
  // Told what to say aloud: where the focus went, or the page turned to,
  // whether speech is on or not.
  std::function<void(const std::string& Words)> OnSay;
  // The speech toggle.
  TIconsButton SpeechButton;

  // Speaks through Speaker (not owned, outliving the page) while it is on;
  // the toggle turns it on and off and is disabled, saying why, when
  // speaking cannot work on this computer.
  void UseSpeaker(TSpeaker& Speaker);
  // Turns speech on or off, as the toggle does.
  void SetSpeech(bool On);
  // The child turned speech on or off here.
  bool SpeechChanged() const { return FSpeechChanged; }

  int32_t NameCount() const { return static_cast<int32_t>(FButtons.size()); }
  TButton& NameButton(int32_t Index) { return *FButtons.at(static_cast<size_t>(Index)); }
  int32_t Columns() const { return FColumns; }
  int32_t Rows() const { return FRows; }
  int32_t Pages() const { return FPages; }
  int32_t Page() const { return FPage; }
  // Places the buttons for the client size: as many columns as the names
  // need to fit the height, each as wide as the longest name allows; pages
  // when even the most columns of the least height do not hold them all.
  void LayoutNames();
  // Shows page Index (clamped); the focus, when on a name, stays on the page.
  void ShowPage(int32_t Index);

private:
  void PageKeyDown(uint16_t& Key);
  int32_t FocusedIndex() const;
  void FocusName(int32_t Index);
  // The words of the focused name or page button, with where it is.
  std::string FocusWords(const TWinControl* Control) const;
  void Say(const std::string& Words);
  void UpdateSpeechButton();

  std::vector<std::unique_ptr<TButton>> FButtons;
  int32_t FColumns = 1;
  int32_t FRows = 1;
  int32_t FPage = 0;
  int32_t FPages = 1;
  int32_t FPerPage = 1;
  bool FGreeting = false; // the first words said also greet
  TSpeaker* FSpeaker = nullptr;
  std::unique_ptr<TIcons> FSpeechIcons;
  bool FSpeechChanged = false;
};

} // namespace kreslio
