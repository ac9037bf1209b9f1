#pragma once

// Metrics of a TFont in pixels, following the classic logical-font height
// convention: a negative Height is the character (em) height, a positive
// Height the cell height (ascent + descent). Backed by cairo and FreeType
// through fontconfig, so an unknown face name falls back to a default face.

#include <cstdint>
#include <memory>
#include <string>

#include "util/Canvas.h"
#include "util/Utf8.h" // text is measured and drawn from UTF-8

typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace kreslio {

// A, B and C widths of one character: A is the left bearing, B the ink width,
// C = advance - A - B. A character without ink has A = C = 0 and B = advance.
struct TCharWidths {
  int32_t A = 0;
  int32_t B = 0;
  int32_t C = 0;
  friend bool operator==(const TCharWidths&, const TCharWidths&) = default;
};

class TFontMetrics {
public:
  explicit TFontMetrics(const TFont& Font);
  ~TFontMetrics();
  TFontMetrics(const TFontMetrics&) = delete;
  TFontMetrics& operator=(const TFontMetrics&) = delete;

  const TFont& Font() const { return FFont; }
  int32_t Ascent() const { return FAscent; }
  int32_t Descent() const { return FDescent; }
  // Ascent + descent: the cell height.
  int32_t Height() const { return FAscent + FDescent; }
  // Cell height minus em height.
  int32_t InternalLeading() const { return FInternalLeading; }
  int32_t ExternalLeading() const { return FExternalLeading; }
  int32_t AveCharWidth() const { return FAveCharWidth; }
  bool TrueType() const { return FTrueType; }
  // The em size in pixels the font is rendered at.
  double EmSize() const { return FEmSize; }

  // The widths of a Unicode code point; false (and W untouched) when the
  // font cannot measure it.
  bool CharWidths(char32_t Ch, TCharWidths& W) const;
  // The advance of a code point in whole pixels (A + B + C).
  int32_t Advance(char32_t Ch) const;
  // Sum of the advances of a UTF-8 text, and the cell height.
  TSize TextExtent(const std::string& Text) const;

  // The cairo font, for drawing text with the same metrics.
  cairo_scaled_font_t* ScaledFont() const { return FScaled; }

private:
  TFont FFont;
  struct TCache;
  cairo_scaled_font_t* FScaled = nullptr;
  std::unique_ptr<TCache> FCache;
  double FEmSize = 0;
  int32_t FAscent = 0;
  int32_t FDescent = 0;
  int32_t FInternalLeading = 0;
  int32_t FExternalLeading = 0;
  int32_t FAveCharWidth = 0;
  bool FTrueType = false;
};

// Shared metrics for a font (its colour does not matter), from a small
// process-wide cache: opening a font costs far more than measuring with it.
// The metrics and their caches are for one thread, the user interface's.
std::shared_ptr<const TFontMetrics> GetFontMetrics(const TFont& Font);

} // namespace kreslio
