/*
 * Tests the PNG and JPEG codecs: round trips through memory and files, how foreign colour types
 * and bit depths arrive, and refusal of truncated, corrupt, oversized or missing input. MakePng
 * builds samples with libpng directly, and MakeJpeg does the same with libjpeg. ClaimingPng
 * assembles chunks by hand, with zlib's CRC, so its header can claim any size. Decoded images hold
 * four bytes per pixel in blue, green, red, alpha order, reached row by row through Row. TempPath
 * keeps file names apart between test processes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/PngCodec.h"
#include "util/Errors.h"

using namespace kreslio;

namespace {

// Writes a PNG with libpng directly, for colour types our writer never makes.
std::vector<uint8_t> MakePng(int Width, int Height, int ColorType, int Depth,
                             const std::vector<uint8_t>& Rows, const std::vector<png_color>& Palette = {},
                             const std::vector<uint8_t>& Trans = {}) {
  std::vector<uint8_t> Out;
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop Info = png_create_info_struct(Png);
  // libpng reports errors by jumping back here. The structs are destroyed, the failure is
  // recorded, and an empty sample is returned.
  if (setjmp(png_jmpbuf(Png))) {
    png_destroy_write_struct(&Png, &Info);
    ADD_FAILURE() << "libpng failed writing the sample";
    return {};
  }
  // The write callback appends each block libpng emits to the vector registered as the I/O
  // pointer. No flush callback is needed for a vector.
  png_set_write_fn(
      Png, &Out,
      [](png_structp P, png_bytep D, png_size_t N) {
        auto* V = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(P));
        V->insert(V->end(), D, D + N);
      },
      nullptr);
  png_set_IHDR(Png, Info, Width, Height, Depth, ColorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!Palette.empty())
    png_set_PLTE(Png, Info, Palette.data(), static_cast<int>(Palette.size()));
  if (!Trans.empty())
    png_set_tRNS(Png, Info, Trans.data(), static_cast<int>(Trans.size()), nullptr);
  png_write_info(Png, Info);
  // The row length is derived from the total size, so Rows must be packed with no padding. For
  // example, three 8-bit palette indices in one row give 3 bytes per row, and three 1-bit grey
  // pixels fit in 1 byte.
  const size_t RowBytes = Rows.size() / Height;
  for (int Y = 0; Y < Height; ++Y)
    png_write_row(Png, Rows.data() + Y * RowBytes);
  png_write_end(Png, nullptr);
  png_destroy_write_struct(&Png, &Info);
  return Out;
}

// Writes the most significant byte first, as PNG needs.
void PutBE32(std::vector<uint8_t>& V, uint32_t X) {
  for (int S = 24; S >= 0; S -= 8)
    V.push_back(static_cast<uint8_t>(X >> S));
}

// Builds a PNG chunk as length, type, data and CRC. The CRC covers only the type and the data,
// which is why they are gathered in Body first.
void AddChunk(std::vector<uint8_t>& V, const char* Type, const std::vector<uint8_t>& Data) {
  PutBE32(V, static_cast<uint32_t>(Data.size()));
  std::vector<uint8_t> Body(Type, Type + 4);
  Body.insert(Body.end(), Data.begin(), Data.end());
  V.insert(V.end(), Body.begin(), Body.end());
  PutBE32(V, static_cast<uint32_t>(crc32(0, Body.data(), static_cast<uInt>(Body.size()))));
}

// A PNG whose header claims the given size, with a tiny image data chunk.
std::vector<uint8_t> ClaimingPng(uint32_t Width, uint32_t Height) {
  std::vector<uint8_t> V{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> Header;
  PutBE32(Header, Width);
  PutBE32(Header, Height);
  // Completes IHDR with bit depth 8, colour type 6 (RGBA) and zero compression, filter and
  // interlace methods.
  Header.insert(Header.end(), {8, 6, 0, 0, 0});
  AddChunk(V, "IHDR", Header);
  // The image data stays this fixed eight-byte body whatever size the header claims.
  AddChunk(V, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  AddChunk(V, "IEND", {});
  return V;
}

std::vector<uint8_t> MakeJpeg(int Width, int Height, int Components, const std::vector<uint8_t>& Pixels) {
  jpeg_compress_struct Info;
  jpeg_error_mgr Errors;
  Info.err = jpeg_std_error(&Errors);
  jpeg_create_compress(&Info);
  unsigned char* Buffer = nullptr;
  unsigned long Size = 0;
  // libjpeg allocates Buffer and sets Size. The bytes are copied out below, and then the buffer is
  // released with free.
  jpeg_mem_dest(&Info, &Buffer, &Size);
  Info.image_width = Width;
  Info.image_height = Height;
  Info.input_components = Components;
  Info.in_color_space = Components == 4 ? JCS_CMYK : Components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&Info);
  jpeg_set_quality(&Info, 95, TRUE);
  jpeg_start_compress(&Info, TRUE);
  while (Info.next_scanline < Info.image_height) {
    // Each scanline starts next_scanline · Width · Components bytes into the packed pixels. The
    // const_cast is needed because libjpeg takes non-const rows.
    JSAMPROW Row = const_cast<JSAMPROW>(Pixels.data() + Info.next_scanline * Width * Components);
    jpeg_write_scanlines(&Info, &Row, 1);
  }
  jpeg_finish_compress(&Info);
  jpeg_destroy_compress(&Info);
  std::vector<uint8_t> Out(Buffer, Buffer + Size);
  std::free(Buffer);
  return Out;
}

std::vector<uint8_t> TwoColourJpeg() {
  // 16 x 8: left half red, right half blue (RGB order), one block each.
  std::vector<uint8_t> Pixels;
  for (int Y = 0; Y < 8; ++Y)
    for (int X = 0; X < 16; ++X)
      Pixels.insert(Pixels.end(), X < 8 ? std::initializer_list<uint8_t>{255, 0, 0}
                                        : std::initializer_list<uint8_t>{0, 0, 255});
  return MakeJpeg(16, 8, 3, Pixels);
}

// Unique per process: ctest runs tests in parallel processes.
std::string TempPath(const char* Name) {
  // Prefixing the process id keeps parallel test processes from sharing a file.
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + Name)).string();
}

} // namespace

TEST(Png, RoundTripKeepsStraightAlpha) {
  TDecodedImage Image;
  Image.Width = 3;
  Image.Height = 2;
  Image.HasAlpha = true;
  // The values include a fully transparent pixel of zeros and a pixel with alpha 1. These would
  // not survive if the codec premultiplied or dropped alpha.
  Image.Pixels = {1, 2, 3, 4, 10, 20, 30, 255, 0, 0, 0, 0, 200, 100, 50, 128, 7, 8, 9, 1, 255, 255, 255, 255};
  const TDecodedImage Back = ReadPngMemory(WritePngMemory(Image).data(), WritePngMemory(Image).size());
  EXPECT_EQ(Back.Width, 3);
  EXPECT_EQ(Back.Height, 2);
  EXPECT_TRUE(Back.HasAlpha);
  EXPECT_EQ(Back.Pixels, Image.Pixels);
  const std::string File = TempPath("kreslio_png_round_trip.png");
  WritePng(File, Image);
  EXPECT_EQ(ReadPng(File).Pixels, Image.Pixels);
  std::filesystem::remove(File);
}

TEST(Png, BitmapExportIsOpaqueRgb) {
  TBitmap B(5, 3);
  B.SetPixel(4, 2, 0x123456);
  const std::vector<uint8_t> Bytes = WritePngMemory(B);
  ASSERT_GT(Bytes.size(), 25u);
  // Byte 25 is the colour type: 8 signature bytes, then IHDR's 4-byte length, 4-byte type, 4-byte
  // width, 4-byte height and 1-byte depth.
  EXPECT_EQ(Bytes[25], PNG_COLOR_TYPE_RGB); // the colour type byte of IHDR
  const TDecodedImage Back = ReadPngMemory(Bytes.data(), Bytes.size());
  EXPECT_FALSE(Back.HasAlpha);
  // Pixel 4 starts at 4 · 4 = 16 bytes. Bytes 0x12, 0x34 and 0x56 come back in blue, green, red
  // order, with alpha 255 added for the opaque export.
  const uint8_t* P = Back.Row(2) + 16;
  EXPECT_EQ((std::vector<uint8_t>{P[0], P[1], P[2], P[3]}), (std::vector<uint8_t>{0x12, 0x34, 0x56, 255}));
  EXPECT_EQ(Back.Row(0)[0], 255);
}

TEST(Png, EveryEffortReadsBackEveryPixel) {
  // The fixed seed makes the noisy picture the same on every run.
  std::mt19937 Random(20);
  // One pixel, odd sizes, and a picture with flat areas and noise.
  for (const auto& [W, H] : {std::pair{1, 1}, {7, 3}, {3, 11}, {120, 90}}) {
    TBitmap Bitmap(W, H);
    for (int32_t Y = 0; Y < H; ++Y)
      for (int32_t X = 0; X < W; ++X)
        if ((X / 8 + Y / 8) % 2 == 0)
          Bitmap.SetPixel(X, Y, static_cast<TColor>(Random() & 0xFFFFFF));
    for (const TPngEffort Effort : {TPngEffort::Smallest, TPngEffort::Fast}) {
      const std::vector<uint8_t> Png = WritePngMemory(Bitmap, Effort);
      const TDecodedImage Image = ReadPngMemory(Png.data(), Png.size());
      ASSERT_EQ(Image.Width, W);
      ASSERT_EQ(Image.Height, H);
      EXPECT_FALSE(Image.HasAlpha);
      for (int32_t Y = 0; Y < H; ++Y)
        for (int32_t X = 0; X < W; ++X) {
          const uint8_t* P = Image.Row(Y) + X * 4; // blue, green, red, alpha
          // Reassembles a TColor with red in the low byte and blue in the high byte. Both effort
          // levels must give back every pixel exactly.
          ASSERT_EQ(static_cast<TColor>(P[2] | P[1] << 8 | P[0] << 16), Bitmap.Pixel(X, Y))
              << W << "x" << H << " at " << X << "," << Y << " effort " << static_cast<int>(Effort);
        }
    }
  }
  TBitmap Empty;
  EXPECT_THROW(WritePngMemory(Empty, TPngEffort::Fast), Exception);
}

TEST(Png, ColourTypesArriveAsTheRulesSay) {
  // Grey with alpha (type 4) keeps its alpha.
  const auto GreyAlpha = MakePng(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 50, 200, 0});
  TDecodedImage I = ReadPngMemory(GreyAlpha.data(), GreyAlpha.size());
  EXPECT_TRUE(I.HasAlpha);
  // Grey 100 with alpha 50 expands to blue, green and red all 100, and the alpha is kept.
  EXPECT_EQ(I.Pixels, (std::vector<uint8_t>{100, 100, 100, 50, 200, 200, 200, 0}));
  // A palette with transparency: opaque, transparent parts blended over white.
  const auto Palette = MakePng(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2},
                               {{255, 0, 0}, {0, 0, 0}, {0, 0, 255}}, {255, 0, 128});
  I = ReadPngMemory(Palette.data(), Palette.size());
  EXPECT_FALSE(I.HasAlpha);
  // Index 0 is opaque red, giving 0,0,255,255. Index 1 is fully transparent, so it becomes white.
  // Blue at 128 over white keeps blue 255 and gives 127 for green and red, and the result is
  // reported without alpha.
  EXPECT_EQ(I.Pixels, (std::vector<uint8_t>{0, 0, 255, 255, 255, 255, 255, 255, 255, 127, 127, 255}));
  // Sixteen-bit RGB arrives as 8 bits, opaque.
  const auto Deep = MakePng(1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x00, 0x34, 0x00, 0x56, 0x00});
  I = ReadPngMemory(Deep.data(), Deep.size());
  // Only the high byte of each 16-bit sample is kept. Red 0x12, green 0x34 and blue 0x56 are
  // stored blue first.
  EXPECT_EQ(I.Pixels, (std::vector<uint8_t>{0x56, 0x34, 0x12, 255}));
  // One-bit grey.
  const auto Bits = MakePng(3, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0});
  I = ReadPngMemory(Bits.data(), Bits.size());
  // The bits of 0xA0 read 1, 0, 1 for the three pixels, giving white, black, white.
  EXPECT_EQ(I.Pixels, (std::vector<uint8_t>{255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}));
}

TEST(Png, HostileInputRaises) {
  TDecodedImage Image;
  Image.Width = Image.Height = 16;
  Image.Pixels.assign(16 * 16 * 4, 77);
  const std::vector<uint8_t> Good = WritePngMemory(Image);
  // The cuts fall in turn at empty input, inside the signature and inside IHDR. The cut at 13
  // short drops the 12-byte IEND chunk and the last CRC byte before it.
  for (size_t Cut : {size_t(0), size_t(7), size_t(20), size_t(40), Good.size() - 13, Good.size() - 1}) {
    const std::vector<uint8_t> Short(Good.begin(), Good.begin() + static_cast<std::ptrdiff_t>(Cut));
    EXPECT_THROW(ReadPngMemory(Short.data(), Short.size()), Exception) << "cut at " << Cut;
  }
  std::vector<uint8_t> Corrupt = Good;
  Corrupt[Corrupt.size() / 2] ^= 0x55; // image data CRC no longer matches
  EXPECT_THROW(ReadPngMemory(Corrupt.data(), Corrupt.size()), Exception);
  // A side of 0 is refused just like the two oversized ones.
  for (uint32_t Side : {100000u, 10000u, 0u}) {
    const std::vector<uint8_t> Huge = ClaimingPng(Side, Side);
    EXPECT_THROW(ReadPngMemory(Huge.data(), Huge.size()), Exception) << Side;
  }
  // A text chunk claiming 600 MB is refused before anything allocates it.
  std::vector<uint8_t> Claim = ClaimingPng(4, 4);
  const std::vector<uint8_t> Text{0x25, 0, 0, 0, 't', 'E', 'X', 't', 'a', 0, 'b'};
  // Offset 33 is right after the signature (8 bytes) and the 25-byte IHDR chunk, so the text chunk
  // becomes the second chunk.
  Claim.insert(Claim.begin() + 33, Text.begin(), Text.end());
  EXPECT_THROW(ReadPngMemory(Claim.data(), Claim.size()), Exception);
  // This keeps ten bytes of the inserted chunk: its length, its type and the first two data bytes.
  Claim.resize(33 + 10); // cut inside that chunk, just after its type
  EXPECT_THROW(ReadPngMemory(Claim.data(), Claim.size()), Exception);
  EXPECT_THROW(ReadPngMemory(nullptr, 0), Exception);
  // A missing file raises the more specific EInOutError, not just an Exception.
  EXPECT_THROW(ReadPng(TempPath("kreslio_no_such_file.png")), EInOutError);
  TDecodedImage Empty;
  EXPECT_THROW(WritePngMemory(Empty), Exception);
}

TEST(Jpeg, DecodesColourAndGrey) {
  const std::vector<uint8_t> Bytes = TwoColourJpeg();
  const TDecodedImage I = ReadJpegMemory(Bytes.data(), Bytes.size());
  ASSERT_EQ(I.Width, 16);
  ASSERT_EQ(I.Height, 8);
  EXPECT_FALSE(I.HasAlpha);
  // These are pixels 2 and 13 of row 4, each well inside its 8-pixel half. The tolerance of 12
  // allows for JPEG being lossy.
  const uint8_t* Red = I.Row(4) + 2 * 4;
  const uint8_t* Blue = I.Row(4) + 13 * 4;
  EXPECT_NEAR(Red[2], 255, 12);
  EXPECT_NEAR(Red[0], 0, 12);
  EXPECT_EQ(Red[3], 255);
  EXPECT_NEAR(Blue[0], 255, 12);
  EXPECT_NEAR(Blue[2], 0, 12);
  const std::vector<uint8_t> Grey = MakeJpeg(8, 8, 1, std::vector<uint8_t>(64, 90));
  const TDecodedImage G = ReadJpegMemory(Grey.data(), Grey.size());
  EXPECT_NEAR(G.Row(3)[12], 90, 3);
  // Grey expands to equal blue, green and red bytes. Bytes 12 to 15 are pixel 3, and byte 15 is
  // its alpha, which is 255.
  EXPECT_EQ(G.Row(3)[12], G.Row(3)[13]);
  EXPECT_EQ(G.Row(3)[15], 255);
  // CMYK as Adobe writes it (inverted: 255 means no ink): magenta and yellow
  // ink without cyan and black is red.
  std::vector<uint8_t> Cmyk;
  for (int I = 0; I < 64; ++I)
    Cmyk.insert(Cmyk.end(), {255, 0, 0, 255});
  const std::vector<uint8_t> Print = MakeJpeg(8, 8, 4, Cmyk);
  const TDecodedImage P = ReadJpegMemory(Print.data(), Print.size());
  // In blue, green, red order: red is near 255, and green and blue are near 0.
  EXPECT_NEAR(P.Row(4)[2], 255, 4);
  EXPECT_NEAR(P.Row(4)[1], 0, 4);
  EXPECT_NEAR(P.Row(4)[0], 0, 4);
}

TEST(Jpeg, HostileInputRaises) {
  const std::vector<uint8_t> Good = TwoColourJpeg();
  // A cut at 2 leaves only the start marker, and a cut at 2 short drops the closing marker.
  for (size_t Cut : {size_t(0), size_t(2), size_t(30), Good.size() / 2, Good.size() - 2}) {
    const std::vector<uint8_t> Short(Good.begin(), Good.begin() + static_cast<std::ptrdiff_t>(Cut));
    EXPECT_THROW(ReadJpegMemory(Short.data(), Short.size()), Exception) << "cut at " << Cut;
  }
  std::vector<uint8_t> Garbage{0xFF, 0xD8};
  for (int I = 0; I < 200; ++I)
    Garbage.push_back(static_cast<uint8_t>(I * 37));
  EXPECT_THROW(ReadJpegMemory(Garbage.data(), Garbage.size()), Exception);
  // The frame header claims 60000 x 60000 pixels.
  std::vector<uint8_t> Huge = Good;
  for (size_t I = 0; I + 8 < Huge.size(); ++I)
    if (Huge[I] == 0xFF && Huge[I + 1] == 0xC0) {
      // In the frame header after the FF C0 marker come a 2-byte length and a 1-byte precision.
      // Bytes 5 to 8 are then the height and width, big-endian. The bound I + 8 < size keeps these
      // writes inside the buffer.
      Huge[I + 5] = 0xEA, Huge[I + 6] = 0x60, Huge[I + 7] = 0xEA, Huge[I + 8] = 0x60;
      break;
    }
  EXPECT_THROW(ReadJpegMemory(Huge.data(), Huge.size()), Exception);
  EXPECT_THROW(ReadJpeg(TempPath("kreslio_no_such_file.jpg")), EInOutError);
}
