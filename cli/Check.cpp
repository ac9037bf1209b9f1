/*
 * Runs the teacher's check. The activity is loaded through a host that opens no picture files, and
 * its solution program is run into a normalised drawing. That model is then reused for each
 * child's program, which is read with the activity's palette, run from the activity's start state
 * and compared with it. ReadCheckModel must come before CheckProgram, and CheckProgram only
 * compares when the model is checkable. CheckText and its helpers turn a TDrawingDifference into
 * the printed lines, naming colours by the activity's palette, while NotAProgram keeps pictures,
 * activities and other text from being graded as wrong answers.
 */
#include "cli/Check.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "formats/ActivitySetup.h"
#include "formats/ActivitySolution.h"
#include "formats/ActivityText.h"
#include "formats/Program.h"
#include "model/BlockGoal.h"
#include "model/Colors.h"
#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// Only the drawing counts: pictures are not read.
class TCheckHost : public TActivityHost {
public:
  TSize LoadBackground(const std::string&) override { return {1, 1}; }
  void LoadObject(const std::string&) override {}
  TSize DrawingArea(TMode) override { return {1, 1}; }
};

void PrintProblems(const std::string& File, const TReadProblems& Problems) {
  for (const TReadProblem& P : Problems)
    std::fprintf(stderr, "%s:%d: %s\n", File.c_str(), P.Line, P.Message.c_str());
}

std::string LineText(const char* What, const TDrawnLine& L, const TPalette& Palette) {
  return std::string(What) + " line " + std::to_string(L.A.X) + " " + std::to_string(L.A.Y) + " " +
         std::to_string(L.B.X) + " " + std::to_string(L.B.Y) + " " + ColorText(L.Color, Palette) + " " +
         std::to_string(L.Width) + "\n";
}

std::string DotText(const char* What, const TDrawnDot& D, const TPalette& Palette) {
  return std::string(What) + " dot " + std::to_string(D.X) + " " + std::to_string(D.Y) + " " +
         ColorText(D.Color, Palette) + " " + std::to_string(D.Size) + "\n";
}

// A fill lists its colour and then every point of its outline as x y pairs.
std::string FillText(const char* What, const TDrawnFill& F, const TPalette& Palette) {
  std::string Text = std::string(What) + " fill " + ColorText(F.Color, Palette);
  for (const TPoint P : F.Path)
    Text += " " + std::to_string(P.X) + " " + std::to_string(P.Y);
  return Text + "\n";
}

