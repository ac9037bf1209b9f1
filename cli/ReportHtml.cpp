/*
 * Renders a built report as one HTML page: a heading with the made date, a legend of the five
 * statuses, a table with a row per child and a column per activity, then a section per child with
 * each saved program drawn as blocks. Pictures are PNG bytes put in through Base64 data: URLs, so
 * the page needs no other file. Table rows link to the sections through the ids "dieta-1",
 * "dieta-2" and so on, and each section links back to the heading's id "tabulka". Children's names
 * and activity file names go through EscapeMarkup, and translated texts get their values through
 * Placed.
 */
#include "cli/ReportHtml.h"

#include <ctime>

#include "cli/Report.h"
#include "util/MarkupText.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// Text with "%1" and "%2" replaced by A and B in one pass, so that a name
// holding "%2" stays as it is.
std::string Placed(const std::string& Text, const std::string& A, const std::string& B = {}) {
  std::string Out;
  for (size_t I = 0; I < Text.size(); ++I) {
    // With Text "Made %1." and A "%2 week", the result is "Made %2 week.", because inserted text
    // is never scanned again. A "%" that is not followed by 1 or 2, or that ends Text, is copied
    // as it is.
    if (Text[I] == '%' && I + 1 < Text.size() && (Text[I + 1] == '1' || Text[I + 1] == '2')) {
      Out += Text[++I] == '1' ? A : B;
      continue;
    }
    Out += Text[I];
  }
  return Out;
}

