// The drawing area's view and painting, without a window.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/DrawingView.h"
#include "engine/DisplayList.h"
#include "engine/Turtle.h"
#include "platform/graphics/Bitmap.h"
#include "raster/Pixels.h"

namespace kreslio {
namespace {

namespace fs = std::filesystem;

// Records one OnViewChanged call: the offsets, the scale they were measured at and the new shown
// scale. The defaulted == lets EXPECT_EQ compare records.
struct TViewChange {
  int32_t X, Y, From, To;
  friend bool operator==(const TViewChange&, const TViewChange&) = default;
};

class DrawingViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Every view change is logged in order.
    View.OnViewChanged = [this](int32_t X, int32_t Y, int32_t From, int32_t To) {
      Changes.push_back({X, Y, From, To});
    };
    // Only immediate invalidations are counted, so deferred ones leave the count unchanged.
    View.OnInvalidate = [this](bool Immediate) { Invalidations += Immediate ? 1 : 0; };
  }
  TDrawingView View;
  std::vector<TViewChange> Changes;
  int32_t Invalidations = 0;
};

TEST_F(DrawingViewTest, OriginConvertsOffsetsToTheShownScaleTruncatingTowardZero) {
  struct TCase {
    int32_t X, Y, OffsetScale, Scale, W, H, OX, OY;
  };
  // The origin is W / 2 + X * Scale / OffsetScale and likewise for Y. For example -48 * 36 / 24 =
  // -72 gives 400 - 72 = 328, and 16 * 36 / 24 = 24 gives 300 + 24 = 324.
  const TCase Cases[] = {
      {0, 0, 64, 64, 800, 651, 400, 325},    {-48, 16, 24, 24, 800, 600, 352, 316},
      {-48, 16, 24, 36, 800, 600, 328, 324}, // -72 and 24
      {-7, 7, 2, 1, 10, 10, 2, 8},           // -3.5 truncates to -3, 3.5 to 3
      {100, -100, 64, 32, 0, 0, 50, -50},
  };
  for (const TCase& C : Cases) {
    View.SetView(C.X, C.Y, C.OffsetScale, C.Scale);
    EXPECT_EQ(View.Origin(C.W, C.H), (TPoint{C.OX, C.OY})) << C.X << "," << C.Y << " at " << C.Scale;
  }
}

TEST_F(DrawingViewTest, OriginOfAHugeStoredViewDoesNotOverflow) {
  // A display line with a huge grid: offsets measured at 1,000,000 shown at 128.
  View.SetView(2000000000, -2000000000, 1000000, 1000000);
  // The shown scale is clamped to MaxScale.
  EXPECT_EQ(View.Scale(), MaxScale);
  // The offset is scaled in 64 bits: 2,000,000,000 * 128 / 1,000,000 = 256,000.
  EXPECT_EQ(View.Origin(800, 600),
            (TPoint{2000000000LL * 128 / 1000000 + 400, -2000000000LL * 128 / 1000000 + 300}));
  View.SetView(2000000000, 0, 1, 1);
  View.ZoomIn(false);
  // One zoom step from scale 1 gives scale 2. That makes 4,000,000,000, above int32, so the origin
  // saturates at the largest int32.
  EXPECT_EQ(View.Origin(800, 600).X, std::numeric_limits<int32_t>::max());
}

TEST_F(DrawingViewTest, StoredScalesOutsideTheZoomRangeAreClamped) {
  // With three arguments the stored scale is also the shown one, clamped into 1..128.
  for (auto [Stored, Shown] : {std::pair{0, 1}, {-5, 1}, {129, 128}, {100000, 128}, {7, 7}}) {
    View.SetView(0, 0, Stored);
    EXPECT_EQ(View.Scale(), Shown) << Stored;
  }
}

