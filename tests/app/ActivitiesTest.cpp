/*
 * Tests of how the main form handles activities: moving between them, starting from the settings,
 * asking before a switch loses work, the save and open dialogs, file keys, backgrounds and reader
 * problems. Each test writes its activity files and settings under Dir before Start builds the
 * form, and Stop ends it and writes the settings. Modal boxes and dialogs are answered by steps
 * queued with Steps or AnswerAll; the backend's idle hook runs them one per wait. A step list must
 * be set before the call that opens the modal, and Asked counts the boxes the steps answered.
 */
#include <functional>

#include "AppFixture.h"
#include "engine/Turtle.h"
#include "formats/Settings.h"
#include "raster/Pixels.h"
#include "util/Translate.h"

namespace fs = std::filesystem;

namespace kreslio {
namespace {

// Fixture that makes the Aktivity and Programy folders and drives modal dialogs through
// Backend->OnIdle.
class ActivitiesTest : public AppTest {
protected:
  // The base SetUp runs first, and both folders exist before any Start, so each test only writes
  // the files it needs.
  void SetUp() override {
    AppTest::SetUp();
    fs::create_directories(Dir / "Aktivity");
    fs::create_directories(Dir / "Programy");
  }
  // Name is the file name inside Aktivity, extension included, e.g. "1 a.txt".
  void Activity(const std::string& Name, const std::string& Text) { Write("Aktivity/" + Name, Text); }
  // Three activities listed in natural order: 1, 2, 10.
  void Series() {
    // 1 a.txt has no MODE key, and the tests expect mdProcedural for it, while 2 b.txt gives
    // mdSimple and 10 c.txt gives mdDirect.
    Activity("10 c.txt", "TASK = Tretia\nMODE = DIRECT\n");
    Activity("2 b.txt", "TASK = Druha\nMODE = SIMPLE\n");
    Activity("1 a.txt", "TASK = Prva\n");
  }
  // Written in binary so the \r\n of the test texts reach the file unchanged; the temporary stream
  // closes and flushes at the end of the statement.
  void Settings(const std::string& Text) { std::ofstream(SettingsFileName(), std::ios::binary) << Text; }
  // Runs each step when the modal loop next waits: answers boxes, fills dialogs.
  void Steps(std::vector<std::function<void()>> S) {
    // The list and the index live in shared_ptrs because the lambda is copied into OnIdle and
    // outlives this call, and the index must advance across idle calls.
    auto Shared = std::make_shared<std::vector<std::function<void()>>>(std::move(S));
    auto Next = std::make_shared<size_t>(0);
    // Returns true after running a step and false once the list is used up. With two steps, the
    // first idle runs step 0, the second step 1, and the third returns false.
    Backend->OnIdle = [Shared, Next] {
      if (*Next >= Shared->size())
        return false;
      (*Shared)[(*Next)++]();
      return true;
    };
  }
  // Answers every message box by counting it and pressing Key.
  void AnswerAll(std::vector<uint16_t> Keys) {
    std::vector<std::function<void()>> S;
    for (uint16_t K : Keys)
      S.push_back([this, K] {
        ++Asked;
        Backend->Key(K);
      });
    Steps(std::move(S));
  }
  // Only meaningful inside a step, while the save dialog waits; Enter confirms the name.
  void ChooseInSaveDialog(const std::string& Name) {
    Form->SaveDialog.SetFileNameText(Name);
    Backend->Key(VK_RETURN);
  }
  // Gives the shown procedure one command, as the editor would.
  void Touch() {
    // Loading replaces the program with one procedure holding one block, and SetModified makes the
    // switch logic see a change.
    Load("procedure 0\n  forward 1\n");
    Form->SetModified(true);
  }
  int32_t Asked = 0;
};

// The task label shows the task of the interface language, else TASK.
TEST_F(ActivitiesTest, TaskInTheInterfaceLanguage) {
  Activity("1 a.txt", "TASK = Prva\n");
  // Keys are matched by language, not by their place in the file: TASK EN after TASK still gives
  // "Second" in English.
  Activity("2 b.txt", "TASK HU = Masodik\nTASK = Druha\nTASK EN = Second\n");
  Activity("3 c.txt", "TASK = Tretia\nTASK EN = Third\n");
  TMainForm& F = Start();
  const std::string Before = CurrentLanguage();
  ASSERT_TRUE(SetLanguage("hu"));
  F.NextButtonClick();
  EXPECT_EQ(F.ActivityLabel.Caption(), "Masodik");
  F.NextButtonClick();
  EXPECT_EQ(F.ActivityLabel.Caption(), "Tretia"); // no Hungarian task
  ASSERT_TRUE(SetLanguage("en"));
  F.PrevButtonClick();
  EXPECT_EQ(F.ActivityLabel.Caption(), "Second");
  ASSERT_TRUE(SetLanguage("sk"));
  // The language in force when the label is filled decides: New reloads 2 b.txt, now shown by its
  // plain TASK.
  F.NewButtonClick(); // the same activity again, now in Slovak
  EXPECT_EQ(F.ActivityLabel.Caption(), "Druha");
  SetLanguage(Before);
}

// Prev at index 0 and Next at index 2 leave the index unchanged, and the enabled buttons mark the
// ends.
TEST_F(ActivitiesTest, NavigationControlsAtTheEndsAndWithOneActivity) {
  Series();
  TMainForm& F = Start();
  EXPECT_EQ(F.Mode(), mdProcedural);
  EXPECT_EQ(F.ActivityName(), "1 a.txt");
  EXPECT_EQ(F.NoLabel.Caption(), "1/3");
  EXPECT_EQ(F.ActivityLabel.Caption(), "Prva");
  EXPECT_FALSE(F.PrevButton()->Enabled());
  EXPECT_TRUE(F.NextButton()->Enabled());
  F.PrevButtonClick(); // nothing before the first
  EXPECT_EQ(F.ActivityIndex(), 0);
  F.NextButtonClick();
  EXPECT_EQ(F.ActivityName(), "2 b.txt");
  EXPECT_EQ(F.Mode(), mdSimple);
  EXPECT_EQ(F.NoLabel.Caption(), "2/3");
  EXPECT_TRUE(F.PrevButton()->Enabled());
  F.NextButtonClick();
  EXPECT_EQ(F.ActivityName(), "10 c.txt");
  EXPECT_EQ(F.Mode(), mdDirect);
  EXPECT_FALSE(F.NextButton()->Enabled());
  F.NextButtonClick();
  EXPECT_EQ(F.ActivityIndex(), 2);
  F.PrevButtonClick();
  EXPECT_EQ(F.NoLabel.Caption(), "2/3");
  Stop();

  // Stop wrote settings naming 2 b.txt; removing them makes the restart begin at the only activity
  // left.
  fs::remove(Dir / "Aktivity" / "2 b.txt");
  fs::remove(Dir / "Aktivity" / "10 c.txt");
  fs::remove(SettingsFileName());
  TMainForm& One = Start();
  EXPECT_EQ(One.NoLabel.Caption(), "1/1");
  EXPECT_FALSE(One.PrevButton()->Enabled());
  EXPECT_FALSE(One.NextButton()->Enabled());
  EXPECT_TRUE(One.FreeButton()->Enabled());
}

// With an empty Aktivity folder the form starts free, and the mode button has nothing to switch
// to.
TEST_F(ActivitiesTest, NoActivityMeansFreeCreationOnly) {
  TMainForm& F = Start();
  EXPECT_EQ(F.Mode(), mdFree);
  EXPECT_EQ(F.ActivityCount(), 0);
  EXPECT_FALSE(F.ActivitiesButton()->Enabled());
  F.ModeButtonClick();
  EXPECT_EQ(F.Mode(), mdFree);
}

TEST_F(ActivitiesTest, SettingsChooseTheStartModeAndActivity) {
  struct TCase {
    const char* Text; // null: no settings file
    TMode Mode;
    const char* Name;
  };
  // Keys ignore case and the spaces around =, a line that is no key is skipped and the activity's
  // MODE applies, the later of two mode lines wins, and a missing name falls back to the one
  // before it, or to the first when none is before.
  const TCase Cases[] = {
      {nullptr, mdProcedural, "1 a.txt"},
      {"free mode\r\n", mdFree, "1 a.txt"},
      {"activity mode\r\ncurrent activity=2 b.txt\r\n", mdSimple, "2 b.txt"},
      {"ACTIVITY Mode\r\nCurrent Activity  =  2 b.txt  \r\n", mdSimple, "2 b.txt"},
      {"nonsense here\r\ncurrent activity=10 c.txt\r\n", mdDirect, "10 c.txt"},
      {"activity mode\r\nfree mode\r\ncurrent activity=2 b.txt\r\n", mdFree, "2 b.txt"},
      // No longer there: the one before it in natural order.
      {"current activity=3 gone.txt\r\n", mdSimple, "2 b.txt"},
      {"current activity=0 first.txt\r\n", mdProcedural, "1 a.txt"},
  };
  Series();
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text ? C.Text : "(none)");
    // Stop in the previous case writes settings, so each case removes them to stay independent.
    fs::remove(SettingsFileName());
    if (C.Text)
      Settings(C.Text);
    TMainForm& F = Start();
    EXPECT_EQ(F.Mode(), C.Mode);
    EXPECT_EQ(F.ActivityName(), C.Name);
    Stop();
  }
}

