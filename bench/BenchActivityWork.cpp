// Saving one activity's work on the user-interface thread: a simple activity
// whose work is a 1,000-block program, written to "Praca/" by the timer's
// tick after a change (target: 5 ms), without forcing it to the disk.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "HeadlessApp.h"
#include "app/ActivityWork.h"
#include "model/Commands.h"

using namespace kreslio;
using namespace kreslio::bench;

namespace {

constexpr int32_t Blocks = 1000;

void BM_ActivityWork1000Blocks(benchmark::State& State) {
  TBenchFolder Folder("kreslio-bench-activity-work");
  std::filesystem::create_directories(Folder.Dir / "Aktivity");
  std::filesystem::create_directories(Folder.Dir / "Praca");
  std::ofstream(Folder.Dir / "Aktivity" / "1 a.txt") << "TASK = Dlhy program\nMODE = SIMPLE\n";
  {
    std::ofstream Work(Folder.Dir / "Praca" / "1 a.txt");
    Work << "procedure 0\n";
    for (int32_t I = 0; I < Blocks / 2; ++I)
      Work << "  forward 1\n  right " << (I % 2 ? 45 : 90) << "\n";
  }
  THeadlessBackend* Backend = StartHeadless();
  {
    TMainForm Form;
    Application().SetMainForm(&Form);
    Form.Show();
    WindowSystem().Flush();
    const std::filesystem::path Kept = Folder.Dir / "Praca" / "1 a.txt";
    int64_t Saves = 0;
    for (auto _ : State) {
      State.PauseTiming();
      // A change the child makes: the first block's setting flipped, a step.
      const int32_t Shown = Form.BeginStep();
      TFDCommandSetting* First = static_cast<TFDCommand*>(Form.Current()->Body()->Item(0))->Setting();
      First->SetPenUp(First->PenUp() ? 0 : 1);
      Form.EditorChange();
      Form.RecordStep(Shown);
      Form.Runner().RunToEnd();
      Pump();
      WindowSystem().Flush(); // the edit's frame is not the save's cost
      const auto Before = std::filesystem::last_write_time(Kept);
      State.ResumeTiming();
      // The timer's tick: the work written beside and renamed over.
      Backend->AdvanceClock(TActivityWork::SaveDelay);
      Pump();
      State.PauseTiming();
      if (std::filesystem::last_write_time(Kept) != Before)
        ++Saves;
      State.ResumeTiming();
    }
    State.counters["blocks"] = Form.Current()->Body()->Count();
    if (Saves != static_cast<int64_t>(State.iterations()))
      State.SkipWithError("a tick did not write the work file");
  }
  StopHeadless();
}
BENCHMARK(BM_ActivityWork1000Blocks)->Unit(benchmark::kMillisecond);

} // namespace
