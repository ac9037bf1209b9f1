/*
 * Checks a bitmap header, tells how many pixel bytes follow it and decodes those bytes into an
 * image the caller has already sized. CheckDibHeader is expected to run first, so DecodeDib can
 * assume a known bit count and compression. Uncompressed and bit-field data go row by row through
 * DecodeRow with one TMasks built per picture, while RLE8 and RLE4 go through TRleDecoder onto a
 * prefilled image.
 */
#include "raster/BmpDecoder.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "raster/Pixels.h"
#include "util/Translate.h"
#include "util/Utils.h"

namespace kreslio {

namespace {

// ORed into every output pixel, so alpha is always 255 and any alpha bits in the data are dropped.
constexpr uint32_t Opaque = 0xFF000000u;

bool KnownBitCount(uint16_t Bits) {
  return Bits == 1 || Bits == 4 || Bits == 8 || Bits == 16 || Bits == 24 || Bits == 32;
}

// Writes the 4-byte word of pixel X through memcpy, so the row needs no particular alignment.
void Put(uint8_t* Row, int32_t X, uint32_t Value) { std::memcpy(Row + 4 * X, &Value, 4); }

// One channel of a bit-field pixel, scaled to 8 bits.
struct TChannel {
  uint32_t Mask = 0;
  int32_t Shift = 0;
  int32_t Bits = 0;

  explicit TChannel(uint32_t M) : Mask(M) {
    if (M == 0)
      return;
    // For mask 0x03E0, Shift is 5 and countl_zero is 22, so Bits is 32 - 22 - 5 = 5.
    Shift = std::countr_zero(M);
    Bits = 32 - std::countl_zero(M) - Shift;
  }

  // Fewer than 8 bits repeat downwards (5 bits v give (v << 3) | (v >> 2));
  // more than 8 keep the top 8.
  uint32_t operator()(uint32_t Pixel) const {
    if (Bits == 0)
      return 0;
    const uint32_t V = (Pixel & Mask) >> Shift;
    if (Bits >= 8)
      return (V >> (Bits - 8)) & 255;
    uint32_t Result = 0;
    // With 5 bits and V = 22, Pos runs 3 then -2: 22 << 3 = 176 and 22 >> 2 = 5, giving 181; one
    // bit at 1 is copied 8 times into 255.
    for (int32_t Pos = 8 - Bits; Pos > -Bits; Pos -= Bits)
      Result |= Pos >= 0 ? V << Pos : V >> -Pos;
    return Result & 255;
  }
};

struct TMasks {
  TChannel R, G, B;
  uint32_t operator()(uint32_t Pixel) const { return Opaque | (R(Pixel) << 16) | (G(Pixel) << 8) | B(Pixel); }
};

TMasks MasksOf(const TDib& Dib) {
  // BI_RGB falls back to 5-5-5 for 16 bits and 8-8-8 for 32 bits, so the top byte of a 32-bit
  // pixel is ignored.
  if (Dib.Header.biCompression == BI_BITFIELDS)
    return {TChannel(Dib.Masks[0]), TChannel(Dib.Masks[1]), TChannel(Dib.Masks[2])};
  if (Dib.Header.biBitCount == 16)
    return {TChannel(0x7C00), TChannel(0x03E0), TChannel(0x001F)};
  return {TChannel(0xFF0000), TChannel(0xFF00), TChannel(0xFF)};
}

void DecodeRow(const TDib& Dib, const TMasks& Masks, const uint8_t* S, uint8_t* D, int32_t Width) {
  // Colors has 256 entries, so any 8-bit index stays inside it.
  const auto Indexed = [&](int32_t X, uint32_t Index) { Put(D, X, Opaque | Dib.Colors[Index]); };
  switch (Dib.Header.biBitCount) {
  case 1:
    for (int32_t X = 0; X < Width; ++X)
      Indexed(X, (S[X >> 3] >> (7 - (X & 7))) & 1);
    break;
  case 4:
    for (int32_t X = 0; X < Width; ++X)
      Indexed(X, (S[X >> 1] >> ((X & 1) ? 0 : 4)) & 15);
    break;
  case 8:
    for (int32_t X = 0; X < Width; ++X)
      Indexed(X, S[X]);
    break;
  case 16:
    for (int32_t X = 0; X < Width; ++X)
      Put(D, X, Masks(S[2 * X] | (S[2 * X + 1] << 8)));
    break;
  case 24:
    for (int32_t X = 0; X < Width; ++X, S += 3)
      Put(D, X, Opaque | (S[2] << 16) | (S[1] << 8) | S[0]);
    break;
  default: // 32
    for (int32_t X = 0; X < Width; ++X, S += 4)
      Put(D, X, Masks(S[0] | (S[1] << 8) | (S[2] << 16) | (static_cast<uint32_t>(S[3]) << 24)));
    break;
  }
}

void DecodeUncompressed(const TDib& Dib, TPixels& Image) {
  const TMasks Masks = MasksOf(Dib);
  const int32_t Width = Image.Width();
  const int32_t Height = Image.Height();
  const bool BottomUp = Dib.Header.biHeight > 0;
  // Rows are padded to 4 bytes: 24 bits by width 5 gives (120 + 31) / 32 * 4 = 16 bytes for 15
  // used.
  const size_t Stride = static_cast<size_t>((Dib.Header.biBitCount * Width + 31) / 32 * 4);
  for (int32_t R = 0; R < Height; ++R)
    DecodeRow(Dib, Masks, Dib.Data.data() + Stride * R, Image.Row(BottomUp ? Height - 1 - R : R), Width);
}

// RLE8 and RLE4: pairs (count, value) are runs; (0, 0) ends a line, (0, 1)
// ends the picture, (0, 2, dx, dy) moves, (0, n) starts n literal pixels
// padded to an even byte count. Lines count from the bottom.
class TRleDecoder {
public:
  TRleDecoder(const TDib& Dib, TPixels& Image)
      : FDib(Dib), FImage(Image), FFour(Dib.Header.biCompression == BI_RLE4) {}

