/*
 * Tests the geometry and pixel words of TPixels. The cases cover size clamping, the bitmap info
 * header it keeps in step, bottom-up row layout, buffer reuse on resize, the PackPixel and SwapRB
 * word helpers, and classifying and inverting alpha. Expected offsets and header fields are
 * derived from width, height and four bytes a pixel.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "raster/Pixels.h"

namespace kreslio {
namespace {

TEST(PixelsSize, ClampsEachSideAndFillsTheHeader) {
  TPixels P;
  EXPECT_TRUE(P.Empty());
  EXPECT_EQ(P.Bits(), nullptr);
  EXPECT_EQ(P.Header().biSize, 40u);
  EXPECT_EQ(P.Header().biSizeImage, 0u);

  // Each side is clamped separately, negative to 0 and 16385 to 16384. With one side 0 the image
  // is empty and holds no buffer, though Height still reports 16384.
  P.SetSize(-5, 16385);
  EXPECT_EQ(P.Width(), 0);
  EXPECT_EQ(P.Height(), 16384);
  EXPECT_TRUE(P.Empty());
  EXPECT_EQ(P.Bits(), nullptr);
  EXPECT_EQ(P.BitsSize(), 0);

  P.SetSize(3, 2);
  const TBitmapInfoHeader& H = P.Header();
  EXPECT_EQ(H.biWidth, 3);
  EXPECT_EQ(H.biHeight, 2);
  EXPECT_EQ(H.biPlanes, 1);
  EXPECT_EQ(H.biBitCount, 32);
  EXPECT_EQ(H.biCompression, 0u);
  // 3 * 2 pixels * 4 bytes.
  EXPECT_EQ(H.biSizeImage, 24u);
  EXPECT_EQ(P.Bounds(), (TRect{0, 0, 3, 2}));
}

TEST(PixelsSize, RowsRunBottomUp) {
  TPixels P(3, 2);
  ASSERT_EQ(P.BitsSize(), 24);
  // Stepping one row down moves back 12 bytes, the width times four.
  EXPECT_EQ(P.RowStride(), -12);
  // The top row is the last one in memory.
  EXPECT_EQ(P.TopRow(), P.Bits() + 12);
  EXPECT_EQ(P.Row(1), P.Bits());
  P.SetPixel(2, 0, 0x11223344);
  uint32_t Word;
  // Pixel (2, 0) sits 12 bytes in for the top row plus 2 * 4 for the column; the word is read in
  // native byte order.
  std::memcpy(&Word, P.Bits() + 12 + 8, 4);
  EXPECT_EQ(Word, 0x11223344u);
}

// Resizing to 20 x 10 keeps the 800-byte buffer and its contents and only rewrites the header; 10
// x 21 needs 840 bytes.
TEST(PixelsSize, SameByteCountKeepsTheBuffer) {
  TPixels P(10, 20);
  uint8_t* Before = P.Bits();
  std::memset(Before, 0x5A, 800);
  P.SetSize(20, 10);
  EXPECT_EQ(P.Bits(), Before);
  EXPECT_EQ(P.BitsSize(), 800);
  EXPECT_EQ(P.Bits()[799], 0x5A);
  EXPECT_EQ(P.Header().biWidth, 20);
  P.SetSize(10, 21);
  EXPECT_EQ(P.BitsSize(), 840);
  EXPECT_EQ(P.Height(), 21);
  P.SetSize(0, 0);
  EXPECT_EQ(P.Bits(), nullptr);
}

TEST(PixelsWords, PackAndSwap) {
  // The word holds A, R, G, B from the high byte down. SwapRB exchanges the lowest and third
  // bytes, so applying it twice restores the word.
  EXPECT_EQ(PackPixel(0x11, 0x22, 0x33, 0x44), 0x44112233u);
  EXPECT_EQ(SwapRB(0x44112233u), 0x44332211u);
  EXPECT_EQ(SwapRB(SwapRB(0x80FF0001u)), 0x80FF0001u);
}

TEST(PixelsAlpha, AlphaKindAndInvert) {
  struct TCase {
    std::vector<uint8_t> Alphas;
    TAlphaKind Kind;
  };
  // All 0 is transparent and all 255 is opaque. A mix of only 0 and 255 is masked, and any other
  // value makes the image translucent.
  const TCase Cases[] = {
      {{0, 0}, akTransparent},      {{255, 255}, akOpaque}, {{0, 255}, akMasked},
      {{0, 255, 1}, akTranslucent}, {{254}, akTranslucent},
  };
  for (const TCase& C : Cases) {
    TPixels P(static_cast<int32_t>(C.Alphas.size()), 1);
    for (size_t I = 0; I < C.Alphas.size(); ++I)
      P.SetPixel(static_cast<int32_t>(I), 0, PackPixel(1, 2, 3, C.Alphas[I]));
    EXPECT_EQ(P.AlphaKind(), C.Kind);
    EXPECT_EQ(P.Transparent(), C.Kind != akOpaque);
  }
  // An image with no pixels counts as transparent.
  EXPECT_EQ(TPixels().AlphaKind(), akTransparent);

  TPixels P(2, 1);
  P.SetPixel(0, 0, PackPixel(1, 2, 3, 0));
  P.SetPixel(1, 0, PackPixel(4, 5, 6, 200));
  // Each alpha becomes 255 minus itself, so 200 gives 55; the colours stay.
  P.InvertAlpha();
  EXPECT_EQ(P.Pixel(0, 0), PackPixel(1, 2, 3, 255));
  EXPECT_EQ(P.Pixel(1, 0), PackPixel(4, 5, 6, 55));
}

} // namespace
} // namespace kreslio
