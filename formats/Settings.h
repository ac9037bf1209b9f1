#pragma once

// The settings file beside the executable: whether the user was in free
// creation or in the activities, and which activity was current.

#include <cstdint>
#include <string>
#include <vector>

#include "formats/IO.h"

namespace kreslio {

// The best stars a solved activity with a block goal earned, one
// "stars N=NAME" line each (NAME as in the "solved=" lines); readers that do
// not know the key skip those lines and still read the activity as solved.
struct TStarMark {
  std::string Name;
  int32_t Stars = 0; // 1..3
  bool operator==(const TStarMark&) const = default;
};

// Adds From's marks to Into, keeping the better stars of a name.
void MergeStars(std::vector<TStarMark>& Into, const std::vector<TStarMark>& From);
// The stars kept for Name, 0 for none.
int32_t StarsOf(const std::vector<TStarMark>& Marks, const std::string& Name);

struct TSettings {
  bool FreeMode = false;    // start in free creation
  std::string ActivityName; // the current activity's file name, raw bytes
  // The file names of the activities solved so far, one "solved=" line each;
  // readers that do not know the key skip those lines.
  std::vector<std::string> Solved = {};
  std::vector<TStarMark> Stars = {};
  // A teacher's lines: "print=off" switches printing off; "print delay=60"
  // allows one print per 60 seconds (0: no limit).
  bool Print = true;
  int32_t PrintDelay = 0;
  // A teacher's line "class folder=DIR": the class folder of this machine.
  std::string ClassFolder = {};
  // "speech=on" speaks (off by default); "sounds=off" silences the sounds.
  bool Speech = false;
  bool Sounds = true;
  // "language=cs": the language chosen in the window; empty: the desktop's.
  std::string Language = {};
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
// they were, and so is the "class folder" line: the window never changes
// them, a teacher writes them. So is the "language" line when
// Settings.Language is empty.
void SaveSettings(const std::string& FileName, const TSettings& Settings);

} // namespace kreslio
