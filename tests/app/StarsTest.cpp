#include "AppFixture.h"
#include "formats/Settings.h"
#include "platform/graphics/Bitmap.h"
#include "util/Translate.h"

namespace fs = std::filesystem;

namespace kreslio {
namespace {

// A square with repeat: three blocks; the same square by hand: eight.
constexpr const char* Model = "procedure 0\n  repeat 4 times\n    forward 2\n    right 90\n";
constexpr const char* ThreeBlocks =
    "procedure 0\n  pen colour = black\n  repeat 4 times\n    forward 2\n    right 90\n";
constexpr const char* SixBlocks = "procedure 0\n  repeat 2 times\n    forward 2\n    right 90\n"
                                  "  repeat 2 times\n    forward 2\n    right 90\n";
constexpr const char* EightBlocks = "procedure 0\n  forward 2\n  right 90\n  forward 2\n  right 90\n"
                                    "  forward 2\n  right 90\n  forward 2\n  right 90\n";

class StarsTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    fs::create_directories(Dir / "Aktivity" / "Riesenia");
    Write("Aktivity/Riesenia/a.txt", Model);
    Write("Aktivity/1 a.txt",
          "TASK = Nakresli stvorec.\nMODE = SIMPLE\nSOLUTION = Riesenia/a.txt\nBLOCKS = 3\n");
    Write("Aktivity/2 b.txt", "TASK = Bez ciela.\nMODE = SIMPLE\nSOLUTION = Riesenia/a.txt\n");
  }
  std::string Key(const char* Name) const { return (Dir / "Aktivity" / Name).string(); }
  int32_t KeptStars(const char* Name) const {
    return StarsOf(LoadSettings(SettingsFileName()).Stars, Key(Name));
  }
  static int32_t Right(const TControl& C) { return C.Left() + C.Width(); }
};

TEST_F(StarsTest, StarsFollowTheBlocksAndSitBetweenPraiseAndMark) {
  TMainForm& F = Start();
  ASSERT_EQ(F.ActivityName(), "1 a.txt");
  EXPECT_FALSE(F.StarsMark.Visible());

  Load(SixBlocks);
  ASSERT_TRUE(F.DrawingSolved());
  EXPECT_TRUE(F.StarsMark.Visible());
  EXPECT_EQ(F.StarsMark.Stars(), 2);
  EXPECT_TRUE(F.FewerBlocksLabel.Visible());
  EXPECT_EQ(F.FewerBlocksLabel.Caption(), "Dá sa to aj s menej blokmi.");
  // Right to left: the mark, the stars, the praise; the hint a line under
  // the last two, inside the bar; the task ends before them.
  EXPECT_EQ(Right(F.StarsMark), F.SolvedMark.Left());
  EXPECT_EQ(Right(F.PraiseLabel), F.StarsMark.Left());
  EXPECT_GE(F.FewerBlocksLabel.Top(), F.PraiseLabel.Top() + F.PraiseLabel.Height());
  EXPECT_GE(F.FewerBlocksLabel.Top(), F.StarsMark.Top() + F.StarsMark.Height());
  EXPECT_LE(F.FewerBlocksLabel.Top() + F.FewerBlocksLabel.Height(), F.ToolPanel.Height());
  EXPECT_LE(Right(F.FewerBlocksLabel), F.SolvedMark.Left());
  EXPECT_LE(Right(F.ActivityLabel), std::min(F.FewerBlocksLabel.Left(), F.PraiseLabel.Left()));
  EXPECT_EQ(KeptStars("1 a.txt"), 2);

  Load(ThreeBlocks);
  EXPECT_EQ(F.StarsMark.Stars(), 3);
  EXPECT_TRUE(F.StarsMark.Visible());
  EXPECT_FALSE(F.FewerBlocksLabel.Visible());
  EXPECT_LE(Right(F.ActivityLabel), F.PraiseLabel.Left());
  EXPECT_EQ(KeptStars("1 a.txt"), 3);

  // Fewer stars later show as they are; the best stay kept.
  Load(EightBlocks);
  EXPECT_EQ(F.StarsMark.Stars(), 1);
  EXPECT_TRUE(F.FewerBlocksLabel.Visible());
  EXPECT_EQ(KeptStars("1 a.txt"), 3);

  // A drawing that is not the model shows no stars.
  Load("procedure 0\n  forward 2\n");
  EXPECT_FALSE(F.StarsMark.Visible());
  EXPECT_FALSE(F.FewerBlocksLabel.Visible());
  EXPECT_EQ(Right(F.PraiseLabel), F.SolvedMark.Left());

  // Without a goal: the praise alone, beside the mark.
  F.NextButtonClick();
  ASSERT_EQ(F.ActivityName(), "2 b.txt");
  Load(EightBlocks);
  EXPECT_TRUE(F.DrawingSolved());
  EXPECT_FALSE(F.StarsMark.Visible());
  EXPECT_FALSE(F.FewerBlocksLabel.Visible());
  EXPECT_EQ(Right(F.PraiseLabel), F.SolvedMark.Left());
  EXPECT_EQ(KeptStars("2 b.txt"), 0);
  EXPECT_EQ(LoadSettings(SettingsFileName()).Solved,
            (std::vector<std::string>{Key("1 a.txt"), Key("2 b.txt")}));
}

