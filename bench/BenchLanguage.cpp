// Start-up with a catalog loaded against start-up without one (English, the
// ids themselves): from creating the main window to its first presented frame.
// Target: within 5 % of each other.

#include <benchmark/benchmark.h>

#include "FormWork.h"
#include "util/Translate.h"

using namespace kreslio;
using namespace kreslio::bench;

namespace {

const char* const Languages[] = {"en", "sk", "hu", "uk"};

void BM_StartToFirstFrameIn(benchmark::State& State) {
  const char* Language = Languages[State.range(0)];
  State.SetLabel(Language);
  TBenchFolder Folder("kreslio-bench-language");
  for (auto _ : State) {
    // Every start looks its translations up afresh.
    SetLanguage(Language);
    TimeStartToFirstFrame(State);
  }
  SetLanguage("sk");
}
BENCHMARK(BM_StartToFirstFrameIn)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One translation, the cost every caption pays.
void BM_Translate(benchmark::State& State) {
  SetLanguage("uk");
  for (auto _ : State)
    benchmark::DoNotOptimize(Tr("Switch to making your own programs"));
  SetLanguage("sk");
}
BENCHMARK(BM_Translate);

} // namespace