// Stop records the mode and the current activity; reloading them restores both, and a switch in an
// unchanged activity asks nothing.
TEST_F(ActivitiesTest, SettingsWrittenAtExitRestoreModeAndActivity) {
  Series();
  TMainForm& F = Start();
  F.NextButtonClick();
  Stop();
  // Read takes a path under Dir, so only the settings file name is passed.
  EXPECT_EQ(Read(fs::path(SettingsFileName()).filename().string()),
            "activity mode\r\ncurrent activity=2 b.txt\r\n");
  TMainForm& G = Start();
  EXPECT_EQ(G.ActivityName(), "2 b.txt");
  G.ModeButtonClick(); // nothing changed: no question
  EXPECT_EQ(G.Mode(), mdFree);
  Stop();
  EXPECT_EQ(Read(fs::path(SettingsFileName()).filename().string()),
            "free mode\r\ncurrent activity=2 b.txt\r\n");
  TMainForm& H = Start();
  EXPECT_EQ(H.Mode(), mdFree);
  H.ModeButtonClick();
  EXPECT_EQ(H.ActivityName(), "2 b.txt"); // resumes where the user left
  EXPECT_EQ(H.Mode(), mdSimple);
}

// Keys are applied as they are read, so their order matters; the background 1 a.bmp is 8 by 6
// pixels.
TEST_F(ActivitiesTest, LoadingAppliesTheKeysInFileOrder) {
  TPixels Picture(8, 6);
  Picture.SaveToFile((Dir / "Aktivity" / "1 a.bmp").string());
  Activity("1 a.txt", "TASK = Nakresli\nMODE = DIRECT + DOT\nX0 = 99\nBACKGROUND = *\nY0 = 100\nGRID = 500\n"
                      "DIRECTION = 135\nPEN WIDTH = 7\n");
  Activity("2 b.txt", "MODE = SIMPLE - FILL - WAIT - PEN WIDTH\nGRID = 0\n");
  Activity("3 c.txt", "MODE = PROCEDURAL\nprocedure 0\n  forward 1\n#display: x=0, y=0, grid=64\n"
                      "procedure 1\n#display: x=0, y=0, grid=64\n");
  TMainForm& F = Start();
  // One character per command button in button order, '1' when visible, so the string has
  // CommandButtonCount digits.
  auto Offered = [&F] {
    std::string S;
    for (int32_t I = 0; I < CommandButtonCount; ++I)
      S += F.CommandButton(I)->Visible() ? '1' : '0';
    return S;
  };
  EXPECT_EQ(F.Mode(), mdDirect);
  EXPECT_EQ(Offered(), "1111000000");
  EXPECT_EQ(F.ActivityLabel.Caption(), "Nakresli");
  ASSERT_NE(F.View().Background(), nullptr);
  EXPECT_EQ(F.View().Scale(), 128);
  // X0 before the background is overridden by its width; Y0 after it counts.
  EXPECT_EQ(F.View().OffsetX(), 8 - 4);
  // Y0 = 100 comes after the background, so it counts: 100 minus half its height 6 gives 97,
  // limited to half the image height.
  EXPECT_EQ(F.View().OffsetY(), std::min(100 - 3, F.Image.Height() / 2));
  EXPECT_EQ(F.Runner().Turtle().State().Direction, 3);
  EXPECT_EQ(F.Runner().Turtle().State().PenWidth, 7);
  EXPECT_EQ(F.ProcedureCount(), 0);

  // 2 b.txt removes FILL, WAIT and PEN WIDTH from the simple set; the task, background and scale
  // of 1 a.txt must not carry over.
  F.NextButtonClick();
  EXPECT_EQ(F.Mode(), mdSimple);
  EXPECT_EQ(Offered(), "1111011010");
  EXPECT_EQ(F.ActivityLabel.Caption(), ""); // no task of the previous activity
  EXPECT_EQ(F.View().Background(), nullptr);
  EXPECT_EQ(F.View().Scale(), 1);
  ASSERT_EQ(F.ProcedureCount(), 1); // the child's empty procedure
  EXPECT_EQ(F.Procedure(0)->Body()->Count(), 0);

  // Procedural mode shows all ten buttons, and loading the activity's program leaves it
  // unmodified.
  F.NextButtonClick();
  EXPECT_EQ(F.Mode(), mdProcedural);
  EXPECT_EQ(Offered(), "1111111111");
  ASSERT_EQ(F.ProcedureCount(), 2);
  EXPECT_TRUE(F.CallButton(0)->Visible());
  EXPECT_FALSE(F.Modified());
}

