// The readers' problem lines come from the catalog in the chosen language;
// what the files hold does not depend on it.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/Activity.h"
#include "formats/ClassList.h"
#include "formats/Program.h"
#include "formats/ProgramText.h"
#include "tests/core/WrittenProgram.h"
#include "util/Translate.h"

using namespace kreslio;

namespace {

class ProblemLanguage : public ::testing::Test {
protected:
  // Slovak is restored after each test, even one stopped early by an ASSERT, so later tests see
  // the default language.
  void TearDown() override { SetLanguage("sk"); }
};

// The program is read into the caller's TProgram so it can be written out afterwards. Each problem
// becomes "line: message".
std::vector<std::string> ProgramProblems(const std::string& Text, TProgram& Program) {
  TReadProblems Found;
  auto In = TInput::FromText(Text);
  // Problems are collected only when the list is attached before reading starts.
  In->SetProblems(&Found);
  Program.ReadProgram(*In, DefaultPalette);
  std::vector<std::string> Lines;
  for (const TReadProblem& P : Found)
    Lines.push_back(std::to_string(P.Line) + ": " + P.Message);
  return Lines;
}

std::vector<std::string> ProgramProblems(const std::string& Text) {
  TProgram Program;
  return ProgramProblems(Text, Program);
}

std::vector<std::string> ActivityProblems(const std::string& Text) {
  TReadProblems Found;
  auto In = TInput::FromText(Text);
  In->SetProblems(&Found);
  // The folder path given here is one that is not expected to exist, and "a.txt" is the file name.
  TActivityReader Reader(*In, "/nonexistent-activities", "a.txt");
  const TSubroutines Procedures;
  TActivityKey Key;
  // Next returns false at the end of the input; the empty loop body only drains the reader,
  // because just its problems are wanted.
  while (Reader.Next(Key, Procedures, TActivityView(), DefaultPalette)) {
  }
  std::vector<std::string> Lines;
  for (const TReadProblem& P : Found)
    Lines.push_back(std::to_string(P.Line) + ": " + P.Message);
  return Lines;
}

// The program as written.
std::string Written(const TProgram& P) { return WrittenProgram(P); }

// Selects which helper reads a case's text.
enum TReader { rdProgram, rdActivity };

struct TCase {
  const char* Language;
  TReader Reader;
  const char* Text;
  const char* Expected; // the one problem line, values filled in
};

TEST_F(ProblemLanguage, LinesComeFromTheCatalogWithTheirValues) {
  // Each case must produce this exact first problem line, with the values the reader found and
  // chose filled in, while the format's words and the file's own text stay as written.
  const TCase Cases[] = {
      {"sk", rdProgram, "procedure 0\n  dot 20\n", "2: ve\u013ekos\u0165 bodky 20 zmenen\u00e1 na 10"},
      {"uk", rdProgram, "procedure 0\n  hop 3\n",
       "2: \u043d\u0435\u0432\u0456\u0434\u043e\u043c\u0443 \u043a\u043e\u043c\u0430\u043d\u0434\u0443 "
       "\"hop\" "
       "\u043f\u0440\u043e\u043f\u0443\u0449\u0435\u043d\u043e"},
      {"sk", rdProgram, "procedure 0\n  forward 1\nprocedure 1\n  paint 7\n",
       "4: paint 7: pred touto proced\u00farou je len proced\u00fara 0; volanie sa vynech\u00e1va"},
      {"uk", rdProgram, "procedure 0\n  right 100\n",
       "2: \u043a\u0443\u0442 100 \u043d\u0435 \u043a\u0440\u0430\u0442\u043d\u0438\u0439 45; "
       "\u043f\u0440\u043e\u0447\u0438\u0442\u0430\u043d\u043e \u044f\u043a 90"},
      // Format words and what the file says stay as written.
      {"sk", rdActivity, "MODE = SIMPL\n",
       "1: nezn\u00e1my re\u017eim \"SIMPL\" \u2014 mysleli ste SIMPLE?; riadok sa preskakuje"},
      {"uk", rdActivity, "DIRECTION = 100\n",
       "1: DIRECTION 100 \u043d\u0435 \u043a\u0440\u0430\u0442\u043d\u0435 45; "
       "\u0432\u0438\u043a\u043e\u0440\u0438\u0441\u0442\u0430\u043d\u043e 90"},
      {"sk", rdActivity, "BLOCKS = 12a\n",
       "1: BLOCKS = \"12a\" nie je cel\u00fd po\u010det blokov od 1 do 10000; cie\u013e sa nenastav\u00ed"},
      {"uk", rdActivity, "GRID SIZE: 500\n",
       "1: \"GRID SIZE:\" \u2014 \u043f\u0456\u0441\u043b\u044f \u043a\u043b\u044e\u0447\u0430 "
       "\u0441\u0442\u0430\u0432\u0438\u0442\u044c\u0441\u044f \"=\", \u0430 \u043d\u0435 \":\"; "
       "\u043f\u0440\u043e\u0447\u0438\u0442\u0430\u043d\u043e \u044f\u043a \"=\""},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Language) + ": " + C.Text);
    // An unknown language stops the case instead of comparing untranslated text.
    ASSERT_TRUE(SetLanguage(C.Language));
    const std::vector<std::string> Lines =
        C.Reader == rdProgram ? ProgramProblems(C.Text) : ActivityProblems(C.Text);
    // Checking for at least one line first keeps front() valid.
    ASSERT_FALSE(Lines.empty());
    EXPECT_EQ(Lines.front(), C.Expected);
  }
}

