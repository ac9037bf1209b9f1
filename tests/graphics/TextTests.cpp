/*
 * Checks font metrics against DejaVu Sans, UTF-8 decoding, and how TCanvas draws text on a
 * TBitmap. The metric tests tie the em size, ascent, descent and per-character widths to one
 * another. The bitmap tests count dark pixels to confirm that text lands only inside its measured
 * extent and respects the brush and the clip. The last test checks that unmeasurable font names
 * give the same metrics as "sans-serif".
 */
#include <gtest/gtest.h>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/FontMetrics.h"

using namespace kreslio;

namespace {

// Height follows the convention checked below: negative means em size, positive means cell height.
TFont DejaVu(int32_t Height, uint8_t Style = 0) {
  TFont F;
  F.Name = "DejaVu Sans";
  F.Height = Height;
  F.Style = Style;
  return F;
}

// Counts pixels whose three channels are all below 128, so white and the green background 0x00FF00
// are not counted.
int DarkPixels(const TBitmap& B, const TRect& R) {
  int N = 0;
  for (int32_t Y = R.Top; Y < R.Bottom; ++Y)
    for (int32_t X = R.Left; X < R.Right; ++X) {
      const TColor C = B.Pixel(X, Y);
      N += (C & 0xFF) < 128 && ((C >> 8) & 0xFF) < 128 && ((C >> 16) & 0xFF) < 128;
    }
  return N;
}

} // namespace

TEST(FontMetrics, ClassicHeightConvention) {
  // DejaVu Sans: Windows ascent 1901 and descent 483 in 2048 units.
  const TFontMetrics Em(DejaVu(-12));
  EXPECT_DOUBLE_EQ(Em.EmSize(), 12);
  // Rounded from 1901 * 12 / 2048 = 11.14; descent 483 * 12 / 2048 = 2.83 rounds to 3, height 14,
  // leading 14 - 12 = 2.
  EXPECT_EQ(Em.Ascent(), 11);
  EXPECT_EQ(Em.Descent(), 3);
  EXPECT_EQ(Em.Height(), 14);
  EXPECT_EQ(Em.InternalLeading(), 2);
  EXPECT_TRUE(Em.TrueType());
  EXPECT_GT(Em.AveCharWidth(), 4);
  EXPECT_LT(Em.AveCharWidth(), 9);
  // A positive height is the cell height.
  const TFontMetrics Cell(DejaVu(20));
  EXPECT_EQ(Cell.Height(), 20);
  // The cell spans 1901 + 483 = 2384 units, so the em is about 17.18 and the leading is 20 - 17.
  EXPECT_NEAR(Cell.EmSize(), 20 * 2048.0 / 2384.0, 1e-9);
  EXPECT_EQ(Cell.InternalLeading(), 20 - 17);
}

TEST(FontMetrics, CharWidthsAddUpToTheAdvance) {
  const TFontMetrics M(DejaVu(-24));
  for (char32_t Ch : {U'A', U'j', U'W', U'\u0161', U'\u013E'}) { // š, ľ
    TCharWidths W;
    ASSERT_TRUE(M.CharWidths(Ch, W));
    EXPECT_GT(W.B, 0);
    // The left bearing, ink width and right bearing together make up the advance.
    EXPECT_EQ(W.A + W.B + W.C, M.Advance(Ch));
    EXPECT_GT(M.Advance(Ch), 5);
  }
  TCharWidths Space;
  ASSERT_TRUE(M.CharWidths(U' ', Space));
  EXPECT_EQ(Space.A, 0);
  EXPECT_EQ(Space.C, 0);
  EXPECT_GT(Space.B, 0);
  TCharWidths J;
  M.CharWidths(U'j', J);
  EXPECT_LT(J.A, 0); // the descender of j reaches left of its cell
  EXPECT_EQ(M.TextExtent("Aj"), (TSize{M.Advance(U'A') + M.Advance(U'j'), M.Height()}));
  // An empty string still has the line height.
  EXPECT_EQ(M.TextExtent(""), (TSize{0, M.Height()}));
}