TEST_F(ActivitiesTest, AMissingActivityFileSwitchesToFreeCreation) {
  Series();
  TMainForm& F = Start();
  // Removed after Start listed it, so Next finds the file gone.
  fs::remove(Dir / "Aktivity" / "2 b.txt");
  F.NextButtonClick();
  EXPECT_EQ(F.Mode(), mdFree);
  EXPECT_EQ(F.ProcedureCount(), 1);
}

TEST_F(ActivitiesTest, FreeCreationAsksOnlyAfterAChangeAndCancelKeepsEverything) {
  Series();
  Settings("free mode\r\n");
  TMainForm& F = Start();
  // The flag alone, with only an empty procedure, raises no question.
  F.SetModified(true); // one empty procedure: nothing to lose
  AnswerAll({VK_ESCAPE});
  F.NewButtonClick();
  EXPECT_EQ(Asked, 0);
  Touch();
  // After Touch the switch asks; Esc cancels it and keeps the block and the flag.
  AnswerAll({VK_ESCAPE});
  F.ModeButtonClick();
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(F.Mode(), mdFree);
  ASSERT_EQ(F.ProcedureCount(), 1);
  EXPECT_EQ(F.Procedure(0)->Body()->Count(), 1);
  EXPECT_TRUE(F.Modified());

  // "Nie" drops the work: Tab to the second button, Space presses it.
  Steps({[&] {
    ++Asked;
    Backend->Key(VK_TAB);
    Backend->Key(VK_SPACE);
  }});
  F.NewButtonClick();
  EXPECT_EQ(Asked, 2);
  ASSERT_EQ(F.ProcedureCount(), 1);
  EXPECT_EQ(F.Procedure(0)->Body()->Count(), 0);
}

