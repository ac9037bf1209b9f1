// Large screens: logical pixels shown as blocks, input mapped back.

#include <gtest/gtest.h>

#include <memory>

#include "platform/windows/Application.h"
#include "platform/windows/Form.h"
#include "platform/windows/HeadlessBackend.h"
#include "platform/windows/Panel.h"
#include "platform/windows/ScreenScale.h"
#include "platform/windows/SdlBackend.h"
#include "platform/windows/WindowSystem.h"

namespace kreslio {
namespace {

// ToLogical divides rounding toward minus infinity: 21/2 = 10, but -1 gives -1 and -3 gives -2, so
// points left of the window stay negative. Sizes round down as well, yet never below 1, so {1, 0}
// becomes {1, 1}. ToPhysical multiplies: 926 × 2 = 1852. Factors of 0 or above MaxScreenScale fall
// back to 1.
TEST(ScreenScale, MapsPhysicalToLogicalRoundingDown) {
  const TScreenScale Two(2);
  EXPECT_EQ(Two.ToLogical(TPoint{0, 1}), (TPoint{0, 0}));
  EXPECT_EQ(Two.ToLogical(TPoint{21, 40}), (TPoint{10, 20}));
  EXPECT_EQ(Two.ToLogical(TPoint{-1, -2}), (TPoint{-1, -1})) << "left of the window stays outside";
  EXPECT_EQ(Two.ToLogical(TPoint{-3, -4}), (TPoint{-2, -2}));
  EXPECT_EQ(Two.ToLogical(TSize{1853, 1367}), (TSize{926, 683}));
  EXPECT_EQ(Two.ToLogical(TSize{1, 0}), (TSize{1, 1}));
  EXPECT_EQ(Two.ToPhysical(TSize{926, 683}), (TSize{1852, 1366}));
  EXPECT_EQ(TScreenScale(0).Factor(), 1);
  EXPECT_EQ(TScreenScale(MaxScreenScale + 1).Factor(), 1);
  TBackendEvent E;
  E.Kind = beResize;
  E.Size = {1001, 801};
  // The resize event's size is mapped: 1001 → 500, 801 → 400.
  Two.ToLogical(E);
  EXPECT_EQ(E.Size, (TSize{500, 400}));
  E.Kind = beWheel;
  E.Pos = {7, 9};
  // The wheel event's position is mapped: 7 → 3, 9 → 4.
  Two.ToLogical(E);
  EXPECT_EQ(E.Pos, (TPoint{3, 4}));
}

TEST(ScreenScale, EnlargesWithoutFiltering) {
  const uint32_t Frame[] = {1, 2, 3, //
                            4, 5, 6};
  for (int32_t F : {2, 3}) {
    const TScreenScale S(F);
    // Only the damaged 2 x 2 corner at (1, 0), into a destination with slack.
    const int32_t Stride = 2 * F + 1;
    std::vector<uint32_t> Dest(static_cast<size_t>(Stride) * 2 * F, 0);
    // Enlarge copies every source pixel of the area into an F × F block, unfiltered. The
    // destination origin matches the area's top-left, so Dest[0] comes from source column 1.
    S.Enlarge(Frame, 3, {1, 0, 3, 2}, Dest.data(), Stride);
    for (int32_t Y = 0; Y < 2 * F; ++Y)
      for (int32_t X = 0; X < 2 * F; ++X)
        EXPECT_EQ(Dest[static_cast<size_t>(Y) * Stride + X], Frame[(Y / F) * 3 + 1 + X / F])
            << F << ": " << X << "," << Y;
    // The last column of the first row is the spare one and must stay zero.
    EXPECT_EQ(Dest[static_cast<size_t>(Stride) - 1], 0u) << "nothing beyond the area";
  }
}

TEST(ScreenScale, VariableAndDisplayChooseTheFactor) {
  struct TCase {
    const char* Value;
    int32_t Scale;
    bool Warned;
  };
  // An unset or empty variable gives 0 silently, 1 to 4 are taken as they are, and anything else
  // gives 0 with a warning: out of range, zero, signs, spaces, fractions or words.
  const TCase Cases[] = {{nullptr, 0, false}, {"", 0, false},  {"1", 1, false},  {"2", 2, false},
                         {"4", 4, false},     {"5", 0, true},  {"0", 0, true},   {"2x", 0, true},
                         {" 2", 0, true},     {"-2", 0, true}, {"1.5", 0, true}, {"dva", 0, true}};
  for (const TCase& C : Cases) {
    // The pre-filled text shows that the warning is cleared when no warning applies.
    std::string Warning = "old";
    EXPECT_EQ(ScaleFromVariable(C.Value, Warning), C.Scale) << (C.Value ? C.Value : "(unset)");
    EXPECT_EQ(!Warning.empty(), C.Warned) << Warning;
    if (C.Warned) {
      // The warning quotes the variable with its exact rejected value.
      EXPECT_NE(Warning.find(std::string("KRESLIO_SCALE=\"") + C.Value + "\""), std::string::npos) << Warning;
    }
  }
  const TSize Window{926, 683}, Big{3840, 2100}, Small{1920, 1040};
  // The factor turns to 2 at 168 DPI (167.9 still gives 1), provided the doubled window, 1852 ×
  // 1366, fits the display.
  EXPECT_EQ(ScaleForDisplay(96, Big, Window), 1);
  EXPECT_EQ(ScaleForDisplay(167.9f, Big, Window), 1);
  EXPECT_EQ(ScaleForDisplay(168, Big, Window), 2);
  EXPECT_EQ(ScaleForDisplay(192, Big, Window), 2);
  // 1366 exceeds the small display's height of 1040, so the factor stays at 1.
  EXPECT_EQ(ScaleForDisplay(192, Small, Window), 1) << "twice the window would not fit";
  EXPECT_EQ(ScaleForDisplay(0, Big, Window), 1) << "unknown";
}

// A form on a headless screen at scale 2: 400 x 300 logical, 800 x 600 physical.
class ScaledScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Logical screen 400 × 300 at factor 2, so the framebuffer is 800 × 600.
    auto B = std::make_unique<THeadlessBackend>(TSize{400, 300}, 2);
    Backend = B.get();
    StartWindowSystem(std::move(B));
    Form = std::make_unique<TForm>();
    Form->SetBounds(0, 0, 400, 300);
    Form->SetColor(0x00FFFFFF);
    Panel = std::make_unique<TPanel>();
    Panel->SetBounds(100, 50, 40, 30);
    Panel->SetBevelOuter(bvNone);
    Panel->SetColor(0x000000FF);
    Panel->SetParent(Form.get());
    // Records panel-relative press positions in logical pixels.
    Panel->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int32_t X, int32_t Y) {
      Downs.push_back({X, Y});
    };
    Application().SetMainForm(Form.get());
    Form->Show();
    Pump();
  }
  void TearDown() override {
    Panel.reset();
    Form.reset();
    DoneApplication();
    StopWindowSystem();
  }
  // Dispatches every queued message except WM_QUIT, until the queue is empty.
  void Pump() {
    TMsg M;
    while (WindowSystem().PeekMessage(M))
      if (M.Message != WM_QUIT)
        WindowSystem().DispatchMessage(M);
  }
  THeadlessBackend* Backend = nullptr;
  std::unique_ptr<TForm> Form;
  std::unique_ptr<TPanel> Panel;
  std::vector<TPoint> Downs;
};

