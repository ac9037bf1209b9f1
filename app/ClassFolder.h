#pragma once

// A class folder on a machine or a school's share: which folder the teacher
// named, whether it can be used, and where a chosen child's files are.

#include <string>
#include <vector>

#include "formats/ClassList.h"
#include "util/Translate.h"
#include "util/UserPaths.h"

namespace kreslio {

// "--class DIR" (or "--class=DIR"): Given when the switch is there; Error
// when it lacks its folder.
struct TClassOption {
  bool Given = false;
  std::string Dir;
  std::string Error;
};
TClassOption ClassOption(const std::vector<std::string>& Arguments);

// The settings' "class folder=DIR" of SettingsFile, a relative DIR taken
// from the settings file's folder; "" without the line.
std::string ClassFolderFromSettings(const std::string& SettingsFile);

// The class as found now. Trouble (technical, for the teacher) is set when
// the folder is missing, not a folder, read-only, or its list cannot be
// read or names nobody; the list's own problems are in List.Problems.
struct TClassState {
  TClassList List;
  std::string Trouble;
  // The system's error number behind Trouble, when it gave one, else 0.
  int Code = 0;
};
TClassState OpenClass(const std::string& ClassDir);

// The child's own files: "DIR/<folder>/kreslio.ini", "program.txt",
// "program.bak" and "Praca/"; the dialogs and the activities as on the
// machine. Nothing there is made by the window: a class folder that
// vanishes makes saves fail and be told, never land elsewhere unseen.
TFileLocations ChildFileLocations(const TFileLocations& Machine, const std::string& ClassDir,
                                  const TClassChild& Child);
// Makes the child's folder inside an existing class folder (never the class
// folder itself); EInOutError when it cannot.
void PrepareChildFolder(const std::string& ClassDir, const TClassChild& Child);

// Told to the child when the class folder cannot be used (a catalog id).
constexpr const char* ClassUnusableText =
    N_("The class folder cannot be used now, so your work is saved on this computer.");

} // namespace kreslio
