#pragma once

// Compact font descriptions and the measuring of texts in them: where each
// character goes and the rectangle that all of them cover.

#include <cstdint>
#include <string>
#include <vector>

#include "raster/LogFont.h"
#include "util/Canvas.h"
#include "util/Types.h"

namespace kreslio {

struct TTextAttr {
  std::string Name;
  int32_t Height = 0; // logical-font height: negative is the character height
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  uint8_t Alignment = 0; // 0: left
  friend bool operator==(const TTextAttr&, const TTextAttr&) = default;
};

struct TTextInfo {
  TRect Rect;
  // Per character (code point): its pen position and the top of its line.
  std::vector<TPoint> Positions;
  int32_t Count = 0;
  int32_t LineCount = 0;
  int32_t LineHeight = 0; // font height + external leading
  int32_t Ascent = 0;
  int32_t Descent = 0;
  int32_t MaxLineWidth = 0;
  int32_t TotalHeight = 0; // LineHeight + the top of the last line
  bool TrueType = false;
};

TTextAttr LogFontToTextAttr(const TLogFont& LogFont);
TLogFont TextAttrToLogFont(const TTextAttr& Attr);
// The canvas font that Attr describes.
TFont TextAttrToFont(const TTextAttr& Attr);

// Text is UTF-8; #9 moves to the next multiple of eight average character
// widths, #13 starts a new line, #10 takes no room.
TTextInfo LayoutText(const std::string& Text, const TTextAttr& Attr);
// The Rect of LayoutText; (0, 0, 0, 0) for an empty text.
TRect TextExtent(const std::string& Text, const TTextAttr& Attr);

} // namespace kreslio
