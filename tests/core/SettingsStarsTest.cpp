/*
 * Checks the "stars N=" lines that record how many stars an activity earned, the merging of two
 * star lists and the lookup of one name. Reading counts problems through a TReadProblems list
 * attached to the input. The round trip shows that stars lines are written after the solved lines,
 * so a reader that knows only solved lines still sees the solved mark.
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

using TStars = std::vector<TStarMark>;

// Only counts 1 to 3 are accepted, and a repeated name keeps its highest count. In the last case,
// 4, 0 and 12 stars, a missing count and a missing name are each one problem, so there are five
// problems and no marks.
TEST(SettingsStars, LinesKeepTheBestStarsAndSkipBadOnes) {
  struct TCase {
    const char* Text;
    TStars Stars;
    int32_t Problems;
  } Cases[] = {
      {"stars 2=Aktivity/05 Stvorec.txt\r\n", {{"Aktivity/05 Stvorec.txt", 2}}, 0},
      {"STARS 1 = a b.txt \nstars 3=a b.txt\nstars 2=a b.txt\n", {{"a b.txt", 3}}, 0},
      {"stars 3=x.txt\nstars 1=y.txt\n", {{"x.txt", 3}, {"y.txt", 1}}, 0},
      {"stars 4=x.txt\nstars 0=x.txt\nstars 12=x.txt\nstars=x.txt\nstars 2=\n", {}, 5},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    TReadProblems Problems;
    auto Input = TInput::FromText(C.Text);
    Input->SetProblems(&Problems);
    TSettings S;
    ReadSettings(*Input, S);
    EXPECT_EQ(S.Stars, C.Stars);
    EXPECT_EQ(static_cast<int32_t>(Problems.size()), C.Problems);
  }
}

TEST(SettingsStars, RoundTripAndOlderReadersStillSeeTheSolvedMark) {
  const fs::path Dir = fs::temp_directory_path() / ("kreslio-stars-" + std::to_string(::getpid()));
  fs::create_directories(Dir);
  const std::string Name = (Dir / "kreslio.ini").string();
  TSettings S;
  S.Solved = {"A/05 Stvorec.txt", "A/08 Trojuholnik.txt"};
  // The mark for the name with a line break is left out of the file and so does not come back.
  S.Stars = {{"A/05 Stvorec.txt", 2}, {"A/08 Trojuholnik.txt", 3}, {"bad\nname.txt", 3}};
  SaveSettings(Name, S);
  std::ifstream In(Name, std::ios::binary);
  const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Text, "activity mode\r\nsolved=A/05 Stvorec.txt\r\nsolved=A/08 Trojuholnik.txt\r\n"
                  "stars 2=A/05 Stvorec.txt\r\nstars 3=A/08 Trojuholnik.txt\r\n");
  const TSettings Back = LoadSettings(Name);
  EXPECT_EQ(Back.Solved, S.Solved);
  EXPECT_EQ(Back.Stars, (TStars{{"A/05 Stvorec.txt", 2}, {"A/08 Trojuholnik.txt", 3}}));
  fs::remove_all(Dir);
}

// MergeStars keeps the larger count for a name found in both lists and appends names that are new.
// StarsOf gives 0 for a name that is not listed.
TEST(SettingsStars, MergeKeepsTheBetterOfEachName) {
  TStars Into = {{"a", 1}, {"b", 3}};
  MergeStars(Into, {{"a", 2}, {"b", 1}, {"c", 1}});
  EXPECT_EQ(Into, (TStars{{"a", 2}, {"b", 3}, {"c", 1}}));
  EXPECT_EQ(StarsOf(Into, "b"), 3);
  EXPECT_EQ(StarsOf(Into, "d"), 0);
}

} // namespace
