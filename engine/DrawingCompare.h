#pragma once

// Comparing two drawings by what they show, not by how they were drawn.
//
// A display list is reduced to its visible pieces:
// - Lines become runs of unit grid steps along one straight line, undirected,
//   each step with the pen colour and width it is painted with. Where steps
//   are drawn more than once, the one painted last (the latest in the list)
//   is the one seen, so a line drawn twice is one line and a line drawn over
//   in another colour shows that colour. Neighbouring steps of the same pen
//   on one straight line form one run, so how a line was split into forward
//   moves, and in which direction it was drawn, does not matter.
// - Dots are a position, a size and a colour; a dot drawn again at the same
//   position and size shows the colour of the last one.
// - Fills are a colour and the closed path they fill. The path is taken
//   without repeated points and points where it goes straight on or turns
//   back, and starts at its least point (by x, then y) in the direction that
//   gives the smaller sequence; so the same polygon filled after drawing it
//   from another corner, or the other way round, is the same fill. A path
//   that encloses nothing is no fill. A path filled again shows the colour
//   of the last fill.
// Two drawings are equal when these sets are equal; the order in which the
// pieces were drawn does not count. Moves, the turtle and waits are not part
// of the drawing. Each piece keeps the display-list index that drew it (for
// a line, the earliest of its steps) in Order, which is not part of its
// identity: it only lets differences be told in drawing order.

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/DisplayList.h"
#include "util/Types.h"

namespace kreslio {

// Steps From .. To-1 along a straight line of direction (DX, DY), reduced
// (no common factor) with DX > 0, or DX = 0 and DY > 0. The line holds the
// grid points with DX * Y - DY * X = Across and X mod DX = Rest (Y mod DY
// when DX = 0); step t starts at the point whose X div DX (Y div DY) is t.
struct TLineRun {
  int32_t DX = 1;
  int32_t DY = 0;
  int64_t Across = 0;
  int32_t Rest = 0;
  int64_t From = 0;
  int64_t To = 0;
  TColor Color = 0;
  int32_t Width = 0;
  int32_t Order = 0;
  friend bool operator==(const TLineRun& A, const TLineRun& B) {
    return std::tie(A.DX, A.DY, A.Across, A.Rest, A.From, A.To, A.Color, A.Width) ==
           std::tie(B.DX, B.DY, B.Across, B.Rest, B.From, B.To, B.Color, B.Width);
  }
};

struct TDrawnLine {
  TPoint A;
  TPoint B;
  TColor Color = 0;
  int32_t Width = 0;
  int32_t Order = 0;
  friend bool operator==(const TDrawnLine& L, const TDrawnLine& R) {
    return L.A == R.A && L.B == R.B && L.Color == R.Color && L.Width == R.Width;
  }
};

struct TDrawnDot {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Size = 0;
  TColor Color = 0;
  int32_t Order = 0;
  friend auto operator<=>(const TDrawnDot& A, const TDrawnDot& B) {
    return std::tie(A.X, A.Y, A.Size, A.Color) <=> std::tie(B.X, B.Y, B.Size, B.Color);
  }
  friend bool operator==(const TDrawnDot& A, const TDrawnDot& B) { return (A <=> B) == 0; }
};

struct TDrawnFill {
  std::vector<TPoint> Path;
  TColor Color = 0;
  int32_t Order = 0;
  friend bool operator==(const TDrawnFill& A, const TDrawnFill& B) {
    return A.Path == B.Path && A.Color == B.Color;
  }
};

// The visible pieces of a drawing, each list sorted and without repeats.
struct TNormalDrawing {
  std::vector<TLineRun> Lines;
  std::vector<TDrawnDot> Dots;
  std::vector<TDrawnFill> Fills;
  friend bool operator==(const TNormalDrawing&, const TNormalDrawing&) = default;
};

// What a drawing lacks (Missing) and has besides (Extra) compared with a model.
struct TDrawingDifference {
  std::vector<TDrawnLine> MissingLines;
  std::vector<TDrawnLine> ExtraLines;
  std::vector<TDrawnDot> MissingDots;
  std::vector<TDrawnDot> ExtraDots;
  std::vector<TDrawnFill> MissingFills;
  std::vector<TDrawnFill> ExtraFills;
  bool Solved() const {
    return MissingLines.empty() && ExtraLines.empty() && MissingDots.empty() && ExtraDots.empty() &&
           MissingFills.empty() && ExtraFills.empty();
  }
  size_t MissingCount() const { return MissingLines.size() + MissingDots.size() + MissingFills.size(); }
  size_t ExtraCount() const { return ExtraLines.size() + ExtraDots.size() + ExtraFills.size(); }
};

enum TPieceKind : uint8_t { dpLine, dpDot, dpFill };

// One piece of a difference: Index into the Missing or Extra list of Kind.
struct TDifferencePiece {
  TPieceKind Kind = dpLine;
  bool Missing = true;
  size_t Index = 0;
};

// The missing pieces in the order the model drew them, then the extra pieces
// in the order the drawing drew them.
std::vector<TDifferencePiece> PiecesInDrawingOrder(const TDrawingDifference& Difference);

// A drawing that is the model moved as a whole, or drawn with one pen
// colour, pen width or dot size in place of another where they differ.
struct TDrawingChange {
  int32_t MovedX = 0; // grid steps, y growing downward
  int32_t MovedY = 0;
  bool Recoloured = false;
  TColor ModelColor = 0;
  TColor DrawnColor = 0;
  bool Rewidened = false;
  int32_t ModelWidth = 0;
  int32_t DrawnWidth = 0;
  bool Resized = false;
  int32_t ModelSize = 0;
  int32_t DrawnSize = 0;
};

// What single change turns Model into Drawing, when one explains every
// difference; nothing when the drawings are equal, either is empty, or the
// difference is more than such a change.
std::optional<TDrawingChange> ExplainDifference(const TNormalDrawing& Drawing, const TNormalDrawing& Model);

// Model moved by (DX, DY) grid steps.
TNormalDrawing MovedDrawing(const TNormalDrawing& Model, int32_t DX, int32_t DY);

// True when the drawing shows nothing.
inline bool DrawsNothing(const TNormalDrawing& D) {
  return D.Lines.empty() && D.Dots.empty() && D.Fills.empty();
}

TNormalDrawing NormalizeDrawing(const TDisplayList& List);

// Line pieces are the longest straight runs of one pen in which the two
// drawings differ, lines going from the lesser end point to the greater.
TDrawingDifference CompareDrawings(const TNormalDrawing& Drawing, const TNormalDrawing& Model);

// The end points of a run, the lesser (by x, then y) first.
TDrawnLine RunLine(const TLineRun& Run);

} // namespace kreslio
