// Reads arbitrary bytes as a program, then compiles, measures, runs a bounded
// slice of every procedure, takes the export bounds and the thumbnail of each
// drawing and writes the program back.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "engine/Runner.h"
#include "formats/Program.h"
#include "formats/ProgramText.h"
#include "raster/DrawingExport.h"
#include "util/Errors.h"

using namespace kreslio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  auto Input = TInput::FromText(std::string_view(reinterpret_cast<const char*>(Data), Size));
  TProgram Program;
  Program.ReadProgram(*Input, DefaultPalette);
  TRunner Runner;
  for (int32_t I = 0; I < Program.ProcedureCount(); ++I) {
    TSubroutine& P = Program.Procedure(I);
    P.MeasureTree();
    P.SetBounds(0, 0, P.Width(), P.Height());
    Runner.Start(Program.Codes(), I);
    Runner.Machine().RunToEnd(20000); // bounded: the fuzzer must stay fast
    for (const int32_t Scale : {1, P.ViewScale(), 1024}) {
      try {
        const TRect B = ExportBounds(Runner.DisplayList(), Scale);
        if (B.Width() <= 0 || B.Height() <= 0)
          __builtin_trap(); // an export must never be empty or negative
      } catch (const Exception&) {
        // too large to export at this scale
      }
    }
    CreateThumbnail(Runner.DisplayList());
  }
  static std::FILE* Null = std::fopen("/dev/null", "wb");
  if (Null != nullptr) {
    TOutput Output(Null);
    Program.WriteProgram(Output);
    Output.Close();
  }
  return 0;
}