TEST_F(DrawingViewTest, KeyboardZoomSequencesAndLimits) {
  View.SetView(0, 0, 32);
  std::vector<int32_t> In;
  for (int I = 0; I < 7; ++I) {
    View.ZoomIn(false);
    In.push_back(View.Scale());
  }
  // Each step in matches S + S / 4 + 1, for example 32 + 8 + 1 = 41. 104 would give 131, which is
  // clamped to 128.
  EXPECT_EQ(In, (std::vector<int32_t>{41, 52, 66, 83, 104, 128, 128}));
  View.SetView(0, 0, 32);
  std::vector<int32_t> Out;
  for (int I = 0; I < 11; ++I) {
    View.ZoomOut(false);
    Out.push_back(View.Scale());
  }
  // Each step out matches S - S / 5 - 1 (32 to 25, then 25 to 19) and never goes below 1.
  EXPECT_EQ(Out, (std::vector<int32_t>{25, 19, 15, 11, 8, 6, 4, 3, 2, 1, 1}));
  View.SetView(0, 0, 32);
  View.ZoomIn(true);
  // The fine zoom changes the scale by exactly one.
  EXPECT_EQ(View.Scale(), 33);
  View.ZoomOut(true);
  View.ZoomOut(true);
  EXPECT_EQ(View.Scale(), 31);
}

TEST_F(DrawingViewTest, ZoomKeepsTheOffsetScaleAndTellsTheConvertedView) {
  View.SetView(-48, 16, 24);
  View.ZoomIn(false); // 24 * 5 / 4 + 1 = 31
  EXPECT_EQ(View.OffsetScale(), 24);
  EXPECT_EQ(View.OffsetX(), -48);
  ASSERT_EQ(Changes.size(), 1u);
  // Offsets stay stored at 24. The change reports them with the old and new scales.
  EXPECT_EQ(Changes[0], (TViewChange{-48, 16, 24, 31}));
  EXPECT_EQ(Invalidations, 1);
}

TEST_F(DrawingViewTest, WheelNotchesAtLargeAndSmallScales) {
  struct TCase {
    int32_t Scale, Delta, After;
  };
  // The wheel applies WheelScaleChange and clamps to 1..128. Both the 100-plus-240 and the huge
  // delta end at 128.
  const TCase Cases[] = {{32, 120, 41}, {32, -120, 25},  {2, 120, 3},
                         {2, -120, 1},  {64, 120, 82},   {128, 120, 128},
                         {1, -120, 1},  {100, 240, 128}, {32, 1920 * 100, 128}};
  for (const TCase& C : Cases) {
    View.SetView(0, 0, C.Scale);
    View.Wheel(C.Delta);
    EXPECT_EQ(View.Scale(), C.After) << C.Scale << " " << C.Delta;
    // A delta that changed or clamped the scale leaves the accumulator at zero.
    EXPECT_EQ(View.WheelAccumulator(), 0) << "a change or a clamp resets the accumulator";
  }
}

TEST_F(DrawingViewTest, SmallWheelDeltasAddUpUntilTheyChangeTheScale) {
  View.SetView(0, 0, 2);
  View.Wheel(30);
  View.Wheel(30);
  EXPECT_EQ(View.Scale(), 2);
  // Deltas that do not move the scale are kept and summed.
  EXPECT_EQ(View.WheelAccumulator(), 60);
  EXPECT_TRUE(Changes.empty());
  View.Wheel(60); // 120 in all: one notch
  EXPECT_EQ(View.Scale(), 3);
  EXPECT_EQ(View.WheelAccumulator(), 0);
  ASSERT_EQ(Changes.size(), 1u);
  EXPECT_EQ(Changes[0], (TViewChange{0, 0, 2, 3}));
}

TEST(WheelScaleChange, IsAtLeastOneStepANotchAndRoundsHalvesToEven) {
  // The change is the rounded S * e^(Delta / 480) - S, as the three-notch case shows. For 32 and
  // one notch, 32 * e^0.25 = 41.09 gives 9; the other way, 24.92 gives -7.
  EXPECT_EQ(WheelScaleChange(32, 120), 9);
  EXPECT_EQ(WheelScaleChange(32, -120), -7);
  // The exponential gives only -0.44 here, but a whole notch moves at least one step.
  EXPECT_EQ(WheelScaleChange(2, -120), -1);
  EXPECT_EQ(WheelScaleChange(2, 360), 3); // three notches beat e^0.75 * 2 - 2 = 2.23
  // A quarter notch rounds to no change.
  EXPECT_EQ(WheelScaleChange(2, 30), 0);
  EXPECT_GT(WheelScaleChange(128, 120 * 1000), 0); // d is clamped, no overflow
}

