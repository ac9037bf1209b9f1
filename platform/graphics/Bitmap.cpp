/*
 * TBitmap keeps its pixels in one byte vector of FHeight rows, each FStride bytes long. SetSize
 * replaces them with white, ScanLine and the pixel accessors address a row as Y times the stride,
 * and View hands the buffer to other canvases through DrawOn. Its own canvas is made on first use
 * and bound to this object, so copying takes the pixels but never the canvas.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/graphics/BitmapCanvas.h"
#include "util/Errors.h"

namespace kreslio {

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int32_t W, int32_t H) { SetSize(W, H); }

TBitmap::~TBitmap() = default;

TBitmap::TBitmap(const TBitmap& Other)
    : FWidth(Other.FWidth), FHeight(Other.FHeight), FStride(Other.FStride), FBits(Other.FBits) {}

TBitmap& TBitmap::operator=(const TBitmap& Other) {
  if (this == &Other)
    return *this;
  // The canvas stays bound to this bitmap; only the pixels change.
  FWidth = Other.FWidth;
  FHeight = Other.FHeight;
  FStride = Other.FStride;
  FBits = Other.FBits;
  return *this;
}

void TBitmap::SetSize(int32_t W, int32_t H) {
  if (W < 0 || H < 0 || W > MaxSide || H > MaxSide)
    throw Exception("Bitmap size " + std::to_string(W) + " x " + std::to_string(H) +
                    " is out of range (0 to " + std::to_string(MaxSide) + " per side)");
  // Example: W 5 gives 15 bytes, rounded up to 16.
  const int32_t Stride = (W * 3 + 3) & ~3; // W * 3 rounded up to a multiple of 4
  const size_t Size = static_cast<size_t>(Stride) * static_cast<size_t>(H);
  // A picture resized again and again (the drawing while the window is laid
  // out) keeps its memory: fresh memory costs a page fault per page. Much
  // smaller pictures give the memory back.
  if (Size > FBits.capacity() || Size < FBits.capacity() / 4) {
    // Example: with capacity for 400000 bytes, a new size of 90000 is under a quarter and gets a
    // fresh vector; swapping it in lets the old memory go when Bits is destroyed.
    std::vector<uint8_t> Bits(Size, 0xFF);
    FBits.swap(Bits);
  } else {
    FBits.resize(Size);
    std::fill(FBits.begin(), FBits.end(), uint8_t{0xFF});
  }
  FWidth = W;
  FHeight = H;
  FStride = Stride;
}

uint8_t* TBitmap::ScanLine(int32_t Y) {
  if (Y < 0 || Y >= FHeight)
    RaiseRangeError("TBitmap::ScanLine");
  return FBits.data() + static_cast<size_t>(Y) * static_cast<size_t>(FStride);
}

const uint8_t* TBitmap::ScanLine(int32_t Y) const {
  if (Y < 0 || Y >= FHeight)
    RaiseRangeError("TBitmap::ScanLine");
  return FBits.data() + static_cast<size_t>(Y) * static_cast<size_t>(FStride);
}

TColor TBitmap::Pixel(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
    RaiseRangeError("TBitmap::Pixel");
  const uint8_t* P = ScanLine(Y) + X * 3;
  // Bytes are stored B, G, R, so P[2] is red and lands in the low byte.
  return P[2] | (P[1] << 8) | (P[0] << 16);
}

void TBitmap::SetPixel(int32_t X, int32_t Y, TColor Color) {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
    return;
  const TColor C = ColorToRGB(Color);
  uint8_t* P = ScanLine(Y) + X * 3;
  P[0] = static_cast<uint8_t>(C >> 16);
  P[1] = static_cast<uint8_t>(C >> 8);
  P[2] = static_cast<uint8_t>(C);
}

TImageView TBitmap::View() const {
  return {FBits.empty() ? nullptr : FBits.data(), FWidth, FHeight, FStride, ifBGR24};
}

TCanvas& TBitmap::Canvas() {
  if (!FCanvas)
    FCanvas = std::make_unique<TBitmapCanvas>(*this);
  return *FCanvas;
}

void TBitmap::DrawOn(TCanvas& Canvas, const TRect& Dest) const {
  if (FWidth == 0 || FHeight == 0)
    return;
  Canvas.DrawImage(Dest, View());
}

} // namespace kreslio
