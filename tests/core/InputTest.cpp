/*
 * Checks the tokenizer TInput, its line numbers and problem list, the line writer TOutput and the
 * clamping parser StrToIntRange. Tokens renders a whole text as a string so that each case fits in
 * one expectation. The file tests make their temporary names unique with the process id and remove
 * what they create.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "formats/IO.h"
#include "tests/InEnglish.h"
#include "util/Errors.h"
#include "util/Utils.h"

using namespace kreslio;

namespace {

// All tokens as "kind:text@column", line ends as "|", the end as "$".
std::string Tokens(std::string_view Text) {
  auto In = TInput::FromText(Text);
  std::string R;
  // The guard stops after 1000 tokens, so a tokenizer that never reaches the end fails with a
  // trailing "..." instead of hanging the test.
  for (int Guard = 0; Guard < 1000; ++Guard) {
    switch (In->Kind()) {
    case tkEndOfFile:
      return R + "$";
    case tkLineEnd:
      R += "|";
      break;
    case tkNone:
      R += "none ";
      break;
    default:
      // Identifiers show as "i:", numbers as "n:", and every other kind of token as "s:".
      R += std::string(In->Kind() == tkIdentifier ? "i:"
                       : In->Kind() == tkNumber   ? "n:"
                                                  : "s:") +
           In->Text() + "@" + std::to_string(In->Column()) + " ";
    }
    // A non-empty text already stands on its first token before any Next, as the cases show. Only
    // input with no token gives tkNone first.
    In->Next();
  }
  return R + "...";
}

} // namespace

TEST(Input, TokenKindsAndColumns) {
  struct TCase {
    const char* Text;
    const char* Tokens;
  };
  // Columns count bytes from 1, and a tab counts as one. Signs and a following $ belong to a
  // number, but a lone $ is a symbol. Dots, semicolons and bytes above 127 produce no token. Every
  // text ends with a line end before "$", even without a final newline. CR LF, CR and LF each end
  // one line.
  const TCase Cases[] = {
      {"forward 12abc", "i:forward@1 n:12@9 i:abc@11 |$"},
      {"  x_1=-3,+4", "i:x_1@3 s:=@6 n:-3@7 s:,@9 n:+4@10 |$"},
      {"$1F $ -$a +$ 7", "n:$1F@1 s:$@5 n:-$a@7 n:7@14 |$"},
      {"- + #()*/:?@", "s:-@1 s:+@3 s:#@5 s:(@6 s:)@7 s:*@8 s:/@9 s::@10 s:?@11 s:@@12 |$"},
      {"\tdot . ; \xe1\xe9 2", "i:dot@2 n:2@13 |$"},
      {"a\r\nb\rc\nd", "i:a@1 |i:b@1 |i:c@1 |i:d@1 |$"},
      {"a\r\n\r\nb", "i:a@1 |||i:b@1 |$"}, // an empty line gives two line ends
      {"a\x1a b", "i:a@1 |$"},             // Ctrl-Z ends the input
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(Tokens(C.Text), C.Tokens) << C.Text;
  // A NUL byte separates tokens like a space but still takes up a column, so b is at column 3.
  EXPECT_EQ(Tokens(std::string_view("a\0b", 3)), "i:a@1 i:b@3 |$");
}

TEST(Input, EmptyInputHasNoTokenUntilNext) {
  auto In = TInput::FromText("");
  EXPECT_EQ(In->Kind(), tkNone);
  EXPECT_TRUE(In->AtEnd());
  In->Next();
  EXPECT_EQ(In->Kind(), tkEndOfFile);
  In->Next();
  EXPECT_EQ(In->Kind(), tkEndOfFile);
  // Ctrl-Z alone leaves no token, so the first kind is tkNone, just as for empty input.
  EXPECT_EQ(Tokens("\x1a"), "none $");
}

TEST(Input, SkipLineAndRestOfLine) {
  auto In = TInput::FromText("task:  Nakresli \xe8iaru!\r\nnext");
  In->Next(); // ":" ; the next token is the word
  In->Next();
  EXPECT_EQ(In->Text(), "Nakresli");
  // RestOfLine returns the text from the current token to the line end, bytes and punctuation
  // included, and leaves the input on that line end; asked again there it returns nothing.
  EXPECT_EQ(In->RestOfLine(), "Nakresli \xe8iaru!");
  EXPECT_EQ(In->Kind(), tkLineEnd);
  EXPECT_EQ(In->RestOfLine(), "");
  In->Next();
  EXPECT_EQ(In->Text(), "next");
  // SkipLine discards the rest of the line but stops on its line end, so one Next is still needed
  // to reach the end of the file.
  In->SkipLine();
  EXPECT_EQ(In->Kind(), tkLineEnd);
  In->Next();
  EXPECT_EQ(In->Kind(), tkEndOfFile);
}

