#pragma once

#include <string>

#include "engine/MachineCode.h"
#include "formats/IO.h"
#include "model/Subroutine.h"

namespace kreslio {

// The procedures of one program, in number order, and whether they changed
// since the last load or save.
class TProgram {
public:
  void AddProcedure(std::unique_ptr<TSubroutine> Procedure);
  void Clear();

  // Reads procedures until the end of the input, skipping everything outside them.
  // Compile false leaves each procedure to compile when its code is first
  // asked for: formatting needs no code, and its memory is most of a block's.
  // Procedures are compiled with Palette.
  void ReadProgram(TInput& Input, const TPalette& Palette, bool Compile = true);
  void LoadProgram(const std::string& FileName, const TPalette& Palette);
  // Writes beside the target and renames over it only when everything was
  // written, so a failed save leaves the previous file as it was.
  void SaveProgram(const std::string& FileName);
  void WriteProgram(TOutput& Output) const;

  // The code table of a run: every procedure's code in number order.
  TMachineCodes Codes() const;

  int32_t ProcedureCount() const { return static_cast<int32_t>(FProcedures.size()); }
  TSubroutine& Procedure(int32_t Index) const;
  const TSubroutines& Procedures() const { return FProcedures; }
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

private:
  TSubroutines FProcedures;
  bool FModified = false;
};

} // namespace kreslio
