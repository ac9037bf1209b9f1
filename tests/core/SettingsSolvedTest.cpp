/*
 * Checks that "solved=" lines are read beside the mode and current activity keys. Also checks that
 * SaveSettings writes them after the mode and activity lines. The reading table parses texts in
 * memory. The round trip writes a file, compares its exact bytes and then loads it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/Settings.h"

using namespace kreslio;

namespace {

namespace fs = std::filesystem;

using TNames = std::vector<std::string>;

// The temporary input lives until the end of the full expression, so ReadSettings finishes with it
// before it goes.
TSettings Read(const std::string& Text) {
  TSettings S;
  ReadSettings(*TInput::FromText(Text), S);
  return S;
}

// In the third case, the two lines naming the same file yield one entry and the empty "solved="
// adds nothing. In the fourth, an unknown key does not stop the lines around it from being read.
TEST(SettingsSolved, LinesAreReadBesideTheOtherKeys) {
  struct TCase {
    const char* Text;
    bool Free;
    const char* Current;
    TNames Solved;
  } Cases[] = {
      {"activity mode\r\ncurrent activity=05 Stvorec.txt\r\n", false, "05 Stvorec.txt", {}},
      {"free mode\r\nsolved=04 Ciara.txt\r\nsolved = 05 Stvorec.txt \r\ncurrent activity=a.txt\r\n",
       true,
       "a.txt",
       {"04 Ciara.txt", "05 Stvorec.txt"}},
      {"SOLVED 08 Trojuholnik.txt\nSolved=08 Trojuholnik.txt\nsolved=\n", false, "", {"08 Trojuholnik.txt"}},
      {"solved=(1) Prve.txt\nunknown key\nactivity mode\n", false, "", {"(1) Prve.txt"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    const TSettings S = Read(C.Text);
    EXPECT_EQ(S.FreeMode, C.Free);
    EXPECT_EQ(S.ActivityName, C.Current);
    EXPECT_EQ(S.Solved, C.Solved);
  }
}

TEST(SettingsSolved, RoundTripAfterTheLinesEveryReaderKnows) {
  const fs::path Dir = fs::temp_directory_path() / ("kreslio-solved-" + std::to_string(::getpid()));
  fs::create_directories(Dir);
  const std::string Name = (Dir / "kreslio.ini").string();
  TSettings S;
  S.ActivityName = "10 Okna.txt";
  // The name with a line break is dropped from the file, so the loaded list has three names, in
  // the order given, instead of four.
  S.Solved = {"04 Ciara.txt", "(5) Stvorec.txt", "bad\nname.txt", "08 Trojuholnik.txt"};
  SaveSettings(Name, S);
  std::ifstream In(Name, std::ios::binary);
  const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  // A name that could not be read back as one line is not written.
  EXPECT_EQ(Text, "activity mode\r\ncurrent activity=10 Okna.txt\r\nsolved=04 Ciara.txt\r\n"
                  "solved=(5) Stvorec.txt\r\nsolved=08 Trojuholnik.txt\r\n");
  const TSettings Back = LoadSettings(Name);
  EXPECT_FALSE(Back.FreeMode);
  EXPECT_EQ(Back.ActivityName, "10 Okna.txt");
  EXPECT_EQ(Back.Solved, (TNames{"04 Ciara.txt", "(5) Stvorec.txt", "08 Trojuholnik.txt"}));
  fs::remove_all(Dir);
}

} // namespace
