// The editor's keyboard: the cursor through nested bodies, inserting at it,
// moving and deleting blocks, stepping and typing numbers, the popup by keys,
// and the words that describe blocks.

#include <gtest/gtest.h>

#include <string>

#include "../ui/WidgetFixture.h"
#include "BlockBuilders.h"
#include "editor/BlockWords.h"
#include "editor/Editor.h"
#include "editor/EditorCursor.h"
#include "editor/ParameterPopup.h"
#include "model/Body.h"
#include "model/Commands.h"

namespace kreslio {
namespace {

using namespace test_blocks;

// A place as text: a block by Describe's word, an empty body as "_".
std::string Name(const TSyntax* Place) {
  if (!Place)
    return "null";
  if (dynamic_cast<const TBody*>(Place))
    return "_";
  if (auto* R = dynamic_cast<const TRepeatCommand*>(Place))
    return "R" + std::to_string(ValueOf(R));
  return std::to_string(ValueOf(Place));
}

// 1 R2[3 R4[] 5] 6: every kind of place, an empty body among them.
std::unique_ptr<TBody> Nested() {
  auto Root = std::make_unique<TBody>();
  Root->Add(Left(1));
  auto Outer = Repeat(2);
  Outer->Body()->Add(Left(3));
  Outer->Body()->Add(Repeat(4));
  Outer->Body()->Add(Left(5));
  Root->Add(std::move(Outer));
  Root->Add(Left(6));
  return Root;
}

TEST(EditorCursorTest, PlacesComeInReadingOrderWithEmptyBodiesAsPlaces) {
  auto Root = Nested();
  std::string S;
  for (TSyntax* P : CursorPlaces(Root.get()))
    S += Name(P) + " ";
  EXPECT_EQ(S, "1 R2 3 R4 _ 5 6 ");
  TBody Empty;
  ASSERT_EQ(CursorPlaces(&Empty).size(), 1u);
  EXPECT_EQ(CursorPlaces(&Empty)[0], &Empty);
  EXPECT_EQ(Name(StepCursor(Root.get(), Root->Item(0), -1)), "1") << "kept at the top";
  EXPECT_EQ(Name(StepCursor(Root.get(), Root->Item(2), 1)), "6") << "kept at the bottom";
  EXPECT_EQ(Name(StepCursor(Root.get(), nullptr, 3)), "1") << "no place: the first";
}

TEST(EditorCursorTest, MovingABlockGoesIntoAndOutOfBodies) {
  struct TCase {
    int32_t Value; // the block moved, by its value
    int32_t Delta;
    const char* After;
  };
  const TCase Cases[] = {
      {1, 1, "R2[1 3 R4[] 5] 6"},  // into the body below, at its start
      {6, -1, "1 R2[3 R4[] 5 6]"}, // into the body above, at its end
      {3, -1, "1 3 R2[R4[] 5] 6"}, // out at the top of its body
      {5, 1, "1 R2[3 R4[]] 5 6"},  // out at the bottom
      {5, -1, "1 R2[3 R4[5]] 6"},  // into the empty body above
      {1, -1, "1 R2[3 R4[] 5] 6"}, // the top stays
      {6, 1, "1 R2[3 R4[] 5] 6"},  // the bottom stays
  };
  for (const TCase& C : Cases) {
    auto Root = Nested();
    TSyntax* Block = nullptr;
    for (TSyntax* P : CursorPlaces(Root.get()))
      if (!dynamic_cast<TBody*>(P) && ValueOf(P) == C.Value)
        Block = P;
    ASSERT_NE(Block, nullptr);
    const bool Moved = MoveBlock(Root.get(), Block, C.Delta);
    EXPECT_EQ(Describe(Root.get()), C.After) << C.Value << " by " << C.Delta;
    EXPECT_EQ(Moved, Describe(Root.get()) != "1 R2[3 R4[] 5] 6");
  }
}

TEST(BlockWordsTest, BlocksAndValuesHaveShortSlovakWords) {
  auto FD = std::make_unique<TFDCommand>(std::make_unique<TConstParameter>(3), 0);
  EXPECT_EQ(BlockWords(FD.get()), "Dopredu 3");
  auto R = Repeat(4);
  EXPECT_EQ(BlockWords(R.get()), "Opakuj 4 krát");
  EXPECT_EQ(BlockWords(R->Body()), "Prázdne miesto");
  auto Turn = std::make_unique<TRTCommand>(std::make_unique<TConstParameter>(2));
  EXPECT_EQ(BlockWords(Turn.get()), "Vpravo 90");
  auto Colour = std::make_unique<TSetPenColorCommand>(std::make_unique<TAnyParameter>());
  EXPECT_EQ(BlockWords(Colour.get()), "Farba pera náhodná");
  EXPECT_EQ(CommandButtonHint(FD.get()), "Dopredu (Enter alebo medzera pridá blok do programu)");
  EXPECT_EQ(ValueWords(pkColor, 3), "oranžová");
  EXPECT_EQ(Words(wiAreaDrawing), "Kresba");
  EXPECT_NE(Words(wiKeyHelp).find("F6"), std::string::npos);
}

class KeyboardTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    Editor = Add<TEditor>({10, 10, 270, 230});
    Editor->OnEdit = [this](TObject*) { Actions.push_back(Editor->Action()); };
    Root = Nested();
    Editor->SetRoot(Root.get());
    Editor->SetCursorShown(true);
    Pump();
  }
  void TearDown() override {
    Editor->SetRoot(nullptr);
    WidgetTest::TearDown();
    Root.reset();
  }
  void Keys(std::initializer_list<uint16_t> List, TShiftState Shift = 0) {
    for (uint16_t K : List)
      EXPECT_TRUE(Editor->KeyCommand(K, Shift)) << K;
    Pump();
  }
  // Typed characters, as text input brings them.
  void Type(const std::u32string& Text) {
    for (char32_t C : Text)
      EXPECT_TRUE(Editor->CharCommand(C)) << static_cast<uint32_t>(C);
    Pump();
  }
  std::string At() { return Name(Editor->Cursor()); }
  // The distinct actions of the edits so far: the undo steps they make.
  size_t Steps() const {
    size_t N = 0;
    for (size_t I = 0; I < Actions.size(); ++I)
      N += I == 0 || Actions[I] != Actions[I - 1];
    return N;
  }