  void Run() {
    const std::vector<uint8_t>& Data = FDib.Data;
    size_t Pos = 0;
    // Stops when fewer than two bytes remain or the line index has passed the top.
    while (Pos + 1 < Data.size() && FY < FImage.Height()) {
      const uint8_t Count = Data[Pos];
      const uint8_t Value = Data[Pos + 1];
      Pos += 2;
      if (Count > 0) {
        for (int32_t I = 0; I < Count; ++I)
          Plot(FFour ? ((I & 1) ? Value & 15 : Value >> 4) : Value);
        continue;
      }
      if (Value == 0) {
        FX = 0;
        ++FY;
      } else if (Value == 1) {
        return;
      } else if (Value == 2) {
        if (Pos + 1 >= Data.size())
          return;
        // A delta clamps X to the width; a Y past the top ends the loop.
        FX = std::min(FX + Data[Pos], FImage.Width());
        FY += Data[Pos + 1];
        Pos += 2;
      } else {
        // RLE4 packs two indexes per byte, so 5 literals take 3 bytes.
        const size_t Bytes = FFour ? (Value + 1u) / 2 : Value;
        if (Pos + Bytes > Data.size())
          return;
        for (int32_t I = 0; I < Value; ++I)
          Plot(FFour ? ((I & 1) ? Data[Pos + I / 2] & 15 : Data[Pos + I / 2] >> 4) : Data[Pos + I]);
        // Skips the padding to an even count, so 3 bytes advance Pos by 4.
        Pos += (Bytes + 1) & ~size_t(1);
      }
    }
  }

private:
  void Plot(uint32_t Index) {
    // Pixels past the right edge are dropped, and FX stays at the width until the line ends.
    if (FX < FImage.Width() && FY < FImage.Height())
      Put(FImage.Row(FImage.Height() - 1 - FY), FX, Opaque | FDib.Colors[Index]);
    FX = std::min(FX + 1, FImage.Width());
  }

  const TDib& FDib;
  TPixels& FImage;
  bool FFour;
  int32_t FX = 0;
  int32_t FY = 0;
};

} // namespace

void RaiseBitmapError() { RaiseError(Tr("Bad bitmap: %."), ""); }

void CheckDibHeader(const TBitmapInfoHeader& Header) {
  // Widened first so that INT32_MIN has an absolute value.
  const int64_t Height = std::abs(static_cast<int64_t>(Header.biHeight));
  if (Header.biWidth < 0 || Header.biWidth > TPixels::MaxSide || Height > TPixels::MaxSide)
    RaiseBitmapError();
  if (!KnownBitCount(Header.biBitCount))
    RaiseBitmapError();
  switch (Header.biCompression) {
  case BI_RGB:
    return;
  case BI_BITFIELDS:
    if (Header.biBitCount != 16 && Header.biBitCount != 32)
      RaiseBitmapError();
    return;
  case BI_RLE8:
  case BI_RLE4:
    // RLE data is always stored bottom-up.
    if (Header.biBitCount != (Header.biCompression == BI_RLE8 ? 8 : 4) || Header.biHeight < 0)
      RaiseBitmapError();
    return;
  default:
    RaiseBitmapError();
  }
}

int64_t DibDataSize(const TBitmapInfoHeader& Header) {
  // The size of compressed data is known only from biSizeImage.
  if (Header.biCompression != BI_RGB && Header.biCompression != BI_BITFIELDS)
    return Header.biSizeImage;
  // 64 bits keep 32 bits times 16384 pixels times 16384 rows from overflowing.
  const int64_t Stride = (static_cast<int64_t>(Header.biBitCount) * Header.biWidth + 31) / 32 * 4;
  return Stride * std::abs(static_cast<int64_t>(Header.biHeight));
}

void DecodeDib(const TDib& Dib, TPixels& Image) {
  if (Image.Empty())
    return;
  if (Dib.Header.biCompression == BI_RLE8 || Dib.Header.biCompression == BI_RLE4) {
    // Prefills opaque black, so pixels that the runs skip stay black.
    for (int32_t Y = 0; Y < Image.Height(); ++Y)
      for (int32_t X = 0; X < Image.Width(); ++X)
        Put(Image.Row(Y), X, Opaque);
    TRleDecoder(Dib, Image).Run();
    return;
  }
  DecodeUncompressed(Dib, Image);
}

} // namespace kreslio
