/*
 * Finds the class folder, checks it, and places a child's files inside it. The folder comes from
 * the --class switch or from the settings. OpenClass checks, in order, that the folder can be
 * reached, is a folder, has a readable list and can be written. It also checks that the list names
 * at least one child. ChildFileLocations then points every per-child file into the child's
 * subfolder, which PrepareChildFolder creates.
 */
#include "app/ClassFolder.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/Settings.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

// Why a folder cannot be written, as the system's error number, else 0.
// The permission bits are read too, since the system lets its
// administrator write where they forbid it and a child never is one.
int WriteRefusal(const std::string& Dir, const struct stat& Info) {
  // A folder of mode 0555 gives EACCES without asking access().
  if ((Info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return EACCES;
  // errno is read right after the failed call, before anything else can change it.
  return ::access(Dir.c_str(), W_OK) == 0 ? 0 : errno;
}

} // namespace

TClassOption ClassOption(const std::vector<std::string>& Arguments) {
  TClassOption Option;
  // The last switch wins; "--class=" or a final "--class" with nothing after it leaves Dir empty
  // and sets Error.
  for (size_t I = 0; I < Arguments.size(); ++I) {
    const std::string& A = Arguments[I];
    if (A.rfind("--class=", 0) == 0) {
      Option.Given = true;
      Option.Dir = A.substr(8);
    } else if (A == "--class") {
      Option.Given = true;
      // The following argument is taken as the folder and skipped by the loop.
      Option.Dir = I + 1 < Arguments.size() ? Arguments[++I] : std::string();
    }
  }
  if (Option.Given && Option.Dir.empty())
    Option.Error = Tr("--class needs the class folder: --class DIR");
  return Option;
}

std::string ClassFolderFromSettings(const std::string& SettingsFile) {
  if (SettingsFile.empty())
    return {};
  const std::string Dir = LoadSettings(SettingsFile).ClassFolder;
  // An empty or absolute folder is returned as it is; a relative one is joined to the settings
  // file's folder, so "/a/kreslio.ini" with "trieda" gives "/a/trieda".
  if (Dir.empty() || Dir.front() == '/')
    return Dir;
  const size_t Slash = SettingsFile.find_last_of('/');
  return Slash == std::string::npos ? Dir : SettingsFile.substr(0, Slash + 1) + Dir;
}

TClassState OpenClass(const std::string& ClassDir) {
  TClassState State;
  struct stat Info {};
  if (::stat(ClassDir.c_str(), &Info) != 0) {
    State.Code = errno; // before the catalog is read
    State.Trouble =
        Fill(Tr("The class folder \"%1\" cannot be reached: %2"), {ClassDir, std::strerror(State.Code)});
    return State;
  }
  if (!S_ISDIR(Info.st_mode)) {
    State.Trouble = Fill(Tr("The class folder \"%1\" is not a folder"), {ClassDir});
    return State;
  }
  try {
    // A list that cannot be read ends the checks with its own message and error number.
    State.List = LoadClassList(ClassDir);
  } catch (const EInOutError& E) {
    State.Trouble = E.what();
    State.Code = E.Code();
    return State;
  }
  // Writability is checked only after the list has loaded, so a read-only folder still returns its
  // List; an empty list is reported only when the folder can be written.
  if (const int Code = WriteRefusal(ClassDir, Info)) {
    State.Trouble = Fill(Tr("The class folder \"%1\" cannot be written"), {ClassDir});
    State.Code = Code;
  } else if (State.List.Children.empty())
    State.Trouble = Fill(Tr("The class folder's list \"%1\" names no child that can be offered"),
                         {IncludeTrailingBackslash(ClassDir) + ClassListFileName});
  return State;
}

TFileLocations ChildFileLocations(const TFileLocations& Machine, const std::string& ClassDir,
                                  const TClassChild& Child) {
  // Every location not set below, such as the activities and dialogs, is kept from the machine.
  TFileLocations L = Machine;
  const std::string Own = IncludeTrailingBackslash(ClassDir) + Child.Folder + "/";
  // Not per user: the window makes no folder on its way to these files.
  L.PerUser = false;
  L.ConfigDir = L.UserDataDir = Own;
  L.SettingsFile = Own + "kreslio.ini";
  L.ProgramFile = Own + "program.txt";
  L.BackupFile = Own + "program.bak";
  L.WorkDir = Own + "Praca/";
  L.Problem.clear();
  return L;
}

void PrepareChildFolder(const std::string& ClassDir, const TClassChild& Child) {
  const std::string Own = IncludeTrailingBackslash(ClassDir) + Child.Folder;
  // The child's folder is made first, then "Praca" inside it; a folder already there is accepted,
  // but an existing file of that name or any other error throws with errno.
  for (const std::string& Dir : {Own, Own + "/Praca"}) {
    if (::mkdir(Dir.c_str(), 0777) == 0)
      continue;
    const int Error = errno;
    struct stat Info {};
    if (Error == EEXIST && ::stat(Dir.c_str(), &Info) == 0 && S_ISDIR(Info.st_mode))
      continue;
    throw EInOutError(Fill(Tr("Cannot create the folder \"%1\": %2"), {Dir, std::strerror(Error)}), Error);
  }
}

} // namespace kreslio
