// The whole window by keyboard: the areas and their order, the focus after
// start and loading, building a program from the command panel, the drawing
// and the tool bar.

#include "AppFixture.h"

#include "editor/BlockWords.h"
#include "model/Commands.h"

namespace kreslio {
namespace {

constexpr uint16_t KeyF6 = VK_F1 + 5;

class KeyboardJourneyTest : public AppTest {
protected:
  void Keys(std::initializer_list<uint16_t> List, uint8_t Modifiers = 0) {
    for (uint16_t K : List) {
      Backend->Key(K, Modifiers);
      Pump();
    }
  }
  // The command panel's button index in its keyboard order.
  int32_t CommandIndex() {
    const auto List = Form->Areas().CommandButtons();
    const auto It = std::find(List.begin(), List.end(), Form->Areas().CommandButton());
    return It == List.end() ? -1 : static_cast<int32_t>(It - List.begin());
  }
  // The shown body as text: F forward, R repeat with its body, others by name.
  static std::string Shape(const TSyntax* Body) {
    std::string S;
    for (int32_t I = 0; I < Body->Count(); ++I) {
      const TSyntax* C = Body->Item(I);
      if (auto* R = dynamic_cast<const TRepeatCommand*>(C))
        S += "R[" + Shape(R->Body()) + "]";
      else if (dynamic_cast<const TFDCommand*>(C))
        S += "F";
      else if (dynamic_cast<const TRTCommand*>(C))
        S += "P";
      else
        S += "?";
    }
    return S;
  }
};

TEST_F(KeyboardJourneyTest, F6GoesRoundTheAreasAndEachKeepsItsPlace) {
  TMainForm& F = Start();
  EXPECT_EQ(F.Areas().Area(), faCommands);
  EXPECT_EQ(F.Areas().CommandButton(), F.CommandButton(0)) << "the first offered button";
  EXPECT_TRUE(F.CommandButton(0)->FocusMark());
  EXPECT_EQ(F.Areas().FocusWords(), "Dopredu 1");
  // The frame is drawn: two dark pixels, then a white one, inside the edge.
  WS().Flush();
  const TPoint Corner = F.CommandButton(0)->ClientToScreen({0, 16});
  EXPECT_EQ(Backend->PresentedPixel(Corner.X, Corner.Y), 0x00328Cu);
  EXPECT_EQ(Backend->PresentedPixel(Corner.X + 1, Corner.Y), 0x00328Cu);
  EXPECT_EQ(Backend->PresentedPixel(Corner.X + 2, Corner.Y), 0xFFFFFFu);
  Keys({VK_DOWN, VK_DOWN});
  EXPECT_EQ(CommandIndex(), 2);
  const TFocusArea Order[] = {faEditor, faDrawing, faToolBar, faCommands};
  for (TFocusArea A : Order) {
    Keys({KeyF6});
    EXPECT_EQ(F.Areas().Area(), A);
  }
  EXPECT_EQ(CommandIndex(), 2) << "coming back puts the focus where it was";
  EXPECT_TRUE(F.Areas().CommandButton()->FocusMark());
  Keys({KeyF6}, kmShift);
  EXPECT_EQ(F.Areas().Area(), faToolBar);
  EXPECT_TRUE(F.Areas().ToolButton()->FocusMark());
  EXPECT_FALSE(F.Areas().CommandButton()->FocusMark());
  Keys({KeyF6}, kmShift);
  EXPECT_EQ(F.Areas().Area(), faDrawing);
  EXPECT_TRUE(F.Image.FocusMark());
  EXPECT_EQ(F.Areas().FocusWords(), "Kresba");
  WS().Flush();
  const TPoint Edge = F.Image.ClientToScreen({1, 100});
  EXPECT_EQ(Backend->PresentedPixel(Edge.X, Edge.Y), 0x00328Cu) << "the drawing shows its focus too";
  EXPECT_NE(Backend->PresentedPixel(Corner.X, Corner.Y), 0x00328Cu) << "the panel's frame is gone";
  // A press of the mouse gives its area the keyboard.
  auto Click = [&](TPoint P) {
    Backend->MoveMouse(P);
    Backend->Press(P);
    Backend->Release(P);
    Pump();
  };
  Keys({KeyF6});
  ASSERT_EQ(F.Areas().Area(), faToolBar);
  Click(InDrawing());
  EXPECT_EQ(F.Areas().Area(), faDrawing);
  Click(F.SlowButton()->ClientToScreen({4, 4}));
  EXPECT_EQ(F.Areas().Area(), faToolBar);
  EXPECT_EQ(F.Areas().ToolButton(), F.SlowButton());
  F.ShowDirectMode(); // a click on a command button acts there, and picks nothing
  Click(F.CommandButton(1)->ClientToScreen({4, 4}));
  EXPECT_EQ(F.Areas().Area(), faCommands);
  EXPECT_EQ(F.Areas().CommandButton(), F.CommandButton(1));
  F.ShowFreeMode();
  Pump();
  Keys({KeyF6, KeyF6}, kmShift);
  ASSERT_EQ(F.Areas().Area(), faDrawing);
  // A hidden editor is skipped.
  Keys({VK_F1 + 3}); // F4
  ASSERT_FALSE(F.EditorPanel.Visible());
  Keys({KeyF6}, kmShift);
  EXPECT_EQ(F.Areas().Area(), faCommands);
}

TEST_F(KeyboardJourneyTest, TheCommandPanelBuildsASquareIntoARepeatAndEveryInsertIsOneUndoStep) {
  TMainForm& F = Start();
  // Repeat, then forward and right into its body.
  Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_EQ(Shape(F.EditorRoot()), "R[]");
  Keys({VK_HOME, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_SPACE, VK_DOWN, VK_RETURN});
  EXPECT_EQ(Shape(F.EditorRoot()), "R[FP]");
  EXPECT_EQ(F.Areas().Area(), faCommands) << "the focus stays in the panel";
  // The editor: the repeat's number typed, the cursor out of the body.
  Keys({KeyF6});
  ASSERT_EQ(F.Areas().Area(), faEditor);
  EXPECT_TRUE(F.Editor().CursorShown());
  EXPECT_EQ(BlockWords(F.Editor().Cursor()), "Vpravo 90");
  Keys({VK_HOME});
  Backend->Type("4");
  Pump();
  EXPECT_EQ(BlockWords(F.Editor().Cursor()), "Opakuj 4 krát");
  Keys({VK_END}); // the right turn, the last place
  Keys({VK_DOWN}, kmCtrl);
  EXPECT_EQ(Shape(F.EditorRoot()), "R[F]P") << "moved out of the body";
  RunFor(5000);
  EXPECT_GT(Items(), 0);
  // Undo by keys: the move, the typed number, then the inserts one by one.
  Keys({'Z'}, kmCtrl);
  EXPECT_EQ(Shape(F.EditorRoot()), "R[FP]");
  Keys({'Z'}, kmCtrl);
  Keys({'Z'}, kmCtrl);
  EXPECT_EQ(Shape(F.EditorRoot()), "R[F]");
}

TEST_F(KeyboardJourneyTest, DirectModeClicksAndTheFocusComesBackToThePanelAfterALoad) {
  TMainForm& F = Start();
  F.ShowDirectMode();
  Pump();
  Keys({KeyF6});
  EXPECT_NE(F.Areas().Area(), faEditor) << "direct mode has no editor";
  Keys({KeyF6}, kmShift);
  ASSERT_EQ(F.Areas().Area(), faCommands);
  const int32_t Before = Items();
  Keys({VK_RETURN});
  RunFor(2000);
  EXPECT_GT(Items(), Before) << "Enter does what a click does: the turtle goes forward";
  F.ShowFreeMode();
  Keys({KeyF6, KeyF6, VK_DOWN});
  ASSERT_EQ(F.Areas().Area(), faDrawing);
  Load("procedure 0\r\n  forward 1\r\n");
  ASSERT_EQ(F.EditorRoot()->Count(), 1);
  EXPECT_EQ(F.Areas().Area(), faCommands);
  EXPECT_EQ(F.Areas().CommandButton(), F.CommandButton(0));
}

TEST_F(KeyboardJourneyTest, TheDrawingPansAndZoomsAndTheToolBarPresses) {
  TMainForm& F = Start();
  Keys({KeyF6, KeyF6});
  ASSERT_EQ(F.Areas().Area(), faDrawing);
  const int32_t Scale = F.View().Scale();
  const int32_t X = F.View().OffsetX();
  Keys({VK_LEFT});
  EXPECT_NE(F.View().OffsetX(), X);
  Keys({VK_ADD, VK_OEM_PLUS});
  EXPECT_EQ(F.View().Scale(), Scale) << "the keys are taken, their characters zoom";
  Backend->Type("+");
  Pump();
  EXPECT_GT(F.View().Scale(), Scale);
  Backend->Type("--");
  Pump();
  EXPECT_LT(F.View().Scale(), Scale);
  // A block, then the tool bar's undo button takes it back.
  Keys({KeyF6, KeyF6, VK_RETURN});
  ASSERT_EQ(F.EditorRoot()->Count(), 1);
  Keys({KeyF6}, kmShift);
  ASSERT_EQ(F.Areas().Area(), faToolBar);
  const auto Tools = F.Areas().ToolButtons();
  const auto Undo = std::find(Tools.begin(), Tools.end(), F.UndoButton());
  ASSERT_NE(Undo, Tools.end());
  // Printing is reached by keys too, not only by Ctrl+P.
  EXPECT_NE(std::find(Tools.begin(), Tools.end(), F.PrintButton()), Tools.end());
  Keys({VK_HOME});
  for (auto It = Tools.begin(); It != Undo; ++It)
    Keys({VK_RIGHT});
  EXPECT_EQ(F.Areas().ToolButton(), F.UndoButton());
  Keys({VK_RETURN});
  EXPECT_EQ(F.EditorRoot()->Count(), 0);
}

} // namespace
} // namespace kreslio
