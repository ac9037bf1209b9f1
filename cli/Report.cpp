#include "cli/Report.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

#include <sys/stat.h>

#include "cli/Check.h"
#include "cli/ReportPictures.h"
#include "cli/SheetIcons.h"
#include "engine/Runner.h"
#include "formats/ActivityList.h"
#include "formats/ActivityText.h"
#include "formats/ClassList.h"
#include "formats/Settings.h"
#include "model/BlockGoal.h"
#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

namespace fs = std::filesystem;

std::string Joined(const std::string& Folder, const std::string& Name) {
  return Folder.empty() || Folder.back() == '/' ? Folder + Name : Folder + "/" + Name;
}

void Complain(const std::string& File, const std::string& Message) {
  std::fprintf(stderr, "kreslio-cli: %s: %s\n", File.c_str(), Message.c_str());
}

// An error's text without the file's name it may quote, as the other commands say it.
std::string WithoutFile(std::string Message, const std::string& File) {
  const std::string Quoted = " \"" + File + "\"";
  for (size_t At; (At = Message.find(Quoted)) != std::string::npos;)
    Message.erase(At, Quoted.size());
  return Message;
}

// The work file's time, or false when it has none to give.
bool FileTime(const std::string& File, std::time_t& Time) {
  struct stat Facts {};
  if (stat(File.c_str(), &Facts) != 0)
    return false;
  Time = Facts.st_mtime;
  return true;
}

// An activity of the series, read once for the whole class.
struct TSeriesActivity {
  std::string File;
  std::unique_ptr<TCheckModel> Model; // null when the activity cannot be read
  std::string Problem;                // why it cannot be checked
};

TSeriesActivity ReadActivity(const std::string& ActivityDir, const std::string& Name) {
  TSeriesActivity A;
  A.File = Joined(ActivityDir, Name);
  try {
    A.Model = std::make_unique<TCheckModel>(ReadCheckModel(A.File));
    if (!A.Model->Unusable.empty()) {
      A.Problem = WithoutFile(A.Model->Unusable, A.Model->UnusableFile);
      Complain(A.Model->UnusableFile, A.Problem);
    }
  } catch (const ECheckFileError& E) {
    A.Problem = WithoutFile(E.what(), E.File);
    Complain(E.File, A.Problem);
  }
  return A;
}

// The cell of one child's work file of one activity.
TReportCell CheckCell(const TSeriesActivity& A, const std::string& Work, bool Pictures) {
  TReportCell Cell;
  if (A.Model != nullptr && A.Model->Goal > 0)
    Cell.Goal = A.Model->Goal;
  std::error_code Error;
  if (!fs::exists(Work, Error) && !Error)
    return Cell; // no work kept: empty
  // A file that gives no time cannot be read either: the check below says so.
  Cell.HasWork = FileTime(Work, Cell.Changed);
  if (A.Model == nullptr || !A.Model->Unusable.empty()) {
    Cell.Status = rsError;
    Cell.Problem = A.Problem;
    return Cell;
  }
  try {
    TCheckResult R = CheckProgram(*A.Model, Work);
    Cell.Status = !A.Model->Checkable() ? rsNoCheck : R.Solved() ? rsSolved : rsUnsolved;
    Cell.Missing = R.Difference.MissingCount();
    Cell.Extra = R.Difference.ExtraCount();
    Cell.Blocks = CountGoalBlocks(R.Program.Procedures());
    // Stars are earned by a checked work: none for one that does not solve it.
    if (Cell.Goal > 0 && Cell.Status != rsNoCheck)
      Cell.Stars = R.Solved() ? GoalStars(Cell.Blocks, Cell.Goal) : 0;
    if (Pictures) {
      TRunner Runner;
      if (R.Program.ProcedureCount() > 0) {
        Runner.Start(R.Program.Codes(), R.Program.ProcedureCount() - 1, A.Model->Start);
        Runner.RunToEnd();
      }
      Cell.Drawing = DrawingPng(Runner.DisplayList());
      Cell.Procedures = BlockPictures(R.Program, A.Model->Start, A.Model->Palette);
    }
  } catch (const ECheckFileError& E) {
    Cell.Status = rsError;
    Cell.Problem = WithoutFile(E.what(), E.File);
    Complain(E.File, Cell.Problem);
  } catch (const std::exception& E) { // whatever else fails stays in this cell
    Cell.Status = rsError;
    Cell.Problem = WithoutFile(E.what(), Work);
    Complain(Work, Cell.Problem);
  }
  return Cell;
}

} // namespace

