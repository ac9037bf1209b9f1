/*
 * Runs the report subcommand: Parse turns the arguments after "report" into options or throws
 * TUsage, and Report builds the report once and writes it as an HTML page, as CSV on standard
 * output, or both. ReportMain turns TUsage and other exceptions into messages and exit statuses. A
 * failed HTML write does not stop the CSV, and a read or write failure only raises the status to 1
 * after everything asked for is written.
 */
#include "cli/ReportCommand.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "cli/Report.h"
#include "cli/ReportHtml.h"
#include "cli/Sheet.h"
#include "util/Errors.h"
#include "util/ReplacingFile.h"
#include "util/Text.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// Once Parse returns, ClassDir is set and at least one of Output and Csv is set; an empty Output
// means no HTML page.
struct TReportOptions {
  std::string ClassDir;
  std::string ActivityDir;
  std::string Output;
  bool Csv = false;
};

const char* const ReportHelp =
    N_("usage: kreslio-cli report CLASSDIR --activities ACTDIR [-o FILE.html] [--csv]\n"
       "  reads CLASSDIR/Deti.txt, each child's folder CLASSDIR/NAME/ (kreslio.ini and the kept\n"
       "  work Praca/ACTIVITY) and the activities of ACTDIR, and checks each work as check does\n"
       "  --csv           to standard output: child,activity,status,blocks,goal,stars,missing,extra,\n"
       "                  changed, one row per child and activity; status is solved, unsolved,\n"
       "                  empty (no work), nocheck (the activity has no solution) or error (a file\n"
       "                  could not be read); changed is the work file's time in UTC\n"
       "  -o FILE.html    one page with its pictures inside: a table of children by activities,\n"
       "                  and each child's programs as blocks\n"
       "Every file that cannot be read is a line on standard error and a cell that says so.\n"
       "Exit status: 0 done, 1 a file could not be read or written (the rest is reported), 2 bad usage.\n");

// Thrown for bad usage; an empty Message asks for the help text instead of an error.
struct TUsage {
  std::string Message;
};

TReportOptions Parse(int Argc, char** Argv) {
  TReportOptions O;
  bool HasActivities = false;
  // Argv[1] is the subcommand, so options start at 2. Value takes the next argument whatever it
  // is, so "-o --csv" uses "--csv" as the file name.
  for (int I = 2; I < Argc; ++I) {
    const std::string A = Argv[I];
    auto Value = [&]() -> std::string {
      if (I + 1 >= Argc)
        throw TUsage{Fill(Tr("%1 needs a value"), {A})};
      return Argv[++I];
    };
    if (A == "--activities") {
      O.ActivityDir = Value();
      HasActivities = true;
    } else if (A == "-o" || A == "--output") {
      O.Output = Value();
    } else if (A == "--csv") {
      O.Csv = true;
    } else if (A == "-h" || A == "--help") {
      throw TUsage{};
    } else if (A.size() > 1 && A[0] == '-') {
      throw TUsage{Fill(Tr("unknown option %1 for report"), {A})};
    } else if (O.ClassDir.empty()) {
      O.ClassDir = A;
    } else {
      throw TUsage{Tr("report needs one class folder")};
    }
  }
  if (O.ClassDir.empty())
    throw TUsage{Tr("report needs the class folder")};
  if (!HasActivities)
    throw TUsage{Tr("report needs --activities ACTDIR")};
  if (O.Output.empty() && !O.Csv)
    throw TUsage{Tr("report needs -o FILE.html or --csv")};
  const std::string Extension = UpperExtension(O.Output);
  // Checked only when an output file is given; the extension must come back from UpperExtension as
  // .HTML or .HTM.
  if (!O.Output.empty() && Extension != ".HTML" && Extension != ".HTM")
    throw TUsage{Fill(Tr("report writes .html, not %1"), {O.Output})};
  return O;
}

// True when any activity has a non-empty problem text or any child's cell ended in rsError; this
// alone sets exit status 1.
bool AnyError(const TReport& R) {
  for (const std::string& Problem : R.Problems)
    if (!Problem.empty())
      return true;
  for (const TReportChild& C : R.Children)
    for (const TReportCell& Cell : C.Cells)
      if (Cell.Status == rsError)
        return true;
  return false;
}

int Report(const TReportOptions& O) {
  // The third argument is true only when an HTML page is to be written.
  const TReport R = BuildReport(O.ClassDir, O.ActivityDir, !O.Output.empty());
  int Status = AnyError(R) ? 1 : 0;
  if (!O.Output.empty()) {
    try {
      const std::string Html = ReportHtml(R, SheetDate());
      TReplacingFile File(O.Output);
      File.Write(Html.data(), Html.size());
      File.Commit();
    } catch (const Exception& E) {
      std::fprintf(stderr, "kreslio-cli: %s: %s\n", O.Output.c_str(), E.what());
      Status = 1;
    }
  }
  if (O.Csv) {
    const std::string Csv = ReportCsv(R);
    // A short write and a failed flush both set status 1; the CSV is written even when the HTML
    // page failed.
    if (std::fwrite(Csv.data(), 1, Csv.size(), stdout) != Csv.size() || std::fflush(stdout) != 0) {
      const std::string Reason = std::strerror(errno); // before the catalog is read
      std::fprintf(stderr, "kreslio-cli: %s: %s\n", Tr("standard output").c_str(),
                   Fill(Tr("cannot write: %1"), {Reason}).c_str());
      Status = 1;
    }
  }
  return Status;
}

} // namespace

int ReportMain(int Argc, char** Argv) {
  try {
    return Report(Parse(Argc, Argv));
  } catch (const TUsage& U) {
    // Help goes to standard output with status 0, usage errors to standard error with status 2.
    if (U.Message.empty()) {
      std::fputs(Tr(ReportHelp).c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "kreslio-cli: %s\n",
                 Fill(Tr("%1 (try kreslio-cli report --help)"), {U.Message}).c_str());
    return 2;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "kreslio-cli: %s\n", E.what());
    return 1;
  }
}

} // namespace kreslio
