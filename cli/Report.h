#pragma once

// The teacher's report of a class folder: every child's kept work of every
// activity of a series, checked as `check` checks it, as CSV or as one
// self-contained HTML page.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace kreslio {

enum TReportStatus : uint8_t { rsSolved, rsUnsolved, rsEmpty, rsNoCheck, rsError };

// The status as the CSV writes it: solved, unsolved, empty, nocheck, error.
const char* StatusName(TReportStatus Status);

// One procedure of a child's work drawn as blocks.
struct TReportProcedure {
  int32_t Index = 0;
  bool Main = false;
  std::string Png; // the picture's bytes
};

// One child and one activity.
struct TReportCell {
  TReportStatus Status = rsEmpty;
  std::string Problem; // rsError: what could not be read, for the teacher
  int32_t Blocks = -1; // -1: not counted
  int32_t Goal = -1;   // -1: the activity has no goal
  int32_t Stars = -1;  // -1: no goal, or no work checked; 0 for work that does not solve it
  size_t Missing = 0;  // pieces of the solution's drawing that the work lacks
  size_t Extra = 0;    // pieces the work draws beyond it
  bool HasWork = false;
  std::time_t Changed = 0;                  // the work file's time, with HasWork
  std::string Drawing;                      // PNG bytes of the work's drawing, with pictures
  std::vector<TReportProcedure> Procedures; // main first, with pictures
};

struct TReportChild {
  std::string Name;               // UTF-8
  int32_t SolvedMarks = 0;        // activities of the series marked solved in its settings
  std::vector<TReportCell> Cells; // one per activity, in series order
};

struct TReport {
  std::vector<std::string> Activities; // file names, UTF-8
  std::vector<std::string> Problems;   // per activity: why it cannot be checked, or empty
  std::vector<TReportChild> Children;  // in the order of the class list
};

// Reads the class folder and the series; every file that cannot be read is a
// line on standard error ("kreslio-cli: FILE: message") and an rsError cell,
// never the end of the report. Pictures: also draw the work and its blocks.
// Raises EInOutError when the class list or the series folder cannot be read.
TReport BuildReport(const std::string& ClassDir, const std::string& ActivityDir, bool Pictures);

// The CSV: a header and one row per child and activity, RFC 4180 quoting,
// CR LF line ends.
std::string ReportCsv(const TReport& Report);

// The time as ISO 8601 in UTC ("2026-12-16T02:40:05Z").
std::string IsoTime(std::time_t Time);

} // namespace kreslio
