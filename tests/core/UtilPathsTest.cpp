/*
 * Tests the path helpers: adding a trailing separator, the running program's path split into
 * folder and file name, an app-folder override that an empty string resets, regular-file checks,
 * and DataDir's choice of data folder. The DataDir fixture builds small trees under a per-process
 * temporary root made canonical, points the app folder at its bin subfolder and compares DataDir
 * with expected folders that end in '/'. TearDown clears the override so later tests see the
 * program's own folder again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "util/Paths.h"

namespace kreslio {
namespace {

// A path that already ends in '/' or '\\' is returned unchanged, and an empty path stays empty
// instead of becoming "/".
TEST(UtilPaths, IncludeTrailingBackslash) {
  EXPECT_EQ(IncludeTrailingBackslash(""), "");
  EXPECT_EQ(IncludeTrailingBackslash("/a/b/"), "/a/b/");
  EXPECT_EQ(IncludeTrailingBackslash("Icons\\"), "Icons\\");
  EXPECT_EQ(IncludeTrailingBackslash("/a/b"), "/a/b/");
}

// The expected name is that of this test binary, so the test depends on the executable name the
// build gives it.
TEST(UtilPaths, AppPathIsThisExecutable) {
  ASSERT_FALSE(AppPath().empty());
  EXPECT_TRUE(FileExists(AppPath()));
  EXPECT_EQ(AppDir() + AppFileName(), AppPath());
  EXPECT_EQ(AppDir().back(), '/');
  EXPECT_EQ(AppFileName(), "kreslio_core_tests");
}

// The override is stored with a trailing '/', so "/tmp/data" reads back as "/tmp/data/"; an empty
// string restores the program's own folder.
TEST(UtilPaths, SetAppDirOverridesAndResets) {
  const std::string Own = AppDir();
  SetAppDir("/tmp/data");
  EXPECT_EQ(AppDir(), "/tmp/data/");
  SetAppDir("");
  EXPECT_EQ(AppDir(), Own);
}

TEST(UtilPaths, FileExists) {
  // The process id in the folder name keeps parallel runs of this binary apart.
  const std::filesystem::path Dir =
      std::filesystem::temp_directory_path() / ("kreslio-paths-" + std::to_string(getpid()));
  std::filesystem::create_directories(Dir);
  const std::string File = (Dir / "a.txt").string();
  std::ofstream(File) << "x";
  EXPECT_TRUE(FileExists(File));
  // FileExists is true only for regular files: a directory, a nonexistent path and an empty path
  // all give false.
  EXPECT_FALSE(FileExists(Dir.string()));         // a directory
  EXPECT_FALSE(FileExists((Dir / "b").string())); // missing
  EXPECT_FALSE(FileExists(""));
  std::filesystem::remove_all(Dir);
}

// Lays out a small tree under a fresh temporary folder; paths ending in "/"
// become folders, others empty files.
class UtilPathsDataDir : public testing::Test {
protected:
  std::filesystem::path FRoot;

  void SetUp() override {
    FRoot = std::filesystem::temp_directory_path() / ("kreslio-datadir-" + std::to_string(getpid()));
    std::filesystem::remove_all(FRoot);
    std::filesystem::create_directories(FRoot);
    // Canonical resolves any link in the temporary folder's own path, so strings built by At match
    // the resolved paths DataDir returns.
    FRoot = std::filesystem::canonical(FRoot);
  }
  void TearDown() override {
    // Reset the override even when a case failed, so no test inherits this fixture's app folder.
    SetAppDir("");
    std::filesystem::remove_all(FRoot);
  }
  void Make(const std::string& Entry) {
    const std::filesystem::path P = FRoot / Entry;
    // Entry must not be empty, since back() on an empty string is undefined.
    if (Entry.back() == '/') {
      std::filesystem::create_directories(P);
      return;
    }
    std::filesystem::create_directories(P.parent_path());
    std::ofstream(P) << "x";
  }
  std::string At(const std::string& Relative) const { return FRoot.string() + "/" + Relative; }
};

TEST_F(UtilPathsDataDir, ChoosesBuildThenInstalledThenAppDir) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Tree;
    std::string Expected; // relative to the root
  };
  const TCase Cases[] = {
      {"icons beside the program", {"bin/Icons/"}, "bin/"},
      {"icons beside win over an installed tree", {"bin/Icons/", "share/kreslio/"}, "bin/"},
      {"installed tree", {"bin/", "share/kreslio/Icons/"}, "share/kreslio/"},
      {"a file named Icons is not data", {"bin/Icons", "share/kreslio/"}, "share/kreslio/"},
      {"a file named kreslio is not data", {"bin/", "share/kreslio"}, "bin/"},
      {"neither", {"bin/", "share/other/"}, "bin/"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Each case starts from nothing; remove_all deletes FRoot itself too, and Make recreates it
    // through create_directories.
    std::filesystem::remove_all(FRoot);
    for (const std::string& Entry : C.Tree)
      Make(Entry);
    SetAppDir(At("bin"));
    // Preference order: a folder Icons beside the program, then a folder share/kreslio under the
    // program folder's parent, else the program folder itself; plain files with those names do not
    // count.
    EXPECT_EQ(DataDir(), At(C.Expected));
  }
}

TEST_F(UtilPathsDataDir, ParentOfALinkedProgramFolderIsWhereItLeads) {
  // prefix/bin links to real/bin: "bin/.." is real/, not prefix/.
  Make("real/bin/");
  Make("real/share/kreslio/");
  Make("prefix/share/kreslio/");
  std::filesystem::create_directory_symlink(FRoot / "real" / "bin", FRoot / "prefix" / "bin");
  SetAppDir(At("prefix/bin"));
  // bin/.. is taken after following the link, so the share tree under real/ wins even though
  // prefix/ holds one as well.
  EXPECT_EQ(DataDir(), At("real/share/kreslio/"));
}

} // namespace
} // namespace kreslio
