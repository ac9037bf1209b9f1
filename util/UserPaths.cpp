/*
 * Works out where settings, the current program, its backup, kept work and the user's programs and
 * activities live, then creates those folders when asked. DecideFileLocations is a pure function
 * of TPathInputs. CurrentPathInputs gathers those inputs from the executable's folder, the
 * environment and the disk, and FileLocations chains the two. The Prepare functions take a decided
 * TFileLocations and do nothing outside per-user mode. In per-user mode they raise the stored
 * Problem when a needed folder is empty, and they build folders through EnsureFolder. Only the
 * programs folder gets sample files, and only when it is newly made.
 */
#include "util/UserPaths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "util/Errors.h"
#include "util/Paths.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

namespace fs = std::filesystem;

// An XDG variable counts only when it holds an absolute path; HOME likewise,
// so that nothing is ever written relative to the working folder.
bool Usable(const std::string& Path) { return !Path.empty() && Path.front() == '/'; }

// The XDG base folder: the variable when usable, else HOME plus the default.
std::string BaseDir(const std::string& Variable, const std::string& Home, const char* Default) {
  // A relative XDG value such as "cfg" is ignored and HOME is used instead; for example, HOME
  // "/home/a" with XDG_CONFIG_HOME unset gives the HOME folder followed by ".config/".
  if (Usable(Variable))
    return IncludeTrailingBackslash(Variable);
  if (Usable(Home))
    return IncludeTrailingBackslash(Home) + Default;
  // Empty when neither value is absolute; DecideFileLocations reads empty as no folder to use.
  return {};
}

std::string Environment(const char* Name) {
  const char* V = std::getenv(Name);
  // An unset variable reads as empty, so Usable treats it the same as one set to an empty value.
  return V ? V : "";
}

// Drops only the last extension: "kreslio.bin" gives "kreslio.ini". The Dot > 0 test keeps a
// leading-dot name whole, so ".kreslio" gives ".kreslio.ini".
std::string SettingsName(const std::string& ProgramName) {
  std::string Name = ProgramName;
  const size_t Dot = Name.rfind('.');
  if (Dot != std::string::npos && Dot > 0)
    Name.erase(Dot);
  return Name + ".ini";
}

// An empty folder means DecideFileLocations found no place for it, so Problem then holds the
// reason to raise.
void Require(const std::string& Dir, const std::string& Problem) {
  if (Dir.empty())
    throw EInOutError(Problem);
}

} // namespace

