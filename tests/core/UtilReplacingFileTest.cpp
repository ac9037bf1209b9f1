/*
 * Tests TReplacingFile, which takes writes for a target path and replaces the target only when
 * Commit is called. The fixture gives each test its own folder named by process id and test name;
 * helpers save through a TReplacingFile, read bytes back, read permission bits and count folder
 * entries so a stray temporary file would show. The tests cover dropping a file without Commit,
 * permission bits of new and replaced files, and saving through absolute, relative, chained,
 * dangling and looping symbolic links.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "util/Errors.h"
#include "util/ReplacingFile.h"

using namespace kreslio;
namespace fs = std::filesystem;

namespace {

// A folder of its own per test: ctest runs tests in parallel processes.
class ReplacingFile : public ::testing::Test {
protected:
  void SetUp() override {
    FDir = fs::temp_directory_path() / ("kreslio-replacing-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clear leftovers of an earlier run that had the same process id and test name.
    fs::remove_all(FDir);
    fs::create_directories(FDir);
  }
  void TearDown() override { fs::remove_all(FDir); }

  std::string Path(const char* Name) const { return (FDir / Name).string(); }
  static void Save(const std::string& Target, const std::string& Text) {
    TReplacingFile File(Target);
    File.Write(Text.data(), Text.size());
    // Without this Commit the target would keep its old contents, as the first test shows.
    File.Commit();
  }
  static std::string Read(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  static mode_t Mode(const std::string& Name) {
    struct stat Info {};
    EXPECT_EQ(::stat(Name.c_str(), &Info), 0) << Name;
    // Keeps the permission bits, setuid, setgid and sticky included, and drops the file-type bits.
    return Info.st_mode & 07777;
  }
  // Counts only direct entries of FDir; a temporary file left beside the target would raise it.
  size_t Entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(FDir), {})); }

  fs::path FDir;
};

} // namespace

TEST_F(ReplacingFile, ReplacesOnlyOnCommitAndLeavesNoTemporaryFile) {
  const std::string Target = Path("a.txt");
  Save(Target, "first");
  EXPECT_EQ(Read(Target), "first");
  {
    TReplacingFile File(Target);
    File.Write("second", 6);
  } // dropped without Commit: the old file stays
  EXPECT_EQ(Read(Target), "first");
  // Still one entry: the dropped write left no temporary file behind.
  EXPECT_EQ(Entries(), 1u);
  Save(Target, "third");
  EXPECT_EQ(Read(Target), "third");
  EXPECT_EQ(Entries(), 1u);
  // A target in a nonexistent folder throws EInOutError already when constructed, before any
  // write.
  EXPECT_THROW(TReplacingFile(Path("no/such/folder.txt")), EInOutError);
}

TEST_F(ReplacingFile, ExistingFilesKeepTheirModeAndNewFilesFollowTheUmask) {
  // With umask 027 a new file loses group write and every bit for others, giving 0640.
  const mode_t Old = ::umask(027);
  const std::string Fresh = Path("fresh.txt");
  Save(Fresh, "x");
  EXPECT_EQ(Mode(Fresh), 0640u);
  ::umask(Old);

  const std::string Target = Path("kept.txt");
  // Each mode set on the existing file, the executable one included, must survive a later
  // replacement.
  for (const mode_t M : {mode_t(0600), mode_t(0644), mode_t(0664), mode_t(0755)}) {
    Save(Target, "x");
    ASSERT_EQ(::chmod(Target.c_str(), M), 0);
    Save(Target, "y");
    EXPECT_EQ(Mode(Target), M) << std::oct << M;
  }
}

TEST_F(ReplacingFile, SymbolicLinksAreFollowedAndKept) {
  fs::create_directories(FDir / "sub");
  const std::string Real = Path("sub/real.txt");
  Save(Real, "old");
  struct TCase {
    const char* Link;
    const char* PointsTo;
  };
  // Absolute, relative into a subfolder, and a link to a link.
  const TCase Cases[] = {
      {"absolute.txt", nullptr}, {"relative.txt", "sub/real.txt"}, {"chain.txt", "relative.txt"}};
  for (const TCase& C : Cases) {
    const std::string Link = Path(C.Link);
    // nullptr marks the absolute case, which points at Real's full path; the others are relative
    // to the link's folder.
    fs::create_symlink(C.PointsTo != nullptr ? fs::path(C.PointsTo) : fs::path(Real), Link);
    Save(Link, std::string("through ") + C.Link);
    // The link itself stays a link after the save; only the file it leads to changes.
    EXPECT_TRUE(fs::is_symlink(Link)) << C.Link;
    EXPECT_EQ(Read(Real), std::string("through ") + C.Link);
  }
  // A dangling link makes the file it names.
  fs::create_symlink("sub/made.txt", Path("dangling.txt"));
  Save(Path("dangling.txt"), "made");
  EXPECT_TRUE(fs::is_symlink(Path("dangling.txt")));
  EXPECT_EQ(Read(Path("sub/made.txt")), "made");
  // A loop is an error, not a hang, and changes nothing.
  fs::create_symlink("loop2.txt", Path("loop1.txt"));
  fs::create_symlink("loop1.txt", Path("loop2.txt"));
  // Entries counted first, so the failed save can be shown to leave nothing behind.
  const size_t Before = Entries();
  EXPECT_THROW(Save(Path("loop1.txt"), "x"), EInOutError);
  EXPECT_TRUE(fs::is_symlink(Path("loop1.txt")));
  EXPECT_EQ(Entries(), Before);
}
