// The window's look from the settings: the high-contrast theme and bigger
// blocks come back at start, Ctrl+Shift+H switches the theme, and the
// settings written at exit keep both.

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/SpeechControls.h"
#include "editor/Editor.h"
#include "editor/IconsButton.h"
#include "editor/SyntaxButton.h"
#include "formats/Settings.h"
#include "util/Theme.h"

namespace kreslio {
namespace {

class SeeingTest : public AppTest {
protected:
  void TearDown() override {
    AppTest::TearDown();
    SetTheme(thNormal);
  }
  std::string Ini() const { return std::filesystem::path(SettingsFileName()).filename().string(); }
};

TEST_F(SeeingTest, TheLookComesBackAndIsKeptAtExit) {
  Write(Ini(), "free mode\r\ntheme=contrast\r\nblock size=150\r\nprint delay=5\r\n");
  TMainForm& F = Start();
  Pump();
  EXPECT_EQ(Theme().Kind, thContrast);
  EXPECT_EQ(F.Editor().BlockScale(), 150);
  EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(64, 64, 64));
  // The command panel follows: its buttons at 150 %, the panel as wide.
  EXPECT_EQ(F.AddButton()->Width(), 48);
  EXPECT_EQ(F.AddButton()->IconScale(), 150);
  EXPECT_GE(F.CommandPanel.Width(), 48);

  Backend->Key('H', kmCtrl | kmShift);
  Pump();
  EXPECT_EQ(Theme().Kind, thNormal);
  Backend->Key('H', kmCtrl);
  Pump();
  EXPECT_EQ(Theme().Kind, thNormal) << "Ctrl+H alone is not the theme key";
  F.Editor().SetBlockScale(200);
  F.Editor().KeyCommand(VK_OEM_MINUS, ssCtrl);
  Stop();
  const TSettings S = LoadSettings(SettingsFileName());
  EXPECT_FALSE(S.Contrast);
  EXPECT_EQ(S.BlockSize, 175);
  EXPECT_EQ(S.PrintDelay, 5) << "the teacher's line stays";
}

// The faded pictures of the buttons (at rest, disabled), made at start, look
// after a switch of the theme as in a window started in that theme: the
// whole window, both ways, with the speech buttons disabled (no library).
TEST_F(SeeingTest, ButtonPicturesFollowTheThemeSwitch) {
  ::setenv("KRESLIO_SPEECH_LIBRARY", "libkreslio-no-such-speech.so.2", 1);
  auto Shot = [this](TThemeKind Kind, bool Switched) {
    const bool StartContrast = (Kind == thContrast) != Switched;
    Write(Ini(), StartContrast ? "free mode\r\ntheme=contrast\r\n" : "free mode\r\n");
    TMainForm& F = Start();
    if (Switched) {
      Backend->Key('H', kmCtrl | kmShift);
      Pump();
    }
    WS().Flush();
    EXPECT_EQ(Theme().Kind, Kind);
    EXPECT_FALSE(F.Speech().SpeechButton()->Enabled());
    std::vector<uint32_t> Pixels;
    for (int32_t Y = 0; Y < MainFormHeight; ++Y)
      for (int32_t X = 0; X < MainFormWidth; ++X)
        Pixels.push_back(Backend->PresentedPixel(X, Y));
    Stop();
    SetTheme(thNormal);
    return Pixels;
  };
  for (TThemeKind Kind : {thContrast, thNormal}) {
    SCOPED_TRACE(ThemeName(Kind));
    const std::vector<uint32_t> Switched = Shot(Kind, true), Started = Shot(Kind, false);
    size_t Differ = 0;
    for (size_t I = 0; I < Switched.size(); ++I)
      Differ += Switched[I] != Started[I];
    EXPECT_EQ(Differ, 0u);
  }
  ::unsetenv("KRESLIO_SPEECH_LIBRARY");
}

// A block dragged from the command panel at 200 % is carried at 200 %, held
// where the button was grabbed.
TEST_F(SeeingTest, ABlockFromTheCommandPanelIsCarriedAtTheBlocksSize) {
  Write(Ini(), "free mode\r\nblock size=200\r\n");
  TMainForm& F = Start();
  TSyntaxButton* B = F.CommandButton(0);
  ASSERT_EQ(B->Width(), 64);
  const TPoint From = B->ClientToScreen({40, 20});
  Backend->MoveMouse(From);
  Backend->Press(From);
  Pump();
  Backend->MoveMouse({From.X + 5, From.Y}); // past the drag distance

  Pump();
  auto* Drag = dynamic_cast<TSyntaxDrag*>(DragDriver->Drag());
  ASSERT_NE(Drag, nullptr);
  EXPECT_EQ(Drag->Width(), B->Prototype()->Width() * 2);
  EXPECT_EQ(Drag->Height(), B->Prototype()->Height() * 2);
  EXPECT_EQ(Drag->HotSpotX(), 45) << "where the drag began";
  EXPECT_EQ(Drag->HotSpotY(), 20);
  Backend->Key(VK_ESCAPE);
  Pump();
  Stop();
}

} // namespace
} // namespace kreslio