// Enter answers yes, then a .png name exports a picture; that is no save, so the question comes
// again and Esc cancels, leaving free mode.
TEST_F(ActivitiesTest, AnswerYesSavesAndAnExportDoesNotCountAsASave) {
  Series();
  Settings("free mode\r\n");
  TMainForm& F = Start();
  Touch();
  Steps({[&] { Backend->Key(VK_RETURN); },            // yes
         [&] { ChooseInSaveDialog("obrazok.png"); },  // a picture
         [&] { ++Asked, Backend->Key(VK_ESCAPE); }}); // asked again: cancel
  F.ModeButtonClick();
  EXPECT_EQ(Asked, 1);
  EXPECT_TRUE(fs::exists(Dir / "Programy" / "obrazok.png"));
  EXPECT_EQ(F.Mode(), mdFree);
  EXPECT_EQ(F.Procedure(0)->Body()->Count(), 1);

  // A .txt name saves the program, so the switch goes on and FileName takes the saved name.
  Steps({[&] { Backend->Key(VK_RETURN); }, [&] { ChooseInSaveDialog("moj.txt"); }});
  F.ModeButtonClick();
  EXPECT_EQ(F.Mode(), mdProcedural);
  EXPECT_NE(Read("Programy/moj.txt").find("forward"), std::string::npos);
  EXPECT_EQ(fs::path(F.FileName()).filename(), "moj.txt");
}