TEST(FontMetrics, DecodesUtf8AndReplacesBadBytes) {
  EXPECT_EQ(DecodeUtf8("\xC5\xA1k"), (std::u32string{U'\u0161', U'k'}));
  EXPECT_EQ(DecodeUtf8("a\xFF"
                       "b"),
            (std::u32string{U'a', U'\uFFFD', U'b'}));
  // A sequence cut short becomes one replacement character.
  EXPECT_EQ(DecodeUtf8("\xE2\x82"), (std::u32string{U'\uFFFD'}));
  EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{U'\uFFFD'})); // overlong
}

TEST(BitmapCanvas, TextIsDrawnInsideItsExtent) {
  TBitmap B(80, 30);
  TCanvas& C = B.Canvas();
  C.Font = DejaVu(-12);
  const TSize E = C.TextExtent("Ahoj");
  EXPECT_GE(E.CX, 22);
  EXPECT_LE(E.CX, 34);
  EXPECT_EQ(E.CY, 14);
  C.Brush.Color = 0x00FF00;
  C.TextOut(10, 5, "Ahoj");
  const TRect Cell{10, 5, 10 + E.CX, 5 + E.CY};
  EXPECT_GT(DarkPixels(B, Cell), 15);
  // Every dark pixel lies inside the measured cell, and the brush fills exactly that cell.
  EXPECT_EQ(DarkPixels(B, {0, 0, 80, 30}), DarkPixels(B, Cell));
  EXPECT_EQ(B.Pixel(10, 5), 0x00FF00); // the background in the brush colour
  EXPECT_EQ(B.Pixel(9, 5), clWhite);
  EXPECT_EQ(B.Pixel(10 + E.CX, 5), clWhite);
  // A clear brush keeps the background; the clip cuts the text.
  TBitmap D(80, 30);
  TCanvas& K = D.Canvas();
  K.Font = DejaVu(-12);
  K.Brush.Style = bsClear;
  // Clips at x = 18, partway through the text that starts at x = 10.
  K.IntersectClip({0, 0, 18, 30});
  K.TextOut(10, 5, "Ahoj");
  EXPECT_EQ(D.Pixel(10, 5), clWhite);
  EXPECT_GT(DarkPixels(D, {10, 5, 18, 19}), 3);
  EXPECT_EQ(DarkPixels(D, {18, 0, 80, 30}), 0);
}

TEST(BitmapCanvas, BadUtf8IsDrawnWithReplacements) {
  TBitmap B(80, 40);
  TCanvas& C = B.Canvas();
  C.Font = DejaVu(-12);
  // Contains 0xFF and a lead byte 0xC3 followed by '(', which cannot continue it.
  C.TextOut(2, 2, "a\xFF\xC3(b");
  EXPECT_GT(DarkPixels(B, {2, 2, 40, 16}), 10); // the valid letters are drawn
  C.TextOut(2, 20, "Ahoj");
  EXPECT_GT(DarkPixels(B, {2, 20, 40, 34}), 15);
  TCharWidths W;
  // 0xD800 is a surrogate code point, so it has no widths.
  EXPECT_FALSE(GetFontMetrics(DejaVu(-12))->CharWidths(0xD800, W));
  EXPECT_TRUE(GetFontMetrics(DejaVu(-12))->CharWidths(U'A', W));
}

TEST(FontMetrics, NamesWithoutAMeasurableFaceFallBackToTheDefaultFamily) {
  // Metafiles from elsewhere may name anything, cairo's built-in faces included.
  TFont Fallback;
  Fallback.Name = "sans-serif";
  Fallback.Height = -16;
  const TFontMetrics Expected(Fallback);
  // Each name must measure and draw like the "sans-serif" fallback.
  for (const char* Name : {"@cairo:", "@cairo:monospace", "No Such Font Family 42"}) {
    TFont F = Fallback;
    F.Name = Name;
    const TFontMetrics M(F);
    EXPECT_EQ(M.Height(), Expected.Height()) << Name;
    EXPECT_EQ(M.TextExtent("Ahoj").CX, Expected.TextExtent("Ahoj").CX) << Name;
    TBitmap B(60, 30);
    B.Canvas().Font = F;
    B.Canvas().TextOut(2, 2, "Ahoj");
    EXPECT_GT(DarkPixels(B, {0, 0, 60, 30}), 10) << Name;
  }
}
