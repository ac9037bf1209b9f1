#pragma once

// The teacher's check: does a child's program draw what the activity's
// solution draws?

#include <string>
#include <utility>

#include "engine/DrawingCompare.h"
#include "engine/Turtle.h"
#include "formats/Program.h"
#include "model/Colors.h"
#include "util/Errors.h"
#include "util/Types.h"

namespace kreslio {

// Exit status of a check whose drawing differs from the model.
constexpr int ExitNotSolved = 3;

// A failure about one of the files of a check.
struct ECheckFileError : Exception {
  ECheckFileError(std::string AFile, const std::string& Message)
      : Exception(Message), File(std::move(AFile)) {}
  std::string File;
};

// The activity's side of a check, read once for any number of programs.
struct TCheckModel {
  TTurtleState Start = DefaultTurtleState;
  TPalette Palette = DefaultPalette; // as the activity leaves it
  bool HasSolution = false;          // the activity has a SOLUTION key
  int32_t Goal = 0;                  // its block goal; 0 for none
  // Why that solution cannot be used, and the file it is about; empty when it can.
  std::string Unusable;
  std::string UnusableFile;
  TNormalDrawing Drawing; // the solution's
  bool Checkable() const { return HasSolution && Unusable.empty(); }
};

// Reads Activity and runs its solution; what the readers skipped goes to
// standard error as FILE:LINE: message. Raises ECheckFileError when the
// activity cannot be read.
TCheckModel ReadCheckModel(const std::string& Activity);

// One program checked against a model.
struct TCheckResult {
  TProgram Program; // as read, compiled with the activity's palette
  TNormalDrawing Drawing;
  TDrawingDifference Difference; // empty when the model is not checkable
  std::string Text;              // CheckText; empty when the model is not checkable
  bool Solved() const { return !Text.empty() && Difference.Solved(); }
};

// Reads ProgramFile (problems to standard error), runs its last procedure
// from the model's start and, when the model is checkable, compares. Raises
// ECheckFileError on a file that cannot be read or is not a program (a
// picture, an activity).
TCheckResult CheckProgram(const TCheckModel& Model, const std::string& ProgramFile);

// Runs the last procedure of Program from the start state and palette of
// Activity, compares its drawing with the solution's and prints CheckText
// (SolvedGoalText for a solved activity with a block goal).
// Returns 0 when solved, ExitNotSolved otherwise; raises on a file that
// cannot be read, a Program file that is not a program (a picture, an
// activity) and an activity without a usable solution.
int CheckSolution(const std::string& Activity, const std::string& Program);

// What a sheet takes from an activity: its task in the current language,
// else TASK (decoded to UTF-8, empty without one), the main procedure's
// start and the palette as the activity leaves it; problems go to standard
// error as FILE:LINE: message.
struct TActivityFacts {
  std::string Task;
  TTurtleState Start = DefaultTurtleState;
  TPalette Palette = DefaultPalette;
};
TActivityFacts ReadActivityFacts(const std::string& Activity);

// The name of a colour in the program text format by Palette, or #RRGGBB
// for a colour that is not in it.
std::string ColorText(TColor Color, const TPalette& Palette);

// What CheckSolution prints: "solved", or a summary line ("not solved: M
// missing, E extra" or "not solved: nothing drawn"), one line naming a change
// that explains every difference when there is one (moved, another colour,
// width or dot size), and the missing and extra pieces in drawing order.
// Colours are named by Palette.
std::string CheckText(const TNormalDrawing& Drawing, const TNormalDrawing& Model, const TPalette& Palette);

// What CheckSolution prints for a solved activity with a block goal:
// "solved blocks=B goal=N stars=S".
std::string SolvedGoalText(int32_t Blocks, int32_t Goal);

// The line for a change that explains a difference, such as
// "the same shape moved by 2 steps right" or "width 6 instead of 3".
std::string ChangeText(const TDrawingChange& Change, const TPalette& Palette);

} // namespace kreslio
