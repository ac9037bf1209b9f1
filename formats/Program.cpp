/*
 * Holds a program's procedures in number order and moves them between text files and memory.
 * ReadProgram pulls procedures from a TInput one after another through ReadProcedure, numbering
 * each by its position, and reports any text found outside them. SaveProgram writes every
 * procedure through a TOutput onto a replacing file, and Codes collects each procedure's code in
 * that same order.
 */
#include "formats/Program.h"

#include "formats/ProgramText.h"
#include "util/Errors.h"
#include "util/ReplacingFile.h"
#include "util/Translate.h"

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

void TProgram::ReadProgram(TInput& Input, const TPalette& Palette, bool Compile) {
  // Each run of skipped text is reported once, where it starts.
  bool Skipping = false;
  while (Input.Kind() != tkEndOfFile) {
    Input.SkipLineEnds();
    // The header line is noted before ReadProcedure consumes PROCEDURE, so a header without its
    // number is reported on the line where it stands.
    const int32_t HeaderLine = Input.IsIdentifier("PROCEDURE") ? Input.Line() : 0;
    // Count is the number of procedures read so far, so the new procedure takes the next number;
    // the view starts at 0, 0 and 32 until display settings change it.
    if (auto Procedure = ReadProcedure(Input, FProcedures, ProcedureCount(), 0, 0, 32, Palette, Compile)) {
      AddProcedure(std::move(Procedure));
      Skipping = false;
      continue;
    }
    if (!Skipping && HeaderLine > 0) {
      Input.ProblemAt(HeaderLine, Tr("procedure without a number; skipped up to the next procedure"));
      Skipping = true;
    } else if (!Skipping &&
               (Input.Kind() == tkIdentifier || Input.Kind() == tkNumber || Input.Kind() == tkSymbol)) {
      // Example: a word at column 1 ends the body of procedure 2, so ReadProcedure returns null
      // and the word is reported as ending procedure 2, once for its whole run.
      Input.Problem(
          FProcedures.empty()
              ? Fill(Tr("\"%1\" is outside any procedure; skipped up to the next procedure"), {Input.Text()})
              : Fill(Tr("\"%1\" ends procedure %2; skipped up to the next procedure"),
                     {Input.Text(), std::to_string(ProcedureCount() - 1)}));
      Skipping = true;
    }
    // Taking one token here keeps the loop moving when ReadProcedure consumed nothing.
    if (Input.Kind() != tkEndOfFile)
      Input.Next();
  }
}

void TProgram::LoadProgram(const std::string& FileName, const TPalette& Palette) {
  TInput Input(FileName);
  ReadProgram(Input, Palette);
  FModified = false;
}

void TProgram::WriteProgram(TOutput& Output) const { WriteProcedures(Output, FProcedures); }

void TProgram::SaveProgram(const std::string& FileName) {
  TReplacingFile File(FileName);
  TOutput Output(File.Stream());
  WriteProgram(Output);
  // Close flushes the stream before Commit, so a failed write raises before the file is replaced,
  // and FModified stays set.
  Output.Close();
  File.Commit();
  FModified = false;
}

TMachineCodes TProgram::Codes() const {
  TMachineCodes Codes;
  Codes.reserve(FProcedures.size());
  // A procedure's place in this table equals its number, which ReadProcedure sets from its
  // position.
  for (const auto& Procedure : FProcedures)
    Codes.push_back(Procedure->SharedCode());
  return Codes;
}

} // namespace kreslio