const char* StatusName(TReportStatus Status) {
  switch (Status) {
  case rsSolved:
    return "solved";
  case rsUnsolved:
    return "unsolved";
  case rsEmpty:
    return "empty";
  case rsNoCheck:
    return "nocheck";
  case rsError:
    break;
  }
  return "error";
}

std::string IsoTime(std::time_t Time) {
  std::tm Utc{};
  gmtime_r(&Time, &Utc);
  char Text[32];
  std::strftime(Text, sizeof Text, "%Y-%m-%dT%H:%M:%SZ", &Utc);
  return Text;
}

// The children of the class list in its own order, its problems on standard error.
std::vector<TClassChild> ClassChildren(const std::string& ClassDir) {
  TClassList List = LoadClassList(ClassDir);
  for (const std::string& Problem : List.Problems)
    std::fprintf(stderr, "%s\n", Problem.c_str());
  std::stable_sort(List.Children.begin(), List.Children.end(),
                   [](const TClassChild& A, const TClassChild& B) { return A.Line < B.Line; });
  return List.Children;
}

TReport BuildReport(const std::string& ClassDir, const std::string& ActivityDir, bool Pictures) {
  std::error_code Error;
  if (!fs::is_directory(ActivityDir, Error))
    throw EInOutError(
        Fill(Tr("the activities folder \"%1\" does not exist or is not a folder"), {ActivityDir}));
  const std::vector<TClassChild> Children = ClassChildren(ClassDir);
  const std::vector<std::string> Names = ScanActivityFiles(ActivityDir);
  std::vector<TSeriesActivity> Series;
  TReport Report;
  for (const std::string& Name : Names) {
    Series.push_back(ReadActivity(ActivityDir, Name));
    Report.Activities.push_back(DecodeFileText(Name));
    Report.Problems.push_back(Series.back().Problem);
  }
  // Block pictures show the command icons while these live.
  std::unique_ptr<TSheetIcons> Icons;
  if (Pictures)
    Icons = std::make_unique<TSheetIcons>();
  for (const TClassChild& C : Children) {
    TReportChild Child{C.Name, 0, {}};
    const std::string Folder = Joined(ClassDir, C.Folder);
    const TSettings Settings = LoadSettings(Joined(Folder, "kreslio.ini"));
    for (size_t I = 0; I < Series.size(); ++I) {
      Child.Cells.push_back(CheckCell(Series[I], Joined(Folder, "Praca/" + Names[I]), Pictures));
      if (std::find(Settings.Solved.begin(), Settings.Solved.end(), Names[I]) != Settings.Solved.end())
        ++Child.SolvedMarks;
    }
    Report.Children.push_back(std::move(Child));
  }
  return Report;
}

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line end, its quotes doubled.
std::string CsvField(const std::string& Text) {
  if (Text.find_first_of(",\"\r\n") == std::string::npos)
    return Text;
  std::string Quoted = "\"";
  for (const char C : Text)
    Quoted += C == '"' ? std::string("\"\"") : std::string(1, C);
  return Quoted + "\"";
}

std::string NumberField(int64_t Value) { return Value < 0 ? std::string() : std::to_string(Value); }

} // namespace

std::string ReportCsv(const TReport& Report) {
  std::string Csv = "child,activity,status,blocks,goal,stars,missing,extra,changed\r\n";
  for (const TReportChild& Child : Report.Children)
    for (size_t I = 0; I < Child.Cells.size(); ++I) {
      const TReportCell& C = Child.Cells[I];
      const bool Compared = C.Status == rsSolved || C.Status == rsUnsolved;
      Csv += CsvField(Child.Name) + "," + CsvField(Report.Activities[I]) + "," + StatusName(C.Status) + "," +
             NumberField(C.Blocks) + "," + NumberField(C.Goal) + "," + NumberField(C.Stars) + "," +
             (Compared ? std::to_string(C.Missing) : "") + "," + (Compared ? std::to_string(C.Extra) : "") +
             "," + (C.HasWork ? IsoTime(C.Changed) : "") + "\r\n";
    }
  return Csv;
}

} // namespace kreslio
