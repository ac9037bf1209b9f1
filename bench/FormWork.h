#pragma once

// What the benchmarks of the main form's work share: a start to the first
// frame, a key pressed through to its frame, and the save that a timer's tick
// writes after a child's change.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "HeadlessApp.h"
#include "model/Commands.h"

namespace kreslio::bench {

// One start of the window system and the main form to its first presented
// frame, timed; the stop is not. An error unless something was presented.
inline void TimeStartToFirstFrame(benchmark::State& State) {
  {
    THeadlessForm App;
    if (App.Backend->PresentCount() == 0)
      State.SkipWithError("nothing presented");
    State.PauseTiming();
  }
  State.ResumeTiming();
}

// The key event through the application's message hook, as the main loop
// dispatches it, then the frame.
inline void PressToFrame(THeadlessBackend* Backend, uint16_t Key) {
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

// Times Forth and Back pressed by turns, each to its frame; an error unless
// something was presented.
inline void AlternateKeysToFrame(benchmark::State& State, THeadlessBackend* Backend, uint16_t Forth,
                                 uint16_t Back) {
  const int32_t Before = Backend->PresentCount();
  bool Odd = false;
  for (auto _ : State) {
    PressToFrame(Backend, Odd ? Back : Forth);
    Odd = !Odd;
  }
  if (Backend->PresentCount() <= Before)
    State.SkipWithError("nothing presented");
}

// Times the timer's tick Delay ms after a change the child makes (the first
// block's setting flipped, a step), which should write Kept; the change, its
// run and its frame are not the save's cost. An error (Unwritten) unless
// every tick wrote the file.
inline void TimeSaveTicks(benchmark::State& State, THeadlessForm& App, const std::filesystem::path& Kept,
                          uint32_t Delay, const char* Unwritten) {
  TMainForm& Form = *App.Form;
  int64_t Saves = 0;
  for (auto _ : State) {
    State.PauseTiming();
    const int32_t Shown = Form.BeginStep();
    TFDCommandSetting* First = static_cast<TFDCommand*>(Form.Current()->Body()->Item(0))->Setting();
    First->SetPenUp(First->PenUp() ? 0 : 1);
    Form.EditorChange();
    Form.RecordStep(Shown);
    Form.Runner().RunToEnd();
    Pump();
    WindowSystem().Flush();
    const auto Before = std::filesystem::last_write_time(Kept);
    State.ResumeTiming();
    App.Backend->AdvanceClock(Delay);
    Pump();
    State.PauseTiming();
    if (std::filesystem::last_write_time(Kept) != Before)
      ++Saves;
    State.ResumeTiming();
  }
  State.counters["blocks"] = Form.Current()->Body()->Count();
  if (Saves != static_cast<int64_t>(State.iterations()))
    State.SkipWithError(Unwritten);
}

} // namespace kreslio::bench
