#pragma once

// What loading an activity sets up, worked out without a window: the keys of
// the file applied one by one as the main window applies them. The command
// line prints it; tests check the reader's effects through it.

#include <string>
#include <string_view>

#include "engine/Turtle.h"
#include "formats/Activity.h"
#include "formats/ActivityTask.h"
#include "model/Colors.h"

namespace kreslio {

// Pictures and the drawing area, which only the graphics layer knows.
class TActivityHost {
public:
  virtual ~TActivityHost() = default;
  // Reads a background picture and gives its size; raises an exception when
  // the file cannot be read as a picture.
  virtual TSize LoadBackground(const std::string& Path) = 0;
  // Reads the turtle's picture; raises an exception when it cannot be read.
  virtual void LoadObject(const std::string& Path) = 0;
  // The drawing area's size while the window shows Mode.
  virtual TSize DrawingArea(TMode Mode) = 0;
};

enum TObjectState : uint8_t { osDefault, osLoaded, osMissing };

struct TActivitySetup {
  TMode Mode = mdProcedural;
  TCommandOffer Commands{};
  bool HasTask = false;
  std::string Task;          // raw bytes
  TLanguageTasks OtherTasks; // TASK CS and the others, in file order

  bool HasBackground = false;
  std::string BackgroundName;
  TSize BackgroundSize{};
  int32_t BackgroundX0 = 0;
  int32_t BackgroundY0 = 0;
  int32_t BackgroundScale = 64;

  int32_t Scale = 64;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  int32_t OffsetScale = 64;

  TPalette ActivityPalette = DefaultPalette;
  TObjectState Object = osDefault;
  std::string ObjectName;
  TTurtleState StartState = DefaultTurtleState;
  TSubroutines Procedures;
  // The last SOLUTION key: its name as written and the file found (empty
  // when the file is missing or refused).
  bool HasSolution = false;
  std::string SolutionName;
  std::string SolutionPath;
  // The last valid BLOCKS key: a good solution needs at most this many
  // blocks; 0 for no goal.
  int32_t BlockGoal = 0;
};

// The task shown in the interface language Language (a code such as "cs" or
// a setting such as "cs_CZ.UTF-8"): that language's own task when the
// activity gives one, else TASK; nullptr when neither is there.
const std::string* ChooseTask(const TActivitySetup& S, std::string_view Language);

// Loads the activity file FileName; its folder stands for the activities
// folder. The activity's procedures are compiled with the palette in force
// where each stands; ActivityPalette is the one at the end. Problems (with
// their lines) go to Problems; a file that cannot be opened or read raises
// EInOutError.
TActivitySetup LoadActivitySetup(const std::string& FileName, TActivityHost& Host, TReadProblems& Problems);

// The same from text in memory (tests, fuzzing); Folder holds the pictures.
TActivitySetup LoadActivitySetup(TInput& Input, const std::string& Folder, const std::string& ActivityName,
                                 TActivityHost& Host, TReadProblems& Problems);

} // namespace kreslio
