// The timed save of free creation on the user-interface thread: a
// 1,000-block program written to "program.txt" after a change (target: 5 ms),
// with the check that the file is still this copy's, without the folder sync.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

#include "HeadlessApp.h"
#include "model/Commands.h"

using namespace kreslio;
using namespace kreslio::bench;

namespace {

constexpr int32_t Blocks = 1000;

void BM_AutoSave1000Blocks(benchmark::State& State) {
  TProgramFolder Folder("kreslio-bench-autosave", Blocks);
  THeadlessBackend* Backend = StartHeadless();
  {
    TMainForm Form;
    Application().SetMainForm(&Form);
    Form.Show();
    WindowSystem().Flush();
    const std::string Program = (Folder.Dir / "program.txt").string();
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
      const auto Before = std::filesystem::last_write_time(Program);
      State.ResumeTiming();
      // The timer's tick: the program written and checked against the file.
      Backend->AdvanceClock(TMainForm::AutoSaveDelay);
      Pump();
      State.PauseTiming();
      if (std::filesystem::last_write_time(Program) != Before)
        ++Saves;
      State.ResumeTiming();
    }
    State.counters["blocks"] = Form.Current()->Body()->Count();
    if (Saves != static_cast<int64_t>(State.iterations()))
      State.SkipWithError("a tick did not write program.txt");
  }
  StopHeadless();
}
BENCHMARK(BM_AutoSave1000Blocks)->Unit(benchmark::kMillisecond);

} // namespace