TEST_F(DrawingViewTest, KeyboardPanMovesByATenthAndIsNotReported) {
  // Converting from scale 24 to 48 doubles the offsets.
  View.SetView(-48, 16, 24, 48); // offsets first converted to 48: -96, 32
  View.PanBy(1, 0, 805, 600);
  // A pan moves by a tenth of the size in integer division: 805 / 10 = 80 and 600 / 10 = 60.
  EXPECT_EQ(View.OffsetX(), -96 + 80);
  EXPECT_EQ(View.OffsetY(), 32);
  EXPECT_EQ(View.OffsetScale(), 48);
  View.PanBy(0, -1, 805, 600);
  EXPECT_EQ(View.OffsetY(), 32 - 60);
  EXPECT_TRUE(Changes.empty());
  // Pans invalidate immediately, once each, without a view-change report.
  EXPECT_EQ(Invalidations, 2);
}

TEST_F(DrawingViewTest, DraggingFollowsTheMousePixelForPixel) {
  // SetView converts the offsets 10, 20 at 32 to 20, 40 at 64. Nothing is reported yet, because
  // Changes is still empty below.
  View.SetView(10, 20, 32, 64); // shown: 20, 40
  View.MouseMove(50, 50);
  EXPECT_TRUE(Changes.empty()) << "no drag without a press";
  View.MouseDown(100, 100);
  View.MouseMove(103, 95);
  // The press is at (100, 100), so the move to (103, 95) shifts the offsets by +3 and -5, from 20,
  // 40 to 23, 35.
  EXPECT_EQ(View.OffsetX(), 23);
  EXPECT_EQ(View.OffsetY(), 35);
  EXPECT_EQ(View.OffsetScale(), 64);
  View.MouseMove(90, 95);
  // The next move takes x to 20 - 10 = 10. The origin adds half of 200 by 100.
  EXPECT_EQ(View.Origin(200, 100), (TPoint{10 + 100, 35 + 50}));
  View.MouseUp();
  View.MouseMove(0, 0);
  ASSERT_EQ(Changes.size(), 2u);
  // Each move while pressed reports once. After MouseUp the move adds nothing.
  EXPECT_EQ(Changes[1], (TViewChange{10, 35, 64, 64}));
}

// Paints into a small bitmap.
struct TPainted {
  // The turtle draws into List. The 64 by 48 bitmap puts the view's origin at (32, 24).
  TDisplayList List;
  TTurtle Turtle{List};
  TBitmap Bitmap{64, 48};
};

uint32_t Rgb(const TBitmap& B, int32_t X, int32_t Y) {
  // Drops the top byte, keeping only the colour channels.
  return static_cast<uint32_t>(B.Pixel(X, Y)) & 0xFFFFFF;
}
constexpr uint32_t Grey(uint32_t V) { return V | V << 8 | V << 16; }

TEST_F(DrawingViewTest, GridShadesEveryScaleStepFromTheOriginAndCrossingsTwice) {
  TPainted P;
  View.SetView(0, 0, 8);
  View.Paint(P.Bitmap, P.List, P.Turtle, false);
  // Origin (32, 24); columns at 0, 8, ..., rows at 0, 8, ...
  EXPECT_EQ(Rgb(P.Bitmap, 8, 3), Grey(224));
  // At scale 8 grid lines fall every 8 pixels counted from the origin, so (3, 16) lies on a row
  // line.
  EXPECT_EQ(Rgb(P.Bitmap, 3, 16), Grey(224));
  // Where a row and a column cross the shading applies twice: 224 * 224 / 255 = 196.8, rounded to
  // 197.
  EXPECT_EQ(Rgb(P.Bitmap, 0, 0), Grey(197)); // 224 darkened again
  EXPECT_EQ(Rgb(P.Bitmap, 9, 3), Grey(255));
  View.SetView(0, 0, 7);
  View.Paint(P.Bitmap, P.List, P.Turtle, false);
  for (int32_t X = 0; X < 64; ++X)
    ASSERT_EQ(Rgb(P.Bitmap, X, 24), Grey(255)) << "no grid below scale 8, column " << X;
}

