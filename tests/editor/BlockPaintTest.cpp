/*
 * Tests how editor blocks paint: frame and hot-tint colours, the arrow triangles, colour swatches,
 * parameter texts and captions with their positions, drop marks, icons by state, theme and scale,
 * and CreateBitmap's picture of a single nested block. Blocks are measured and placed by Laid,
 * then painted into a bitmap by Painted or into a recording canvas that keeps each text with its
 * position. Expected colours are blends of system colours defined at the top. Icon sets and the
 * theme are global, so each test that sets them resets them before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "IconTestPictures.h"
#include "RecordingCanvas.h"
#include "editor/BlockBitmap.h"
#include "editor/Icons.h"
#include "editor/ScaledCanvas.h"
#include "model/Colors.h"
#include "model/Commands.h"
#include "model/LitBlock.h"
#include "model/Subroutine.h"
#include "platform/graphics/Bitmap.h"
#include "util/Blending.h"
#include "util/Theme.h"

namespace kreslio {

namespace {

using TTextRecorder = TRecordingCanvas;

// Reference colours the pixels are compared with, each a Blend of two system colours at the given
// weight.
const TColor Frame = Blend(clWindow, clWindowText, 32);
const TColor Arrow = Blend(clWindow, clWindowText, 160);
const TColor HotTint = Blend(clWindow, clHighlight, 16);
const TColor White = 0xFFFFFF;
const TColor Highlight = ColorAlpha(clHighlight, 0);
const TColor Black = 0x000000;

// MeasureTree first so Width and Height are known, then SetBounds places the node at (X, Y) with
// that measured size; painting uses both.
template <class T> std::unique_ptr<T> Laid(std::unique_ptr<T> Node, int32_t X = 0, int32_t Y = 0) {
  Node->MeasureTree();
  Node->SetBounds(X, Y, Node->Width(), Node->Height());
  return Node;
}

// Paints Node with Hot as the node under the mouse; Palette supplies the colours a colour
// parameter refers to.
std::unique_ptr<TBitmap> Painted(const TSyntax& Node, const TSyntax* Hot, int32_t W = 240, int32_t H = 140,
                                 const TPalette& Palette = DefaultPalette) {
  auto B = std::make_unique<TBitmap>(W, H);
  Node.Paint(B->Canvas(), Hot, Palette);
  return B;
}

// A left-turn command with a constant parameter, measured and laid out at (0, 0).
std::unique_ptr<TParametricCommand> Left(int32_t Eighths) {
  return Laid<TParametricCommand>(std::make_unique<TLTCommand>(std::make_unique<TConstParameter>(Eighths)));
}

} // namespace

// A one-parameter command is 166 x 32: its parameter box (102, 1, 48, 30)
// and the arrows (150, 2, 15, 15) and (150, 17, 15, 13).
TEST(BlockPaintTest, HotTintsFollowTheNodeUnderTheMouse) {
  auto Cmd = Left(2);
  TSyntax* Param = Cmd->Parameter();
  TSyntax* Up = Cmd->Item(0);
  // These asserts guard the fixed pixel coordinates used below.
  ASSERT_EQ(Param->Left(), 102);
  ASSERT_EQ(Up->Left(), 150);

  struct TCase {
    const char* Name;
    const TSyntax* Hot;
    TColor Block, Box, ArrowFace, Triangle;
  };
  // A hot command tints its block, box and arrow faces; a hot part tints only itself, and a hot
  // arrow gets a black triangle.
  const TCase Cases[] = {
      {"nothing hot", nullptr, White, White, White, Arrow},
      {"command hot", Cmd.get(), HotTint, HotTint, HotTint, Arrow},
      {"parameter hot", Param, White, HotTint, White, Arrow},
      {"arrow hot", Up, White, White, HotTint, Black},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto B = Painted(*Cmd, C.Hot);
    EXPECT_EQ(B->Pixel(0, 0), Frame) << "the frame";
    // (165, 31) is the bottom-right pixel of the 166 x 32 block.
    EXPECT_EQ(B->Pixel(165, 31), Frame);
    EXPECT_EQ(B->Pixel(36, 2), C.Block);
    EXPECT_EQ(B->Pixel(103, 2), C.Box);
    // The box's own corner already has the box fill, so no frame is drawn around a parameter.
    EXPECT_EQ(B->Pixel(102, 1), C.Box) << "no visible frame on a parameter";
    EXPECT_EQ(B->Pixel(151, 3), C.ArrowFace);
    EXPECT_EQ(B->Pixel(157, 10), C.Triangle) << "the increase arrow's triangle";
    // Only the increase arrow, Item(0), is hot, so the decrease arrow keeps the plain triangle
    // colour.
    EXPECT_EQ(B->Pixel(157, 22), Arrow) << "the decrease arrow is not the hot one";
  }
}

TEST(BlockPaintTest, ArrowTrianglesPointUpAndDown) {
  auto Cmd = Left(2);
  auto B = Painted(*Cmd, nullptr);
  // Increase arrow (150, 2, 15, 15): centre (157, 9), a = 2: apex (157, 7),
  // base y 11 from x 153 to 161.
  EXPECT_EQ(B->Pixel(157, 7), Arrow);
  // The pixel just above the apex and the one just below the base are white, so the triangle
  // covers exactly the traced rows.
  EXPECT_EQ(B->Pixel(157, 6), White);
  EXPECT_EQ(B->Pixel(153, 11), Arrow);
  EXPECT_EQ(B->Pixel(161, 11), Arrow);
  EXPECT_EQ(B->Pixel(157, 12), White);
  // Decrease arrow (150, 17, 15, 13): centre (157, 23), a = 2, moved up by
  // 1: base y 20 from x 153 to 161, apex (157, 24).
  EXPECT_EQ(B->Pixel(153, 20), Arrow);
  EXPECT_EQ(B->Pixel(161, 20), Arrow);
  EXPECT_EQ(B->Pixel(157, 24), Arrow);
  EXPECT_EQ(B->Pixel(157, 25), White);
  EXPECT_EQ(B->Pixel(157, 19), White);
}

// Contrast as the usual rule for controls defines it: (L1 + 0.05) / (L2 + 0.05)
// of the relative luminances.
double Luminance(TColor C) {
  // Turns an 8-bit sRGB channel into linear light, with the linear segment up to 0.04045.
  auto Linear = [](int32_t V) {
    const double S = V / 255.0;
    return S <= 0.04045 ? S / 12.92 : std::pow((S + 0.055) / 1.055, 2.4);
  };
  // The low byte of a TColor is red, then green, then blue, weighted by the Rec. 709 luminance
  // coefficients.
  return 0.2126 * Linear(C & 0xFF) + 0.7152 * Linear((C >> 8) & 0xFF) + 0.0722 * Linear((C >> 16) & 0xFF);
}
double Contrast(TColor A, TColor B) {
  const double LA = Luminance(A), LB = Luminance(B);
  // The lighter over the darker, so the ratio is at least 1; the test below asks for 3.
  return (std::max(LA, LB) + 0.05) / (std::min(LA, LB) + 0.05);
}

TEST(BlockPaintTest, ArrowsStandOutFromEveryFillOfTheBlock) {
  auto Cmd = Left(2);
  for (const bool Lit : {false, true})
    for (const TSyntax* Hot :
         {static_cast<const TSyntax*>(nullptr), static_cast<const TSyntax*>(Cmd.get())}) {
      // The scope is given Cmd only in the lit cases, nullptr otherwise.
      TLitBlockScope Scope(Lit ? Cmd.get() : nullptr);
      auto B = Painted(*Cmd, Hot);
      const TColor Face = B->Pixel(151, 3), Triangle = B->Pixel(157, 10);
      // Face and triangle must differ by a ratio of at least 3 in all four lit and hot
      // combinations.
      EXPECT_GE(Contrast(Face, Triangle), 3.0) << "lit " << Lit << ", hot " << (Hot != nullptr);
    }
}

TEST(BlockPaintTest, ColourParameterShowsACentredSwatchOfTheGivenPalette) {
  TPalette Palette = DefaultPalette;
  // Index 5 is changed so the swatch colour can only come from the palette passed to Paint.
  Palette[5] = RGB(10, 200, 30); // an activity's own colour
  auto Cmd =
      Laid<TParametricCommand>(std::make_unique<TSetPenColorCommand>(std::make_unique<TConstParameter>(5)));
  const TSyntax* P = Cmd->Parameter();
  ASSERT_EQ(P->Width(), 48);
  ASSERT_EQ(P->Height(), 30);
  auto B = Painted(*Cmd, nullptr, 240, 140, Palette);
  // Side min(48, 30) - 8 = 22, centred: (L + 13, T + 4).
  const int32_t X = P->Left() + 13;
  const int32_t Y = P->Top() + 4;
  const TColor C = RGB(10, 200, 30);
  EXPECT_EQ(B->Pixel(X, Y), C);
  // The swatch is 22 pixels square, X to X + 21 inclusive; one pixel beyond each edge is white.
  EXPECT_EQ(B->Pixel(X + 21, Y + 21), C);
  EXPECT_EQ(B->Pixel(X - 1, Y), White);
  EXPECT_EQ(B->Pixel(X, Y - 1), White);
  EXPECT_EQ(B->Pixel(X + 22, Y + 21), White);
  EXPECT_EQ(B->Pixel(X + 21, Y + 22), White);
}

TEST(BlockPaintTest, ParameterTextsByKind) {
  struct TCase {
    const char* Name;
    std::unique_ptr<TParametricCommand> Command;
    const char* Text;
  };
  auto Fixed = [](int32_t V) { return std::make_unique<TConstParameter>(V); };
  auto Any = [] { return std::make_unique<TAnyParameter>(); };
  // A turn of 3 shows as 135, 45 degrees per unit; a dot or pen width of 0 and random parameters
  // show words, and a random wait shows "?".
  TCase Cases[] = {
      {"distance", std::make_unique<TFDCommand>(Fixed(15), 0), "15"},
      {"angle in degrees", std::make_unique<TRTCommand>(Fixed(3)), "135"},
      {"dot size", std::make_unique<TDotCommand>(Fixed(4)), "4"},
      {"dot size 0", std::make_unique<TDotCommand>(Fixed(0)), "malá"},
      {"pen width 0", std::make_unique<TSetPenWidthCommand>(Fixed(0)), "malá"},
      {"delay", std::make_unique<TWaitCommand>(Fixed(250)), "250"},
      {"random distance", std::make_unique<TFDCommand>(Any(), 0), "náhodne"},
      {"random angle", std::make_unique<TLTCommand>(Any()), "náhodne"},
      {"random colour", std::make_unique<TFillCommand>(Any()), "náhodná"},
      {"random dot", std::make_unique<TDotCommand>(Any()), "náhodná"},
      {"random width", std::make_unique<TSetPenWidthCommand>(Any()), "náhodná"},
      {"random wait", std::make_unique<TWaitCommand>(Any()), "?"},
  };
  for (TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    C.Command->MeasureTree();
    C.Command->SetBounds(10, 20, C.Command->Width(), C.Command->Height());
    TTextRecorder R;
    C.Command->Paint(R, nullptr, DefaultPalette);
    const TSyntax* P = C.Command->Parameter();
    const auto* T = R.Find(C.Text);
    ASSERT_NE(T, nullptr) << "texts painted: " << R.Texts.size();
    // The test takes 7 pixels per byte and 14 pixels of height as the recorder's text size, so
    // multi-byte letters count twice; centring is (box - text) / 2 on each axis with integer
    // division.
    const int32_t W = 7 * static_cast<int32_t>(std::string(C.Text).size());
    EXPECT_EQ(T->X, P->Left() + (P->Width() - W) / 2);
    EXPECT_EQ(T->Y, P->Top() + (P->Height() - 14) / 2);
  }
}

TEST(BlockPaintTest, CaptionsStandRightOfTheIconColumn) {
  struct TCase {
    std::unique_ptr<TSyntax> Block;
    const char* Caption;
  };
  auto Fixed = [](int32_t V) { return std::make_unique<TConstParameter>(V); };
  TCase Cases[] = {
      {std::make_unique<TFDCommand>(Fixed(1), 0), "Dopredu"},
      {std::make_unique<TLTCommand>(Fixed(2)), "Vľavo"},
      {std::make_unique<TRTCommand>(Fixed(2)), "Vpravo"},
      {std::make_unique<TDotCommand>(Fixed(1)), "Bodka"},
      {std::make_unique<TFillCommand>(Fixed(1)), "Vyplň"},
      {std::make_unique<TSetPenColorCommand>(Fixed(1)), "Farba pera"},
      {std::make_unique<TSetPenWidthCommand>(Fixed(1)), "Hrúbka pera"},
      {std::make_unique<TPenUpCommand>(), "Nekresli"},
      {std::make_unique<TPenDownCommand>(), "Kresli"},
      {std::make_unique<TEraseCommand>(), "Zmaž"},
      {std::make_unique<TWaitCommand>(Fixed(100)), "Čakaj"},
      {std::make_unique<TJumpCommand>(Fixed(1)), "Skoč"},
      {std::make_unique<TCall>(nullptr), "Nakresli"},
  };
  for (TCase& C : Cases) {
    SCOPED_TRACE(C.Caption);
    C.Block->MeasureTree();
    C.Block->SetBounds(4, 50, 200, C.Block->Height());
    TTextRecorder R;
    C.Block->Paint(R, nullptr, DefaultPalette);
    const auto* T = R.Find(C.Caption);
    ASSERT_NE(T, nullptr);
    // X 44 is 40 right of the block's Left 4; Y centres a 14-high text in the 32-high row: 50 + 9
    // = 59.
    EXPECT_EQ(T->X, 44);
    EXPECT_EQ(T->Y, 50 + (32 - 14) / 2);
  }
}

TEST(BlockPaintTest, RepeatCaptionsFrameItsParameter) {
  auto Repeat = Laid<TRepeatCommand>(std::make_unique<TRepeatCommand>(std::make_unique<TConstParameter>(4)));
  TTextRecorder R;
  Repeat->Paint(R, nullptr, DefaultPalette);
  const TSyntax* P = Repeat->Parameter();
  const auto* Before = R.Find("Opakuj");
  const auto* After = R.Find("krát");
  const auto* Count = R.Find("4");
  ASSERT_TRUE(Before && After && Count);
  // "Opakuj" starts 40 right of the block at x 0, and "krát" starts 8 pixels past the parameter
  // box.
  EXPECT_EQ(Before->X, 40);
  EXPECT_EQ(After->X, P->Left() + P->Width() + 8);
  const int32_t Y = P->Top() + (P->Height() - 14) / 2;
  EXPECT_EQ(Before->Y, Y);
  EXPECT_EQ(After->Y, Y);
}

TEST(BlockPaintTest, InsertionMarkBarsAndTheEmptyBodyFrame) {
  auto Body = std::make_unique<TBody>();
  for (int I = 0; I < 3; ++I)
    Body->Add(std::make_unique<TEraseCommand>());
  Body->MeasureTree();
  // Three erase blocks measure 100 high; the bar for index 3 at 96 is the last 4 pixels of that
  // height.
  ASSERT_EQ(Body->Height(), 100);
  Body->SetBounds(0, 0, 200, 120);

  struct TCase {
    int32_t Index;
    int32_t BarTop;
  };
  for (const TCase C : {TCase{0, 0}, TCase{1, 30}, TCase{2, 64}, TCase{3, 96}}) {
    SCOPED_TRACE(C.Index);
    // The test expects true each time the mark moves to a new index.
    EXPECT_TRUE(Body->UpdateDropMark({dtInsert, Body.get(), C.Index}));
    auto B = Painted(*Body, nullptr, 200, 120);
    EXPECT_EQ(B->Pixel(0, C.BarTop), Highlight);
    EXPECT_EQ(B->Pixel(199, C.BarTop + 3), Highlight) << "across the full width";
    EXPECT_NE(B->Pixel(100, C.BarTop + 4), Highlight) << "4 pixels high";
    if (C.BarTop > 0) {
      EXPECT_NE(B->Pixel(100, C.BarTop - 1), Highlight);
    }
  }
  // An empty drop target clears the mark, which is also expected to report true.
  EXPECT_TRUE(Body->UpdateDropMark({}));
  auto Clean = Painted(*Body, nullptr, 200, 120);
  EXPECT_EQ(Clean->Pixel(100, 31), Frame) << "no mark once cleared";
  EXPECT_EQ(Clean->Pixel(100, 110), White) << "the body's free space is white";

  auto Empty = std::make_unique<TBody>();
  Empty->MeasureTree();
  // An empty body still measures 32 x 32, so it keeps a place to drop into.
  EXPECT_EQ(Empty->Width(), 32);
  EXPECT_EQ(Empty->Height(), 32);
  Empty->SetBounds(0, 0, 60, 40);
  Empty->UpdateDropMark({dtInsert, Empty.get(), 0});
  auto E = Painted(*Empty, nullptr, 60, 40);
  // In an empty body the mark is a 2-pixel highlight frame around the whole painted area, with
  // white inside.
  for (TPoint P : {TPoint{0, 0}, TPoint{1, 1}, TPoint{59, 39}, TPoint{58, 38}, TPoint{0, 20}, TPoint{58, 20}})
    EXPECT_EQ(E->Pixel(P.X, P.Y), Highlight) << P.X << ", " << P.Y;
  for (TPoint P : {TPoint{2, 2}, TPoint{57, 37}, TPoint{30, 20}})
    EXPECT_EQ(E->Pixel(P.X, P.Y), White) << P.X << ", " << P.Y;
}

TEST(BlockPaintTest, IconsAreMutedAndHighlightedWhenHot) {
  TIcons Turn;
  TIcons PenDownIcon;
  TIcons PenUpIcon;
  TPixels Red, Green, Blue;
  FillPicture(Red, 32, 32, PackPixel(200, 0, 0, 255));
  FillPicture(Green, 32, 32, PackPixel(0, 160, 0, 255));
  FillPicture(Blue, 32, 32, PackPixel(0, 0, 180, 255));
  Turn.SetPicture(Red);
  PenDownIcon.SetPicture(Green);
  PenUpIcon.SetPicture(Blue);
  RegisterIconSet(iiLT, &Turn);
  RegisterIconSet(iiFD, &PenDownIcon);
  RegisterIconSet(iiFDPenUp, &PenUpIcon);
  // Turns an icon pixel into a bitmap colour by swapping red and blue and dropping the top byte.
  auto Word = [](const TSystemPixels& P) { return SwapRB(P.Pixel(3, 3)) & 0xFFFFFFu; };

  auto Cmd = Left(2);
  // At rest the icon is muted, a hot command shows it highlighted, and a hot parameter leaves it
  // muted.
  EXPECT_EQ(Painted(*Cmd, nullptr)->Pixel(3, 3), Word(*Turn.MutedOnWindow));
  EXPECT_EQ(Painted(*Cmd, Cmd.get())->Pixel(3, 3), Word(*Turn.Highlighted));
  EXPECT_EQ(Painted(*Cmd, Cmd->Parameter())->Pixel(3, 3), Word(*Turn.MutedOnWindow));

  auto Forward = Laid<TFDCommand>(std::make_unique<TFDCommand>(std::make_unique<TConstParameter>(1), 0));
  TSyntax* Setting = Forward->Setting();
  // The setting sits at x 1 in the forward block, so pixel (4, 4) falls on its icon.
  EXPECT_EQ(Setting->Left(), 1);
  EXPECT_EQ(Painted(*Forward, nullptr)->Pixel(4, 4), Word(*PenDownIcon.MutedOnWindow));
  EXPECT_EQ(Painted(*Forward, Forward.get())->Pixel(4, 4), Word(*PenDownIcon.Highlighted))
      << "the setting lights up with its command";
  Forward->Setting()->SetPenUp(1);
  // After SetPenUp(1) the pen-up set is drawn, highlighted here because the setting is hot.
  EXPECT_EQ(Painted(*Forward, Setting)->Pixel(4, 4), Word(*PenUpIcon.Highlighted));

  TSubroutine Procedure(0, 0, 0, 32);
  auto Thumb = std::make_unique<TIcons>();
  Thumb->SetPicture(Blue);
  const TIcons* ThumbSet = Thumb.get();
  Procedure.SetIcon(std::move(Thumb));
  auto Call = Laid<TCall>(std::make_unique<TCall>(&Procedure));
  // The thumbnail at (L + W - 32 - 18, T) = (112, 0).
  auto B = Painted(*Call, nullptr);
  EXPECT_EQ(B->Pixel(112, 0), Word(*ThumbSet->MutedOnWindow));
  EXPECT_EQ(B->Pixel(111, 5), White);
  EXPECT_EQ(Painted(*Call, Call.get())->Pixel(143, 31), Word(*ThumbSet->Highlighted));

  // Unregister so later tests see no icons; without a set the icon's place stays white.
  RegisterIconSet(iiLT, nullptr);
  RegisterIconSet(iiFD, nullptr);
  RegisterIconSet(iiFDPenUp, nullptr);
  EXPECT_EQ(Painted(*Cmd, nullptr)->Pixel(3, 3), White) << "without a set, no icon";
}

TEST(BlockPaintTest, TheContrastThemeShowsIconsInColourAndDarkLines) {
  TIcons Turn;
  TPixels Red;
  FillPicture(Red, 32, 32, PackPixel(200, 0, 0, 255));
  Turn.SetPicture(Red);
  RegisterIconSet(iiLT, &Turn);
  auto Word = [](const TSystemPixels& P) { return SwapRB(P.Pixel(3, 3)) & 0xFFFFFFu; };
  auto Cmd = Left(2);
  SetTheme(thContrast);
  auto B = Painted(*Cmd, nullptr);
  // Theme and icon set are reset before the checks, so a failed expectation leaves no global state
  // behind.
  SetTheme(thNormal);
  RegisterIconSet(iiLT, nullptr);
  EXPECT_EQ(B->Pixel(3, 3), Word(*Turn.Highlighted)) << "in colour also at rest";
  EXPECT_EQ(B->Pixel(80, 0), Black) << "the block's frame";
  EXPECT_EQ(B->Pixel(157, 8), Black) << "the arrow";
}

TEST(BlockPaintTest, BiggerBlocksDrawTheIconOfTwiceTheSizeAndTextAtItsSize) {
  TIcons Turn;
  TPixels Small, Big;
  FillPicture(Small, 32, 32, PackPixel(200, 0, 0, 255));
  FillPicture(Big, 64, 64, PackPixel(0, 0, 200, 255));
  Turn.SetPicture(Small);
  Turn.DoubleSize = std::make_unique<TIcons>();
  Turn.DoubleSize->SetPicture(Big);
  RegisterIconSet(iiLT, &Turn);
  auto Cmd = Left(2);
  auto At = [&](int32_t Percent) {
    auto B = std::make_unique<TBitmap>(400, 80);
    TScaledCanvas C(B->Canvas(), Percent);
    Cmd->Paint(C, Cmd.get(), DefaultPalette);
    return B;
  };
  const auto Twice = At(200), Once = Painted(*Cmd, Cmd.get());
  RegisterIconSet(iiLT, nullptr);
  // A 200% canvas draws the highlighted picture of the double-size set.
  const TColor BigWord = SwapRB(Turn.DoubleSize->Highlighted->Pixel(3, 3)) & 0xFFFFFFu;
  EXPECT_EQ(Twice->Pixel(3, 3), BigWord);
  EXPECT_EQ(Twice->Pixel(62, 62), BigWord) << "the icon fills 64 x 64";
  EXPECT_EQ(Once->Pixel(3, 3), SwapRB(Turn.Highlighted->Pixel(3, 3)) & 0xFFFFFFu);
  // The block's frame at twice its place: the right edge at 2 * 165.
  EXPECT_NE(Twice->Pixel(330, 20), Twice->Pixel(340, 20));
  TBitmap Probe(10, 10);
  TScaledCanvas Scaled(Probe.Canvas(), 200);
  // The same text at -12 on a 200% canvas and at -24 directly must measure the same device width
  // within 1 pixel.
  Scaled.Font.Height = -12;
  const TSize Logical = Scaled.TextExtent("Vľavo");
  Probe.Canvas().Font.Height = -24;
  const TSize Device = Probe.Canvas().TextExtent("Vľavo");
  EXPECT_NEAR(Logical.CX * 2, Device.CX, 1) << "the font is asked at twice its height";
}

TEST(BlockPaintTest, CreateBitmapShowsANestedBlockAtItsOwnSize) {
  auto Outer = std::make_unique<TRepeatCommand>(std::make_unique<TConstParameter>(2));
  auto Inner = std::make_unique<TRepeatCommand>(std::make_unique<TAnyParameter>());
  // Deep is kept as a raw pointer so its laid-out position can be read after it is added to the
  // tree.
  auto* Deep = new TRTCommand(std::make_unique<TConstParameter>(1));
  Inner->Body()->Add(Deep);
  Inner->Body()->Add(std::make_unique<TEraseCommand>());
  Outer->Body()->Add(std::move(Inner));
  Outer->MeasureTree();
  Outer->SetBounds(7, 11, Outer->Width(), Outer->Height());
  Deep->UpdateDropMark({}); // no marks anywhere
  TBitmap Whole(Outer->Left() + Outer->Width(), Outer->Top() + Outer->Height());
  Outer->Paint(Whole.Canvas(), nullptr, DefaultPalette);

  auto Picture = CreateBitmap(*Deep, DefaultPalette);
  ASSERT_EQ(Picture->Width(), Deep->Width());
  ASSERT_EQ(Picture->Height(), Deep->Height());
  // Deep must lie more than 36 right of the outer block's Left 7, so the comparison checks a block
  // away from the outer origin.
  ASSERT_GT(Deep->Left(), 36 + 7);
  // Stops after three differing pixels to keep the failure output short.
  int Wrong = 0;
  for (int32_t Y = 0; Y < Deep->Height() && Wrong < 3; ++Y)
    for (int32_t X = 0; X < Deep->Width() && Wrong < 3; ++X)
      if (Picture->Pixel(X, Y) != Whole.Pixel(Deep->Left() + X, Deep->Top() + Y)) {
        ++Wrong;
        ADD_FAILURE() << "pixel " << X << ", " << Y;
      }
  // The picture starts with the block's own frame at its (0, 0).
  EXPECT_EQ(Picture->Pixel(0, 0), Frame);
}

} // namespace kreslio
