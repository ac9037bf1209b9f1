// Conversions between TPixels and the PNG and JPEG codecs.

#include <cstring>

#include "platform/graphics/DecodedImage.h"
#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/PngCodec.h"
#include "raster/Pixels.h"
#include "util/Utils.h"

namespace kreslio {

void TPixels::Assign(const TDecodedImage& Source) {
  const bool Fits =
      Source.Width >= 0 && Source.Width <= MaxSide && Source.Height >= 0 && Source.Height <= MaxSide;
  // The size check runs only once Fits holds, so the product is taken of non-negative sides no
  // larger than MaxSide.
  if (!Fits ||
      Source.Pixels.size() < 4 * static_cast<size_t>(Source.Width) * static_cast<size_t>(Source.Height))
    RaiseError("Internal error: %.", "TPixels.Assign");
  SetSize(Source.Width, Source.Height);
  for (int32_t Y = 0; Y < FHeight; ++Y) {
    uint8_t* D = Row(Y);
    std::memcpy(D, Source.Row(Y), static_cast<size_t>(4 * FWidth));
    // A source without alpha gets 255 in every fourth byte, so all its pixels are opaque.
    if (!Source.HasAlpha)
      for (int32_t X = 0; X < FWidth; ++X)
        D[4 * X + 3] = 255;
  }
}

void TPixels::AssignTo(TDecodedImage& Dest) const {
  Dest.Width = FWidth;
  Dest.Height = FHeight;
  Dest.HasAlpha = true;
  // The destination starts as zeros and only pixels with nonzero alpha are copied, so a fully
  // transparent pixel is written as four zero bytes whatever its colour bytes held.
  Dest.Pixels.assign(static_cast<size_t>(FBitsSize), 0);
  for (int32_t Y = 0; Y < FHeight; ++Y) {
    const uint8_t* S = Row(Y);
    uint8_t* D = Dest.Row(Y);
    for (int32_t X = 0; X < FWidth; ++X, S += 4, D += 4)
      if (S[3] != 0)
        std::memcpy(D, S, 4);
  }
}

void TPixels::LoadFromPng(const std::string& FileName) { Assign(ReadPng(FileName)); }

void TPixels::LoadFromJpeg(const std::string& FileName) { Assign(ReadJpeg(FileName)); }

// The PNG always carries an alpha channel, because AssignTo sets HasAlpha.
void TPixels::SaveToPng(const std::string& FileName) const {
  TDecodedImage Image;
  AssignTo(Image);
  WritePng(FileName, Image);
}

} // namespace kreslio