  TEditor* Editor = nullptr;
  std::unique_ptr<TBody> Root;
  std::vector<uint64_t> Actions;
};

TEST_F(KeyboardTest, TheCursorWalksThroughNestedBodiesAndHomeAndEndJump) {
  EXPECT_EQ(At(), "1");
  std::string Walk;
  for (int32_t I = 0; I < 7; ++I) {
    Keys({VK_DOWN});
    Walk += At() + " ";
  }
  EXPECT_EQ(Walk, "R2 3 R4 _ 5 6 6 ");
  Keys({VK_UP, VK_UP});
  EXPECT_EQ(At(), "_");
  Keys({VK_HOME});
  EXPECT_EQ(At(), "1");
  Keys({VK_END});
  EXPECT_EQ(At(), "6");
  EXPECT_TRUE(Actions.empty()) << "moving the cursor changes nothing";
}

TEST_F(KeyboardTest, InsertingGoesAfterTheCursorOrIntoTheEmptyBodyAndARepeatTakesTheNextBlocks) {
  auto Proto = Left(7);
  Editor->SetCursor(Root->Item(0));
  ASSERT_TRUE(Editor->InsertAtCursor(*Proto));
  EXPECT_EQ(Describe(Root.get()), "1 7 R2[3 R4[] 5] 6");
  EXPECT_EQ(At(), "7");
  auto Inner = Repeat(9);
  ASSERT_TRUE(Editor->InsertAtCursor(*Inner));
  EXPECT_EQ(At(), "_") << "onto the new repeat's empty body";
  ASSERT_TRUE(Editor->InsertAtCursor(*Proto));
  ASSERT_TRUE(Editor->InsertAtCursor(*Proto));
  EXPECT_EQ(Describe(Root.get()), "1 7 R9[7 7] R2[3 R4[] 5] 6");
  // The empty body of R4.
  Keys({VK_END, VK_UP, VK_UP});
  ASSERT_EQ(At(), "_");
  ASSERT_TRUE(Editor->InsertAtCursor(*Proto));
  EXPECT_EQ(Describe(Root.get()), "1 7 R9[7 7] R2[3 R4[7] 5] 6");
  EXPECT_EQ(Steps(), 5u) << "every insert is one step";
  // Out of a body again: Ctrl+Down at its end.
  Keys({VK_DOWN}, ssCtrl);
  EXPECT_EQ(Describe(Root.get()), "1 7 R9[7 7] R2[3 R4[] 7 5] 6");
  EXPECT_EQ(At(), "7") << "the cursor goes with the moved block";
}

TEST_F(KeyboardTest, AnEmptyProcedureTakesTheFirstBlock) {
  TBody Empty;
  Editor->SetRoot(&Empty);
  EXPECT_EQ(Editor->Cursor(), &Empty);
  auto Proto = Left(3);
  ASSERT_TRUE(Editor->InsertAtCursor(*Proto));
  EXPECT_EQ(Describe(&Empty), "3");
  EXPECT_EQ(At(), "3");
  Keys({VK_DELETE});
  EXPECT_EQ(Describe(&Empty), "");
  EXPECT_EQ(Editor->Cursor(), &Empty);
  Editor->SetRoot(Root.get());
}

