// The teacher's report of 30 children by the 13 activities of the sample
// series, every work kept, as HTML with its pictures and as CSV (target: at
// most 2 s for the page).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "cli/Report.h"
#include "cli/ReportHtml.h"
#include "formats/ActivityList.h"
#include "util/Paths.h"

using namespace kreslio;
namespace fs = std::filesystem;

namespace {

constexpr int Children = 30;

// A child's work: a procedure of a dozen blocks called from a main one
// with a repeat, a little different for each child and activity.
std::string Work(int Child, int Activity) {
  std::string Text = "procedure 0\r\n  pen colour = red\r\n";
  for (int I = 0; I < 6; ++I)
    Text += "  forward " + std::to_string(1 + (Child + I) % 4) + "\r\n  right " +
            std::to_string(45 * (1 + (Activity + I) % 3)) + "\r\n";
  Text += "procedure 1\r\n  repeat " + std::to_string(3 + Activity % 4) +
          " times\r\n    paint 0\r\n    dot 1\r\n";
  return Text;
}

// The class folder: Deti.txt and each child's kept work of every activity;
// where the activity has a solution, every third child keeps the solution.
struct TClassFolder {
  std::string Dir = "/tmp/kreslio-bench-report-" + std::to_string(::getpid());
  std::string Series = DataDir() + "Aktivity";
  TClassFolder() {
    fs::create_directories(Dir);
    std::ofstream List(Dir + "/Deti.txt", std::ios::binary);
    const std::vector<std::string> Activities = ScanActivityFiles(Series);
    for (int C = 0; C < Children; ++C) {
      const std::string Name = "Žiak " + std::to_string(C + 1);
      List << Name << "\r\n";
      const fs::path Work = fs::path(Dir) / Name / "Praca";
      fs::create_directories(Work);
      for (size_t A = 0; A < Activities.size(); ++A) {
        const fs::path Solution = fs::path(Series) / "Riesenia" / Activities[A];
        if (C % 3 == 0 && fs::exists(Solution))
          fs::copy_file(Solution, Work / Activities[A]);
        else
          std::ofstream(Work / Activities[A], std::ios::binary) << ::Work(C, static_cast<int>(A));
      }
    }
  }
  ~TClassFolder() { fs::remove_all(Dir); }
};

} // namespace

static void BM_ReportHtmlThirtyChildren(benchmark::State& State) {
  const TClassFolder Class;
  size_t Bytes = 0;
  for (auto _ : State) {
    const TReport Report = BuildReport(Class.Dir, Class.Series, true);
    Bytes = ReportHtml(Report, "16. 12. 2026").size();
    State.counters["activities"] = static_cast<double>(Report.Activities.size());
  }
  State.counters["children"] = Children;
  State.counters["MB"] = static_cast<double>(Bytes) / 1e6;
}
BENCHMARK(BM_ReportHtmlThirtyChildren)->Unit(benchmark::kMillisecond);

static void BM_ReportCsvThirtyChildren(benchmark::State& State) {
  const TClassFolder Class;
  for (auto _ : State)
    benchmark::DoNotOptimize(ReportCsv(BuildReport(Class.Dir, Class.Series, false)));
}
BENCHMARK(BM_ReportCsvThirtyChildren)->Unit(benchmark::kMillisecond);
