/*
 * Checks that picture headers are recognised from their first bytes and that oversized pictures
 * are refused before decoding. Small encoders build bare PNG, BMP and JPEG headers from big- and
 * little-endian integer fields. A table test feeds these headers to ReadPictureHeaderMemory. A
 * fixture writes them into a per-process temporary directory for LoadPictureFile. The file tests
 * rely on SetUp having created that directory, and TearDown deletes it along with everything
 * written into it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/PictureHeader.h"
#include "raster/PictureFile.h"
#include "tests/InEnglish.h"

namespace kreslio {
namespace {

namespace fs = std::filesystem;

// Most significant byte first; each cast keeps only the low eight bits of the shifted value, so
// Be32(13) gives three zero bytes and then 13.
std::string Be32(uint32_t V) {
  return {static_cast<char>(V >> 24), static_cast<char>(V >> 16), static_cast<char>(V >> 8),
          static_cast<char>(V)};
}
// Least significant byte first, so Le32(54) gives 54 and then three zero bytes.
std::string Le32(uint32_t V) {
  return {static_cast<char>(V), static_cast<char>(V >> 8), static_cast<char>(V >> 16),
          static_cast<char>(V >> 24)};
}
// Keeps only the low 16 bits of V, least significant byte first.
std::string Le16(uint32_t V) { return {static_cast<char>(V), static_cast<char>(V >> 8)}; }

// Headers alone, no picture data after them.
std::string PngHeader(uint32_t W, uint32_t H) {
  // The eight-byte PNG signature comes first, then the IHDR chunk with length field 13. The width
  // and height are big-endian, and the five trailing bytes make up the rest of the 13 data bytes
  // (4 + 4 + 5). The chunk checksum is left out.
  return std::string("\x89PNG\r\n\x1A\n", 8) + Be32(13) + "IHDR" + Be32(W) + Be32(H) +
         std::string("\x08\x06\0\0\0", 5);
}
std::string BmpHeader(int32_t W, int32_t H) {
  // A 14-byte file header whose pixel offset is 54 = 14 + 40, then a 40-byte info header: size 40,
  // width, height, one plane, 24 bits, and 24 zero bytes for the remaining fields. A negative
  // height keeps its bits through the cast.
  return "BM" + Le32(0) + Le32(0) + Le32(54) + Le32(40) + Le32(static_cast<uint32_t>(W)) +
         Le32(static_cast<uint32_t>(H)) + Le16(1) + Le16(24) + std::string(24, '\0');
}
std::string JpegHeader(uint32_t W, uint32_t H) {
  // The start marker and an APP0 segment, whose length 16 covers its two length bytes, the five
  // identifier bytes and nine zeros.
  const std::string App0 = std::string("\xFF\xE0\x00\x10JFIF\0", 9) + std::string(9, '\0');
  // A frame header of length 17 follows (2 + 1 + 4 + 10). Its size fields put height before width,
  // each as two big-endian bytes.
  return std::string("\xFF\xD8", 2) + App0 + std::string("\xFF\xC0\x00\x11\x08", 5) +
         std::string{static_cast<char>(H >> 8), static_cast<char>(H), static_cast<char>(W >> 8),
                     static_cast<char>(W)} +
         std::string(10, '\x01');
}

// Each case pairs raw bytes with the expected kind and size; a size that is unknown or absent must
// come back as 0.
TEST(PictureHeader, KindAndSizeFromTheFirstBytes) {
  const struct {
    std::string Bytes;
    TPictureKind Kind;
    int64_t W, H;
  } Cases[] = {
      {PngHeader(8000, 7000), pkPng, 8000, 7000},
      {BmpHeader(300, -200), pkBmp, 300, 200}, // rows top down
      {"BM" + Le32(0) + Le32(0) + Le32(26) + Le32(12) + Le16(640) + Le16(480) + Le16(1) + Le16(24), pkBmp,
       640, 480}, // the old core header
      {JpegHeader(1024, 768), pkJpeg, 1024, 768},
      {std::string("\xFF\xD8\xFF\xD9", 4), pkJpeg, 0, 0}, // no frame header: size unknown
      {"GIF89a" + std::string(20, '\0'), pkUnknown, 0, 0},
      {"", pkUnknown, 0, 0},
  };
  // The byte count is streamed with each failure to help tell which case failed.
  for (const auto& C : Cases) {
    const TPictureHeader H =
        ReadPictureHeaderMemory(reinterpret_cast<const uint8_t*>(C.Bytes.data()), C.Bytes.size());
    EXPECT_EQ(H.Kind, C.Kind) << C.Bytes.size();
    EXPECT_EQ(H.Width, C.W) << C.Bytes.size();
    EXPECT_EQ(H.Height, C.H) << C.Bytes.size();
  }
}

class PictureFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps concurrently running test processes out of each other's directory.
    Dir = fs::temp_directory_path() / ("kreslio-picturefile-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
  }
  // remove_all deletes the directory and every file the test wrote into it.
  void TearDown() override { fs::remove_all(Dir); }
  std::string Write(const std::string& Name, const std::string& Bytes) {
    // The temporary stream is destroyed, and so flushed and closed, at the end of this statement,
    // so the file is complete before its path is returned.
    std::ofstream(Dir / Name, std::ios::binary) << Bytes;
    return (Dir / Name).string();
  }
  fs::path Dir;
};

// Each header claims 8000 x 8000. The message must quote that size, which shows the refusal came
// from the header check rather than from decoding.
TEST_F(PictureFileTest, HugePicturesAreRefusedFromTheHeaderBeforeDecoding) {
  const TInEnglish English; // the messages are read by their English ids
  // The files end after the header: a decoder would fail with another message.
  for (const std::string& File :
       {Write("a.png", PngHeader(8000, 8000)), Write("b.bmp", BmpHeader(8000, 8000)),
        Write("c.jpg", JpegHeader(8000, 8000))}) {
    try {
      LoadPictureFile(File, BackgroundBudget);
      // Reaching this line means LoadPictureFile threw nothing.
      ADD_FAILURE() << File << " was read";
    } catch (const std::exception& E) {
      EXPECT_NE(std::string(E.what()).find("8000 x 8000 pixels"), std::string::npos) << E.what();
    }
  }
  // A turtle's budget is smaller: a long thin picture is refused by its side.
  EXPECT_ANY_THROW(LoadPictureFile(Write("d.png", PngHeader(2000, 1)), {1024, 1024 * 1024}));
}

TEST_F(PictureFileTest, KindFollowsTheContent) {
  TPixels P;
  P.SetSize(3, 2);
  P.SaveToPng((Dir / "p.png").string());
  // The same PNG bytes under a .bmp name.
  fs::copy_file(Dir / "p.png", Dir / "p.bmp");
  EXPECT_EQ(LoadPictureFile((Dir / "p.bmp").string(), BackgroundBudget)->Width(), 3);
  Write("g.png", "GIF89a" + std::string(20, '\0'));
  EXPECT_ANY_THROW(LoadPictureFile((Dir / "g.png").string(), BackgroundBudget));
  EXPECT_ANY_THROW(LoadPictureFile((Dir / "none.png").string(), BackgroundBudget));
}

} // namespace
} // namespace kreslio
