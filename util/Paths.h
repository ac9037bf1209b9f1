#pragma once

// The program's own paths and small file routines. Every file the system reads
// from beside the program is found under AppDir.

#include <string>
#include <string_view>

namespace kreslio {

// The full path of the running executable (resolved from /proc/self/exe).
const std::string& AppPath();
// The directory of AppPath with a trailing "/".
const std::string& AppDir();
// The file-name part of AppPath.
const std::string& AppFileName();

// Makes AppDir return Dir (a trailing "/" is added when missing); tests point
// the program at their own data this way. An empty Dir goes back to the
// executable's folder.
void SetAppDir(std::string_view Dir);

// The folder holding the program's data, with a trailing "/": AppDir when it
// holds an "Icons" folder (run from the build), else AppDir/../share/kreslio/
// when that exists (installed), else AppDir.
std::string DataDir();

// An empty path stays empty; a path ending in "\" or "/" is unchanged;
// otherwise the path delimiter "/" is appended.
std::string IncludeTrailingBackslash(std::string_view Path);

// Name is not empty, names something that exists, and that is not a directory.
bool FileExists(const std::string& Name);

} // namespace kreslio