// In every language the praise shows its whole word, and the task, squeezed
// by the praise, the stars and the hint, moves under the buttons rather than
// becoming a column of broken words; no button covers it.
TEST_F(StarsTest, PraiseAndTaskKeepTheirRoomInEveryLanguage) {
  struct TBackToSlovak {
    ~TBackToSlovak() { SetLanguage("sk"); }
  } BackToSlovak;
  for (const std::string& Language : KnownLanguages()) {
    SCOPED_TRACE(Language);
    ASSERT_TRUE(SetLanguage(Language));
    TMainForm& F = Start();
    Load(SixBlocks);
    ASSERT_TRUE(F.FewerBlocksLabel.Visible());
    TBitmap Scratch(1, 1);
    Scratch.Canvas().Font = F.PraiseLabel.Font();
    EXPECT_LE(Scratch.Canvas().TextExtent(F.PraiseLabel.Caption()).CX, F.PraiseLabel.Width());
    EXPECT_EQ(Right(F.PraiseLabel), F.StarsMark.Left());
    EXPECT_GE(F.ActivityLabel.Width(), 160);
    EXPECT_LE(Right(F.ActivityLabel), std::min(F.FewerBlocksLabel.Left(), F.PraiseLabel.Left()));
    const TRect Task = F.ActivityLabel.BoundsRect();
    for (int32_t I = 0; I < F.ToolPanel.ControlCount(); ++I) {
      const TControl* C = F.ToolPanel.Control(I);
      if (!C->Visible() || !dynamic_cast<const TIconsButton*>(C))
        continue;
      const TRect B = C->BoundsRect();
      EXPECT_TRUE(B.Right <= Task.Left || Task.Right <= B.Left || B.Bottom <= Task.Top ||
                  Task.Bottom <= B.Top)
          << "a button at " << B.Left << " covers the task";
    }
    int32_t LineHeight = 0;
    const auto Lines = F.ActivityLabel.Lines(F.ActivityLabel.Width(), &LineHeight);
    EXPECT_GE(F.ActivityLabel.Height(), static_cast<int32_t>(Lines.size()) * LineHeight)
        << "every line shows";
    EXPECT_LE(F.ActivityLabel.Top() + F.ActivityLabel.Height(), F.ToolPanel.Height());
    Stop();
  }
}

