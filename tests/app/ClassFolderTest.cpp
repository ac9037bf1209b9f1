// The class folder: the page "Kto si?", a child's window, a folder that is
// missing, read-only or vanishes, and 30 machines writing at once.

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <set>
#include <thread>

#include "AppFixture.h"
#include "FullDisk.h"
#include "app/ClassFolder.h"
#include "app/ClassPage.h"
#include "app/FailureReporter.h"
#include "app/ProgramDocument.h"
#include "app/Speaker.h"
#include "formats/Settings.h"
#include "platform/windows/MessageBox.h"
#include "tests/InEnglish.h"

extern char** environ;

namespace fs = std::filesystem;

namespace kreslio {
namespace {

class ClassFolderTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    Class = Dir / "trieda";
    fs::create_directories(Class);
  }
  void TearDown() override {
    Page.reset();
    if (fs::exists(Class))
      fs::permissions(Class, fs::perms::owner_all, fs::perm_options::add);
    AppTest::TearDown();
  }
  void List(const std::string& Text) { std::ofstream(Class / "Deti.txt", std::ios::binary) << Text; }
  TClassPage& ShowPage(const std::vector<std::string>& Names) {
    Page = std::make_unique<TClassPage>(Names, "");
    Page->OnPick = [this](int32_t I) { Picked.push_back(I); };
    Application().SetMainForm(Page.get());
    Page->Show();
    Pump();
    return *Page;
  }
  void Keys(std::initializer_list<uint16_t> VKs) {
    for (uint16_t K : VKs) {
      Backend->Key(K);
      Pump();
    }
  }
  int32_t FocusedName() {
    for (int32_t I = 0; I < Page->NameCount(); ++I)
      if (Page->NameButton(I).Focused())
        return I;
    return -1;
  }
  TPoint Centre(TControl& C) { return C.ClientToScreen({C.Width() / 2, C.Height() / 2}); }

  fs::path Class;
  std::unique_ptr<TClassPage> Page;
  std::vector<int32_t> Picked;
};

TEST_F(ClassFolderTest, ThePageIsUsedByKeysAndByClicks) {
  std::vector<std::string> Names;
  for (int I = 1; I <= 30; ++I)
    Names.push_back("Dieťa " + std::to_string(I));
  TClassPage& P = ShowPage(Names);
  EXPECT_EQ(FocusedName(), 0) << "the first name is focused";
  // All 30 fit the window, none overlapping another.
  const TRect Client = P.ClientRect();
  for (int32_t I = 0; I < P.NameCount(); ++I) {
    const TRect R = P.NameButton(I).BoundsRect();
    EXPECT_TRUE(R.Left >= 0 && R.Top > 0 && R.Right <= Client.Right && R.Bottom <= Client.Bottom) << I;
    EXPECT_GE(R.Height(), 32);
    if (I > 0) {
      const TRect Q = P.NameButton(I - 1).BoundsRect();
      EXPECT_TRUE(R.Left >= Q.Right || R.Top >= Q.Bottom) << I;
    }
  }
  ASSERT_GT(P.Columns(), 1);
  const int32_t Rows = (P.NameCount() + P.Columns() - 1) / P.Columns();
  Keys({VK_DOWN, VK_DOWN});
  EXPECT_EQ(FocusedName(), 2);
  Keys({VK_RIGHT});
  EXPECT_EQ(FocusedName(), 2 + Rows);
  Keys({VK_LEFT, VK_UP, VK_UP, VK_UP});
  EXPECT_EQ(FocusedName(), 0) << "stops at the first";
  Keys({VK_END});
  EXPECT_EQ(FocusedName(), 29);
  Keys({VK_DOWN, VK_RIGHT});
  EXPECT_EQ(FocusedName(), 29) << "stops at the last";
  Keys({VK_HOME, VK_TAB});
  EXPECT_EQ(FocusedName(), 1);
  EXPECT_TRUE(Picked.empty());
  Keys({VK_RETURN});
  EXPECT_EQ(Picked, std::vector<int32_t>{1});
  Backend->Press(Centre(P.NameButton(17)));
  Backend->Release(Centre(P.NameButton(17)));
  Pump();
  EXPECT_EQ(Picked, (std::vector<int32_t>{1, 17}));
}