TEST_F(ScaledScreenTest, ClicksReachLogicalPointsAndPixelsShowAsBlocks) {
  EXPECT_EQ(Backend->ScreenSize(), (TSize{400, 300}));
  ASSERT_EQ(Backend->FramebufferSize(), (TSize{800, 600}));
  // The panel's top-left logical pixel (100, 50) is physical 200..201 x 100..101.
  for (TPoint P : {TPoint{200, 100}, TPoint{201, 101}, TPoint{279, 159}}) {
    Backend->MoveMouse(P);
    Backend->Press(P);
    Backend->Release(P);
  }
  // Physical 199 halves to logical 99, left of the panel, so no fourth press is recorded.
  Backend->Press({199, 100}); // one physical pixel left of the panel
  Backend->Release({199, 100});
  Pump();
  ASSERT_EQ(Downs.size(), 3u);
  EXPECT_EQ(Downs[0], (TPoint{0, 0}));
  EXPECT_EQ(Downs[1], (TPoint{0, 0}));
  EXPECT_EQ(Downs[2], (TPoint{39, 29}));
  // The panel's edges fall on block boundaries: red from physical 200 to 279.
  const uint32_t Red = 0xFF0000, White = 0xFFFFFF;
  // The panel spans logical 100..139 and 50..79, which is physical 200..279 and 100..159.
  EXPECT_EQ(Backend->PresentedPixel(199, 120), White);
  EXPECT_EQ(Backend->PresentedPixel(200, 120), Red);
  EXPECT_EQ(Backend->PresentedPixel(279, 120), Red);
  EXPECT_EQ(Backend->PresentedPixel(280, 120), White);
  EXPECT_EQ(Backend->PresentedPixel(240, 99), White);
  EXPECT_EQ(Backend->PresentedPixel(240, 100), Red);
  EXPECT_EQ(Backend->PresentedPixel(240, 159), Red);
  EXPECT_EQ(Backend->PresentedPixel(240, 160), White);
  // Every pixel pair of the frame is one logical pixel.
  int32_t Mismatches = 0;
  // Every 2 × 2 block starting at even coordinates must hold one colour.
  for (int32_t Y = 0; Y < 600; Y += 2)
    for (int32_t X = 0; X < 800; X += 2) {
      const uint32_t C = Backend->PresentedPixel(X, Y);
      Mismatches += C != Backend->PresentedPixel(X + 1, Y) || C != Backend->PresentedPixel(X, Y + 1) ||
                    C != Backend->PresentedPixel(X + 1, Y + 1);
    }
  EXPECT_EQ(Mismatches, 0);
}

