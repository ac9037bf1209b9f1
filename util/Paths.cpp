/*
 * Finds the running executable's location once and derives the program's data folder from it.
 * Paths holds a single function-local TAppPaths that is built on first use from /proc/self/exe. If
 * that link cannot be resolved, every field stays empty, and AppDir and DataDir return empty
 * strings. SetAppDir stores an override that AppDir prefers, and the returned references point
 * into the shared object.
 */
#include "util/Paths.h"

#include <filesystem>
#include <system_error>

namespace kreslio {

namespace {

struct TAppPaths {
  std::string Path;
  std::string Dir;
  std::string FileName;
  std::string DirOverride;

  TAppPaths() {
    std::error_code Error;
    const std::filesystem::path Exe = std::filesystem::canonical("/proc/self/exe", Error);
    if (Error)
      return;
    Path = Exe.string();
    FileName = Exe.filename().string();
    Dir = IncludeTrailingBackslash(Exe.parent_path().string());
  }
};

TAppPaths& Paths() {
  static TAppPaths P;
  return P;
}

} // namespace

const std::string& AppPath() { return Paths().Path; }

const std::string& AppDir() {
  const TAppPaths& P = Paths();
  // An empty override falls back to Dir, because IncludeTrailingBackslash keeps an empty path
  // empty.
  return P.DirOverride.empty() ? P.Dir : P.DirOverride;
}

const std::string& AppFileName() { return Paths().FileName; }

void SetAppDir(std::string_view Dir) { Paths().DirOverride = IncludeTrailingBackslash(Dir); }

std::string DataDir() {
  namespace fs = std::filesystem;
  const std::string& Dir = AppDir();
  if (Dir.empty())
    return Dir;
  std::error_code Error;
  // A failed check counts the same as having no Icons folder, and the search moves on to the
  // installed layout.
  if (fs::is_directory(fs::path(Dir) / "Icons", Error))
    return Dir;
  // Resolved by the file system rather than lexically, so a symbolic link in
  // the prefix leads where the kernel would.
  const fs::path Installed = fs::canonical(fs::path(Dir) / ".." / "share" / "kreslio", Error);
  if (!Error && fs::is_directory(Installed, Error))
    return IncludeTrailingBackslash(Installed.string());
  return Dir;
}

std::string IncludeTrailingBackslash(std::string_view Path) {
  std::string Result(Path);
  if (Result.empty() || Result.back() == '\\' || Result.back() == '/')
    return Result;
  Result += '/';
  return Result;
}

bool FileExists(const std::string& Name) {
  if (Name.empty())
    return false;
  std::error_code Error;
  const std::filesystem::file_status Status = std::filesystem::status(Name, Error);
  // status follows symbolic links, so a dangling link or a path that cannot be examined counts as
  // absent.
  if (Error || !std::filesystem::exists(Status))
    return false;
  return !std::filesystem::is_directory(Status);
}

} // namespace kreslio
