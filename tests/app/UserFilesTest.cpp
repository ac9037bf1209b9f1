// The program installed where it cannot write: the user's own folders.

#include <cstdlib>
#include <functional>

#include "AppFixture.h"
#include "app/CommandLine.h"
#include "formats/Settings.h"
#include "model/Syntax.h"
#include "util/UserPaths.h"

namespace fs = std::filesystem;

namespace kreslio {
namespace {

// Each test gets a private user home inside Dir, with both XDG variables unset. Every path the
// tests expect therefore lies under Home/.config or Home/.local/share. Dir/Programy holds one
// sample program, so the tests can see whether it is copied on first use.
class UserFilesTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    // Each variable is saved together with whether it was set at all. An unset one is then unset
    // again in TearDown, not set to an empty string.
    for (const char* Name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      const char* V = std::getenv(Name);
      Saved.emplace_back(Name, V ? std::optional<std::string>(V) : std::nullopt);
    }
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    // Home is not created here. The program makes it when it needs its folders, and some tests put
    // a plain file there so that making the folders fails.
    Home = Dir / "home";
    ::setenv("HOME", Home.c_str(), 1);
    fs::create_directories(Dir / "Programy");
    Write("Programy/dom.txt", "procedure 0\n  forward 2\n");
  }
  void TearDown() override {
    // ReadOnly may have taken write permission from Dir, and then no entry inside it can be
    // deleted. It is given back before anything else runs so that Dir can be emptied afterwards.
    fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add);
    for (const auto& [Name, Value] : Saved) {
      if (Value)
        ::setenv(Name.c_str(), Value->c_str(), 1);
      else
        ::unsetenv(Name.c_str());
    }
    AppTest::TearDown();
  }
  // The program's folder as installed: nobody may write to it.
  void ReadOnly() {
    // Only Dir itself loses its write bits, so no new file can appear directly in it. The tests
    // check this through program.txt and the ini file.
    fs::permissions(Dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  static std::string ReadFile(const fs::path& P) {
    std::ifstream In(P, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
  // Runs each step when a modal loop next waits, noting the active window's caption.
  void Answer(std::vector<uint16_t> Keys) {
    auto Shared = std::make_shared<std::vector<uint16_t>>(std::move(Keys));
    auto Next = std::make_shared<size_t>(0);
    Backend->OnIdle = [this, Shared, Next] {
      if (*Next >= Shared->size())
        return false;
      Boxes.push_back(WS().GetWindowText(WS().GetActiveWindow()));
      Backend->Key((*Shared)[(*Next)++]);
      return true;
    };
  }
  // Counts the commands in procedure 0, or 0 when there is none. For example, "procedure 0\n
  // forward 3\n" gives 1.
  int32_t Commands() { return Form->ProcedureCount() ? Form->Procedure(0)->Body()->Count() : 0; }

  fs::path Home;
  std::vector<std::pair<std::string, std::optional<std::string>>> Saved;
  std::vector<std::string> Boxes;
};

TEST_F(UserFilesTest, ReadOnlyProgramFolderKeepsEverythingInTheUsersFolders) {
  ReadOnly();
  Start();
  EXPECT_EQ(Form->Mode(), mdFree);
  Load("procedure 0\n  forward 3\n");
  Form->Close();
  Pump();
  EXPECT_TRUE(Quit);
  // The settings file went to the user's config folder, and the program that was open at close
  // went to the data folder.
  EXPECT_EQ(ReadFile(Home / ".config/kreslio/kreslio.ini"), "free mode\r\n");
  EXPECT_NE(ReadFile(Home / ".local/share/kreslio/program.txt").find("forward 3"), std::string::npos);
  Stop();
  EXPECT_FALSE(fs::exists(Dir / "program.txt"));
  EXPECT_FALSE(fs::exists(Dir / "kreslio_app_tests.ini"));

  // The next start shows the program again; the dialogs start in the user's
  // programs folder, which got the samples on first use.
  Quit = false;
  // On a second start the autosaved program is read back from the user's data folder, so its
  // single forward is counted.
  Start();
  EXPECT_EQ(Commands(), 1);
  // The Escape is queued first, so it dismisses the open dialog's modal loop that OpenProgram
  // enters.
  Answer({VK_ESCAPE});
  Form->OpenProgram();
  EXPECT_EQ(Form->OpenDialog.InitialDir, (Home / ".local/share/kreslio/Programy/").string());
  EXPECT_EQ(ReadFile(Home / ".local/share/kreslio/Programy/dom.txt"), "procedure 0\n  forward 2\n");
}

TEST_F(UserFilesTest, ATeachersOwnSeriesReplacesTheInstalledOne) {
  fs::create_directories(Dir / "Aktivity");
  Write("Aktivity/1 vzor.txt", "TASK = Vzor\n");
  ReadOnly();
  Start();
  EXPECT_EQ(Form->ActivityName(), "1 vzor.txt");
  Stop();
  fs::create_directories(Home / ".local/share/kreslio/Aktivity");
  // The user's folder now holds its own activity file. The next start takes it in place of the
  // installed 1 vzor.txt.
  std::ofstream(Home / ".local/share/kreslio/Aktivity/1 moja.txt") << "TASK = Moja\n";
  Start();
  EXPECT_EQ(Form->ActivityName(), "1 moja.txt");
  EXPECT_EQ(Form->ActivityLabel.Caption(), "Moja");
  const std::string Help = UsageText(FileLocations());
  EXPECT_NE(Help.find((Home / ".local/share/kreslio/Aktivity/").string()), std::string::npos) << Help;
  EXPECT_NE(Help.find((Home / ".config/kreslio/kreslio.ini").string()), std::string::npos) << Help;
  EXPECT_NE(Help.find((Home / ".local/share/kreslio/program.bak").string()), std::string::npos) << Help;
}

TEST_F(UserFilesTest, ASolvedActivityIsKeptAtOnceInTheUsersSettings) {
  const std::string Model = "procedure 0\n  forward 2\n";
  fs::create_directories(Dir / "Aktivity");
  Write("Aktivity/a.txt", Model);
  Write("Aktivity/1 a.txt", "TASK = Prva\nMODE = SIMPLE\nSOLUTION = a.txt\n");
  ReadOnly();
  Start();
  ASSERT_EQ(Form->ActivityName(), "1 a.txt");
  Load(Model);
  // The drawing gets time to run to its end, which marks the activity solved. The solved line must
  // already be in the file while the window is still open.
  RunFor(100);
  ASSERT_TRUE(Form->DrawingSolved());
  EXPECT_NE(ReadFile(Home / ".config/kreslio/kreslio.ini")
                .find("solved=" + Form->Locations().ActivitiesDir + "1 a.txt\r\n"),
            std::string::npos)
      << "before the window closes";
}

TEST_F(UserFilesTest, AFolderThatCannotBeMadeIsToldAndTheProgramStays) {
  ReadOnly();
  // A regular file at Home makes every folder under it impossible to create.
  std::ofstream(Home) << "a file where the home folder should be";
  Start();
  Load("procedure 0\n  forward 3\n");
  Form->SetModified(true);
  // The error, then the save question: Cancel keeps the window open.
  Answer({VK_RETURN, VK_ESCAPE});
  testing::internal::CaptureStderr();
  Form->Close();
  Pump();
  const std::string Errors = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(Quit);
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[0], "Kreslío");
  EXPECT_EQ(Boxes[1], "Uložiť zmeny?");
  // The error goes to stderr as well as to the box, and it names the home path.
  EXPECT_NE(Errors.find("kreslio: Priečinok \"" + Home.string()), std::string::npos) << Errors;
  EXPECT_EQ(Commands(), 1) << "the program is still in the window";

  // Once the folder can be made, closing keeps the program without a question.
  fs::remove(Home);
  Boxes.clear();
  Form->Close();
  Pump();
  EXPECT_TRUE(Quit);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_NE(ReadFile(Home / ".local/share/kreslio/program.txt").find("forward 3"), std::string::npos);
}

TEST_F(UserFilesTest, AnUntouchedProgramClosesAfterTheMessageAlone) {
  ReadOnly();
  std::ofstream(Home) << "not a folder";
  Start();
  Answer({VK_RETURN});
  testing::internal::CaptureStderr();
  Form->Close();
  Pump();
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Quit);
  EXPECT_EQ(Boxes.size(), 1u);
  // Stopping after a quit that already happened shows no second error box.
  Stop(); // nothing more is tried or asked
  EXPECT_EQ(Boxes.size(), 1u);
}

} // namespace
} // namespace kreslio
