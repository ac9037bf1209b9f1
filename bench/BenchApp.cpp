// The application's speed: from creating the main window to its first
// presented frame (target: 150 ms), and an edit to the presented frame with a
// program that draws 10,000 items (target: 16 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "app/MainForm.h"
#include "editor/Dragging.h"
#include "editor/Icons.h"
#include "platform/windows/Application.h"
#include "platform/windows/HeadlessBackend.h"
#include "platform/windows/WindowSystem.h"
#include "util/Paths.h"
#include "widgets/Widgets.h"

using namespace kreslio;

namespace {

namespace fs = std::filesystem;

// A program folder of its own, with the turtle picture and the icons beside
// the benchmark.
struct TBenchFolder {
  fs::path Dir = fs::temp_directory_path() / ("kreslio-bench-app-" + std::to_string(::getpid()));
  TBenchFolder() {
    fs::create_directories(Dir);
    std::error_code Error;
    fs::copy_file(AppDir() + "obrazok.png", Dir / "obrazok.png", fs::copy_options::overwrite_existing, Error);
    fs::copy(AppDir() + "Icons", Dir / "Icons", fs::copy_options::overwrite_existing, Error);
    SetAppDir(Dir.string());
  }
  ~TBenchFolder() {
    SetAppDir("");
    fs::remove_all(Dir);
  }
};

THeadlessBackend* StartHeadless() {
  auto B = std::make_unique<THeadlessBackend>(TSize{MainFormWidth, MainFormHeight});
  THeadlessBackend* Backend = B.get();
  StartWindowSystem(std::move(B));
  InitWidgets();
  LoadIconSets();
  InitDragging();
  return Backend;
}

void StopHeadless() {
  DoneDragging();
  FreeIconSets();
  DoneWidgets();
  DoneApplication();
  StopWindowSystem();
}

// From the toolkit's start (icons read, the window made, the saved program
// run) to the first composed and presented screen.
void BM_StartToFirstFrame(benchmark::State& State) {
  TBenchFolder Folder;
  for (auto _ : State) {
    THeadlessBackend* Backend = StartHeadless();
    {
      TMainForm Form;
      Application().SetMainForm(&Form);
      Form.Show();
      WindowSystem().Flush();
      if (Backend->PresentCount() == 0)
        State.SkipWithError("nothing presented");
      State.PauseTiming();
    }
    StopHeadless();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// The editor's change: compile, run, resize and paint the drawing, paint the
// editor, compose and present.
void BM_EditToFrame10000Items(benchmark::State& State) {
  TBenchFolder Folder;
  {
    std::ofstream(Folder.Dir / "program.txt") << "procedure 0\n  repeat 100 times\n    repeat 100 times\n"
                                                 "      forward 1\n      right 135\n      forward 1\n"
                                                 "      left 90\n";
  }
  THeadlessBackend* Backend = StartHeadless();
  {
    TMainForm Form;
    Application().SetMainForm(&Form);
    Form.Show();
    WindowSystem().Flush();
    State.counters["items"] = Form.Runner().DisplayList().Count();
    const int32_t Before = Backend->PresentCount();
    for (auto _ : State) {
      Form.Editor().ContentChanged();
      WindowSystem().Flush();
    }
    if (Backend->PresentCount() <= Before)
      State.SkipWithError("nothing presented");
  }
  StopHeadless();
}
BENCHMARK(BM_EditToFrame10000Items)->Unit(benchmark::kMillisecond);

} // namespace
