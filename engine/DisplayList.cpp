/*
 * Records a run's drawing as a list of moves, dots, lines and fills, folding each new step into
 * the tail of the list, and replays that list for bounds and painting. Every recording method
 * appends through InsertAt, which grows storage by doubling and, while sources are recorded, keeps
 * each item's source chain next to it. LineTo and Fill look back along the tail: a new line slips
 * under dots at its start or extends the line before it, and a fill is placed just after the start
 * of the closed shape, with an end index past its outline. GetExtent and Paint walk the items in
 * order, scaling grid points by Scale.
 */
#include "engine/DisplayList.h"

#include <algorithm>
#include <limits>
#include <new>

#include "util/Canvas.h"
#include "util/Errors.h"
#include "util/Utils.h"

namespace kreslio {

namespace {

// The kinds LineTo accepts as the start of a following line; dots and fills are never path points.
bool IsPathPoint(uint8_t Kind) { return Kind == dkMove || Kind == dkLine || Kind == dkFillEnd; }

TPoint PointOf(const TDisplayListItem& Item) { return {Item.X, Item.Y}; }

} // namespace

const TDisplayListItem& TDisplayList::operator[](int32_t Index) const {
  if (Index < 0 || Index >= FCount)
    RaiseRangeError("TDisplayList item index");
  return FItems[static_cast<size_t>(Index)];
}

// Storage is kept but the logical capacity drops to one, so Grow counts its doubling afresh from
// here.
void TDisplayList::Clear() {
  if (FItems.empty())
    FItems.resize(1);
  FItems[0] = TDisplayListItem{dkMove, 0, 0, 0, 0};
  FCount = 1;
  FLength = 1;
  if (FRecordSources) {
    // Item 0 gets an empty chain and the link pool is dropped, since no item is left to point into
    // it.
    FSourceHeads.assign(1, -1);
    FSourceLinks.clear();
  }
}

void TDisplayList::SetRecordSources(bool On) {
  FRecordSources = On;
  FSourceHeads.clear();
  FSourceLinks.clear();
  if (On)
    FSourceHeads.assign(static_cast<size_t>(FCount), -1);
}

void TDisplayList::NoteSource(int32_t Index) {
  if (!FRecordSources)
    return;
  // A source already on item Index's chain is not added again, so repeated extensions by one block
  // leave one link.
  int32_t& Head = FSourceHeads[static_cast<size_t>(Index)];
  for (int32_t L = Head; L >= 0; L = FSourceLinks[static_cast<size_t>(L)].Next)
    if (FSourceLinks[static_cast<size_t>(L)].Source == FSource)
      return;
  // New links go in front of the head, so chains run newest first and SourcesOf reverses them.
  FSourceLinks.push_back({FSource, Head});
  Head = static_cast<int32_t>(FSourceLinks.size() - 1);
}

std::vector<TItemSource> TDisplayList::SourcesOf(int32_t Index) const {
  std::vector<TItemSource> Sources;
  ForEachSource(Index, [&Sources](const TItemSource& S) { Sources.push_back(S); });
  std::reverse(Sources.begin(), Sources.end());
  return Sources;
}

void TDisplayList::Grow(int32_t N) {
  // Example: after Clear, FCount = 1 and FLength = 1; Grow(1) sets 2, then Grow(2) at FCount = 2
  // doubles to 4. After a Clear the vector may already be long enough, so only FLength changes.
  if (FLength >= static_cast<int64_t>(FCount) + N)
    return;
  int64_t Length = FCount == 0 ? 1 : 2 * static_cast<int64_t>(FCount);
  while (Length < static_cast<int64_t>(FCount) + N)
    Length *= 2;
  // Counts must fit int32_t, so a longer list is reported as an allocation failure.
  if (Length > std::numeric_limits<int32_t>::max())
    throw std::bad_alloc();
  if (FItems.size() < static_cast<size_t>(Length))
    FItems.resize(static_cast<size_t>(Length));
  FLength = static_cast<int32_t>(Length);
}

void TDisplayList::InsertAt(int32_t Index, const TDisplayListItem& Item) {
  Grow(1);
  std::move_backward(FItems.begin() + Index, FItems.begin() + FCount, FItems.begin() + FCount + 1);
  FItems[static_cast<size_t>(Index)] = Item;
  ++FCount;
  if (FRecordSources) {
    // The heads shift with the items so each keeps its own chain; links name each other by pool
    // index, which does not move.
    FSourceHeads.insert(FSourceHeads.begin() + Index, -1);
    NoteSource(Index);
  }
}

void TDisplayList::MoveTo(int32_t X, int32_t Y) {
  // Consecutive moves collapse into one, and the merged move takes the current source too.
  if (FCount > 0 && FItems[static_cast<size_t>(FCount - 1)].Kind == dkMove) {
    FItems[static_cast<size_t>(FCount - 1)].X = X;
    FItems[static_cast<size_t>(FCount - 1)].Y = Y;
    NoteSource(FCount - 1);
    return;
  }
  InsertAt(FCount, {dkMove, X, Y, 0, 0});
}

void TDisplayList::AddDot(int32_t X, int32_t Y, int32_t Color, int32_t Size) {
  InsertAt(FCount, {dkDot, X, Y, Color, Size});
}

void TDisplayList::LineTo(int32_t X, int32_t Y, int32_t Color, int32_t Width) {
  const TDisplayListItem Line{dkLine, X, Y, Color, Width};
  if (FCount == 0) {
    InsertAt(0, Line);
    return;
  }
  auto Item = [this](int32_t I) -> TDisplayListItem& { return FItems[static_cast<size_t>(I)]; };
  const TPoint End{X, Y};

  // Trailing dots at the line's start point stay on top of it: the line goes
  // in front of them. The walk stops one past the first dot of the last run.
  int32_t P = FCount;
  // Example: after a line to (5, 5) and two dots at (5, 5), the loop leaves P at the second dot's
  // index and the check below lowers it to the first dot's, so the new line goes just after the
  // old line, under both dots.
  while (P >= 2 && Item(P - 1).Kind == dkDot && Item(P - 2).Kind == dkDot &&
         PointOf(Item(P - 1)) == PointOf(Item(P - 2)))
    --P;
  if (Item(P - 1).Kind == dkDot && P >= 2) {
    const TDisplayListItem& Before = Item(P - 2);
    if (Before.Kind == dkDot)
      --P;
    else if (IsPathPoint(Before.Kind) && PointOf(Before) == PointOf(Item(P - 1)))
      --P;
  }

  // Q is the item before the insertion point; its point is where the new line starts.
  TDisplayListItem& Q = Item(P - 1);
  switch (Q.Kind) {
  case dkMove:
  case dkFillEnd:
    // A zero-length line is dropped, and no source is noted for it.
    if (PointOf(Q) == End)
      return; // zero length
    break;
  case dkLine:
    if (PointOf(Q) == End)
      return;
    // A straight continuation with the same pen extends the previous line.
    if (P >= 2 && Q.Color == Color && Q.Value == Width && IsPathPoint(Item(P - 2).Kind) &&
        PointOnSegment(PointOf(Q), PointOf(Item(P - 2)), End)) {
      Q.X = X;
      Q.Y = Y;
      NoteSource(P - 1);
      return;
    }
    break;
  default:
    break;
  }
  InsertAt(P, Line);
}

void TDisplayList::Fill(int32_t Color) {
  auto Item = [this](int32_t I) -> const TDisplayListItem& { return FItems[static_cast<size_t>(I)]; };

  // 1. The path must end in a line; its end is the pen point P.
  int32_t E = FCount - 1;
  while (E >= 0 && Item(E).Kind == dkDot)
    --E;
  // With no final line there is no pen point to fill from, and nothing is recorded.
  if (E < 0 || Item(E).Kind != dkLine)
    return;
  const TPoint P = PointOf(Item(E));

  // 2. Pass over the last line and the lines before it that also run through P.
  int32_t C = E;
  int32_t I = E - 1;
  for (;; --I) {
    // Reaching the list's start or a non-line first means no earlier part of the path can close
    // the shape.
    if (I < 0)
      return;
    const uint8_t Kind = Item(I).Kind;
    if (Kind == dkDot)
      continue;
    if (Kind != dkLine)
      return;
    // Line C runs from item I's point to item C's, so this asks whether line C passes through P.
    const bool Through = PointOnSegment(P, PointOf(Item(I)), PointOf(Item(C)));
    C = I;
    if (!Through)
      break;
  }

  // 3. Walk on to the segment that passes through P again: the shape's start.
  int32_t Found = -1;
  for (I = I - 1; I >= 0; --I) {
    const uint8_t Kind = Item(I).Kind;
    if (Kind == dkDot)
      continue;
    // A shape reaching back over an earlier fill is not filled.
    if (Kind == dkFill)
      return;
    const bool Through = PointOnSegment(P, PointOf(Item(I)), PointOf(Item(C)));
    // The move or fill-end opening the path must lie on the line through P, or the path never
    // returns to P.
    if (Kind == dkMove || Kind == dkFillEnd) {
      if (!Through)
        return;
      Found = I;
      break;
    }
    if (Through) {
      Found = I;
      break;
    }
    C = I;
  }
  if (Found < 0)
    return;

  // 4. The fill goes just after the shape's start, under its outline; a
  // fill-end closes the path.
  const int32_t N = FCount;
  // One growth covers both insertions.
  Grow(2);
  // N, the count before both insertions, is the end index: with later items shifted by one, Paint
  // reads lines up to the one before the last, whose end P is the polygon's first point. In the
  // square example the polygon is (0,0), (4,0), (4,4), (0,4).
  InsertAt(Found + 1, {dkFill, P.X, P.Y, Color, N});
  InsertAt(FCount, {dkFillEnd, P.X, P.Y, 0, 0});
}

int32_t TDisplayList::PenPixels(int32_t Scale, int32_t Width) {
  // Example: Scale 20 and Width 3 give 60 div 10 = 6, so 13 pixels.
  return Saturate32(static_cast<int64_t>(Scale) * Width / 10 * 2 + 1);
}

int32_t TDisplayList::DotRadius(int32_t Scale, int32_t Size) {
  // Example: Scale 1 and Size 1 give 0, raised to 1.
  return std::max<int32_t>(1, Saturate32(static_cast<int64_t>(Scale) * Size / 2));
}

TRect TDisplayList::GetBounds(int32_t Scale) const {
  const TRect64 E = GetExtent(Scale);
  return {Saturate32(E.Left), Saturate32(E.Top), Saturate32(E.Right), Saturate32(E.Bottom)};
}

TRect64 TDisplayList::GetExtent(int32_t Scale) const {
  // Empty: Left > Right, whatever the coordinates of later items.
  int64_t Left = std::numeric_limits<int64_t>::max(), Top = Left;
  int64_t Right = std::numeric_limits<int64_t>::min(), Bottom = Right;
  auto Extend = [&](int64_t L, int64_t T, int64_t R, int64_t B) {
    Left = std::min(Left, L);
    Top = std::min(Top, T);
    Right = std::max(Right, R);
    Bottom = std::max(Bottom, B);
  };
  int64_t CX = 0, CY = 0;
  for (int32_t I = 0; I < FCount; ++I) {
    const TDisplayListItem& It = FItems[static_cast<size_t>(I)];
    // 64-bit products keep large coordinates times Scale from overflowing.
    const int64_t X = static_cast<int64_t>(It.X) * Scale;
    const int64_t Y = static_cast<int64_t>(It.Y) * Scale;
    switch (It.Kind) {
    case dkMove:
      break;
    case dkDot: {
      const int64_t R = DotRadius(Scale, It.Value);
      Extend(X - R, Y - R, X + R + 1, Y + R + 1);
      break;
    }
    case dkLine: {
      const int64_t H = PenPixels(Scale, It.Value);
      // Both ends of the segment get a margin of PenPixels each side, right and bottom exclusive;
      // the start is the point left by the previous move, dot or line.
      Extend(CX - H, CY - H, CX + H + 1, CY + H + 1);
      Extend(X - H, Y - H, X + H + 1, Y + H + 1);
      break;
    }
    default:
      continue; // fills leave the current point alone
    }
    CX = X;
    CY = Y;
  }
  return {Left, Top, Right, Bottom};
}

void TDisplayList::Paint(TCanvas& Canvas, int32_t OffsetX, int32_t OffsetY, int32_t Scale) const {
  auto Map = [&](int32_t V, int32_t Offset) {
    return Saturate32(static_cast<int64_t>(Offset) + static_cast<int64_t>(V) * Scale);
  };
  std::vector<TPoint> Polygon;
  for (int32_t I = 0; I < FCount; ++I) {
    const TDisplayListItem& It = FItems[static_cast<size_t>(I)];
    const int32_t PX = Map(It.X, OffsetX);
    const int32_t PY = Map(It.Y, OffsetY);
    switch (It.Kind) {
    case dkMove:
      Canvas.MoveTo(PX, PY);
      break;
    case dkDot: {
      // Earlier items and the caller may have left either style clear.
      Canvas.Pen.Style = psSolid;
      Canvas.Pen.Color = It.Color;
      Canvas.Brush.Style = bsSolid;
      Canvas.Brush.Color = It.Color;
      Canvas.Pen.Width = 0;
      const int32_t R = DotRadius(Scale, It.Value);
      Canvas.Ellipse({Saturate32(int64_t(PX) - R), Saturate32(int64_t(PY) - R),
                      Saturate32(int64_t(PX) + R + 1), Saturate32(int64_t(PY) + R + 1)});
      break;
    }
    case dkLine:
      Canvas.Pen.Color = It.Color;
      Canvas.Pen.Width = PenPixels(Scale, It.Value);
      Canvas.Pen.Style = psSolid;
      Canvas.LineTo(PX, PY);
      break;
    case dkFill: {
      // A fill whose end index is its own index paints nothing.
      if (It.Value == I)
        break;
      Polygon.clear();
      Polygon.push_back({PX, PY});
      // Clamped so the loop never reads the spare entries past FCount.
      const int32_t End = std::min(It.Value, FCount);
      for (int32_t J = I + 1; J < End; ++J) {
        const TDisplayListItem& V = FItems[static_cast<size_t>(J)];
        if (V.Kind == dkLine)
          Polygon.push_back({Map(V.X, OffsetX), Map(V.Y, OffsetY)});
      }
      // No outline here: the lines after the fill draw it on top.
      Canvas.Pen.Style = psClear;
      Canvas.Brush.Color = It.Color;
      Canvas.Brush.Style = bsSolid;
      Canvas.Polygon(Polygon);
      Canvas.Pen.Style = psSolid;
      break;
    }
    default:
      break;
    }
  }
}

} // namespace kreslio
