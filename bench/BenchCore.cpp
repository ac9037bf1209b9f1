// Hot paths of the core: the machine, recording, compiling and reading.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Runner.h"
#include "formats/IO.h"
#include "formats/Program.h"
#include "model/Commands.h"
#include "model/Subroutine.h"

using namespace kreslio;

namespace {

TParameterPtr Fixed(int32_t V) { return std::make_unique<TConstParameter>(V); }

// Four repeats of 100 around a pen width: more than 10,000,000 steps, no drawing.
std::unique_ptr<TSubroutine> NestedRepeats() {
  auto S = std::make_unique<TSubroutine>(0, 0, 0, 32);
  auto Inner = std::make_unique<TRepeatCommand>(Fixed(100));
  Inner->Body()->Add(std::make_unique<TSetPenWidthCommand>(Fixed(1)));
  for (int Level = 0; Level < 3; ++Level) {
    auto Outer = std::make_unique<TRepeatCommand>(Fixed(100));
    Outer->Body()->Add(std::move(Inner));
    Inner = std::move(Outer);
  }
  S->Body()->Add(std::move(Inner));
  S->UpdateCode(DefaultPalette);
  return S;
}

} // namespace

static void BM_MachineTenMillionSteps(benchmark::State& State) {
  auto S = NestedRepeats();
  TRunner R;
  for (auto _ : State) {
    R.Start({S->SharedCode()}, 0);
    const int64_t Steps = R.Machine().Run(MaxSliceSteps);
    if (Steps != MaxSliceSteps)
      State.SkipWithError("the program ended early");
  }
  State.SetItemsProcessed(State.iterations() * MaxSliceSteps);
}
BENCHMARK(BM_MachineTenMillionSteps)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

static void BM_RecordTenThousandSegments(benchmark::State& State) {
  TDisplayList L;
  TTurtle T(L);
  for (auto _ : State) {
    L.Clear();
    T.SetState(DefaultTurtleState);
    for (int I = 0; I < 10000; ++I) {
      T.Forward(1);
      T.TurnRight(1); // every segment turns: nothing merges
    }
    benchmark::DoNotOptimize(L.Count());
  }
}
BENCHMARK(BM_RecordTenThousandSegments)->Unit(benchmark::kMicrosecond);

static void BM_FillAcrossTenThousandItems(benchmark::State& State) {
  // A zigzag of 10,000 lines that comes back to its start: the fill walks it all.
  TDisplayList Path;
  for (int I = 1; I <= 5000; ++I) {
    Path.LineTo(I, I % 2, 0, 1);
  }
  for (int I = 4999; I >= 0; --I)
    Path.LineTo(I, 2 + I % 2, 0, 1);
  Path.LineTo(0, 0, 0, 1);
  for (auto _ : State) {
    State.PauseTiming();
    TDisplayList L = Path;
    State.ResumeTiming();
    L.Fill(255);
    benchmark::DoNotOptimize(L.Count());
  }
  if (TDisplayList L = Path; (L.Fill(255), L.Count()) != Path.Count() + 2)
    State.SkipWithError("no fill was found");
}
BENCHMARK(BM_FillAcrossTenThousandItems)->Unit(benchmark::kMicrosecond);

static void BM_CompileThousandBlocks(benchmark::State& State) {
  TSubroutine S(0, 0, 0, 32);
  for (int I = 0; I < 100; ++I) {
    auto R = std::make_unique<TRepeatCommand>(Fixed(3));
    for (int J = 0; J < 4; ++J) {
      R->Body()->Add(std::make_unique<TFDCommand>(Fixed(2), 0));
      R->Body()->Add(std::make_unique<TRTCommand>(Fixed(1)));
    }
    S.Body()->Add(std::move(R));
    S.Body()->Add(std::make_unique<TSetPenColorCommand>(Fixed(I % 18)));
  }
  for (auto _ : State) {
    S.UpdateCode(DefaultPalette);
    benchmark::DoNotOptimize(S.Code().Count());
  }
}
BENCHMARK(BM_CompileThousandBlocks)->Unit(benchmark::kMicrosecond);

static void BM_ReadOneMegabyteProgram(benchmark::State& State) {
  std::string Text;
  int Procedure = 0;
  while (Text.size() < 1024 * 1024) {
    Text += "procedure " + std::to_string(Procedure++) + "\r\n";
    for (int I = 0; I < 20; ++I)
      Text += "  repeat 4 times\r\n    forward 3\r\n    right 90\r\n    pen colour = skyblue\r\n";
    Text += "#display: x=0, y=0, grid=32\r\n\r\n";
  }
  const std::string Name = (std::filesystem::temp_directory_path() / "kreslio-bench-1mb.txt").string();
  {
    std::ofstream File(Name, std::ios::binary);
    File << Text;
  }
  for (auto _ : State) {
    auto P = std::make_unique<TProgram>();
    P->LoadProgram(Name, DefaultPalette);
    benchmark::DoNotOptimize(P->ProcedureCount());
    State.PauseTiming(); // destroying the program is not reading it
    P.reset();
    State.ResumeTiming();
  }
  std::remove(Name.c_str());
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Text.size()));
}
BENCHMARK(BM_ReadOneMegabyteProgram)->Unit(benchmark::kMillisecond);

