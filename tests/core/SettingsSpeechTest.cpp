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
    TSettings S;
    TReadProblems Problems;
    auto Input = TInput::FromText(C.Text);
    Input->SetProblems(&Problems);
    ReadSettings(*Input, S);
    EXPECT_EQ(S.Speech, C.Speech);
    EXPECT_EQ(S.Sounds, C.Sounds);
    EXPECT_EQ(Problems.size(), C.Problems);
  }
}

// The lines are written only when they differ from the defaults, and come
// back as they went.
TEST(SettingsSpeech, SavingWritesTheLinesThatDifferFromTheDefaults) {
  const fs::path Dir = fs::temp_directory_path() / ("kreslio-speech-" + std::to_string(::getpid()));
  fs::create_directories(Dir);
  const std::string Name = (Dir / "kreslio.ini").string();
  for (const bool Speech : {false, true})
    for (const bool Sounds : {false, true}) {
      TSettings S;
      S.Speech = Speech;
      S.Sounds = Sounds;
      SaveSettings(Name, S);
      std::ifstream In(Name, std::ios::binary);
      const std::string Text{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
      EXPECT_EQ(Text.find("speech=on\r\n") != std::string::npos, Speech) << Text;
      EXPECT_EQ(Text.find("sounds=off\r\n") != std::string::npos, !Sounds) << Text;
      const TSettings Back = LoadSettings(Name);
      EXPECT_EQ(Back.Speech, Speech);
      EXPECT_EQ(Back.Sounds, Sounds);
    }
  fs::remove_all(Dir);
}

} // namespace