// Why the bytes of a file given as a child's program are not a program, or
// empty when they may be one. A program that draws nothing (an empty file)
// is a program; a picture, an activity and other text without a procedure
// are not, so that a teacher's loop never takes them for a wrong answer.
std::string NotAProgram(const std::string& Bytes, const TProgram& Program) {
  // Known picture signatures at the very start of the bytes; a file shorter than a signature
  // cannot match it.
  static const std::pair<std::string, const char*> Pictures[] = {
      {"\x89PNG", N_("is a PNG picture, not a program")},
      {"\xFF\xD8\xFF", N_("is a JPEG picture, not a program")},
      {"BM", N_("is a BMP picture, not a program")},
      {"GIF8", N_("is a GIF picture, not a program")}};
  for (const auto& [Magic, Refusal] : Pictures)
    if (Bytes.compare(0, Magic.size(), Magic) == 0)
      return Tr(Refusal);
  // Activity files set keys ("TASK = ...") before any procedure they hold;
  // a program has nothing there but perhaps a byte order mark or a comment.
  size_t Start = Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  // Scans line by line until the first PROCEDURE word; Line is 1-based for the message.
  for (int32_t Line = 1; Start < Bytes.size(); ++Line) {
    size_t End = Bytes.find_first_of("\r\n", Start);
    if (End == std::string::npos)
      End = Bytes.size();
    const std::string Text = Bytes.substr(Start, End - Start);
    // Skips a CR LF pair as one line end, or else one CR or LF; at the end of the bytes Start
    // passes the size and the loop stops.
    Start = End + (Bytes.compare(End, 2, "\r\n") == 0 ? 2 : 1);
    size_t Word = 0;
    while (Word < Text.size() && std::isspace(static_cast<unsigned char>(Text[Word])))
      ++Word;
    size_t WordEnd = Word;
    // The key is the first word, ending at =, :, a space or a tab, so "TASK = x" and "TASK:x" both
    // give TASK.
    while (WordEnd < Text.size() && Text[WordEnd] != '=' && Text[WordEnd] != ':' && Text[WordEnd] != ' ' &&
           Text[WordEnd] != '\t')
      ++WordEnd;
    std::string Upper = Text.substr(Word, WordEnd - Word);
    for (char& C : Upper)
      C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    // The word is compared in upper case, so procedure and Procedure also end the scan.
    if (Upper == "PROCEDURE")
      break;
    // Lines whose first non-blank character is # are comments and set no key.
    if (Word < Text.size() && Text[Word] == '#')
      continue;
    const size_t Sign = Text.find_first_of("=:");
    // A line sets a key only when the first thing after its word is = or :. Example: in "TASK =
    // draw" the word ends at 4, the first non-blank after it is at 5, and that is the =, so the
    // file is refused; "forward 3" has no sign and passes.
    if (WordEnd > Word && Sign != std::string::npos && Text.find_first_not_of(" \t", WordEnd) == Sign)
      return Fill(Tr("is not a program but an activity (line %1 sets \"%2\"); give the child's program file"),
                  {std::to_string(Line), Text.substr(Word, WordEnd - Word)});
  }
  // After the scan, text with no procedure is refused, but an empty or all-blank file is a program
  // that draws nothing.
  if (Program.ProcedureCount() == 0 && Bytes.find_first_not_of(" \t\r\n") != std::string::npos)
    return Tr("is not a program: it holds no procedure");
  return {};
}

// The whole file, or nothing when it cannot be read (the reader has said why).
std::string FileBytes(const std::string& File) {
  // A file that cannot be opened gives an empty string.
  std::ifstream Stream(File, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
}

std::string StepsText(int32_t Steps, const char* Forward, const char* Back) {
  // Widened to 64 bits before negating so the smallest int32_t does not overflow. Example: -1 with
  // right and left gives "1 step left", while 3 gives "3 steps right".
  const int64_t N = Steps < 0 ? -int64_t{Steps} : Steps;
  return std::to_string(N) + (N == 1 ? " step " : " steps ") + (Steps < 0 ? Back : Forward);
}

// Printed once for a file whose run was cut, under that file's name.
void NoteCut(const std::string& File, bool Cut) {
  if (Cut)
    std::fprintf(
        stderr, "kreslio-cli: %s: %s\n", File.c_str(),
        Tr("the run of the last procedure stopped at a run limit; what it drew until then is compared")
            .c_str());
}

} // namespace

