// Program entry: the command line and the splash screen.

#include "AppFixture.h"

#include "app/CommandLine.h"
#include "app/SplashForm.h"

namespace kreslio {
namespace {

// The cases show that the switches count in any letter case and at any position only after a
// backslash, and the long form only in lower case; near misses such as a trailing "ES" keep the
// splash.
TEST(CommandLine, SplashSwitchesInAnyCaseAndPosition) {
  struct TCase {
    std::vector<std::string> Arguments;
    bool Splash;
  };
  const TCase Cases[] = {
      {{}, true},
      {{"\\NOSPLASH"}, false},
      {{"\\nosplashscreen"}, false},
      {{"x.txt", "\\NoSplash", "y"}, false},
      {{"--no-splash"}, false},
      {{"NOSPLASH"}, true}, // without the backslash
      {{"\\NOSPLASHES"}, true},
      {{"/NOSPLASH"}, true},
      {{"--NO-SPLASH"}, true},
  };
  for (const TCase& C : Cases) {
    std::string Joined;
    for (const auto& A : C.Arguments)
      Joined += A + " ";
    // Joined names the arguments, so a failing case says which one it was.
    EXPECT_EQ(IsSplashWanted(C.Arguments), C.Splash) << Joined;
  }
  // "--help" is found among other arguments, but a bare "help" is not taken as a request.
  EXPECT_TRUE(IsHelpWanted({"a", "--help"}));
  EXPECT_FALSE(IsHelpWanted({"help"}));
}

TEST_F(AppTest, SplashShowsCentredOverTheWindowForAboutASecond) {
  if (!TSplashForm::PictureAvailable())
    GTEST_SKIP() << "built without a splash picture";
  TMainForm& F = Start();
  TSplashForm Splash(F.BoundsRect());
  Splash.Show();
  RunFor(10);
  const TRect R = Splash.BoundsRect();
  EXPECT_GT(R.Width(), 100);
  // Centred over the window: the splash's left edge plus half its width meets half the main form's
  // width.
  EXPECT_EQ(R.Left + R.Width() / 2, MainFormWidth / 2);
  EXPECT_EQ(R.Top + R.Height() / 2, MainFormHeight / 2);
  const TPoint Centre{MainFormWidth / 2, MainFormHeight / 2};
  EXPECT_EQ(WS().WindowFromPoint(Centre), Splash.Handle()) << "on top of the main window";
  // At 910 ms in all the splash still shows and by 1110 ms it is gone, which pins its close
  // between the two.
  RunFor(900);
  EXPECT_TRUE(Splash.Visible());
  RunFor(200);
  EXPECT_FALSE(Splash.Visible());
  EXPECT_NE(WS().WindowFromPoint(Centre), Splash.Handle());
}

} // namespace
} // namespace kreslio
