/*
 * Tests that a palette PNG written with libpng loads into TPixels as an opaque image, with palette
 * entries that a tRNS chunk marks transparent coming in as white. WritePalettePng writes one
 * two-pixel row, red then green. The test runs once without and once with transparency on the
 * green entry, then removes the file.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

#include "raster/Pixels.h"

namespace kreslio {
namespace {

// Closes the file when the unique_ptr goes out of scope, including after an ASSERT returns early.
struct TFileCloser {
  void operator()(FILE* F) const { std::fclose(F); }
};

// A 2 x 1 palette PNG: entry 0 red, entry 1 green; with Transparent the
// green entry carries alpha 0.
void WritePalettePng(const std::string& Name, bool Transparent) {
  std::unique_ptr<FILE, TFileCloser> File(std::fopen(Name.c_str(), "wb"));
  ASSERT_TRUE(File);
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop Info = png_create_info_struct(Png);
  png_init_io(Png, File.get());
  png_set_IHDR(Png, Info, 2, 1, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color Palette[2] = {{255, 0, 0}, {0, 255, 0}};
  png_set_PLTE(Png, Info, Palette, 2);
  // Entry 0 stays opaque and entry 1 gets alpha 0; without Transparent no tRNS chunk is written.
  png_byte Alpha[2] = {255, 0};
  if (Transparent)
    png_set_tRNS(Png, Info, Alpha, 2, nullptr);
  png_write_info(Png, Info);
  png_byte Row[2] = {0, 1};
  png_write_row(Png, Row);
  png_write_end(Png, Info);
  png_destroy_write_struct(&Png, &Info);
}

TEST(PixelsPalettePng, ImportsOpaqueWithTransparentPartsWhite) {
  const std::string Name = testing::TempDir() + "kreslio_palette.png";
  for (bool Transparent : {false, true}) {
    WritePalettePng(Name, Transparent);
    TPixels P;
    P.LoadFromPng(Name);
    ASSERT_EQ(P.Width(), 2);
    EXPECT_EQ(P.Pixel(0, 0), PackPixel(255, 0, 0, 255));
    // Transparent green is composited onto white instead of being kept as alpha.
    EXPECT_EQ(P.Pixel(1, 0), Transparent ? PackPixel(255, 255, 255, 255) : PackPixel(0, 255, 0, 255));
    EXPECT_EQ(P.AlphaKind(), akOpaque);
  }
  std::remove(Name.c_str());
}

} // namespace
} // namespace kreslio
