// The application's speed: from creating the main window to its first
// presented frame (target: 150 ms), an edit to the presented frame with a
// program that draws 10,000 items (target: 16 ms), the next activity with a
// 1024 x 768 PNG background (target: 50 ms) and the switch from free creation
// to the sample series (target: 100 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "FormWork.h"
#include "formats/Settings.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PngCodec.h"
#include "util/Paths.h"

using namespace kreslio;
using namespace kreslio::bench;

namespace {

namespace fs = std::filesystem;

// From the toolkit's start (icons read, the window made, the saved program
// run) to the first composed and presented screen.
void BM_StartToFirstFrame(benchmark::State& State) {
  TBenchFolder Folder("kreslio-bench-app");
  for (auto _ : State)
    TimeStartToFirstFrame(State);
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// The editor's change: compile, run, resize and paint the drawing, paint the
// editor, compose and present.
void BM_EditToFrame10000Items(benchmark::State& State) {
  TBenchFolder Folder("kreslio-bench-app");
  {
    std::ofstream(Folder.Dir / "program.txt") << "procedure 0\n  repeat 100 times\n    repeat 100 times\n"
                                                 "      forward 1\n      right 135\n      forward 1\n"
                                                 "      left 90\n";
  }
  THeadlessForm App;
  TMainForm& Form = *App.Form;
  State.counters["items"] = Form.Runner().DisplayList().Count();
  const int32_t Before = App.Backend->PresentCount();
  for (auto _ : State) {
    Form.Editor().ContentChanged();
    WindowSystem().Flush();
  }
  if (App.Backend->PresentCount() <= Before)
    State.SkipWithError("nothing presented");
}
BENCHMARK(BM_EditToFrame10000Items)->Unit(benchmark::kMillisecond);

// Two activities sharing a 1024 x 768 PNG background with some detail (so
// the codec has real work): previous and next alternate, each to the
// presented frame, the picture decoded every time.
void BM_NextActivityWithPngBackground(benchmark::State& State) {
  TBenchFolder Folder("kreslio-bench-app");
  const fs::path Activities = Folder.Dir / "Aktivity";
  fs::create_directories(Activities);
  {
    TBitmap Picture(1024, 768);
    TCanvas& C = Picture.Canvas();
    C.Brush.Color = 0xF0C080;
    C.FillRect({0, 0, 1024, 768});
    for (int32_t I = 0; I < 200; ++I) {
      C.Brush.Color = static_cast<TColor>((I * 2654435761u) & 0xFFFFFF);
      C.Ellipse({(I * 97) % 1000, (I * 53) % 740, (I * 97) % 1000 + 40, (I * 53) % 740 + 30});
    }
    WritePng((Activities / "pozadie.png").string(), Picture);
  }
  for (const char* Name : {"1 prva.txt", "2 druha.txt"})
    std::ofstream(Activities / Name) << "TASK = Dojdi k stromu.\nMODE = DIRECT\nBACKGROUND = pozadie.png\n";
  THeadlessForm App;
  TMainForm& Form = *App.Form;
  const int32_t Before = App.Backend->PresentCount();
  for (auto _ : State) {
    if (Form.ActivityIndex() == 0)
      Form.NextButtonClick();
    else
      Form.PrevButtonClick();
    WindowSystem().Flush();
  }
  if (App.Backend->PresentCount() <= Before || !Form.View().Background())
    State.SkipWithError("the background was not shown");
}
BENCHMARK(BM_NextActivityWithPngBackground)->Unit(benchmark::kMillisecond);

// From free creation to the activities with the sample series: scan, load
// the first activity, present the frame. The way back is not timed.
void BM_FreeCreationToActivities(benchmark::State& State) {
  const std::string Samples = AppDir() + "Aktivity"; // before the folder takes AppDir's place
  TBenchFolder Folder("kreslio-bench-app");
  fs::copy(Samples, Folder.Dir / "Aktivity", fs::copy_options::recursive);
  std::ofstream(SettingsFileName()) << "free mode\r\n"; // named like this executable
  THeadlessForm App;
  TMainForm& Form = *App.Form;
  if (Form.Mode() != mdFree)
    State.SkipWithError("did not start in free creation");
  for (auto _ : State) {
    Form.ModeButtonClick();
    WindowSystem().Flush();
    State.PauseTiming();
    if (Form.Mode() == mdFree)
      State.SkipWithError("the switch did not happen");
    Form.ModeButtonClick();
    WindowSystem().Flush();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_FreeCreationToActivities)->Unit(benchmark::kMillisecond);

} // namespace
