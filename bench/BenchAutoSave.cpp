// The timed save of free creation on the user-interface thread: a
// 1,000-block program written to "program.txt" after a change (target: 5 ms),
// with the check that the file is still this copy's, without the folder sync.

#include <benchmark/benchmark.h>

#include "FormWork.h"

using namespace kreslio;
using namespace kreslio::bench;

namespace {

constexpr int32_t Blocks = 1000;

void BM_AutoSave1000Blocks(benchmark::State& State) {
  TProgramFolder Folder("kreslio-bench-autosave", Blocks);
  THeadlessForm App;
  // The tick: the program written and checked against the file.
  TimeSaveTicks(State, App, Folder.Dir / "program.txt", TMainForm::AutoSaveDelay,
                "a tick did not write program.txt");
}
BENCHMARK(BM_AutoSave1000Blocks)->Unit(benchmark::kMillisecond);

} // namespace
