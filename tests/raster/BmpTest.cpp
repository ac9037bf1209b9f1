#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "raster/Pixels.h"
#include "util/Errors.h"

namespace kreslio {
namespace {

using TBytes = std::vector<uint8_t>;

void U16(TBytes& B, uint32_t V) {
  B.push_back(static_cast<uint8_t>(V));
  B.push_back(static_cast<uint8_t>(V >> 8));
}

void U32(TBytes& B, uint32_t V) {
  U16(B, V & 0xFFFF);
  U16(B, V >> 16);
}

void Append(TBytes& B, const TBytes& More) { B.insert(B.end(), More.begin(), More.end()); }

TBytes FileHeader() {
  TBytes B;
  U16(B, 0x4D42);
  U32(B, 0); // size and offset are not consulted
  U32(B, 0);
  U32(B, 0);
  return B;
}

struct TInfo {
  int32_t Width;
  int32_t Height;
  uint16_t BitCount;
  uint32_t Compression = 0;
  uint32_t SizeImage = 0;
  uint32_t ClrUsed = 0;
  uint16_t Planes = 1;
};

TBytes InfoBmp(const TInfo& I, const TBytes& TableOrMasks, const TBytes& Data) {
  TBytes B = FileHeader();
  U32(B, 40);
  U32(B, static_cast<uint32_t>(I.Width));
  U32(B, static_cast<uint32_t>(I.Height));
  U16(B, I.Planes);
  U16(B, I.BitCount);
  U32(B, I.Compression);
  U32(B, I.SizeImage);
  U32(B, 0);
  U32(B, 0);
  U32(B, I.ClrUsed);
  U32(B, 0);
  Append(B, TableOrMasks);
  Append(B, Data);
  return B;
}

std::string Str(const TBytes& B) { return std::string(B.begin(), B.end()); }

void Load(TPixels& P, const TBytes& B) {
  std::istringstream S(Str(B));
  P.LoadFromStream(S);
}

TBytes Save(TPixels& P) {
  std::ostringstream S;
  P.SaveToStream(S);
  const std::string Text = S.str();
  return TBytes(Text.begin(), Text.end());
}

std::string ErrorOf(const TBytes& B) {
  TPixels P;
  try {
    Load(P, B);
  } catch (const Exception& E) {
    return E.what();
  }
  return "";
}

// The pixel word of an opaque colour.
uint32_t Opaque(uint8_t R, uint8_t G, uint8_t B) { return PackPixel(R, G, B, 255); }

TEST(BmpStream, RoundTripKeepsEveryByteAndStoresInvertedAlpha) {
  TPixels P(3, 2);
  const uint32_t Words[6] = {0x00000000, 0xFF102030, 0x80FFFFFF, 0x01020304, 0xFEABCDEF, 0x7F000000};
  for (int32_t I = 0; I < 6; ++I)
    P.SetPixel(I % 3, I / 3, Words[I]);
  const std::vector<uint8_t> Before(P.Bits(), P.Bits() + P.BitsSize());

  const TBytes File = Save(P);
  ASSERT_EQ(File.size(), 54u + 24u);
  EXPECT_EQ(File[0], 'B');
  EXPECT_EQ(File[1], 'M');
  uint32_t Size, Offset, HeaderSize, SizeImage;
  std::memcpy(&Size, &File[2], 4);
  std::memcpy(&Offset, &File[10], 4);
  std::memcpy(&HeaderSize, &File[14], 4);
  std::memcpy(&SizeImage, &File[34], 4);
  EXPECT_EQ(Size, 78u);
  EXPECT_EQ(Offset, 54u);
  EXPECT_EQ(HeaderSize, 40u);
  EXPECT_EQ(SizeImage, 24u);
  // Bottom row first; the fourth byte is 255 - alpha.
  for (size_t I = 0; I < 24; ++I)
    EXPECT_EQ(File[54 + I], I % 4 == 3 ? 255 - Before[I] : Before[I]) << I;
  // Saving leaves the image itself straight.
  EXPECT_EQ(std::vector<uint8_t>(P.Bits(), P.Bits() + P.BitsSize()), Before);

  TPixels Q;
  Load(Q, File);
  ASSERT_EQ(Q.Width(), 3);
  ASSERT_EQ(Q.Height(), 2);
  EXPECT_EQ(std::vector<uint8_t>(Q.Bits(), Q.Bits() + Q.BitsSize()), Before);
}

TEST(BmpStream, EmptyImageRoundTrips) {
  TPixels P;
  const TBytes File = Save(P);
  EXPECT_EQ(File.size(), 54u);
  TPixels Q(4, 4);
  Load(Q, File);
  EXPECT_TRUE(Q.Empty());
}

TEST(BmpStream, RefusesForeignHeaders) {
  const std::string BitmapError = "Zlá bitmapa.";
  for (uint32_t Size : {0u, 64u, 108u, 124u}) {
    TBytes B = FileHeader();
    U32(B, Size);
    B.resize(B.size() + 200, 0);
    EXPECT_EQ(ErrorOf(B), BitmapError) << Size;
  }
  TBytes NotBm = InfoBmp({1, 1, 32}, {}, {0, 0, 0, 0});
  NotBm[0] = 'P';
  EXPECT_EQ(ErrorOf(NotBm), BitmapError);
  // Compressions the decoder does not know, and bit counts that do not exist.
  EXPECT_EQ(ErrorOf(InfoBmp({1, 1, 24, 4}, {}, TBytes(4))), BitmapError);
  EXPECT_EQ(ErrorOf(InfoBmp({1, 1, 24, 3}, TBytes(12), TBytes(4))), BitmapError);
  EXPECT_EQ(ErrorOf(InfoBmp({1, 1, 7}, TBytes(4 * 128), TBytes(4))), BitmapError);
  EXPECT_EQ(ErrorOf(InfoBmp({1, 1, 4, 1}, TBytes(64), TBytes(4))), BitmapError);
}

TEST(BmpStream, HugeOrTruncatedFilesFailCleanly) {
  const std::string BitmapError = "Zlá bitmapa.";
  EXPECT_EQ(ErrorOf(InfoBmp({100000, 100000, 24}, {}, TBytes(16))), BitmapError);
  EXPECT_EQ(ErrorOf(InfoBmp({100000, 100000, 32}, {}, TBytes(16))), BitmapError);
  EXPECT_EQ(ErrorOf(InfoBmp({16, -100000, 32}, {}, TBytes(16))), BitmapError);
  EXPECT_EQ(ErrorOf(InfoBmp({-1, 1, 24}, {}, TBytes(16))), BitmapError);
  EXPECT_EQ(ErrorOf(InfoBmp({1, INT32_MIN, 24}, {}, TBytes(16))), BitmapError);
  EXPECT_EQ(ErrorOf(InfoBmp({16, 16, 8, 1, 0xFFFFFFFF}, TBytes(1024), TBytes(16))),
            "Súbor sa nedal prečítať celý");

  // The largest picture with no pixel data: refused before anything is allocated.
  TPixels P(2, 2);
  uint8_t* Bits = P.Bits();
  EXPECT_THROW(Load(P, InfoBmp({16384, 16384, 32}, {}, TBytes(16))), EInOutError);
  EXPECT_EQ(P.Width(), 2);
  EXPECT_EQ(P.Bits(), Bits);

  // Every prefix of a valid file fails with a read error.
  TPixels Source(5, 3);
  std::memset(Source.Bits(), 0x42, static_cast<size_t>(Source.BitsSize()));
  const TBytes File = Save(Source);
  for (size_t Length = 0; Length < File.size(); ++Length) {
    TPixels Q;
    EXPECT_THROW(Load(Q, TBytes(File.begin(), File.begin() + static_cast<std::ptrdiff_t>(Length))),
                 EInOutError)
        << Length;
  }
}

// A stream buffer that takes a few bytes and then refuses.
class TFailingBuffer : public std::streambuf {
public:
  explicit TFailingBuffer(int Room) : FRoom(Room) {}

protected:
  int_type overflow(int_type C) override { return FRoom-- > 0 ? C : traits_type::eof(); }

private:
  int FRoom;
};

TEST(BmpStream, FailedWriteLeavesAlphaStraight) {
  TPixels P(2, 2);
  for (int32_t Y = 0; Y < 2; ++Y)
    for (int32_t X = 0; X < 2; ++X)
      P.SetPixel(X, Y, PackPixel(1, 2, 3, static_cast<uint8_t>(10 * X + Y)));
  TFailingBuffer Buffer(60);
  std::ostream Stream(&Buffer);
  EXPECT_THROW(P.SaveToStream(Stream), EInOutError);
  EXPECT_EQ(P.Pixel(1, 0), PackPixel(1, 2, 3, 10));
  EXPECT_EQ(P.Pixel(0, 1), PackPixel(1, 2, 3, 1));
}

TEST(BmpStream, DirectPathTakesStandardMasks) {
  const TBytes Masks = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
  TPixels P;
  Load(P, InfoBmp({1, 1, 32, 3}, Masks, {1, 2, 3, 0x40}));
  EXPECT_EQ(P.Pixel(0, 0), PackPixel(3, 2, 1, 0xBF));
}

TEST(BmpStream, TopDown32BitArrivesOpaqueAndUpright) {
  TPixels P;
  // Rows top first: red, then blue; the fourth bytes would mean translucent.
  Load(P, InfoBmp({1, -2, 32}, {}, {0, 0, 255, 0x40, 255, 0, 0, 0x80}));
  ASSERT_EQ(P.Height(), 2);
  EXPECT_EQ(P.Pixel(0, 0), Opaque(255, 0, 0));
  EXPECT_EQ(P.Pixel(0, 1), Opaque(0, 0, 255));
}

struct TGeneralCase {
  const char* Name;
  TBytes File;
  std::vector<uint32_t> Expected; // top row first
  int32_t Width;
};

TBytes Palette4(std::initializer_list<uint32_t> Colors) {
  TBytes B;
  for (uint32_t C : Colors)
    U32(B, C); // B, G, R, 0
  return B;
}

std::vector<TGeneralCase> GeneralCases() {
  const uint32_t Red = Opaque(255, 0, 0), Green = Opaque(0, 255, 0), Blue = Opaque(0, 0, 255);
  const uint32_t Black = Opaque(0, 0, 0), White = Opaque(255, 255, 255);
  const TBytes Rgb = Palette4({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  std::vector<TGeneralCase> Cases;
  // 1 bit, 3 x 2, bottom-up: bottom row 1 0 1, top row 0 1 1.
  Cases.push_back({"1bit",
                   InfoBmp({3, 2, 1}, Palette4({0x000000, 0xFFFFFF}), {0xA0, 0, 0, 0, 0x60, 0, 0, 0}),
                   {Black, White, White, White, Black, White},
                   3});
  // 4 bit with two table entries used; index 5 is past the table and black.
  Cases.push_back({"4bit",
                   InfoBmp({3, 1, 4, 0, 0, 2}, Palette4({0x0000FF, 0x00FF00}), {0x01, 0x50, 0, 0}),
                   {Blue, Green, Black},
                   3});
  // 8 bit.
  Cases.push_back({"8bit", InfoBmp({2, 1, 8, 0, 0, 4}, Rgb, {3, 2, 0, 0}), {White, Blue}, 2});
  // 8 bit with a core header: 3-byte table entries of all 256 colours.
  {
    TBytes B = FileHeader();
    U32(B, 12);
    U16(B, 2);
    U16(B, 1);
    U16(B, 1);
    U16(B, 8);
    TBytes Table(3 * 256, 0);
    Table[3 * 7 + 1] = 0xFF; // entry 7 green
    Table[3 * 9 + 0] = 0xFF; // entry 9 blue
    Append(B, Table);
    Append(B, {7, 9, 0, 0});
    Cases.push_back({"core8bit", B, {Green, Blue}, 2});
  }
  // 16 bit 5-5-5: full red and a 5-bit grey of 16 (16 << 3 | 16 >> 2 = 132).
  Cases.push_back(
      {"16bit555", InfoBmp({2, 1, 16}, {}, {0x00, 0x7C, 0x10, 0x42}), {Red, Opaque(132, 132, 132)}, 2});
  // 16 bit 5-6-5 bit fields: full green.
  {
    TBytes Masks;
    U32(Masks, 0xF800);
    U32(Masks, 0x07E0);
    U32(Masks, 0x001F);
    Cases.push_back({"16bit565", InfoBmp({1, 1, 16, 3}, Masks, {0xE0, 0x07, 0, 0}), {Green}, 1});
  }
  // 24 bit, 1 wide: each row padded to 4 bytes.
  Cases.push_back({"24bit", InfoBmp({1, 2, 24}, {}, {255, 0, 0, 0, 0, 0, 255, 0}), {Red, Blue}, 1});
  // 32 bit with 10-bit bit fields (R in 20..29, G in 10..19, B in 0..9).
  {
    TBytes Masks;
    U32(Masks, 0x3FF00000);
    U32(Masks, 0x000FFC00);
    U32(Masks, 0x000003FF);
    TBytes Data;
    U32(Data, (0x3FFu << 20) | (0x200u << 10) | 0x004);
    Cases.push_back({"32bitFields", InfoBmp({1, 1, 32, 3}, Masks, Data), {Opaque(255, 128, 1)}, 1});
  }
  // 32 bit with planes 2 leaves the direct path: opaque.
  {
    TInfo I{1, 1, 32};
    I.Planes = 2;
    Cases.push_back({"32bitPlanes", InfoBmp(I, {}, {0, 255, 0, 0x80}), {Green}, 1});
  }
  // RLE8, 5 x 2: the bottom line is a run of 3 red and a run of 1 blue; the
  // top line moves one pixel right with a delta, then has 3 literal pixels.
  Cases.push_back({"rle8",
                   InfoBmp({5, 2, 8, 1, 18, 4}, Rgb, {3, 0, 1, 2, 0, 0, 0, 2, 1, 0, 0, 3, 1, 3, 1, 0, 0, 1}),
                   {Black, Green, White, Green, Black, Red, Red, Red, Blue, Black},
                   5});
  // RLE4, 5 x 1: a run of 2 alternating nibbles (red, green), then 3 literal nibbles.
  Cases.push_back({"rle4",
                   InfoBmp({5, 1, 4, 2, 8, 4}, Rgb, {2, 0x01, 0, 3, 0x23, 0x10, 0, 1}),
                   {Red, Green, Blue, White, Green},
                   5});
  // RLE8 whose data stops in the middle of a literal: decoding ends there.
  Cases.push_back({"rle8cut", InfoBmp({3, 1, 8, 1, 4, 4}, Rgb, {1, 2, 0, 5}), {Blue, Black, Black}, 3});
  return Cases;
}

TEST(BmpStream, GeneralPathDecodesEveryKind) {
  for (const TGeneralCase& C : GeneralCases()) {
    SCOPED_TRACE(C.Name);
    TPixels P;
    Load(P, C.File);
    ASSERT_EQ(P.Width(), C.Width);
    ASSERT_EQ(P.Height(), static_cast<int32_t>(C.Expected.size()) / C.Width);
    for (size_t I = 0; I < C.Expected.size(); ++I)
      EXPECT_EQ(P.Pixel(static_cast<int32_t>(I) % C.Width, static_cast<int32_t>(I) / C.Width), C.Expected[I])
          << "pixel " << I;
  }
}

TEST(BmpStream, FileRoundTrip) {
  const std::string Name = testing::TempDir() + "kreslio_pixels.bmp";
  TPixels P(2, 1);
  P.SetPixel(0, 0, 0x12345678);
  P.SetPixel(1, 0, 0xFF000000);
  P.SaveToFile(Name);
  TPixels Q;
  Q.LoadFromFile(Name);
  EXPECT_EQ(Q.Pixel(0, 0), 0x12345678u);
  EXPECT_EQ(Q.Pixel(1, 0), 0xFF000000u);
  std::remove(Name.c_str());
  EXPECT_THROW(Q.LoadFromFile(Name), EInOutError);
  EXPECT_THROW(P.SaveToFile("/nonexistent-folder/x.bmp"), EInOutError);
}

} // namespace
} // namespace kreslio