TEST_F(KeyboardTest, DeleteLeavesTheCursorOnTheNextBlockOrTheEmptiedBody) {
  Keys({VK_HOME, VK_DOWN, VK_DOWN, VK_DOWN}); // R4
  Keys({VK_DELETE});
  EXPECT_EQ(Describe(Root.get()), "1 R2[3 5] 6");
  EXPECT_EQ(At(), "5");
  Keys({VK_DELETE});
  EXPECT_EQ(At(), "3") << "no next block: the one before";
  Keys({VK_DELETE});
  EXPECT_EQ(At(), "_") << "the body became an empty place";
  Keys({VK_DELETE});
  EXPECT_EQ(Describe(Root.get()), "1 R2[] 6") << "an empty place is no block";
  EXPECT_EQ(Steps(), 3u);
}

TEST_F(KeyboardTest, ArrowsAndSignsStepTheNumberAndDigitsTypeTheNearestAllowedValue) {
  Keys({VK_RIGHT});
  Type(U"++");
  EXPECT_EQ(ValueOf(Root->Item(0)), 4);
  Keys({VK_LEFT});
  Type(U"\u2212");
  EXPECT_EQ(ValueOf(Root->Item(0)), 2);
  EXPECT_EQ(Steps(), 5u) << "every press one step";
  // The keys of +, - and digits are taken without acting: their characters act.
  Keys({VK_ADD, VK_OEM_MINUS, '7', 0x67 /* numpad 7 */});
  Keys({VK_OEM_PLUS}, ssShift);
  EXPECT_EQ(ValueOf(Root->Item(0)), 2);
  // With the editor's focus, Ctrl++ makes the blocks bigger (not the drawing).
  EXPECT_TRUE(Editor->KeyCommand(VK_ADD, ssCtrl));
  EXPECT_EQ(Editor->BlockScale(), 125);
  Editor->SetBlockScale(100);
  Actions.clear();
  // A turn is typed in degrees: 90 is 2; 100 the nearest, 90, too.
  Type(U"90");
  EXPECT_EQ(ValueOf(Root->Item(0)), 2);
  Keys({VK_HOME}); // another key ends the number
  Type(U"100");
  EXPECT_EQ(ValueOf(Root->Item(0)), 2);
  Keys({VK_DOWN});
  Type(U"200");
  EXPECT_EQ(ValueOf(Root->Item(1)), 100) << "a repeat keeps at most 100";
  Type(U"0");
  EXPECT_EQ(ValueOf(Root->Item(1)), 100) << "2000 is kept at 100";
  EXPECT_EQ(Steps(), 3u) << "the digits of one number are one step";
  EXPECT_FALSE(Editor->CharCommand(U'x'));
  Keys({VK_DOWN, VK_DOWN, VK_DOWN}); // the empty body: no number
  ASSERT_EQ(At(), "_");
  const size_t Before = Actions.size();
  Keys({VK_RIGHT, VK_DELETE});
  Type(U"5+");
  EXPECT_EQ(Actions.size(), Before);
}

TEST_F(KeyboardTest, EnterOpensThePopupWhereArrowsChooseEnterTakesAndEscCloses) {
  auto Popup = [this]() -> TParameterPopupWidget* {
    for (HWND H : WS().TopLevelWindows())
      if (auto* P = dynamic_cast<TParameterPopupWidget*>(TWinControl::FindControl(H)); P && P->Popping())
        return P;
    return nullptr;
  };
  int32_t Choice = -2;
  std::string Words;
  Backend->OnIdle = [&] {
    TParameterPopupWidget* P = Popup();
    if (!P || Choice != -2)
      return false;
    Choice = P->Choice();
    Words = P->Control(1)->Hint(); // the popup's values have words too
    Backend->Key(VK_RIGHT);
    Backend->Key(VK_RIGHT);
    Backend->Key(VK_RETURN);
    return true;
  };
  Keys({VK_RETURN});
  EXPECT_EQ(Choice, 0) << "the popup starts on the block's value (1 is the first of 1..7)";
  EXPECT_EQ(Words, "90");
  EXPECT_EQ(ValueOf(Root->Item(0)), 3);
  EXPECT_EQ(Popup(), nullptr);
  Choice = -2;
  Backend->OnIdle = [&] {
    if (!Popup() || Choice != -2)
      return false;
    Choice = 0;
    Backend->Key(VK_RIGHT);
    Backend->Key(VK_ESCAPE);
    return true;
  };
  Keys({VK_RETURN});
  Backend->OnIdle = nullptr;
  EXPECT_EQ(Choice, 0);
  EXPECT_EQ(ValueOf(Root->Item(0)), 3) << "Esc keeps the value";
  EXPECT_EQ(Popup(), nullptr);
}

} // namespace
} // namespace kreslio
