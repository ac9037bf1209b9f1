#pragma once

// The page "Kto si?" of a class folder: a large button per child's name, in
// the order given, in columns that fill the window; the first name focused.
// Arrows, Home, End and Tab move; Enter, Space or a click picks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/windows/Button.h"
#include "platform/windows/Form.h"
#include "platform/windows/Label.h"

namespace kreslio {

class TClassPage : public TForm {
public:
  // Note: a sentence under the title (what could not be offered), or "".
  TClassPage(const std::vector<std::string>& Names, const std::string& Note);

  TLabel TitleLabel;
  TLabel NoteLabel;
  // Told the index of the name picked.
  std::function<void(int32_t Index)> OnPick;

  int32_t NameCount() const { return static_cast<int32_t>(FButtons.size()); }
  TButton& NameButton(int32_t Index) { return *FButtons.at(static_cast<size_t>(Index)); }
  int32_t Columns() const { return FColumns; }
  // Places the buttons for the client size: as many columns as the names
  // need to fit the height, each as wide as the longest name allows.
  void LayoutNames();

private:
  void PageKeyDown(uint16_t& Key);
  int32_t FocusedIndex() const;

  std::vector<std::unique_ptr<TButton>> FButtons;
  int32_t FColumns = 1;
};

} // namespace kreslio