// Only the drawing of direct steering is lost by a switch; a program of an
// activity is kept in its work file, so its switch asks nothing.
TEST_F(ActivitiesTest, ActivityModesAskOnlyWhenSwitchingAwayFromADirectDrawing) {
  Series();
  // The settings start the form at 10 c.txt, the direct activity.
  Settings("current activity=10 c.txt\r\n");
  TMainForm& F = Start();
  ASSERT_EQ(F.Mode(), mdDirect);
  AnswerAll({VK_ESCAPE});
  F.ModeButtonClick(); // nothing drawn yet
  EXPECT_EQ(Asked, 0);
  EXPECT_EQ(F.Mode(), mdFree);
  F.ModeButtonClick();
  ASSERT_EQ(F.Mode(), mdDirect);
  // One forward step draws, so the next switch asks; Esc keeps direct mode and its drawing, which
  // Items counts.
  F.ForwardButtonClick();
  AnswerAll({VK_ESCAPE});
  F.ModeButtonClick();
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(F.Mode(), mdDirect); // Esc answers no
  EXPECT_GT(Items(), 1);

  F.PrevButtonClick();
  ASSERT_EQ(F.Mode(), mdSimple);
  Touch();
  AnswerAll({VK_ESCAPE});
  F.NewButtonClick(); // "Znovu" never asks and starts the activity again
  EXPECT_EQ(Asked, 1);
  ASSERT_EQ(F.ProcedureCount(), 1);
  EXPECT_EQ(F.Procedure(0)->Body()->Count(), 0);
  EXPECT_FALSE(F.Modified());
  Touch();
  // Enter is queued but never used: Asked stays 1, since the simple activity's switch asks
  // nothing.
  AnswerAll({VK_RETURN});
  F.ModeButtonClick();
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(F.Mode(), mdFree);
}

TEST_F(ActivitiesTest, FreeCreationWorkSurvivesTheWayThroughTheActivities) {
  Series();
  Settings("free mode\r\n");
  TMainForm& F = Start();
  Touch();
  // Clearing the flag lets the first switch go without a question while the block stays.
  F.SetModified(false);
  F.ModeButtonClick();
  ASSERT_EQ(F.Mode(), mdProcedural);
  F.ModeButtonClick();
  ASSERT_EQ(F.Mode(), mdFree);
  ASSERT_EQ(F.ProcedureCount(), 1);
  EXPECT_EQ(F.Procedure(0)->Body()->Count(), 1);
  F.ModeButtonClick();
  // Stop is called in procedural mode, after the third switch.
  Stop(); // closing in an activity leaves program.txt as it was
  EXPECT_NE(Read("program.txt").find("forward"), std::string::npos);
}

