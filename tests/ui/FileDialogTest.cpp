/*
 * Tests the open and save dialogs against a per-process temporary directory that holds two files,
 * a hidden one and a subfolder. Each test scripts keystrokes through Steps, because Execute runs
 * its own message loop. The scripted steps run one per idle wait while Execute blocks. The tests
 * then check FileName, the added extension, the listing order, and the wildcard matcher on its
 * own.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "WidgetFixture.h"
#include "platform/windows/FileDialog.h"

namespace fs = std::filesystem;

namespace kreslio {

class FileDialogTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The process id keeps concurrent test runs from sharing or deleting each other's directory.
    Dir = fs::temp_directory_path() / ("kreslio-dialog-" + std::to_string(::getpid()));
    fs::create_directories(Dir / "sub");
    // The dot-prefixed file does not appear in the listing checked later.
    for (const char* N : {"a.txt", "b.png", ".hidden.txt"})
      std::ofstream(Dir / N) << "x";
  }
  void TearDown() override {
    fs::remove_all(Dir);
    WidgetTest::TearDown();
  }
  // Installs one step per idle wait. The vector and the index sit behind shared pointers so every
  // copy of the idle lambda advances the same position. Once the steps run out it returns false.
  void Steps(std::vector<std::function<void()>> S) {
    auto Shared = std::make_shared<std::vector<std::function<void()>>>(std::move(S));
    auto Next = std::make_shared<size_t>(0);
    Backend->OnIdle = [Shared, Next] {
      if (*Next >= Shared->size())
        return false;
      (*Shared)[(*Next)++]();
      return true;
    };
  }
  fs::path Dir;
};

TEST(FilePatternTest, WildcardsIgnoreCaseAndAcceptLists) {
  EXPECT_TRUE(MatchesFilePattern("Stvorce.TXT", "*.txt"));
  EXPECT_FALSE(MatchesFilePattern("obrazok.png", "*.txt"));
  EXPECT_TRUE(MatchesFilePattern("obrazok.png", "*.txt; *.png"));
  EXPECT_TRUE(MatchesFilePattern("a1.txt", "a?.txt"));
  // '?' matches exactly one character, so the two-digit name is rejected.
  EXPECT_FALSE(MatchesFilePattern("a12.txt", "a?.txt"));
}

TEST_F(FileDialogTest, OpenAddsTheDefaultExtensionAndNeedsAnExistingFile) {
  TOpenDialog D;
  D.Filter = "Kreslio program (*.txt)|*.txt";
  D.DefaultExt = "txt";
  D.InitialDir = Dir.string();
  D.Options = ofFileMustExist;
  // "zz" gets the default extension, but zz.txt does not exist, so Enter raises an error box. The
  // second step closes it, and the third finds the typed name still in the field.
  Steps({[&] {
           Backend->Type("zz");
           Backend->Key(VK_RETURN);
         },
         [&] { Backend->Key(VK_ESCAPE); }, // the error box
         [&] {
           EXPECT_EQ(D.FileNameText(), "zz");
           D.SetFileNameText("a");
           Backend->Key(VK_RETURN);
         }});
  ASSERT_TRUE(D.Execute());
  // The expected path is resolved with weakly_canonical, so a symbolic link in the temp path does
  // not break the comparison.
  EXPECT_EQ(fs::path(D.FileName), fs::weakly_canonical(Dir) / "a.txt");
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAndCancelChangesNothing) {
  TSaveDialog D;
  D.Filter = "Kreslio program (*.txt)|*.txt|Portable Network Graphic (*.png)|*.png";
  D.DefaultExt = "txt";
  D.FileName = (Dir / "a.txt").string();
  D.Options = ofOverwritePrompt | ofPathMustExist;
  // a.txt exists, so the first Enter asks about replacing it. Escape answers no, and the dialog
  // stays open for a new name.
  Steps({[&] { Backend->Key(VK_RETURN); }, // a.txt exists: the question
         [&] { Backend->Key(VK_ESCAPE); }, // no
         [&] {
           D.SetFileNameText("nový");
           Backend->Key(VK_RETURN);
         }});
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(fs::path(D.FileName).filename().string(), "nový.txt");
  std::string Before = D.FileName;
  // A cancelled second run returns false and leaves FileName as the first run set it.
  Steps({[&] { Backend->Key(VK_ESCAPE); }});
  EXPECT_FALSE(D.Execute());
  EXPECT_EQ(D.FileName, Before);
}

// A name without an extension gets the chosen type's; the list is in natural
// order.
TEST_F(FileDialogTest, TheChosenTypesExtensionAndNaturalOrder) {
  for (const char* N : {"uloha10.txt", "uloha2.txt", "Uloha1.txt"})
    std::ofstream(Dir / N) << "x";
  TSaveDialog D;
  D.Filter = "Kreslio program (*.txt)|*.txt|Windows Metafile Picture (*.wmf)|*.wmf";
  D.DefaultExt = "txt";
  D.InitialDir = Dir.string();
  std::vector<std::string> Names;
  Steps({[&] {
    // The names are captured while the first filter, *.txt, applies, so b.png and the hidden file
    // are absent.
    Names = D.ListedNames();
    D.FilterIndex = 2; // as the type menu sets it
    D.SetFileNameText("obrazok");
    Backend->Key(VK_RETURN);
  }});
  ASSERT_TRUE(D.Execute());
  EXPECT_EQ(fs::path(D.FileName).filename().string(), "obrazok.wmf");
  // Directories come first. Files follow case-insensitively, with digit runs compared by value: 1,
  // 2, 10.
  EXPECT_EQ(Names,
            (std::vector<std::string>{"..", "sub", "a.txt", "Uloha1.txt", "uloha2.txt", "uloha10.txt"}));
}

} // namespace kreslio
