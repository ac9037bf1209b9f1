/*
 * Implements the two activity commands of kreslio-cli on top of the activity loader. A host class
 * answers the loader's requests for pictures and for the drawing area's size, and the commands
 * print what the loader set up or reported. ListActivities prints the names ScanActivityFiles
 * finds and, under Strict, loads each of them. ShowActivity loads one file and prints its setup
 * line by line, with the procedures as the program writer writes them. Load problems go to
 * standard error as FILE:LINE: message and change the exit status only under Strict.
 */
#include "cli/Activities.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "formats/ActivityList.h"
#include "formats/ActivitySetup.h"
#include "formats/ActivityText.h"
#include "formats/ProgramText.h"
#include "util/Paths.h"
#include "util/Text.h"

#include "raster/PictureFile.h"
#include "raster/Pixels.h"
#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// The main window's client area at its start size, less the tool panel above
// and the command panel (and in the editing modes the editor panel) beside.
constexpr int32_t FormWidth = 926;
constexpr int32_t FormHeight = 683;
constexpr int32_t ToolPanelHeight = 32;
constexpr int32_t CommandPanelWidth = 32;
constexpr int32_t EditorPanelWidth = 94;

// Answers the loader's requests: pictures are read only to learn their size and to reject empty
// ones, and the drawing area is either the size given on the command line or the default client
// area for the mode.
class TCliHost : public TActivityHost {
public:
  TCliHost(int32_t Width, int32_t Height) : FWidth(Width), FHeight(Height) {}

  TSize LoadBackground(const std::string& Path) override { return ReadPicture(Path, BackgroundBudget); }
  void LoadObject(const std::string& Path) override { ReadPicture(Path, ObjectBudget); }
  TSize DrawingArea(TMode Mode) override {
    // A positive width means the caller gave --area; ListActivities passes 0, 0 to get the
    // default.
    if (FWidth > 0)
      return {FWidth, FHeight};
    // Example: in direct mode the area is 926-32 by 683-32, which is 894 by 651; in the other
    // modes the editor panel also goes, giving 800 by 651.
    const int32_t Editor = Mode == mdDirect ? 0 : EditorPanelWidth;
    return {FormWidth - CommandPanelWidth - Editor, FormHeight - ToolPanelHeight};
  }

private:
  // Loads the whole picture under the given budget and keeps only its size; a picture with no
  // pixels throws a translated error instead of giving a zero size.
  static TSize ReadPicture(const std::string& Path, const TPictureBudget& Budget) {
    const std::unique_ptr<TPixels> Pixels = LoadPictureFile(Path, Budget);
    if (Pixels->Width() <= 0 || Pixels->Height() <= 0)
      throw std::runtime_error(Tr("empty picture"));
    return {Pixels->Width(), Pixels->Height()};
  }

  int32_t FWidth;
  int32_t FHeight;
};

// Lets a unique_ptr close a C stream with fclose when it leaves scope.
struct TStreamCloser {
  void operator()(std::FILE* F) const { std::fclose(F); }
};

// What the program writer gives for one procedure, with LF line ends.
std::string ProcedureText(const TSubroutine& Procedure) {
  // open_memstream sets Buffer and Size, and they are final only once the stream is closed, which
  // is why the stream lives in the inner block and the text is copied after it.
  char* Buffer = nullptr;
  size_t Size = 0;
  {
    std::unique_ptr<std::FILE, TStreamCloser> Stream(open_memstream(&Buffer, &Size));
    if (!Stream)
      throw std::runtime_error("out of memory");
    TOutput Output(Stream.get());
    WriteProcedure(Output, Procedure);
    Output.Close();
  }
  // The buffer open_memstream allocated is released with free when Owned leaves scope.
  std::unique_ptr<char, decltype(&std::free)> Owned(Buffer, &std::free);
  std::string Text;
  Text.reserve(Size);
  // Carriage returns are dropped so CRLF line ends become LF; a lone CR vanishes too.
  for (size_t I = 0; I < Size; ++I)
    if (Buffer[I] != '\r')
      Text.push_back(Buffer[I]);
  return Text;
}

// Red is in the low byte, as in ColorText; the three channels print as decimal numbers separated
// by spaces.
void PrintColor(TColor C) { std::printf("%d %d %d", C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF); }

void PrintProblems(const std::string& File, const TReadProblems& Problems) {
  for (const TReadProblem& P : Problems)
    std::fprintf(stderr, "%s:%d: %s\n", File.c_str(), P.Line, P.Message.c_str());
}

// Any mode other than direct and simple prints as PROCEDURAL.
const char* ModeName(TMode Mode) {
  switch (Mode) {
  case mdDirect:
    return "DIRECT";
  case mdSimple:
    return "SIMPLE";
  default:
    return "PROCEDURAL";
  }
}

} // namespace

