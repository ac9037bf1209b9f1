// Undo and redo: one step of a 1,000-block procedure back and forth, each to
// the presented frame (target: 16 ms), and the text a step stores.

#include <benchmark/benchmark.h>

#include "HeadlessApp.h"
#include "model/Commands.h"

using namespace kreslio;
using namespace kreslio::bench;

namespace {

constexpr int32_t Blocks = 1000;

// A main window on the headless backend, shown and presented, on the
// folder's program: the folder first, and gone last.
struct TShownForm {
  TProgramFolder Folder{"kreslio-bench-undo", Blocks};
  THeadlessForm App;
};

// Flips the first block's forward setting: one step recorded.
void FlipFirstBlock(THeadlessBackend& Backend, TMainForm& Form) {
  const TSyntax* Square = static_cast<TFDCommand*>(Form.Current()->Body()->Item(0))->Setting();
  const TPoint P = Form.Editor().ClientToScreen(
      {Square->Left() + Square->Width() / 2,
       Square->Top() + Square->Height() / 2 - Form.Editor().VertBar().Position()});
  // Queued together: a press that missed must not wait for its release.
  Backend.MoveMouse(P);
  Backend.Press(P);
  Backend.Release(P);
  Pump();
}

// Undo and redo alternate; each restores the procedure's blocks from text,
// compiles, runs, lays the editor out and presents the frame.
void BM_UndoToFrame1000Blocks(benchmark::State& State) {
  TShownForm Shown;
  TMainForm& Form = *Shown.App.Form;
  FlipFirstBlock(*Shown.App.Backend, Form);
  WindowSystem().Flush();
  State.counters["blocks"] = Form.Current()->Body()->Count();
  if (!Form.History().CanUndo())
    State.SkipWithError("no step was recorded");
  const int32_t Before = Shown.App.Backend->PresentCount();
  for (auto _ : State) {
    if (Form.History().CanUndo())
      Form.Undo();
    else
      Form.Redo();
    WindowSystem().Flush();
  }
  if (Shown.App.Backend->PresentCount() <= Before)
    State.SkipWithError("nothing presented");
}
BENCHMARK(BM_UndoToFrame1000Blocks)->Unit(benchmark::kMillisecond);

// The flip to the frame, with the step recorded: the cost an edit
// pays for the history.
void BM_RecordedEditToFrame1000Blocks(benchmark::State& State) {
  TShownForm Shown;
  for (auto _ : State) {
    FlipFirstBlock(*Shown.App.Backend, *Shown.App.Form);
    WindowSystem().Flush();
  }
  State.counters["steps"] = static_cast<double>(Shown.App.Form->History().StepCount());
}
BENCHMARK(BM_RecordedEditToFrame1000Blocks)->Unit(benchmark::kMillisecond);

} // namespace