TEST_F(StarsTest, BestStarsSurviveARestartAndAnotherCopysSave) {
  {
    TMainForm& F = Start();
    Load(EightBlocks);
    ASSERT_EQ(F.StarsMark.Stars(), 1);
    EXPECT_EQ(KeptStars("1 a.txt"), 1);
    Stop();
  }
  // Another copy kept better stars meanwhile; this one's save keeps them.
  TSettings Other = LoadSettings(SettingsFileName());
  MergeStars(Other.Stars, {{Key("1 a.txt"), 3}});
  SaveSettings(SettingsFileName(), Other);
  TMainForm& G = Start();
  EXPECT_TRUE(G.SolvedMark.Visible());
  Load(SixBlocks);
  EXPECT_EQ(G.StarsMark.Stars(), 2);
  G.NextButtonClick();
  Stop();
  const TSettings After = LoadSettings(SettingsFileName());
  EXPECT_EQ(StarsOf(After.Stars, Key("1 a.txt")), 3);
  EXPECT_EQ(After.ActivityName, "2 b.txt");
}

// With speech on, solving says the praise, and with a goal the stars too, in
// the catalog's plural forms.
TEST_F(StarsTest, SolvingSaysTheStars) {
  const fs::path Log = Dir / "speech.log";
  ::setenv("KRESLIO_SPEECH_LOG", Log.string().c_str(), 1);
  ::setenv("KRESLIO_SPEECH_LIBRARY", "libkreslio-no-such-speech.so.2", 1);
  Write("kreslio_app_tests.ini", "activity mode\r\nspeech=on\r\nsounds=off\r\n");
  TMainForm& F = Start();
  ASSERT_EQ(F.ActivityName(), "1 a.txt");
  for (const char* Program : {SixBlocks, Model, EightBlocks, ThreeBlocks}) {
    Load(Program);
    ASSERT_TRUE(F.DrawingSolved());
    Load("procedure 0\n  forward 2\n");
  }
  F.NextButtonClick();
  ASSERT_EQ(F.ActivityName(), "2 b.txt");
  Load(EightBlocks);
  Stop();
  ::unsetenv("KRESLIO_SPEECH_LOG");
  ::unsetenv("KRESLIO_SPEECH_LIBRARY");
  std::vector<std::string> Praise;
  std::ifstream In(Log);
  for (std::string Line; std::getline(In, Line);)
    if (Line.rfind("Výborne", 0) == 0)
      Praise.push_back(Line);
  EXPECT_EQ(Praise,
            (std::vector<std::string>{"Výborne! 2 hviezdy z 3.", "Výborne! 3 hviezdy z 3.",
                                      "Výborne! 1 hviezda z 3.", "Výborne! 3 hviezdy z 3.", "Výborne!"}));
}

} // namespace
} // namespace kreslio

namespace kreslio {
namespace {

// Filled slots in gold, the rest pale, at both heights the bar gives them.
TEST_F(StarsTest, StarsPaintFilledAndEmptySlots) {
  for (const int32_t Height : {18, 32}) {
    SCOPED_TRACE(Height);
    TStarsMark Mark;
    Mark.SetBounds(0, 0, StarsWidth, Height);
    Mark.SetStars(2);
    TBitmap B(StarsWidth, Height);
    B.Canvas().Brush.Color = clWhite;
    B.Canvas().FillRect({0, 0, StarsWidth, Height});
    Mark.PaintTo(B.Canvas());
    const int32_t Y = Height / 2 + 1;
    const int32_t Left = (StarsWidth - 3 * StarCell) / 2;
    for (int32_t I = 0; I < 3; ++I)
      EXPECT_EQ(B.Pixel(Left + I * StarCell + StarCell / 2, Y) & 0xFFFFFF,
                static_cast<TColor>(I < 2 ? StarGold : StarEmpty))
          << "slot " << I;
    // Between the stars the bar shows through.
    EXPECT_EQ(B.Pixel(Left + StarCell, 2) & 0xFFFFFF, static_cast<TColor>(0xFFFFFF));
  }
}

} // namespace
} // namespace kreslio
