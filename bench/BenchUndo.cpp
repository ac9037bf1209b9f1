// Undo and redo: one step of a 1,000-block procedure back and forth, each to
// the presented frame (target: 16 ms), and the text a step stores.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "app/MainForm.h"
#include "editor/Dragging.h"
#include "editor/Icons.h"
#include "model/Commands.h"
#include "platform/windows/Application.h"
#include "platform/windows/HeadlessBackend.h"
#include "platform/windows/WindowSystem.h"
#include "util/Paths.h"
#include "widgets/Widgets.h"

using namespace kreslio;

namespace {

namespace fs = std::filesystem;

constexpr int32_t Blocks = 1000;

// A program folder of its own whose "program.txt" is one procedure of
// Blocks blocks, with the icons beside it.
struct TBenchFolder {
  fs::path Dir = fs::temp_directory_path() / ("kreslio-bench-undo-" + std::to_string(::getpid()));
  TBenchFolder() {
    fs::create_directories(Dir);
    std::error_code Error;
    fs::copy(AppDir() + "Icons", Dir / "Icons", fs::copy_options::overwrite_existing, Error);
    std::ofstream Program(Dir / "program.txt");
    Program << "procedure 0\n";
    for (int32_t I = 0; I < Blocks / 2; ++I)
      Program << "  forward 1\n  right " << (I % 2 ? 45 : 90) << "\n";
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

void Pump() {
  TMsg M;
  while (WindowSystem().PeekMessage(M))
    WindowSystem().DispatchMessage(M);
}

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
  TBenchFolder Folder;
  THeadlessBackend* Backend = StartHeadless();
  {
    TMainForm Form;
    Application().SetMainForm(&Form);
    Form.Show();
    WindowSystem().Flush();
    FlipFirstBlock(*Backend, Form);
    WindowSystem().Flush();
    State.counters["blocks"] = Form.Current()->Body()->Count();
    if (!Form.History().CanUndo())
      State.SkipWithError("no step was recorded");
    const int32_t Before = Backend->PresentCount();
    for (auto _ : State) {
      if (Form.History().CanUndo())
        Form.Undo();
      else
        Form.Redo();
      WindowSystem().Flush();
    }
    if (Backend->PresentCount() <= Before)
      State.SkipWithError("nothing presented");
  }
  StopHeadless();
}
BENCHMARK(BM_UndoToFrame1000Blocks)->Unit(benchmark::kMillisecond);

// The flip to the frame, with the step recorded: the cost an edit
// pays for the history.
void BM_RecordedEditToFrame1000Blocks(benchmark::State& State) {
  TBenchFolder Folder;
  THeadlessBackend* Backend = StartHeadless();
  {
    TMainForm Form;
    Application().SetMainForm(&Form);
    Form.Show();
    WindowSystem().Flush();
    for (auto _ : State) {
      FlipFirstBlock(*Backend, Form);
      WindowSystem().Flush();
    }
    State.counters["steps"] = static_cast<double>(Form.History().StepCount());
  }
  StopHeadless();
}
BENCHMARK(BM_RecordedEditToFrame1000Blocks)->Unit(benchmark::kMillisecond);

} // namespace
