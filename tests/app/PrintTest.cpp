// Printing from the window with a stand-in lp first on PATH: a script that
// notes its arguments and keeps a copy of the file it was given.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <regex>

#include "AppFixture.h"
#include "FullDisk.h"
#include "app/FailureReporter.h"
#include "app/Printing.h"
#include "formats/Settings.h"

namespace kreslio {
namespace {

namespace fs = std::filesystem;

// Procedure 1 calls procedure 0 twice with a turn between, so the sheet has a drawing with calls
// to print.
constexpr const char* Program = "procedure 0\n  forward 2\nprocedure 1\n  call 0\n  right 2\n  call 0\n";

// PATH and TMPDIR are pointed into the test folder. In it, bin holds the lp script, tmp receives
// the temporary sheets, printed collects what lp got, and Programy is where a declined print may
// save its PDF.
class PrintTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    // Each old value is kept, or nullopt when unset, so TearDown can either put it back or unset
    // it.
    for (const char* Name : {"PATH", "TMPDIR"})
      Saved.emplace_back(Name,
                         std::getenv(Name) ? std::optional<std::string>(std::getenv(Name)) : std::nullopt);
    fs::create_directories(Dir / "bin");
    fs::create_directories(Dir / "tmp");
    fs::create_directories(Dir / "printed");
    fs::create_directories(Dir / "Programy");
    // Only the stand-in is on PATH: a real lp must never be reached.
    ::setenv("PATH", (Dir / "bin").c_str(), 1);
    ::setenv("TMPDIR", (Dir / "tmp").c_str(), 1);
  }
  void TearDown() override {
    // The idle hook captures this fixture, so it is dropped first, before the environment and base
    // fixture are torn down.
    Backend->OnIdle = nullptr;
    for (const auto& [Name, Value] : Saved)
      if (Value)
        ::setenv(Name.c_str(), Value->c_str(), 1);
      else
        ::unsetenv(Name.c_str());
    AppTest::TearDown();
  }
  // An lp that takes every file, or one that fails as lp does without a printer.
  void StandInLp(bool Fails) {
    const fs::path Out = Dir / "printed";
    // The script sets its own PATH, so ls, grep and cp come from the system folders although the
    // test PATH holds only bin.
    std::string Script = "#!/bin/sh\nPATH=/usr/bin:/bin\n";
    // The failing script writes lp's error to stderr and exits 1. The other counts the args files
    // already there as n, writes each argument on its own line to args-n, and copies the last
    // argument as sheet-n.pdf, so the first print gives args-0 and sheet-0.pdf.
    if (Fails)
      Script += "echo 'lp: Error - No default destination.' >&2\nexit 1\n";
    else
      Script += "n=$(ls '" + Out.string() + "' | grep -c '^args')\n" + "printf '%s\\n' \"$@\" > '" +
                Out.string() + "/args-'$n\nfor f; do last=$f; done\ncp \"$last\" '" + Out.string() +
                "/sheet-'$n.pdf\n";
    const fs::path Lp = Dir / "bin" / "lp";
    std::ofstream(Lp, std::ios::binary) << Script;
    // Owner rights include execute, which the shell needs to run the script as lp.
    fs::permissions(Lp, fs::perms::owner_all);
  }
  // Each lp call leaves one args file, so this is the number of prints that reached lp.
  int32_t Prints() const {
    int32_t N = 0;
    for (const auto& E : fs::directory_iterator(Dir / "printed"))
      N += E.path().filename().string().starts_with("args") ? 1 : 0;
    return N;
  }
  // Each step runs when a modal loop next waits; the box's caption is noted.
  void Script(std::vector<std::function<void()>> Steps) {
    // The steps and the counter live in shared pointers, so every copy of the hook walks one list.
    // Each idle wait records the active window's caption and then runs the next step; once all
    // have run, it records nothing more.
    auto Shared = std::make_shared<std::vector<std::function<void()>>>(std::move(Steps));
    auto Next = std::make_shared<size_t>(0);
    Backend->OnIdle = [this, Shared, Next] {
      if (*Next >= Shared->size())
        return false;
      Boxes.push_back(WS().GetWindowText(WS().GetActiveWindow()));
      (*Shared)[(*Next)++]();
      return true;
    };
  }
  std::function<void()> Press(uint16_t Key) {
    return [this, Key] { Backend->Key(Key); };
  }
  static std::string ReadAll(const fs::path& P) {
    std::ifstream In(P, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  }
  // A PDF of at least one page.
  static void ExpectSheet(const fs::path& P) {
    const std::string Pdf = ReadAll(P);
    ASSERT_TRUE(Pdf.starts_with("%PDF-")) << P;
    // Requiring a character other than s after /Page skips the /Pages tree node, so only real page
    // objects count.
    const std::regex Page("/Type\\s*/Page[^s]");
    EXPECT_GE(std::distance(std::sregex_iterator(Pdf.begin(), Pdf.end(), Page), std::sregex_iterator()), 1);
  }
  // TMPDIR points here, so any file left means a temporary sheet was not removed.
  bool TemporaryFilesLeft() const { return !fs::is_empty(Dir / "tmp"); }

  std::vector<std::pair<std::string, std::optional<std::string>>> Saved;
  // Captions of the boxes that were active when script steps ran, in order.
  std::vector<std::string> Boxes;
};

TEST_F(PrintTest, ButtonAndCtrlPSendTheSheetToLpAndRemoveIt) {
  StandInLp(false);
  Start();
  Load(Program);
  ASSERT_TRUE(Form->PrintButton()->Visible());
  const TIconsButton* Step = Form->StepButton();
  EXPECT_EQ(Form->PrintButton()->Left(), Step->Left() + Step->Width());
  EXPECT_EQ(Form->PrintButton()->Hint(), "Tlačiť");
  // A print that goes out is sent at once. lp gets -t with the title and then the temporary sheet,
  // named kreslio- with six letters or digits and .pdf; it is gone afterwards.
  EXPECT_EQ(Form->PrintSheet(), TMainForm::prPrinted);
  ASSERT_EQ(Prints(), 1);
  const std::string Args = ReadAll(Dir / "printed" / "args-0");
  const std::regex Expected("-t\nKreslío\n" + (Dir / "tmp").string() + "/kreslio-[A-Za-z0-9]{6}\\.pdf\n");
  EXPECT_TRUE(std::regex_match(Args, Expected)) << Args;
  ExpectSheet(Dir / "printed" / "sheet-0.pdf");
  EXPECT_FALSE(TemporaryFilesLeft());
  EXPECT_TRUE(Boxes.empty()) << "a print that went out asks nothing";

  // Ctrl+P prints a second sheet, while Ctrl+Shift+P adds none.
  Backend->Key('P', kmCtrl);
  Pump();
  EXPECT_EQ(Prints(), 2);
  ExpectSheet(Dir / "printed" / "sheet-1.pdf");
  // Ctrl with Shift or Alt is not the print key.
  Backend->Key('P', kmCtrl | kmShift);
  Pump();
  EXPECT_EQ(Prints(), 2);
}

TEST_F(PrintTest, ADelayAllowsOnePrintPerSoManySecondsAndSaysWhenTheNextIs) {
  StandInLp(false);
  // The settings file is written under its own file name in the test folder, with a 60-second
  // delay between prints.
  Write(fs::path(SettingsFileName()).filename().string(), "free mode\r\nprint delay=60\r\n");
  Start();
  Load(Program);
  EXPECT_EQ(Form->PrintSheet(), TMainForm::prPrinted);
  // After 15000 ms of the 60000, asking again is too soon: the box is closed with Return, and
  // 45000 ms remain, said as 45 seconds.
  RunFor(15000);
  Script({Press(VK_RETURN)});
  EXPECT_EQ(Form->PrintSheet(), TMainForm::prTooSoon);
  EXPECT_EQ(Boxes, std::vector<std::string>{"Tlačiť"});
  EXPECT_EQ(NextPrintText(Form->PrintGate().Wait(WS().Now())), "Ďalší list môžeš vytlačiť o 45 sekúnd.");
  // At 44999 ms more, 1 ms still remains, so Ctrl+P prints nothing. One more millisecond opens the
  // gate.
  RunFor(44999);
  Script({Press(VK_RETURN)});
  Backend->Key('P', kmCtrl);
  Pump();
  EXPECT_EQ(Prints(), 1);
  RunFor(1);
  EXPECT_EQ(Form->PrintSheet(), TMainForm::prPrinted);
  EXPECT_EQ(Prints(), 2);
}

TEST_F(PrintTest, PrintOffHidesTheButtonIgnoresCtrlPAndSurvivesTheExit) {
  StandInLp(false);
  const std::string Settings = fs::path(SettingsFileName()).filename().string();
  Write(Settings, "free mode\r\nprint=off\r\n");
  Start();
  Load(Program);
  EXPECT_FALSE(Form->PrintButton()->Visible());
  // SetupPrinting shows or hides the button. After it is switched off again, Ctrl+P is refused and
  // print=off must still be in the settings after Stop saves them.
  Form->SetupPrinting(true, 0);
  EXPECT_TRUE(Form->PrintButton()->Visible());
  Form->SetupPrinting(false, 0);
  EXPECT_FALSE(Form->PrintButton()->Visible());
  Backend->Key('P', kmCtrl);
  Pump();
  EXPECT_EQ(Form->PrintSheet(), TMainForm::prOff);
  EXPECT_EQ(Prints(), 0);
  Stop();
  EXPECT_NE(Read(Settings).find("print=off\r\n"), std::string::npos) << Read(Settings);
}

// Without an lp in bin, the first box is confirmed with Return and the save dialog then gets a
// file name. The sheet lands in Programy with no temporary file left.
TEST_F(PrintTest, WithoutLpTheChildIsToldAndMaySaveThePdf) {
  Start();
  Load(Program);
  Script({Press(VK_RETURN), [this] {
            Form->PrintDialog.SetFileNameText("moj list.pdf");
            Backend->Key(VK_RETURN);
          }});
  EXPECT_EQ(Form->PrintSheet(), TMainForm::prSaved);
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[0], "Tlačiť");
  ExpectSheet(Dir / "Programy" / "moj list.pdf");
  EXPECT_FALSE(TemporaryFilesLeft());
}

