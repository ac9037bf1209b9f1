/*
 * Owns the pixel buffer of a TPixels through FBitmap and keeps FBits, FBitsSize and the bitmap
 * header in step with it.
 */
#include "raster/SystemPixels.h"

#include <new>

#include "util/Utils.h"

namespace kreslio {

TSystemPixels::TSystemPixels(int32_t Width, int32_t Height) { SetSize(Width, Height); }

TSystemPixels::~TSystemPixels() { FreeBits(); }

void TSystemPixels::AllocBits(int32_t Width, int32_t Height) {
  const int32_t Bytes = 4 * Width * Height; // at most 2^30
  std::unique_ptr<uint8_t[]> Section;
  if (Bytes > 0) {
    Section.reset(new (std::nothrow) uint8_t[static_cast<size_t>(Bytes)]);
    if (!Section)
      RaiseError("Memory error: %.", "");
  }
  // The old buffer is released only after the new one exists, so a failed allocation raises with
  // the old pixels and sizes untouched.
  FreeBits();
  FBitmap = std::move(Section);
  FBits = FBitmap.get();
  FBitsSize = Bytes;
  FHeader.biWidth = Width;
  FHeader.biHeight = Height;
  FHeader.biSizeImage = static_cast<uint32_t>(Bytes);
}

void TSystemPixels::FreeBits() {
  FBitmap.reset();
  FBits = nullptr;
  FBitsSize = 0;
}

void TSystemPixels::DrawToDC(TCanvas& Canvas, const TRect& Dest) const {
  if (Empty())
    return;
  TImageView View = this->View();
  // Drawing marks the view as premultiplied so the canvas blends each pixel by its own alpha.
  View.Format = ifBGRA32Premul;
  Canvas.DrawImage(Dest, View);
}

} // namespace kreslio
