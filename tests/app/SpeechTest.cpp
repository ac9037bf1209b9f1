// Speech and sounds: the speaker with its library missing, with a library
// whose connect hangs, the log of utterances; the sounds through SDL's dummy
// driver and without any device; the window's buttons and what it says.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/Sounds.h"
#include "app/Speaker.h"
#include "app/SpeechLibrary.h"
#include "platform/windows/MessageBox.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& File) {
  std::ifstream In(File, std::ios::binary);
  std::vector<std::string> Result;
  for (std::string L; std::getline(In, L);)
    Result.push_back(L);
  return Result;
}

fs::path TempFile(const std::string& Name) {
  return fs::temp_directory_path() / ("kreslio-speech-" + std::to_string(::getpid()) + "-" + Name);
}

// The stand-in library's test calls, through the same handle the speaker gets.
class TFake {
public:
  TFake() : FHandle(dlopen(KRESLIO_FAKE_SPEECHD, RTLD_NOW | RTLD_LOCAL)) {
    if (!FHandle)
      return;
    Reset = reinterpret_cast<void (*)()>(dlsym(FHandle, "fake_reset"));
    Release = reinterpret_cast<void (*)(bool)>(dlsym(FHandle, "fake_release"));
    CallsOf = reinterpret_cast<void (*)(std::vector<std::string>*)>(dlsym(FHandle, "fake_calls"));
    Reset();
  }
  ~TFake() {
    if (FHandle)
      dlclose(FHandle);
  }
  TFake(const TFake&) = delete;
  TFake& operator=(const TFake&) = delete;
  bool Loaded() const { return FHandle && Reset && Release && CallsOf; }
  std::vector<std::string> Calls() const {
    std::vector<std::string> C;
    CallsOf(&C);
    return C;
  }
  void (*Reset)() = nullptr;
  void (*Release)(bool) = nullptr;

private:
  void* FHandle;
  void (*CallsOf)(std::vector<std::string>*) = nullptr;
};

TEST(Speaker, WithoutItsLibraryLogsEveryUtteranceAndSaysWhy) {
  const fs::path Log = TempFile("missing.log");
  fs::remove(Log);
  {
    TSpeaker S("libkreslio-no-such-speech.so.2", "sk", Log.string());
    EXPECT_FALSE(S.Available());
    EXPECT_EQ(S.State(), ssNoLibrary);
    EXPECT_NE(S.Problem().find("libkreslio-no-such-speech"), std::string::npos) << S.Problem();
    S.Say("nothing: speech is off");
    S.SayAlways("Úloha: nakresli\nštvorec.");
    S.SetEnabled(true);
    S.Say("Dopredu 3");
    S.Say("  \n ");
    EXPECT_EQ(S.State(), ssNoLibrary);
  }
  // A second speaker appends.
  TSpeaker("libkreslio-no-such-speech.so.2", "sk", Log.string()).SayAlways("Výborne!");
  EXPECT_EQ(Lines(Log), (std::vector<std::string>{"Úloha: nakresli štvorec.", "Dopredu 3", "Výborne!"}));
  fs::remove(Log);
}

// Speech speaks the language of the window.
TEST(Speaker, SpeaksTheCurrentLanguage) {
  const std::string Before = CurrentLanguage();
  for (const char* Code : {"cs", "uk", "en", "sk"}) {
    ASSERT_TRUE(SetLanguage(Code));
    EXPECT_EQ(SpeechLanguage(), Code);
  }
  SetLanguage(Before);
}

TEST(Speaker, ALibraryWithoutTheCallsIsNotUsed) {
  // The C library has none of speech-dispatcher's calls.
  TSpeechLibrary L("libc.so.6");
  EXPECT_FALSE(L.Loaded());
  EXPECT_NE(L.Error().find("spd_open2"), std::string::npos) << L.Error();
}