// Each case sets FilterIndex, but the extension of the chosen name decides: .png and .WMF export
// under type 1, .txt saves under type 3.
TEST_F(ActivitiesTest, SaveDialogExtensionDecidesProgramOrPicture) {
  Settings("free mode\r\n");
  TMainForm& F = Start();
  Touch();
  struct TCase {
    int32_t Type;
    const char* Name;
    TMainForm::TSaveResult Result;
    const char* Signature;
  };
  const TCase Cases[] = {
      {1, "a.png", TMainForm::srExported, "\x89PNG"},
      {3, "b.txt", TMainForm::srSaved, "procedure"},
      {1, "c.WMF", TMainForm::srExported, "\xD7\xCD\xC6\x9A"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    F.SaveDialog.FilterIndex = C.Type;
    Steps({[&] { ChooseInSaveDialog(C.Name); }});
    EXPECT_EQ(F.SaveProgramAs(), C.Result);
    // rfind with position 0 matches only at the start, so this checks the file begins with the
    // format's signature.
    EXPECT_EQ(Read(std::string("Programy/") + C.Name).rfind(C.Signature, 0), 0u);
  }
  // Only the program's name is proposed next time.
  EXPECT_EQ(fs::path(F.FileName()).filename(), "b.txt");
  // A type change rewrites the name's extension: kruh.txt becomes kruh.png under type 3, dom
  // becomes dom.wmf under type 2; Esc then cancels the dialog.
  Steps({[&] {
    EXPECT_EQ(fs::path(F.SaveDialog.FileNameText()).filename(), "b.txt");
    F.SaveDialog.SetFileNameText("kruh.txt");
    F.SaveDialog.FilterIndex = 3;
    F.SaveDialogTypeChange();
    EXPECT_EQ(F.SaveDialog.FileNameText(), "kruh.png");
    F.SaveDialog.FilterIndex = 2;
    F.SaveDialog.SetFileNameText("dom");
    F.SaveDialogTypeChange();
    EXPECT_EQ(F.SaveDialog.FileNameText(), "dom.wmf");
    Backend->Key(VK_ESCAPE);
  }});
  EXPECT_EQ(F.SaveProgramAs(), TMainForm::srCancelled);
}

TEST_F(ActivitiesTest, AFailedOpenKeepsTheProgram) {
  Settings("free mode\r\n");
  TMainForm& F = Start();
  Touch();
  // A load that throws leaves the current program untouched.
  EXPECT_ANY_THROW(F.LoadProgram((Dir / "missing.txt").string()));
  ASSERT_EQ(F.ProcedureCount(), 1);
  EXPECT_EQ(F.Procedure(0)->Body()->Count(), 1);

  Write("Programy/dva.txt", "procedure 0\n  forward 1\n  right 2\n");
  Steps({[&] {
    F.OpenDialog.SetFileNameText("dva.txt");
    Backend->Key(VK_RETURN);
  }});
  EXPECT_TRUE(F.OpenProgram());
  EXPECT_EQ(F.Procedure(0)->Body()->Count(), 2);
  EXPECT_EQ(fs::path(F.FileName()).filename(), "dva.txt");
}

} // namespace
} // namespace kreslio

