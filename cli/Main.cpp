// kreslio-cli: runs programs without a window, for teachers, scripts and tests.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "cli/Activities.h"
#include "engine/Runner.h"
#include "formats/Program.h"
#include "util/Errors.h"
#include "util/Text.h"
#include "util/Utils.h"

#ifdef KRESLIO_HAVE_GRAPHICS
#include "cli/Render.h"
#endif

using namespace kreslio;

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

const char* const Usage =
    "usage: kreslio-cli COMMAND PROGRAM.txt [options]\n"
    "  format PROGRAM.txt                       write the program back in canonical form\n"
    "  code PROGRAM.txt [--procedure N]         list the compiled instructions\n"
    "  display PROGRAM.txt [--procedure N]      run, then list the display list\n"
    "  render PROGRAM.txt -o OUT.png|OUT.wmf|OUT.svg [--procedure N] [--scale S]\n"
    "                                           run, then export the drawing\n"
    "  activities FOLDER                        list the activity files in the order they are offered\n"
    "  activity FILE [--area W H]               show what loading the activity sets up\n"
    "The procedure defaults to the last one.\n";

struct TUsageError {
  std::string Message; // empty: help was asked for
};

struct TOptions {
  std::string Command;
  std::string Program;
  std::string Output;
  int32_t Procedure = -1; // the last one
  int32_t Scale = 32;
  int32_t AreaWidth = 0; // 0: the main window's default drawing area
  int32_t AreaHeight = 0;
};

int32_t ParseNumber(const std::string& Option, const char* Text, int32_t Min, int32_t Max) {
  char* End = nullptr;
  errno = 0;
  const long long V = std::strtoll(Text, &End, 10);
  if (End == Text || *End != '\0' || errno != 0 || V < Min || V > Max)
    throw TUsageError{Option + " needs a number from " + std::to_string(Min) + " to " + std::to_string(Max)};
  return static_cast<int32_t>(V);
}

TOptions ParseArguments(int Argc, char** Argv) {
  TOptions O;
  std::vector<std::string> Positional;
  for (int I = 1; I < Argc; ++I) {
    const std::string A = Argv[I];
    auto Value = [&]() -> const char* {
      if (I + 1 >= Argc)
        throw TUsageError{A + " needs a value"};
      return Argv[++I];
    };
    if (A == "--procedure")
      O.Procedure = ParseNumber(A, Value(), 0, 1000000);
    else if (A == "--scale")
      O.Scale = ParseNumber(A, Value(), 1, 1024);
    else if (A == "--area") {
      O.AreaWidth = ParseNumber(A, Value(), 1, 100000);
      O.AreaHeight = ParseNumber(A, Value(), 1, 100000);
    } else if (A == "-o" || A == "--output")
      O.Output = Value();
    else if (A == "-h" || A == "--help")
      throw TUsageError{};
    else if (A.size() > 1 && A[0] == '-')
      throw TUsageError{"unknown option " + A};
    else
      Positional.push_back(A);
  }
  if (Positional.size() != 2)
    throw TUsageError{"expected a command and one program file"};
  O.Command = Positional[0];
  O.Program = Positional[1];
  if (O.Command != "format" && O.Command != "code" && O.Command != "display" && O.Command != "render" &&
      O.Command != "activities" && O.Command != "activity")
    throw TUsageError{"unknown command " + O.Command};
  if (O.AreaWidth > 0 && O.Command != "activity")
    throw TUsageError{"--area applies only to activity"};
  if (O.Command == "render") {
    const std::string Extension = UpperExtension(O.Output);
    if (Extension != ".PNG" && Extension != ".WMF" && Extension != ".SVG")
      throw TUsageError{"render needs -o OUT.png, OUT.wmf or OUT.svg"};
  }
  return O;
}

TSubroutine& ChosenProcedure(const TProgram& Program, const TOptions& O) {
  if (Program.ProcedureCount() == 0)
    throw EInOutError("\"" + O.Program + "\" holds no procedure");
  if (O.Procedure >= Program.ProcedureCount())
    throw TUsageError{"procedure " + std::to_string(O.Procedure) + " does not exist; the program has " +
                      std::to_string(Program.ProcedureCount())};
  return Program.Procedure(O.Procedure < 0 ? Program.ProcedureCount() - 1 : O.Procedure);
}

void PrintDisplayList(const TDisplayList& List) {
  for (int32_t I = 0; I < List.Count(); ++I) {
    const TDisplayListItem& It = List[I];
    switch (It.Kind) {
    case dkMove:
      std::printf("dkMove %d %d\n", It.X, It.Y);
      break;
    case dkDot:
      std::printf("dkDot %d %d %d %d\n", It.X, It.Y, It.Color, It.Value);
      break;
    case dkLine:
      std::printf("dkLine %d %d %d %d\n", It.X, It.Y, It.Color, It.Value);
      break;
    case dkFill:
      std::printf("dkFill %d %d %d %d\n", It.X, It.Y, It.Color, It.Value);
      break;
    case dkFillEnd:
      std::printf("dkFillEnd %d %d\n", It.X, It.Y);
      break;
    }
  }
}

int Execute(const TOptions& O) {
  if (O.Command == "activities")
    return ListActivities(O.Program);
  if (O.Command == "activity")
    return ShowActivity(O.Program, O.AreaWidth, O.AreaHeight);
  TProgram Program;
  Program.LoadProgram(O.Program);
  if (O.Command == "format") {
    TOutput Output(stdout);
    Program.WriteProgram(Output);
    Output.Close();
    return ExitOk;
  }
  TSubroutine& Procedure = ChosenProcedure(Program, O);
  if (O.Command == "code") {
    const TMachineCode& Code = Procedure.Code();
    for (int32_t I = 0; I < Code.Count(); ++I) {
      const char* Name = OpcodeName(Code[I].Opcode);
      std::printf("%d %s %d\n", I, Name != nullptr ? Name : "?", Code[I].Operand);
    }
    return ExitOk;
  }
  TRunner Runner;
  Runner.Start(Program.Codes(), Procedure.Index());
  Runner.RunToEnd();
  if (O.Command == "display") {
    PrintDisplayList(Runner.DisplayList());
    return ExitOk;
  }
#ifdef KRESLIO_HAVE_GRAPHICS
  RenderDrawing(Runner.DisplayList(), O.Output, O.Scale);
  return ExitOk;
#else
  throw TUsageError{"this build cannot render pictures"};
#endif
}

} // namespace

int main(int Argc, char** Argv) {
  try {
    const TOptions Options = ParseArguments(Argc, Argv);
    const int Status = Execute(Options);
    if (std::fflush(stdout) != 0) {
      std::fprintf(stderr, "kreslio-cli: cannot write to standard output\n");
      return ExitFailed;
    }
    return Status;
  } catch (const TUsageError& E) {
    if (!E.Message.empty())
      std::fprintf(stderr, "kreslio-cli: %s\n", E.Message.c_str());
    std::fputs(Usage, E.Message.empty() ? stdout : stderr);
    return E.Message.empty() ? ExitOk : ExitUsage;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "kreslio-cli: %s\n", E.what());
    return ExitFailed;
  }
}
