#include "AppFixture.h"
#include "engine/DrawingCompare.h"
#include "formats/Settings.h"
#include "model/Colors.h"
#include "model/Commands.h"
#include "platform/graphics/Bitmap.h"

namespace fs = std::filesystem;

namespace kreslio {
namespace {

// The model: a red line 2 up, then 2 right, drawn from the activity's start.
constexpr const char* Model = "procedure 0\n  forward 2\n  right 90\n  forward 2\n";

class SolutionTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    fs::create_directories(Dir / "Aktivity" / "Riesenia");
    Write("Aktivity/Riesenia/a.txt", Model);
    Write("Aktivity/1 a.txt",
          "TASK = Prva\nMODE = SIMPLE\nSOLUTION = Riesenia/a.txt\nPEN COLOUR = red\nGRID = 32\n");
    Write("Aktivity/2 b.txt", "TASK = Druha\nMODE = SIMPLE\n");
  }
  // The pixel of the drawing area at grid point (X, Y) moved by (DX, DY) pixels.
  TColor At(double X, double Y, int32_t DX = 0, int32_t DY = 0) {
    const TBitmap& B = Form->DrawingPicture();
    const TPoint O = Form->View().Origin(B.Width(), B.Height());
    const int32_t S = Form->View().Scale();
    return B.Pixel(O.X + static_cast<int32_t>(X * S) + DX, O.Y + static_cast<int32_t>(Y * S) + DY) & 0xFFFFFF;
  }
  void Paint() {
    Form->PaintDrawing(false);
    Pump();
  }
  TColor Red() const { return PaletteColor(DefaultPalette, FindColor("red")); }
};

