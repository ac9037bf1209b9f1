// What the program reader reports as skipped or changed, with line numbers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/Program.h"
#include "formats/ProgramText.h"
#include "tests/InEnglish.h"

using namespace kreslio;

namespace {

using TLines = std::vector<std::string>;

// The problems reading Text reports, as "LINE: message".
TLines Problems(const std::string& Text) {
  // The problem sink is attached before reading, so every report made while parsing lands in
  // Found.
  TReadProblems Found;
  auto In = TInput::FromText(Text);
  In->SetProblems(&Found);
  TProgram Program;
  Program.ReadProgram(*In, DefaultPalette);
  TLines Lines;
  // Reports keep the order in which the reader made them, so one line can yield two entries, as
  // "jump x" does.
  for (const TReadProblem& P : Found)
    Lines.push_back(std::to_string(P.Line) + ": " + P.Message);
  return Lines;
}

struct TCase {
  const char* Name;
  const char* Text;
  TLines Expected;
};

// The limits can be read off the expectations. Dot size may be at most 10, pen width at most 100,
// colours run from 0 to 17, and wait and repeat have minimums of 10 and 1. Angles go to a multiple
// of 45: 100 becomes 90, and -100 becomes 270, so they land in 0 to 359. The 32-bit limits
// 2147483647 and -2147483648 themselves pass without a report. A value that fails to parse is then
// read again as an unknown statement on the same line. Procedures take their numbers from their
// position, and a call may only name a procedure that comes earlier.
const TCase Cases[] = {
    {"empty input", "", {}},
    {"blank lines only", "\n\r\n  \n", {}},
    {"canonical text",
     "procedure 0\n  repeat 4 times\n    forward 3\n    right 90\n#display: x=0, y=0, grid=32\n",
     {}},
    {"unknown word",
     "procedure 0\n  forward 1\n  hop 3 4\n  frob\n",
     {"3: unknown statement \"hop\" skipped", "4: unknown statement \"frob\" skipped"}},
    {"pen without colour or width", "procedure 0\n  pen up\n", {"2: unknown statement \"pen\" skipped"}},
    {"values clamped to their kind",
     "procedure 0\n  dot 20\n  pen width = 500\n  repeat 0 times\n    wait 5\n  fill 25\n  pen colour -3\n",
     {"2: dot size 20 clamped to 10", "3: pen width 500 clamped to 100", "4: repeat count 0 clamped to 1",
      "5: wait 5 clamped to 10", "6: colour 25 clamped to 17", "7: colour -3 clamped to 0"}},
    {"values already allowed",
     "procedure 0\n  dot 10\n  wait 10000\n  repeat 100\n    right 360\n  left -90\n",
     {}},
    {"angles rounded",
     "procedure 0\n  right 100\n  left -100\n",
     {"2: angle 100 is not a multiple of 45; read as 90",
      "3: angle -100 is not a multiple of 45; read as 270"}},
    {"numbers beyond 32 bits",
     "procedure 0\n  forward 99999999999\n  forward -$FFFFFFFFF\n  forward 2147483647\n  forward "
     "-2147483648\n"
     "  forward 2147483648\n  forward $7FFFFFFF\n",
     {"2: number 99999999999 clamped to 2147483647", "3: number -$FFFFFFFFF clamped to -2147483648",
      "6: number 2147483648 clamped to 2147483647"}},
    {"statements without a value",
     "procedure 0\n  forward\n  jump x\n  fill dark\n  dot red\n",
     {"2: forward without a value skipped", "3: jump: \"x\" is not a value; statement skipped",
      "3: unknown statement \"x\" skipped", "4: fill: \"dark\" is not a colour; statement skipped",
      "5: dot: \"red\" is not a value; statement skipped", "5: unknown statement \"red\" skipped"}},
    {"calls of procedures that do not come before",
     "procedure 0\n  paint 0\nprocedure 1\n  paint 5\n  paint\nprocedure 2\n  paint 2\n  paint 1\n",
     {"2: paint 0: no procedure comes before this one; call dropped",
      "4: paint 5: only procedure 0 comes before this one; call dropped",
      "5: paint without a procedure number skipped",
      "7: paint 2: only procedures 0 to 1 come before this one; call dropped"}},
    {"text outside procedures, one report per skipped run",
     "hello world\nmore\n\nprocedure 0\n  forward 1\nstray 1\n  forward 2\n- x\nprocedure 1\n  forward 1\n",
     {"1: \"hello\" is outside any procedure; skipped up to the next procedure",
      "6: \"stray\" ends procedure 0; skipped up to the next procedure"}},
    {"a hyphenated colour ends the procedure",
     "procedure 0\n  fill dark-red\n  forward 1\n",
     {"2: fill: \"dark\" is not a colour; statement skipped",
      "2: \"-\" ends procedure 0; skipped up to the next procedure"}},
    {"procedure without a number",
     "procedure x\n  forward 1\nprocedure 0\n  forward 2\n",
     {"1: procedure without a number; skipped up to the next procedure"}},
    {"procedures renumbered by position",
     "procedure 3\n  forward 1\nprocedure 1\n  forward 1\n",
     {"1: procedure 3 is numbered 0 by its position"}},
    {"display settings",
     "procedure 0\n  forward 1\n#display: x=1, zoom grid=0\n",
     {"3: unknown display setting \"zoom\" skipped", "3: grid 0 raised to 1"}},
};

// The problem lines are compared in English.
class ReadProblems : public ::testing::Test {
protected:
  TInEnglish English;
};

TEST_F(ReadProblems, EachSkippedOrChangedStatementIsReportedWithItsLine) {
  // SCOPED_TRACE labels each failure with its case name. EXPECT_EQ lets the loop go on, so every
  // failing case is reported in one run.
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_EQ(Problems(C.Text), C.Expected);
  }
}

TEST_F(ReadProblems, RepeatsNestedTooDeepAreReportedOnce) {
  std::string Text = "procedure 0\n";
  // The repeat on line k+1 is nested k deep. The one that goes past MaxRepeatNesting is therefore
  // on line MaxRepeatNesting+2. That repeat is skipped together with its body, so the deeper
  // forward brings no second report.
  const int32_t Depth = MaxRepeatNesting + 1;
  for (int32_t I = 0; I < Depth; ++I)
    Text += std::string(static_cast<size_t>(I) + 1, ' ') + "repeat 2\n";
  Text += std::string(static_cast<size_t>(Depth) + 1, ' ') + "forward 1\n";
  const std::string Line = std::to_string(MaxRepeatNesting + 2);
  EXPECT_EQ(Problems(Text), TLines{Line + ": repeats nested deeper than 1000; statement skipped"});
}

TEST_F(ReadProblems, LinesCountFromOneAcrossLineBreakStyles) {
  EXPECT_EQ(Problems("\r\n\r\nprocedure 0\r\n\r\n  frob\r\n"),
            TLines{"5: unknown statement \"frob\" skipped"});
  EXPECT_EQ(Problems("procedure 0\r  dot 99\r"), TLines{"2: dot size 99 clamped to 10"});
}

} // namespace