std::string ColorText(TColor Color, const TPalette& Palette) {
  // The first palette index holding the colour names it, so a colour repeated in the palette takes
  // its lowest index.
  for (int32_t I = 0; I < PaletteSize; ++I)
    if (Palette[static_cast<size_t>(I)] == Color)
      return ColorIdNames[static_cast<size_t>(I)].Name;
  // Eight bytes hold the #, six hex digits and the terminating null; red comes from the low byte.
  char Text[8];
  std::snprintf(Text, sizeof Text, "#%02x%02x%02x", Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
  return Text;
}

std::string ChangeText(const TDrawingChange& C, const TPalette& Palette) {
  // Every change that applies becomes one part, and the parts are joined by commas on one line.
  // Example: MovedX 2 and MovedY -1 with a new width give "the same shape moved by 2 steps right
  // and 1 step up, width 6 instead of 3". A change with no part set gives just the newline.
  std::vector<std::string> Parts;
  if (C.MovedX != 0 || C.MovedY != 0) {
    std::string Moved = "the same shape moved by ";
    if (C.MovedX != 0)
      Moved += StepsText(C.MovedX, "right", "left");
    if (C.MovedX != 0 && C.MovedY != 0)
      Moved += " and ";
    if (C.MovedY != 0)
      Moved += StepsText(C.MovedY, "down", "up");
    Parts.push_back(Moved);
  }
  if (C.Recoloured)
    Parts.push_back("colour " + ColorText(C.DrawnColor, Palette) + " instead of " +
                    ColorText(C.ModelColor, Palette));
  if (C.Rewidened)
    Parts.push_back("width " + std::to_string(C.DrawnWidth) + " instead of " + std::to_string(C.ModelWidth));
  if (C.Resized)
    Parts.push_back("dot size " + std::to_string(C.DrawnSize) + " instead of " + std::to_string(C.ModelSize));
  std::string Text;
  for (const std::string& Part : Parts)
    Text += (Text.empty() ? "" : ", ") + Part;
  return Text + "\n";
}

std::string CheckText(const TNormalDrawing& Drawing, const TNormalDrawing& Model, const TPalette& Palette) {
  const TDrawingDifference D = CompareDrawings(Drawing, Model);
  // A solved drawing prints only solved, without counts or pieces.
  if (D.Solved())
    return "solved\n";
  // The nothing-drawn summary takes precedence over the missing and extra counts.
  std::string Text = DrawsNothing(Drawing) ? std::string("not solved: nothing drawn\n")
                                           : "not solved: " + std::to_string(D.MissingCount()) +
                                                 " missing, " + std::to_string(D.ExtraCount()) + " extra\n";
  // The change line appears only when ExplainDifference finds one change covering the whole
  // difference.
  if (const auto Change = ExplainDifference(Drawing, Model))
    Text += ChangeText(*Change, Palette);
  // Each piece refers by Index into the missing or extra vector of its kind.
  for (const TDifferencePiece& P : PiecesInDrawingOrder(D)) {
    const char* What = P.Missing ? "missing" : "extra";
    switch (P.Kind) {
    case dpLine:
      Text += LineText(What, (P.Missing ? D.MissingLines : D.ExtraLines)[P.Index], Palette);
      break;
    case dpDot:
      Text += DotText(What, (P.Missing ? D.MissingDots : D.ExtraDots)[P.Index], Palette);
      break;
    case dpFill:
      Text += FillText(What, (P.Missing ? D.MissingFills : D.ExtraFills)[P.Index], Palette);
      break;
    }
  }
  return Text;
}

// Example: 7 blocks against a goal of 5 print "solved blocks=7 goal=5 stars=S", with S from
// GoalStars.
std::string SolvedGoalText(int32_t Blocks, int32_t Goal) {
  return "solved blocks=" + std::to_string(Blocks) + " goal=" + std::to_string(Goal) +
         " stars=" + std::to_string(GoalStars(Blocks, Goal)) + "\n";
}

// Load failures are not caught here; RunSheet turns them into file errors.
TActivityFacts ReadActivityFacts(const std::string& Activity) {
  TCheckHost Host;
  TReadProblems Problems;
  const TActivitySetup S = LoadActivitySetup(Activity, Host, Problems);
  PrintProblems(Activity, Problems);
  // The task in the language printed, as the window shows it.
  const std::string* Task = ChooseTask(S, CurrentLanguage());
  // Without a task for the language or a TASK key, the task is empty.
  return {Task != nullptr ? DecodeFileText(*Task) : std::string(), S.StartState, S.ActivityPalette};
}

TCheckModel ReadCheckModel(const std::string& Activity) {
  TCheckHost Host;
  TReadProblems Problems;
  TActivitySetup S;
  // Only failures of type Exception are wrapped as failures of the activity file; other exceptions
  // pass through unchanged.
  try {
    S = LoadActivitySetup(Activity, Host, Problems);
  } catch (const Exception& E) {
    throw ECheckFileError(Activity, E.what());
  }
  PrintProblems(Activity, Problems);
  TCheckModel Model;
  Model.Start = S.StartState;
  Model.Palette = S.ActivityPalette;
  Model.HasSolution = S.HasSolution;
  Model.Goal = S.BlockGoal;
  // Without a solution the model carries just the start, palette and goal, and Checkable() is
  // false.
  if (!S.HasSolution)
    return Model;
  // A named solution with an empty path makes the model unusable instead of throwing here;
  // CheckSolution raises it.
  if (S.SolutionPath.empty()) {
    Model.Unusable = Fill(Tr("its solution \"%1\" cannot be used"), {S.SolutionName});
    Model.UnusableFile = Activity;
    return Model;
  }
  // Both programs are compiled with the palette the activity left.
  Problems.clear();
  bool Cut = false;
  try {
    // The activity's problems were printed and cleared above, so whatever the solution's reader
    // reports is printed under the solution's own file name; Cut reports a run that hit a limit.
    Model.Drawing = SolutionDrawing(S.SolutionPath, S.StartState, S.ActivityPalette, &Problems, &Cut);
  } catch (const Exception& E) {
    PrintProblems(S.SolutionPath, Problems);
    Model.Unusable = E.what();
    Model.UnusableFile = S.SolutionPath;
    return Model;
  }
  PrintProblems(S.SolutionPath, Problems);
  NoteCut(S.SolutionPath, Cut);
  return Model;
}

TCheckResult CheckProgram(const TCheckModel& Model, const std::string& ProgramFile) {
  TReadProblems Problems;
  TCheckResult R;
  try {
    TInput Input(ProgramFile);
    Input.SetProblems(&Problems);
    // The program is compiled with the same palette the solution was compiled with.
    R.Program.ReadProgram(Input, Model.Palette);
  } catch (const Exception& E) {
    throw ECheckFileError(ProgramFile, E.what());
  }
  // A file that is no program is a mistake of the teacher's, not a wrong answer.
  const std::string Refused = NotAProgram(FileBytes(ProgramFile), R.Program);
  // The refusal test runs after reading because it needs the procedure count; a refused file
  // prints none of its reader's problems.
  if (!Refused.empty())
    throw ECheckFileError(ProgramFile, Refused);
  PrintProblems(ProgramFile, Problems);

  bool Cut = false;
  // The child's program runs from the activity's start state.
  R.Drawing = ProgramDrawing(R.Program, Model.Start, &Cut);
  NoteCut(ProgramFile, Cut);
  // When the model is not checkable, Difference and Text stay empty and Solved() is false.
  if (Model.Checkable()) {
    R.Difference = CompareDrawings(R.Drawing, Model.Drawing);
    R.Text = CheckText(R.Drawing, Model.Drawing, Model.Palette);
  }
  return R;
}

int CheckSolution(const std::string& Activity, const std::string& ProgramFile) {
  const TCheckModel Model = ReadCheckModel(Activity);
  // A missing SOLUTION key is refused first, then an unusable solution, and both before the
  // program is read.
  if (!Model.HasSolution)
    throw ECheckFileError(Activity, Tr("has no SOLUTION key: there is nothing to check against"));
  if (!Model.Unusable.empty())
    throw ECheckFileError(Model.UnusableFile, Model.Unusable);
  const TCheckResult Result = CheckProgram(Model, ProgramFile);
  std::string Text = Result.Text;
  // With a block goal, a solved program prints its block count and stars instead of plain solved.
  if (Result.Solved() && Model.Goal > 0)
    Text = SolvedGoalText(CountGoalBlocks(Result.Program.Procedures()), Model.Goal);
  std::fputs(Text.c_str(), stdout);
  return Result.Solved() ? 0 : ExitNotSolved;
}

} // namespace kreslio
