/*
 * Tests where settings, the working program, program folders and activities go.
 * DecideFileLocations depends only on TPathInputs and is checked by a decision table. The fixture
 * then makes a temporary tree, so the Prepare functions, CopyMissingFiles and FolderWritable run
 * against real folders, modes and links.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/InEnglish.h"
#include "util/Errors.h"
#include "util/UserPaths.h"

namespace kreslio {
namespace {

namespace fs = std::filesystem;

// Builds inputs for an installed copy, with the program in /opt/k/bin and the data in
// /opt/k/share/kreslio. Only writability, HOME, the two XDG values and whether the user has
// activities vary.
TPathInputs Inputs(bool Writable, const std::string& Home, const std::string& Config, const std::string& Data,
                   bool Series = false) {
  TPathInputs In;
  In.AppDir = "/opt/k/bin/";
  In.AppDirWritable = Writable;
  In.DataDir = "/opt/k/share/kreslio/";
  In.ProgramName = "kreslio";
  In.Home = Home;
  In.XdgConfigHome = Config;
  In.XdgDataHome = Data;
  In.UserActivitiesExist = Series;
  return In;
}

// A copy run where its data lies beside it, as in the build.
TPathInputs Beside(TPathInputs In) {
  In.DataDir = In.AppDir;
  return In;
}

TEST(UserPaths, DecisionTable) {
  struct TCase {
    const char* Why;
    TPathInputs In;
    const char* Settings;
    const char* Program;
    const char* Programs;
    const char* Activities;
  };
  // Each case gives the expected settings file, program file, programs folder and activities
  // folder; an empty string means there is none.
  const TCase Cases[] = {
      {"writable program folder with its data: everything beside the program, XDG ignored",
       Beside(Inputs(true, "/home/e", "/cfg", "/dat", true)), "/opt/k/bin/kreslio.ini",
       "/opt/k/bin/program.txt", "/opt/k/bin/Programy/", "/opt/k/bin/Aktivity/"},
      {"writable installed tree: the user's folders all the same", Inputs(true, "/home/e", "", ""),
       "/home/e/.config/kreslio/kreslio.ini", "/home/e/.local/share/kreslio/program.txt",
       "/home/e/.local/share/kreslio/Programy/", "/opt/k/share/kreslio/Aktivity/"},
      {"read-only, XDG unset: the defaults under HOME", Inputs(false, "/home/e", "", ""),
       "/home/e/.config/kreslio/kreslio.ini", "/home/e/.local/share/kreslio/program.txt",
       "/home/e/.local/share/kreslio/Programy/", "/opt/k/share/kreslio/Aktivity/"},
      {"read-only, HOME with a trailing slash", Inputs(false, "/home/e/", "", ""),
       "/home/e/.config/kreslio/kreslio.ini", "/home/e/.local/share/kreslio/program.txt",
       "/home/e/.local/share/kreslio/Programy/", "/opt/k/share/kreslio/Aktivity/"},
      {"read-only, XDG set", Inputs(false, "/home/e", "/cfg", "/dat/"), "/cfg/kreslio/kreslio.ini",
       "/dat/kreslio/program.txt", "/dat/kreslio/Programy/", "/opt/k/share/kreslio/Aktivity/"},
      {"read-only, XDG relative: ignored", Inputs(false, "/home/e", "cfg", "./dat"),
       "/home/e/.config/kreslio/kreslio.ini", "/home/e/.local/share/kreslio/program.txt",
       "/home/e/.local/share/kreslio/Programy/", "/opt/k/share/kreslio/Aktivity/"},
      {"read-only, a teacher's series present", Inputs(false, "/home/e", "", "/dat", true),
       "/home/e/.config/kreslio/kreslio.ini", "/dat/kreslio/program.txt", "/dat/kreslio/Programy/",
       "/dat/kreslio/Aktivity/"},
      {"read-only, no HOME but XDG set", Inputs(false, "", "/cfg", "/dat"), "/cfg/kreslio/kreslio.ini",
       "/dat/kreslio/program.txt", "/dat/kreslio/Programy/", "/opt/k/share/kreslio/Aktivity/"},
      {"read-only, relative HOME and no XDG: nowhere to write", Inputs(false, "home", "", "", true), "", "",
       "/opt/k/share/kreslio/Programy/", "/opt/k/share/kreslio/Aktivity/"},
  };
  for (const TCase& C : Cases) {
    const TFileLocations L = DecideFileLocations(C.In);
    SCOPED_TRACE(C.Why);
    // Files go to the user's folders unless the program folder is writable and holds its own data.
    EXPECT_EQ(L.PerUser, !C.In.AppDirWritable || C.In.DataDir != C.In.AppDir);
    EXPECT_EQ(L.SettingsFile, C.Settings);
    EXPECT_EQ(L.ProgramFile, C.Program);
    const std::string Program = C.Program;
    // The backup drops the last three characters, "txt", for "bak", so "/dat/kreslio/program.txt"
    // backs up to "/dat/kreslio/program.bak".
    EXPECT_EQ(L.BackupFile, Program.empty() ? "" : Program.substr(0, Program.size() - 3) + "bak");
    EXPECT_EQ(L.ProgramsDir, C.Programs);
    EXPECT_EQ(L.ActivitiesDir, C.Activities);
    // Shared data and samples stay in the installed data folder in every case.
    EXPECT_EQ(L.DataDir, C.In.DataDir);
    EXPECT_EQ(L.SampleProgramsDir, C.In.DataDir + "Programy/");
    // A problem is reported exactly when no program file could be placed, as with a relative HOME
    // and no XDG values.
    EXPECT_EQ(L.Problem.empty(), !Program.empty());
    // Nothing is ever written into the installed tree.
    if (L.PerUser) {
      // rfind from position 0 matches only at the start, so this checks for the /opt/ prefix.
      for (const std::string& Written :
           {L.SettingsFile, L.ProgramFile, L.BackupFile, L.ConfigDir, L.UserDataDir})
        EXPECT_NE(Written.rfind("/opt/", 0), 0u) << Written;
    }
  }
  // The settings beside the program take the executable's name.
  TPathInputs Renamed = Beside(Inputs(true, "/home/e", "", ""));
  // The extension of the executable's name is replaced, not appended to.
  Renamed.ProgramName = "kreslio-2.bin";
  EXPECT_EQ(DecideFileLocations(Renamed).SettingsFile, "/opt/k/bin/kreslio-2.ini");
}

class UserFoldersTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test name keep runs and tests apart, and the tree is cleared first in
    // case an earlier run left it.
    Dir = fs::temp_directory_path() / ("kreslio-user-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    // A sample folder with two files and a subfolder stands for the installed Programy.
    fs::create_directories(Dir / "share" / "Programy");
    Write(Dir / "share" / "Programy" / "dom.txt", "sample dom");
    Write(Dir / "share" / "Programy" / "kvet.txt", "sample kvet");
    fs::create_directories(Dir / "share" / "Programy" / "folder");
  }
  void TearDown() override { fs::remove_all(Dir); }
  static void Write(const fs::path& P, const std::string& Text) {
    std::ofstream(P, std::ios::binary) << Text;
  }
  static std::string Read(const fs::path& P) {
    std::ifstream In(P, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
  // Read-only inputs with this tree's share as data, so the user's files go under the given HOME.
  TFileLocations PerUser(const std::string& Home) {
    TPathInputs In = Inputs(false, Home, "", "");
    In.DataDir = (Dir / "share").string() + "/";
    return DecideFileLocations(In);
  }
  fs::path Dir;
};

TEST_F(UserFoldersTest, FirstUseMakesPrivateFoldersAndCopiesTheSamples) {
  const TFileLocations L = PerUser((Dir / "home").string());
  // A umask of 022 fixes the modes the folders receive, so the checks below do not depend on the
  // caller's umask; the old mask is put back afterwards.
  const mode_t Old = ::umask(022);
  PrepareSettingsFolder(L);
  PrepareProgramsFolder(L);
  ::umask(Old);
  EXPECT_TRUE(fs::is_directory(Dir / "home" / ".config" / "kreslio"));
  EXPECT_EQ(Read(Dir / "home/.local/share/kreslio/Programy/dom.txt"), "sample dom");
  EXPECT_EQ(Read(Dir / "home/.local/share/kreslio/Programy/kvet.txt"), "sample kvet");
  // Only regular files are copied; the subfolder is left out.
  EXPECT_FALSE(fs::exists(Dir / "home/.local/share/kreslio/Programy/folder"));
  // The XDG base folders are the user's alone.
  for (const char* Base : {"home/.config", "home/.local", "home/.local/share"}) {
    struct stat St {};
    ASSERT_EQ(::stat((Dir / Base).c_str(), &St), 0) << Base;
    EXPECT_EQ(St.st_mode & 0777, 0700u) << Base;
  }
  struct stat St {};
  ASSERT_EQ(::stat((Dir / "home/.local/share/kreslio/Programy").c_str(), &St), 0);
  // Unlike the XDG bases, the programs folder itself is readable by others.
  EXPECT_EQ(St.st_mode & 0777, 0755u);
}

TEST_F(UserFoldersTest, SamplesNeverReplaceTheUsersFiles) {
  const TFileLocations L = PerUser((Dir / "home").string());
  // A folder made before: nothing is copied into it, even what is missing.
  fs::create_directories(L.ProgramsDir);
  Write(fs::path(L.ProgramsDir) / "dom.txt", "my own dom");
  PrepareProgramsFolder(L);
  EXPECT_EQ(Read(fs::path(L.ProgramsDir) / "dom.txt"), "my own dom");
  EXPECT_FALSE(fs::exists(fs::path(L.ProgramsDir) / "kvet.txt"));
  // The copy itself skips every name that is taken, a dangling link too.
  fs::create_symlink(Dir / "nowhere", fs::path(L.ProgramsDir) / "kvet.txt");
  // CopyMissingFiles returns how many files it copied. Here dom.txt and the link both count as
  // taken, and the link's target is not created.
  EXPECT_EQ(CopyMissingFiles(L.SampleProgramsDir, L.ProgramsDir), 0);
  EXPECT_EQ(Read(fs::path(L.ProgramsDir) / "dom.txt"), "my own dom");
  EXPECT_FALSE(fs::exists(Dir / "nowhere"));
  fs::remove(fs::path(L.ProgramsDir) / "kvet.txt");
  EXPECT_EQ(CopyMissingFiles(L.SampleProgramsDir, L.ProgramsDir), 1);
  EXPECT_EQ(Read(fs::path(L.ProgramsDir) / "kvet.txt"), "sample kvet");
  // A missing source folder copies nothing.
  EXPECT_EQ(CopyMissingFiles((Dir / "missing").string(), L.ProgramsDir), 0);
}

TEST_F(UserFoldersTest, AFolderThatCannotBeMadeIsAClearError) {
  const TInEnglish English; // the messages are read by their English ids
  // HOME is a file: nothing can be made below it, even by the superuser.
  Write(Dir / "home", "not a folder");
  const TFileLocations L = PerUser((Dir / "home").string());
  // Each Prepare function must throw EInOutError naming the HOME path; ADD_FAILURE marks a call
  // that returned instead.
  for (auto Prepare : {PrepareSettingsFolder, PrepareDataFolder, PrepareProgramsFolder}) {
    try {
      Prepare(L);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& E) {
      EXPECT_NE(std::string(E.what()).find("Cannot create the folder \"" + (Dir / "home").string()),
                std::string::npos)
          << E.what();
    }
  }
  // No home at all: the reason is given.
  const TFileLocations Nowhere = PerUser("");
  EXPECT_THROW(PrepareDataFolder(Nowhere), EInOutError);
  EXPECT_THROW(PrepareSettingsFolder(Nowhere), EInOutError);
  // Beside the program nothing needs making.
  TPathInputs In = Beside(Inputs(true, "", "", ""));
  // With the files beside the program there is no per-user folder to make, so no HOME is needed.
  EXPECT_NO_THROW(PrepareProgramsFolder(DecideFileLocations(In)));
  EXPECT_FALSE(EnsureFolder(Dir.string(), 0755, 0700)) << "already there";
}

TEST_F(UserFoldersTest, AFolderNobodyMayWriteIsReadOnlyForEveryone) {
  const fs::path P = Dir / "prefix";
  fs::create_directories(P);
  // The folder starts writable; with every write bit removed, it counts as read-only even for its
  // owner.
  EXPECT_TRUE(FolderWritable(P.string()));
  fs::permissions(P, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(FolderWritable(P.string()));
  fs::permissions(P, fs::perms::owner_write, fs::perm_options::add);
  // A missing path and a plain file are not writable folders.
  EXPECT_FALSE(FolderWritable((Dir / "missing").string()));
  EXPECT_FALSE(FolderWritable((Dir / "share" / "Programy" / "dom.txt").string()));
}

} // namespace
} // namespace kreslio
