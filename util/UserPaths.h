#pragma once

// Where the program's files live. Beside the executable when its folder can be
// written and holds the data (a copy run from the build or unpacked by the
// user); otherwise (installed, or read-only) in the user's own folders by the XDG base directory rules, while
// the installed data is only read.

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace kreslio {

// Everything the decision depends on. Folders carry a trailing "/".
struct TPathInputs {
  std::string AppDir;
  bool AppDirWritable = true;
  std::string DataDir;
  std::string ProgramName;   // the executable's file name; names the settings beside it
  std::string Home;          // $HOME as given, empty when unset
  std::string XdgConfigHome; // as given, empty when unset
  std::string XdgDataHome;   // as given, empty when unset
  // Whether the user's own activities folder (UserActivitiesDir of the
  // decision) is there.
  bool UserActivitiesExist = false;
};

struct TFileLocations {
  bool PerUser = false; // installed, or the program's folder cannot be written
  std::string DataDir;
  std::string SettingsFile;
  std::string ProgramFile; // "program.txt"
  std::string BackupFile;  // "program.bak"
  std::string WorkDir;     // "Praca/": each activity's kept work
  std::string ProgramsDir; // where the open and save dialogs start
  std::string ActivitiesDir;
  std::string SampleProgramsDir;   // the installed programs
  std::string SampleActivitiesDir; // the installed series
  // Per user only: the folder of the settings, the folder of "program.txt"
  // and "Programy/", and a teacher's own series. Empty when there is no
  // absolute home or XDG folder to put them in; Problem then says why.
  std::string ConfigDir;
  std::string UserDataDir;
  std::string UserActivitiesDir;
  std::string Problem;
};

// The decision itself: no file system, no environment.
TFileLocations DecideFileLocations(const TPathInputs& In);

// The inputs of the running program: its folder, HOME, XDG_CONFIG_HOME,
// XDG_DATA_HOME and the disk.
TPathInputs CurrentPathInputs();
TFileLocations FileLocations();

// A folder nobody may write to counts as read-only even for the superuser,
// so that an installed tree stays clean whoever runs the program.
bool FolderWritable(const std::string& Dir);

// Creates Dir and its missing parents, the parents with ParentMode and Dir
// with Mode (both narrowed by the umask). Answers whether Dir was created;
// raises EInOutError naming the folder that could not be made.
bool EnsureFolder(const std::string& Dir, mode_t Mode, mode_t ParentMode);

// Copies each regular file of From that To lacks (a dangling link counts as
// present); never replaces anything. Answers the number copied; a file that
// cannot be copied is skipped.
int32_t CopyMissingFiles(const std::string& From, const std::string& To);

// Makes the folders the program writes to, per user only; beside the
// executable they are there already. Raise EInOutError as EnsureFolder.
void PrepareSettingsFolder(const TFileLocations& L);
void PrepareDataFolder(const TFileLocations& L);
// Also fills a newly made programs folder with the sample programs.
void PrepareProgramsFolder(const TFileLocations& L);

} // namespace kreslio