// More names than fit: pages, every name reachable by keys and by the page
// buttons, none outside the window, and every focus move told with where it
// is; the page follows a resize.
TEST_F(ClassFolderTest, ManyNamesGoOnPagesReachableByKeysAndButtonsAndSaidAloud) {
  std::vector<std::string> Names;
  for (int I = 1; I <= 150; ++I)
    Names.push_back("Dieťa s dlhým menom " + std::to_string(I));
  Page = std::make_unique<TClassPage>(Names, "");
  std::vector<std::string> Said;
  Page->OnSay = [&Said](const std::string& W) { Said.push_back(W); };
  Page->OnPick = [this](int32_t I) { Picked.push_back(I); };
  TClassPage& P = *Page;
  Application().SetMainForm(Page.get());
  P.Show();
  Pump();
  ASSERT_GT(P.Pages(), 1);
  ASSERT_EQ(Said.size(), 1u) << Said[0] << " / " << Said.back();
  EXPECT_EQ(Said[0], "Kto si? Dieťa s dlhým menom 1, meno 1 z 150, strana 1 z " + std::to_string(P.Pages()));
  const TRect Client = P.ClientRect();
  auto Inside = [&Client](const TControl& C) {
    const TRect R = C.BoundsRect();
    return R.Left >= 0 && R.Top > 0 && R.Right <= Client.Right && R.Bottom <= Client.Bottom;
  };
  // Each page shows its names only, all inside, clear of the page buttons.
  std::vector<int32_t> Seen(150, 0);
  for (int32_t Pg = 0; Pg < P.Pages(); ++Pg) {
    SCOPED_TRACE(Pg);
    EXPECT_EQ(P.Page(), Pg);
    EXPECT_EQ(P.PreviousButton.Enabled(), Pg > 0);
    EXPECT_EQ(P.NextButton.Enabled(), Pg + 1 < P.Pages());
    EXPECT_TRUE(Inside(P.PreviousButton) && Inside(P.NextButton));
    for (int32_t I = 0; I < P.NameCount(); ++I) {
      TButton& B = P.NameButton(I);
      if (!B.Visible())
        continue;
      ++Seen[static_cast<size_t>(I)];
      EXPECT_TRUE(Inside(B)) << I;
      EXPECT_GE(B.Height(), 32);
      EXPECT_LE(B.BoundsRect().Bottom, P.NextButton.Top()) << I;
    }
    if (Pg + 1 < P.Pages()) {
      Backend->Press(Centre(P.NextButton));
      Backend->Release(Centre(P.NextButton));
      Pump();
    }
  }
  EXPECT_EQ(Seen, std::vector<int32_t>(150, 1)) << "each name on exactly one page";
  EXPECT_EQ(Said.back(), "Strana " + std::to_string(P.Pages()) + " z " + std::to_string(P.Pages()));
  Backend->Press(Centre(P.PreviousButton));
  Backend->Release(Centre(P.PreviousButton));
  Pump();
  EXPECT_EQ(P.Page(), P.Pages() - 2);

  // Keys: Home, then Down past the page's last name turns the page.
  Keys({VK_HOME});
  EXPECT_EQ(P.Page(), 0);
  EXPECT_EQ(FocusedName(), 0);
  const int32_t PerPage = P.Rows() * P.Columns();
  Keys({VK_NEXT});
  EXPECT_EQ(FocusedName(), PerPage);
  EXPECT_EQ(P.Page(), 1);
  EXPECT_EQ(Said.back(), "Dieťa s dlhým menom " + std::to_string(PerPage + 1) + ", meno " +
                             std::to_string(PerPage + 1) + " z 150, strana 2 z " + std::to_string(P.Pages()));
  Keys({VK_UP});
  EXPECT_EQ(FocusedName(), PerPage - 1);
  EXPECT_EQ(P.Page(), 0);
  Keys({VK_END});
  EXPECT_EQ(FocusedName(), 149);
  EXPECT_TRUE(P.NameButton(149).Visible());
  Keys({VK_RETURN});
  EXPECT_EQ(Picked, std::vector<int32_t>{149});

  // A larger window holds more on a page; the focused name stays shown.
  Backend->SetScreenSize({1600, 1200});
  Pump();
  EXPECT_EQ(FocusedName(), 149);
  EXPECT_TRUE(P.NameButton(149).Visible());
  EXPECT_GT(P.Rows() * P.Columns(), PerPage);
}

