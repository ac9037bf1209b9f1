#include "cli/Check.h"

#include <cstdio>
#include <utility>

#include "formats/ActivitySetup.h"
#include "formats/ActivitySolution.h"
#include "formats/Program.h"
#include "model/Colors.h"
#include "util/Errors.h"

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

std::string LineText(const char* What, const TDrawnLine& L) {
  return std::string(What) + " line " + std::to_string(L.A.X) + " " + std::to_string(L.A.Y) + " " +
         std::to_string(L.B.X) + " " + std::to_string(L.B.Y) + " " + ColorText(L.Color) + " " +
         std::to_string(L.Width) + "\n";
}

std::string DotText(const char* What, const TDrawnDot& D) {
  return std::string(What) + " dot " + std::to_string(D.X) + " " + std::to_string(D.Y) + " " +
         ColorText(D.Color) + " " + std::to_string(D.Size) + "\n";
}

std::string FillText(const char* What, const TDrawnFill& F) {
  std::string Text = std::string(What) + " fill " + ColorText(F.Color);
  for (const TPoint P : F.Path)
    Text += " " + std::to_string(P.X) + " " + std::to_string(P.Y);
  return Text + "\n";
}

void NoteCut(const std::string& File, bool Cut) {
  if (Cut)
    std::fprintf(stderr,
                 "kreslio-cli: %s: the run of the last procedure stopped at a run limit; what it drew "
                 "until then is compared\n",
                 File.c_str());
}

} // namespace

std::string ColorText(TColor Color) {
  for (int32_t I = 0; I < PaletteSize; ++I)
    if (Palette[static_cast<size_t>(I)] == Color)
      return ColorIdNames[static_cast<size_t>(I)].Name;
  char Text[8];
  std::snprintf(Text, sizeof Text, "#%02x%02x%02x", Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
  return Text;
}

std::string DifferenceText(const TDrawingDifference& D) {
  if (D.Solved())
    return "solved\n";
  std::string Text;
  for (const TDrawnLine& L : D.MissingLines)
    Text += LineText("missing", L);
  for (const TDrawnDot& Dot : D.MissingDots)
    Text += DotText("missing", Dot);
  for (const TDrawnFill& F : D.MissingFills)
    Text += FillText("missing", F);
  for (const TDrawnLine& L : D.ExtraLines)
    Text += LineText("extra", L);
  for (const TDrawnDot& Dot : D.ExtraDots)
    Text += DotText("extra", Dot);
  for (const TDrawnFill& F : D.ExtraFills)
    Text += FillText("extra", F);
  return Text;
}

int CheckSolution(const std::string& Activity, const std::string& ProgramFile) {
  TCheckHost Host;
  TReadProblems Problems;
  const TActivitySetup S = LoadActivitySetup(Activity, Host, Problems);
  PrintProblems(Activity, Problems);
  if (!S.HasSolution)
    throw ECheckFileError(Activity, "has no SOLUTION key: there is nothing to check against");
  if (S.SolutionPath.empty())
    throw ECheckFileError(Activity, "its solution \"" + S.SolutionName + "\" cannot be used");

  // Both programs are compiled with the palette the activity left.
  Problems.clear();
  TNormalDrawing Model;
  bool Cut = false;
  try {
    Model = SolutionDrawing(S.SolutionPath, S.StartState, &Problems, &Cut);
  } catch (const Exception& E) {
    PrintProblems(S.SolutionPath, Problems);
    throw ECheckFileError(S.SolutionPath, E.what());
  }
  PrintProblems(S.SolutionPath, Problems);
  NoteCut(S.SolutionPath, Cut);

  Problems.clear();
  TProgram Program;
  try {
    TInput Input(ProgramFile);
    Input.SetProblems(&Problems);
    Program.ReadProgram(Input);
  } catch (const Exception& E) {
    throw ECheckFileError(ProgramFile, E.what());
  }
  PrintProblems(ProgramFile, Problems);

  const TNormalDrawing Drawing = ProgramDrawing(Program, S.StartState, &Cut);
  NoteCut(ProgramFile, Cut);
  const TDrawingDifference D = CompareDrawings(Drawing, Model);
  std::fputs(DifferenceText(D).c_str(), stdout);
  return D.Solved() ? 0 : ExitNotSolved;
}

} // namespace kreslio
