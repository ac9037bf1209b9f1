#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "util/Paths.h"

namespace kreslio {
namespace {

TEST(UtilPaths, IncludeTrailingBackslash) {
  EXPECT_EQ(IncludeTrailingBackslash(""), "");
  EXPECT_EQ(IncludeTrailingBackslash("/a/b/"), "/a/b/");
  EXPECT_EQ(IncludeTrailingBackslash("Icons\\"), "Icons\\");
  EXPECT_EQ(IncludeTrailingBackslash("/a/b"), "/a/b/");
}

TEST(UtilPaths, AppPathIsThisExecutable) {
  ASSERT_FALSE(AppPath().empty());
  EXPECT_TRUE(FileExists(AppPath()));
  EXPECT_EQ(AppDir() + AppFileName(), AppPath());
  EXPECT_EQ(AppDir().back(), '/');
  EXPECT_EQ(AppFileName(), "kreslio_core_tests");
}

TEST(UtilPaths, SetAppDirOverridesAndResets) {
  const std::string Own = AppDir();
  SetAppDir("/tmp/data");
  EXPECT_EQ(AppDir(), "/tmp/data/");
  SetAppDir("");
  EXPECT_EQ(AppDir(), Own);
}

TEST(UtilPaths, FileExists) {
  const std::filesystem::path Dir =
      std::filesystem::temp_directory_path() / ("kreslio-paths-" + std::to_string(getpid()));
  std::filesystem::create_directories(Dir);
  const std::string File = (Dir / "a.txt").string();
  std::ofstream(File) << "x";
  EXPECT_TRUE(FileExists(File));
  EXPECT_FALSE(FileExists(Dir.string()));        // a directory
  EXPECT_FALSE(FileExists((Dir / "b").string())); // missing
  EXPECT_FALSE(FileExists(""));
  std::filesystem::remove_all(Dir);
}

} // namespace
} // namespace kreslio
