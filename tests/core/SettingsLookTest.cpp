/*
 * Checks how the settings reader handles the theme and block size lines. Also checks that a save
 * and load through a real file keeps these values along with lines the window does not set itself.
 * Parsing goes through TInput::FromText and ReadSettings with no problem list attached. The round
 * trip writes a file in a temporary folder and reads it back with LoadSettings.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "formats/Settings.h"

using namespace kreslio;

namespace {

// Reads a text into default settings without collecting problems, so the table checks only the
// values that result.
TSettings Read(const std::string& Text) {
  TSettings S;
  auto Input = TInput::FromText(Text);
  ReadSettings(*Input, S);
  return S;
}

} // namespace

// The cases mark the accepted range: 150 and 200 are kept, while 201, 99, "1x0" and an empty value
// leave the default 100. A later theme line overrides an earlier one, and keys match in any case
// with blanks around "=".
TEST(SettingsLook, ReadsThemeAndBlockSize) {
  const struct {
    const char* Text;
    bool Contrast;
    int32_t BlockSize;
  } Cases[] = {
      {"", false, 100},
      {"theme=contrast\r\n", true, 100},
      {"THEME = Contrast\nblock size = 150\n", true, 150},
      {"theme=contrast\ntheme=normal\n", false, 100},
      {"block size=200\n", false, 200},
      {"block size=201\n", false, 100},
      {"block size=99\n", false, 100},
      {"block size=1x0\n", false, 100},
      {"block size=\n", false, 100},
      {"block=150\n", false, 100},
      {"theme=dark\nfree mode\n", false, 100},
  };
  for (const auto& C : Cases) {
    const TSettings S = Read(C.Text);
    EXPECT_EQ(S.Contrast, C.Contrast) << C.Text;
    EXPECT_EQ(S.BlockSize, C.BlockSize) << C.Text;
  }
  EXPECT_TRUE(Read("theme=dark\nfree mode\n").FreeMode) << "a bad line loses nothing after it";
}

TEST(SettingsLook, SurviveTheRoundTripAndKeepTheTeachersLines) {
  namespace fs = std::filesystem;
  const fs::path Dir = fs::temp_directory_path() / ("kreslio-look-" + std::to_string(::getpid()));
  // Removing a folder left by an earlier run with the same process id gives the test an empty
  // start.
  fs::remove_all(Dir);
  fs::create_directories(Dir);
  const std::string Name = (Dir / "kreslio.ini").string();
  {
    // The file starts with lines SaveSettings does not produce from S, so PrintDelay coming back
    // as 60 shows those lines survive the save.
    std::FILE* F = std::fopen(Name.c_str(), "wb");
    std::fputs("free mode\r\nprint delay=60\r\n", F);
    std::fclose(F);
  }
  TSettings S;
  S.FreeMode = true;
  S.Contrast = true;
  S.BlockSize = 150;
  SaveSettings(Name, S);
  TSettings Back = LoadSettings(Name);
  EXPECT_TRUE(Back.Contrast);
  EXPECT_EQ(Back.BlockSize, 150);
  EXPECT_EQ(Back.PrintDelay, 60);

  // The default look writes no line, so an older copy reads the file as it was.
  SaveSettings(Name, TSettings{});
  Back = LoadSettings(Name);
  EXPECT_FALSE(Back.Contrast);
  EXPECT_EQ(Back.BlockSize, 100);
  fs::remove_all(Dir);
}
