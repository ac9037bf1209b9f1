#include "formats/ActivityPaths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

#include "util/Paths.h"
#include "util/Text.h"

namespace kreslio {

namespace {

struct TDirCloser {
  void operator()(DIR* D) const { closedir(D); }
};

std::vector<std::string_view> Components(std::string_view Name) {
  std::vector<std::string_view> Parts;
  size_t Start = 0;
  for (size_t I = 0; I <= Name.size(); ++I) {
    if (I == Name.size() || Name[I] == '/' || Name[I] == '\\') {
      if (I > Start)
        Parts.push_back(Name.substr(Start, I - Start));
      Start = I + 1;
    }
  }
  return Parts;
}

bool Exists(const std::string& Path) {
  struct stat Info {};
  return stat(Path.c_str(), &Info) == 0;
}

// The entry of Dir named Part, exactly or else in other letter case; empty
// when there is none.
std::string FindEntry(const std::string& Dir, std::string_view Part) {
  const std::string Exact(Part);
  if (Exists(Dir + Exact))
    return Exact;
  std::unique_ptr<DIR, TDirCloser> D(opendir(Dir.empty() ? "." : Dir.c_str()));
  if (!D)
    return {};
  std::string Found;
  while (const dirent* Entry = readdir(D.get())) {
    const std::string_view Name = Entry->d_name;
    if (Name == "." || Name == ".." || !SameText(Name, Part))
      continue;
    // Of several candidates take the least by bytes, so the choice does not
    // depend on the order the folder lists them in.
    if (Found.empty() || Name < Found)
      Found = Name;
  }
  return Found;
}

} // namespace

TPictureLookup FindPicture(const std::string& Folder, std::string_view Name, std::string& Path) {
  Path.clear();
  // A NUL byte would cut the name short at the system call.
  if (Name.empty() || Name.find('\0') != std::string_view::npos)
    return plMissing;
  const bool Absolute = Name[0] == '/' || Name[0] == '\\' || (Name.size() >= 2 && Name[1] == ':');
  const std::vector<std::string_view> Parts = Components(Name);
  for (const std::string_view Part : Parts)
    if (Part == "..")
      return plOutside;
  if (Absolute)
    return plOutside;
  std::string Current = IncludeTrailingBackslash(Folder);
  bool First = true;
  for (const std::string_view Part : Parts) {
    if (Part == ".")
      continue;
    if (!First)
      Current += '/';
    First = false;
    const std::string Entry = FindEntry(Current, Part);
    if (Entry.empty())
      return plMissing;
    Current += Entry;
  }
  if (First || !FileExists(Current))
    return plMissing;
  Path = Current;
  return plFound;
}

bool IsPictureName(std::string_view Name) {
  const std::string Extension = UpperExtension(Name);
  return Extension == ".BMP" || Extension == ".JPG" || Extension == ".JPEG" || Extension == ".PNG";
}

} // namespace kreslio
