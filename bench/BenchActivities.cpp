// Activity files: listing and sorting a large series, and loading one
// activity whose background is a screen-sized PNG picture.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "formats/ActivitySetup.h"
#include "raster/Pixels.h"
#include "util/FileSearch.h"

namespace kreslio {
namespace {

namespace fs = std::filesystem;

// Each call starts from an empty folder named after the benchmark and this process's id, such as
// "kreslio-bench-list-1234", so files left by an earlier run with the same id are removed first.
fs::path BenchFolder(const char* Name) {
  const fs::path Dir = fs::temp_directory_path() / (std::string(Name) + "-" + std::to_string(::getpid()));
  fs::remove_all(Dir);
  fs::create_directories(Dir);
  return Dir;
}

void BM_ListThousandActivities(benchmark::State& State) {
  const fs::path Dir = BenchFolder("kreslio-bench-list");
  std::vector<int> Numbers(1000);
  for (int I = 0; I < 1000; ++I)
    Numbers[static_cast<size_t>(I)] = I + 1;
  // The fixed seed 3 gives the same shuffled order on every run, so files are created out of
  // numeric order and the listing must put them in order itself.
  std::shuffle(Numbers.begin(), Numbers.end(), std::mt19937(3));
  for (const int N : Numbers)
    std::ofstream(Dir / (std::to_string(N) + (N % 3 ? " Aktivita.txt" : " aktivita.TXT"))) << "TASK x\n";
  // These three files do not belong in the count of 1000, including the hidden ".txt" one.
  for (const char* Other : {"obrazok.png", "pozadie.jpg", ".skryta.txt"})
    std::ofstream(Dir / Other) << "x";
  const std::string Pattern = (Dir / "*.txt").string();
  TFileSearchList List;
  for (auto _ : State) {
    FindFiles(Pattern, List);
    benchmark::DoNotOptimize(List.data());
  }
  // The files were created shuffled, so this checks that the listing comes back with exactly 1000
  // entries and "1 Aktivita.txt" first.
  if (List.size() != 1000 || List.front().Name != "1 Aktivita.txt")
    State.SkipWithError("wrong listing");
  fs::remove_all(Dir);
}
BENCHMARK(BM_ListThousandActivities)->Unit(benchmark::kMillisecond);

// Decodes pictures as the window does before it keeps them.
class TDecodingHost : public TActivityHost {
public:
  TSize LoadBackground(const std::string& Path) override {
    TPixels Picture;
    // The whole PNG is decoded here, so the timed load includes decoding the 1024 x 768 picture,
    // not just opening the file.
    Picture.LoadFromPng(Path);
    return {Picture.Width(), Picture.Height()};
  }
  void LoadObject(const std::string& Path) override { LoadBackground(Path); }
  // The drawing area is 800 x 651 whatever the mode.
  TSize DrawingArea(TMode) override { return {800, 651}; }
};

void BM_LoadActivityWithPngBackground(benchmark::State& State) {
  const fs::path Dir = BenchFolder("kreslio-bench-activity");
  TPixels Picture(1024, 768);
  std::mt19937 Rng(5);
  // X / 4 and Y / 3 stay within 0..255 across 1024 x 768, for example X = 1023 gives 255. The
  // fixed seed 5 makes the same file every run.
  for (int32_t Y = 0; Y < 768; ++Y)
    for (int32_t X = 0; X < 1024; ++X) {
      uint8_t* P = Picture.Row(Y) + 4 * X;
      // Smooth areas with some noise, like a drawn background.
      P[0] = static_cast<uint8_t>(X / 4);
      P[1] = static_cast<uint8_t>(Y / 3);
      P[2] = static_cast<uint8_t>(128 + (Rng() & 15));
      P[3] = 255;
    }
  Picture.SaveToPng((Dir / "1 Les.png").string());
  // Lines end in CR LF. The background is given as "*", and the picture beside the file has the
  // same name, "1 Les".
  std::ofstream(Dir / "1 Les.txt") << "TASK = Prejdi lesom.\r\nMODE = SIMPLE - FILL\r\nBACKGROUND = *\r\n"
                                      "X0 = 100\r\nY0 = 700\r\nGRID = 48\r\nPEN COLOUR = red\r\n";
  const std::string File = (Dir / "1 Les.txt").string();
  TDecodingHost Host;
  for (auto _ : State) {
    // Problems are fresh on each pass, so one load's reports never carry into the next check.
    TReadProblems Problems;
    TActivitySetup Setup = LoadActivitySetup(File, Host, Problems);
    if (!Setup.HasBackground || !Problems.empty())
      State.SkipWithError("background not loaded");
    benchmark::DoNotOptimize(Setup.OffsetX);
  }
  fs::remove_all(Dir);
}
BENCHMARK(BM_LoadActivityWithPngBackground)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kreslio