// The page's own style: a landscape A4 table on paper, each child's
// programs on pages of their own.
const char* const Style = R"(
body{font-family:"Segoe UI","Noto Sans","DejaVu Sans",sans-serif;font-size:14px;margin:16px;color:#111}
h1{font-size:22px;margin:0 0 4px}
p.made{margin:0 0 12px;color:#444}
table{border-collapse:collapse}
th,td{border:1px solid #bbb;padding:3px;vertical-align:top;text-align:center}
thead th{font-size:12px;background:#f0f0f0;max-width:90px;word-wrap:break-word}
th.child{text-align:left;white-space:nowrap}
td img{display:block;margin:0 auto;width:80px;height:60px;image-rendering:pixelated}
.st{font-size:11px;font-weight:bold;border-radius:3px;padding:1px 3px;display:inline-block;margin-top:2px}
.solved{background:#d7f5d7;color:#125d12}
.unsolved{background:#ffe2c4;color:#8a3b00}
.empty{background:#eeeeee;color:#555}
.nocheck{background:#dbe8ff;color:#163f8c}
.error{background:#ffd6d6;color:#9b0000}
.stars{color:#c08000;font-size:13px;letter-spacing:1px}
.time{font-size:10px;color:#555}
.legend span{margin-right:8px}
section.child{margin-top:24px}
section.child h2{font-size:20px;margin:0 0 4px}
div.work{display:inline-block;vertical-align:top;margin:0 16px 16px 0}
div.work h3{font-size:15px;margin:8px 0 4px}
div.proc{display:inline-block;vertical-align:top;margin:0 12px 8px 0}
div.proc img{display:block;max-width:100%;border:1px solid #ddd}
div.proc p{margin:0 0 2px;font-size:12px;font-weight:bold}
a.back{font-size:12px}
@page{size:A4 landscape;margin:10mm}
@media print{
 body{margin:0;font-size:10px}
 a{color:inherit;text-decoration:none}
 a.back{display:none}
 table{width:100%;table-layout:fixed}
 th.child{width:26mm;white-space:normal}
 thead th{font-size:8px;max-width:none}
 th,td{padding:1px}
 thead{display:table-header-group}
 tr,div.proc,div.work{break-inside:avoid}
 section.child{break-before:page;margin-top:0}
 td img{width:100%;max-width:64px;height:auto}
 .st{border:1px solid currentColor;font-size:7px;padding:0 1px}
 .stars{font-size:9px}
 .time{font-size:6.5px}
}
)";

// The badge's CSS class is whatever StatusName gives, so it has to match one of the status rules
// in Style.
const char* StatusClass(TReportStatus Status) { return StatusName(Status); }

std::string StatusWords(TReportStatus Status) {
  switch (Status) {
  case rsSolved:
    return Tr("solved");
  case rsUnsolved:
    return Tr("not solved");
  case rsEmpty:
    return Tr("no work");
  case rsNoCheck:
    return Tr("no check");
  case rsError:
    break;
  }
  // rsError leaves the switch and ends here, and so does any value outside the enum.
  return Tr("file error");
}

// What a status means, for the legend and a cell's hint.
std::string StatusMeaning(TReportStatus Status) {
  switch (Status) {
  case rsSolved:
    return Tr("The saved work solves the activity.");
  case rsUnsolved:
    return Tr("The saved work does not solve the activity.");
  case rsEmpty:
    return Tr("No saved work.");
  case rsNoCheck:
    return Tr("The activity has no solution to compare the work with.");
  case rsError:
    break;
  }
  return Tr("The file cannot be read.");
}

// Drops the last extension: "a.b.c" gives "a.b". A name without a dot, or whose only dot is the
// first character, stays whole, so ".ini" stays ".ini".
std::string ActivityTitle(const std::string& FileName) {
  const size_t Dot = FileName.rfind('.');
  return Dot == std::string::npos || Dot == 0 ? FileName : FileName.substr(0, Dot);
}

// Local time as day, month, year, hours and minutes, with leading zeros from strftime; the 40-byte
// buffer leaves room to spare.
std::string LocalTime(std::time_t Time) {
  std::tm Local{};
  localtime_r(&Time, &Local);
  char Text[40];
  std::strftime(Text, sizeof Text, "%d. %m. %Y %H:%M", &Local);
  return Text;
}

// Alt is escaped for the attribute, while Extra is put inside the tag as given.
std::string PngImage(const std::string& Png, const std::string& Alt, const char* Extra = "") {
  return "<img src=\"data:image/png;base64," + Base64(Png) + "\" alt=\"" + EscapeMarkup(Alt) + "\"" + Extra +
         ">";
}

// Three stars, of which the first Stars are filled: 2 gives ★★☆, 0 gives three hollow stars, and
// anything above 3 gives three filled stars.
std::string StarsText(int32_t Stars) {
  std::string Text;
  for (int32_t I = 0; I < 3; ++I)
    Text += I < Stars ? "\u2605" : "\u2606";
  return Text;
}

std::string CellHtml(const TReportCell& C, const std::string& ChildName, const std::string& Activity,
                     const std::string& Problem) {
  // The cell's tooltip starts with the status meaning. An unsolved work adds its counts of missing
  // and extra pieces. A file error adds the cell's own problem text, or the activity's problem
  // when the cell has none.
  std::string Hint = StatusMeaning(C.Status);
  if (C.Status == rsUnsolved)
    Hint += " " + Placed(Tr("Missing pieces of the drawing: %1, extra: %2."), std::to_string(C.Missing),
                         std::to_string(C.Extra));
  if (C.Status == rsError && !(C.Problem.empty() ? Problem : C.Problem).empty())
    Hint += " " + (C.Problem.empty() ? Problem : C.Problem);
  std::string Html = "<td title=\"" + EscapeMarkup(Hint) + "\">";
  // There is no picture without drawing bytes. The badge is always there, the stars only when
  // Stars is not negative, and the work's time only when a work was found.
  if (!C.Drawing.empty())
    Html += PngImage(C.Drawing, Placed(Tr("Drawing: %1, %2"), ChildName, ActivityTitle(Activity)));
  Html +=
      "<span class=\"st " + std::string(StatusClass(C.Status)) + "\">" + StatusWords(C.Status) + "</span>";
  if (C.Stars >= 0)
    Html += "<div class=\"stars\">" + StarsText(C.Stars) + "</div>";
  if (C.HasWork)
    Html += "<div class=\"time\">" + LocalTime(C.Changed) + "</div>";
  return Html + "</td>";
}

std::string TableHtml(const TReport& R) {
  std::string Html = "<table>\n<thead><tr><th class=\"child\">" + Tr("Name") + "</th>";
  for (size_t I = 0; I < R.Activities.size(); ++I)
    Html += "<th title=\"" + EscapeMarkup(R.Activities[I]) + "\">" +
            EscapeMarkup(ActivityTitle(R.Activities[I])) + "</th>";
  Html += "</tr></thead>\n<tbody>\n";
  for (size_t K = 0; K < R.Children.size(); ++K) {
    const TReportChild& Child = R.Children[K];
    // Ids count from 1: the first child's row links to #dieta-1, the id that ChildHtml gives that
    // child's section.
    Html += "<tr><th class=\"child\"><a href=\"#dieta-" + std::to_string(K + 1) + "\">" +
            EscapeMarkup(Child.Name) + "</a></th>";
    for (size_t I = 0; I < Child.Cells.size(); ++I)
      Html += CellHtml(Child.Cells[I], Child.Name, R.Activities[I], R.Problems[I]);
    Html += "</tr>\n";
  }
  return Html + "</tbody>\n</table>\n";
}

// The section gives the child's solved marks out of all activities. Each activity whose cell has
// procedures gets a box with its status badge and one picture per procedure, in the order of
// Procedures. A child with no procedures at all gets one line instead.
std::string ChildHtml(const TReport& R, size_t K) {
  const TReportChild& Child = R.Children[K];
  std::string Html = "<section class=\"child\" id=\"dieta-" + std::to_string(K + 1) + "\">\n<h2>" +
                     EscapeMarkup(Child.Name) + "</h2>\n<p>" +
                     Placed(Tr("Marked as solved: %1 of %2."), std::to_string(Child.SolvedMarks),
                            std::to_string(R.Activities.size())) +
                     " <a class=\"back\" href=\"#tabulka\">" + Tr("Back to the table") + "</a></p>\n";
  bool Any = false;
  for (size_t I = 0; I < Child.Cells.size(); ++I) {
    const TReportCell& C = Child.Cells[I];
    if (C.Procedures.empty())
      continue;
    Any = true;
    Html += "<div class=\"work\"><h3>" + EscapeMarkup(ActivityTitle(R.Activities[I])) + " <span class=\"st " +
            StatusClass(C.Status) + "\">" + StatusWords(C.Status) + "</span></h3>\n";
    for (const TReportProcedure& P : C.Procedures) {
      const std::string Title = P.Main ? Placed(Tr("Main procedure (%1)"), std::to_string(P.Index))
                                       : Placed(Tr("Procedure %1"), std::to_string(P.Index));
      Html += "<div class=\"proc\"><p>" + Title + "</p>" + PngImage(P.Png, Title) + "</div>\n";
    }
    Html += "</div>\n";
  }
  if (!Any)
    Html += "<p>" + Tr("No saved programs.") + "</p>\n";
  return Html + "</section>\n";
}

} // namespace

// Three bytes become four digits. A final single byte gives two digits and "==", and a final pair
// gives three digits and "=". For "Ma" (0x4D, 0x61), V is 0x4D6100, whose 6-bit groups 19, 22 and
// 4 give "TWE=". The reserve is the exact output size.
std::string Base64(const std::string& Bytes) {
  static const char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string Out;
  Out.reserve((Bytes.size() + 2) / 3 * 4);
  size_t I = 0;
  for (; I + 2 < Bytes.size(); I += 3) {
    const uint32_t V = static_cast<uint8_t>(Bytes[I]) << 16 | static_cast<uint8_t>(Bytes[I + 1]) << 8 |
                       static_cast<uint8_t>(Bytes[I + 2]);
    Out += {Digits[V >> 18], Digits[(V >> 12) & 63], Digits[(V >> 6) & 63], Digits[V & 63]};
  }
  if (I + 1 == Bytes.size()) {
    const uint32_t V = static_cast<uint8_t>(Bytes[I]) << 16;
    Out += {Digits[V >> 18], Digits[(V >> 12) & 63], '=', '='};
  } else if (I + 2 == Bytes.size()) {
    const uint32_t V = static_cast<uint8_t>(Bytes[I]) << 16 | static_cast<uint8_t>(Bytes[I + 1]) << 8;
    Out += {Digits[V >> 18], Digits[(V >> 12) & 63], Digits[(V >> 6) & 63], '='};
  }
  return Out;
}

std::string ReportHtml(const TReport& R, const std::string& Date) {
  std::string Html = "<!DOCTYPE html>\n<html lang=\"" + CurrentLanguage() +
                     "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + Tr("Class overview") +
                     "</title>\n<style>" + Style + "</style>\n</head>\n<body>\n";
  Html += "<h1 id=\"tabulka\">" + Tr("Class overview") + "</h1>\n<p class=\"made\">" +
          Placed(Tr("Made %1."), Date) + "</p>\n";
  Html += "<p class=\"legend\">";
  // The legend lists all five statuses in this fixed order, whatever the report holds.
  for (const TReportStatus S : {rsSolved, rsUnsolved, rsNoCheck, rsEmpty, rsError})
    Html += "<span><span class=\"st " + std::string(StatusClass(S)) + "\">" + StatusWords(S) + "</span> " +
            StatusMeaning(S) + "</span> ";
  Html += "</p>\n";
  // With no children or no activities, a sentence replaces the table. The child sections are still
  // added, so with children but no activities each section reads 0 of 0.
  if (R.Children.empty())
    Html += "<p>" + Tr("The list of children has no name.") + "</p>\n";
  else if (R.Activities.empty())
    Html += "<p>" + Tr("The activities folder has no activity.") + "</p>\n";
  else
    Html += TableHtml(R);
  for (size_t K = 0; K < R.Children.size(); ++K)
    Html += ChildHtml(R, K);
  return Html + "</body>\n</html>\n";
}

} // namespace kreslio
