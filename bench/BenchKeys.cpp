// The keyboard's speed: a key press in an editor of 200 blocks, from the key
// event to the presented frame (target: 5 ms). Moving the cursor repaints
// the editor only; stepping a number also compiles and runs the procedure.

#include <benchmark/benchmark.h>

#include <fstream>

#include "HeadlessApp.h"

using namespace kreslio;
using namespace kreslio::bench;

namespace {

// The key event through the application's message hook, as the main loop
// dispatches it, then the frame.
void PressToFrame(THeadlessBackend* Backend, uint16_t Key) {
  Backend->Key(Key);
  TMsg M;
  while (WindowSystem().PeekMessage(M)) {
    bool Handled = false;
    if (Application().OnMessage)
      Application().OnMessage(M, Handled);
    if (!Handled)
      WindowSystem().DispatchMessage(M);
  }
  WindowSystem().Flush();
}

// Alternates Keys[0] and Keys[1] on the editor of a 200-block procedure (100
// forward and right pairs in one body), the cursor in its middle.
void KeyToFrame(benchmark::State& State, uint16_t Forth, uint16_t Back) {
  TBenchFolder Folder("kreslio-bench-keys");
  {
    std::ofstream Out(Folder.Dir / "program.txt");
    Out << "procedure 0\n";
    for (int32_t I = 0; I < 100; ++I)
      Out << "  forward 1\n  right 90\n";
  }
  THeadlessBackend* Backend = StartHeadless();
  {
    TMainForm Form;
    Application().SetMainForm(&Form);
    Form.Show();
    WindowSystem().Flush();
    State.counters["blocks"] = Form.EditorRoot() ? Form.EditorRoot()->Count() : 0;
    Form.Areas().SetArea(faEditor);
    for (int32_t I = 0; I < 100; ++I)
      PressToFrame(Backend, VK_DOWN);
    const int32_t Before = Backend->PresentCount();
    bool Odd = false;
    for (auto _ : State) {
      PressToFrame(Backend, Odd ? Back : Forth);
      Odd = !Odd;
    }
    if (Backend->PresentCount() <= Before)
      State.SkipWithError("nothing presented");
  }
  StopHeadless();
}

void BM_CursorKeyToFrame200Blocks(benchmark::State& State) { KeyToFrame(State, VK_DOWN, VK_UP); }
BENCHMARK(BM_CursorKeyToFrame200Blocks)->Unit(benchmark::kMillisecond);

void BM_StepKeyToFrame200Blocks(benchmark::State& State) { KeyToFrame(State, VK_RIGHT, VK_LEFT); }
BENCHMARK(BM_StepKeyToFrame200Blocks)->Unit(benchmark::kMillisecond);

} // namespace