// The connect hangs on the worker, never on the caller; meanwhile only the
// latest utterance is kept, and each one cancels the one before.
TEST(Speaker, AHangingConnectBlocksNobodyAndTheLatestUtteranceWins) {
  TFake Fake;
  ASSERT_TRUE(Fake.Loaded()) << dlerror();
  TSpeaker S(KRESLIO_FAKE_SPEECHD, "hu", "");
  ASSERT_TRUE(S.Available());
  S.SetEnabled(true);
  S.Say("Dopredu 1");
  EXPECT_EQ(S.State(), ssConnecting);
  S.Say("Vpravo 90");
  S.Say("Bodka 1");
  EXPECT_FALSE(S.WaitIdle(50)) << "the connect was let through too early";
  Fake.Release(false);
  ASSERT_TRUE(S.WaitIdle(5000));
  EXPECT_EQ(S.State(), ssReady);
  S.Say("Výborne!");
  ASSERT_TRUE(S.WaitIdle(5000));
  const std::vector<std::string> Calls = Fake.Calls();
  // The two said while connecting waited, and only the latest of them is said.
  const std::vector<std::string> Expected = {"open",        "language hu", "cancel",
                                             "say Bodka 1", "cancel",      "say Výborne!"};
  EXPECT_EQ(Calls, Expected);
}

TEST(Speaker, ARefusedConnectEndsSpeakingButNotTheLog) {
  TFake Fake;
  ASSERT_TRUE(Fake.Loaded());
  const fs::path Log = TempFile("refused.log");
  fs::remove(Log);
  {
    TSpeaker S(KRESLIO_FAKE_SPEECHD, "sk", Log.string());
    Fake.Release(true);
    S.SayAlways("Prvá");
    ASSERT_TRUE(S.WaitIdle(5000));
    EXPECT_EQ(S.State(), ssNoServer);
    EXPECT_NE(S.Problem().find("refused"), std::string::npos) << S.Problem();
    S.SayAlways("Druhá");
    ASSERT_TRUE(S.WaitIdle(5000));
  }
  EXPECT_EQ(Fake.Calls(), (std::vector<std::string>{"open"}));
  EXPECT_EQ(Lines(Log), (std::vector<std::string>{"Prvá", "Druhá"}));
  fs::remove(Log);
}

// A speaker whose connect never returns does not hold the window at exit.
TEST(Speaker, EndsWhileItsConnectStillHangs) {
  TFake Fake;
  ASSERT_TRUE(Fake.Loaded());
  {
    TSpeaker S(KRESLIO_FAKE_SPEECHD, "sk", "");
    S.SayAlways("Dopredu 1");
  }
  // The worker left behind finishes once the server answers.
  Fake.Release(false);
}

TEST(SoundPlayer, PlaysEveryShippedSoundThroughTheDummyDriver) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  TSoundPlayer P(std::string(KRESLIO_DATA_DIR) + "/Sounds/");
  EXPECT_EQ(P.Device(), sdClosed) << "the device opens at the first sound, not before";
  for (TSound S : {snPlaced, snRemoved, snSolved, snRefused}) {
    P.Play(S);
    ASSERT_TRUE(P.WaitIdle(5000));
  }
  EXPECT_EQ(P.Device(), sdOpen);
  EXPECT_EQ(P.Played(), 4) << "a shipped sound could not be read or converted";
  P.SetEnabled(false);
  P.Play(snPlaced);
  ASSERT_TRUE(P.WaitIdle(5000));
  EXPECT_EQ(P.Played(), 4);
}

