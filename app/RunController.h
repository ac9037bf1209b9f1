#pragma once

// Runs the shown procedure on the machine in slices: a slice steps until the
// machine pauses in a wait, halts, or has made MaxSliceSteps steps; a wait
// arms the timer, whose tick runs the next slice. Owns the display list, the
// turtle and the machine (through TRunner) and the timer.
//
// Slow motion runs the same instructions one block at a time on the timer,
// SlowStepInterval apart; a block's instructions are those the compiler
// recorded for it, and a block of a called procedure is a step of its own.
// The lit block is the started procedure's block whose instruction runs
// next: the call in progress while a called procedure runs. A wait keeps its
// block lit for the wait's time, then the next block is lit. Stepping (Step)
// stops the automatic advance and goes one block further per call; there a
// wait takes no time. Switching slow motion off runs the rest at normal speed.

#include <cstdint>
#include <functional>

#include "engine/Runner.h"
#include "platform/windows/Timer.h"

namespace kreslio {

// The timer's interval between runs, in milliseconds.
constexpr uint32_t IdleTimerInterval = 100;
// The shortest wait: a wait of 0 ms or less (a random wait read from a file)
// waits this long instead of never resuming.
constexpr int32_t MinWait = 10;
// Slow motion: about three blocks a second.
constexpr uint32_t SlowStepInterval = 330;

class TRunController {
public:
  TRunController();
  TRunController(const TRunController&) = delete;
  TRunController& operator=(const TRunController&) = delete;

  // Told after every slice (and after a start without a procedure).
  std::function<void()> OnSliceEnd;
  // Told when slow motion, stepping or the lit block may have changed.
  std::function<void()> OnSlowChange;

  // Stops any run, clears the drawing, sets the turtle and runs the first
  // slice; in slow motion it lights the first block instead.
  void Start(const TMachineCodes& Codes, int32_t Index, const TTurtleState& State);
  // Stops any run and clears the drawing.
  void Clear();
  void RunSlice();
  // The rest of the run at once, waits taking no time.
  void RunToEnd();
  // Halts the machine and stops the timer.
  void Halt();
  bool Running() { return FRunner.Machine().State() != msHalted; }

  // Slow motion on or off; a run in progress goes on at the new speed.
  void SetSlow(bool On);
  bool Slow() const { return FSlow; }
  // One block further, the automatic advance stopped; only in slow motion
  // with a run in progress.
  void Step();
  bool CanStep() { return FSlow && Running(); }
  bool Stepping() const { return FStepping; }
  // The lit block: its source in the code of the started procedure, and that
  // code (compare both before trusting the source). Null when none is lit.
  const void* LitSource() const { return FLitSource; }
  const TMachineCode* LitCode() const { return FLitCode; }

  TRunner& Runner() { return FRunner; }
  TDisplayList& DisplayList() { return FRunner.DisplayList(); }
  TTurtle& Turtle() { return FRunner.Turtle(); }
  TMachine& Machine() { return FRunner.Machine(); }
  TTimer& Timer() { return FTimer; }

private:
  void Tick();
  // Executes the instructions of one block (and any that belong to none).
  void Advance();
  void ArmSlow(uint32_t Interval);
  void UpdateLit();
  void SlowChanged();

  TRunner FRunner;
  TTimer FTimer;
  bool FSlow = false;
  bool FStepping = false;
  // Paused in a wait in slow motion: the timer ends the wait.
  bool FWaiting = false;
  // Steps since the run started or last paused, against the slice limit.
  int64_t FSteps = 0;
  const void* FLitSource = nullptr;
  const TMachineCode* FLitCode = nullptr;
};

} // namespace kreslio
