#pragma once

#include <cstdint>
#include <vector>

#include "util/Types.h"

namespace kreslio {

class TCanvas;

enum TDisplayListKind : uint8_t { dkMove = 0, dkDot = 1, dkLine = 2, dkFill = 3, dkFillEnd = 4 };

struct TDisplayListItem {
  uint8_t Kind = dkMove;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Color = 0;
  int32_t Value = 0;
  friend bool operator==(const TDisplayListItem&, const TDisplayListItem&) = default;
};

using TDisplayListItems = std::vector<TDisplayListItem>;

// The picture a run produces, in grid coordinates. Recording merges, drops and
// reorders items (see LineTo and Fill); item 0 is always a move.
class TDisplayList {
public:
  TDisplayList() { Clear(); }

  void Clear();
  void MoveTo(int32_t X, int32_t Y);
  void AddDot(int32_t X, int32_t Y, int32_t Color, int32_t Size);
  void LineTo(int32_t X, int32_t Y, int32_t Color, int32_t Width);
  void Fill(int32_t Color);

  // Pixel extent of everything painted at Scale, relative to the grid origin;
  // Left > Right when nothing is painted.
  TRect GetBounds(int32_t Scale) const;
  // The same extent in 64 bits, never saturated.
  TRect64 GetExtent(int32_t Scale) const;
  // Paints every item; grid point (X, Y) lands on pixel (OffsetX + X * Scale, OffsetY + Y * Scale).
  void Paint(TCanvas& Canvas, int32_t OffsetX, int32_t OffsetY, int32_t Scale) const;

  int32_t Count() const { return FCount; }
  int32_t Capacity() const { return FLength; }
  const TDisplayListItem& operator[](int32_t Index) const;

  // Pixel width of a line of pen width Width at Scale: 2 * (Scale * Width div 10) + 1.
  static int32_t PenPixels(int32_t Scale, int32_t Width);
  // Radius of a dot of Size at Scale: Scale * Size div 2, at least 1.
  static int32_t DotRadius(int32_t Scale, int32_t Size);

private:
  void Grow(int32_t N);
  void InsertAt(int32_t Index, const TDisplayListItem& Item);

  TDisplayListItems FItems; // storage; entries at and beyond FCount are spare
  int32_t FCount = 0;
  // The storage length by the growth rule. The memory behind it is kept when
  // the list is cleared, so every run does not fault in fresh pages.
  int32_t FLength = 0;
};

} // namespace kreslio
