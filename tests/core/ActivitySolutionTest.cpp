/*
 * Tests the SOLUTION key and the drawing built from the program it names. Each setup is written to
 * a.txt in an Aktivity folder under a per-process temporary root. It is read through the path
 * overload with a host that throws on any picture. SolutionDrawing then runs the named program
 * from a given start state and palette.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "formats/ActivitySetup.h"
#include "formats/ActivitySolution.h"
#include "model/Colors.h"
#include "tests/InEnglish.h"
#include "util/Errors.h"

using namespace kreslio;

namespace {

namespace fs = std::filesystem;

class TNoPictures : public TActivityHost {
public:
  // Any picture load throws Exception; the drawing area is the same in every mode.
  TSize LoadBackground(const std::string&) override { throw Exception("no pictures here"); }
  void LoadObject(const std::string&) override { throw Exception("no pictures here"); }
  TSize DrawingArea(TMode) override { return {800, 600}; }
};

class ActivitySolution : public ::testing::Test {
protected:
  TInEnglish English; // the problem lines are compared in English
  void SetUp() override {
    Root = fs::temp_directory_path() / ("kreslio-solution-" + std::to_string(::getpid()));
    // Aktivity sits under Root, so ../Aktivity/Riesenia/a.txt leads back to an existing file yet
    // must be refused for the way it is written.
    Dir = Root / "Aktivity";
    fs::create_directories(Dir / "Riesenia");
  }
  void TearDown() override { fs::remove_all(Root); }
  // Binary mode writes the bytes as given, with no newline translation.
  void Write(const fs::path& Path, const std::string& Text) { std::ofstream(Path, std::ios::binary) << Text; }
  TActivitySetup Load(const std::string& Text) {
    Write(Dir / "a.txt", Text);
    // The fixture keeps one problem list for every load, so it is cleared first.
    Problems.clear();
    return LoadActivitySetup((Dir / "a.txt").string(), Host, Problems);
  }

  fs::path Root, Dir;
  TNoPictures Host;
  TReadProblems Problems;
};

// HasSolution is set whenever a SOLUTION line appears, even when the file is missing or refused,
// and SolutionPath is then empty. A found path takes the spelling on disk, so riesenia\A.TXT gives
// Riesenia/a.txt.
TEST_F(ActivitySolution, KeyNamesAProgramInsideTheFolder) {
  Write(Dir / "Riesenia" / "a.txt", "procedure 0\n  forward 1\n");
  struct TCase {
    const char* Line;
    const char* Path; // under the folder, or empty
    const char* Problem;
  } Cases[] = {
      {"SOLUTION = Riesenia/a.txt", "Riesenia/a.txt", ""},
      {"solution riesenia\\A.TXT", "Riesenia/a.txt", ""},
      {"SOLUTION = Riesenia/b.txt", "", "solution \"Riesenia/b.txt\" not found"},
      {"SOLUTION = ../Aktivity/Riesenia/a.txt", "",
       "solution \"../Aktivity/Riesenia/a.txt\" lies outside the activities folder"},
      {"SOLUTION = /etc/passwd", "", "solution \"/etc/passwd\" lies outside the activities folder"},
      {"SOLUTION =", "", "SOLUTION without a file name"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Line);
    const TActivitySetup S = Load(std::string("TASK = t\n") + C.Line + "\nMODE = SIMPLE\n");
    EXPECT_TRUE(S.HasSolution);
    EXPECT_EQ(S.SolutionPath, *C.Path ? (Dir / C.Path).string() : "");
    // The keys after it are still read.
    EXPECT_EQ(S.Mode, mdSimple);
    if (*C.Problem) {
      ASSERT_EQ(Problems.size(), 1u);
      EXPECT_EQ(Problems[0].Line, 2);
      EXPECT_EQ(Problems[0].Message, C.Problem);
    } else {
      EXPECT_TRUE(Problems.empty());
    }
  }
  EXPECT_FALSE(Load("TASK = t\n").HasSolution);
}

TEST_F(ActivitySolution, ModelRunsFromTheStartStateWithTheActivitysPalette) {
  // The solution calls its own helper; colours take the activity's values.
  Write(Dir / "Riesenia" / "a.txt", "procedure 0\n  forward 2\n\nprocedure 1\n  paint 0\n  right 90\n"
                                    "  pen colour = green\n  wait 500\n  paint 0\n");
  const TActivitySetup S = Load("SOLUTION = Riesenia/a.txt\nDIRECTION = 90\nPALETTE green = 1, 2, 3\n"
                                "PEN COLOUR = red\nPEN WIDTH = 4\n");
  ASSERT_FALSE(S.SolutionPath.empty());
  // SolutionDrawing reads the file itself and takes the start state and palette as separate
  // arguments.
  const TNormalDrawing Model = SolutionDrawing(S.SolutionPath, S.StartState, S.ActivityPalette);
  ASSERT_EQ(Model.Lines.size(), 2u);
  // Facing right with a red pen 4 wide, then down in the changed green; the
  // palette line below SOLUTION counts. Vertical runs sort first.
  EXPECT_EQ(RunLine(Model.Lines[0]), (TDrawnLine{{2, 0}, {2, 2}, static_cast<TColor>(RGB(1, 2, 3)), 4}));
  EXPECT_EQ(RunLine(Model.Lines[1]),
            (TDrawnLine{{0, 0}, {2, 0}, PaletteColor(DefaultPalette, FindColor("red")), 4}));
}

TEST_F(ActivitySolution, UnreadableOrEmptySolutionRaises) {
  // A missing file raises EInOutError; a file whose only line stands outside any procedure raises
  // Exception.
  EXPECT_THROW(SolutionDrawing((Dir / "none.txt").string(), DefaultTurtleState, DefaultPalette), EInOutError);
  Write(Dir / "empty.txt", "forward 1\n");
  EXPECT_THROW(SolutionDrawing((Dir / "empty.txt").string(), DefaultTurtleState, DefaultPalette), Exception);
}

} // namespace