namespace kreslio {
namespace {

// Every button a direct activity offers acts; repeat and wait stay inert.
TEST_F(ActivitiesTest, DirectModeOfferedButtonsActOnce) {
  // MODE adds DOT, FILL, PEN COLOUR, PEN WIDTH, REPEAT and WAIT to the direct set.
  Activity("1 a.txt", "MODE = DIRECT + DOT FILL PEN COLOUR PEN WIDTH REPEAT WAIT\n");
  TMainForm& F = Start();
  ASSERT_EQ(F.Mode(), mdDirect);
  const int32_t Before = Items();
  F.CommandButton(cbDot)->Click();
  EXPECT_EQ(Items(), Before + 1);
  // Four forward and right pairs draw the shape counted in Square, for the fill to act on.
  for (int32_t I = 0; I < 4; ++I) {
    F.CommandButton(cbForward)->Click();
    F.CommandButton(cbRight)->Click();
  }
  const int32_t Square = Items();
  F.CommandButton(cbFill)->Click();
  const int32_t Filled = Items();
  EXPECT_GT(Filled, Square);
  F.CommandButton(cbRepeat)->Click();
  F.CommandButton(cbWait)->Click();
  EXPECT_EQ(Items(), Filled);
  F.CommandButton(cbPenWidth)->Click();
  EXPECT_EQ(F.Runner().Turtle().PenWidth(), 3);
  // Reseeding with 7 before the click makes the button's random colour repeat the value
  // RandomForKind(3) just gave.
  SetRandSeed(7);
  const int32_t Colour = RandomForKind(3);
  SetRandSeed(7);
  F.CommandButton(cbPenColour)->Click();
  EXPECT_EQ(F.Runner().Turtle().PenColor(), Colour);
  // In simple mode a click only starts a drag.
  AnswerAll({VK_RETURN});
  // Out and back, with Enter ready for any question, then simple mode is shown, where a click adds
  // nothing.
  F.ModeButtonClick();
  F.ModeButtonClick();
  F.ShowSimpleMode();
  const int32_t Simple = Items();
  F.CommandButton(cbDot)->Click();
  EXPECT_EQ(Items(), Simple);
}

} // namespace
} // namespace kreslio

namespace kreslio {
namespace {

// Which mode lets the keys open which dialog; the dialog is cancelled at once.
TEST_F(ActivitiesTest, FileKeysOpenTheirDialogsOnlyWhereAllowed) {
  Activity("1 a.txt", "MODE = DIRECT\n");
  Activity("2 b.txt", "MODE = SIMPLE\n");
  Activity("3 c.txt", "MODE = PROCEDURAL\n");
  struct TCase {
    uint16_t Key;
    uint8_t Modifiers;
    bool InFree, InDirect, InSimple, InProcedural;
  };
  const TCase Cases[] = {
      {'O', kmCtrl, true, false, false, false},
      {VK_F1 + 2, 0, true, false, false, false},
      {'S', kmCtrl, true, false, true, true},
      {VK_F1 + 1, 0, true, false, true, true},
      {'S', kmCtrl | kmShift, false, false, false, false},
  };
  TMainForm& F = Start();
  ASSERT_EQ(F.Mode(), mdDirect);
  // Next twice goes from direct to simple to procedural, then the mode button gives free, so the
  // four steps cover all four modes.
  for (int32_t Step = 0; Step < 4; ++Step) {
    const TMode M = F.Mode();
    for (const TCase& C : Cases) {
      SCOPED_TRACE(testing::Message() << "mode " << int(M) << " key " << C.Key);
      int32_t Opened = 0;
      Steps({[&] {
        ++Opened;
        Backend->Key(VK_ESCAPE);
      }});
      // Pump runs the pending messages; a dialog that opens meets the step, which counts it and
      // closes it with Esc.
      Backend->Key(C.Key, C.Modifiers);
      Pump();
      const bool Expected = M == mdFree     ? C.InFree
                            : M == mdDirect ? C.InDirect
                            : M == mdSimple ? C.InSimple
                                            : C.InProcedural;
      EXPECT_EQ(Opened, Expected ? 1 : 0);
      // Cleared so an unused step cannot answer a dialog of the next case.
      Backend->OnIdle = nullptr;
    }
    if (Step < 2)
      F.NextButtonClick();
    else
      F.ModeButtonClick();
  }
}

} // namespace
} // namespace kreslio

