// The keyboard's speed: a key press in an editor of 200 blocks, from the key
// event to the presented frame (target: 5 ms). Moving the cursor repaints
// the editor only; stepping a number also compiles and runs the procedure.

#include <benchmark/benchmark.h>

#include <fstream>

#include "FormWork.h"

using namespace kreslio;
using namespace kreslio::bench;

namespace {

// Alternates Forth and Back on the editor of a 200-block procedure (100
// forward and right pairs in one body), the cursor in its middle.
void KeyToFrame(benchmark::State& State, uint16_t Forth, uint16_t Back) {
  TBenchFolder Folder("kreslio-bench-keys");
  {
    std::ofstream Out(Folder.Dir / "program.txt");
    Out << "procedure 0\n";
    for (int32_t I = 0; I < 100; ++I)
      Out << "  forward 1\n  right 90\n";
  }
  THeadlessForm App;
  TMainForm& Form = *App.Form;
  State.counters["blocks"] = Form.EditorRoot() ? Form.EditorRoot()->Count() : 0;
  Form.Areas().SetArea(faEditor);
  for (int32_t I = 0; I < 100; ++I)
    PressToFrame(App.Backend, VK_DOWN);
  AlternateKeysToFrame(State, App.Backend, Forth, Back);
}

void BM_CursorKeyToFrame200Blocks(benchmark::State& State) { KeyToFrame(State, VK_DOWN, VK_UP); }
BENCHMARK(BM_CursorKeyToFrame200Blocks)->Unit(benchmark::kMillisecond);

void BM_StepKeyToFrame200Blocks(benchmark::State& State) { KeyToFrame(State, VK_RIGHT, VK_LEFT); }
BENCHMARK(BM_StepKeyToFrame200Blocks)->Unit(benchmark::kMillisecond);

} // namespace
