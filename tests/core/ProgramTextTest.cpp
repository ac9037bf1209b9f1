/*
 * Checks how program text is read into procedures and written back. Read parses text with the
 * default palette, Format writes the program in the canonical form, and Body reduces that output
 * to the first procedure's body lines joined with ";". The tests cover exact round trips in every
 * language, tolerant spelling, values clamped on reading, procedure boundaries and display
 * settings, renumbering of calls, the nesting limit, saving through a file, and code that is
 * compiled on first use.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <unistd.h>

#include "engine/Runner.h"
#include "formats/Program.h"
#include "formats/ProgramText.h"
#include "tests/core/WrittenProgram.h"
#include "util/Errors.h"
#include "util/Translate.h"

using namespace kreslio;

namespace {

// The canonical form: CRLF line ends, two spaces of indentation per level, a "#display:" line
// closing each procedure and an empty line after it. Reading this text and writing it back must
// give it byte for byte.
const char* const WorkedExample = "procedure 0\r\n"
                                  "  repeat 4 times\r\n"
                                  "    forward 3\r\n"
                                  "    right 90\r\n"
                                  "#display: x=0, y=0, grid=32\r\n"
                                  "\r\n"
                                  "procedure 1\r\n"
                                  "  pen colour = red\r\n"
                                  "  pen width = 3\r\n"
                                  "  paint 0\r\n"
                                  "  forward 4 with pen up\r\n"
                                  "  left 45\r\n"
                                  "  paint 0\r\n"
                                  "  fill skyblue\r\n"
                                  "  dot 2\r\n"
                                  "  wait 500\r\n"
                                  "#display: x=-48, y=16, grid=24\r\n"
                                  "\r\n";

// ReadProgram is called with its default arguments here; the last test passes false to read
// without compiling.
std::unique_ptr<TProgram> Read(std::string_view Text) {
  auto In = TInput::FromText(Text);
  auto P = std::make_unique<TProgram>();
  P->ReadProgram(*In, DefaultPalette);
  return P;
}

// The program as written.
std::string Format(const TProgram& P) { return WrittenProgram(P); }

// The body lines of the only (or last) procedure, without indentation marks.
std::string Body(std::string_view Text) {
  const std::string Out = Format(*Read(Text));
  std::string R;
  // Everything up to and including the header's CRLF is skipped.
  size_t Start = Out.find("\r\n") + 2;
  // Body lines are collected until a line that starts with "#", the display line. For example,
  // "procedure 0\n jump 3\n" gives "  forward 3 with pen up;", and an empty body gives "".
  while (Start < Out.size() && Out.compare(Start, 1, "#") != 0) {
    const size_t End = Out.find("\r\n", Start);
    R += Out.substr(Start, End - Start) + ";";
    Start = End + 2;
  }
  return R;
}

} // namespace

TEST(ProgramText, WorkedExampleRoundTrips) {
  auto P = Read(WorkedExample);
  ASSERT_EQ(P->ProcedureCount(), 2);
  EXPECT_EQ(Format(*P), WorkedExample);
  // The view values come from "#display: x=-48, y=16, grid=24" of the second procedure.
  EXPECT_EQ(P->Procedure(1).ViewX(), -48);
  EXPECT_EQ(P->Procedure(1).ViewScale(), 24);
}

// The file's words are the format's, so a program opens in every classroom.
TEST(ProgramText, WrittenTheSameInEveryLanguage) {
  // The word "random" must be kept as written in the file whatever the language.
  const std::string Random = "procedure 0\r\n"
                             "  repeat random times\r\n"
                             "    dot random\r\n"
                             "  forward random\r\n"
                             "  pen width = random\r\n"
                             "  dot 0\r\n"
                             "#display: x=0, y=0, grid=32\r\n"
                             "\r\n";
  for (const std::string& Language : KnownLanguages()) {
    ASSERT_TRUE(SetLanguage(Language));
    EXPECT_EQ(Format(*Read(WorkedExample)), WorkedExample) << Language;
    EXPECT_EQ(Format(*Read(Random)), Random) << Language;
  }
  // There is no fixture here, so Slovak is restored by hand.
  SetLanguage("sk");
}

TEST(ProgramText, TolerantSpellingGivesTheSameProgram) {
  // Upper case, "JUMP 4", colour numbers (2 is written as red, 10 as skyblue), "grid size=" and a
  // "display:" line in column one right after the header all read to the same program as the
  // canonical text.
  const char* Loose = "procedure 0\r\n  REPEAT 4 TIMES\r\n    Forward 3\r\n    RIGHT 90\r\n\r\n"
                      "procedure 1\r\ndisplay: x=-48, y=16, grid size=24\r\n"
                      "  PEN COLOUR 2\r\n  Pen Width 3\r\n  PAINT 0\r\n  JUMP 4\r\n  left 45\r\n  paint 0\r\n"
                      "  fill 10\r\n  dot 2\r\n  wait 500\r\n";
  EXPECT_EQ(Format(*Read(Loose)), WorkedExample);
}

TEST(ProgramText, EmptyInputsGiveNoProcedure) {
  // Blank lines, text without a header, a header without a number and a leading \x1a character all
  // give no procedure.
  for (const char* Text :
       {"", "\r\n\r\n  \r\n", "hello world\n", "procedure\n  forward 1\n", "\x1a procedure 0"})
    EXPECT_EQ(Read(Text)->ProcedureCount(), 0) << Text;
}

TEST(ProgramText, StatementsReadAndWrittenBack) {
  struct TCase {
    const char* Body;
    const char* Written;
  };
  // Reading clamps or normalises values: angles become multiples of 45 taken mod 360, dots stop at
  // 10, waits start at 10, repeats start at 1, unknown colour numbers become white or black,
  // 99999999999 becomes the int32 maximum, and "$1F" is read as hexadecimal 31.
  const TCase Cases[] = {
      {"jump 3", "  forward 3 with pen up;"},
      {"forward 2 with pen", "  forward 2;"},
      {"move\n draw", "  move;  draw;"},
      {"right 100", "  right 90;"},
      {"left -45", "  left 315;"},
      {"left 360", "  left 0;"},
      {"dot 20", "  dot 10;"},
      {"pen width = 50", "  pen width = 50;"},
      {"wait 5", "  wait 10;"},
      {"repeat 0", "  repeat 1 times;"},
      {"fill 25", "  fill white;"},
      {"pen colour = -3", "  pen colour = black;"},
      {"fill Red", "  fill red;"},
      {"forward RANDOM\n dot ?\n wait random\n wait ?", "  forward random;  dot random;  wait ?;  wait ?;"},
      {"forward 99999999999", "  forward 2147483647;"},
      {"forward $1F\n forward -$1f", "  forward 31;  forward -31;"},
      {"dot red", ""},                             // a colour name is no dot size; the line is dropped
      {"forward 3 erase", "  forward 3;  erase;"}, // a number followed by a word
      {"fill dark-red\n forward 1", ""},           // "-" ends the body
      {"pen up\n erase", "  erase;"},
      {"paint 0", ""}, // no earlier procedure
      {"repeat 2 times forward 1\n   right 90\n erase",
       "  repeat 2 times;    forward 1;    right 90;  erase;"},
      {"repeat x\n   forward 1", "  forward 1;"}, // no repeat; the indented block joins the enclosing body
      {"; forward 1", "  forward 1;"},            // skipped characters count as indentation
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(Body(std::string("procedure 0\n ") + C.Body + "\n"), C.Written) << C.Body;
}

TEST(ProgramText, ColumnOneEndsTheProcedure) {
  auto P = Read(
      "procedure 0\n  forward 1\nforward 2\n  forward 3\n procedure 1\n  dot 1\nprocedure 5\n  paint 0\n");
  // Skipping goes token by token, so the indented header after the skipped
  // lines starts a procedure too.
  ASSERT_EQ(P->ProcedureCount(), 3);
  // "forward 2" in column one ends procedure 0 and is skipped together with "forward 3", which
  // leaves one statement in each of the first two procedures.
  EXPECT_EQ(P->Procedure(0).Body()->Count(), 1);
  EXPECT_EQ(P->Procedure(1).Body()->Count(), 1);
  // The header text says 5, but procedures are numbered by position.
  EXPECT_EQ(P->Procedure(2).Index(), 2);
  // "paint 0" in the third procedure becomes a call of procedure 0 as its first instruction.
  EXPECT_EQ(P->Procedure(2).Code()[0], (TInstruction{opCall, 0}));
  // Inside a body, an indented "procedure 1" line does not start a new procedure; "dot 1" stays in
  // procedure 0.
  EXPECT_EQ(Body("procedure 0\n  forward 1\n  procedure 1\n  dot 1\n"), "  forward 1;  dot 1;");
}

TEST(ProgramText, DisplaySettings) {
  struct TCase {
    const char* Text;
    int32_t X, Y, Grid;
  };
  const TCase Cases[] = {
      {"procedure 0\n  forward 1\n#display: x=5\n", 5, 0, 32},
      {"procedure 0\n#display x=5\n", 0, 0, 32},       // no ":": nothing changes
      {"procedure 0\n#display: x 5, y=7\n", 0, 0, 32}, // the number without "=" ends the settings
      {"procedure 0\n#display: x=, y=7\n", 0, 7, 32},
      {"procedure 0\n#display: grid=0\n", 0, 0, 1},
      {"procedure 0 - display: x=1, y=2, grid=3\n  forward 1\n", 1, 2, 3},
      {"procedure 0\ndisplay: x=1\n  forward 1\n#display: grid=4", 1, 0, 4},
      // After settings on the header line, a display line in column 1 ends the procedure.
      {"procedure 0 - display: x=1\ndisplay: y=2\n  forward 1\n#display: grid=4", 1, 0, 32},
      {"procedure 0\n  forward 1\n", 0, 0, 32},
  };
  // With no display line the view defaults to 0, 0 and 32. "grid=0" is raised to 1, and "x="
  // without a value leaves x unchanged while the settings after it are still read.
  for (const TCase& C : Cases) {
    auto P = Read(C.Text);
    ASSERT_EQ(P->ProcedureCount(), 1) << C.Text;
    const TSubroutine& S = P->Procedure(0);
    EXPECT_EQ((std::vector{S.ViewX(), S.ViewY(), S.ViewScale()}), (std::vector{C.X, C.Y, C.Grid})) << C.Text;
  }
}

TEST(ProgramText, CallsAndCodeAgreeAfterRenumbering) {
  // Headers 3 and 9 are renumbered 0 and 1 by position, and "paint 0" calls the renumbered
  // procedure 0.
  auto P = Read("procedure 3\n  forward 2\nprocedure 9\n  paint 0\n  paint 1\n  right 90\n  paint 0\n");
  ASSERT_EQ(P->ProcedureCount(), 2);
  const TMachineCode& Code = P->Procedure(1).Code();
  EXPECT_EQ(Code[0], (TInstruction{opCall, 0}));
  EXPECT_EQ(Code.Count(), 5); // call, load, external, call, return: "paint 1" is not earlier
  TRunner R;
  // The run starts at procedure 1, the second one.
  R.Start(P->Codes(), 1);
  R.RunToEnd();
  // The two calls of "forward 2" with a right turn of 90 between them leave the turtle at (2, -2).
  EXPECT_EQ(R.Turtle().X(), 2);
  EXPECT_EQ(R.Turtle().Y(), -2);
}

TEST(ProgramText, DeepNestingReadsToTheLimitWithoutRecursionBeyondIt) {
  auto Nested = [](int Levels) {
    std::string T = "procedure 0\n";
    for (int I = 0; I < Levels; ++I)
      T += std::string(static_cast<size_t>(I) + 1, ' ') + "repeat 2\n";
    T += std::string(static_cast<size_t>(Levels) + 1, ' ') + "forward 1\n";
    return T;
  };
  // The depth is counted by following the first item of each body for as long as it is a repeat.
  auto Depth = [](const TSubroutine& S) {
    int D = 0;
    const TBody* B = S.Body();
    while (B->Count() > 0) {
      const auto* R = dynamic_cast<const TRepeatCommand*>(B->Item(0));
      if (R == nullptr)
        break;
      ++D;
      B = R->Body();
    }
    return D;
  };
  auto Exact = Read(Nested(MaxRepeatNesting));
  EXPECT_EQ(Depth(Exact->Procedure(0)), MaxRepeatNesting);
  // 3000 levels still read to one procedure whose tree stops at MaxRepeatNesting.
  auto Deeper = Read(Nested(3000));
  ASSERT_EQ(Deeper->ProcedureCount(), 1);
  EXPECT_EQ(Depth(Deeper->Procedure(0)), MaxRepeatNesting);
  // Measuring must finish on the capped tree.
  Deeper->Procedure(0).MeasureTree();
}

TEST(ProgramFile, SaveReplacesOnlyWhenEverythingWasWritten) {
  namespace fs = std::filesystem;
  // The process id keeps folders of test processes that run in parallel apart.
  const fs::path Dir = fs::temp_directory_path() / ("kreslio-save-test-" + std::to_string(::getpid()));
  fs::remove_all(Dir);
  fs::create_directories(Dir);
  const std::string Target = (Dir / "program.txt").string();
  auto P = Read(WorkedExample);
  P->SetModified(true);
  P->SaveProgram(Target);
  EXPECT_FALSE(P->Modified());
  TProgram Loaded;
  Loaded.LoadProgram(Target, DefaultPalette);
  EXPECT_EQ(Format(Loaded), WorkedExample);
  // Only program.txt is left in the folder, so nothing else written during saving remains.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator{}), 1); // no temporary left

  // A folder that cannot be written: the error is raised, the old file stays.
  P->SetModified(true);
  // Saving into a missing subfolder throws EInOutError, and the program stays marked modified.
  EXPECT_THROW(P->SaveProgram((Dir / "missing" / "program.txt").string()), EInOutError);
  EXPECT_TRUE(P->Modified());
  // Loading a file that does not exist throws the same error.
  EXPECT_THROW(Loaded.LoadProgram((Dir / "absent.txt").string(), DefaultPalette), EInOutError);
  fs::remove_all(Dir);
}

TEST(ProgramText, ValuesOutsideTheReadersRangesComeBackClamped) {
  // The editor can hold a repeat count of 0 and a dot of 20; both are written
  // as they are and read back as 1 and 10.
  TProgram P;
  auto S = std::make_unique<TSubroutine>(0, 0, 0, 32);
  S->Body()->Add(std::make_unique<TRepeatCommand>(std::make_unique<TConstParameter>(0)));
  S->Body()->Add(std::make_unique<TDotCommand>(std::make_unique<TConstParameter>(20)));
  S->Body()->Add(std::make_unique<TJumpCommand>(std::make_unique<TConstParameter>(2)));
  P.AddProcedure(std::move(S));
  const std::string Text = Format(P);
  // The writer puts out the values the tree holds, without clamping them.
  EXPECT_NE(Text.find("  repeat 0 times\r\n  dot 20\r\n  jump 2\r\n"), std::string::npos) << Text;
  // Reading the text back clamps 0 to 1 and 20 to 10, and "jump" comes back as "forward with pen
  // up".
  EXPECT_EQ(Body(Text), "  repeat 1 times;  dot 10;  forward 2 with pen up;");
}

// Read without compiling (formatting), a procedure compiles on first use:
// the tree's code, compiled once and shared until compiled again.
TEST(ProgramText, ReadWithoutCompilingCompilesOnFirstUse) {
  auto In = TInput::FromText(WorkedExample);
  auto P = std::make_unique<TProgram>();
  // The third argument false reads the procedures without compiling them.
  P->ReadProgram(*In, DefaultPalette, false);
  ASSERT_EQ(P->ProcedureCount(), 2);
  TSubroutine& S = P->Procedure(0);
  // The first call compiles the tree and returns the shared code.
  const std::shared_ptr<const TMachineCode> First = S.SharedCode();
  ASSERT_NE(First, nullptr);
  // A second call returns the same object and does not compile again.
  EXPECT_EQ(S.SharedCode(), First);
  TMachineCode Expected;
  // A fresh compile into a separate TMachineCode gives the reference that the shared code is
  // compared with, instruction by instruction and source by source.
  S.Compile(Expected, DefaultPalette);
  ASSERT_EQ(First->Count(), Expected.Count());
  for (int32_t I = 0; I < Expected.Count(); ++I) {
    EXPECT_EQ((*First)[I], Expected[I]) << I;
    EXPECT_EQ(First->SourceAt(I), Expected.SourceAt(I)) << I;
  }
  // The shared code's capacity is trimmed to its count.
  EXPECT_EQ(First->Count(), First->Capacity()); // trimmed
  // UpdateCode replaces the shared object; whoever still holds First keeps the old code unchanged.
  S.UpdateCode(DefaultPalette);
  EXPECT_NE(S.SharedCode(), First); // a run holding First keeps it unchanged
  // Codes() holds the same object that Procedure(1).Code() returns.
  EXPECT_EQ(P->Codes()[1].get(), &P->Procedure(1).Code());
}
