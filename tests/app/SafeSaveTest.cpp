// The child's work survives: two copies on one folder, a program file that
// cannot be read, the marks of solved activities kept by several copies.

#include <functional>

#include "AppFixture.h"
#include "app/ActivitySession.h"
#include "formats/Settings.h"

namespace fs = std::filesystem;

namespace kreslio {
namespace {

class SafeSaveTest : public AppTest {
protected:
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
      Backend->Key(VK_RETURN);
      return true;
    };
  }
  // The files of the program's folder whose names begin with Prefix.
  std::vector<fs::path> Beside(const std::string& Prefix) const {
    std::vector<fs::path> Found;
    for (const auto& E : fs::directory_iterator(Dir))
      if (E.path().filename().string().rfind(Prefix, 0) == 0)
        Found.push_back(E.path());
    return Found;
  }
  // A change as the child makes one: a step of the history.
  void Change(TMainForm& F) { F.AddButtonClick(); }

  std::vector<std::string> Boxes;
};

// As a teacher's editor writes it: not the writer's own form.
const char* const Original = "procedure 0\n  forward 1\n#display: x=0, y=0, grid=32\n";
const char* const OtherCopys = "procedure 0\r\n  forward 7\r\n#display: x=0, y=0, grid=32\r\n\r\n";

TEST_F(SafeSaveTest, ACopyThatChangedNothingNeverOverwritesAnotherCopysSave) {
  Write("program.txt", Original);
  Start();
  // The other copy saves its edit while this one is open.
  Write("program.txt", OtherCopys);
  Stop();
  EXPECT_EQ(Read("program.txt"), OtherCopys);
  EXPECT_FALSE(fs::exists(Dir / "program.bak"));
  EXPECT_TRUE(Beside("program-kopia-").empty());
}

TEST_F(SafeSaveTest, WhenBothCopiesChangedTheProgramBothAreKeptAndTheChildIsTold) {
  Write("program.txt", Original);
  TMainForm& F = Start();
  Change(F);
  const std::string Ours = F.ProgramText();
  Write("program.txt", OtherCopys);
  AnswerBoxes();
  testing::internal::CaptureStderr();
  F.Close();
  Pump();
  const std::string Errors = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(Quit);
  EXPECT_EQ(Read("program.txt"), OtherCopys) << "the other copy's program stays";
  const auto Copies = Beside("program-kopia-");
  ASSERT_EQ(Copies.size(), 1u);
  EXPECT_EQ(Read(Copies[0].filename().string()), Ours);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find("iné okno Kreslía"), std::string::npos) << Boxes[0];
  EXPECT_NE(Boxes[0].find(Copies[0].filename().string()), std::string::npos) << Boxes[0];
  EXPECT_NE(Errors.find("zmenila iná kópia Kreslía"), std::string::npos) << Errors;
  Stop();
  EXPECT_EQ(Read("program.txt"), OtherCopys);
  EXPECT_EQ(Beside("program-kopia-").size(), 1u) << "told and written once";
}

TEST_F(SafeSaveTest, AfterGoingBesideLaterSavesFollowThere) {
  Write("program.txt", Original);
  TMainForm& F = Start();
  Change(F);
  Write("program.txt", OtherCopys);
  AnswerBoxes();
  RunFor(TMainForm::AutoSaveDelay + 10); // the timed save finds the change
  const auto Copies = Beside("program-kopia-");
  ASSERT_EQ(Copies.size(), 1u);
  EXPECT_EQ(Boxes.size(), 1u);
  Change(F);
  const std::string Later = F.ProgramText();
  Stop();
  EXPECT_EQ(Read(Copies[0].filename().string()), Later);
  EXPECT_EQ(Read("program.txt"), OtherCopys);
}

