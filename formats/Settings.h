#pragma once

// The settings file beside the executable: whether the user was in free
// creation or in the activities, and which activity was current.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/IO.h"

namespace kreslio {

struct TSettings {
  bool FreeMode = false;    // start in free creation
  std::string ActivityName; // the current activity's file name, raw bytes
  // The file names of the activities solved so far, one "solved=" line each;
  // readers that do not know the key skip those lines.
  std::vector<std::string> Solved = {};
  // A teacher's lines: "print=off" switches printing off; "print delay=60"
  // allows one print per 60 seconds (0: no limit).
  bool Print = true;
  int32_t PrintDelay = 0;
  // How the window looks: "theme=contrast" for high contrast, "block
  // size=150" for blocks at 150 % (100 to 200).
  bool Contrast = false;
  int32_t BlockSize = 100;
};

constexpr int32_t MinBlockSize = 100;
constexpr int32_t MaxBlockSize = 200;

// The settings file's path: the executable's name with ".ini" beside it, or
// kreslio.ini in the user's configuration folder when the program's folder
// cannot be written (FileLocations).
std::string SettingsFileName();

// Reads keys until the end of the input; what was read before an error
// counts. The activity name is the whole text after "=" less its blanks, so
// every name the writer writes comes back whole.
void ReadSettings(TInput& Input, TSettings& Settings);
// Reads FileName when it exists; any error is ignored.
TSettings LoadSettings(const std::string& FileName);
// Writes through a replacing file, so a failed write keeps the old settings;
// EInOutError on failure. The "print" lines of the file replaced are kept as
// they were: the window never changes them, a teacher writes them.
void SaveSettings(const std::string& FileName, const TSettings& Settings);

} // namespace kreslio
