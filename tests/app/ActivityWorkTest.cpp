// Each activity keeps the child's work in "Praca/<activity file>": written
// soon after a change and at once on leaving, closing or losing the display;
// loaded back with the activity's own setup; "Znovu" starts afresh as one
// undo step; a work file that cannot be used is kept aside, never written over.

#include "app/ActivityWork.h"
#include "AppFixture.h"
#include "FullDisk.h"
#include "formats/Settings.h"
#include "model/Syntax.h"
#include "util/Errors.h"
#include "util/UserPaths.h"

namespace fs = std::filesystem;

namespace kreslio {
namespace {

class ActivityWorkTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    fs::create_directories(Dir / "Aktivity");
    Write("Aktivity/1 a.txt", "TASK = Prva\nMODE = SIMPLE\n");
    Write("Aktivity/2 b.txt", "TASK = Druha\nMODE = PROCEDURAL\n"
                              "procedure 0\n  forward 2\n#display: x=0, y=0, grid=64\n"
                              "procedure 1\n  paint 0\n#display: x=0, y=0, grid=64\n");
    Write("Aktivity/3 c.txt", "TASK = Tretia\nMODE = DIRECT\n");
  }
  void TearDown() override {
    SetBoxObserver(nullptr);
    AppTest::TearDown();
  }
  // Notes the text of every box and answers it with Enter.
  void AnswerBoxes() {
    SetBoxObserver([this](const std::string& Text) { Boxes.push_back(Text); });
    Backend->OnIdle = [this] {
      const HWND Box = WS().GetActiveWindow();
      if (!Box || !Form || Box == Form->Handle())
        return false;
      ++Answered;
      Backend->Key(VK_RETURN);
      return true;
    };
  }
  // A change as the child makes one, a step of the history: the command
  // button's block added at the end of the shown procedure.
  void Change(int32_t Command = cbForward) {
    TMainForm& F = *Form;
    const int32_t Shown = F.BeginStep();
    F.Current()->Body()->Add(F.CommandButton(Command)->Prototype()->Copy());
    F.EditorChange();
    F.RecordStep(Shown);
  }
  int32_t Blocks() { return Form->Current() ? Form->Current()->Body()->Count() : -1; }
  fs::path WorkFile(const std::string& Name) { return Dir / "Praca" / Name; }
  std::string Work(const std::string& Name) { return Read("Praca/" + Name); }
  // The program as its file would be written.
  std::string ProgramText() {
    Form->SaveProgram((Dir / "written.txt").string());
    return Read("written.txt");
  }
  // The files of the work folder other than the work files themselves.
  std::vector<fs::path> Aside() {
    std::vector<fs::path> Found;
    for (const auto& E : fs::directory_iterator(Dir / "Praca"))
      if (E.path().filename().string().find("-necitatelna-") != std::string::npos)
        Found.push_back(E.path());
    return Found;
  }

  std::vector<std::string> Boxes;
  int32_t Answered = 0;
};

