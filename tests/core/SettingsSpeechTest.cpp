/*
 * Checks the speech and sounds lines: speech is off and sounds are on unless a line says
 * otherwise, and the last line for a key wins. A bad value counts as one reading problem and
 * leaves the value as it was. The save test writes all four combinations in turn to one file,
 * checks which lines appear and loads each one back.
 */
#include <gtest/gtest.h>

#include <string>

#include "SettingsFixture.h"

using namespace kreslio;
using namespace kreslio::test;

namespace {

TEST(SettingsSpeech, SpeechIsOffAndSoundsOnUnlessALineSaysOtherwise) {
  struct TCase {
    const char* Text;
    bool Speech;
    bool Sounds;
    size_t Problems;
  } Cases[] = {
      {"activity mode\r\n", false, true, 0},
      {"speech=on\r\n", true, true, 0},
      {"SPEECH = On\nsounds = OFF\n", true, false, 0},
      {"speech=on\nspeech=off\nsounds=off\nsounds=on\n", false, true, 0},
      // Nonsense leaves the default and is reported; the lines after it count.
      {"speech=loud\nsounds=\nspeech=on\n", true, true, 2},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    const TReadSettings Read = ReadSettingsText(C.Text);
    EXPECT_EQ(Read.Settings.Speech, C.Speech);
    EXPECT_EQ(Read.Settings.Sounds, C.Sounds);
    EXPECT_EQ(Read.Problems, C.Problems);
  }
}

// The lines are written only when they differ from the defaults, and come
// back as they went.
TEST(SettingsSpeech, SavingWritesTheLinesThatDifferFromTheDefaults) {
  // TSettingsFile makes the folder and removes it with the file when the test ends.
  const TSettingsFile File("kreslio-speech-");
  const std::string& Name = File.Name;
  // Every save replaces the same file, so each combination is checked on the text its own save
  // produced.
  for (const bool Speech : {false, true})
    for (const bool Sounds : {false, true}) {
      TSettings S;
      S.Speech = Speech;
      S.Sounds = Sounds;
      SaveSettings(Name, S);
      const std::string Text = File.Text();
      // A line appears only for a value that differs from the default: "speech=on" when speech is
      // on and "sounds=off" when sounds are off.
      EXPECT_EQ(Text.find("speech=on\r\n") != std::string::npos, Speech) << Text;
      EXPECT_EQ(Text.find("sounds=off\r\n") != std::string::npos, !Sounds) << Text;
      const TSettings Back = LoadSettings(Name);
      EXPECT_EQ(Back.Speech, Speech);
      EXPECT_EQ(Back.Sounds, Sounds);
    }
}

} // namespace