// Escape declines saving after lp fails, so the result is prNotPrinted, nothing stays in tmp and
// no delay begins.
TEST_F(PrintTest, AFailingLpIsToldAndNothingIsLeftWhenTheChildDeclines) {
  StandInLp(true);
  Start();
  Load(Program);
  Script({Press(VK_ESCAPE)});
  EXPECT_EQ(Form->PrintSheet(), TMainForm::prNotPrinted);
  EXPECT_EQ(Boxes, std::vector<std::string>{"Tlačiť"});
  EXPECT_FALSE(TemporaryFilesLeft());
  // A failed print is no print: the delay does not start.
  EXPECT_EQ(Form->PrintGate().Wait(WS().Now()), 0u);
}

// No room for the sheet's temporary file: the box says the disk is full.
TEST_F(PrintTest, AFullTemporaryFolderIsSaidAsAFullDisk) {
  // A tiny file system is mounted over tmp. Where that is not allowed, the test is skipped.
  const TFullDisk Full(Dir / "tmp");
  if (!Full.Ready())
    GTEST_SKIP() << "no right to mount a small file system";
  StandInLp(false);
  Start();
  Load(Program);
  std::vector<std::string> Texts;
  // Box texts are collected and stderr captured: the box must say the disk is full, and the report
  // on stderr must name the tmp folder.
  SetBoxObserver([&Texts](const std::string& Text) { Texts.push_back(Text); });
  Script({Press(VK_RETURN)});
  testing::internal::CaptureStderr();
  EXPECT_EQ(Form->PrintSheet(), TMainForm::prFailed);
  const std::string Err = testing::internal::GetCapturedStderr();
  SetBoxObserver(nullptr);
  ASSERT_EQ(Texts.size(), 1u) << Err;
  EXPECT_NE(Texts[0].find("Na disku už nie je miesto."), std::string::npos) << Texts[0];
  EXPECT_NE(Err.find((Dir / "tmp").string()), std::string::npos) << Err;
  EXPECT_EQ(Prints(), 0);
}