TFileLocations DecideFileLocations(const TPathInputs& In) {
  TFileLocations L;
  L.DataDir = In.DataDir;
  L.SampleProgramsDir = In.DataDir + "Programy/";
  L.SampleActivitiesDir = In.DataDir + "Aktivity/";
  // Until overridden below, the dialogs start in the installed samples and activities come from
  // them.
  L.ProgramsDir = L.SampleProgramsDir;
  L.ActivitiesDir = L.SampleActivitiesDir;
  // A copy whose data sits beside it (the build, an unpacked folder) keeps its
  // files there too; an installed copy never writes into its prefix, even a
  // writable one such as ~/.local.
  if (In.AppDirWritable && In.DataDir == In.AppDir) {
    L.SettingsFile = In.AppDir + SettingsName(In.ProgramName);
    L.ProgramFile = In.AppDir + "program.txt";
    L.BackupFile = In.AppDir + "program.bak";
    L.WorkDir = In.AppDir + "Praca/";
    return L;
  }
  // From here on, settings go under the config base and everything else under the data base;
  // either base may be missing on its own, which leaves its fields empty.
  L.PerUser = true;
  const std::string Config = BaseDir(In.XdgConfigHome, In.Home, ".config/");
  const std::string Data = BaseDir(In.XdgDataHome, In.Home, ".local/share/");
  if (!Config.empty()) {
    L.ConfigDir = Config + "kreslio/";
    L.SettingsFile = L.ConfigDir + "kreslio.ini";
  }
  if (!Data.empty()) {
    L.UserDataDir = Data + "kreslio/";
    L.ProgramFile = L.UserDataDir + "program.txt";
    L.BackupFile = L.UserDataDir + "program.bak";
    L.WorkDir = L.UserDataDir + "Praca/";
    L.ProgramsDir = L.UserDataDir + "Programy/";
    L.UserActivitiesDir = L.UserDataDir + "Aktivity/";
    // The installed activities stay in use until the user's own folder exists.
    if (In.UserActivitiesExist)
      L.ActivitiesDir = L.UserActivitiesDir;
  }
  // Names XDG_CONFIG_HOME whenever the config base is missing, including when both bases are.
  if (Config.empty() || Data.empty())
    L.Problem = Fill(Tr("No folder for the user's files: neither %1 nor HOME is an absolute path"),
                     {Config.empty() ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME"});
  return L;
}

TPathInputs CurrentPathInputs() {
  TPathInputs In;
  In.AppDir = AppDir();
  In.AppDirWritable = FolderWritable(In.AppDir);
  In.DataDir = DataDir();
  In.ProgramName = AppFileName();
  In.Home = Environment("HOME");
  In.XdgConfigHome = Environment("XDG_CONFIG_HOME");
  In.XdgDataHome = Environment("XDG_DATA_HOME");
  // Runs the decision once only to learn which folder to test; UserActivitiesExist does not affect
  // UserActivitiesDir, so the later run in FileLocations sees the same folder.
  const std::string Own = DecideFileLocations(In).UserActivitiesDir;
  std::error_code Error;
  // A failing check stores its error in Error instead of throwing, and the folder then counts as
  // absent.
  In.UserActivitiesExist = !Own.empty() && fs::is_directory(Own, Error);
  return In;
}

TFileLocations FileLocations() { return DecideFileLocations(CurrentPathInputs()); }

bool FolderWritable(const std::string& Dir) {
  struct stat St {};
  // A missing path, a path that is not a folder, or one that cannot be examined is not writable.
  if (Dir.empty() || ::stat(Dir.c_str(), &St) != 0 || !S_ISDIR(St.st_mode))
    return false;
  if ((St.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return false;
  return ::access(Dir.c_str(), W_OK) == 0;
}

bool EnsureFolder(const std::string& Dir, mode_t Mode, mode_t ParentMode) {
  // Normalising removes "." and "x/.." parts. A trailing "/" leaves an empty last element, which
  // parent_path strips so the loop ends on the real folder name.
  fs::path Target = fs::path(Dir).lexically_normal();
  if (!Target.has_filename())
    Target = Target.parent_path();
  fs::path Path;
  // Builds the path one component at a time, for example "/", "/home", "/home/a" and so on;
  // folders that exist are passed over and missing ones are made.
  for (auto It = Target.begin(); It != Target.end(); ++It) {
    Path /= *It;
    const bool Last = std::next(It) == Target.end();
    struct stat St {};
    if (::stat(Path.c_str(), &St) == 0) {
      if (!S_ISDIR(St.st_mode))
        throw EInOutError(
            Fill(Tr("Cannot create the folder \"%1\": \"%2\" is not a folder"), {Dir, Path.string()}));
      continue;
    }
    // Only the final folder gets Mode; parents made on its way get ParentMode.
    if (::mkdir(Path.c_str(), Last ? Mode : ParentMode) == 0) {
      if (Last)
        return true;
      continue;
    }
    // Saved first because the stat call below may change errno.
    const int Error = errno;
    // Made by someone else in between: fine when it is a folder.
    if (Error == EEXIST && ::stat(Path.c_str(), &St) == 0 && S_ISDIR(St.st_mode))
      continue;
    throw EInOutError(Fill(Tr("Cannot create the folder \"%1\": %2"), {Dir, std::strerror(Error)}), Error);
  }
  // Reached when the final folder already existed or Dir had no components, so false means nothing
  // new was made at the end.
  return false;
}

int32_t CopyMissingFiles(const std::string& From, const std::string& To) {
  int32_t Copied = 0;
  std::error_code Error;
  // A missing or unreadable source folder copies nothing.
  fs::directory_iterator It(From, Error);
  if (Error)
    return 0;
  for (const fs::directory_entry& E : It) {
    std::error_code E2;
    if (!E.is_regular_file(E2))
      continue;
    const fs::path Target = fs::path(To) / E.path().filename();
    // symlink_status does not follow links, so a dangling link at the target counts as present and
    // is left alone.
    if (fs::exists(fs::symlink_status(Target, E2)))
      continue;
    // skip_existing still guards a file that appears in between.
    if (fs::copy_file(E.path(), Target, fs::copy_options::skip_existing, E2) && !E2)
      ++Copied;
  }
  return Copied;
}

// Raises Problem before any attempt to make a folder whose path was never decided.
void PrepareSettingsFolder(const TFileLocations& L) {
  if (!L.PerUser)
    return;
  Require(L.ConfigDir, L.Problem);
  EnsureFolder(L.ConfigDir, 0755, 0700);
}

void PrepareDataFolder(const TFileLocations& L) {
  if (!L.PerUser)
    return;
  Require(L.UserDataDir, L.Problem);
  EnsureFolder(L.UserDataDir, 0755, 0700);
}

void PrepareProgramsFolder(const TFileLocations& L) {
  if (!L.PerUser)
    return;
  PrepareDataFolder(L);
  // Samples go only into a folder made just now, so files a user deleted from an existing folder
  // are not put back.
  if (EnsureFolder(L.ProgramsDir, 0755, 0700))
    CopyMissingFiles(L.SampleProgramsDir, L.ProgramsDir);
}

} // namespace kreslio