// A child who needs speech turns it on on the page, by its picture or by
// Ctrl+Shift+S, before choosing a name; where speaking cannot work the
// toggle is disabled and says why.
TEST_F(ClassFolderTest, ThePageHasTheSpeechToggle) {
  void* Fake = dlopen(KRESLIO_FAKE_SPEECHD, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(Fake, nullptr) << dlerror();
  reinterpret_cast<void (*)()>(dlsym(Fake, "fake_reset"))();
  reinterpret_cast<void (*)(bool)>(dlsym(Fake, "fake_release"))(false);
  const fs::path Log = Dir / "speech.log";
  auto Said = [&Log] {
    std::ifstream In(Log, std::ios::binary);
    std::vector<std::string> Lines;
    for (std::string L; std::getline(In, L);)
      Lines.push_back(L);
    return Lines;
  };
  {
    TSpeaker Speaker(KRESLIO_FAKE_SPEECHD, "sk", Log.string());
    Page = std::make_unique<TClassPage>(std::vector<std::string>{"Eva", "Adam"}, "");
    Page->UseSpeaker(Speaker);
    Application().SetMainForm(Page.get());
    Page->Show();
    Pump();
    TClassPage& P = *Page;
    EXPECT_TRUE(Said().empty()) << "speech is off as the machine's settings say";
    ASSERT_TRUE(P.SpeechButton.Visible());
    EXPECT_TRUE(P.SpeechButton.Enabled());
    EXPECT_FALSE(P.SpeechButton.Selected());
    EXPECT_EQ(P.SpeechButton.Hint(), "Zapnúť hovorenie");
    EXPECT_EQ(P.SpeechButton.Icons()->Full->Width(), 32);
    const TRect B = P.SpeechButton.BoundsRect();
    EXPECT_TRUE(B.Right <= P.ClientWidth() && B.Top >= 0 && B.Bottom <= P.NameButton(0).Top());
    Backend->Press(Centre(P.SpeechButton));
    Backend->Release(Centre(P.SpeechButton));
    Pump();
    EXPECT_TRUE(Speaker.Enabled());
    EXPECT_TRUE(P.SpeechButton.Selected());
    EXPECT_TRUE(P.SpeechChanged());
    EXPECT_EQ(FocusedName(), 0) << "the click leaves the focus on the name";
    Keys({VK_DOWN});
    Backend->Key('S', kmCtrl | kmShift);
    Pump();
    EXPECT_FALSE(Speaker.Enabled());
    Keys({VK_UP});
    EXPECT_EQ(Said(), (std::vector<std::string>{"Hovorenie je zapnuté. Kto si? Eva, meno 1 z 2",
                                                "Adam, meno 2 z 2"}));
    Backend->Key('S', kmCtrl | kmShift);
    Pump();
    EXPECT_TRUE(Speaker.Enabled());
    ASSERT_TRUE(Speaker.WaitIdle(5000));
    Page.reset();
  }
  dlclose(Fake);
  {
    TSpeaker Missing("libkreslio-no-such-speech.so.2", "sk", "");
    TClassPage& P = ShowPage({"Eva"});
    P.UseSpeaker(Missing);
    EXPECT_FALSE(P.SpeechButton.Enabled());
    EXPECT_NE(P.SpeechButton.Hint().find("speech-dispatcher"), std::string::npos) << P.SpeechButton.Hint();
    Backend->Key('S', kmCtrl | kmShift);
    Pump();
    EXPECT_FALSE(Missing.Enabled());
    EXPECT_FALSE(P.SpeechChanged());
    Page.reset();
  }
}

// Names that fit need no pages and show no page buttons.
TEST_F(ClassFolderTest, NamesThatFitShowNoPageButtons) {
  TClassPage& P = ShowPage({"Eva", "Adam"});
  EXPECT_EQ(P.Pages(), 1);
  EXPECT_FALSE(P.PreviousButton.Visible());
  EXPECT_FALSE(P.NextButton.Visible());
  EXPECT_TRUE(P.NameButton(1).Visible());
}

TEST_F(ClassFolderTest, AChildsWindowWorksInItsFolderShowsTheNameAndGoesBack) {
  List("Šimon\r\nEva\r\n");
  const TClassState State = OpenClass(Class.string());
  ASSERT_TRUE(State.Trouble.empty()) << State.Trouble;
  ASSERT_EQ(State.List.Children.size(), 2u);
  const TClassChild& Simon = State.List.Children[1];
  PrepareChildFolder(Class.string(), Simon);
  const TFileLocations L = ChildFileLocations(FileLocations(), Class.string(), Simon);
  EXPECT_EQ(L.ProgramFile, (Class / "Šimon" / "program.txt").string());
  EXPECT_EQ(L.SettingsFile, (Class / "Šimon" / "kreslio.ini").string());
  EXPECT_EQ(L.WorkDir, (Class / "Šimon" / "Praca/").string());
  EXPECT_TRUE(fs::is_directory(Class / "Šimon" / "Praca"));

  Form = std::make_unique<TMainForm>(L);
  Application().SetMainForm(Form.get());
  bool Back = false;
  Form->ShowChild("Šimon", [&Back] { Back = true; });
  Form->Show();
  Pump();
  EXPECT_EQ(Form->Caption(), "Kreslío - Šimon");
  EXPECT_EQ(Backend->Title(), "Kreslío - Šimon");
  ASSERT_NE(Form->ClassButton(), nullptr);
  EXPECT_EQ(Form->ClassButton()->Caption(), "Šimon");
  EXPECT_TRUE(Form->ClassButton()->Visible());
  // In the tool bar, clear of the other buttons and of the task.
  EXPECT_GE(Form->ClassButton()->Left(), Form->PrintButton()->Left() + Form->PrintButton()->Width());
  // Clear of the task: before it, or above it when the task is under the buttons.
  const TControl* Button = Form->ClassButton();
  EXPECT_TRUE(Button->Left() + Button->Width() <= Form->ActivityLabel.Left() ||
              Button->Top() + Button->Height() <= Form->ActivityLabel.Top());
  Form->ClassButton()->Click();
  Pump();
  EXPECT_TRUE(Back);
  Stop();
  // Everything went to the child's folder, nothing to the program's.
  EXPECT_TRUE(fs::exists(Class / "Šimon" / "kreslio.ini"));
  EXPECT_FALSE(fs::exists(Dir / "kreslio.ini"));
  EXPECT_FALSE(fs::exists(Class / "Šimon" / "program.txt.lock"));
}

TEST_F(ClassFolderTest, AClassFolderThatCannotBeUsedIsSaidWithItsReason) {
  const TInEnglish English; // the messages are read by their English ids
  struct TCase {
    const char* Label;
    std::function<void()> Make;
    const char* Reason;
    int Code;
  } Cases[] = {
      {"missing", [this] { fs::remove_all(Class); }, "cannot be reached", ENOENT},
      {"a file",
       [this] {
         fs::remove_all(Class);
         std::ofstream(Class, std::ios::binary) << "x";
       },
       "is not a folder", 0},
      {"no list", [] {}, "Cannot read", ENOENT},
      {"the list a folder", [this] { fs::create_directories(Class / "Deti.txt"); }, "Cannot read", EISDIR},
      {"nobody in the list", [this] { List("# 2.B\r\n\r\n"); }, "names no child", 0},
      {"read-only",
       [this] {
         List("Eva\n");
         fs::permissions(Class, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
       },
       "cannot be written", EACCES},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Label);
    fs::remove_all(Class);
    fs::create_directories(Class);
    C.Make();
    const TClassState State = OpenClass(Class.string());
    EXPECT_NE(State.Trouble.find(C.Reason), std::string::npos) << State.Trouble;
    EXPECT_EQ(State.Code, C.Code) << State.Trouble;
    if (fs::exists(Class))
      fs::permissions(Class, fs::perms::owner_all, fs::perm_options::add);
  }
  List("Eva\nAdam\neva\n");
  const TClassState Fine = OpenClass(Class.string());
  EXPECT_TRUE(Fine.Trouble.empty());
  EXPECT_EQ(Fine.List.Children.size(), 1u);
  EXPECT_EQ(Fine.List.Problems.size(), 1u);
}

// What the child reads names the cause the teacher can act on.
TEST_F(ClassFolderTest, TheChildIsToldWhyTheClassFolderCannotBeUsed) {
  List("Eva\n");
  fs::permissions(Class, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const TClassState ReadOnly = OpenClass(Class.string());
  EXPECT_EQ(FailureText(fkClassFolder, {ReadOnly.Trouble, ReadOnly.Code}),
            "Priečinok triedy sa teraz nedá použiť, preto sa tvoja práca ukladá na tento počítač.\n"
            "Sem sa nesmie zapisovať.");
  fs::permissions(Class, fs::perms::owner_all, fs::perm_options::add);
  fs::remove_all(Class);
  EXPECT_EQ(FailureText(fkClassFolder, {OpenClass(Class.string()).Trouble, OpenClass(Class.string()).Code}),
            "Priečinok triedy sa teraz nedá použiť, preto sa tvoja práca ukladá na tento počítač.\n"
            "Súbor alebo priečinok sa nenašiel.");

  // A share that is full: the list is read, the child's folder cannot be made.
  const TFullDisk Full(Class, {{"Deti.txt", "Eva\n"}});
  if (!Full.Ready())
    GTEST_SKIP() << "no right to mount a small file system";
  const TClassState State = OpenClass(Class.string());
  ASSERT_TRUE(State.Trouble.empty()) << State.Trouble;
  TFailure Failure;
  try {
    PrepareChildFolder(Class.string(), State.List.Children.at(0));
  } catch (const std::exception& E) {
    Failure = FailureOf(E);
  }
  EXPECT_EQ(Failure.Code, ENOSPC) << Failure.Technical;
  EXPECT_EQ(FailureText(fkClassFolder, Failure),
            "Priečinok triedy sa teraz nedá použiť, preto sa tvoja práca ukladá na tento počítač.\n"
            "Na disku už nie je miesto.");
}

// The share goes away while the child works: the saves fail and are told,
// and nothing is written anywhere else unseen (no folder made again).
TEST_F(ClassFolderTest, AClassFolderVanishingWhileWorkingLosesNothingUnseen) {
  List("Eva\n");
  const TClassChild Eva = OpenClass(Class.string()).List.Children.at(0);
  PrepareChildFolder(Class.string(), Eva);
  Form = std::make_unique<TMainForm>(ChildFileLocations(FileLocations(), Class.string(), Eva));
  Application().SetMainForm(Form.get());
  Form->Show();
  Pump();
  Form->FreeButton()->Click();
  Pump();
  Load("procedure 0\n  forward 3\n");
  Pump();
  fs::remove_all(Class);
  std::vector<std::string> Boxes;
  SetBoxObserver([&Boxes](const std::string& Text) { Boxes.push_back(Text); });
  // Every question is answered with its default (keep the window? no: leave).
  Backend->OnIdle = [this] {
    const HWND Box = WS().GetActiveWindow();
    if (!Box || Box == Form->Handle())
      return false;
    Backend->Key(VK_ESCAPE);
    return true;
  };
  testing::internal::CaptureStderr();
  const TFailure Problem = Form->SaveAtExit();
  const std::string Errors = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(Problem.Technical.empty()) << "the program could not be kept, and says so";
  EXPECT_NE(Errors.find((Class / "Eva").string()), std::string::npos) << Errors;
  EXPECT_FALSE(fs::exists(Class)) << "the class folder is not made again on this machine";
  SetBoxObserver(nullptr);
  Backend->OnIdle = nullptr;
  // The next page finds it gone and the child works on the machine.
  EXPECT_NE(OpenClass(Class.string()).Trouble.find("nie je dostupný"), std::string::npos);
}

// Thirty machines on one share: 20 children, 10 of them on two machines at
// once, each machine saving its program, settings and work 15 times, while
// this process keeps reading. No read and no final file is ever torn or
// mixed, no temporary file stays, and every child's folder is there.
TEST_F(ClassFolderTest, ThirtyMachinesWritingAtOnceNeverBreakAFile) {
  std::string Text;
  for (int I = 0; I < 20; ++I)
    Text += "Žiak " + std::to_string(I) + "\r\n";
  List(Text);
  const std::string ListBefore = Text;
  auto Whole = [](const std::string& Program) {
    // A writer's text: 401 lines, then its own last line.
    const size_t Mark = Program.rfind("#writer ");
    return Program.rfind("procedure 0\n", 0) == 0 && Mark != std::string::npos && Program.back() == '\n' &&
           std::count(Program.begin(), Program.end(), '\n') == 402;
  };
  auto ReadFile = [](const fs::path& P) {
    std::ifstream In(P, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  };
  std::vector<pid_t> Writers;
  // What the writers tell the teacher (programs gone beside) stays in a log.
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  const std::string Log = (Dir / "writers.log").string();
  posix_spawn_file_actions_addopen(&Actions, 2, Log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  for (int W = 0; W < 30; ++W) {
    const std::string Name = "Žiak " + std::to_string(W % 20);
    const std::string Id = std::to_string(W);
    std::vector<std::string> Args = {KRESLIO_CLASS_WRITER, Class.string(), Name, Id, "15"};
    std::vector<char*> Argv;
    for (std::string& A : Args)
      Argv.push_back(A.data());
    Argv.push_back(nullptr);
    pid_t Pid = 0;
    ASSERT_EQ(::posix_spawn(&Pid, Argv[0], &Actions, nullptr, Argv.data(), environ), 0);
    Writers.push_back(Pid);
  }
  posix_spawn_file_actions_destroy(&Actions);
  // Reading while they write: whatever is there is whole.
  int32_t Reads = 0;
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::set<pid_t> Running(Writers.begin(), Writers.end());
  std::vector<int> Codes;
  std::vector<int> Finished; // writers by the order they ended
  while (!Running.empty() && std::chrono::steady_clock::now() < Deadline) {
    for (int I = 0; I < 20; ++I) {
      const fs::path P = Class / ("Žiak " + std::to_string(I)) / "program.txt";
      const std::string Program = ReadFile(P);
      if (Program.empty())
        continue;
      ++Reads;
      EXPECT_TRUE(Whole(Program)) << P << " read half-written";
    }
    for (auto It = Running.begin(); It != Running.end();) {
      int Status = 0;
      if (::waitpid(*It, &Status, WNOHANG) == *It) {
        Codes.push_back(WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status));
        Finished.push_back(
            static_cast<int>(std::find(Writers.begin(), Writers.end(), *It) - Writers.begin()));
        It = Running.erase(It);
      } else {
        ++It;
      }
    }
  }
  for (pid_t P : Running) {
    ::kill(P, SIGKILL);
    ::waitpid(P, nullptr, 0);
  }
  ASSERT_TRUE(Running.empty()) << "writers still running after 60 s";
  EXPECT_EQ(Codes, std::vector<int>(30, 0));
  EXPECT_GT(Reads, 0);
  EXPECT_EQ(ReadFile(Class / "Deti.txt"), ListBefore);
  for (int I = 0; I < 20; ++I) {
    SCOPED_TRACE(I);
    const fs::path Own = Class / ("Žiak " + std::to_string(I));
    ASSERT_TRUE(fs::is_directory(Own)) << "a child lost";
    int32_t Programs = 0;
    // The last save of the machine that ended last is kept whole.
    const int Last = *std::find_if(Finished.rbegin(), Finished.rend(), [I](int W) { return W % 20 == I; });
    const std::string LastText = "#writer " + std::to_string(Last) + " round 14\n";
    bool LastKept = false;
    for (const auto& E : fs::recursive_directory_iterator(Own)) {
      const std::string Name = E.path().filename().string();
      EXPECT_EQ(Name.find(".tmp"), std::string::npos) << "left behind: " << E.path();
      if (Name.rfind("program", 0) == 0 && E.path().extension() == ".txt") {
        ++Programs;
        const std::string Program = ReadFile(E.path());
        EXPECT_TRUE(Whole(Program)) << E.path();
        LastKept = LastKept || Program.find(LastText) != std::string::npos;
      }
    }
    EXPECT_TRUE(Whole(ReadFile(Own / "Praca" / "01 Stvorec.txt")));
    if (fs::exists(Own / "program.bak")) {
      EXPECT_TRUE(Whole(ReadFile(Own / "program.bak")));
    }
    EXPECT_TRUE(LastKept) << LastText;
    // Two machines at once: the later one's program went beside, never
    // over; one after the other: the second went on from the first's.
    EXPECT_GE(Programs, 1);
    EXPECT_LE(Programs, I < 10 ? 2 : 1);
    // The settings are one writer's round, whole.
    const TSettings S = LoadSettings((Own / "kreslio.ini").string());
    ASSERT_EQ(S.Solved.size(), 40u);
    for (const std::string& Mark : S.Solved)
      EXPECT_EQ(Mark.rfind(S.ActivityName + " s", 0), 0u) << Mark;
    EXPECT_FALSE(fs::exists(Own / "program.txt.lock"));
  }
}

} // namespace
} // namespace kreslio