TEST_F(ProblemLanguage, PluralOfTheClassListFollowsTheLanguage) {
  // A name one byte over MaxChildNameBytes gives exactly one problem, whose number needs the
  // plural form of each language.
  const std::string Long(MaxChildNameBytes + 1, 'a');
  ASSERT_TRUE(SetLanguage("uk"));
  const TClassList L = ReadClassList(Long + "\n", "D.txt");
  ASSERT_EQ(L.Problems.size(), 1u);
  EXPECT_EQ(L.Problems[0],
            "D.txt:1: \u0456\u043c\u2019\u044f \u0434\u043e\u0432\u0448\u0435 \u0437\u0430 120 "
            "\u0431\u0430\u0439\u0442\u0456\u0432; \u043f\u0440\u043e\u043f\u0443\u0449\u0435\u043d\u043e");
  ASSERT_TRUE(SetLanguage("cs"));
  // at(0) throws instead of reading past the end when no problem was found.
  EXPECT_EQ(ReadClassList(Long + "\n", "D.txt").Problems.at(0),
            "D.txt:1: jm\u00e9no je del\u0161\u00ed ne\u017e 120 bajt\u016f; p\u0159eskakuje se");
}

// A program with problems reads to the same procedures, with as many problem
// lines, and is written back byte for byte alike whatever the language.
TEST_F(ProblemLanguage, ProgramWithProblemsIsWrittenTheSameInEveryLanguage) {
  // Every line here is meant to raise at least one problem: a line before any header, values out
  // of range, an unknown word, an unknown colour, a faulty display line and a header without a
  // number.
  const std::string Text = "frob\n"
                           "procedure 5\n"
                           "  dot 20\n"
                           "  hop 3\n"
                           "  right 100\n"
                           "  paint 3\n"
                           "  fill purpel\n"
                           "#display: x=1, zoom grid=0\n"
                           "procedure\n"
                           "procedure 1\n"
                           "  pen width = 500\n"
                           "  repeat 0 times\n"
                           "    wait 5\n"
                           "  forward 99999999999\n"
                           "  paint 0\n";
  // The English reading serves as the reference for line numbers, the count of problems and the
  // written text.
  ASSERT_TRUE(SetLanguage("en"));
  TProgram English;
  const std::vector<std::string> EnglishLines = ProgramProblems(Text, English);
  const std::string Expected = Written(English);
  // At least ten lines keep the comparison across languages from passing on only a few messages.
  ASSERT_GE(EnglishLines.size(), 10u);
  for (const std::string& Language : KnownLanguages()) {
    SCOPED_TRACE(Language);
    ASSERT_TRUE(SetLanguage(Language));
    TProgram Program;
    const std::vector<std::string> Lines = ProgramProblems(Text, Program);
    ASSERT_EQ(Lines.size(), EnglishLines.size());
    for (size_t I = 0; I < Lines.size(); ++I) {
      // The same line numbers; the words are the language's own.
      EXPECT_EQ(Lines[I].substr(0, Lines[I].find(':')), EnglishLines[I].substr(0, EnglishLines[I].find(':')));
      if (Language != "en") {
        // In every other language each message differs from the English one, which shows it came
        // from that language's catalog.
        EXPECT_NE(Lines[I], EnglishLines[I]);
      }
    }
    // Only the messages change; the program written out is byte for byte the same.
    EXPECT_EQ(Written(Program), Expected);
  }
}

} // namespace