// One procedure of N statements, as a generated 50 MB file has (4.4 million):
// time per statement must stay flat as N grows.
static void BM_ReadOneLongProcedure(benchmark::State& State) {
  const auto Count = static_cast<int64_t>(State.range(0));
  std::string Text = "procedure 0\r\n";
  static const char* const Lines[] = {"  forward 1\r\n", "  right 90\r\n", "  dot 3\r\n",
                                      "  pen colour = red\r\n"};
  for (int64_t I = 0; I < Count; ++I)
    Text += Lines[I % 4];
  for (auto _ : State) {
    auto Input = TInput::FromText(Text);
    auto P = std::make_unique<TProgram>();
    P->ReadProgram(*Input, DefaultPalette);
    if (P->ProcedureCount() != 1 || P->Procedure(0).Body()->Count() != Count)
      State.SkipWithError("the program was not read whole");
    P.reset(); // freeing the tree belongs to the cost of a reload
  }
  State.SetItemsProcessed(State.iterations() * Count);
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Text.size()));
}
BENCHMARK(BM_ReadOneLongProcedure)->Arg(1 << 16)->Arg(1 << 19)->Arg(4400000)->Unit(benchmark::kMillisecond);

// A 5 MB program of 356,000 statements, as a teacher's generator might write.
std::string FiveMegabyteProgram(int64_t& Statements) {
  std::string Text;
  int Procedure = 0;
  Statements = 0;
  while (Text.size() < 5 * 1024 * 1024) {
    Text += "procedure " + std::to_string(Procedure++) + "\r\n";
    for (int I = 0; I < 50; ++I) {
      Text += "  repeat 4 times\r\n    forward 3\r\n    right 90\r\n    dot 2\r\n";
      Statements += 4;
    }
    Text += "#display: x=0, y=0, grid=32\r\n\r\n";
  }
  return Text;
}

// Read from its file and written back in canonical form, in this process.
// Target: at most 0.5 s.
static void BM_ReadAndFormatFiveMegabyteProgram(benchmark::State& State) {
  int64_t Statements = 0;
  const std::string Text = FiveMegabyteProgram(Statements);
  const std::string Name = (std::filesystem::temp_directory_path() / "kreslio-bench-5mb.txt").string();
  std::ofstream(Name, std::ios::binary) << Text;
  for (auto _ : State) {
    auto P = std::make_unique<TProgram>();
    P->LoadProgram(Name, DefaultPalette);
    std::FILE* Null = std::fopen("/dev/null", "wb");
    {
      TOutput Output(Null);
      P->WriteProgram(Output);
      Output.Close();
    }
    std::fclose(Null);
    P.reset();
  }
  std::remove(Name.c_str());
  State.counters["Statements"] = static_cast<double>(Statements);
  State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(Text.size()));
}
BENCHMARK(BM_ReadAndFormatFiveMegabyteProgram)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same as "kreslio-cli format" in a process of its own, for its peak
// memory (target: at most 100 MiB); BytesPerBlock is that peak divided by
// the statements. The command-line program lies beside the benchmarks. A
// forked child's maximum resident size starts at this process's size at the
// fork (and the syntax pool keeps what earlier benchmarks read), so the peak
// is taken by /usr/bin/time, a small process of its own that starts the
// program, as it would be measured by hand.
static void BM_FormatFiveMegabyteProgramProcess(benchmark::State& State) {
  const std::filesystem::path Cli =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kreslio-cli";
  const char* const Time = "/usr/bin/time";
  if (!std::filesystem::exists(Cli) || access(Time, X_OK) != 0) {
    State.SkipWithError("needs kreslio-cli beside the benchmark and /usr/bin/time");
    return;
  }
  int64_t Statements = 0;
  const std::string Text = FiveMegabyteProgram(Statements);
  const std::filesystem::path Dir = std::filesystem::temp_directory_path();
  const std::string Name = (Dir / "kreslio-bench-5mb-cli.txt").string();
  const std::string Report = (Dir / "kreslio-bench-5mb-cli.peak").string();
  std::ofstream(Name, std::ios::binary) << Text;
  long PeakKiB = 0;
  for (auto _ : State) {
    const pid_t Child = fork();
    if (Child == 0) {
      if (std::freopen("/dev/null", "wb", stdout) == nullptr)
        _exit(127);
      execl(Time, "time", "-f", "%M", "-o", Report.c_str(), Cli.c_str(), "format", Name.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    int Status = 0;
    if (Child < 0 || waitpid(Child, &Status, 0) != Child || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0) {
      State.SkipWithError("kreslio-cli format failed");
      break;
    }
    long KiB = 0;
    if (std::ifstream In(Report); !(In >> KiB)) {
      State.SkipWithError("no peak reported");
      break;
    }
    PeakKiB = std::max(PeakKiB, KiB);
  }
  std::remove(Name.c_str());
  std::remove(Report.c_str());
  State.counters["PeakMiB"] = static_cast<double>(PeakKiB) / 1024.0;
  State.counters["BytesPerBlock"] = static_cast<double>(PeakKiB) * 1024.0 / static_cast<double>(Statements);
}
BENCHMARK(BM_FormatFiveMegabyteProgramProcess)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
