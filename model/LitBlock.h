#pragma once

// The block being executed in slow motion is painted lit: a light warm fill
// behind the block and its parameter boxes, and a warm frame around it.
// Painting compares node addresses with the lit one and never follows it.

#include "util/SystemColors.h"

namespace kreslio {

class TSyntax;

// RGB values with red in the low byte.
constexpr TColor LitFillColor = 0xC8F4FF;  // a light warm yellow
constexpr TColor LitFrameColor = 0x00A5F0; // amber
constexpr int32_t LitFrameWidth = 2;

// Lights Node for the paints done in this scope's lifetime (nullptr: none).
class TLitBlockScope {
public:
  explicit TLitBlockScope(const TSyntax* Node);
  ~TLitBlockScope();
  TLitBlockScope(const TLitBlockScope&) = delete;
  TLitBlockScope& operator=(const TLitBlockScope&) = delete;

private:
  const TSyntax* FPrevious;
};

// The node lit for painting now, or nullptr.
const TSyntax* LitBlock();

} // namespace kreslio
