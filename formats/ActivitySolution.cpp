#include "formats/ActivitySolution.h"

#include "engine/Runner.h"
#include "util/Errors.h"

namespace kreslio {

TNormalDrawing ProgramDrawing(const TProgram& Program, const TTurtleState& Start) {
  if (Program.ProcedureCount() == 0)
    return {};
  TRunner Runner;
  Runner.Start(Program.Codes(), Program.ProcedureCount() - 1, Start);
  Runner.RunToEnd();
  return NormalizeDrawing(Runner.DisplayList());
}

TNormalDrawing SolutionDrawing(const std::string& FileName, const TTurtleState& Start,
                               TReadProblems* Problems) {
  TProgram Program;
  TInput Input(FileName);
  Input.SetProblems(Problems);
  Program.ReadProgram(Input);
  Input.SetProblems(nullptr);
  if (Program.ProcedureCount() == 0)
    throw Exception("the solution holds no procedure");
  return ProgramDrawing(Program, Start);
}

} // namespace kreslio