namespace kreslio {
namespace {

// A background that cannot be shown is left out and the rest of the file counts.
TEST_F(ActivitiesTest, BackgroundPicturesThatCannotBeShown) {
  TPixels Picture(4, 4);
  Picture.SaveToFile((Dir / "Aktivity" / "ok.gif").string()); // readable, wrong extension
  Write("Aktivity/broken.png", "not a picture");
  // Wrong extension, unreadable contents, missing file, and a path outside the folder; each must
  // leave no background while TASK and MODE still apply.
  const char* Cases[] = {"ok.gif", "broken.png", "missing.bmp", "../ok.bmp"};
  Picture.SaveToFile((Dir / "ok.bmp").string());
  for (const char* Name : Cases) {
    SCOPED_TRACE(Name);
    Activity("1 a.txt", std::string("BACKGROUND = ") + Name + "\nTASK = Dalej\nMODE = SIMPLE\n");
    TMainForm& F = Start();
    EXPECT_EQ(F.View().Background(), nullptr);
    EXPECT_EQ(F.ActivityLabel.Caption(), "Dalej");
    EXPECT_EQ(F.Mode(), mdSimple);
    Stop();
  }
}

} // namespace
} // namespace kreslio

namespace kreslio {
namespace {

TEST_F(ActivitiesTest, ReaderProblemsGoToStderrAndTheWarningMarkListsThem) {
  TPixels Picture(8, 6);
  Picture.SaveToFile((Dir / "Aktivity" / "pozadie.bmp").string());
  // A header that claims 8000 x 8000 pixels and nothing after it: refused
  // from the header, never decoded.
  Write("Aktivity/velky.png",
        std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x1F\x40\0\0\x1F\x40\x08\x06\0\0\0", 29));
  Activity("1 a.txt", "TASK = Prva\nYO = 110\nOBJECT = velky.png\n");
  Activity("2 b.txt", "TASK = Druha\nBACKGROUND = pozadie.bmp\nX0 = -2147483648\n");
  // Reader problems are printed while the form starts, so the capture must wrap Start.
  testing::internal::CaptureStderr();
  TMainForm& F = Start();
  const std::string Err = testing::internal::GetCapturedStderr();
  const std::string File = (Dir / "Aktivity" / "1 a.txt").string();
  // In the window's language.
  EXPECT_NE(Err.find(File + ":2: nezn\u00e1my k\u013e\u00fa\u010d \"YO\" \u2014 mysleli ste Y0?\n"),
            std::string::npos)
      << Err;
  EXPECT_NE(Err.find(File +
                     ":3: obr\u00e1zok korytna\u010dky \"velky.png\" sa ned\u00e1 pre\u010d\u00edta\u0165: "
                     "obr\u00e1zok m\u00e1 8000 x 8000 bodov"),
            std::string::npos)
      << Err;
  ASSERT_EQ(F.ActivityProblems().size(), 2u);
  EXPECT_TRUE(F.ActivityWarning.Visible());
  // The hint counts the problems in the window's language.
  EXPECT_NE(F.ActivityWarning.Hint().find("2 chyby"), std::string::npos) << F.ActivityWarning.Hint();
  // Beside the number, left of its centred text, clear of the switch button.
  EXPECT_GE(F.ActivityWarning.Left(), F.NoLabel.Left());
  EXPECT_LE(F.ActivityWarning.Left() + F.ActivityWarning.Width(), F.NoLabel.Left() + F.NoLabel.Width() / 2);
  EXPECT_EQ(F.View().ObjectPicture(0), nullptr);

  // A clean activity hides the mark; an origin far to the left centres the
  // picture to the right of the turtle, at the edge of the clamp.
  F.NextButtonClick();
  EXPECT_TRUE(F.ActivityProblems().size() == 1u && F.ActivityProblems()[0].Line == 3);
  EXPECT_TRUE(F.ActivityWarning.Visible());
  ASSERT_NE(F.View().Background(), nullptr);
  EXPECT_EQ(F.View().OffsetX(), -(F.Image.Width() / 2));
  // After rewriting 2 b.txt, leaving and coming back reloads it, so the problems clear and the
  // mark hides.
  Activity("2 b.txt", "TASK = Druha\n");
  F.PrevButtonClick();
  F.NextButtonClick();
  EXPECT_TRUE(F.ActivityProblems().empty());
  EXPECT_FALSE(F.ActivityWarning.Visible());
}

} // namespace
} // namespace kreslio
