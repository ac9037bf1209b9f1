// The printed sheet's blocks: every word inside its block, in every language.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "cli/Sheet.h"
#include "cli/SheetBlocks.h"
#include "cli/SheetIcons.h"
#include "formats/Program.h"
#include "formats/ProgramText.h"
#include "model/Body.h"
#include "model/Commands.h"
#include "model/Parameters.h"
#include "platform/graphics/PdfCanvas.h"
#include "util/Translate.h"

using namespace kreslio;

namespace {

// Every block kind, without a repeat at the top (a repeat widens the blocks
// beside it), and nested as deep as the editor nests them.
constexpr const char* EveryBlock = "procedure 0\n"
                                   "  forward 1\n"
                                   "procedure 1\n"
                                   "  pen colour = red\n"
                                   "  pen width = random\n"
                                   "  pen width = 3\n"
                                   "  paint 0\n"
                                   "  forward 4 with pen up\n"
                                   "  jump 2\n"
                                   "  left 45\n"
                                   "  right random\n"
                                   "  fill skyblue\n"
                                   "  dot random\n"
                                   "  dot 0\n"
                                   "  erase\n"
                                   "  move\n"
                                   "  draw\n"
                                   "  wait 500\n"
                                   "procedure 2\n"
                                   "  repeat 2 times\n"
                                   "    repeat random times\n"
                                   "      pen colour = red\n"
                                   "      pen width = 3\n"
                                   "      paint 0\n"
                                   "      wait 500\n";

// The caption a block shows left of its value, by what the block is.
const char* CaptionOf(const TSyntax& Node) {
  if (dynamic_cast<const TJumpCommand*>(&Node) != nullptr)
    return N_("Jump");
  if (dynamic_cast<const TFDCommand*>(&Node) != nullptr) // with the pen up or down
    return N_("Forward");
  if (dynamic_cast<const TLTCommand*>(&Node) != nullptr)
    return N_("Left");
  if (dynamic_cast<const TRTCommand*>(&Node) != nullptr)
    return N_("Right");
  if (dynamic_cast<const TDotCommand*>(&Node) != nullptr)
    return N_("Dot");
  if (dynamic_cast<const TFillCommand*>(&Node) != nullptr)
    return N_("Fill");
  if (dynamic_cast<const TSetPenColorCommand*>(&Node) != nullptr)
    return N_("Pen colour");
  if (dynamic_cast<const TSetPenWidthCommand*>(&Node) != nullptr)
    return N_("Pen width");
  if (dynamic_cast<const TWaitCommand*>(&Node) != nullptr)
    return N_("Wait");
  if (dynamic_cast<const TEraseCommand*>(&Node) != nullptr)
    return N_("Erase");
  if (dynamic_cast<const TPenUpCommand*>(&Node) != nullptr)
    return N_("Pen up");
  if (dynamic_cast<const TPenDownCommand*>(&Node) != nullptr)
    return N_("Pen down");
  if (dynamic_cast<const TCall*>(&Node) != nullptr)
    return N_("Draw");
  if (dynamic_cast<const TRepeatCommand*>(&Node) != nullptr)
    return N_("Repeat");
  return nullptr;
}

class SheetBlocks : public ::testing::Test {
protected:
  void TearDown() override { SetLanguage("sk"); }
  const std::string Folder = testing::TempDir() + "sheet-blocks-" + std::to_string(getpid());
};

int32_t Checked = 0;

// Each block's caption, measured on its own, against the room the block's
// geometry leaves it: before the value, before the thumbnail, inside the
// frame; the word after a repeat's count inside the block; value words in
// their box.
void ExpectWordsInside(const TSyntax& Node, TCanvas& Measure, const std::string& Language) {
  const int32_t Right = Node.Left() + Node.Width();
  if (const char* Caption = CaptionOf(Node)) {
    const int32_t End = Node.Left() + 40 + Measure.TextExtent(Tr(Caption)).CX + 4;
    const auto* P = dynamic_cast<const TParametricCommand*>(&Node);
    if (P != nullptr) {
      EXPECT_LE(End, P->Parameter()->Left()) << Language << ": " << Tr(Caption);
    } else if (const auto* Call = dynamic_cast<const TCall*>(&Node)) {
      ASSERT_NE(Call->Subroutine()->Icon(), nullptr);
      EXPECT_LE(End, Right - 32 - 18) << Language << ": " << Tr(Caption);
    } else {
      EXPECT_LE(End, Right) << Language << ": " << Tr(Caption);
    }
    ++Checked;
    if (dynamic_cast<const TRepeatCommand*>(&Node) != nullptr) {
      const TParameter& Count = *P->Parameter();
      const std::string Times =
          dynamic_cast<const TAnyParameter*>(&Count) ? TrN("time", "times", 5) : TrN("time", "times", 2);
      EXPECT_LE(Count.Left() + Count.Width() + 8 + Measure.TextExtent(Times).CX, Right)
          << Language << ": " << Times;
    }
  }
  if (dynamic_cast<const TAnyParameter*>(&Node) != nullptr) {
    for (const std::string& Word : {Tr("randomly"), Tr("random")})
      EXPECT_LE(Measure.TextExtent(Word).CX + 2, Node.Width()) << Language << ": " << Word;
  }
  for (int32_t I = 0; I < Node.Count(); ++I)
    ExpectWordsInside(*Node.Item(I), Measure, Language);
}

TEST_F(SheetBlocks, EveryCaptionFitsItsBlockInEveryLanguage) {
  std::filesystem::create_directories(Folder);
  TSheetIcons Icons;
  for (const std::string& Language : KnownLanguages()) {
    ASSERT_TRUE(SetLanguage(Language));
    TProgram Program;
    Program.ReadProgram(*TInput::FromText(EveryBlock), DefaultPalette);
    ASSERT_EQ(Program.ProcedureCount(), 3);
    GiveThumbnails(Program, DefaultTurtleState);
    TPdfCanvas Canvas(Folder + "/measure.pdf", SheetWidth, SheetHeight);
    Checked = 0;
    for (const auto& P : Program.Procedures()) {
      TBody& Body = *P->Body();
      const TFont Font = FitBlocks(Body, Canvas);
      // Widening makes the room: no language needs smaller letters.
      EXPECT_EQ(Font.Height, TFont{}.Height) << Language;
      Canvas.Font = Font;
      ExpectWordsInside(Body, Canvas, Language);
      for (const TBlockText& T : BlockTexts(Body, Font, Canvas))
        EXPECT_EQ(T.Shortfall(), 0) << Language << ": " << T.Text;
    }
    EXPECT_EQ(Checked, 22) << Language;
  }
  std::filesystem::remove_all(Folder);
}

// Blocks get no wider than their words need: a narrow caption keeps the
// measured width, and the widest caption decides for all.
TEST_F(SheetBlocks, WidenedOnlyAsFarAsTheLongestCaptionNeeds) {
  std::filesystem::create_directories(Folder);
  ASSERT_TRUE(SetLanguage("en"));
  TProgram Program;
  Program.ReadProgram(*TInput::FromText("procedure 0\n  forward 1\n  dot 0\n"), DefaultPalette);
  TPdfCanvas Canvas(Folder + "/measure.pdf", SheetWidth, SheetHeight);
  TBody& Body = *Program.Procedure(0).Body();
  Body.MeasureTree();
  const int32_t Measured = Body.Width();
  FitBlocks(Body, Canvas);
  EXPECT_EQ(Body.Width(), Measured);

  ASSERT_TRUE(SetLanguage("hu"));
  TProgram Wide;
  Wide.ReadProgram(*TInput::FromText("procedure 0\n  forward 1\n  pen width = 3\n"), DefaultPalette);
  TBody& WideBody = *Wide.Procedure(0).Body();
  Canvas.Font = FitBlocks(WideBody, Canvas);
  const auto& PenWidth = dynamic_cast<const TParametricCommand&>(*WideBody.Item(1));
  const int32_t End = 40 + Canvas.TextExtent(Tr("Pen width")).CX + 4;
  EXPECT_GT(WideBody.Width(), Measured);
  EXPECT_LE(End, PenWidth.Parameter()->Left());
  EXPECT_GE(End, PenWidth.Parameter()->Left() - 1); // not a pixel more than needed
  EXPECT_EQ(WideBody.Item(0)->Width(), WideBody.Width());
  std::filesystem::remove_all(Folder);
}

} // namespace

// The date as each language's schools write it: Slovak, Czech and
// Hungarian without leading zeros, Ukrainian and English with them.
TEST(SheetDate, EachLanguageWritesTheDateAsItsSchoolsDo) {
  struct TCase {
    const char* Language;
    int Day, Month;
    const char* Text;
  };
  const TCase Cases[] = {
      {"sk", 5, 3, "5. 3. 2026"},  {"sk", 16, 12, "16. 12. 2026"}, {"cs", 5, 3, "5. 3. 2026"},
      {"hu", 5, 3, "2026. 3. 5."}, {"uk", 5, 3, "05.03.2026"},     {"uk", 16, 12, "16.12.2026"},
      {"en", 5, 3, "05/03/2026"},
  };
  for (const TCase& C : Cases) {
    ASSERT_TRUE(SetLanguage(C.Language));
    std::tm Day{};
    Day.tm_mday = C.Day;
    Day.tm_mon = C.Month - 1;
    Day.tm_year = 2026 - 1900;
    EXPECT_EQ(SheetDate(Day), C.Text) << C.Language;
  }
  SetLanguage("sk");
}
