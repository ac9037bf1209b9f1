// Comparing a child's drawing with the model: the child's display list is
// reduced to its visible pieces and compared with the model's, reduced once.

#include <benchmark/benchmark.h>

#include "engine/DisplayList.h"
#include "engine/DrawingCompare.h"
#include "engine/Turtle.h"

using namespace kreslio;

namespace {

// 10,000 items on a 29 x 21 grid around the origin: a walk with pens 1 and 3
// and a filled square now and then. Another Seed gives another walk; Changed
// gives the same walk with every hundredth line in another colour.
TDisplayList BusyDrawing(uint32_t Seed, bool Changed) {
  TDisplayList L;
  TTurtle T(L);
  auto Next = [&Seed](uint32_t N) {
    Seed = Seed * 1664525u + 1013904223u;
    return static_cast<int32_t>((static_cast<uint64_t>(Seed) * N) >> 32);
  };
  int32_t Lines = 0;
  while (L.Count() < 10000) {
    const int32_t Color = Next(0xFFFFFF);
    T.SetState({T.X(), T.Y(), T.Direction(), Changed && ++Lines % 100 == 0 ? Color ^ 1 : Color,
                Next(2) == 0 ? 1 : 3, 1});
    if (L.Count() % 500 < 2) {
      for (int I = 0; I < 4; ++I) {
        T.Forward(2);
        T.TurnRight(2);
      }
      L.Fill(Next(0xFFFFFF));
    }
    T.TurnRight(Next(8));
    T.Forward(1 + Next(3));
    if (T.X() < -14 || T.X() > 14 || T.Y() < -10 || T.Y() > 10)
      T.SetState({0, 0, T.Direction(), T.PenColor(), T.PenWidth(), 1}), L.MoveTo(0, 0);
  }
  return L;
}

void Compare(benchmark::State& State, const TDisplayList& Child, const TDisplayList& ModelList) {
  const TNormalDrawing Model = NormalizeDrawing(ModelList);
  size_t Differences = 0;
  for (auto _ : State) {
    const TDrawingDifference D = CompareDrawings(NormalizeDrawing(Child), Model);
    Differences = D.MissingLines.size() + D.ExtraLines.size() + D.MissingFills.size() + D.ExtraFills.size();
    benchmark::DoNotOptimize(Differences);
  }
  State.counters["items"] = Child.Count();
  State.counters["differences"] = static_cast<double>(Differences);
}

} // namespace

// The same drawing: solved.
static void BM_CompareEqualTenThousandItems(benchmark::State& State) {
  const TDisplayList L = BusyDrawing(7, false);
  Compare(State, L, L);
}
BENCHMARK(BM_CompareEqualTenThousandItems)->Unit(benchmark::kMillisecond);

// Nearly the same: a hundred lines in another colour.
static void BM_CompareNearlyEqualTenThousandItems(benchmark::State& State) {
  Compare(State, BusyDrawing(7, true), BusyDrawing(7, false));
}
BENCHMARK(BM_CompareNearlyEqualTenThousandItems)->Unit(benchmark::kMillisecond);

// Two unrelated drawings: almost everything differs.
static void BM_CompareUnrelatedTenThousandItems(benchmark::State& State) {
  Compare(State, BusyDrawing(7, false), BusyDrawing(8, false));
}
BENCHMARK(BM_CompareUnrelatedTenThousandItems)->Unit(benchmark::kMillisecond);

// Reducing both drawings, as the command line does once per check.
static void BM_ReduceAndCompareTenThousandItems(benchmark::State& State) {
  const TDisplayList A = BusyDrawing(7, true), B = BusyDrawing(7, false);
  for (auto _ : State)
    benchmark::DoNotOptimize(CompareDrawings(NormalizeDrawing(A), NormalizeDrawing(B)).Solved());
}
BENCHMARK(BM_ReduceAndCompareTenThousandItems)->Unit(benchmark::kMillisecond);
