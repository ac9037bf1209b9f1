/*
 * Keeps a TPixels image in one malloc'd block whose rows run bottom-up, and reaches row y through
 * FTopRow plus y times the negative FRowStride. SetSize clamps the sides, AllocBits replaces the
 * block only when its byte count changes, and UpdateRows then recomputes the row pointer, stride
 * and bounds, so every size change goes through that order. DrawToDC converts the rows into padded
 * 24-bit rows for the canvas.
 */
#include "raster/Pixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace kreslio {

TPixels::TPixels() { FHeader.biSizeImage = 0; }

TPixels::TPixels(int32_t Width, int32_t Height) : TPixels() { SetSize(Width, Height); }

TPixels::~TPixels() {
  // Virtual dispatch does not reach a derived class here; each class frees its own.
  if (FBits)
    TPixels::FreeBits();
}

void TPixels::SetSize(int32_t Width, int32_t Height) {
  Width = std::clamp(Width, 0, MaxSide);
  Height = std::clamp(Height, 0, MaxSide);
  if (Width == FWidth && Height == FHeight)
    return;
  AllocBits(Width, Height);
  FWidth = Width;
  FHeight = Height;
  UpdateRows();
}

void TPixels::UpdateRows() {
  FRowStride = -4 * FWidth;
  // The top row is the last one in memory: width 10, height 3 gives 120 bytes, FTopRow at offset
  // 80 and row 2 at offset 0. An empty image has no block, so FTopRow is null.
  FTopRow = FBits ? FBits + FBitsSize - 4 * FWidth : nullptr;
  FBounds = {0, 0, FWidth, FHeight};
}

void TPixels::AllocBits(int32_t Width, int32_t Height) {
  const int32_t Bytes = 4 * Width * Height; // at most 4 * 16384 * 16384 = 2^30
  // An equal byte count keeps the block without clearing it, for example when 100 x 200 becomes
  // 200 x 100.
  if (Bytes != FBitsSize) {
    uint8_t* Bits = nullptr;
    if (Bytes > 0) {
      // Allocated before the old block is freed, so bad_alloc leaves the buffer, size and header
      // as they were.
      Bits = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(Bytes)));
      if (!Bits)
        throw std::bad_alloc();
    }
    FreeBits();
    FBits = Bits;
    FBitsSize = Bytes;
  }
  FHeader.biWidth = Width;
  FHeader.biHeight = Height;
  FHeader.biSizeImage = static_cast<uint32_t>(Bytes);
}

void TPixels::FreeBits() {
  std::free(FBits);
  FBits = nullptr;
  FBitsSize = 0;
}

uint32_t TPixels::Pixel(int32_t X, int32_t Y) const {
  uint32_t Value;
  // memcpy reads the four bytes in host byte order, free of alignment rules.
  std::memcpy(&Value, Row(Y) + 4 * X, 4);
  return Value;
}

void TPixels::SetPixel(int32_t X, int32_t Y, uint32_t Value) { std::memcpy(Row(Y) + 4 * X, &Value, 4); }

TImageView TPixels::View() const { return {FTopRow, FWidth, FHeight, FRowStride, ifBGRA32}; }

void TPixels::InvertAlpha() {
  for (int32_t I = 3; I < FBitsSize; I += 4)
    FBits[I] = static_cast<uint8_t>(255 - FBits[I]);
}

TAlphaKind TPixels::AlphaKind() const {
  // On an empty image neither flag is set and the result is akTransparent.
  bool Zero = false;
  bool Full = false;
  for (int32_t I = 3; I < FBitsSize; I += 4) {
    const uint8_t A = FBits[I];
    if (A == 0)
      Zero = true;
    else if (A == 255)
      Full = true;
    else
      return akTranslucent;
  }
  if (Zero && Full)
    return akMasked;
  return Full ? akOpaque : akTransparent;
}

void TPixels::DrawOn(TCanvas& Canvas, const TRect& Dest) const {
  if (Empty())
    return;
  DrawToDC(Canvas, Dest);
}

// Painted opaque: the alpha byte is dropped on the way.
void TPixels::DrawToDC(TCanvas& Canvas, const TRect& Dest) const {
  if (Empty())
    return;
  // The 24-bit rows are padded to 4 bytes: width 5 gives 15 bytes, rounded up to 16.
  const int32_t Stride = (3 * FWidth + 3) & ~3;
  std::vector<uint8_t> Rows(static_cast<size_t>(Stride) * FHeight);
  for (int32_t Y = 0; Y < FHeight; ++Y) {
    const uint8_t* S = Row(Y);
    uint8_t* D = Rows.data() + static_cast<size_t>(Stride) * Y;
    for (int32_t X = 0; X < FWidth; ++X, S += 4, D += 3) {
      D[0] = S[0];
      D[1] = S[1];
      D[2] = S[2];
    }
  }
  Canvas.DrawImage(Dest, {Rows.data(), FWidth, FHeight, Stride, ifBGR24});
}

} // namespace kreslio
