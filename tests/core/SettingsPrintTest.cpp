#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SettingsFixture.h"

using namespace kreslio;
using namespace kreslio::test;

namespace {

TEST(SettingsPrint, LinesSwitchPrintingOffOrSetADelay) {
  struct TCase {
    const char* Text;
    bool Print;
    int32_t Delay;
    size_t Problems;
  } Cases[] = {
      {"activity mode\r\n", true, 0, 0},
      {"print=off\r\n", false, 0, 0},
      {"PRINT = Off\r\nfree mode\r\n", false, 0, 0},
      {"print=off\nprint=on\n", true, 0, 0},
      {"print delay=60\r\n", true, 60, 0},
      {"Print Delay = 5\nprint=off\n", false, 5, 0},
      {"print delay=0\n", true, 0, 0},
      // Nonsense leaves the default and is reported; the lines after it count.
      {"print=maybe\nprint delay=60\n", true, 60, 1},
      {"print delay=-5\nprint delay=1e3\nprint delay=\nprint delay=86401\n", true, 0, 4},
      {"print delay=30\nprint delay=soon\n", true, 30, 1},
      {"printer=off\n", true, 0, 1},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    const TReadSettings Read = ReadSettingsText(C.Text);
    EXPECT_EQ(Read.Settings.Print, C.Print);
    EXPECT_EQ(Read.Settings.PrintDelay, C.Delay);
    EXPECT_EQ(Read.Problems, C.Problems);
  }
}

// The window writes the settings at every exit and never changes a teacher's
// print lines: they stay as written, after the window's own lines.
TEST(SettingsPrint, SavingKeepsThePrintLinesOfTheFileReplaced) {
  const TSettingsFile File("kreslio-print-");
  const std::string& Name = File.Name;
  std::ofstream(Name, std::ios::binary) << "activity mode\r\n  Print = off\r\nsolved=a.txt\r\n"
                                           "print delay=60\nprinter=x\r\nprints\r\n";
  TSettings S;
  S.FreeMode = true;
  S.Solved = {"b.txt"};
  SaveSettings(Name, S);
  SaveSettings(Name, S);
  EXPECT_EQ(File.Text(), "free mode\r\nsolved=b.txt\r\n  Print = off\r\nprint delay=60\r\n");
  const TSettings Back = LoadSettings(Name);
  EXPECT_FALSE(Back.Print);
  EXPECT_EQ(Back.PrintDelay, 60);
}

} // namespace
