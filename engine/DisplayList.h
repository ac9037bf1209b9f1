#pragma once

#include <cstddef>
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

// The block whose instruction made an item: an opaque address (the
// compiler's source, only ever compared), the number of the procedure it
// stands in, and Top, the block of the started procedure the run was in at
// that moment (the call block when the item was drawn inside a called
// procedure, the block itself otherwise).
struct TItemSource {
  const void* Block = nullptr;
  const void* Top = nullptr;
  int32_t Procedure = -1;
  friend bool operator==(const TItemSource&, const TItemSource&) = default;
};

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

  // The source map, off unless asked for: while on, an item made or merged
  // remembers the current source among its own (each once), so a line
  // extended by several steps keeps every block that drew it. Turning it on
  // forgets the sources of items already there.
  void SetRecordSources(bool On);
  bool RecordsSources() const { return FRecordSources; }
  // The source given to what is recorded next.
  void SetSource(const TItemSource& Source) { FSource = Source; }
  // Item Index's sources, the first drawn first; empty when none were recorded.
  std::vector<TItemSource> SourcesOf(int32_t Index) const;
  // Calls Visit(Source) for each source of item Index, the last drawn first.
  template <class F> void ForEachSource(int32_t Index, F Visit) const {
    if (!FRecordSources || Index < 0 || Index >= FCount)
      return;
    for (int32_t L = FSourceHeads[static_cast<size_t>(Index)]; L >= 0;
         L = FSourceLinks[static_cast<size_t>(L)].Next)
      Visit(FSourceLinks[static_cast<size_t>(L)].Source);
  }

  // Pixel width of a line of pen width Width at Scale: 2 * (Scale * Width div 10) + 1.
  static int32_t PenPixels(int32_t Scale, int32_t Width);
  // Radius of a dot of Size at Scale: Scale * Size div 2, at least 1.
  static int32_t DotRadius(int32_t Scale, int32_t Size);

private:
  void Grow(int32_t N);
  void InsertAt(int32_t Index, const TDisplayListItem& Item);
  // Adds the current source to item Index's when recording.
  void NoteSource(int32_t Index);

  TDisplayListItems FItems; // storage; entries at and beyond FCount are spare
  int32_t FCount = 0;
  // The storage length by the growth rule. The memory behind it is kept when
  // the list is cleared, so every run does not fault in fresh pages.
  int32_t FLength = 0;

  // The source map: for each item the newest link of its chain (-1: none),
  // the links themselves in one pool emptied with the list.
  struct TSourceLink {
    TItemSource Source;
    int32_t Next = -1;
  };
  bool FRecordSources = false;
  TItemSource FSource;
  std::vector<int32_t> FSourceHeads; // FCount entries while recording
  std::vector<TSourceLink> FSourceLinks;
};

} // namespace kreslio