TEST_F(ActivityWorkTest, WorkIsKeptAcrossNextPreviousModeSwitchAndRestart) {
  AnswerBoxes();
  TMainForm& F = Start();
  ASSERT_EQ(F.ActivityName(), "1 a.txt");
  Change();
  Change(cbRight);
  RunFor(TActivityWork::SaveDelay - 1);
  EXPECT_FALSE(fs::exists(WorkFile("1 a.txt"))) << "not before the delay";
  RunFor(1);
  ASSERT_TRUE(fs::exists(WorkFile("1 a.txt"))) << "within the delay of the first change";
  const std::string Written = ProgramText();
  EXPECT_EQ(Work("1 a.txt"), Written) << "in the program format, the whole program";
  EXPECT_EQ(Blocks(), 2);

  F.NextButtonClick();
  EXPECT_EQ(F.ActivityName(), "2 b.txt");
  EXPECT_EQ(F.ProcedureCount(), 2) << "an activity without work starts from its file";
  EXPECT_FALSE(fs::exists(WorkFile("2 b.txt"))) << "visiting is no change";
  F.PrevButtonClick();
  EXPECT_EQ(F.ActivityName(), "1 a.txt");
  EXPECT_EQ(Blocks(), 2);
  EXPECT_FALSE(F.Modified());

  // Changed and left at once: written on leaving, not lost to the timer.
  Change(cbDot);
  F.ModeButtonClick();
  EXPECT_EQ(F.Mode(), mdFree);
  EXPECT_EQ(Answered, 0) << "no question: the work is kept";
  EXPECT_NE(Work("1 a.txt").find("dot"), std::string::npos);
  F.ModeButtonClick();
  EXPECT_EQ(F.Mode(), mdSimple);
  EXPECT_EQ(Blocks(), 3);

  // Restarted, with the teacher's task changed meanwhile: the work, and the
  // setup from the activity file.
  Change();
  Stop();
  Write("Aktivity/1 a.txt", "TASK = Prva znova\nMODE = SIMPLE - DOT\n");
  TMainForm& G = Start();
  EXPECT_EQ(G.ActivityName(), "1 a.txt");
  EXPECT_EQ(G.Mode(), mdSimple);
  EXPECT_EQ(G.ActivityLabel.Caption(), "Prva znova");
  EXPECT_FALSE(G.CommandButton(cbDot)->Visible());
  EXPECT_EQ(Blocks(), 4);
  RunFor(100);
  EXPECT_GT(Items(), 1) << "the work is drawn";
  EXPECT_FALSE(G.Modified());
  EXPECT_FALSE(G.History().CanUndo());
  EXPECT_EQ(Answered, 0);
}

TEST_F(ActivityWorkTest, AgainStartsFromTheFileAndAnUndoBringsTheWorkBack) {
  TMainForm& F = Start();
  Change();
  Change();
  RunFor(TActivityWork::SaveDelay);
  const std::string Before = Work("1 a.txt");
  F.NewButtonClick();
  EXPECT_EQ(Blocks(), 0);
  EXPECT_FALSE(F.Modified());
  RunFor(TActivityWork::SaveDelay);
  EXPECT_EQ(Work("1 a.txt").find("forward"), std::string::npos) << "the fresh start is the work now";
  ASSERT_TRUE(F.Undo());
  EXPECT_EQ(Blocks(), 2) << "one step";
  RunFor(TActivityWork::SaveDelay);
  EXPECT_EQ(Work("1 a.txt"), Before);
  ASSERT_TRUE(F.Redo());
  EXPECT_EQ(Blocks(), 0);

  // An undo of a move to another activity brings back this one's work, and
  // a redo the other's.
  F.Undo();
  F.NextButtonClick();
  Change();
  F.PrevButtonClick();
  EXPECT_EQ(Blocks(), 2);
  ASSERT_TRUE(F.Undo());
  EXPECT_EQ(F.ActivityName(), "2 b.txt");
  EXPECT_EQ(Blocks(), 2);
  ASSERT_TRUE(F.Undo());
  ASSERT_TRUE(F.Undo());
  EXPECT_EQ(F.ActivityName(), "1 a.txt");
  EXPECT_EQ(Blocks(), 2);
  Stop();
  EXPECT_EQ(Work("2 b.txt").find("forward 1"), std::string::npos) << "its block was undone";
}

