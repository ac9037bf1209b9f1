#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/ClassList.h"
#include "formats/Settings.h"
#include "tests/InEnglish.h"
#include "util/Composition.h"
#include "util/Errors.h"
#include "util/FolderName.h"

using namespace kreslio;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const TClassList& L) {
  std::vector<std::string> Out;
  for (const TClassChild& C : L.Children)
    Out.push_back(C.Name);
  return Out;
}

TEST(ClassList, ReadsEveryEncodingAndLineEndSkippingCommentsAndBlanks) {
  struct TCase {
    const char* Label;
    std::string Bytes;
  } Cases[] = {
      {"UTF-8, CR LF", "# 2.B\r\nŠimon\r\n\r\nĽubo\r\n  Adam Kováč  \r\n"},
      {"UTF-8 with a mark, LF", "\xEF\xBB\xBFŠimon\nĽubo\n\t# not a child\nAdam Kováč"},
      {"old Mac CR", "Šimon\rĽubo\r\rAdam Kováč\r"},
      {"Windows-1250", "#\x8Airoko\r\n\x8Aimon\r\n\xBCubo\r\nAdam Kov\xE1\xE8\r\n\x1A"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Label);
    const TClassList L = ReadClassList(C.Bytes, "Deti.txt");
    EXPECT_EQ(Names(L), (std::vector<std::string>{"Adam Kováč", "Ľubo", "Šimon"}));
    EXPECT_TRUE(L.Problems.empty()) << L.Problems.front();
  }
  // The folders keep the diacritics; the line numbers are the file's.
  const TClassList L = ReadClassList("# x\n\nŠimon\n", "D");
  ASSERT_EQ(L.Children.size(), 1u);
  EXPECT_EQ(L.Children[0].Folder, "Šimon");
  EXPECT_EQ(L.Children[0].Line, 3);
}

TEST(ClassList, NaturalOrderWithDiacriticsAmongTheirLetters) {
  const TClassList L = ReadClassList("Ema 10\nZuzana\nŽofia\nČaba\nCyril\nDana\nEma 2\nadam\nBeáta\n", "D");
  EXPECT_EQ(Names(L), (std::vector<std::string>{"adam", "Beáta", "Čaba", "Cyril", "Dana", "Ema 2", "Ema 10",
                                                "Žofia", "Zuzana"}));
}

