/*
 * Produces the model drawing: SolutionDrawing reads a solution file into a TProgram, and
 * ProgramDrawing runs its last procedure and normalises what was drawn.
 */
#include "formats/ActivitySolution.h"

#include "engine/Runner.h"
#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

TNormalDrawing ProgramDrawing(const TProgram& Program, const TTurtleState& Start, bool* Cut) {
  if (Cut)
    *Cut = false;
  if (Program.ProcedureCount() == 0)
    return {};
  TRunner Runner;
  // The last procedure is started as the main one.
  Runner.Start(Program.Codes(), Program.ProcedureCount() - 1, Start);
  TMachine& Machine = Runner.Machine();
  Machine.RunToEnd(MaxSliceSteps);
  // Cut is set when the machine did not halt within MaxSliceSteps or the display list grew past
  // MaxDisplayItems.
  if (Cut)
    *Cut = Machine.State() != msHalted || Runner.DisplayList().Count() > MaxDisplayItems;
  Machine.Halt();
  return NormalizeDrawing(Runner.DisplayList());
}

TNormalDrawing SolutionDrawing(const std::string& FileName, const TTurtleState& Start,
                               const TPalette& Palette, TReadProblems* Problems, bool* Cut) {
  TProgram Program;
  TInput Input(FileName);
  Input.SetProblems(Problems);
  Program.ReadProgram(Input, Palette);
  // Detached so Input no longer refers to the caller's list.
  Input.SetProblems(nullptr);
  if (Program.ProcedureCount() == 0)
    throw Exception(Tr("the solution holds no procedure"));
  return ProgramDrawing(Program, Start, Cut);
}

} // namespace kreslio
