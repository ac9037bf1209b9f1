#pragma once

// Blocks laid out for the printed sheet: as wide as their words need in the
// language printed, as the window's blocks are as wide as its editor.

#include <cstdint>
#include <string>
#include <vector>

#include "util/Canvas.h"

namespace kreslio {

class TBody;
class TSyntax;

// One text a block paints (a caption, a value, the repeat's word): where it
// lands and the room its block leaves it, Left .. Right.
struct TBlockText {
  std::string Text;
  TRect Box;
  int32_t RoomLeft = 0;
  int32_t RoomRight = 0;
  // Pixels missing on the worse side; 0 when the text fits.
  int32_t Shortfall() const;
};

// Every text Root and the blocks inside it paint in Font, measured on
// Measure. The room ends before the next part of the same block to the
// right (a value, its arrows, a thumbnail) and inside the block's frame.
std::vector<TBlockText> BlockTexts(const TSyntax& Root, const TFont& Font, TCanvas& Measure);

// The smallest font blocks are printed in: still readable on paper.
constexpr int32_t MinSheetBlockFontHeight = -10;

// Lays Body out (measured, at the top left) wide enough for every caption in
// the usual block font; a text whose room does not grow with the width (the
// repeat's word before its count) makes the font smaller, down to
// MinSheetBlockFontHeight. Returns the font to paint the blocks in.
TFont FitBlocks(TBody& Body, TCanvas& Measure);

} // namespace kreslio
