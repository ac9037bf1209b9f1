// Saving one activity's work on the user-interface thread: a simple activity
// whose work is a 1,000-block program, written to "Praca/" by the timer's
// tick after a change (target: 5 ms), without forcing it to the disk.

#include <benchmark/benchmark.h>

#include <fstream>

#include "FormWork.h"
#include "app/ActivityWork.h"

using namespace kreslio;
using namespace kreslio::bench;

namespace {

constexpr int32_t Blocks = 1000;

void BM_ActivityWork1000Blocks(benchmark::State& State) {
  TBenchFolder Folder("kreslio-bench-activity-work");
  std::filesystem::create_directories(Folder.Dir / "Aktivity");
  std::filesystem::create_directories(Folder.Dir / "Praca");
  std::ofstream(Folder.Dir / "Aktivity" / "1 a.txt") << "TASK = Dlhy program\nMODE = SIMPLE\n";
  const std::filesystem::path Kept = Folder.Dir / "Praca" / "1 a.txt";
  WriteProgram(Kept, Blocks);
  THeadlessForm App;
  // The tick: the work written beside and renamed over.
  TimeSaveTicks(State, App, Kept, TActivityWork::SaveDelay, "a tick did not write the work file");
}
BENCHMARK(BM_ActivityWork1000Blocks)->Unit(benchmark::kMillisecond);

} // namespace