TEST_F(SafeSaveTest, AnUnreadableProgramFileIsMovedAsideAndNeverReplaced) {
  struct TCase {
    const char* Name;
    std::function<void(const fs::path&)> Make;
  };
  const TCase Cases[] = {
      {"a folder in its place",
       [](const fs::path& P) {
         fs::create_directories(P);
         std::ofstream(P / "inside.txt") << "kept";
       }},
      {"no program in a file that is not blank",
       [](const fs::path& P) {
         std::ofstream(P, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Make(Dir / "program.txt");
    testing::internal::CaptureStderr();
    AnswerBoxes();
    TMainForm& F = Start();
    const std::string Errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(F.ProcedureCount(), 1);
    const auto Aside = Beside("program-necitatelny-");
    ASSERT_EQ(Aside.size(), 1u);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("nedal prečítať"), std::string::npos) << Boxes[0];
    EXPECT_NE(Boxes[0].find(Aside[0].filename().string()), std::string::npos) << Boxes[0];
    EXPECT_EQ(Boxes[0].find("Cannot"), std::string::npos) << "no technical text for the child";
    EXPECT_NE(Errors.find("program.txt"), std::string::npos) << Errors;
    Change(F);
    Stop();
    EXPECT_TRUE(fs::is_regular_file(Dir / "program.txt")) << "the new program is saved";
    EXPECT_TRUE(fs::exists(Aside[0]));
    if (fs::is_directory(Aside[0])) {
      EXPECT_TRUE(fs::exists(Aside[0] / "inside.txt"));
    }
    fs::remove_all(Aside[0]);
    fs::remove(Dir / "program.txt");
    Boxes.clear();
  }
}

TEST_F(SafeSaveTest, ASecondCopyOnTheSameFilesIsToldPlainly) {
  // A living process (the system's first) holds the presence file.
  Write("program.txt.lock", "1\n");
  AnswerBoxes();
  TMainForm& F = Start();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find("otvorené aj v inom okne"), std::string::npos) << Boxes[0];
  char Host[256] = {};
  ASSERT_EQ(::gethostname(Host, sizeof Host - 1), 0);
  EXPECT_EQ(Read("program.txt.lock"), std::to_string(::getpid()) + " " + Host + "\n");
  Stop();
  EXPECT_FALSE(fs::exists(Dir / "program.txt.lock")) << "removed at exit";
  (void)F;

  // A presence file left by a copy that is gone says nothing.
  Boxes.clear();
  Write("program.txt.lock", "999999999\n");
  Start();
  EXPECT_TRUE(Boxes.empty());
  Stop();

  // One left by another machine (a class folder on a share) cannot be
  // checked: it never holds a child back, whatever process number it names.
  Write("program.txt.lock", "1 another-machine\n");
  Start();
  EXPECT_TRUE(Boxes.empty());
  Stop();
  EXPECT_FALSE(fs::exists(Dir / "program.txt.lock"));
}

TEST_F(SafeSaveTest, SolvedMarksOfSeveralCopiesAndSeriesAreKeptApart) {
  const std::string Settings = (Dir / "marks.ini").string();
  const std::string SeriesA = (Dir / "A").string() + "/";
  const std::string SeriesB = (Dir / "B").string() + "/";
  // An older file: a bare name counts for the folder of this start.
  std::ofstream(Settings, std::ios::binary) << "activity mode\r\nsolved=1 a.txt\r\n";
  TActivitySession First(Settings, SeriesA);
  First.Load();
  EXPECT_TRUE(First.IsSolved("1 a.txt"));
  TActivitySession Other(Settings, SeriesB);
  Other.Load();
  EXPECT_TRUE(Other.IsSolved("1 a.txt")) << "an older mark names no folder";
  // Two copies solve different activities; each save keeps the other's.
  EXPECT_TRUE(First.MarkSolved("2 b.txt"));
  EXPECT_FALSE(First.MarkSolved("2 b.txt"));
  EXPECT_TRUE(Other.MarkSolved("3 c.txt"));
  First.SetCurrent("2 b.txt");
  First.Save(false);
  Other.SetCurrent("3 c.txt");
  Other.Save(true);
  TActivitySession Later(Settings, SeriesA);
  const TSettings S = Later.Load();
  EXPECT_TRUE(S.FreeMode) << "the last writer's mode";
  EXPECT_EQ(S.ActivityName, "3 c.txt");
  EXPECT_TRUE(Later.IsSolved("1 a.txt"));
  EXPECT_TRUE(Later.IsSolved("2 b.txt"));
  EXPECT_FALSE(Later.IsSolved("3 c.txt")) << "solved in another series";
  TActivitySession LaterB(Settings, SeriesB);
  LaterB.Load();
  EXPECT_TRUE(LaterB.IsSolved("3 c.txt"));
  EXPECT_FALSE(LaterB.IsSolved("2 b.txt"));
}

} // namespace
} // namespace kreslio

