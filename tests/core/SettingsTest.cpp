/*
 * Checks the core settings keys: the mode and current activity lines, the settings file name built
 * from the application folder, and saving and loading a real file. The SettingsFile fixture makes
 * a fresh folder named by process id before each test and removes it afterwards. Its Contents
 * returns the file's exact bytes, so tests compare what SaveSettings wrote line by line. The
 * language test also shows that a save carrying no language keeps the language line already in the
 * file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/Settings.h"
#include "util/Paths.h"

using namespace kreslio;

namespace {

namespace fs = std::filesystem;

TSettings Read(const std::string& Text) {
  TSettings S;
  auto Input = TInput::FromText(Text);
  ReadSettings(*Input, S);
  return S;
}

// SetUp clears the folder before recreating it, so a file left by an earlier run with the same
// process id cannot change a result.
class SettingsFile : public ::testing::Test {
protected:
  void SetUp() override {
    FDir = fs::temp_directory_path() / ("kreslio-settings-" + std::to_string(::getpid()));
    fs::remove_all(FDir);
    fs::create_directories(FDir);
    FName = (FDir / "kreslio.ini").string();
  }
  void TearDown() override { fs::remove_all(FDir); }

  // Reads in binary so the "\r\n" endings are compared as written.
  std::string Contents() const {
    std::ifstream In(FName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  }

  fs::path FDir;
  std::string FName;
};

} // namespace

// Keys match by their first word in any case: "Current = 2.txt" and "current 4.txt" both set the
// name, and "Free" or "activity" alone switch the mode. The last mode line wins, and a section
// header or an unknown key is skipped.
TEST(Settings, ReadsKeysInAnyCaseAndOrder) {
  const struct {
    const char* Text;
    bool Free;
    const char* Name;
  } Cases[] = {
      {"", false, ""},
      {"free mode\r\n", true, ""},
      {"activity mode\r\ncurrent activity=03 Stvorec.txt\r\n", false, "03 Stvorec.txt"},
      {"ACTIVITY MODE\nCURRENT ACTIVITY = 10.txt  \n", false, "10.txt"},
      {"Current = 2.txt\nFree\n", true, "2.txt"},
      {"current 4.txt\n", false, "4.txt"},
      {"activity mode\nfree mode\n", true, ""},
      {"free mode\nactivity\n", false, ""},
      {"[general]\nvolume=3\nfree mode\n", true, ""},
      // Names come back whole, whatever they begin with.
      {"current activity=\xC3\x9Aloha 1.txt\n", false, "\xC3\x9Aloha 1.txt"},
      {"current activity=.skryta.txt\n", false, ".skryta.txt"},
      {"current activity=(1) =a.txt\n", false, "(1) =a.txt"},
      {"current activityX.txt\n", false, "activityX.txt"},
      {"current activity\n", false, ""},
  };
  for (const auto& C : Cases) {
    const TSettings S = Read(C.Text);
    EXPECT_EQ(S.FreeMode, C.Free) << C.Text;
    EXPECT_EQ(S.ActivityName, C.Name) << C.Text;
  }
}

// The name starts with AppDir, ends in ".ini" and has no '/' after the folder prefix, so the file
// lies directly in the application folder.
TEST(Settings, FileIsNamedLikeTheExecutable) {
  const std::string Name = SettingsFileName();
  EXPECT_EQ(Name.substr(0, AppDir().size()), AppDir());
  EXPECT_EQ(Name.substr(Name.size() - 4), ".ini");
  EXPECT_EQ(Name.find('/', AppDir().size()), std::string::npos);
}

TEST_F(SettingsFile, WrittenNamesComeBackWhole) {
  for (const char* Name : {"03 Stvorec.txt", "\xDAloha.txt", "  .txt", "(a) [b].txt", ""}) {
    for (const bool Free : {false, true}) {
      // The braces fill FreeMode first and then ActivityName, as the written "free mode" line for
      // {true, "1.txt"} confirms.
      SaveSettings(FName, {Free, Name});
      const TSettings S = LoadSettings(FName);
      EXPECT_EQ(S.FreeMode, Free) << Name;
      // Blanks around a name cannot survive the trimming; none of the
      // application's own names has them.
      EXPECT_EQ(S.ActivityName, std::string(Name) == "  .txt" ? ".txt" : Name);
    }
  }
  SaveSettings(FName, {true, "1.txt"});
  EXPECT_EQ(Contents(), "free mode\r\ncurrent activity=1.txt\r\n");
  // An empty name writes no "current activity" line, only the mode.
  SaveSettings(FName, {false, ""});
  EXPECT_EQ(Contents(), "activity mode\r\n");
}

TEST_F(SettingsFile, NameWithALineBreakIsNotWritten) {
  // Writing this name would add a line that switches the mode, so the name is dropped and only the
  // mode line remains.
  SaveSettings(FName, {false, "a\nfree mode"});
  EXPECT_EQ(Contents(), "activity mode\r\n");
}

TEST_F(SettingsFile, MissingOrUnwritableFiles) {
  // A missing file loads the defaults without an error.
  const TSettings S = LoadSettings((FDir / "none.ini").string());
  EXPECT_FALSE(S.FreeMode);
  EXPECT_EQ(S.ActivityName, "");
  // Writing is reported, not ignored here; the window decides to ignore it.
  EXPECT_THROW(SaveSettings((FDir / "chyba" / "kreslio.ini").string(), {false, "x"}), std::exception);
}

TEST_F(SettingsFile, TheLanguageLineIsReadWrittenAndKept) {
  EXPECT_EQ(Read("activity mode\nLanguage = hu\n").Language, "hu");
  EXPECT_EQ(Read("activity mode\n").Language, "");
  TSettings Chosen{true, "1.txt"};
  Chosen.Language = "uk";
  SaveSettings(FName, Chosen);
  EXPECT_EQ(Contents(), "free mode\r\ncurrent activity=1.txt\r\nlanguage=uk\r\n");
  // The window's usual save knows no language: the file's line stays.
  SaveSettings(FName, {false, "2.txt"});
  EXPECT_EQ(LoadSettings(FName).Language, "uk");
  Chosen.Language = "cs";
  SaveSettings(FName, Chosen);
  EXPECT_EQ(Contents(), "free mode\r\ncurrent activity=1.txt\r\nlanguage=cs\r\n");
  // A language with a line break is not written, and the load shows that the earlier "cs" line
  // stays.
  Chosen.Language = "a\nfree mode";
  SaveSettings(FName, Chosen);
  EXPECT_EQ(LoadSettings(FName).Language, "cs");
}
