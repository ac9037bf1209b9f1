#pragma once

// TCanvas on a TBitmap. Lines, ellipses and polygons use our own aliased
// rasterizer (Rasterizer.h); text goes through cairo, antialiased.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Rasterizer.h"
#include "util/Canvas.h"

namespace kreslio {

class TBitmap;
class TFontMetrics;

class TBitmapCanvas : public TCanvas {
public:
  explicit TBitmapCanvas(TBitmap& Bitmap);
  ~TBitmapCanvas() override;

  void LineTo(int32_t X, int32_t Y) override;
  void Rectangle(const TRect& R) override;
  void FillRect(const TRect& R) override;
  void Ellipse(const TRect& R) override;
  void Polygon(const TPoint* Points, int32_t Count) override;
  using TCanvas::Polygon;
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override;
  TSize TextExtent(const std::string& Text) override;
  void DrawImage(const TRect& Dest, const TImageView& Image) override;

  TBitmap& Bitmap() { return FBitmap; }

private:
  // The bitmap's rows with the clip (device pixels) narrowed to the bitmap.
  TRasterTarget Target() const;
  TPoint64 Device(int32_t X, int32_t Y) const;
  const TFontMetrics& Metrics();
  // Full pen width in pixels: 1, or 2 * radius + 1.
  int64_t PenPixels() const { return 2 * PenRadius(Pen.Width) + 1; }

  TBitmap& FBitmap;
  TRasterScratch FScratch;
  std::shared_ptr<const TFontMetrics> FMetrics;
};

} // namespace kreslio