// Procedural work holds every procedure; closing and a lost display each
// write what is noted and not yet written.
TEST_F(ActivityWorkTest, ProceduralWorkAndTheWaysOut) {
  std::ofstream(SettingsFileName()) << "current activity=2 b.txt\r\n";
  TMainForm& F = Start();
  ASSERT_EQ(F.Mode(), mdProcedural);
  F.SelectProcedure(F.Procedure(0));
  Change(cbRight);
  F.SelectProcedure(F.Procedure(1));
  Change();
  Stop();
  const std::string Kept = Work("2 b.txt");
  EXPECT_NE(Kept.find("procedure 0\r\n  forward 2\r\n  right 90\r\n"), std::string::npos) << Kept;
  EXPECT_NE(Kept.find("procedure 1\r\n  paint 0\r\n  forward 1\r\n"), std::string::npos) << Kept;

  TMainForm& G = Start();
  ASSERT_EQ(G.ProcedureCount(), 2);
  EXPECT_EQ(G.Procedure(0)->Body()->Count(), 2);
  EXPECT_EQ(Blocks(), 2);
  EXPECT_TRUE(G.CallButton(0)->Visible());
  Change();
  G.SaveForLostDisplay();
  EXPECT_NE(Work("2 b.txt").find("  forward 1\r\n  forward 1\r\n"), std::string::npos);
}

TEST_F(ActivityWorkTest, DirectSteeringKeepsNothingAndStillAsks) {
  std::ofstream(SettingsFileName()) << "current activity=3 c.txt\r\n";
  AnswerBoxes();
  TMainForm& F = Start();
  ASSERT_EQ(F.Mode(), mdDirect);
  F.ForwardButtonClick();
  RunFor(TActivityWork::SaveDelay);
  F.ModeButtonClick();
  EXPECT_EQ(Answered, 1) << "the drawing of direct steering is not kept";
  Stop();
  EXPECT_FALSE(fs::exists(WorkFile("3 c.txt")));
}

// A work file that cannot be used: the activity's own program, one clear
// message, the file kept aside and never written over.
TEST_F(ActivityWorkTest, AWorkFileThatCannotBeUsedIsKeptAside) {
  struct TCase {
    const char* Name;
    std::function<void(const fs::path&)> Make;
  };
  const TCase Cases[] = {
      {"no program", [](const fs::path& P) { std::ofstream(P) << "TASK = not a program\n"; }},
      {"empty", [](const fs::path& P) { std::ofstream{P}; }},
      {"another version", [](const fs::path& P) { std::ofstream(P) << "procedure 0\nprocedure 1\n"; }},
      {"a folder", [](const fs::path& P) { fs::create_directories(P / "x"); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    fs::remove_all(Dir / "Praca");
    fs::create_directories(Dir / "Praca");
    C.Make(WorkFile("1 a.txt"));
    Boxes.clear();
    AnswerBoxes();
    testing::internal::CaptureStderr();
    TMainForm& F = Start();
    const std::string Err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(F.Mode(), mdSimple);
    EXPECT_EQ(F.ActivityLabel.Caption(), "Prva");
    EXPECT_EQ(Blocks(), 0) << "the activity's own program";
    ASSERT_EQ(Boxes.size(), 1u);
    const std::vector<fs::path> Kept = Aside();
    ASSERT_EQ(Kept.size(), 1u);
    EXPECT_NE(Boxes[0].find("nedala prečítať"), std::string::npos) << Boxes[0];
    EXPECT_NE(Boxes[0].find(Kept[0].filename().string()), std::string::npos) << Boxes[0];
    EXPECT_NE(Err.find(Kept[0].string()), std::string::npos) << Err;
    Change();
    Stop();
    EXPECT_NE(Work("1 a.txt").find("forward"), std::string::npos) << "new work goes to its own file";
    EXPECT_EQ(Aside().size(), 1u);
  }
}

// A name so long that the name aside would be too long for the file system.
TEST_F(ActivityWorkTest, AnUnusableWorkFileThatCannotBeMovedIsNeverWrittenOver) {
  const std::string Name = "0" + std::string(229, 'a') + ".txt"; // the first in order
  Write("Aktivity/" + Name, "TASK = Dlha\nMODE = SIMPLE\n");
  fs::create_directories(Dir / "Praca");
  Write("Praca/" + Name, "not a program\n");
  AnswerBoxes();
  testing::internal::CaptureStderr();
  TMainForm& F = Start();
  const std::string Err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(F.ActivityName(), Name);
  EXPECT_EQ(Blocks(), 0);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find("neuloží"), std::string::npos) << Boxes[0];
  EXPECT_NE(Err.find("sa nedá odložiť bokom"), std::string::npos) << Err;
  Change();
  RunFor(TActivityWork::SaveDelay);
  Stop();
  EXPECT_EQ(Read("Praca/" + Name), "not a program\n");
}

TEST_F(ActivityWorkTest, AWorkFolderThatCannotBeWrittenIsToldOnce) {
  Write("Praca", "a file where the folder should be");
  AnswerBoxes();
  testing::internal::CaptureStderr();
  TMainForm& F = Start();
  Change();
  RunFor(TActivityWork::SaveDelay);
  Change();
  RunFor(TActivityWork::SaveDelay);
  const std::string Err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find("nedá uložiť"), std::string::npos) << Boxes[0];
  EXPECT_NE(Err.find("Praca"), std::string::npos) << Err;
  EXPECT_EQ(Blocks(), 2) << "the child goes on working";
  F.NextButtonClick();
  EXPECT_EQ(F.ActivityName(), "2 b.txt");
  EXPECT_EQ(Read("Praca"), "a file where the folder should be");
}