namespace kreslio {
namespace {

// What a child reads: the kind's sentence, a cause a person can act on, and
// never the technical text.
TEST(FailureTextTest, TheKindAndAKnownCauseInSlovakWithoutTheTechnicalText) {
  struct TCase {
    TFailureKind Kind;
    const char* Technical;
    const char* Child;
  };
  const TCase Cases[] = {
      {fkSaveProgram, "Cannot create \"/proc/x.txt\": No such file or directory",
       "Program sa nepodarilo uložiť.\nSúbor alebo priečinok sa nenašiel."},
      {fkExportPicture, "Bitmap size 261 x 17713 is out of range",
       "Obrázok sa nepodarilo uložiť.\nObrázok je príliš veľký."},
      {fkAutoSave, "Cannot write \"/m/program.txt\": No space left on device",
       "Program sa nepodarilo uložiť na ďalšie spustenie.\nNa disku už nie je miesto."},
      {fkOpenProgram, "Cannot read \"/m/a.txt\": it is not a file", "Program sa nepodarilo otvoriť."},
      {fkProgramsFolder, "Cannot create the folder \"/h/x\": Permission denied",
       "Priečinok na programy sa nepodarilo pripraviť. Ulož program inde.\nSem sa nesmie zapisovať."},
      {fkUnexpected, "Internal error: Paint.", "Niečo sa nepodarilo."},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(FailureText(C.Kind, {C.Technical}), C.Child) << C.Technical;
}

} // namespace
} // namespace kreslio

namespace kreslio {
namespace {

// The document alone: what another writer did to the file meanwhile decides
// whether this copy writes over it, beside it or not at all.
TEST(ProgramDocumentTest, WritesOnlyOverItsOwnFileAndOnlyAChange) {
  const fs::path Dir = fs::temp_directory_path() / ("kreslio-document-" + std::to_string(::getpid()));
  struct TCase {
    const char* Name;
    std::function<void(const fs::path&)> Meanwhile; // another writer, after the read
    const char* Saved;                              // this copy's program
    bool Written, Beside;
    const char* FileAfter;
  };
  const TCase Cases[] = {
      {"no change", nullptr, "read", false, false, "read"},
      {"a change", nullptr, "mine", true, false, "mine"},
      {"removed meanwhile", [](const fs::path& P) { fs::remove(P); }, "mine", true, false, "mine"},
      {"the same change elsewhere", [](const fs::path& P) { std::ofstream(P, std::ios::binary) << "mine"; },
       "mine", false, false, "mine"},
      {"another change elsewhere", [](const fs::path& P) { std::ofstream(P, std::ios::binary) << "theirs"; },
       "mine", true, true, "theirs"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    const fs::path File = Dir / "program.txt";
    std::ofstream(File, std::ios::binary) << "read";
    TProgramDocument D(File.string(), (Dir / "program.bak").string());
    const TProgramDocument::TStart Start = D.ReadAutoProgram();
    ASSERT_TRUE(Start.Exists);
    D.SetBaseline(Start.Text);
    if (C.Meanwhile)
      C.Meanwhile(File);
    testing::internal::CaptureStderr();
    const TProgramDocument::TSaveOutcome Out = D.SaveIfChanged(C.Saved, false);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Out.Written, C.Written);
    EXPECT_EQ(!Out.Beside.empty(), C.Beside);
    EXPECT_EQ(ReadFileIdentity(File.string()).Content, C.FileAfter);
    if (C.Beside) {
      EXPECT_EQ(ReadFileIdentity(Out.Beside).Content, "mine");
    }
    // The backup holds the file as read, and only after a real write over it.
    const bool Backup = C.Written && !C.Beside && fs::exists(File) && C.Meanwhile == nullptr;
    EXPECT_EQ(fs::exists(Dir / "program.bak"), Backup);
  }
  fs::remove_all(Dir);
}

} // namespace
} // namespace kreslio
