/*
 * Owns a display list, a turtle drawing into it and a machine calling the turtle's externals.
 */
#include "engine/Runner.h"

namespace kreslio {

TMachineExternals TRunner::ExternalsOf(TTurtle& Turtle) {
  TMachineExternals Table;
  Turtle.GetExternals(Table);
  return Table;
}

// The initialisation follows the declaration order, so FTurtle exists before its externals are
// read.
TRunner::TRunner() : FTurtle(FDisplayList), FMachine(ExternalsOf(FTurtle)) {}

void TRunner::Start(const TMachineCodes& Codes, int32_t Index, const TTurtleState& State) {
  FDisplayList.Clear();
  FTurtle.SetState(State);
  FMachine.Start(Codes, Index);
}

void TRunner::RunToEnd() {
  FMachine.RunToEnd(MaxSliceSteps);
  // Halts even when the step limit stopped the run first.
  FMachine.Halt();
}

} // namespace kreslio
