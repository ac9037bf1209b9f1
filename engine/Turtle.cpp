/*
 * Moves a turtle over an integer grid in eight directions, records its lines, moves, dots and
 * fills into a display list it only points at, and keeps a shared seeded random generator. The
 * turtle is steered either directly through Forward, TurnLeft, TurnRight and Erase, or by a
 * machine through the table GetExternals fills. Each table entry pairs a static trampoline with
 * this turtle, and the trampoline takes its argument from the machine's accumulator. When the list
 * records sources, the drawing entries first set the source: empty for direct steering, the
 * machine's current block for externals. The moving externals, Forward and Jump, halt the machine
 * once the list holds too many items.
 */
#include "engine/Turtle.h"

#include "engine/CallChain.h"
#include "engine/DisplayList.h"

namespace kreslio {

namespace {

// The unit step for each direction index 0..7, with the X change in DX and the Y change in DY. For
// example, direction 2 steps (+1, 0), and turning right by 1 adds 1 to the index.
constexpr int32_t DX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int32_t DY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// A single seed shared by every caller of Random in the process. RandSeed and SetRandSeed read and
// replace it, so a run can be repeated from a saved seed.
uint32_t Seed = 0;

// Positions wrap around like the 32-bit machine arithmetic they model,
// instead of overflowing on a program that walks very far.
int32_t WrapAdd(int32_t A, int64_t B) {
  // Both operands pass through unsigned 32-bit values, so the sum wraps modulo 2^32 with no signed
  // overflow. For example, A = 2147483647 and B = 1 give -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(A) + static_cast<uint32_t>(static_cast<uint64_t>(B)));
}

} // namespace

int32_t Random(int32_t N) {
  // Unsigned arithmetic, so the product wraps modulo 2^32 by definition.
  Seed = Seed * 134775813u + 1u;
  // Takes the high 32 bits of N times the new seed, which for a positive N lies in 0..N-1. For
  // example, N = 10 with seed 2^31 gives 5.
  return static_cast<int32_t>((static_cast<uint64_t>(static_cast<uint32_t>(N)) * Seed) >> 32);
}

uint32_t RandSeed() { return Seed; }
void SetRandSeed(uint32_t Value) { Seed = Value; }

int32_t RandomForKind(int32_t Kind) {
  switch (Kind) {
  case 1: // distance
    // Distances, dot sizes and pen widths fall in 1..10, angles in 0..7 and repeat counts in 1..8.
    return 1 + Random(10);
  case 2: // angle
    return Random(8);
  case 3: // any 24-bit colour
    return Random(16777216);
  case 4: // dot size
  case 5: // pen width
    return 1 + Random(10);
  case 6: // repeat count
    return 1 + Random(8);
  default:
    return 0;
  }
}

// The list must outlive the turtle. The turtle starts from DefaultTurtleState, with its direction
// masked like any other state.
TTurtle::TTurtle(TDisplayList& DisplayList) : FDisplayList(&DisplayList) { SetState(DefaultTurtleState); }

void TTurtle::SetState(const TTurtleState& S) {
  FX = S.X;
  FY = S.Y;
  // Masking keeps the direction in 0..7 so it always indexes DX and DY; for example, 9 becomes 1.
  FDirection = S.Direction & 7;
  FPenColor = S.PenColor;
  FPenWidth = S.PenWidth;
  FPenDown = S.PenDown;
}

TTurtleState TTurtle::State() const { return {FX, FY, FDirection, FPenColor, FPenWidth, FPenDown}; }

void TTurtle::Move(int32_t N, bool Draw) {
  // N is widened to 64 bits before the multiply, so N times a step of -1 cannot overflow before
  // WrapAdd folds the sum back to 32 bits.
  FX = WrapAdd(FX, static_cast<int64_t>(N) * DX[FDirection & 7]);
  FY = WrapAdd(FY, static_cast<int64_t>(N) * DY[FDirection & 7]);
  // Both paths leave the list's pen at the new position. A drawn segment uses the turtle's current
  // pen colour and width.
  if (Draw)
    FDisplayList->LineTo(FX, FY, FPenColor, FPenWidth);
  else
    FDisplayList->MoveTo(FX, FY);
}

// Direct steering draws with no block behind it.
void TTurtle::Forward(int32_t N) {
  // The empty source marks what follows as drawn with no block behind it.
  if (FDisplayList->RecordsSources())
    FDisplayList->SetSource({});
  Move(N, FPenDown != 0);
}
void TTurtle::TurnLeft(int32_t N) {
  // Unsigned arithmetic masked to three bits makes any count, negative or huge, a turn modulo 8.
  // For example, direction 0 turned left by 1 gives 7, and direction 7 turned right by 10 gives 1.
  FDirection = static_cast<int32_t>((static_cast<uint32_t>(FDirection) - static_cast<uint32_t>(N)) & 7u);
}
void TTurtle::TurnRight(int32_t N) {
  FDirection = static_cast<int32_t>((static_cast<uint32_t>(FDirection) + static_cast<uint32_t>(N)) & 7u);
}

void TTurtle::Erase() {
  if (FDisplayList->RecordsSources())
    FDisplayList->SetSource({});
  FDisplayList->Clear();
  // After the list is cleared, the turtle's position is written back into it only when the turtle
  // is away from the origin.
  if (FX != 0 || FY != 0)
    FDisplayList->MoveTo(FX, FY);
}

namespace {

// Recovers the turtle from the context pointer that GetExternals stores with each table entry.
TTurtle& Self(void* P) { return *static_cast<TTurtle*>(P); }

// The block behind what an external draws next, when the list keeps sources.
void NoteSource(TMachine& M, TDisplayList& List) {
  if (List.RecordsSources())
    List.SetSource(ExternalSource(M));
}

void LimitSize(TMachine& M, const TDisplayList& List) {
  // Checked after the move has been added, so the halt comes on the first step that takes the
  // count past the limit.
  if (List.Count() > MaxDisplayItems)
    M.Halt();
}

} // namespace

// The externals are members reached through small trampolines so that the
// table holds plain function pointers bound to this turtle.
struct TTurtleExternals {
  // Reads the parameter kind from the accumulator and replaces it with the random value.
  static void Random(void*, TMachine& M) { M.SetAcc(RandomForKind(M.Acc())); }
  static void Forward(void* P, TMachine& M) {
    NoteSource(M, *Self(P).FDisplayList);
    // The pen state decides whether a line is drawn, as in direct Forward; only the source
    // differs.
    Self(P).Move(M.Acc(), Self(P).FPenDown != 0);
    LimitSize(M, *Self(P).FDisplayList);
  }
  static void Left(void* P, TMachine& M) { Self(P).TurnLeft(M.Acc()); }
  static void Right(void* P, TMachine& M) { Self(P).TurnRight(M.Acc()); }
  static void Dot(void* P, TMachine& M) {
    TTurtle& T = Self(P);
    NoteSource(M, *T.FDisplayList);
    T.FDisplayList->AddDot(T.FX, T.FY, T.FPenColor, M.Acc());
  }
  static void Fill(void* P, TMachine& M) {
    NoteSource(M, *Self(P).FDisplayList);
    Self(P).FDisplayList->Fill(M.Acc());
  }
  static void PenUp(void* P, TMachine&) { Self(P).FPenDown = 0; }
  static void PenDown(void* P, TMachine&) { Self(P).FPenDown = 1; }
  static void PenColor(void* P, TMachine& M) { Self(P).FPenColor = M.Acc(); }
  static void PenWidth(void* P, TMachine& M) { Self(P).FPenWidth = M.Acc(); }
  static void Jump(void* P, TMachine& M) {
    NoteSource(M, *Self(P).FDisplayList);
    Self(P).Move(M.Acc(), false);
    LimitSize(M, *Self(P).FDisplayList);
  }
  static void Erase(void* P, TMachine& M) {
    TDisplayList& List = *Self(P).FDisplayList;
    List.Clear();
    // Here the source is set after clearing, whereas direct Erase sets it before.
    NoteSource(M, List);
    if (Self(P).FX != 0 || Self(P).FY != 0)
      List.MoveTo(Self(P).FX, Self(P).FY);
  }
};

void TTurtle::GetExternals(TMachineExternals& Table) {
  // Sizes the table to TurtleExternalCount before binding every slot to this turtle, so the turtle
  // must stay alive for as long as the machine can call through the table.
  Table.assign(TurtleExternalCount, {});
  Table[extRandom] = {&TTurtleExternals::Random, this};
  Table[extForward] = {&TTurtleExternals::Forward, this};
  Table[extLeft] = {&TTurtleExternals::Left, this};
  Table[extRight] = {&TTurtleExternals::Right, this};
  Table[extDot] = {&TTurtleExternals::Dot, this};
  Table[extFill] = {&TTurtleExternals::Fill, this};
  Table[extPenUp] = {&TTurtleExternals::PenUp, this};
  Table[extPenDown] = {&TTurtleExternals::PenDown, this};
  Table[extPenColor] = {&TTurtleExternals::PenColor, this};
  Table[extPenWidth] = {&TTurtleExternals::PenWidth, this};
  Table[extJump] = {&TTurtleExternals::Jump, this};
  Table[extErase] = {&TTurtleExternals::Erase, this};
}

} // namespace kreslio
