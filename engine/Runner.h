#pragma once

#include "engine/DisplayList.h"
#include "engine/Machine.h"
#include "engine/Turtle.h"

namespace kreslio {

// At most this many steps in one slice of a run.
constexpr int64_t MaxSliceSteps = 10000000;

// A display list, a turtle bound to it and a machine on the turtle's
// externals: what a run needs, owned together.
class TRunner {
public:
  TRunner();
  TRunner(const TRunner&) = delete;
  TRunner& operator=(const TRunner&) = delete;

  // Clears the drawing, sets the turtle and starts procedure Index.
  void Start(const TMachineCodes& Codes, int32_t Index, const TTurtleState& State = DefaultTurtleState);
  // Finishes the run with waits taking no time: at most MaxSliceSteps steps, then halt.
  void RunToEnd();

  TDisplayList& DisplayList() { return FDisplayList; }
  TTurtle& Turtle() { return FTurtle; }
  TMachine& Machine() { return FMachine; }

private:
  static TMachineExternals ExternalsOf(TTurtle& Turtle);

  TDisplayList FDisplayList;
  TTurtle FTurtle;
  TMachine FMachine;
};

} // namespace kreslio
