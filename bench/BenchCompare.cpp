// Comparing a child's drawing with the model: the child's display list is
// reduced to its visible pieces and compared with the model's, reduced once.

#include <benchmark/benchmark.h>

#include "BusyDrawing.h"
#include "engine/DisplayList.h"
#include "engine/DrawingCompare.h"

using namespace kreslio;
using namespace kreslio::bench;

namespace {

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
