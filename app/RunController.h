#pragma once

// Runs the shown procedure on the machine in slices: a slice steps until the
// machine pauses in a wait, halts, or has made MaxSliceSteps steps; a wait
// arms the timer, whose tick runs the next slice. Owns the display list, the
// turtle and the machine (through TRunner) and the timer.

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

class TRunController {
public:
  TRunController();
  TRunController(const TRunController&) = delete;
  TRunController& operator=(const TRunController&) = delete;

  // Told after every slice (and after a start without a procedure).
  std::function<void()> OnSliceEnd;

  // Stops any run, clears the drawing, sets the turtle and runs the first slice.
  void Start(const TMachineCodes& Codes, int32_t Index, const TTurtleState& State);
  // Stops any run and clears the drawing.
  void Clear();
  void RunSlice();
  // The rest of the run at once, waits taking no time.
  void RunToEnd();
  // Halts the machine and stops the timer.
  void Halt();
  bool Running() { return FRunner.Machine().State() != msHalted; }

  TRunner& Runner() { return FRunner; }
  TDisplayList& DisplayList() { return FRunner.DisplayList(); }
  TTurtle& Turtle() { return FRunner.Turtle(); }
  TMachine& Machine() { return FRunner.Machine(); }
  TTimer& Timer() { return FTimer; }

private:
  TRunner FRunner;
  TTimer FTimer;
};

} // namespace kreslio
