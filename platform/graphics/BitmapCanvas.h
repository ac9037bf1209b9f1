#pragma once

// TCanvas on a TBitmap. Lines, ellipses and polygons use our own aliased
// rasterizer; text goes through cairo (antialiased).

#include <cstdint>
#include <string>

#include "util/Canvas.h"

namespace kreslio {

class TBitmap;

class TBitmapCanvas : public TCanvas {
public:
  explicit TBitmapCanvas(TBitmap& Bitmap);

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
  TBitmap& FBitmap;
};

} // namespace kreslio