TEST(ShadeRow, DarkensEachChannelByTheRoundedRatio) {
  TBitmap B(3, 2);
  B.SetPixel(0, 1, 0x0000FF);
  B.SetPixel(1, 1, 0x808080);
  B.SetPixel(2, 1, 0x000000);
  ShadeRow(B, 1);
  ShadeRow(B, 2); // outside: nothing
  ShadeColumn(B, -1);
  EXPECT_EQ(Rgb(B, 0, 1), 0x0000E0u);
  // Each channel is scaled by 224 / 255 and rounded, so 0xFF becomes 0xE0 and 0 stays 0.
  EXPECT_EQ(Rgb(B, 1, 1), Grey(112)); // 128 * 224 / 255 = 112.4
  EXPECT_EQ(Rgb(B, 2, 1), 0u);
  // A row or column outside the bitmap is ignored, and row 0 is untouched.
  EXPECT_EQ(Rgb(B, 0, 0), Grey(255));
}

TEST_F(DrawingViewTest, BackgroundIsScaledAroundItsOriginPixelOnlyWhenAsked) {
  TPainted P;
  auto Back = std::make_unique<TBitmap>(4, 4);
  for (int32_t Y = 0; Y < 4; ++Y)
    for (int32_t X = 0; X < 4; ++X)
      Back->SetPixel(X, Y, 0x0000FF);
  Back->SetPixel(0, 0, 0x00FF00);
  View.SetBackground(std::move(Back), 2, 2, 2); // shown at scale 4: twice its size
  View.SetView(0, 0, 4);
  View.Paint(P.Bitmap, P.List, P.Turtle, true);
  // Pixel (2, 2) lies on the origin (32, 24): the picture spans 28..36 x 20..28.
  EXPECT_EQ(Rgb(P.Bitmap, 29, 21), 0x00FF00u);
  EXPECT_EQ(Rgb(P.Bitmap, 35, 27), 0x0000FFu);
  EXPECT_EQ(Rgb(P.Bitmap, 37, 27), Grey(255));
  // Painting with false leaves out the background.
  View.Paint(P.Bitmap, P.List, P.Turtle, false);
  EXPECT_EQ(Rgb(P.Bitmap, 35, 27), Grey(255));
  // An origin far outside the picture, scaled up: no overflow, and the
  // picture lies far to the right of the origin, off the bitmap.
  auto Far = std::make_unique<TBitmap>(4, 4);
  // The background's origin pixel lies far outside the picture, and it is shown at scale 128.
  Far->Canvas().Brush.Color = 0x0000FF;
  Far->Canvas().FillRect({0, 0, 4, 4});
  View.SetBackground(std::move(Far), INT32_MIN, INT32_MAX, 1);
  View.SetView(0, 0, 128);
  EXPECT_NO_THROW(View.Paint(P.Bitmap, P.List, P.Turtle, true));
  EXPECT_EQ(Rgb(P.Bitmap, 35, 27), Grey(255));
}

