/*
 * Tests recording and replay of metafiles. Scene draws the same content either straight into a
 * bitmap or through TMetafileCanvas into a TMetafile, and replaying the recording must give
 * identical pixels. The same must hold after saving to bytes or to a file and loading back. Other
 * tests check the placeable header and the record layout, refusal of damaged data and of
 * coordinates that overflow 16 bits, scaling on replay, conversion by wmf2svg when it is
 * installed, and the CP1250 text conversion.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

#include "PictureHelpers.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Cp1250.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafileCanvas.h"
#include "util/Errors.h"

using namespace kreslio;

namespace {

constexpr int32_t W = 90, H = 60;

// A bit of everything a drawing uses, with a changing origin and a clip.
void Scene(TCanvas& C, bool WithText) {
  // The first fill paints the whole frame, so a replay covers every pixel of its target, not just
  // the shapes.
  C.Brush.Color = clWhite;
  C.FillRect({0, 0, W, H});
  C.Pen.Color = 0x0000FF;
  C.MoveTo(3, 3);
  C.LineTo(40, 20);
  C.Pen.Width = 3;
  C.LineTo(10, 50);
  C.Pen.Width = 7;
  C.Pen.Color = 0x00AA00;
  C.LineTo(60, 45);
  C.Pen.Width = 0;
  C.Pen.Color = 0x112233;
  C.Brush.Color = 0x112233;
  C.Ellipse({50, 5, 57, 12});
  C.Pen.Style = psClear;
  C.Brush.Color = 0xFF8000;
  // A frame with a hole, traced the same way as in the even-odd bitmap test.
  C.Polygon(
      {{62, 10}, {88, 10}, {88, 40}, {62, 40}, {62, 10}, {68, 16}, {68, 34}, {82, 34}, {82, 16}, {68, 16}});
  C.Pen.Style = psSolid;
  C.Pen.Width = 1;
  C.Pen.Color = clBlack;
  C.Brush.Color = 0x00FFFF;
  C.Rectangle({20, 30, 34, 40});
  {
    // Everything inside this block runs with a shifted origin and a narrower clip. The saver
    // undoes both at the closing brace, so the recording must capture that state change too.
    TCanvasSaver Saver(C);
    C.SetOrigin({5, 2});
    C.IntersectClip({0, 0, 30, 20});
    C.Pen.Width = 5;
    C.Pen.Color = 0x800080;
    C.MoveTo(0, 0);
    C.LineTo(60, 30);
    C.Brush.Color = 0x0000FF;
    C.Ellipse({10, 10, 40, 40});
  }
  C.Pen.Width = 3;
  C.Brush.Color = 0xCCCCCC;
  C.Rectangle({70, 45, 85, 58});
  C.Pen.Color = 0x0000FF;
  C.LineTo(89, 59); // from the pen position the saver restored
  const uint8_t Pixels[] = {0, 0, 255, 255, 0, 0, 0, 255, 0, 255, 255, 255};
  // The stride of 6 is 2 pixels of 3 bytes with no padding. The 2 x 2 image is stretched into a
  // box 4 pixels wide and 8 pixels tall.
  C.DrawImage({2, 52, 6, 60}, {Pixels, 2, 2, 6, ifBGR24});
  if (WithText) {
    C.Font.Height = -11;
    C.Font.Color = 0x000080;
    C.Brush.Color = 0xE0FFE0;
    C.TextOut(36, 48, "Kreslí ťava");
  }
}

TBitmap Direct(bool WithText) {
  TBitmap B(W, H);
  Scene(B.Canvas(), WithText);
  return B;
}

TMetafile Recorded(bool WithText) {
  TMetafile M(W, H);
  TMetafileCanvas C(M);
  Scene(C, WithText);
  return M;
}

// Replaying into a bitmap of exactly W x H keeps the scale at 1:1, which the pixel comparison
// relies on.
TBitmap Replayed(const TMetafile& M) {
  TBitmap B(W, H);
  M.DrawOn(B.Canvas(), {0, 0, W, H});
  return B;
}

// Unique per process: ctest runs tests in parallel processes.
std::string TempPath(const char* Name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + Name)).string();
}

} // namespace

TEST(Metafile, ReplayEqualsDirectDrawing) {
  const TBitmap Expected = Direct(true);
  EXPECT_TRUE(test::SamePixels(Replayed(Recorded(true)), Expected));
  const std::vector<uint8_t> Bytes = Recorded(true).SaveToBytes();
  TMetafile Loaded;
  Loaded.LoadFromBytes(Bytes.data(), Bytes.size());
  EXPECT_EQ(Loaded.Width(), W);
  EXPECT_EQ(Loaded.Height(), H);
  EXPECT_TRUE(test::SamePixels(Replayed(Loaded), Expected));
  // Saving what was loaded gives the same file.
  EXPECT_EQ(Loaded.SaveToBytes(), Bytes);
}

// The canvas sits in its own scope so the recording is complete before M is drawn.
TEST(Metafile, ScalesIntoTheTarget) {
  TMetafile M(10, 10);
  {
    TMetafileCanvas C(M);
    C.Brush.Color = clBlack;
    C.Pen.Style = psClear;
    C.FillRect({5, 5, 10, 10});
  }
  TBitmap B(30, 30);
  B.Canvas().StretchDraw({10, 10, 30, 30}, M);
  EXPECT_EQ(B.Pixel(19, 19), clWhite);
  // The 10-unit picture is stretched over 20 pixels, starting at 10. Its logical 5 maps to 10 +
  // 5·2 = 20, so pixel 19 stays white and 20 is the first black one.
  EXPECT_EQ(B.Pixel(20, 20), clBlack);
  EXPECT_EQ(B.Pixel(29, 29), clBlack);
}

TEST(Metafile, PlaceableHeaderAndRecords) {
  const std::vector<uint8_t> Bytes = Recorded(false).SaveToBytes();
  ASSERT_GT(Bytes.size(), 40u);
  auto U16 = [&Bytes](size_t At) { return uint16_t(Bytes[At] | (Bytes[At + 1] << 8)); };
  // The first four bytes hold a 32-bit key, low word first, as every header field here is
  // little-endian.
  EXPECT_EQ(U16(0) | (uint32_t(U16(2)) << 16), 0x9AC6CDD7u);
  EXPECT_EQ(U16(10), W);
  EXPECT_EQ(U16(12), H);
  EXPECT_EQ(U16(14), TMetafile::Inch);
  uint16_t Sum = 0;
  for (size_t I = 0; I < 20; I += 2)
    Sum ^= U16(I);
  // The checksum is the XOR of the ten 16-bit words in bytes 0 to 19.
  EXPECT_EQ(U16(20), Sum);
  EXPECT_EQ(U16(22), 1);      // memory metafile
  EXPECT_EQ(U16(24), 9);      // header words
  EXPECT_EQ(U16(26), 0x0300); // version
  // The size field counts 16-bit words after the 22-byte placeable header.
  EXPECT_EQ((U16(28) | (uint32_t(U16(30)) << 16)) * 2, Bytes.size() - 22);
  // Walk the records: every size fits and the last one is the end record.
  std::vector<uint16_t> Functions;
  // Records start at 40: the 22-byte placeable header followed by the 18-byte standard header.
  // Each record begins with a 32-bit size in words and then its function number.
  for (size_t At = 40; At < Bytes.size();) {
    const uint32_t Words = U16(At) | (uint32_t(U16(At + 2)) << 16);
    // At least 3 words, for the size and the function, guarantees that At advances and the walk
    // ends.
    ASSERT_GE(Words, 3u);
    ASSERT_LE(At + Words * 2, Bytes.size());
    Functions.push_back(U16(At + 4));
    At += Words * 2;
  }
  EXPECT_EQ(Functions.back(), 0);
  // Each of these function numbers must appear at least once in the recording.
  for (uint16_t F : {0x02FA, 0x02FC, 0x012D, 0x01F0, 0x0106, 0x0214, 0x0213, 0x0418, 0x0324, 0x041B, 0x0F43})
    EXPECT_NE(std::find(Functions.begin(), Functions.end(), F), Functions.end()) << std::hex << F;
}

TEST(Metafile, RefusesMalformedFiles) {
  const std::vector<uint8_t> Good = Recorded(true).SaveToBytes();
  TMetafile M(5, 5);
  // The cuts fall inside the placeable header (21), inside the standard header (39), and exactly
  // before the 6-byte end record (size - 6).
  for (size_t Cut : {size_t(0), size_t(21), size_t(39), size_t(60), Good.size() - 6, Good.size() - 1}) {
    EXPECT_THROW(M.LoadFromBytes(Good.data(), Cut), Exception) << "cut at " << Cut;
    EXPECT_EQ(M.Width(), 5); // a refused file changes nothing
  }
  auto Broken = [&Good](size_t At, uint8_t Value) {
    std::vector<uint8_t> B = Good;
    B[At] = Value;
    return B;
  };
  for (const std::vector<uint8_t>& B : {Broken(0, 0x00),          // key
                                        Broken(20, Good[20] ^ 1), // checksum
                                        Broken(42, 0xFF)})        // first record's size
    EXPECT_THROW(M.LoadFromBytes(B.data(), B.size()), Exception);
  // Random damage either loads or raises, and never reads outside the buffer.
  std::mt19937 Random(7);
  // Three random bytes after the headers are changed per round, and the outcome is ignored. A
  // failure can only show up as a crash or a sanitizer report.
  for (int I = 0; I < 2000; ++I) {
    std::vector<uint8_t> B = Good;
    for (int K = 0; K < 3; ++K)
      B[40 + Random() % (B.size() - 40)] = static_cast<uint8_t>(Random());
    try {
      M.LoadFromBytes(B.data(), B.size());
    } catch (const Exception&) {
    }
  }
}

TEST(Metafile, RefusesCoordinatesBeyondSixteenBits) {
  TMetafile M(10, 10);
  TMetafileCanvas C(M);
  C.MoveTo(0, 0);
  // Recording accepts 40000, which lies beyond the signed 16-bit range. Saving must refuse it, as
  // it must refuse a picture that is 40000 wide.
  C.LineTo(40000, 0);
  EXPECT_THROW(M.SaveToBytes(), Exception);
  EXPECT_THROW(TMetafile(40000, 10).SaveToBytes(), Exception);
}

TEST(Metafile, FileRoundTripAndWmf2svg) {
  const std::string File = TempPath("kreslio_metafile_test.wmf");
  Recorded(true).SaveToFile(File);
  TMetafile Loaded;
  Loaded.LoadFromFile(File);
  EXPECT_TRUE(test::SamePixels(Replayed(Loaded), Direct(true)));
  EXPECT_THROW(Loaded.LoadFromFile(TempPath("kreslio_no_such.wmf")), EInOutError);
  // The shell's command -v checks whether wmf2svg is on the path. Without it the test stops after
  // the round trip and first removes its file.
  if (std::system("command -v wmf2svg > /dev/null 2>&1") != 0) {
    std::filesystem::remove(File);
    GTEST_SKIP() << "wmf2svg is not installed";
  }
  const std::string Svg = TempPath("kreslio_metafile_test.svg");
  // The paths are wrapped in single quotes for the shell. They contain only the temp folder, the
  // pid and fixed names.
  ASSERT_EQ(std::system(("wmf2svg -o '" + Svg + "' '" + File + "' 2>/dev/null").c_str()), 0);
  std::ifstream In(Svg);
  std::stringstream Text;
  Text << In.rdbuf();
  EXPECT_NE(Text.str().find("<svg"), std::string::npos);
  EXPECT_NE(Text.str().find("ellipse"), std::string::npos);
  EXPECT_NE(Text.str().find("polygon"), std::string::npos);
  std::filesystem::remove(File);
  std::filesystem::remove(Svg);
}

TEST(Cp1250, SlovakLettersHaveTheirCodePageBytes) {
  struct TCase {
    const char* Utf8;
    const char* Bytes;
  };
  const TCase Cases[] = {
      {"ľ", "\xBE"}, {"š", "\x9A"}, {"č", "\xE8"}, {"ť", "\x9D"}, {"ž", "\x9E"}, {"ý", "\xFD"},
      {"ô", "\xF4"}, {"Ľ", "\xBC"}, {"Š", "\x8A"}, {"€", "\x80"}, {"ň", "\xF2"}, {"ŕ", "\xE0"},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(Utf8ToCp1250(C.Utf8), C.Bytes) << C.Utf8;
    EXPECT_EQ(Cp1250ToUtf8(C.Bytes), C.Utf8) << C.Utf8;
  }
  // Outside the code page: '?' one way, the replacement character the other.
  EXPECT_EQ(Utf8ToCp1250("añ漢"), "a??");
  EXPECT_EQ(Cp1250ToUtf8("\x81\x83\x88\x90\x98"), "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
  // Every defined byte comes back unchanged.
  for (int B = 0x20; B < 0x100; ++B) {
    const std::string Byte(1, static_cast<char>(B));
    if (B != 0x81 && B != 0x83 && B != 0x88 && B != 0x90 && B != 0x98) {
      EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(Byte)), Byte) << B;
    }
  }
}
