#pragma once

// The printed sheet: one A4 portrait page (more when the program is long)
// with the child's name and the date, the activity's task, the drawing on its
// grid in the upper half and the program as blocks below, each procedure
// headed by its thumbnail. Vector PDF with real text.

#include <cstdint>
#include <ctime>
#include <string>

#include "model/Subroutine.h"

namespace kreslio {

class TDisplayList;

struct TSheetContent {
  std::string Name;                  // the child's; empty leaves a line to write it on
  std::string Date;                  // as printed
  std::string Task;                  // UTF-8; empty when there is none
  TPalette Palette = DefaultPalette; // the blocks' colours
};

// A4 in points.
constexpr double SheetWidth = 595.28;
constexpr double SheetHeight = 841.89;

// Writes the sheet of a program's Procedures (the last is the main one) to
// FileName, replaced only when complete; Drawing is the drawing shown.
// Every procedure should carry its icon set (its
// thumbnail) for its heading and its call blocks, as the window's do; the
// blocks are laid out anew. Returns the page count; EInOutError when the
// file cannot be written.
int32_t WriteSheet(const std::string& FileName, const TSubroutines& Procedures, const TDisplayList& Drawing,
                   const TSheetContent& Content);

// Today's date as a sheet in the current language shows it: "5. 3. 2026"
// in Slovak, "2026. 3. 5." in Hungarian, "05.03.2026" in Ukrainian.
std::string SheetDate();
// The same for the day of Day (its mday, mon and year).
std::string SheetDate(const std::tm& Day);

} // namespace kreslio
