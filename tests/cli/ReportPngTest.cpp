// The report's quick PNG writer: what the codec reads back is the bitmap.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "cli/ReportPng.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PngCodec.h"
#include "util/Errors.h"

using namespace kreslio;

TEST(ReportPng, ReadsBackEveryPixel) {
  std::mt19937 Random(20);
  // One pixel, odd sizes, and a picture with flat areas and noise.
  for (const auto& [W, H] : {std::pair{1, 1}, {7, 3}, {3, 11}, {120, 90}}) {
    TBitmap Bitmap(W, H);
    for (int32_t Y = 0; Y < H; ++Y)
      for (int32_t X = 0; X < W; ++X)
        if ((X / 8 + Y / 8) % 2 == 0)
          Bitmap.SetPixel(X, Y, static_cast<TColor>(Random() & 0xFFFFFF));
    const std::string Png = QuickPng(Bitmap);
    const TDecodedImage Image = ReadPngMemory(reinterpret_cast<const uint8_t*>(Png.data()), Png.size());
    ASSERT_EQ(Image.Width, W);
    ASSERT_EQ(Image.Height, H);
    EXPECT_FALSE(Image.HasAlpha);
    for (int32_t Y = 0; Y < H; ++Y)
      for (int32_t X = 0; X < W; ++X) {
        const uint8_t* P = Image.Row(Y) + X * 4; // blue, green, red, alpha
        ASSERT_EQ(static_cast<TColor>(P[2] | P[1] << 8 | P[0] << 16), Bitmap.Pixel(X, Y))
            << W << "x" << H << " at " << X << "," << Y;
      }
  }
}

TEST(ReportPng, RefusesAnEmptyPicture) {
  TBitmap Empty;
  EXPECT_THROW(QuickPng(Empty), Exception);
}