TEST_F(ScaledScreenTest, WindowManagerSizesAreMappedBack) {
  // The window manager's 1001 × 801 is mapped down to 500 × 400, and the desktop follows.
  Backend->SetScreenSize({1001, 801});
  Pump();
  EXPECT_EQ(Backend->ScreenSize(), (TSize{500, 400}));
  EXPECT_EQ(WindowSystem().DesktopRect(), (TRect{0, 0, 500, 400}));
}

// The real backend under SDL's dummy driver: the window is made at twice the
// size while the screen stays logical; presents and a colour cursor at scale
// 2 (partial, full and at the edges) go through the enlargement.
TEST(ScaledSdlBackend, KeepsTheScreenLogical) {
  // The dummy driver lets the backend run without a display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  {
    TSdlBackend B("Kreslío test", {321, 201}, true, 2);
    EXPECT_EQ(B.ScreenScale().Factor(), 2);
    EXPECT_EQ(B.ScreenSize(), (TSize{321, 201}));
    std::vector<uint32_t> Pixels(321 * 201, 0x00FF00);
    // The rectangles cover a full present, a corner touching the right and bottom edges, a single
    // pixel, and one reaching past every edge.
    for (const TRect& R :
         {TRect{0, 0, 321, 201}, TRect{300, 190, 321, 201}, TRect{5, 7, 6, 8}, TRect{-5, -5, 400, 300}})
      B.Present(Pixels.data(), 321, {321, 201}, R);
    TCursorHandle C;
    C.Image = std::make_shared<TCursorImage>(TCursorImage{3, 2, {1, 1}, std::vector<uint8_t>(24, 255)});
    B.SetCursor(C);
  }
  // One SDL window at a time: each backend ends SDL when it goes.
  TSdlBackend One("Kreslío test", {50, 40}, false, 0);
  // Factor 0 asks the display to choose, and the dummy display gives 1.
  EXPECT_EQ(One.ScreenScale().Factor(), 1) << "the dummy display has no high DPI";
  EXPECT_EQ(One.ScreenSize(), (TSize{50, 40}));
}

} // namespace
} // namespace kreslio
