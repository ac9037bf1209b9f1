/*
 * Checks the natural ordering of names and the file listing built on it. SplitTokens cuts a name
 * into text and number tokens by a state table that decides where a sign or separator belongs.
 * CompareNatural compares those tokens, with numbers by value, then by text, and case as the last
 * tie-break. SortList sorts index and item pairs with a caller's compare function. The
 * FileSearchFolder fixture builds a real folder per process, so FindFiles, ScanActivityFiles and
 * FindActivityIndex are checked on files, folders, hidden names and links.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "formats/ActivityList.h"
#include "util/FileSearch.h"
#include "util/NaturalOrder.h"

using namespace kreslio;

namespace {

// Each token becomes "n:" or "t:" plus its text, followed by "|", so a whole split compares as one
// string; for example "a-5" gives "t:a-|n:5|".
std::string Pieces(const std::string& Name) {
  std::string Out;
  for (const TStringToken& T : SplitTokens(Name))
    Out += (T.Kind == stNumber ? "n:" : "t:") + T.Text + "|";
  return Out;
}

// The vector is taken by value and the copy is sorted with CompareNatural(A, B) < 0 as the strict
// ordering, which holds only because the later tests show the comparison is a total order.
std::vector<std::string> Sorted(std::vector<std::string> Names) {
  std::sort(Names.begin(), Names.end(),
            [](const std::string& A, const std::string& B) { return CompareNatural(A, B) < 0; });
  return Names;
}

} // namespace

TEST(NaturalOrder, SplitFollowsTheStateTable) {
  const struct {
    const char* Name;
    const char* Expected;
  } Cases[] = {
      {"", ""},
      {"abc", "t:abc|"},
      {"a-5", "t:a-|n:5|"},      // a sign after a letter is text
      {"a -5", "t:a |n:-5|"},    // after a blank it belongs to the number
      {"5-3", "n:5|t:-|n:3|"},   // after a digit it is text
      {"5 -3", "n:5|t: |n:-3|"}, // a blank and a sign begin a negative number
      {"5x6", "n:5|n:x6|"},      // after a number a separator joins the next digits
      {"1.10", "n:1|n:.10|"},    // so ".10" is a number token whose value reads as 0
      {"x--3", "t:x--|n:3|"},    // a sign after a sign is text
      {"uloha-10", "t:uloha-|n:10|"},
      {"Aktivita10.txt", "t:Aktivita|n:10|t:.txt|"},
      {"-2", "n:-2|"},
      {"--2", "t:--|n:2|"},
      {"+", "t:+|"},
      {"12ab", "n:12|t:ab|"},
      {"a1b", "t:a|n:1|t:b|"},
  };
  // The name is streamed with each failure so the case that broke is visible.
  for (const auto& C : Cases)
    EXPECT_EQ(Pieces(C.Name), C.Expected) << C.Name;
}

TEST(NaturalOrder, OrdersNumbersByValue) {
  EXPECT_EQ(Sorted({"10.txt", "1.txt", "2.txt"}), (std::vector<std::string>{"1.txt", "2.txt", "10.txt"}));
  EXPECT_EQ(Sorted({"Aktivita10", "Aktivita2", "aktivita1"}),
            (std::vector<std::string>{"aktivita1", "Aktivita2", "Aktivita10"}));
  // A sign at the start begins a number, so "-2" is one number token of value -2 and sorts before
  // 1.
  EXPECT_EQ(Sorted({"1", "-2"}), (std::vector<std::string>{"-2", "1"}));
  // Equal values order by text: "05" first.
  EXPECT_LT(CompareNatural("05", "5"), 0);
  // Fewer pieces first when all common pieces are equal.
  EXPECT_LT(CompareNatural("a", "a1"), 0);
  // The state table, not a plain digit-run rule: ".10" and ".9" both read as 0
  // and then compare as text.
  EXPECT_LT(CompareNatural("1.10", "1.9"), 0);
  // Case is ignored for letters until the last tie-break.
  EXPECT_LT(CompareNatural("apple", "Banana"), 0);
}

TEST(NaturalOrder, SignsAfterLettersDoNotReverseTheSeries) {
  std::vector<std::string> Names;
  // The names are pushed from uloha-10 down to uloha-1. Because "-" after a letter is text, all of
  // them share the token "uloha-" and order by positive values; read as part of the number, they
  // would be -10 to -1 and the series would come out reversed.
  for (int32_t I = 10; I >= 1; --I)
    Names.push_back("uloha-" + std::to_string(I) + ".txt");
  std::vector<std::string> Expected;
  for (int32_t I = 1; I <= 10; ++I)
    Expected.push_back("uloha-" + std::to_string(I) + ".txt");
  EXPECT_EQ(Sorted(Names), Expected);
  // A number meets text: the number first, whatever the characters.
  EXPECT_LT(CompareNatural("+5", "+a"), 0);
  EXPECT_LT(CompareNatural("-3", "+a"), 0);
  EXPECT_LT(CompareNatural("-3", "+5"), 0);
}

TEST(NaturalOrder, EveryPermutationSortsToOneResult) {
  // Signs in every position, numbers meeting text, equal values, case.
  std::vector<std::string> Names = {"+5", "+a", "-3", "a-1", "a -1", "1.9", "1.10", "A1"};
  // std::next_permutation visits every arrangement only when it starts from the lexicographically
  // smallest one, so the names are first sorted by plain string order; 8 names give 40320
  // arrangements.
  std::sort(Names.begin(), Names.end());
  const std::vector<std::string> First = Sorted(Names);
  do {
    // ASSERT stops at the first arrangement that differs instead of reporting thousands of
    // failures.
    ASSERT_EQ(Sorted(Names), First);
  } while (std::next_permutation(Names.begin(), Names.end()));
  // "1.10" comes before "1.9" because both trailing pieces read as 0 and then compare as text.
  // "+5" comes after them by its value 5, and the text names follow all the names that start with
  // a number.
  EXPECT_EQ(First, (std::vector<std::string>{"-3", "1.10", "1.9", "+5", "+a", "A1", "a -1", "a-1"}));
}

TEST(NaturalOrder, IsATotalOrderThatSeparatesCase) {
  const std::vector<std::string> Names = {"a.txt", "A.txt", "a.TXT", "b",  "B",   "10",   "010", "-1",
                                          "x1y",   "X1Y",   "",      "á",  "Á",   "1.10", "1.9", "_",
                                          "a",     "+5",    "+a",    "-3", "5-3", "5 -3", "a-1", "a -1"};
  for (const std::string& A : Names) {
    for (const std::string& B : Names) {
      const int32_t AB = CompareNatural(A, B);
      // Zero comes back only for identical strings, so neither case nor leading zeros ("10" and
      // "010") can make two names tie.
      EXPECT_EQ(AB == 0, A == B) << A << " / " << B;
      // Antisymmetry: swapping the arguments flips the sign.
      EXPECT_EQ(AB<0, CompareNatural(B, A)> 0) << A << " / " << B;
      for (const std::string& C : Names) {
        // Transitivity is checked over every triple of the 24 names, 13824 combinations, which is
        // what std::sort needs from the comparison.
        if (AB < 0 && CompareNatural(B, C) < 0) {
          EXPECT_LT(CompareNatural(A, C), 0) << A << " / " << B << " / " << C;
        }
      }
    }
  }
  // Names equal but for case: the lower-case letter first.
  EXPECT_LT(CompareNatural("a.txt", "A.txt"), 0);
  EXPECT_LT(CompareNatural("X1y", "X1Y"), 0);
}

TEST(NaturalOrder, SortListAgreesWithStdSort) {
  // A fixed seed keeps the random values the same on every run.
  std::mt19937 Random(7);
  for (const int32_t Size : {1, 2, 3, 17, 500}) {
    std::vector<int32_t> Values(static_cast<size_t>(Size));
    for (int32_t& V : Values)
      V = static_cast<int32_t>(Random() % 20); // many duplicates
    TSortList List;
    for (size_t I = 0; I < Values.size(); ++I)
      List.push_back({static_cast<int32_t>(I), &Values[I]});
    // The range is given by inclusive indices, 0 to Size - 1; with Size 1 the range holds a single
    // element.
    SortList(
        List, 0, Size - 1,
        [](const void* A, const void* B, void*) -> int32_t {
          // Subtracting values in 0..19 cannot overflow, so the difference serves directly as a
          // negative, zero or positive result.
          return *static_cast<const int32_t*>(A) - *static_cast<const int32_t*>(B);
        },
        nullptr);
    std::vector<int32_t> Got;
    for (const TSortPair& P : List) {
      // After sorting, each pair's Index still points at its own item, which shows that the index
      // and the item move as one unit.
      EXPECT_EQ(P.Item, &Values[static_cast<size_t>(P.Index)]); // pairs move together
      Got.push_back(*static_cast<const int32_t*>(P.Item));
    }
    std::vector<int32_t> Expected = Values;
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Got, Expected) << Size;
  }
}

TEST(FileSearch, PatternsMatchWithoutRegardToCase) {
  const struct {
    const char* Name;
    const char* Pattern;
    bool Match;
  } Cases[] = {
      {"X.TXT", "*.txt", true},
      {"a.txt", "*.txt", true},
      {"a.txt.bak", "*.txt", false},
      {"txt", "*.txt", false},
      {".txt", "*.txt", true},
      {"ab", "a?", true},
      {"a", "a?", false},
      {"abc", "*", true},
      {"aXbXc", "a*b*c", true},
      {"aaaaaaaaaaaaaaaab", "*a*a*a*a*c", false},
  };
  // The last case has many stars and fails only at the end, so the matcher has to try many splits
  // and still return false.
  for (const auto& C : Cases)
    EXPECT_EQ(MatchesPattern(C.Name, C.Pattern), C.Match) << C.Name << " " << C.Pattern;
}

class FileSearchFolder : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes that run in parallel apart.
    FDir = std::filesystem::temp_directory_path() / ("kreslio-search-" + std::to_string(::getpid()));
    // Leftovers from an earlier run are cleared before the folder is built.
    std::filesystem::remove_all(FDir);
    // A folder named "3.txt" matches "*.txt" and must still be left out.
    std::filesystem::create_directories(FDir / "3.txt"); // a folder is never an activity
    std::filesystem::create_directories(FDir / "2 obrazky");
    for (const char* Name : {"10.txt", "1.txt", "2.txt", "X.TXT", ".skryta.txt", "citaj.md"})
      std::ofstream(FDir / Name) << "TASK x\n";
  }
  void TearDown() override { std::filesystem::remove_all(FDir); }

  std::vector<std::string> Find(const std::string& Mask) {
    // The list starts with a stale entry, which must not appear in any result, so FindFiles has to
    // replace the list rather than append to it.
    TFileSearchList List = {{"stale", fkFile, false, false, false}};
    FindFiles((FDir / Mask).string(), List);
    std::vector<std::string> Names;
    for (const TFileSearchItem& Item : List)
      Names.push_back((Item.Kind == fkDirectory ? "dir " : "") + Item.Name + (Item.Hidden ? " hidden" : ""));
    return Names;
  }

  std::filesystem::path FDir;
};

TEST_F(FileSearchFolder, ListsFilesInNaturalOrderWithoutFoldersOrHiddenOnes) {
  // ".skryta.txt" and the folder are left out. "X.TXT" matches without regard to case and sorts
  // after "10.txt".
  EXPECT_EQ(Find("*.txt"), (std::vector<std::string>{"1.txt", "2.txt", "10.txt", "X.TXT"}));
  EXPECT_EQ(Find("*"), (std::vector<std::string>{"1.txt", "2.txt", "10.txt", "citaj.md", "X.TXT"}));
}

TEST_F(FileSearchFolder, EmptyWhenNothingIsFound) {
  EXPECT_TRUE(Find("*.gif").empty());
  EXPECT_TRUE(Find("2 obr*").empty()); // only a folder matches
  // A mask inside a subfolder that does not exist gives an empty list without throwing.
  EXPECT_TRUE(Find("chyba/*.txt").empty());
}

TEST_F(FileSearchFolder, LinksCountAsWhatTheyPointTo) {
  std::filesystem::create_directory_symlink(FDir / "3.txt", FDir / "4.txt"); // a folder: left out
  std::filesystem::create_symlink(FDir / "1.txt", FDir / "5.txt");
  std::filesystem::create_symlink(FDir / "chyba.txt", FDir / "6.txt"); // broken: left out
  // The link to a file is listed under its own name, "5.txt", in natural order. The link to a
  // folder and the broken link are both absent.
  EXPECT_EQ(Find("*.txt"), (std::vector<std::string>{"1.txt", "2.txt", "5.txt", "10.txt", "X.TXT"}));
}

TEST_F(FileSearchFolder, SavedActivityIsFoundAgainOrTheOneBeforeIt) {
  // ScanActivityFiles gives the same natural order as FindFiles with "*.txt", without the hidden
  // file or the folders.
  const std::vector<std::string> List = ScanActivityFiles(FDir.string());
  ASSERT_EQ(List, (std::vector<std::string>{"1.txt", "2.txt", "10.txt", "X.TXT"}));
  const struct {
    const char* Saved;
    int32_t Index;
  } Cases[] = {
      {"10.txt", 2}, {"1.txt", 0}, {"x.txt", 2}, // "x.txt" orders before "X.TXT"
      {"X.TXT", 3},  {"9.txt", 1}, {"0.txt", 0}, {"", 0}, {"zzz", 3},
  };
  // FindActivityIndex gives the index of the saved name, or else of the last name ordered before
  // it, or 0 when none is before it. So "9.txt" falls between "2.txt" and "10.txt" and gives 1,
  // "0.txt" gives 0, and "zzz" gives 3.
  for (const auto& C : Cases)
    EXPECT_EQ(FindActivityIndex(List, C.Saved), C.Index) << C.Saved;
  // An empty list gives 0.
  EXPECT_EQ(FindActivityIndex({}, "1.txt"), 0);
}