TEST(Input, FilesAndErrors) {
  EXPECT_THROW(TInput("/nonexistent/file.txt"), EInOutError);
  const auto Dir =
      std::filesystem::temp_directory_path() / ("kreslio-input-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(Dir);
  const std::string Name = (Dir / "long.txt").string();
  {
    std::ofstream F(Name, std::ios::binary);
    // A single token of 200000 bytes must come back whole, and the final bare CR must still end
    // the line "y".
    F << std::string(200000, 'x') << "\r\n";
    F << "y\r";
  }
  TInput In(Name);
  EXPECT_EQ(In.Text().size(), 200000u);
  In.Next();
  In.Next();
  EXPECT_EQ(In.Text(), "y");
  In.Next();
  In.Next();
  EXPECT_EQ(In.Kind(), tkEndOfFile);
  std::filesystem::remove_all(Dir);
}

TEST(Output, WritesIndentedLinesWithCRLF) {
  const auto Name = (std::filesystem::temp_directory_path() /
                     ("kreslio-output-test-" + std::to_string(::getpid()) + ".txt"))
                        .string();
  {
    TOutput Out(Name);
    // The first argument is the number of spaces put before the text, and every line ends in CR
    // LF, the empty one included.
    Out.WriteLine(2, "forward 1");
    Out.WriteLine(0, "");
    Out.Close();
  }
  std::ifstream F(Name, std::ios::binary);
  const std::string Text((std::istreambuf_iterator<char>(F)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Text, "  forward 1\r\n\r\n");
  std::remove(Name.c_str());
  EXPECT_THROW(TOutput("/nonexistent/dir/out.txt"), EInOutError);
}

TEST(Output, FullDiskIsReported) {
  if (!std::filesystem::exists("/dev/full"))
    GTEST_SKIP() << "no /dev/full";
  TOutput Out("/dev/full");
  // A write to /dev/full may fail at a write or only when the buffer is flushed at Close, so both
  // are inside the expected throw.
  EXPECT_THROW(
      {
        for (int I = 0; I < 10000; ++I)
          Out.WriteLine(0, "forward 1");
        Out.Close();
      },
      EInOutError);
}

TEST(StrToIntRange, Examples) {
  constexpr int32_t Lo = INT32_MIN, Hi = INT32_MAX;
  // The two minus signs cancel; in the next case a space may follow the $ of a hex number and
  // lower-case digits count, so "-$ 1f" is -31.
  EXPECT_EQ(StrToIntRange(" --7", Lo, Hi, 0), 7);
  EXPECT_EQ(StrToIntRange("-$ 1f", Lo, Hi, 0), -31);
  EXPECT_EQ(StrToIntRange("12abc", Lo, Hi, 0), 12);
  EXPECT_EQ(StrToIntRange("abc", Lo, Hi, 99), 99);
  // Values that overflow are clamped to the bounds rather than wrapped, and text without digits
  // gives the default.
  EXPECT_EQ(StrToIntRange("99999999999", Lo, Hi, 0), Hi);
  EXPECT_EQ(StrToIntRange("-99999999999999999999", Lo, Hi, 0), Lo);
  EXPECT_EQ(StrToIntRange("", 0, 10, 5), 5);
  EXPECT_EQ(StrToIntRange("-", 0, 10, 5), 5);
  EXPECT_EQ(StrToIntRange("-3", 0, 10, 5), 0);
  EXPECT_EQ(StrToIntRange("$FFFFFFFFFF", Lo, Hi, 0), Hi);
  // With the bounds crossed the result is clamped below first and then above, so the upper bound 0
  // is what comes back.
  EXPECT_EQ(StrToIntRange("5", 10, 0, 0), 0); // the upper bound wins
}

TEST(Input, LineNumbersAndProblems) {
  auto In = TInput::FromText("a\r\n\r\nb\nc\rd");
  TReadProblems Problems;
  In->SetProblems(&Problems);
  std::string Seen;
  for (; In->Kind() != tkEndOfFile; In->Next())
    if (In->Kind() == tkIdentifier) {
      Seen += In->Text() + std::to_string(In->Line()) + " ";
      In->Problem(In->Text());
    }
  EXPECT_EQ(Seen, "a1 b3 c4 d5 ");
  ASSERT_EQ(Problems.size(), 4u);
  EXPECT_EQ(Problems[1].Line, 3);
  EXPECT_EQ(Problems[1].Message, "b");
}

TEST(Input, ProblemsStopAfterTheLimitWithOneClosingLine) {
  const TInEnglish English; // the closing line is compared in English
  auto In = TInput::FromText("x");
  TReadProblems Problems;
  In->SetProblems(&Problems);
  for (size_t I = 0; I < MaxReadProblems + 50; ++I)
    In->ProblemAt(static_cast<int32_t>(I + 1), "p");
  // After MaxReadProblems entries, one closing entry is added with the line of the first dropped
  // problem; every later problem is dropped.
  ASSERT_EQ(Problems.size(), MaxReadProblems + 1);
  EXPECT_EQ(Problems[MaxReadProblems - 1].Message, "p");
  EXPECT_EQ(Problems.back().Line, static_cast<int32_t>(MaxReadProblems + 1));
  EXPECT_EQ(Problems.back().Message, "too many problems; the rest are not listed");
}