int ListActivities(const std::string& Folder, bool Strict) {
  std::error_code Error;
  // The error_code overloads keep a missing or unreadable path from throwing a filesystem error,
  // so the failure here is the EInOutError with one of the two messages.
  if (!std::filesystem::is_directory(Folder, Error))
    throw EInOutError(Fill(std::filesystem::exists(Folder, Error) ? Tr("Cannot list \"%1\": not a folder")
                                                                  : Tr("Cannot list \"%1\": no such folder"),
                           {Folder}));
  const std::vector<std::string> Names = ScanActivityFiles(Folder);
  for (const std::string& Name : Names)
    std::printf("%s\n", Name.c_str());
  // Without Strict the listing is the whole result and the exit status is 0 even for files that
  // would not load.
  if (!Strict)
    return 0;
  bool Any = false;
  for (const std::string& Name : Names) {
    const std::string File = IncludeTrailingBackslash(Folder) + Name;
    // Each file gets a fresh host with the default drawing area.
    TCliHost Host(0, 0);
    TReadProblems Problems;
    // A failed load is printed and counted, but the loop goes on to the next file; problems
    // gathered before the failure are still printed below.
    try {
      LoadActivitySetup(File, Host, Problems);
    } catch (const std::exception& E) {
      std::fprintf(stderr, "%s: %s\n", File.c_str(), E.what());
      Any = true;
    }
    PrintProblems(File, Problems);
    Any = Any || !Problems.empty();
  }
  return Any ? 3 : 0;
}

int ShowActivity(const std::string& File, int32_t Width, int32_t Height, bool Strict) {
  TCliHost Host(Width, Height);
  TReadProblems Problems;
  // Failures to load are not caught here and reach the caller.
  const TActivitySetup S = LoadActivitySetup(File, Host, Problems);
  PrintProblems(File, Problems);

  std::printf("mode %s\ncommands", ModeName(S.Mode));
  bool Any = false;
  // Prints every enabled command button by name on one line; with none enabled the line reads
  // commands -.
  for (int32_t I = 0; I < CommandButtonCount; ++I) {
    if (S.Commands[static_cast<size_t>(I)]) {
      std::printf(" %s", CommandButtonNames[static_cast<size_t>(I)]);
      Any = true;
    }
  }
  std::printf("%s\n", Any ? "" : " -");
  // The main TASK comes first, then one line for each language-specific task with its language
  // code.
  if (S.HasTask)
    std::printf("task %s\n", DecodeFileText(S.Task).c_str());
  for (const TLanguageTask& T : S.OtherTasks)
    std::printf("task %s %s\n", T.Language.c_str(), DecodeFileText(T.Text).c_str());
  if (S.HasBackground) {
    std::printf("background %s %d %d\n", DecodeFileText(S.BackgroundName).c_str(), S.BackgroundSize.CX,
                S.BackgroundSize.CY);
    std::printf("origin x %d y %d (the picture's pixel under the turtle's start)\n", S.BackgroundX0,
                S.BackgroundY0);
  }
  std::printf("grid %d\nview x %d y %d (the turtle's start from the drawing area's centre, in pixels)\n",
              S.Scale, S.OffsetX, S.OffsetY);
  // Only palette entries that differ from the default palette are printed, by index.
  for (int32_t I = 0; I < PaletteSize; ++I) {
    const TColor C = S.ActivityPalette[static_cast<size_t>(I)];
    if (C != DefaultPalette[static_cast<size_t>(I)]) {
      std::printf("palette %d ", I);
      PrintColor(C);
      std::printf("\n");
    }
  }
  if (S.Object == osDefault)
    std::printf("object default\n");
  else
    std::printf("object %s%s\n", DecodeFileText(S.ObjectName).c_str(),
                S.Object == osMissing ? " missing" : "");
  // Direction counts eighths of a turn: a direction of 2 prints as 90.
  std::printf("start direction %d colour ", S.StartState.Direction * 45);
  PrintColor(static_cast<TColor>(S.StartState.PenColor));
  std::printf(" width %d\n", S.StartState.PenWidth);
  // A SOLUTION key whose path came back empty prints its name followed by missing.
  if (!S.HasSolution)
    std::printf("solution none\n");
  else if (S.SolutionPath.empty())
    std::printf("solution %s missing\n", S.SolutionName.c_str());
  else
    std::printf("solution %s\n", S.SolutionName.c_str());
  if (S.BlockGoal > 0)
    std::printf("blocks %d\n", S.BlockGoal);
  std::printf("procedures %zu\n", S.Procedures.size());
  for (const auto& P : S.Procedures) {
    std::fputs(ProcedureText(*P).c_str(), stdout);
    std::fputs("\n", stdout); // the empty line the program writer puts after each
  }
  // Load problems change the status only under Strict.
  return Strict && !Problems.empty() ? 3 : 0;
}

} // namespace kreslio
