#pragma once

// A 24-bit picture in memory: B, G, R bytes, top row first, rows padded to
// four bytes. Its canvas draws with our own rasterizer (no antialiasing) and
// cairo for text.

#include <cstdint>
#include <memory>
#include <vector>

#include "util/Canvas.h"

namespace kreslio {

class TBitmapCanvas;

class TBitmap : public TGraphic {
public:
  // The largest side a bitmap may have.
  static constexpr int32_t MaxSide = 16384;

  TBitmap();
  TBitmap(int32_t W, int32_t H);
  ~TBitmap() override;
  TBitmap(const TBitmap& Other);
  TBitmap& operator=(const TBitmap& Other);

  // Resizes and fills white; the old pixels are not kept. Raises Exception
  // for a negative side or one over MaxSide.
  void SetSize(int32_t W, int32_t H);

  int32_t Width() const override { return FWidth; }
  int32_t Height() const override { return FHeight; }
  int32_t Stride() const { return FStride; }

  uint8_t* ScanLine(int32_t Y);
  const uint8_t* ScanLine(int32_t Y) const;

  // The pixel as a platform colour (red in the low byte); SetPixel ignores
  // points outside the bitmap.
  TColor Pixel(int32_t X, int32_t Y) const;
  void SetPixel(int32_t X, int32_t Y, TColor Color);

  TImageView View() const;
  // A canvas drawing on this bitmap, created on first use.
  TCanvas& Canvas();

  void DrawOn(TCanvas& Canvas, const TRect& Dest) const override;

private:
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  int32_t FStride = 0;
  std::vector<uint8_t> FBits;
  std::unique_ptr<TBitmapCanvas> FCanvas;
};

} // namespace kreslio
