// From the picture to the program: a click on a drawing of 10,000 items to
// the frame that shows the lit block (target: at most 5 ms).

#include <benchmark/benchmark.h>

#include <fstream>

#include "HeadlessApp.h"

using namespace kreslio;
using namespace kreslio::bench;

// Clicks alternate between a line drawn by the first block and one of the
// busy pattern beside it, so every click lights another block.
void BM_ClickToLitFrame10000Items(benchmark::State& State) {
  TBenchFolder Folder("kreslio-bench-pointing");
  {
    std::ofstream(Folder.Dir / "program.txt")
        << "procedure 0\n  forward 3\n  repeat 100 times\n    repeat 100 times\n"
           "      forward 1\n      right 135\n      forward 1\n"
           "      left 90\n  right 90\n  forward 3\n";
  }
  THeadlessForm App;
  TMainForm& Form = *App.Form;
  Pump();
  TDrawingView& V = Form.View();
  const TPoint O = V.Origin(Form.Image.Width(), Form.Image.Height());
  const TPoint Points[2] = {
      Form.Image.ClientToScreen({O.X, O.Y - V.Scale()}),
      Form.Image.ClientToScreen({O.X + 6 * V.Scale() + V.Scale() / 2, O.Y - 3 * V.Scale()})};
  State.counters["items"] = Form.Runner().DisplayList().Count();
  const TSyntax* Lit[2] = {nullptr, nullptr};
  int Which = 0;
  for (auto _ : State) {
    App.Backend->Press(Points[Which]);
    App.Backend->Release(Points[Which]);
    Pump();
    WindowSystem().Flush();
    Lit[Which] = Form.Editor().Lit();
    Which ^= 1;
  }
  if (Lit[0] == nullptr || Lit[0] == Lit[1])
    State.SkipWithError("the clicks lit no block, or the same one");
}
BENCHMARK(BM_ClickToLitFrame10000Items)->Unit(benchmark::kMillisecond);
