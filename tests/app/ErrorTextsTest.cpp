// Errors about a person's files and the window's --help come in the language
// of the run, their names and numbers filled in; the C library's reason stays
// English.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/CommandLine.h"
#include "platform/graphics/FileBytes.h"
#include "raster/PictureFile.h"
#include "util/ReplacingFile.h"
#include "util/SystemMessages.h"
#include "util/Translate.h"
#include "util/UserPaths.h"
#include "util/Utf8.h"

namespace kreslio {
namespace {

namespace fs = std::filesystem;

// Each test gets its own empty folder named by the process id, for example
// kreslio-error-texts-4321. SetUp calls KeepSystemMessagesEnglish before any language is set.
// TearDown sets the language to Slovak for whichever test runs next.
class ErrorTextsTest : public ::testing::Test {
protected:
  void SetUp() override {
    KeepSystemMessagesEnglish();
    Dir = fs::temp_directory_path() / ("kreslio-error-texts-" + std::to_string(::getpid()));
    // Clears leftovers from an earlier run that had the same process id, so each test starts with
    // an empty folder.
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override {
    SetLanguage("sk");
    fs::remove_all(Dir);
  }
  std::string Path(const std::string& Name) const { return (Dir / Name).string(); }

  fs::path Dir;
};

// Returns what() of a thrown std::exception. An action that finishes normally gives "(no error)",
// so a missing throw fails the comparison instead of passing.
std::string ErrorOf(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& E) {
    return E.what();
  }
  return "(no error)";
}

TEST_F(ErrorTextsTest, AFilesErrorComesInTheLanguageWithItsNameFilledIn) {
  const std::string Missing = Path("nie/je.png");
  const std::string Text = Path("text.png");
  // Text that is not a picture, so that loading it is rejected in the Hungarian case.
  std::ofstream(Text) << "not a picture";
  const std::string File = Path("subor");
  // A plain file: making the folder File + "/a" must fail because its parent is not a folder.
  std::ofstream(File) << "x";
  // Each case pairs a language, an action and the whole message. Only the sentence around the path
  // is translated; the C library's reason after the colon is English in every case that has one.
  const struct {
    const char* Language;
    std::function<void()> Action;
    std::string Expected;
  } Cases[] = {
      {"sk", [&] { ReadFileBytes(Missing); },
       "Súbor \"" + Missing + "\" sa nedá otvoriť: No such file or directory"},
      {"cs", [&] { TReplacingFile Out(Missing); },
       "Soubor \"" + Missing + "\" nejde vytvořit: No such file or directory"},
      {"hu", [&] { LoadPictureFile(Text, BackgroundBudget); }, "nem BMP-, JPEG- vagy PNG-kép"},
      {"uk", [&] { EnsureFolder(File + "/a", 0755, 0755); },
       "Не вдалося створити папку \"" + File + "/a\": \"" + File + "\" не є папкою"},
      {"en", [&] { ReadFileBytes(Missing); },
       "Cannot open file \"" + Missing + "\": No such file or directory"},
  };
  for (const auto& C : Cases) {
    // Stops at once on an unknown language code, since every later comparison would run in the
    // wrong language.
    ASSERT_TRUE(SetLanguage(C.Language));
    EXPECT_EQ(ErrorOf(C.Action), C.Expected) << C.Language;
  }
}

// Without this the C library follows the language too, and in the C
// character set its accented letters come out as '?'.
TEST_F(ErrorTextsTest, TheSystemsReasonStaysEnglishInEveryLanguage) {
  // Checks every language KnownLanguages reports, not only the five tried above.
  for (const std::string& Language : KnownLanguages()) {
    ASSERT_TRUE(SetLanguage(Language));
    EXPECT_STREQ(std::strerror(ENOENT), "No such file or directory") << Language;
  }
}

// Fixed paths that do not depend on the machine, so the help text can be compared word for word.
TFileLocations SomeFiles() {
  TFileLocations F;
  F.PerUser = true;
  F.DataDir = "/usr/share/kreslio/";
  F.ActivitiesDir = "/usr/share/kreslio/Aktivity/";
  F.UserActivitiesDir = "/home/ucitel/.local/share/kreslio/Aktivity/";
  F.ProgramsDir = "/home/ucitel/.local/share/kreslio/Programy/";
  F.SettingsFile = "/home/ucitel/.config/kreslio/kreslio.ini";
  F.ProgramFile = "/home/ucitel/.local/share/kreslio/program.txt";
  F.BackupFile = "/home/ucitel/.local/share/kreslio/program.bak";
  F.WorkDir = "/home/ucitel/.local/share/kreslio/Praca/";
  return F;
}

// The column, in characters, where each file line's path starts.
std::vector<size_t> PathColumns(const std::string& Help) {
  std::vector<size_t> Columns;
  size_t Start = 0;
  // Scans whole lines only; text after the last '\n' is never looked at.
  for (size_t End; (End = Help.find('\n', Start)) != std::string::npos; Start = End + 1) {
    const std::string Line = Help.substr(Start, End - Start);
    const size_t At = Line.find(" /");
    // Counts indented lines that contain " /" and measures decoded characters up to and including
    // that space. For "  settings" followed by 16 spaces, the path starts at column 26.
    if (Line.starts_with("  ") && At != std::string::npos)
      Columns.push_back(DecodeUtf8(Line.substr(0, At + 1)).size());
  }
  return Columns;
}

TEST_F(ErrorTextsTest, TheWindowsHelpInSlovakKeepsItsOptionsAndPathsInOneColumn) {
  ASSERT_TRUE(SetLanguage("sk"));
  const std::string Help = UsageText(SomeFiles());
  EXPECT_TRUE(Help.starts_with("Použitie: kreslio [--no-splash | \\NOSPLASH | \\NOSPLASHSCREEN] "
                               "[--class PRIEČINOK] [--lang sk|cs|hu|uk|en] [--help]\n"))
      << Help;
  EXPECT_NE(Help.find("\n  --help                                   ukáže tento text a skončí\n"),
            std::string::npos)
      << Help;
  EXPECT_NE(Help.find("  nastavenia"), std::string::npos) << Help;
  EXPECT_NE(
      Help.find("\nVlastná séria učiteľa v /home/ucitel/.local/share/kreslio/Aktivity/ nahrádza aktivity.\n"),
      std::string::npos)
      << Help;
  // The longest Slovak label is wider than the English column: all move on together.
  const std::vector<size_t> Columns = PathColumns(Help);
  // The Slovak help has seven such path lines.
  ASSERT_EQ(Columns.size(), 7u) << Help;
  for (size_t Column : Columns)
    EXPECT_EQ(Column, Columns[0]) << Help;
  // 26 is the English column worked out above, so the Slovak labels pushed every path further
  // right.
  EXPECT_GT(Columns[0], 26u);

  ASSERT_TRUE(SetLanguage("en"));
  const std::string English = UsageText(SomeFiles());
  EXPECT_TRUE(English.starts_with("Usage: kreslio [--no-splash")) << English;
  EXPECT_NE(English.find("\n  settings                /home/ucitel/.config/kreslio/kreslio.ini\n"),
            std::string::npos)
      << English;
}

} // namespace
} // namespace kreslio
