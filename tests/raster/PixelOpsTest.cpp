/*
 * Tests the pixel operations and lookup tables on images of one to a few pixels whose expected
 * values are worked out by hand. Pixels are stored as B, G, R, A in memory, while RGBA builds a
 * colour red first, so a fill with RGBA(10, 20, 30, 40) reads back as 30, 20, 10, 40. The cases
 * cover clipping at the image edges and at int32 limits, operations whose source is the
 * destination, and every operation on an empty image.
 */
#include <gtest/gtest.h>

#include "PixelOpsTestHelpers.h"
#include "raster/PixelOps.h"
#include "raster/PixelTables.h"
#include "util/SystemColors.h"

namespace kreslio {
namespace {

using test::At;
using test::FillAll;
using test::Put;
using test::TBGRA;

// Per the worked values, PowerTable[E][B] is 255 (B / 255)^(E / 255). Base 0 gives 0 for every
// exponent, including 0. Exponent 255 returns the base, and exponent 0 gives 255 for any base
// above 0.
TEST(PixelOpsTables, PowerTable) {
  for (int I = 0; I < 256; ++I) {
    EXPECT_EQ(PowerTable[I][0], 0);
    EXPECT_EQ(PowerTable[255][I], I); // exponent 1
  }
  for (int I = 1; I < 256; ++I)
    EXPECT_EQ(PowerTable[0][I], 255);
  EXPECT_EQ(PowerTable[127][8], 45);   // 255 (8/255)^(127/255) = 45.48
  EXPECT_EQ(PowerTable[128][64], 127); // 255 (64/255)^(128/255) = 127.41
}

// SquareTableN[D] is N D D and accepts negative indices, so 16 * 3 * 3 = 144 and 4 * (-2) * (-2) =
// 16.
TEST(PixelOpsTables, SquareTables) {
  EXPECT_EQ(SquareTable9[-255], 9 * 255 * 255);
  EXPECT_EQ(SquareTable16[3], 144);
  EXPECT_EQ(SquareTable4[-2], 16);
  EXPECT_EQ(SquareTable9[0], 0);
}

// Worked example: 50 at alpha 128 gives (128 * 50 + 127) div 255 = 25. An alpha of 0 zeroes the
// colour as well.
TEST(PixelOps, ClearAndPremultiply) {
  TPixels P(2, 1);
  Put(P, 0, 0, {50, 100, 200, 128});
  Put(P, 1, 0, {9, 9, 9, 0});
  Premultiply(P);
  // Mul[128][c] = (128 c + 127) div 255.
  EXPECT_EQ(At(P, 0, 0), (TBGRA{25, 50, 100, 128}));
  EXPECT_EQ(At(P, 1, 0), (TBGRA{0, 0, 0, 0}));
  Clear(P);
  EXPECT_EQ(At(P, 0, 0), (TBGRA{0, 0, 0, 0}));
}

TEST(PixelOps, FillsClipToTheImage) {
  TPixels P(3, 2);
  FillAll(P, {1, 2, 3, 4});
  // Clipped to columns 0 and 1 of row 1, since the rectangle's other sides lie outside the image.
  FillRect(P, {-5, 1, 2, 99}, RGBA(10, 20, 30, 40));
  EXPECT_EQ(At(P, 0, 1), (TBGRA{30, 20, 10, 40}));
  EXPECT_EQ(At(P, 1, 1), (TBGRA{30, 20, 10, 40}));
  EXPECT_EQ(At(P, 2, 1), (TBGRA{1, 2, 3, 4}));
  EXPECT_EQ(At(P, 0, 0), (TBGRA{1, 2, 3, 4}));
  FillRect(P, {2, 0, 1, 2}, RGBA(0, 0, 0, 0)); // inverted: nothing
  EXPECT_EQ(At(P, 2, 0), (TBGRA{1, 2, 3, 4}));

  FillColor(P, {0, 0, 3, 1}, RGBA(7, 8, 9, 200)); // the colour's alpha is not used
  EXPECT_EQ(At(P, 2, 0), (TBGRA{9, 8, 7, 4}));
  // FillAlpha is the counterpart of FillColor: only alpha changes.
  FillAlpha(P, {2, 0, 3, 1}, 77);
  EXPECT_EQ(At(P, 2, 0), (TBGRA{9, 8, 7, 77}));
}

// Scaling by 255 leaves alpha as it was and scaling by 0 clears it; the colour bytes stay either
// way.
TEST(PixelOps, ScaleAlpha) {
  TPixels P(1, 1);
  Put(P, 0, 0, {1, 2, 3, 200});
  ScaleAlpha(P, P.Bounds(), 255);
  EXPECT_EQ(At(P, 0, 0)[3], 200);
  ScaleAlpha(P, P.Bounds(), 128);
  EXPECT_EQ(At(P, 0, 0)[3], 100); // (128 * 200 + 127) div 255
  ScaleAlpha(P, P.Bounds(), 0);
  EXPECT_EQ(At(P, 0, 0), (TBGRA{1, 2, 3, 0}));
}

TEST(PixelOps, ColorToAlphaMatchesExactColoursOnly) {
  TPixels P(3, 1);
  Put(P, 0, 0, {255, 255, 255, 255});
  // Blue one unit off is enough to keep a pixel opaque.
  Put(P, 1, 0, {254, 255, 255, 255});
  Put(P, 2, 0, {0, 0, 0, 255});
  ColorToAlpha(P, P.Bounds(), 0, clWindow); // a system colour, resolved to white
  EXPECT_EQ(At(P, 0, 0)[3], 0);
  EXPECT_EQ(At(P, 1, 0)[3], 255);
  EXPECT_EQ(At(P, 2, 0)[3], 255);
}

TEST(PixelOps, Flatten) {
  TPixels P(3, 1);
  Put(P, 0, 0, {10, 20, 30, 0});
  Put(P, 1, 0, {10, 20, 30, 255});
  Put(P, 2, 0, {0, 0, 0, 128});
  // A fully transparent pixel becomes the background, an opaque one stays as it is, and black at
  // alpha 128 over white lands on 127.
  Flatten(P, P.Bounds(), clWhite);
  EXPECT_EQ(At(P, 0, 0), (TBGRA{255, 255, 255, 255}));
  EXPECT_EQ(At(P, 1, 0), (TBGRA{10, 20, 30, 255}));
  EXPECT_EQ(At(P, 2, 0), (TBGRA{127, 127, 127, 255})); // InvMul[128][255]
}

// Amount 0 changes nothing and 255 gives white; in every case the alpha byte passes through.
TEST(PixelOps, LightenExamples) {
  const struct {
    uint8_t Amount;
    TBGRA In, Out;
  } Cases[] = {
      {128, {0, 0, 0, 255}, {45, 45, 45, 255}},
      {128, {128, 128, 128, 255}, {184, 184, 184, 255}},
      {128, {0, 0, 255, 255}, {101, 101, 255, 255}},
      {32, {0, 0, 0, 255}, {4, 4, 4, 255}},
      {32, {128, 128, 128, 255}, {141, 141, 141, 255}},
      {128, {0, 0, 0, 0}, {45, 45, 45, 0}}, // whatever the alpha
      {255, {0, 50, 100, 77}, {255, 255, 255, 77}},
      {0, {0, 50, 100, 77}, {0, 50, 100, 77}},
  };
  for (const auto& C : Cases) {
    TPixels P(1, 1);
    Put(P, 0, 0, C.In);
    Lighten(P, P.Bounds(), C.Amount);
    EXPECT_EQ(At(P, 0, 0), C.Out) << int(C.Amount) << " " << C.In[0] << "," << C.In[1] << "," << C.In[2];
  }
}

// Black and white stay as they are, and a tint colour with alpha 0 has no effect.
TEST(PixelOps, TintExamples) {
  const TRGBA Grey = RGBA(192, 192, 192, 255);
  const struct {
    TRGBA Colour;
    TBGRA In, Out;
  } Cases[] = {
      {Grey, {0, 0, 0, 255}, {0, 0, 0, 255}},
      {Grey, {255, 255, 255, 255}, {255, 255, 255, 255}},
      {Grey, {0, 0, 255, 255}, {85, 85, 85, 255}},
      {Grey, {0, 0, 255, 0}, {0, 0, 255, 0}},         // transparent: untouched
      {Grey, {192, 192, 192, 9}, {192, 192, 192, 9}}, // same colour and brightness
      {RGBA(255, 0, 0, 0), {1, 2, 3, 255}, {1, 2, 3, 255}},
      // Half red over grey 100: target R 50 + 128 = 178, G = B = 50; l = 900 >
      // e = 834, m = MulDivRound(255, 1395, 1461) = 243; c = Mul[243][t] + 12.
      {RGBA(255, 0, 0, 128), {100, 100, 100, 255}, {60, 60, 182, 255}},
  };
  for (const auto& C : Cases) {
    TPixels P(1, 1);
    Put(P, 0, 0, C.In);
    Tint(P, P.Bounds(), C.Colour);
    EXPECT_EQ(At(P, 0, 0), C.Out) << C.In[0] << "," << C.In[1] << "," << C.In[2];
  }
}

// Copying onto itself one column to the right must read the old pixels, so column 2 gets 2 rather
// than the 1 just written to column 1. The left shift that follows leaves the last column as it
// was.
TEST(PixelOps, CopyFromOntoItselfShifts) {
  TPixels P(3, 1);
  Put(P, 0, 0, {1, 1, 1, 1});
  Put(P, 1, 0, {2, 2, 2, 2});
  Put(P, 2, 0, {3, 3, 3, 3});
  CopyFrom(P, 1, 0, P);
  EXPECT_EQ(At(P, 0, 0), (TBGRA{1, 1, 1, 1})); // keeps its old pixel
  EXPECT_EQ(At(P, 1, 0), (TBGRA{1, 1, 1, 1}));
  EXPECT_EQ(At(P, 2, 0), (TBGRA{2, 2, 2, 2}));
  CopyFrom(P, -1, 0, P);
  EXPECT_EQ(At(P, 0, 0), (TBGRA{1, 1, 1, 1}));
  EXPECT_EQ(At(P, 1, 0), (TBGRA{2, 2, 2, 2}));
  EXPECT_EQ(At(P, 2, 0), (TBGRA{2, 2, 2, 2}));
}

TEST(PixelOps, SourceOperationsClip) {
  TPixels P(2, 2), S(2, 2);
  FillAll(P, {0, 0, 0, 200});
  FillAll(S, {9, 9, 9, 128});
  CopyFrom(P, 1, -1, S); // only the source's bottom-left pixel lands, on (1, 0)
  EXPECT_EQ(At(P, 1, 0), (TBGRA{9, 9, 9, 128}));
  EXPECT_EQ(At(P, 0, 0), (TBGRA{0, 0, 0, 200}));
  EXPECT_EQ(At(P, 1, 1), (TBGRA{0, 0, 0, 200}));
  CopyFrom(P, 5, 5, S);                 // entirely outside
  CopyFrom(P, INT32_MIN, INT32_MAX, S); // no overflow
  EXPECT_EQ(At(P, 0, 1), (TBGRA{0, 0, 0, 200}));

  // MaskAlpha multiplies the destination's alpha by the source's, here 200 by 128.
  MaskAlpha(P, 0, 0, S);
  EXPECT_EQ(At(P, 0, 0)[3], 100); // Mul[128][200]
  // Offset one row down, only the source's top row lands, on row 1. It sets alpha to 128 and keeps
  // the black colour, while row 0 keeps the 100 from the mask.
  CopyAlphaFrom(P, 0, 1, S);
  EXPECT_EQ(At(P, 0, 1), (TBGRA{0, 0, 0, 128}));
  EXPECT_EQ(At(P, 0, 0)[3], 100);
}

TEST(PixelOps, BlendFrom) {
  TPixels D(4, 1), S(4, 1);
  Put(D, 0, 0, {255, 0, 0, 255});
  Put(S, 0, 0, {0, 0, 255, 128}); // half red over opaque blue
  Put(D, 1, 0, {255, 0, 0, 0});
  Put(S, 1, 0, {0, 0, 255, 128}); // over nothing: the source as it is
  Put(D, 2, 0, {1, 2, 3, 4});
  Put(S, 2, 0, {50, 60, 70, 0}); // transparent: nothing changes
  Put(D, 3, 0, {1, 2, 3, 4});
  Put(S, 3, 0, {50, 60, 70, 255}); // opaque: a copy
  BlendFrom(D, 0, 0, S);
  // Half of each channel: blue drops to 127 and red rises to 128, and the result stays opaque.
  EXPECT_EQ(At(D, 0, 0), (TBGRA{127, 0, 128, 255}));
  EXPECT_EQ(At(D, 1, 0), (TBGRA{0, 0, 255, 128}));
  EXPECT_EQ(At(D, 2, 0), (TBGRA{1, 2, 3, 4}));
  EXPECT_EQ(At(D, 3, 0), (TBGRA{50, 60, 70, 255}));
}

// Shifting right by one onto itself must blend the old pixels: column 2 receives the red that was
// in column 1, not the blue that just replaced it.
TEST(PixelOps, BlendFromItselfReadsTheOldPixels) {
  TPixels P(3, 1);
  Put(P, 0, 0, {0, 0, 255, 255});
  Put(P, 1, 0, {255, 0, 0, 255});
  Put(P, 2, 0, {0, 255, 0, 0});
  BlendFrom(P, 1, 0, P);
  EXPECT_EQ(At(P, 1, 0), (TBGRA{0, 0, 255, 255}));
  EXPECT_EQ(At(P, 2, 0), (TBGRA{255, 0, 0, 255})); // not the red that just landed on (1, 0)
}

// Each operation, with an empty image as destination or as source, must neither fail nor give the
// image a size.
TEST(PixelOps, EmptyImagesAreLeftAlone) {
  TPixels E, S(2, 2);
  Clear(E);
  Premultiply(E);
  FillRect(E, {0, 0, 5, 5}, 0xFFFFFFFFu);
  Lighten(E, {0, 0, 5, 5}, 100);
  BlendFrom(E, 0, 0, S);
  StretchFrom(E, {0, 0, 5, 5}, S);
  StretchFrom(S, {0, 0, 5, 5}, E);
  EXPECT_TRUE(E.Empty());
}

} // namespace
} // namespace kreslio
