// The printed sheet: a 10,000-item drawing and a 200-block program written
// as a PDF (target: at most 200 ms).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "BusyDrawing.h"
#include "cli/Sheet.h"
#include "cli/SheetIcons.h"
#include "formats/Program.h"

using namespace kreslio;
using namespace kreslio::bench;

static void BM_SheetTenThousandItemsTwoHundredBlocks(benchmark::State& State) {
  // 200 blocks: a procedure of 120 and a main one of 80 around three repeats.
  std::string Text = "procedure 0\n";
  for (int I = 0; I < 60; ++I)
    Text += "  forward 1\n  right 45\n";
  Text += "procedure 1\n";
  for (int I = 0; I < 3; ++I) {
    Text += "  repeat 4 times\n";
    for (int J = 0; J < 12; ++J)
      Text += "    pen colour = red\n    dot 2\n";
  }
  for (int I = 0; I < 4; ++I)
    Text += "  paint 0\n";
  TProgram Program;
  Program.ReadProgram(*TInput::FromText(Text), DefaultPalette);
  TSheetIcons Icons;
  GiveThumbnails(Program, DefaultTurtleState);
  const TDisplayList Drawing = BusyDrawing(7);
  const std::string File = "/tmp/kreslio-bench-sheet-" + std::to_string(::getpid()) + ".pdf";
  int32_t Pages = 0;
  for (auto _ : State)
    Pages =
        WriteSheet(File, Program.Procedures(), Drawing, {"Janko Hraško", "16. 12. 2026", "Nakresli dom."});
  std::remove(File.c_str());
  State.counters["items"] = Drawing.Count();
  State.counters["pages"] = Pages;
}
BENCHMARK(BM_SheetTenThousandItemsTwoHundredBlocks)->Unit(benchmark::kMillisecond);