// The text of the sheet, when poppler's pdftotext is there to read it.
std::string SheetText(const fs::path& Pdf, const fs::path& Out) {
  // An empty result means the tool is missing or failed, which the caller turns into a skip.
  const char* Tool = "/usr/bin/pdftotext";
  if (!fs::exists(Tool))
    return "";
  // Both paths are quoted so folder names with spaces reach the tool as single arguments.
  const std::string Command = std::string(Tool) + " '" + Pdf.string() + "' '" + Out.string() + "'";
  if (std::system(Command.c_str()) != 0)
    return "";
  std::ifstream In(Out, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

TEST_F(PrintTest, InAnActivityTheSheetCarriesTheTask) {
  StandInLp(false);
  fs::create_directories(Dir / "Aktivity");
  // An activity file with a task in simple mode makes Start enter that activity. The printed sheet
  // must carry the task text and the name line.
  Write("Aktivity/1 a.txt", "TASK = Nakresli schody.\nMODE = SIMPLE\n");
  Start();
  ASSERT_EQ(Form->Mode(), mdSimple);
  EXPECT_EQ(Form->PrintSheet(), TMainForm::prPrinted);
  ASSERT_EQ(Prints(), 1);
  ExpectSheet(Dir / "printed" / "sheet-0.pdf");
  const std::string Text = SheetText(Dir / "printed" / "sheet-0.pdf", Dir / "sheet.txt");
  if (Text.empty())
    GTEST_SKIP() << "pdftotext is missing";
  EXPECT_NE(Text.find("Nakresli schody."), std::string::npos) << Text;
  EXPECT_NE(Text.find("Meno:"), std::string::npos) << Text;
}

TEST_F(PrintTest, AnLpThatDoesNotEndIsStoppedAndCountsAsFailed) {
  const fs::path Lp = Dir / "bin" / "lp";
  // This lp never ends on its own. SendToPrinter must give up on it with lpFailed well before the
  // script's 60 seconds, under 30.
  std::ofstream(Lp, std::ios::binary) << "#!/bin/sh\nexec /bin/sleep 60\n";
  fs::permissions(Lp, fs::perms::owner_all);
  std::ofstream(Dir / "tmp" / "a.pdf") << "%PDF-1.5\n";
  const auto Began = std::chrono::steady_clock::now();
  EXPECT_EQ(SendToPrinter((Dir / "tmp" / "a.pdf").string(), "Kreslío", 300), lpFailed);
  EXPECT_LT(std::chrono::steady_clock::now() - Began, std::chrono::seconds(30));
}

TEST(PrintText, TheNextPrintInSlovakCounts) {
  // Up to 1000 ms reads as 1 second, and above that seconds round up, e.g. 1001 gives 2. Seconds
  // are used up to 120 s, and beyond that minutes round up, e.g. 120001 gives 3. Slovak needs one
  // form for 1, another for 2 to 4 and a third for 5 and up.
  const std::pair<uint64_t, const char*> Cases[] = {
      {1, "o 1 sekundu"},     {1000, "o 1 sekundu"}, {1001, "o 2 sekundy"},
      {4000, "o 4 sekundy"},  {5000, "o 5 sekúnd"},  {120000, "o 120 sekúnd"},
      {120001, "o 3 minúty"}, {300000, "o 5 minút"}, {3600000, "o 60 minút"},
  };
  for (const auto& [Ms, Text] : Cases)
    EXPECT_EQ(NextPrintText(Ms), std::string("Ďalší list môžeš vytlačiť ") + Text + ".") << Ms;
}

} // namespace
} // namespace kreslio
