#include "formats/Program.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/ProgramText.h"
#include "util/Errors.h"

namespace kreslio {

void TProgram::AddProcedure(std::unique_ptr<TSubroutine> Procedure) { FProcedures.push_back(std::move(Procedure)); }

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

namespace {

// A temporary file in the target's folder, removed unless it was renamed.
class TTemporaryFile {
public:
  explicit TTemporaryFile(const std::string& Target) : FName(Target + ".XXXXXX") {
    const int Fd = ::mkstemp(FName.data());
    if (Fd < 0)
      throw EInOutError("Cannot create \"" + Target + "\": " + std::strerror(errno));
    // mkstemp creates the file private; give it the permissions a new file gets.
    const mode_t Mask = ::umask(0);
    ::umask(Mask);
    ::fchmod(Fd, 0666 & ~Mask);
    ::close(Fd);
  }
  ~TTemporaryFile() {
    if (!FKept)
      std::remove(FName.c_str());
  }
  const std::string& Name() const { return FName; }
  void Keep() { FKept = true; }

private:
  std::string FName;
  bool FKept = false;
};

} // namespace

void TProgram::SaveProgram(const std::string& FileName) {
  TTemporaryFile Temporary(FileName);
  {
    TOutput Output(Temporary.Name());
    WriteProgram(Output);
    Output.Sync();
    Output.Close();
  }
  if (std::rename(Temporary.Name().c_str(), FileName.c_str()) != 0)
    throw EInOutError("Cannot write \"" + FileName + "\": " + std::strerror(errno));
  Temporary.Keep();
  FModified = false;
}

TMachineCodes TProgram::Codes() const {
  TMachineCodes Codes;
  Codes.reserve(FProcedures.size());
  for (const auto& Procedure : FProcedures)
    Codes.push_back(&Procedure->Code());
  return Codes;
}

} // namespace kreslio
