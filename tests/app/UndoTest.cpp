// Undo and redo in the main window: every kind of user change restores the
// written program exactly and comes back with redo, a held arrow is one step,
// loads start the history anew, the buttons follow it; the timed save of free
// creation on the virtual clock. The history's own rules on a small table.

#include <functional>

#include "AppFixture.h"
#include "editor/ConstPopupButton.h"
#include "editor/ParameterPopup.h"
#include "model/Commands.h"
#include "widgets/MouseDriver.h"

namespace fs = std::filesystem;

namespace kreslio {
namespace {

// Procedure 1 calls procedure 0; its blocks: call, left, forward, repeat.
const char* const TwoProcedures = "procedure 0\n"
                                  "  forward 2\n"
                                  "  right 90\n"
                                  "  forward 1\n"
                                  "#display: x=0, y=0, grid=32\n"
                                  "procedure 1\n"
                                  "  paint 0\n"
                                  "  left 45\n"
                                  "  forward 3\n"
                                  "  repeat 2 times\n"
                                  "    forward 1\n"
                                  "    dot 2\n"
                                  "#display: x=0, y=0, grid=32\n";

class UndoTest : public AppTest {
protected:
  // The program as its file would be written.
  std::string ProgramText() {
    Form->SaveProgram((Dir / "written.txt").string());
    return Read("written.txt");
  }
  // The shown procedure's block I.
  TSyntax* Block(int32_t I) { return Form->Current()->Body()->Item(I); }
  // A screen point at (DX, DY) inside a node of the editor.
  TPoint At(const TSyntax* Node, int32_t DX, int32_t DY) {
    return Form->Editor().ClientToScreen(
        {Node->Left() + DX, Node->Top() + DY - Form->Editor().VertBar().Position()});
  }
  TPoint Centre(const TSyntax* Node) { return At(Node, Node->Width() / 2, Node->Height() / 2); }
  TPoint Centre(const TControl* C) { return C->ClientToScreen({C->Width() / 2, C->Height() / 2}); }
  void Press(TPoint P) {
    Backend->MoveMouse(P);
    Pump();
    Backend->Press(P);
    Pump();
  }
  void Release(TPoint P) {
    Backend->Release(P);
    Pump();
  }
  void Click(TPoint P) {
    Press(P);
    Release(P);
  }
  void Drag(TPoint From, TPoint To) {
    Press(From);
    Backend->MoveMouse({From.X - 12, From.Y + 12});
    Pump();
    ASSERT_TRUE(DragDriver->Dragging());
    Backend->MoveMouse(To);
    Pump();
    Release(To);
  }
  // Opens the parameter popup of a command and chooses Value in it.
  void ChooseValue(const TParametricCommand* C, int32_t Value) {
    bool Chosen = false;
    Backend->OnIdle = [this, Value, &Chosen] {
      if (Chosen)
        return false;
      for (HWND H : WS().TopLevelWindows())
        if (auto* P = dynamic_cast<TParameterPopupWidget*>(TWinControl::FindControl(H)); P && P->Popping())
          for (int32_t I = 0; I < P->ControlCount(); ++I)
            if (auto* B = dynamic_cast<TConstPopupButton*>(P->Control(I)); B && B->Value() == Value) {
              Chosen = true;
              const TPoint At = Centre(B);
              Backend->MoveMouse(At);
              Backend->Press(At);
              Backend->Release(At);
              return true;
            }
      return false;
    };
    Click(Centre(C->Parameter()));
    Backend->OnIdle = nullptr;
    EXPECT_TRUE(Chosen);
  }
  static std::string ReadFile(const std::string& Name) {
    std::ifstream In(Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
  int32_t Shown() { return Form->Current() ? Form->Current()->Index() : -1; }
  // The drawing once every run has ended.
  int32_t DrawnItems() {
    RunFor(100);
    return Items();
  }
};

TEST_F(UndoTest, EveryKindOfChangeIsUndoneExactlyAndRedone) {
  struct TCase {
    const char* Name;
    std::function<void()> Edit;
    // Before the program is taken as it was: not a step.
    std::function<void()> Prepare = nullptr;
    bool ModifiedAfter = true;
  };
  const TCase Cases[] = {
      {"block inserted from the palette",
       [this] { Drag(Centre(Form->CommandButton(3)), At(Block(1), 40, 4)); }},
      {"block moved", [this] { Drag(At(Block(1), 8, 8), At(Block(0), 40, 4)); }},
      {"block moved into a repeat",
       [this] {
         const TSyntax* Inner = static_cast<TRepeatCommand*>(Block(3))->Body()->Item(1);
         Drag(At(Block(1), 8, 8), At(Inner, 40, 4));
       }},
      {"block dragged out", [this] { Drag(At(Block(2), 8, 8), InDrawing()); }},
      {"parameter chosen in the popup",
       [this] { ChooseValue(static_cast<TParametricCommand*>(Block(2)), 5); }},
      {"parameter stepped with an arrow", [this] { Click(Centre(Block(1)->Item(0))); }},
      {"forward setting flipped", [this] { Click(Centre(static_cast<TFDCommand*>(Block(2))->Setting())); }},
      {"procedure added", [this] { Click(Centre(Form->AddButton())); }},
      {"procedure removed with its calls", [this] { Form->RemoveProcedure(Form->Procedure(0)); }},
      {"procedure removed while another is shown", [this] { Form->RemoveProcedure(Form->Procedure(1)); },
       [this] { Form->SelectProcedure(Form->Procedure(0)); }},
      // Not what the file holds, though nothing to lose (the question
      // leaves one empty procedure alone).
      {"new program", [this] { Click(Centre(Form->NewButton())); }},
  };
  Start();
  struct TKeys {
    uint8_t Redo;
    uint16_t RedoKey;
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Load(TwoProcedures);
    if (C.Prepare)
      C.Prepare();
    const std::string Before = ProgramText();
    const int32_t ShownBefore = Shown();
    const int32_t ItemsBefore = DrawnItems();
    C.Edit();
    ASSERT_FALSE(DragDriver->Dragging());
    const std::string After = ProgramText();
    const int32_t ShownAfter = Shown();
    ASSERT_NE(After, Before) << "the edit changed nothing";
    EXPECT_EQ(Form->History().StepCount(), 1u);
    EXPECT_EQ(Form->Modified(), C.ModifiedAfter);

    // Undo with Ctrl+Z, redo with Ctrl+Y and with Ctrl+Shift+Z.
    for (const TKeys K : {TKeys{kmCtrl, 'Y'}, TKeys{kmCtrl | kmShift, 'Z'}}) {
      Backend->Key('Z', kmCtrl);
      Pump();
      EXPECT_EQ(ProgramText(), Before);
      EXPECT_EQ(Shown(), ShownBefore);
      EXPECT_EQ(DrawnItems(), ItemsBefore) << "the shown procedure runs again";
      EXPECT_FALSE(Form->Modified() && !C.Prepare) << "as loaded";
      ASSERT_NE(Form->Current(), nullptr);
      EXPECT_EQ(Form->Editor().Root(), Form->Current()->Body());
      Backend->Key(K.RedoKey, K.Redo);
      Pump();
      EXPECT_EQ(ProgramText(), After);
      EXPECT_EQ(Shown(), ShownAfter);
      EXPECT_TRUE(Form->Modified());
    }
    // Every call button still names its procedure, and the calls run.
    for (int32_t I = 0; I < Form->ProcedureCount(); ++I) {
      auto* Call = dynamic_cast<TCall*>(Form->CallButton(I)->Prototype());
      ASSERT_NE(Call, nullptr);
      EXPECT_EQ(Call->Subroutine(), Form->Procedure(I));
    }
  }
}

TEST_F(UndoTest, ManyStepsUndoAndRedoInOrderAndUnchangedProceduresAreShared) {
  TMainForm& F = Start();
  Load(TwoProcedures);
  std::vector<std::string> Texts{ProgramText()};
  const TProcedureText Other = F.History().Current().Procedures[0];
  for (int32_t I = 0; I < 6; ++I) {
    Click(Centre(Block(1)->Item(I % 3 == 2 ? 1 : 0)));
    Texts.push_back(ProgramText());
  }
  EXPECT_EQ(F.History().StepCount(), 6u);
  EXPECT_EQ(F.History().Current().Procedures[0], Other) << "the untouched procedure's text is stored once";
  for (size_t I = Texts.size() - 1; I > 0; --I) {
    ASSERT_TRUE(F.Undo());
    EXPECT_EQ(ProgramText(), Texts[I - 1]) << "undo " << I;
  }
  EXPECT_FALSE(F.Undo());
  ASSERT_TRUE(F.Redo());
  ASSERT_TRUE(F.Redo());
  EXPECT_EQ(ProgramText(), Texts[2]);
  // A new change drops what could have been redone.
  Click(Centre(static_cast<TFDCommand*>(Block(2))->Setting()));
  EXPECT_FALSE(F.History().CanRedo());
  EXPECT_FALSE(F.Redo());
  ASSERT_TRUE(F.Undo());
  EXPECT_EQ(ProgramText(), Texts[2]);
}

TEST_F(UndoTest, AHeldArrowIsOneStepAndTwoClicksAreTwo) {
  TMainForm& F = Start();
  Load(TwoProcedures);
  const std::string Before = ProgramText();
  const TPoint Up = Centre(Block(1)->Item(0));
  Press(Up);
  RunFor(400);
  Release(Up);
  const std::string Held = ProgramText();
  const int32_t Turn =
      static_cast<TConstParameter*>(static_cast<TParametricCommand*>(Block(1))->Parameter())->Value();
  EXPECT_EQ(Turn, 6) << "the arrow stepped five times";
  EXPECT_EQ(F.History().StepCount(), 1u);
  Click(Up);
  Click(Up);
  EXPECT_EQ(F.History().StepCount(), 3u);
  ASSERT_TRUE(F.Undo());
  ASSERT_TRUE(F.Undo());
  EXPECT_EQ(ProgramText(), Held);
  ASSERT_TRUE(F.Undo());
  EXPECT_EQ(ProgramText(), Before);
  EXPECT_FALSE(F.History().CanUndo());
}

TEST_F(UndoTest, LoadingAProgramOrAnActivityClearsTheHistory) {
  fs::create_directories(Dir / "Aktivity");
  Write("Aktivity/1 a.txt", "TASK = Prva\nMODE = SIMPLE\n");
  const std::vector<std::pair<const char*, std::function<void(TMainForm&)>>> Loads = {
      {"program", [this](TMainForm&) { Load(TwoProcedures); }},
      {"activity", [](TMainForm& F) { F.LoadActivity("1 a.txt"); }},
      {"free creation", [](TMainForm& F) { F.EnterFreeMode(); }},
  };
  TMainForm& F = Start();
  for (const auto& [Name, Reload] : Loads) {
    SCOPED_TRACE(Name);
    if (F.Mode() != mdFree)
      F.EnterFreeMode();
    Load(TwoProcedures);
    Click(Centre(Block(1)->Item(0)));
    Click(Centre(F.AddButton()));
    ASSERT_TRUE(F.Undo());
    ASSERT_TRUE(F.History().CanUndo() && F.History().CanRedo());
    Reload(F);
    EXPECT_FALSE(F.History().CanUndo());
    EXPECT_FALSE(F.History().CanRedo());
    EXPECT_FALSE(F.UndoButton()->Enabled());
    EXPECT_FALSE(F.RedoButton()->Enabled());
  }
  // In an activity edits are undone too.
  F.LoadActivity("1 a.txt");
  Drag(Centre(F.CommandButton(0)), F.Editor().ClientToScreen({40, 10}));
  ASSERT_EQ(F.Current()->Body()->Count(), 1);
  ASSERT_TRUE(F.Undo());
  EXPECT_EQ(F.Current()->Body()->Count(), 0);
}

// "Znovu", previous and next ask nothing; "Znovu" starts from the activity
// file and next shows another activity, and an undo brings the work back, in
// its own activity.
TEST_F(UndoTest, AgainPreviousAndNextAreStepsThatAnUndoTakesBack) {
  fs::create_directories(Dir / "Aktivity");
  Write("Aktivity/1 a.txt", "TASK = Prva\nMODE = SIMPLE\n");
  Write("Aktivity/2 b.txt", "TASK = Druha\nMODE = SIMPLE\n");
  TMainForm& F = Start();
  ASSERT_EQ(F.ActivityName(), "1 a.txt");
  const auto Work = [&] {
    Drag(Centre(F.CommandButton(0)), F.Editor().ClientToScreen({40, 10}));
    ASSERT_EQ(F.Current()->Body()->Count(), 1);
  };
  struct TCase {
    const char* Name;
    std::function<void()> Step;
    const char* ActivityAfter;
  };
  const TCase Cases[] = {
      {"Znovu", [&] { F.NewButtonClick(); }, "1 a.txt"},
      {"next", [&] { F.NextButtonClick(); }, "2 b.txt"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Work();
    EXPECT_TRUE(F.Modified());
    C.Step();
    EXPECT_EQ(F.ActivityName(), C.ActivityAfter);
    EXPECT_EQ(F.Current()->Body()->Count(), 0) << "the activity starts afresh";
    EXPECT_FALSE(F.Modified()) << "nothing done in it yet";
    ASSERT_TRUE(F.UndoButton()->Enabled());
    ASSERT_TRUE(F.Undo());
    EXPECT_EQ(F.ActivityName(), "1 a.txt");
    EXPECT_EQ(F.NoLabel.Caption(), "1/2");
    EXPECT_EQ(F.ActivityLabel.Caption(), "Prva");
    ASSERT_EQ(F.Current()->Body()->Count(), 1) << "the work is back";
    EXPECT_TRUE(F.Modified()) << "the switch to free creation asks again";
    ASSERT_TRUE(F.Redo());
    EXPECT_EQ(F.ActivityName(), C.ActivityAfter);
    EXPECT_EQ(F.Current()->Body()->Count(), 0);
    ASSERT_TRUE(F.Undo());
    ASSERT_TRUE(F.Undo()); // the block dragged in
    EXPECT_EQ(F.Current()->Body()->Count(), 0);
  }
  // Previous, from the second activity's work.
  F.NextButtonClick();
  Work();
  F.PrevButtonClick();
  EXPECT_EQ(F.ActivityName(), "1 a.txt");
  ASSERT_TRUE(F.Undo());
  EXPECT_EQ(F.ActivityName(), "2 b.txt");
  EXPECT_EQ(F.Current()->Body()->Count(), 1);
  EXPECT_TRUE(F.PrevButton()->Enabled());
  EXPECT_FALSE(F.NextButton()->Enabled());
}

// A zoom is no step; undoing a step brings back the views it was made with.
TEST_F(UndoTest, UndoRestoresTheViewsTheStepWasMadeWith) {
  TMainForm& F = Start();
  Load("procedure 0\n  forward 1\n  left 45\n#display: x=0, y=0, grid=64\n");
  F.View().ZoomIn(false);
  const int32_t Zoomed = F.View().Scale();
  ASSERT_NE(Zoomed, 64);
  const std::string Before = ProgramText();
  EXPECT_EQ(F.History().StepCount(), 0u);
  Click(Centre(F.NewButton()));
  ASSERT_EQ(F.View().Scale(), NewProcedureScale);
  ASSERT_TRUE(F.Undo());
  EXPECT_EQ(ProgramText(), Before);
  EXPECT_EQ(F.View().Scale(), Zoomed);

  F.View().ZoomIn(false);
  const std::string Again = ProgramText();
  Click(Centre(Block(1)->Item(0)));
  ASSERT_TRUE(F.Undo());
  EXPECT_EQ(ProgramText(), Again);
}

TEST_F(UndoTest, TheButtonsFollowTheHistoryAndUndoAndRedo) {
  TMainForm& F = Start();
  Load(TwoProcedures);
  const std::string Before = ProgramText();
  EXPECT_FALSE(F.UndoButton()->Enabled());
  EXPECT_FALSE(F.RedoButton()->Enabled());
  Click(Centre(Block(1)->Item(0)));
  const std::string After = ProgramText();
  EXPECT_TRUE(F.UndoButton()->Enabled());
  EXPECT_FALSE(F.RedoButton()->Enabled());
  Click(Centre(F.UndoButton()));
  EXPECT_EQ(ProgramText(), Before);
  EXPECT_FALSE(F.UndoButton()->Enabled());
  EXPECT_TRUE(F.RedoButton()->Enabled());
  Click(Centre(F.RedoButton()));
  EXPECT_EQ(ProgramText(), After);
  EXPECT_TRUE(F.UndoButton()->Enabled());
  EXPECT_FALSE(F.RedoButton()->Enabled());
}

TEST_F(UndoTest, NoUndoDuringABlockDragOrWithAPopupOpen) {
  TMainForm& F = Start();
  Load(TwoProcedures);
  Click(Centre(Block(1)->Item(0)));
  const std::string Edited = ProgramText();
  const TPoint From = At(Block(2), 8, 8);
  Press(From);
  Backend->MoveMouse({From.X - 12, From.Y + 12});
  Pump();
  ASSERT_TRUE(DragDriver->Dragging());
  EXPECT_FALSE(F.Undo());
  EXPECT_TRUE(DragDriver->Dragging());
  F.CancelInteraction();
  Release(From);
  EXPECT_EQ(ProgramText(), Edited);

  // Ctrl+Z while the value popup is open leaves the program; Esc closes it.
  bool Opened = false;
  Backend->OnIdle = [&] {
    if (Opened || MouseDriver->PopupCount() == 0)
      return false;
    Opened = true;
    Backend->Key('Z', kmCtrl);
    EXPECT_FALSE(F.Undo());
    Backend->Key(VK_ESCAPE);
    return true;
  };
  Click(Centre(static_cast<TParametricCommand*>(Block(2))->Parameter()));
  Backend->OnIdle = nullptr;
  EXPECT_TRUE(Opened);
  EXPECT_EQ(ProgramText(), Edited);
  EXPECT_TRUE(F.Undo());
}

TEST_F(UndoTest, TheSavedStateIsTheUnmodifiedOne) {
  TMainForm& F = Start();
  fs::create_directories(Dir / "Programy");
  Load(TwoProcedures);
  const TPoint Up = Centre(Block(1)->Item(0));
  Click(Up);
  bool Answered = false;
  Backend->OnIdle = [&] {
    if (Answered)
      return false;
    Answered = true;
    F.SaveDialog.SetFileNameText("saved.txt");
    Backend->Key(VK_RETURN);
    return true;
  };
  ASSERT_EQ(F.SaveProgramAs(), TMainForm::srSaved);
  Backend->OnIdle = nullptr;
  EXPECT_FALSE(F.Modified());
  Click(Up);
  EXPECT_TRUE(F.Modified());
  ASSERT_TRUE(F.Undo());
  EXPECT_FALSE(F.Modified()) << "back at the saved program";
  ASSERT_TRUE(F.Undo());
  EXPECT_TRUE(F.Modified()) << "the loaded program is not in the saved file";
  ASSERT_TRUE(F.Redo());
  EXPECT_FALSE(F.Modified());
}

// The timer is armed by the first unsaved change and not pushed back by
// later ones, so every change is on disk at most the delay after it was made.
TEST_F(UndoTest, FreeCreationIsWrittenAtMostThirtySecondsAfterAChange) {
  TMainForm& F = Start();
  const std::string Program = F.AutoProgramName();
  Load(TwoProcedures);
  EXPECT_FALSE(fs::exists(Program));
  Click(Centre(Block(1)->Item(0)));
  RunFor(10000);
  Click(Centre(Block(1)->Item(0)));
  RunFor(TMainForm::AutoSaveDelay - 10000 - 10);
  EXPECT_FALSE(fs::exists(Program)) << "written before the delay";
  RunFor(20);
  ASSERT_TRUE(fs::exists(Program));
  EXPECT_EQ(ReadFile(Program), ProgramText()) << "both changes are written";
  EXPECT_FALSE(F.AutoSaveTimer().Enabled());
  // Nothing changed: nothing is written again. An undo is a change.
  fs::remove(Program);
  RunFor(2 * TMainForm::AutoSaveDelay);
  EXPECT_FALSE(fs::exists(Program));
  ASSERT_TRUE(F.Undo());
  RunFor(TMainForm::AutoSaveDelay + 10);
  EXPECT_EQ(ReadFile(Program), ProgramText());
}

TEST_F(UndoTest, AnActivityIsNeverWrittenToTheFreeCreationFile) {
  fs::create_directories(Dir / "Aktivity");
  Write("Aktivity/1 a.txt", "TASK = Prva\nMODE = SIMPLE\n");
  TMainForm& F = Start();
  F.LoadActivity("1 a.txt");
  ASSERT_EQ(F.Mode(), mdSimple);
  Drag(Centre(F.CommandButton(0)), F.Editor().ClientToScreen({40, 10}));
  ASSERT_EQ(F.Current()->Body()->Count(), 1);
  EXPECT_FALSE(F.AutoSaveTimer().Enabled());
  RunFor(2 * TMainForm::AutoSaveDelay);
  EXPECT_FALSE(fs::exists(F.AutoProgramName()));
}

// The history on its own: the limit, continued actions, the redo tail and
// the clean mark.
TProgramState State(const std::string& Text, int32_t Shown = 0) {
  return {{std::make_shared<const std::string>(Text)}, Shown, {}};
}
std::string TextOf(const TProgramState* S) { return S ? *S->Procedures.at(0) : "none"; }

TEST(UndoHistoryTest, KeepsTheLastStepsUpToItsLimit) {
  TUndoHistory H;
  H.Reset(State("0"));
  for (int32_t I = 1; I <= 600; ++I)
    H.Record(State(std::to_string(I)), 0);
  EXPECT_EQ(H.StepCount(), TUndoHistory::DefaultLimit);
  int32_t Shown = -1;
  std::string Last;
  int32_t Undone = 0;
  while (const TProgramState* S = H.Undo(Shown)) {
    Last = TextOf(S);
    ++Undone;
  }
  EXPECT_EQ(Undone, 500);
  EXPECT_EQ(Last, "100");
  EXPECT_FALSE(H.Clean()) << "the loaded state was dropped";
}

TEST(UndoHistoryTest, ActionsCleanMarkAndShownProcedures) {
  TUndoHistory H;
  H.Reset(State("a", 0));
  EXPECT_TRUE(H.Clean());
  H.Record(State("b", 1), 0, 7);
  H.Record(State("c", 1), 0, 7); // the same action goes on
  H.Record(State("d", 2), 1, 8);
  EXPECT_EQ(H.StepCount(), 2u);
  int32_t Shown = -1;
  EXPECT_EQ(TextOf(H.Undo(Shown)), "c");
  EXPECT_EQ(Shown, 1) << "shown as before the step";
  // After an undo the same action number starts a new step.
  H.Record(State("e", 1), 1, 7);
  EXPECT_EQ(H.StepCount(), 2u);
  EXPECT_FALSE(H.CanRedo());
  EXPECT_EQ(TextOf(H.Undo(Shown)), "c");
  H.MarkClean();
  EXPECT_EQ(TextOf(H.Undo(Shown)), "a");
  EXPECT_EQ(Shown, 0);
  EXPECT_FALSE(H.Clean());
  EXPECT_EQ(TextOf(H.Redo(Shown)), "c");
  EXPECT_EQ(Shown, 1) << "shown as after the step";
  EXPECT_TRUE(H.Clean());
  // Dropping the redo tail keeps a clean mark before it; continuing the
  // clean step makes it unclean.
  H.Record(State("f", 1), 1, 9);
  H.Record(State("g", 1), 1, 9);
  EXPECT_FALSE(H.Clean());
  EXPECT_EQ(TextOf(H.Undo(Shown)), "c");
  EXPECT_TRUE(H.Clean());
}

} // namespace
} // namespace kreslio

namespace kreslio {
namespace {

// In slow motion an undo starts the run anew on the restored blocks: the lit
// block is one of them, never one of the blocks it replaced.
TEST_F(UndoTest, SlowMotionRunsTheRestoredBlocksAfterAnUndo) {
  TMainForm& F = Start();
  F.SlowButton()->Click();
  Load(TwoProcedures);
  RunFor(3 * SlowStepInterval);
  Click(Centre(Block(1)->Item(0)));
  RunFor(2 * SlowStepInterval);
  ASSERT_NE(F.Editor().Lit(), nullptr);
  ASSERT_TRUE(F.Undo());
  EXPECT_TRUE(F.Runner().Running());
  for (int32_t I = 0; I < 3; ++I) {
    const TSyntax* Lit = F.Editor().Lit();
    EXPECT_TRUE(Lit == nullptr || FindNode(F.Current()->Body(), Lit)) << "step " << I;
    RunFor(SlowStepInterval);
  }
}

} // namespace
} // namespace kreslio
