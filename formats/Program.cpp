#include "formats/Program.h"

#include "formats/ProgramText.h"
#include "util/Errors.h"
#include "util/ReplacingFile.h"

namespace kreslio {

void TProgram::AddProcedure(std::unique_ptr<TSubroutine> Procedure) {
  FProcedures.push_back(std::move(Procedure));
}

void TProgram::Clear() {
  // Later procedures may call earlier ones: destroy from the end.
  while (!FProcedures.empty())
    FProcedures.pop_back();
}

TSubroutine& TProgram::Procedure(int32_t Index) const {
  if (Index < 0 || Index >= ProcedureCount())
    RaiseRangeError("TProgram procedure index");
  return *FProcedures[static_cast<size_t>(Index)];
}

void TProgram::ReadProgram(TInput& Input) {
  while (Input.Kind() != tkEndOfFile) {
    if (auto Procedure = ReadProcedure(Input, FProcedures, ProcedureCount(), 0, 0, 32))
      AddProcedure(std::move(Procedure));
    else
      Input.Next();
  }
}

void TProgram::LoadProgram(const std::string& FileName) {
  TInput Input(FileName);
  ReadProgram(Input);
  FModified = false;
}

void TProgram::WriteProgram(TOutput& Output) const {
  for (const auto& Procedure : FProcedures) {
    WriteProcedure(Output, *Procedure);
    Output.WriteLine(0, "");
  }
}

void TProgram::SaveProgram(const std::string& FileName) {
  TReplacingFile File(FileName);
  TOutput Output(File.Stream());
  WriteProgram(Output);
  Output.Close();
  File.Commit();
  FModified = false;
}

TMachineCodes TProgram::Codes() const {
  TMachineCodes Codes;
  Codes.reserve(FProcedures.size());
  for (const auto& Procedure : FProcedures)
    Codes.push_back(Procedure->SharedCode());
  return Codes;
}

} // namespace kreslio
