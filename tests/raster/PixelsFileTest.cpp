/*
 * Tests loading PNG and JPEG files into TPixels. libpng and libjpeg write the files on the spot in
 * the test temp directory. It also checks that loading a missing file raises EInOutError without
 * changing the image. Palette transparency is flattened onto white so the image stays opaque. JPEG
 * colours are compared within a tolerance because the format is lossy.
 */
#include <gtest/gtest.h>

#include <png.h>
// jpeglib.h needs FILE and size_t first.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <cstdio>
#include <memory>
#include <string>

#include "raster/Pixels.h"
#include "util/Errors.h"

namespace kreslio {
namespace {

// Deleter for unique_ptr, so the file is closed on every path out of a writer, including an early
// ASSERT return.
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
  // The tRNS table gives entry 0 alpha 255 and entry 1 alpha 0; it is attached only when
  // Transparent is set.
  png_byte Alpha[2] = {255, 0};
  if (Transparent)
    png_set_tRNS(Png, Info, Alpha, 2, nullptr);
  png_write_info(Png, Info);
  // Palette indices: red on the left, green on the right.
  png_byte Row[2] = {0, 1};
  png_write_row(Png, Row);
  png_write_end(Png, Info);
  png_destroy_write_struct(&Png, &Info);
}

// With tRNS, the fully transparent green pixel comes in as opaque white; without it the picture is
// plain opaque red and green.
TEST(PixelsPalettePng, ImportsOpaqueWithTransparentPartsWhite) {
  const std::string Name = testing::TempDir() + "kreslio_palette.png";
  for (bool Transparent : {false, true}) {
    WritePalettePng(Name, Transparent);
    TPixels P;
    P.LoadFromPng(Name);
    ASSERT_EQ(P.Width(), 2);
    EXPECT_EQ(P.Pixel(0, 0), PackPixel(255, 0, 0, 255));
    EXPECT_EQ(P.Pixel(1, 0), Transparent ? PackPixel(255, 255, 255, 255) : PackPixel(0, 255, 0, 255));
    EXPECT_EQ(P.AlphaKind(), akOpaque);
  }
  std::remove(Name.c_str());
}

// A 2 x 1 JPEG of two flat colours, written with libjpeg at top quality.
void WriteJpeg(const std::string& Name) {
  std::unique_ptr<FILE, TFileCloser> File(std::fopen(Name.c_str(), "wb"));
  ASSERT_TRUE(File);
  jpeg_compress_struct Info;
  jpeg_error_mgr Errors;
  Info.err = jpeg_std_error(&Errors);
  jpeg_create_compress(&Info);
  jpeg_stdio_dest(&Info, File.get());
  // The picture is 16 x 8: the left eight columns are (200, 40, 30) and the right eight are (20,
  // 40, 220), the same in every row.
  Info.image_width = 16;
  Info.image_height = 8;
  Info.input_components = 3;
  Info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&Info);
  // Top quality keeps the decoded colours close enough for the tolerance in Near.
  jpeg_set_quality(&Info, 100, TRUE);
  jpeg_start_compress(&Info, TRUE);
  JSAMPLE Row[16 * 3];
  for (int X = 0; X < 16; ++X) {
    Row[3 * X] = X < 8 ? 200 : 20;
    Row[3 * X + 1] = 40;
    Row[3 * X + 2] = X < 8 ? 30 : 220;
  }
  for (int Y = 0; Y < 8; ++Y) {
    JSAMPROW Rows[1] = {Row};
    jpeg_write_scanlines(&Info, Rows, 1);
  }
  jpeg_finish_compress(&Info);
  jpeg_destroy_compress(&Info);
}

// Alpha must be exactly 255, and each colour channel within 6 of the expected value in either
// direction.
bool Near(uint32_t Pixel, uint8_t R, uint8_t G, uint8_t B) {
  const auto Close = [](uint32_t A, uint8_t E) { return (A > E ? A - E : E - A) <= 6; };
  return (Pixel >> 24) == 255 && Close((Pixel >> 16) & 255, R) && Close((Pixel >> 8) & 255, G) &&
         Close(Pixel & 255, B);
}

TEST(PixelsJpeg, ImportsOpaque) {
  const std::string Name = testing::TempDir() + "kreslio_pixels.jpg";
  WriteJpeg(Name);
  TPixels P;
  P.LoadFromJpeg(Name);
  std::remove(Name.c_str());
  ASSERT_EQ(P.Width(), 16);
  ASSERT_EQ(P.Height(), 8);
  // The sampled pixels sit inside each half, away from column 8 where the two colours meet.
  EXPECT_TRUE(Near(P.Pixel(1, 1), 200, 40, 30)) << std::hex << P.Pixel(1, 1);
  EXPECT_TRUE(Near(P.Pixel(14, 6), 20, 40, 220)) << std::hex << P.Pixel(14, 6);
  EXPECT_EQ(P.AlphaKind(), akOpaque);
}

// Each loader must throw EInOutError for a missing file and leave the 2 x 3 image as it was.
TEST(PixelsFiles, MissingFilesRaiseAndKeepTheImage) {
  TPixels P(2, 3);
  const std::string Missing = testing::TempDir() + "kreslio-no-such-picture";
  EXPECT_THROW(P.LoadFromJpeg(Missing + ".jpg"), EInOutError);
  EXPECT_THROW(P.LoadFromPng(Missing + ".png"), EInOutError);
  EXPECT_THROW(P.LoadFromFile(Missing + ".bmp"), EInOutError);
  EXPECT_EQ(P.Width(), 2);
  EXPECT_EQ(P.Height(), 3);
}

} // namespace
} // namespace kreslio