// A full disk is told as such: the child's box says why, as it does for a
// program, and the child goes on working.
TEST_F(ActivityWorkTest, AFullDiskIsSaidInTheBox) {
  const TFullDisk Full(Dir / "Praca");
  if (!Full.Ready())
    GTEST_SKIP() << "no right to mount a small file system";
  AnswerBoxes();
  testing::internal::CaptureStderr();
  Start();
  Change();
  RunFor(TActivityWork::SaveDelay);
  const std::string Err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(Boxes.size(), 1u) << Err;
  EXPECT_EQ(Boxes[0],
            "Tvoja práca v aktivite sa nedá uložiť. Ukáž to učiteľovi.\nNa disku už nie je miesto.");
  EXPECT_NE(Err.find("1 a.txt"), std::string::npos) << Err;
  EXPECT_EQ(Blocks(), 1) << "the child goes on working";
  Stop();
}

// A work file that is a folder: the number of that cause travels out of
// the flush, whichever later file fails too.
TEST(ActivityWorkFlush, TheFirstFailureKeepsItsErrorNumber) {
  const fs::path Dir = fs::temp_directory_path() / ("kreslio-work-flush-" + std::to_string(::getpid()));
  fs::create_directories(Dir / "a.txt");
  TActivityWork Work(Dir.string() + "/", "");
  Work.Changed("a.txt", TProgramState{});
  int Code = 0;
  try {
    Work.Flush(false);
  } catch (const EInOutError& E) {
    Code = E.Code();
  }
  EXPECT_EQ(Code, EISDIR);
  EXPECT_TRUE(Work.Pending()) << "the failed change stays noted";
  fs::remove_all(Dir);
}

TEST(ActivityWorkLocations, TheWorkFolderIsBesideTheSettings) {
  TPathInputs In;
  In.AppDir = In.DataDir = "/opt/k/";
  In.ProgramName = "kreslio";
  In.Home = "/home/janko";
  EXPECT_EQ(DecideFileLocations(In).WorkDir, "/opt/k/Praca/");
  In.AppDirWritable = false;
  EXPECT_EQ(DecideFileLocations(In).WorkDir, "/home/janko/.local/share/kreslio/Praca/");
  In.XdgDataHome = "/data";
  EXPECT_EQ(DecideFileLocations(In).WorkDir, "/data/kreslio/Praca/");
  In.XdgDataHome = "relative";
  In.Home = "";
  EXPECT_EQ(DecideFileLocations(In).WorkDir, "");
}

} // namespace
} // namespace kreslio