TEST(ClassList, SafeFolderNames) {
  struct TCase {
    const char* Name;
    const char* Folder;
  } Cases[] = {
      {"Janko Hraško", "Janko Hraško"},
      {"  Janko \t  Hraško  ", "Janko Hraško"},
      {"Janko/Hraško", "Janko-Hraško"},
      {"a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i"},
      {"..", ""},
      {".", ""},
      {"...skryty", "skryty"},
      {". Ema", "Ema"},
      {"Ema.", "Ema"},
      {"Ema . . ", "Ema"},
      {"Ko\x01nr\x7F\xC2\x85"
       "ad",
       "Konrad"},
      {"../../etc", "-..-etc"},
      {"/", "-"},
      {"con", "con_"},
      {"LPT1.txt", "LPT1.txt_"},
      {"Console", "Console"},
      {"\xEF\xBB\xBF", ""},
      {"Ďurko Ťapák Ňuňo Ľalia Ôrla Ŕiša Äňa", "Ďurko Ťapák Ňuňo Ľalia Ôrla Ŕiša Äňa"},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(SafeFolderName(C.Name), C.Folder) << C.Name;
}

TEST(ClassList, NamesMeetingInOneFolderAreBothRefusedAndNamedTheOthersStay) {
  const TInEnglish English; // the problem lines are compared in English
  const TClassList L = ReadClassList("Janko\nŠimon\nŠIMON\nEva\nA/B\nA-B\nMiro\nMiro\n..\n", "Deti.txt");
  EXPECT_EQ(Names(L), (std::vector<std::string>{"Eva", "Janko", "Miro"}));
  ASSERT_EQ(L.Problems.size(), 4u);
  auto Has = [&L](const std::string& Part) {
    for (const std::string& P : L.Problems)
      if (P.find(Part) != std::string::npos)
        return true;
    return false;
  };
  // Both names of a clash appear in one message with their lines.
  EXPECT_TRUE(Has("Deti.txt:3: \"Šimon\" (line 2) and \"ŠIMON\" (line 3) would share the folder"));
  EXPECT_TRUE(Has("\"A/B\" (line 5) and \"A-B\" (line 6)"));
  EXPECT_TRUE(Has("Deti.txt:8: \"Miro\" is listed again (line 7)"));
  EXPECT_TRUE(Has("Deti.txt:9: \"..\" has nothing usable"));
}

// A name saved decomposed (a letter and a combining mark, as some systems
// write) meets its composed twin in one folder on a share: both refused as a
// letter-case clash is, each folder name kept as written. Cyrillic folds too.
TEST(ClassList, NamesDifferingOnlyInCompositionOrCyrillicCaseClash) {
  const TInEnglish English;
  const std::string Composed = "J\u00e1n";
  const std::string Decomposed = "Ja\u0301n";
  EXPECT_EQ(SafeFolderName(Decomposed), Decomposed);
  EXPECT_EQ(FolderKey(Decomposed), FolderKey("J\u00c1N"));
  const TClassList L = ReadClassList(Composed + "\nEva\n" + Decomposed +
                                         "\n\u041e\u043b\u0435\u043d\u0430\n"
                                         "\u041e\u041b\u0415\u041d\u0410\n",
                                     "Deti.txt");
  EXPECT_EQ(Names(L), std::vector<std::string>{"Eva"});
  ASSERT_EQ(L.Problems.size(), 2u);
  EXPECT_NE(
      L.Problems[0].find("\"" + Composed + "\" (line 1) and \"" + Decomposed + "\" (line 3) would share"),
      std::string::npos)
      << L.Problems[0];
  EXPECT_NE(L.Problems[1].find("(line 4) and"), std::string::npos) << L.Problems[1];
  // A decomposed name sorts among its base letters as the composed one does.
  EXPECT_EQ(Names(ReadClassList("Zuzana\nC\u030caba\nCyril\n", "D")),
            (std::vector<std::string>{"C\u030caba", "Cyril", "Zuzana"}));
}

TEST(Composition, ComposedFormWhateverTheMarksOrder) {
  const struct {
    std::u32string In, Out;
  } Cases[] = {
      {U"S\u030cimon", U"\u0160imon"},
      {U"u\u0308\u0301", U"\u01d8"},       // two marks, one after the other
      {U"\u0438\u0306", U"\u0439"},        // Cyrillic short i
      {U"a\u0331\u0301", U"\u00e1\u0331"}, // a mark below does not block one above
      {U"\u00e1\u0323", U"\u1ea1\u0301"},  // composed input is reordered too
      {U"a\u0301\u0301", U"\u00e1\u0301"}, // a mark of the same class blocks
      {U"\u0301a", U"\u0301a"},            // a mark with no letter before it
      {U"\u0160imon", U"\u0160imon"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(ComposeLetters(C.In), C.Out);
}

TEST(ClassList, LongNamesAreSkippedAndAMissingListIsAnError) {
  const TClassList L = ReadClassList(std::string(200, 'a') + "\nEva\n", "D");
  EXPECT_EQ(Names(L), std::vector<std::string>{"Eva"});
  ASSERT_EQ(L.Problems.size(), 1u);
  EXPECT_NE(L.Problems[0].find("D:1:"), std::string::npos);

  const fs::path Dir = fs::temp_directory_path() / ("kreslio-class-" + std::to_string(::getpid()));
  fs::create_directories(Dir);
  EXPECT_THROW(LoadClassList(Dir.string()), EInOutError);
  fs::create_directory(Dir / "Deti.txt");
  EXPECT_THROW(LoadClassList(Dir.string()), EInOutError);
  fs::remove(Dir / "Deti.txt");
  std::ofstream(Dir / "Deti.txt", std::ios::binary) << "Eva\r\nAdam\r\n";
  EXPECT_EQ(Names(LoadClassList(Dir.string())), (std::vector<std::string>{"Adam", "Eva"}));
  fs::remove_all(Dir);
}

// The teacher's "class folder" line is read, and the window's saves keep it.
TEST(ClassList, SettingsKeepTheClassFolderLine) {
  const fs::path Dir = fs::temp_directory_path() / ("kreslio-class-ini-" + std::to_string(::getpid()));
  fs::create_directories(Dir);
  const std::string Name = (Dir / "kreslio.ini").string();
  std::ofstream(Name, std::ios::binary) << "activity mode\r\nclass folder = /mnt/skola/2.B \r\nprint=off\r\n";
  TSettings S = LoadSettings(Name);
  EXPECT_EQ(S.ClassFolder, "/mnt/skola/2.B");
  S.FreeMode = true;
  SaveSettings(Name, S);
  std::ifstream In(Name, std::ios::binary);
  const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Text, "free mode\r\nclass folder = /mnt/skola/2.B \r\nprint=off\r\n");
  EXPECT_EQ(LoadSettings(Name).ClassFolder, "/mnt/skola/2.B");
  fs::remove_all(Dir);
}

} // namespace