class ObjectPictureTest : public DrawingViewTest {
protected:
  void SetUp() override {
    DrawingViewTest::SetUp();
    // The directory name includes the process id, and TearDown removes it after each test.
    Dir = fs::temp_directory_path() / ("kreslio-view-test-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }
  // A W x H opaque red picture saved as PNG.
  std::string SavePicture(const std::string& Name, int32_t W, int32_t H) {
    // Every pixel is set, so the whole picture is opaque.
    TPixels P(W, H);
    for (int32_t Y = 0; Y < H; ++Y)
      for (int32_t X = 0; X < W; ++X)
        P.SetPixel(X, Y, PackPixel(255, 0, 0, 255));
    const std::string File = (Dir / Name).string();
    P.SaveToPng(File);
    return File;
  }
  fs::path Dir;
};

TEST_F(ObjectPictureTest, EightTurnsSwapTheSidesAtQuarterTurns) {
  // Loading builds eight turned pictures, one per eighth turn. D 2 and 4 are the quarter and half
  // turns.
  ASSERT_TRUE(View.LoadObject(SavePicture("wide.png", 20, 10)));
  for (int32_t D = 0; D < 8; ++D)
    ASSERT_NE(View.ObjectPicture(D), nullptr) << D;
  EXPECT_EQ(View.ObjectPicture(0)->Width(), 20);
  EXPECT_EQ(View.ObjectPicture(0)->Height(), 10);
  // The bounds round the far edge up by a whole pixel: a side that a turn
  // ends exactly on a pixel border gets one more (edge) pixel.
  EXPECT_EQ(View.ObjectPicture(2)->Width(), 11);
  // The quarter turn swaps 20 by 10 to 20 high and 11 wide.
  EXPECT_EQ(View.ObjectPicture(2)->Height(), 20);
  // The half turn adds the edge pixel to both sides.
  EXPECT_EQ(View.ObjectPicture(4)->Width(), 21);
  EXPECT_EQ(View.ObjectPicture(4)->Height(), 11);
  EXPECT_GT(View.ObjectPicture(1)->Width(), 20); // a diagonal turn needs more room
}

TEST_F(ObjectPictureTest, TurnedTurtleIsCentredOnTheTurtleAtItsOwnSizeAtEveryZoom) {
  ASSERT_TRUE(View.LoadObject(SavePicture("wide.png", 20, 10)));
  for (int32_t Scale : {8, 16}) {
    TPainted P;
    // The state stands for one step right, facing right.
    P.Turtle.SetState({1, 0, 2, 0, 1, 1}); // one step right, facing right
    View.SetView(0, 0, Scale);
    View.Paint(P.Bitmap, P.List, P.Turtle, false);
    // One step at the current scale moves the centre Scale pixels right of the origin at x 32.
    const int32_t CX = 32 + Scale;
    // 10 wide, 20 high around (CX, 24).
    EXPECT_EQ(Rgb(P.Bitmap, CX - 4, 24 - 9), 0xFFu) << Scale;
    EXPECT_EQ(Rgb(P.Bitmap, CX + 4, 24 + 9), 0xFFu) << Scale;
    EXPECT_NE(Rgb(P.Bitmap, CX + 6, 24), 0xFFu) << Scale;
    EXPECT_NE(Rgb(P.Bitmap, CX, 24 + 11), 0xFFu) << Scale;
  }
}

TEST_F(ObjectPictureTest, MissingUnreadableForeignOrHugePicturesLeaveNoTurtle) {
  ASSERT_TRUE(View.LoadObject(SavePicture("ok.png", 4, 4)));
  { std::ofstream((Dir / "bad.png").string()) << "not a picture"; }
  // A valid PNG copied under a .gif name is refused.
  fs::copy_file(Dir / "ok.png", Dir / "ok.gif");
  const std::string Files[] = {(Dir / "none.png").string(), (Dir / "bad.png").string(),
                               (Dir / "ok.gif").string(), SavePicture("huge.png", MaxObjectSide + 1, 2)};
  for (const std::string& F : Files) {
    // Each case first loads a good picture, to show that the failure also drops it.
    ASSERT_TRUE(View.LoadObject((Dir / "ok.png").string()));
    EXPECT_FALSE(View.LoadObject(F)) << F;
    EXPECT_EQ(View.ObjectPicture(0), nullptr) << F << ": the old picture goes too";
  }
  // A side of exactly MaxObjectSide is still accepted.
  EXPECT_TRUE(View.LoadObject(SavePicture("edge.png", MaxObjectSide, 1)));
  // Painting without a picture shows only the drawing.
  View.FreeObject();
  // Without a picture, a pixel next to the origin stays white, and scale 4 draws no grid.
  TPainted P;
  View.SetView(0, 0, 4);
  View.Paint(P.Bitmap, P.List, P.Turtle, false);
  EXPECT_EQ(Rgb(P.Bitmap, 33, 25), Grey(255));
}

TEST_F(ObjectPictureTest, PictureTypeFollowsTheContentForPictureNames) {
  const std::string Png = SavePicture("p.png", 3, 2);
  fs::copy_file(Png, Dir / "P2.PNG");
  // The extension is matched regardless of case.
  auto A = LoadPicture((Dir / "P2.PNG").string());
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A->Width(), 3);
  // A non-picture extension gives null without reading anything.
  EXPECT_EQ(LoadPicture((Dir / "p.txt").string()), nullptr);
  // A PNG saved as ".jpg" or ".jpeg" is read as the PNG it is.
  fs::copy_file(Png, Dir / "p.jpg");
  fs::copy_file(Png, Dir / "p.jpeg");
  // For picture names, the content decides the decoder.
  EXPECT_EQ(LoadPicture((Dir / "p.jpg").string())->Width(), 3);
  EXPECT_EQ(LoadPicture((Dir / "p.jpeg").string())->Height(), 2);
  std::ofstream(Dir / "x.png") << "not a picture";
  // Unlike LoadObject, which returns false, LoadPicture throws on bad content.
  EXPECT_ANY_THROW(LoadPicture((Dir / "x.png").string()));
}

} // namespace
} // namespace kreslio