TEST_F(SolutionTest, SolvingShowsTheMarkAndPraiseAndIsRemembered) {
  TMainForm& F = Start();
  ASSERT_EQ(F.ActivityName(), "1 a.txt");
  EXPECT_TRUE(F.HasSolution());
  EXPECT_TRUE(F.HintButton()->Visible());
  EXPECT_FALSE(F.SolvedMark.Visible());
  EXPECT_FALSE(F.PraiseLabel.Visible());
  const int32_t TaskRight = F.ActivityLabel.Left() + F.ActivityLabel.Width();

  // Drawn the other way round, with a wait: solved only once the run ends.
  Load("procedure 0\n  right 90\n  forward 2 with pen up\n  left 90\n  forward 2 with pen up\n  left 90\n"
       "  forward 2\n  wait 500\n  left 90\n  forward 2\n");
  EXPECT_FALSE(F.DrawingSolved());
  EXPECT_FALSE(F.PraiseLabel.Visible());
  RunFor(600);
  EXPECT_TRUE(F.DrawingSolved());
  EXPECT_TRUE(F.SolvedMark.Visible());
  EXPECT_TRUE(F.PraiseLabel.Visible());
  EXPECT_EQ(F.PraiseLabel.Caption(), "Výborne!");
  // Beside the number, and the task makes room for them.
  EXPECT_LE(F.SolvedMark.Left() + F.SolvedMark.Width(), F.NoLabel.Left() + F.NoLabel.Width() / 2);
  EXPECT_EQ(F.PraiseLabel.Left() + F.PraiseLabel.Width(), F.SolvedMark.Left());
  EXPECT_LE(F.ActivityLabel.Left() + F.ActivityLabel.Width(), F.PraiseLabel.Left());
  EXPECT_LT(F.ActivityLabel.Left() + F.ActivityLabel.Width(), TaskRight);
  // Kept at once in the settings.
  // The mark names the activity's folder too.
  const std::string Key = (Dir / "Aktivity" / "1 a.txt").string();
  EXPECT_EQ(LoadSettings(SettingsFileName()).Solved, std::vector<std::string>{Key});

  // A wrong change takes the praise away; the mark stays.
  Load("procedure 0\n  forward 2\n");
  EXPECT_FALSE(F.PraiseLabel.Visible());
  EXPECT_TRUE(F.SolvedMark.Visible());

  // Another activity shows neither mark nor hint; coming back shows the mark.
  F.NextButtonClick();
  EXPECT_FALSE(F.SolvedMark.Visible());
  EXPECT_FALSE(F.HintButton()->Visible());
  F.PrevButtonClick();
  EXPECT_TRUE(F.SolvedMark.Visible());
  EXPECT_FALSE(F.PraiseLabel.Visible());

  // Free creation shows nothing of it.
  F.ModeButtonClick();
  ASSERT_EQ(F.Mode(), mdFree);
  EXPECT_FALSE(F.SolvedMark.Visible());
  EXPECT_FALSE(F.HintButton()->Visible());

  // After a restart the solved activity shows its mark again.
  F.ModeButtonClick();
  Stop();
  std::ifstream In(SettingsFileName(), std::ios::binary);
  const std::string Ini{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
  EXPECT_NE(Ini.find("solved=" + Key + "\r\n"), std::string::npos) << Ini;
  TMainForm& G = Start();
  ASSERT_EQ(G.ActivityName(), "1 a.txt");
  EXPECT_TRUE(G.SolvedMark.Visible());
  EXPECT_FALSE(G.PraiseLabel.Visible());
}

TEST_F(SolutionTest, HintPaintsMissingAsGhostsUnderAndExtraInLightRedAtEveryZoom) {
  TMainForm& F = Start();
  // The first step of the model is drawn, the rest is missing; one step to
  // the left is extra.
  Load("procedure 0\n  forward 1\n  forward 1 with pen up\n  left 90\n  forward 1\n");
  ASSERT_EQ(F.SolutionDifference().MissingLines.size(), 2u);
  ASSERT_EQ(F.SolutionDifference().ExtraLines.size(), 1u);
  for (int Zoom = 0; Zoom < 2; ++Zoom) {
    SCOPED_TRACE(Zoom);
    if (Zoom == 1)
      F.View().ZoomOut(false); // 32 -> 25
    F.HintButtonClick();
    Paint();
    ASSERT_TRUE(F.HintShown());
    EXPECT_TRUE(F.HintButton()->Selected());
    // Beside the grid line, inside the pen's width.
    EXPECT_EQ(At(0, -1.5, 2), GhostColor(Red())) << "missing step";
    EXPECT_EQ(At(1.5, -2, 0, 2), GhostColor(Red())) << "missing second line";
    EXPECT_EQ(At(0, -0.5, 2), Red()) << "the child's own step";
    EXPECT_EQ(At(-0.5, -2, 0, 2), static_cast<TColor>(ExtraHintColor)) << "extra step";
    F.HintButtonClick();
    Paint();
    EXPECT_FALSE(F.HintShown());
    EXPECT_EQ(At(0, -1.5, 2), static_cast<TColor>(0xFFFFFF));
    EXPECT_EQ(At(1.5, -2, 0, 2), static_cast<TColor>(0xFFFFFF));
    EXPECT_EQ(At(-0.5, -2, 0, 2), Red());
  }
  // The ghost lies under the child's drawing: where the missing line meets
  // the child's, the child's shows.
  F.HintButtonClick();
  Load("procedure 0\n  forward 2\n");
  Paint();
  EXPECT_EQ(At(0, -2, 1, 1), Red());
  EXPECT_EQ(At(1.5, -2, 0, 2), GhostColor(Red()));

  // The grid (as the background's marks) shows through the ghost: each
  // channel is the product of the two.
  Load("procedure 0\n");
  Paint();
  const TColor Ghosted = At(0, -1.5);
  F.HintButtonClick();
  Paint();
  const TColor Grid = At(0, -1.5);
  ASSERT_NE(Grid, static_cast<TColor>(0xFFFFFF)) << "a grid line";
  TColor Expected = 0;
  for (int Shift : {0, 8, 16})
    Expected |= ((((Grid >> Shift) & 0xFF) * ((GhostColor(Red()) >> Shift) & 0xFF) + 127) / 255) << Shift;
  EXPECT_EQ(Ghosted, Expected);
}

TEST_F(SolutionTest, OnlyTheMainProcedureIsChecked) {
  Write("Aktivity/1 a.txt", "MODE = PROCEDURAL\nSOLUTION = Riesenia/a.txt\nPEN COLOUR = red\n"
                            "procedure 0\n  pen colour = red\n  forward 2\n  right 90\n  forward 2\n\n"
                            "procedure 1\n");
  TMainForm& F = Start();
  ASSERT_EQ(F.ProcedureCount(), 2);
  EXPECT_FALSE(F.DrawingSolved());
  // The helper draws the model from the default state, but it is not the main procedure.
  F.SelectProcedure(F.Procedure(0));
  RunFor(10);
  EXPECT_FALSE(F.DrawingSolved());
  EXPECT_TRUE(F.SolutionDifference().MissingLines.empty() && F.SolutionDifference().ExtraLines.empty());
  F.SelectProcedure(F.Procedure(1));
  F.Procedure(1)->Body()->Add(std::make_unique<TCall>(F.Procedure(0)));
  F.EditorChange();
  EXPECT_TRUE(F.DrawingSolved());
  EXPECT_TRUE(F.PraiseLabel.Visible());
}

TEST_F(SolutionTest, UnusableSolutionsGiveNoCheck) {
  Write("Aktivity/1 a.txt", "MODE = SIMPLE\nSOLUTION = ../a.txt\n");
  Write("Aktivity/2 b.txt", "MODE = SIMPLE\nSOLUTION = Riesenia/none.txt\n");
  Write("Aktivity/3 c.txt", "MODE = DIRECT\nSOLUTION = Riesenia/a.txt\n");
  TMainForm& F = Start();
  for (int I = 0; I < 3; ++I) {
    SCOPED_TRACE(F.ActivityName());
    EXPECT_FALSE(F.HasSolution());
    EXPECT_FALSE(F.HintButton()->Visible());
    F.NextButtonClick();
  }
}

} // namespace
} // namespace kreslio