TEST(SoundPlayer, IsSilentWithoutADevice) {
  ::setenv("SDL_AUDIODRIVER", "kreslio-no-such-driver", 1);
  {
    TSoundPlayer P(std::string(KRESLIO_DATA_DIR) + "/Sounds/");
    P.Play(snSolved);
    ASSERT_TRUE(P.WaitIdle(5000));
    EXPECT_EQ(P.Device(), sdNone);
    P.Play(snPlaced);
    EXPECT_EQ(P.Played(), 0);
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class SpeechWindowTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    Log = Dir / "speech.log";
    ::setenv("KRESLIO_SPEECH_LOG", Log.string().c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    AppTest::TearDown();
    ::unsetenv("KRESLIO_SPEECH_LOG");
    ::unsetenv("KRESLIO_SPEECH_LIBRARY");
  }
  fs::path Log;
};

TEST_F(SpeechWindowTest, WithoutTheLibraryTheButtonsSayWhyAndTheWindowStillSpeaksToTheLog) {
  ::setenv("KRESLIO_SPEECH_LIBRARY", "libkreslio-no-such-speech.so.2", 1);
  Write("kreslio_app_tests.ini", "free mode\r\nspeech=on\r\nsounds=off\r\n");
  fs::copy(fs::path(KRESLIO_DATA_DIR) / "Icons" / "2x", Dir / "Icons" / "2x");
  TMainForm& F = Start();
  TIconsButton* Speaker = F.Speech().SpeakerButton();
  EXPECT_FALSE(Speaker->Enabled());
  EXPECT_NE(Speaker->Hint().find("speech-dispatcher"), std::string::npos) << Speaker->Hint();
  EXPECT_FALSE(F.Speech().SpeechButton()->Enabled());
  EXPECT_FALSE(F.Speech().SoundsButton()->Selected());
  // Free creation: no task to read.
  EXPECT_FALSE(Speaker->Visible());
  // The shipped pictures come with their pictures of twice the size.
  for (const TIconsButton* B : F.Speech().Buttons()) {
    ASSERT_NE(B->Icons(), nullptr);
    ASSERT_NE(B->Icons()->DoubleSize, nullptr) << B->Hint();
    EXPECT_EQ(B->Icons()->DoubleSize->Full->Width(), 64) << B->Hint();
  }
  F.Speech().SoundsButton()->Click();
  EXPECT_TRUE(F.Speech().Player().Enabled());
  Stop();
  const std::string Ini = Read("kreslio_app_tests.ini");
  EXPECT_NE(Ini.find("speech=on"), std::string::npos) << Ini;
  EXPECT_EQ(Ini.find("sounds=off"), std::string::npos) << Ini;
  EXPECT_EQ(Lines(Log), (std::vector<std::string>{"Zvuky sú zapnuté."}));
}

// Ctrl+Shift+S is the speech button pressed, as on the class page; where
// speaking cannot work the key changes nothing, as the button cannot.
TEST_F(SpeechWindowTest, CtrlShiftSTurnsSpeakingOnAndOffWhereItCanWork) {
  TFake Fake;
  ASSERT_TRUE(Fake.Loaded()) << dlerror();
  Fake.Release(false);
  ::setenv("KRESLIO_SPEECH_LIBRARY", KRESLIO_FAKE_SPEECHD, 1);
  Write("kreslio_app_tests.ini", "free mode\r\nsounds=off\r\n");
  TMainForm& F = Start();
  ASSERT_TRUE(F.Speech().SpeechButton()->Enabled());
  EXPECT_FALSE(F.Speech().Speaker().Enabled());
  Backend->Key('S', kmCtrl | kmShift);
  Pump();
  EXPECT_TRUE(F.Speech().Speaker().Enabled());
  EXPECT_TRUE(F.Speech().SpeechButton()->Selected());
  Backend->Key('S', kmCtrl | kmShift);
  Pump();
  EXPECT_FALSE(F.Speech().Speaker().Enabled());
  Stop();
  EXPECT_EQ(Lines(Log), (std::vector<std::string>{"Hovorenie je zapnut\u00e9."}));

  ::setenv("KRESLIO_SPEECH_LIBRARY", "libkreslio-no-such-speech.so.2", 1);
  Write("kreslio_app_tests.ini", "free mode\r\nspeech=on\r\n");
  TMainForm& G = Start();
  ASSERT_FALSE(G.Speech().SpeechButton()->Enabled());
  Backend->Key('S', kmCtrl | kmShift);
  Pump();
  EXPECT_TRUE(G.Speech().Speaker().Enabled());
  Stop();
  EXPECT_NE(Read("kreslio_app_tests.ini").find("speech=on"), std::string::npos);
}

// The speaker reads the task whether speech is on or off; with speech on,
// opening an activity says its task, a message box its text and focused
// button, and then each button the focus moves to.
TEST_F(SpeechWindowTest, TheSpeakerReadsTheTaskAndSpeechOnSaysWhatOpens) {
  ::setenv("KRESLIO_SPEECH_LIBRARY", "libkreslio-no-such-speech.so.2", 1);
  fs::create_directories(Dir / "Aktivity");
  Write("Aktivity/1 a.txt", "TASK = Nakresli štvorec.\nMODE = SIMPLE\n");
  Write("Aktivity/2 b.txt", "TASK = Druhá\nMODE = DIRECT\n");
  Write("kreslio_app_tests.ini", "activity mode\r\n");
  TMainForm& F = Start();
  ASSERT_EQ(F.Mode(), mdSimple);
  EXPECT_TRUE(F.Speech().SpeakerButton()->Visible());
  EXPECT_TRUE(Lines(Log).empty()) << "speech is off by default";
  F.Speech().ReadTask();
  F.Speech().SetSpeech(true);
  F.NextButtonClick();
  // Once the box is up, Tab moves to its second button, and Enter presses it.
  int32_t Keys = 0;
  Backend->OnIdle = [&] {
    if (Keys == 2)
      return false;
    Backend->Key(Keys++ == 0 ? VK_TAB : VK_RETURN);
    return true;
  };
  EXPECT_EQ(MessageBox("Text okna.", "Nadpis", MB_YESNO), IDNO);
  Backend->OnIdle = nullptr;
  Stop();
  EXPECT_EQ(Lines(Log), (std::vector<std::string>{"Nakresli štvorec.", "Hovorenie je zapnuté.", "Druhá",
                                                  "Text okna. Áno", "Nie"}));
}

// A value popup opened from the keyboard says what it is for and the value
// the block has, then each value the arrows choose.
TEST_F(SpeechWindowTest, AValuePopupSaysItsBlockAndValueThenEachChoice) {
  ::setenv("KRESLIO_SPEECH_LIBRARY", "libkreslio-no-such-speech.so.2", 1);
  Write("kreslio_app_tests.ini", "free mode\r\nspeech=on\r\n");
  TMainForm& F = Start();
  Load("procedure 0\r\n  pen colour = red\r\n  forward 3\r\n");
  F.Areas().SetArea(faEditor);
  Backend->Key(VK_HOME);
  Pump();
  auto Choose = [this](std::vector<uint16_t> Keys) {
    size_t Next = 0;
    Backend->OnIdle = [this, &Next, Keys] {
      if (Next == Keys.size())
        return false;
      Backend->Key(Keys[Next++]);
      return true;
    };
    Backend->Key(VK_RETURN);
    Pump();
    Backend->OnIdle = nullptr;
  };
  Choose({VK_RIGHT, VK_RETURN});
  Backend->Key(VK_DOWN);
  Pump();
  Choose({VK_RIGHT, VK_RIGHT, VK_RETURN});
  Stop();
  EXPECT_EQ(Lines(Log), (std::vector<std::string>{"Farba pera: vyber si. Teraz je červená.", "oranžová",
                                                  "Dopredu 3", "Dopredu: vyber si. Teraz je 3.", "4", "5"}));
}

// A block picked by a click and placed by the next one, and one removed by
// Delete: each says its words and sounds once.
TEST_F(SpeechWindowTest, PickingPlacingAndRemovingABlockSpeakAndSound) {
  ::setenv("KRESLIO_SPEECH_LIBRARY", "libkreslio-no-such-speech.so.2", 1);
  fs::copy(fs::path(KRESLIO_DATA_DIR) / "Sounds", Dir / "Sounds");
  Write("kreslio_app_tests.ini", "free mode\r\nspeech=on\r\n");
  TMainForm& F = Start();
  auto Click = [this](TPoint P) {
    Backend->MoveMouse(P);
    Pump();
    Backend->Press(P, mbLeft);
    Pump();
    Backend->Release(P, mbLeft);
    Pump();
  };
  const TControl* Right = F.CommandButton(1);
  Click(Right->ClientToScreen({Right->Width() / 2, Right->Height() / 2}));
  Click(F.Editor().ClientToScreen({60, F.Editor().ClientHeight() - 10}));
  ASSERT_EQ(F.EditorRoot()->Count(), 1);
  ASSERT_TRUE(F.Speech().Player().WaitIdle(5000));
  EXPECT_EQ(F.Speech().Player().Played(), 1);
  F.Areas().SetArea(faEditor);
  Backend->Key(VK_HOME);
  Pump();
  Backend->Key(VK_DELETE);
  Pump();
  ASSERT_EQ(F.EditorRoot()->Count(), 0);
  ASSERT_TRUE(F.Speech().Player().WaitIdle(5000));
  EXPECT_EQ(F.Speech().Player().Played(), 2);
  Stop();
  // The picking click, the placing one, Home on the block, Delete.
  EXPECT_EQ(Lines(Log),
            (std::vector<std::string>{"Vpravo 90", "Vpravo 90", "Vpravo 90", "Zmazané: Vpravo 90"}));
}

} // namespace

} // namespace kreslio
