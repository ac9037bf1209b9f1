/*
 * Reduces a display list to a canonical picture and compares two such pictures. NormalizeDrawing
 * replays the items, puts each line segment on its reduced lattice line (direction, offset across,
 * residue, range of steps), sorts by line and keeps on each step only the segment painted last;
 * dots and fills keep the last one per place, fills after their paths are simplified and started
 * at a fixed point. CompareDrawings walks the sorted lines of both sides together and splits them
 * where they differ, while dots and fills go through set differences. ExplainDifference builds on
 * both to name a whole-picture move or one change of colour, width or dot size.
 */
#include "engine/DrawingCompare.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <queue>
#include <tuple>

namespace kreslio {

namespace {

// Rounds toward minus infinity: FloorDiv(-7, 2) is -4 where / gives -3, and FloorMod(-7, 2) is
// then 1.
int64_t FloorDiv(int64_t A, int64_t B) {
  const int64_t Q = A / B;
  return (A % B != 0 && ((A < 0) != (B < 0))) ? Q - 1 : Q;
}

int64_t FloorMod(int64_t A, int64_t B) { return A - FloorDiv(A, B) * B; }

// One drawn segment on its straight line, with its place in painting order.
struct TSegment {
  TLineRun Run; // From, To, Color and Width of this segment
  int32_t Order = 0;
};

// On one lattice line, From and To of both runs count steps along the same axis.
bool SameLine(const TLineRun& A, const TLineRun& B) {
  return A.DX == B.DX && A.DY == B.DY && A.Across == B.Across && A.Rest == B.Rest;
}

bool LineBefore(const TLineRun& A, const TLineRun& B) {
  return std::tie(A.DX, A.DY, A.Across, A.Rest) < std::tie(B.DX, B.DY, B.Across, B.Rest);
}

bool SamePen(const TLineRun& A, const TLineRun& B) { return A.Color == B.Color && A.Width == B.Width; }

// The segment from A to B on its line; false for a zero-length one.
bool SegmentOf(TPoint A, TPoint B, TColor Color, int32_t Width, TLineRun& Run) {
  int64_t DX = int64_t{B.X} - A.X;
  int64_t DY = int64_t{B.Y} - A.Y;
  if (DX == 0 && DY == 0)
    return false;
  // Example: A = (1, 1), B = (7, 4) reduces (6, 3) by 3 to direction (2, 1) in 3 steps; Across =
  // 2*1 - 1*1 = 1, Rest = 1 mod 2 = 1, From = 1 div 2 = 0, To = 3. RunLine maps steps 0 and 3 back
  // to (1, 1) and (7, 4).
  const int64_t Steps = std::gcd(DX, DY);
  DX /= Steps;
  DY /= Steps;
  // The direction is made unique, DX > 0 or vertical with DY > 0, swapping ends so a segment and
  // its reverse give the same run.
  if (DX < 0 || (DX == 0 && DY < 0)) {
    DX = -DX;
    DY = -DY;
    std::swap(A, B);
  }
  Run.DX = static_cast<int32_t>(DX);
  Run.DY = static_cast<int32_t>(DY);
  // Across is constant along the line and tells it apart from its parallels; floor division keeps
  // steps rising along the direction on both sides of the origin.
  Run.Across = DX * A.Y - DY * A.X;
  Run.Rest = static_cast<int32_t>(DX > 0 ? FloorMod(A.X, DX) : FloorMod(A.Y, DY));
  Run.From = DX > 0 ? FloorDiv(A.X, DX) : FloorDiv(A.Y, DY);
  Run.To = Run.From + Steps;
  Run.Color = Color;
  Run.Width = Width;
  return true;
}

// Appends Run to Out, joining it to the last run when they touch with one pen.
void AppendRun(std::vector<TLineRun>& Out, const TLineRun& Run) {
  if (!Out.empty()) {
    TLineRun& Last = Out.back();
    // The joined run keeps the earlier Order, so it sorts where its first part was painted.
    if (SameLine(Last, Run) && SamePen(Last, Run) && Last.To == Run.From) {
      Last.To = Run.To;
      Last.Order = std::min(Last.Order, Run.Order);
      return;
    }
  }
  Out.push_back(Run);
}

// The visible runs of the segments First .. Last-1 of one line, sorted by
// From: at each step the segment painted last shows.
void VisibleRuns(std::vector<TSegment>::iterator First, std::vector<TSegment>::iterator Last,
                 std::vector<TLineRun>& Out) {
  // Mostly nothing is drawn twice: segments that do not overlap are seen whole.
  bool Overlap = false;
  // With segments sorted by From, any overlap shows between neighbours: if i overlaps a later j,
  // the segment after i starts no later than j, so before i ends.
  for (auto I = First + 1; I != Last && !Overlap; ++I)
    Overlap = I->Run.From < (I - 1)->Run.To;
  if (!Overlap) {
    for (auto I = First; I != Last; ++I)
      AppendRun(Out, I->Run);
    return;
  }
  std::vector<int64_t> Points;
  Points.reserve(static_cast<size_t>(Last - First) * 2);
  for (auto I = First; I != Last; ++I) {
    Points.push_back(I->Run.From);
    Points.push_back(I->Run.To);
  }
  std::sort(Points.begin(), Points.end());
  Points.erase(std::unique(Points.begin(), Points.end()), Points.end());
  // The segments covering the current step, the latest painted on top.
  auto Later = [](const TSegment* A, const TSegment* B) { return A->Order < B->Order; };
  std::priority_queue<const TSegment*, std::vector<const TSegment*>, decltype(Later)> Active(Later);
  auto Next = First;
  // Sweeps the pieces between distinct ends; ended segments are popped only when on top, which
  // suffices since only the top is read.
  for (size_t K = 0; K + 1 < Points.size(); ++K) {
    const int64_t At = Points[K];
    while (Next != Last && Next->Run.From <= At)
      Active.push(&*Next++);
    while (!Active.empty() && Active.top()->Run.To <= At)
      Active.pop();
    if (Active.empty())
      continue;
    // Example: A, order 1, over steps 0..4 and B, order 2, over 2..6 give 0..2 from A, then 2..4
    // and 4..6 from B, which AppendRun joins into 2..6.
    TLineRun Piece = Active.top()->Run;
    Piece.From = At;
    Piece.To = Points[K + 1];
    AppendRun(Out, Piece);
  }
}

// Drops repeated points and points where the path goes straight on or turns
// back; false when nothing enclosed is left.
bool SimplifyPath(std::vector<TPoint>& Path) {
  // Zero cross product: C goes straight on from A through B, or turns straight back.
  auto Straight = [](TPoint A, TPoint B, TPoint C) {
    const int64_t Cross =
        (int64_t{B.X} - A.X) * (int64_t{C.Y} - B.Y) - (int64_t{B.Y} - A.Y) * (int64_t{C.X} - B.X);
    return Cross == 0;
  };
  std::vector<TPoint> S;
  S.reserve(Path.size());
  for (const TPoint P : Path) {
    if (!S.empty() && S.back() == P)
      continue;
    // Repeated pops collapse a back-and-forth spike as well as a straight run.
    while (S.size() >= 2 && Straight(S[S.size() - 2], S.back(), P))
      S.pop_back();
    S.push_back(P);
  }
  // The path is closed: look across its ends too.
  size_t Front = 0;
  // Front counts points dropped from the start without erasing them.
  for (bool Changed = true; Changed && S.size() - Front >= 3;) {
    Changed = false;
    // Example: (0,0), (4,0), (4,4), (0,4), (0,0) loses its repeated last point and keeps four.
    if (S.back() == S[Front] || Straight(S[S.size() - 2], S.back(), S[Front])) {
      S.pop_back();
      Changed = true;
    } else if (Straight(S.back(), S[Front], S[Front + 1])) {
      ++Front;
      Changed = true;
    }
  }
  if (S.size() - Front < 3)
    return false;
  Path.assign(S.begin() + static_cast<std::ptrdiff_t>(Front), S.end());
  return true;
}

bool PointBefore(TPoint A, TPoint B) { return std::tie(A.X, A.Y) < std::tie(B.X, B.Y); }

// Starts the path at its least point, in the direction with the smaller sequence.
void CanonicalPath(std::vector<TPoint>& Path) {
  // Path must not be empty; it is only called on simplified paths of three or more points.
  const size_t N = Path.size();
  TPoint Least = Path[0];
  for (const TPoint P : Path)
    if (PointBefore(P, Least))
      Least = P;
  std::vector<TPoint> Best, Candidate(N);
  // Each occurrence of the least point is tried both ways, so one polygon gives one sequence
  // whatever its start and winding.
  for (size_t Start = 0; Start < N; ++Start) {
    if (!(Path[Start] == Least))
      continue;
    for (int Direction : {1, -1}) {
      for (size_t K = 0; K < N; ++K)
        Candidate[K] = Path[Direction > 0 ? (Start + K) % N : (Start + N - K) % N];
      if (Best.empty() || std::lexicographical_compare(Candidate.begin(), Candidate.end(), Best.begin(),
                                                       Best.end(), PointBefore))
        Best = Candidate;
    }
  }
  Path = std::move(Best);
}

// Ignores colour; FillOrder adds colour as the tiebreak needed by the set differences.
bool FillBefore(const TDrawnFill& A, const TDrawnFill& B) {
  if (A.Path.size() != B.Path.size())
    return A.Path.size() < B.Path.size();
  return std::lexicographical_compare(A.Path.begin(), A.Path.end(), B.Path.begin(), B.Path.end(),
                                      PointBefore);
}

bool FillOrder(const TDrawnFill& A, const TDrawnFill& B) {
  if (FillBefore(A, B))
    return true;
  if (FillBefore(B, A))
    return false;
  return A.Color < B.Color;
}

// The runs of one side, with nothing where it draws nothing.
struct TRunCursor {
  const std::vector<TLineRun>& Runs;
  size_t Index = 0;
  // The run covering step At, or null; runs behind At are passed over.
  const TLineRun* At(int64_t Step, size_t End) {
    // Index only moves forward, so Step must not go down between calls.
    while (Index < End && Runs[Index].To <= Step)
      ++Index;
    return Index < End && Runs[Index].From <= Step ? &Runs[Index] : nullptr;
  }
};

// The steps of one line where the two sides differ: the model's pen goes to
// Missing, the drawing's to Extra.
void CompareLine(const std::vector<TLineRun>& Drawing, size_t D0, size_t D1,
                 const std::vector<TLineRun>& Model, size_t M0, size_t M1, std::vector<TLineRun>& Missing,
                 std::vector<TLineRun>& Extra) {
  // Both sides are cut at every run end, so each piece is wholly covered or wholly empty on each
  // side.
  std::vector<int64_t> Points;
  Points.reserve((D1 - D0 + M1 - M0) * 2);
  for (size_t I = D0; I < D1; ++I) {
    Points.push_back(Drawing[I].From);
    Points.push_back(Drawing[I].To);
  }
  for (size_t I = M0; I < M1; ++I) {
    Points.push_back(Model[I].From);
    Points.push_back(Model[I].To);
  }
  std::sort(Points.begin(), Points.end());
  Points.erase(std::unique(Points.begin(), Points.end()), Points.end());
  TRunCursor D{Drawing, D0}, M{Model, M0};
  for (size_t K = 0; K + 1 < Points.size(); ++K) {
    const TLineRun* A = D.At(Points[K], D1);
    const TLineRun* B = M.At(Points[K], M1);
    // Example: model red over 0..4, drawing blue over 2..4: 0..2 goes to Missing; on 2..4 the pens
    // differ, so red joins Missing as 0..4 and blue goes to Extra.
    if (A && B && SamePen(*A, *B))
      continue;
    for (auto [Run, Out] : {std::pair{B, &Missing}, std::pair{A, &Extra}}) {
      if (!Run)
        continue;
      TLineRun Piece = *Run;
      Piece.From = Points[K];
      Piece.To = Points[K + 1];
      AppendRun(*Out, Piece);
    }
  }
}

// End of the runs on the same line as Runs[Start].
size_t LineEnd(const std::vector<TLineRun>& Runs, size_t Start) {
  size_t End = Start + 1;
  while (End < Runs.size() && SameLine(Runs[End], Runs[Start]))
    ++End;
  return End;
}

} // namespace

TDrawnLine RunLine(const TLineRun& Run) {
  // Inverts SegmentOf: X from step and residue, Y from Across + DY * X = DX * Y, exact for points
  // of the line.
  auto Point = [&Run](int64_t Step) {
    if (Run.DX > 0) {
      const int64_t X = Step * Run.DX + Run.Rest;
      return TPoint{static_cast<int32_t>(X), static_cast<int32_t>((Run.Across + Run.DY * X) / Run.DX)};
    }
    // A vertical run has DY = 1, so X is -Across and Y counts steps.
    return TPoint{static_cast<int32_t>(-Run.Across / Run.DY), static_cast<int32_t>(Step * Run.DY + Run.Rest)};
  };
  return {Point(Run.From), Point(Run.To), Run.Color, Run.Width, Run.Order};
}

TNormalDrawing NormalizeDrawing(const TDisplayList& List) {
  TNormalDrawing Result;
  std::vector<TSegment> Segments;
  struct TOrderedDot {
    TDrawnDot Dot;
    int32_t Order;
  };
  std::vector<TOrderedDot> Dots;
  struct TOrderedFill {
    TDrawnFill Fill;
    int32_t Order;
  };
  std::vector<TOrderedFill> Fills;

  TPoint Pen{0, 0};
  const int32_t Count = List.Count();
  // Follows the pen as Paint does: lines start at the last move, fill-end or line end.
  for (int32_t I = 0; I < Count; ++I) {
    const TDisplayListItem& It = List[I];
    switch (It.Kind) {
    case dkMove:
    case dkFillEnd:
      Pen = {It.X, It.Y};
      break;
    case dkLine: {
      TSegment S;
      if (SegmentOf(Pen, {It.X, It.Y}, It.Color, It.Value, S.Run)) {
        S.Order = I;
        S.Run.Order = I;
        Segments.push_back(S);
      }
      Pen = {It.X, It.Y};
      break;
    }
    case dkDot:
      Dots.push_back({{It.X, It.Y, It.Value, It.Color, I}, I});
      break;
    case dkFill: {
      // A fill ending at its own index paints nothing, as in Paint.
      if (It.Value == I)
        break;
      // The polygon as painted: the fill's point, then every line's end
      // up to the fill's end index.
      TDrawnFill F;
      F.Color = It.Color;
      // Told after its outline, as the program drew it: the fill stands
      // before the outline in the list but was asked for after it.
      F.Order = It.Value;
      F.Path.push_back({It.X, It.Y});
      const int32_t End = std::min(It.Value, Count);
      for (int32_t J = I + 1; J < End; ++J)
        if (List[J].Kind == dkLine)
          F.Path.push_back({List[J].X, List[J].Y});
      // Fills with nothing enclosed are dropped; the rest get a fixed start so equal polygons
      // compare equal.
      if (SimplifyPath(F.Path)) {
        CanonicalPath(F.Path);
        Fills.push_back({std::move(F), I});
      }
      break;
    }
    default:
      break;
    }
  }

  // Sorted by line, then start, through a small key: the segments themselves
  // are large to move around.
  struct TSortKey {
    uint64_t Direction;
    int64_t Across;
    int64_t From;
    int32_t Rest;
    int32_t Index;
  };
  std::vector<TSortKey> Keys(Segments.size());
  for (size_t I = 0; I < Segments.size(); ++I) {
    const TLineRun& R = Segments[I].Run;
    // DX, never negative here, fills the high half; DY with its sign bit flipped fills the low
    // half so unsigned order follows signed order: DY = -1, 0, 1 give 0x7FFFFFFF, 0x80000000,
    // 0x80000001.
    Keys[I] = {(static_cast<uint64_t>(static_cast<uint32_t>(R.DX)) << 32) |
                   (static_cast<uint32_t>(R.DY) ^ 0x80000000u),
               R.Across, R.From, R.Rest, static_cast<int32_t>(I)};
  }
  // The order of RunBefore, which the merge in CompareDrawings relies on; ties come in no fixed
  // order, which VisibleRuns settles by Order.
  std::sort(Keys.begin(), Keys.end(), [](const TSortKey& A, const TSortKey& B) {
    if (A.Direction != B.Direction)
      return A.Direction < B.Direction;
    if (A.Across != B.Across)
      return A.Across < B.Across;
    if (A.Rest != B.Rest)
      return A.Rest < B.Rest;
    return A.From < B.From;
  });
  std::vector<TSegment> Sorted(Segments.size());
  for (size_t I = 0; I < Keys.size(); ++I)
    Sorted[I] = Segments[static_cast<size_t>(Keys[I].Index)];
  Result.Lines.reserve(Sorted.size());
  // Each line's segments are already sorted by From, as VisibleRuns needs.
  for (auto I = Sorted.begin(); I != Sorted.end();) {
    auto J = I + 1;
    while (J != Sorted.end() && SameLine(J->Run, I->Run))
      ++J;
    VisibleRuns(I, J, Result.Lines);
    I = J;
  }

  // The last dot at a place and size, and the last fill of a path, show.
  std::sort(Dots.begin(), Dots.end(), [](const TOrderedDot& A, const TOrderedDot& B) {
    return std::tie(A.Dot.X, A.Dot.Y, A.Dot.Size, A.Order) < std::tie(B.Dot.X, B.Dot.Y, B.Dot.Size, B.Order);
  });
  // The last of each (X, Y, Size) group was painted last; dots of different size at one place all
  // stay.
  for (size_t I = 0; I < Dots.size(); ++I) {
    const TDrawnDot& D = Dots[I].Dot;
    if (I + 1 < Dots.size() && Dots[I + 1].Dot.X == D.X && Dots[I + 1].Dot.Y == D.Y &&
        Dots[I + 1].Dot.Size == D.Size)
      continue;
    Result.Dots.push_back(D);
  }
  std::sort(Fills.begin(), Fills.end(), [](const TOrderedFill& A, const TOrderedFill& B) {
    if (FillBefore(A.Fill, B.Fill))
      return true;
    if (FillBefore(B.Fill, A.Fill))
      return false;
    return A.Order < B.Order;
  });
  // Paths are compared without colour, so of several fills of one polygon only the last painted
  // stays.
  for (size_t I = 0; I < Fills.size(); ++I) {
    if (I + 1 < Fills.size() && Fills[I + 1].Fill.Path == Fills[I].Fill.Path)
      continue;
    Result.Fills.push_back(std::move(Fills[I].Fill));
  }
  return Result;
}

TDrawingDifference CompareDrawings(const TNormalDrawing& Drawing, const TNormalDrawing& Model) {
  TDrawingDifference R;
  if (Drawing.Lines != Model.Lines) {
    std::vector<TLineRun> Missing, Extra;
    const std::vector<TLineRun>& D = Drawing.Lines;
    const std::vector<TLineRun>& M = Model.Lines;
    size_t I = 0, J = 0;
    while (I < D.size() || J < M.size()) {
      // A line on both sides is compared range to range; a line on one side only meets an empty
      // range, so it is all Missing or all Extra.
      const bool TakeD = J == M.size() || (I < D.size() && !LineBefore(M[J], D[I]));
      const bool TakeM = I == D.size() || (J < M.size() && !LineBefore(D[I], M[J]));
      const size_t DEnd = TakeD ? LineEnd(D, I) : I;
      const size_t MEnd = TakeM ? LineEnd(M, J) : J;
      CompareLine(D, I, DEnd, M, J, MEnd, Missing, Extra);
      I = DEnd;
      J = MEnd;
    }
    for (const TLineRun& Run : Missing)
      R.MissingLines.push_back(RunLine(Run));
    for (const TLineRun& Run : Extra)
      R.ExtraLines.push_back(RunLine(Run));
  }
  std::set_difference(Model.Dots.begin(), Model.Dots.end(), Drawing.Dots.begin(), Drawing.Dots.end(),
                      std::back_inserter(R.MissingDots));
  std::set_difference(Drawing.Dots.begin(), Drawing.Dots.end(), Model.Dots.begin(), Model.Dots.end(),
                      std::back_inserter(R.ExtraDots));
  // No two kept fills share a path, so the FillBefore order NormalizeDrawing leaves agrees with
  // FillOrder.
  std::set_difference(Model.Fills.begin(), Model.Fills.end(), Drawing.Fills.begin(), Drawing.Fills.end(),
                      std::back_inserter(R.MissingFills), FillOrder);
  std::set_difference(Drawing.Fills.begin(), Drawing.Fills.end(), Model.Fills.begin(), Model.Fills.end(),
                      std::back_inserter(R.ExtraFills), FillOrder);
  return R;
}

namespace {

int32_t Wrapped(int32_t A, int32_t B) {
  // Unsigned addition wraps in two's complement without signed overflow.
  return static_cast<int32_t>(static_cast<uint32_t>(A) + static_cast<uint32_t>(B));
}

bool RunBefore(const TLineRun& A, const TLineRun& B) {
  return std::tie(A.DX, A.DY, A.Across, A.Rest, A.From) < std::tie(B.DX, B.DY, B.Across, B.Rest, B.From);
}

// Lines that do not overlap as runs, sorted and joined where they touch with one pen.
std::vector<TLineRun> RunsOf(const std::vector<TDrawnLine>& Lines) {
  std::vector<TLineRun> Runs;
  for (const TDrawnLine& L : Lines) {
    TLineRun Run;
    if (SegmentOf(L.A, L.B, L.Color, L.Width, Run))
      Runs.push_back(Run);
  }
  // Touching runs of a line end up adjacent for AppendRun, so lines split at different steps
  // compare equal.
  std::sort(Runs.begin(), Runs.end(), RunBefore);
  std::vector<TLineRun> Joined;
  for (const TLineRun& Run : Runs)
    AppendRun(Joined, Run);
  return Joined;
}

// The least x and the least y of every point of a drawing that is not empty.
TPoint LeastCorner(const TNormalDrawing& D) {
  // Both stay INT32_MAX on an empty drawing, which ExplainDifference rules out first.
  TPoint Least{INT32_MAX, INT32_MAX};
  auto Take = [&Least](TPoint P) {
    Least.X = std::min(Least.X, P.X);
    Least.Y = std::min(Least.Y, P.Y);
  };
  for (const TLineRun& Run : D.Lines) {
    const TDrawnLine L = RunLine(Run);
    Take(L.A);
    Take(L.B);
  }
  for (const TDrawnDot& Dot : D.Dots)
    Take({Dot.X, Dot.Y});
  for (const TDrawnFill& F : D.Fills)
    for (const TPoint P : F.Path)
      Take(P);
  return Least;
}

// The one value Get gives for every item, when there are items and they agree.
template <class T, class F> std::optional<int32_t> OneValue(const std::vector<T>& Items, F Get) {
  if (Items.empty())
    return std::nullopt;
  const int32_t Value = Get(Items.front());
  for (const T& Item : Items)
    if (Get(Item) != Value)
      return std::nullopt;
  return Value;
}

} // namespace

std::vector<TDifferencePiece> PiecesInDrawingOrder(const TDrawingDifference& D) {
  std::vector<TDifferencePiece> Pieces;
  Pieces.reserve(D.MissingCount() + D.ExtraCount());
  // Missing pieces first, then extra; within each, the stable sort keeps lines before dots before
  // fills on equal Order.
  for (const bool Missing : {true, false}) {
    const auto& Lines = Missing ? D.MissingLines : D.ExtraLines;
    const auto& Dots = Missing ? D.MissingDots : D.ExtraDots;
    const auto& Fills = Missing ? D.MissingFills : D.ExtraFills;
    const size_t First = Pieces.size();
    for (size_t I = 0; I < Lines.size(); ++I)
      Pieces.push_back({dpLine, Missing, I});
    for (size_t I = 0; I < Dots.size(); ++I)
      Pieces.push_back({dpDot, Missing, I});
    for (size_t I = 0; I < Fills.size(); ++I)
      Pieces.push_back({dpFill, Missing, I});
    auto OrderOf = [&](const TDifferencePiece& P) {
      return P.Kind == dpLine  ? Lines[P.Index].Order
             : P.Kind == dpDot ? Dots[P.Index].Order
                               : Fills[P.Index].Order;
    };
    // Stable: the pieces of one run keep their place along the line.
    std::stable_sort(
        Pieces.begin() + static_cast<std::ptrdiff_t>(First), Pieces.end(),
        [&](const TDifferencePiece& A, const TDifferencePiece& B) { return OrderOf(A) < OrderOf(B); });
  }
  return Pieces;
}

TNormalDrawing MovedDrawing(const TNormalDrawing& Model, int32_t DX, int32_t DY) {
  TNormalDrawing R;
  auto Move = [DX, DY](TPoint P) { return TPoint{Wrapped(P.X, DX), Wrapped(P.Y, DY)}; };
  R.Lines.reserve(Model.Lines.size());
  // Rebuilt from end points, since a shift changes Across, Rest and From.
  for (const TLineRun& Run : Model.Lines) {
    const TDrawnLine L = RunLine(Run);
    TLineRun Moved;
    if (SegmentOf(Move(L.A), Move(L.B), Run.Color, Run.Width, Moved)) {
      Moved.Order = Run.Order;
      R.Lines.push_back(Moved);
    }
  }
  // The lines' order by their offset across may change; points keep theirs.
  std::sort(R.Lines.begin(), R.Lines.end(), RunBefore);
  R.Dots = Model.Dots;
  for (TDrawnDot& Dot : R.Dots) {
    Dot.X = Wrapped(Dot.X, DX);
    Dot.Y = Wrapped(Dot.Y, DY);
  }
  R.Fills = Model.Fills;
  for (TDrawnFill& F : R.Fills)
    for (TPoint& P : F.Path)
      P = Move(P);
  return R;
}

std::optional<TDrawingChange> ExplainDifference(const TNormalDrawing& Drawing, const TNormalDrawing& Model) {
  if (DrawsNothing(Drawing) || DrawsNothing(Model) || Drawing == Model)
    return std::nullopt;
  TDrawingChange C;
  // Example: least corners (5, 3) in the drawing and (2, 3) in the model give a move of (3, 0),
  // applied to the model before comparing.
  const TPoint A = LeastCorner(Drawing), B = LeastCorner(Model);
  const int64_t MovedX = int64_t{A.X} - B.X, MovedY = int64_t{A.Y} - B.Y;
  // A shift outside int32_t cannot be applied, so nothing is explained.
  if (MovedX < INT32_MIN || MovedX > INT32_MAX || MovedY < INT32_MIN || MovedY > INT32_MAX)
    return std::nullopt;
  C.MovedX = static_cast<int32_t>(MovedX);
  C.MovedY = static_cast<int32_t>(MovedY);
  const TDrawingDifference D = CompareDrawings(
      Drawing, C.MovedX != 0 || C.MovedY != 0 ? MovedDrawing(Model, C.MovedX, C.MovedY) : Model);
  // A move alone explains everything; only MovedX and MovedY are set.
  if (D.Solved())
    return C;

  // One pen colour, pen width or dot size in place of another.
  std::vector<TColor> MissingColors, ExtraColors;
  for (const bool Missing : {true, false}) {
    std::vector<TColor>& Colors = Missing ? MissingColors : ExtraColors;
    for (const TDrawnLine& L : Missing ? D.MissingLines : D.ExtraLines)
      Colors.push_back(L.Color);
    for (const TDrawnDot& Dot : Missing ? D.MissingDots : D.ExtraDots)
      Colors.push_back(Dot.Color);
    for (const TDrawnFill& F : Missing ? D.MissingFills : D.ExtraFills)
      Colors.push_back(F.Color);
  }
  const auto Same = [](TColor Color) { return Color; };
  const auto ModelColor = OneValue(MissingColors, Same), DrawnColor = OneValue(ExtraColors, Same);
  // Counts only when each side has one value and they differ, e.g. missing lines all width 2
  // against extra lines all width 3.
  C.Recoloured = ModelColor && DrawnColor && *ModelColor != *DrawnColor;
  const auto WidthOf = [](const TDrawnLine& L) { return L.Width; };
  const auto ModelWidth = OneValue(D.MissingLines, WidthOf), DrawnWidth = OneValue(D.ExtraLines, WidthOf);
  C.Rewidened = ModelWidth && DrawnWidth && *ModelWidth != *DrawnWidth;
  const auto SizeOf = [](const TDrawnDot& Dot) { return Dot.Size; };
  const auto ModelSize = OneValue(D.MissingDots, SizeOf), DrawnSize = OneValue(D.ExtraDots, SizeOf);
  C.Resized = ModelSize && DrawnSize && *ModelSize != *DrawnSize;
  if (!C.Recoloured && !C.Rewidened && !C.Resized)
    return std::nullopt;
  if (C.Recoloured) {
    C.ModelColor = *ModelColor;
    C.DrawnColor = *DrawnColor;
  }
  if (C.Rewidened) {
    C.ModelWidth = *ModelWidth;
    C.DrawnWidth = *DrawnWidth;
  }
  if (C.Resized) {
    C.ModelSize = *ModelSize;
    C.DrawnSize = *DrawnSize;
  }

  // The missing pieces changed so must be exactly the extra ones.
  std::vector<TDrawnLine> Lines = D.MissingLines;
  // Applying the changes found to the missing pieces must give exactly the extra ones; otherwise
  // something else changed and nothing is explained.
  for (TDrawnLine& L : Lines) {
    if (C.Recoloured)
      L.Color = C.DrawnColor;
    if (C.Rewidened)
      L.Width = C.DrawnWidth;
  }
  if (RunsOf(Lines) != RunsOf(D.ExtraLines))
    return std::nullopt;
  std::vector<TDrawnDot> Dots = D.MissingDots;
  for (TDrawnDot& Dot : Dots) {
    if (C.Recoloured)
      Dot.Color = C.DrawnColor;
    if (C.Resized)
      Dot.Size = C.DrawnSize;
  }
  std::vector<TDrawnDot> ExtraDots = D.ExtraDots;
  // Both sorted with one comparison, so equal sets compare equal whatever order the difference
  // left them in.
  std::sort(Dots.begin(), Dots.end());
  std::sort(ExtraDots.begin(), ExtraDots.end());
  if (Dots != ExtraDots)
    return std::nullopt;
  std::vector<TDrawnFill> Fills = D.MissingFills;
  for (TDrawnFill& F : Fills)
    if (C.Recoloured)
      F.Color = C.DrawnColor;
  std::vector<TDrawnFill> ExtraFills = D.ExtraFills;
  std::sort(Fills.begin(), Fills.end(), FillOrder);
  std::sort(ExtraFills.begin(), ExtraFills.end(), FillOrder);
  if (Fills != ExtraFills)
    return std::nullopt;
  return C;
}

} // namespace kreslio
