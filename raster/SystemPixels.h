#pragma once

// A pixel image whose buffer is a section the window system can blend from
// directly. Its owner builds it with the straight-alpha operations, calls
// Premultiply once, and from then on only draws it: drawing blends the
// premultiplied pixels with their per-pixel alpha.

#include <cstdint>
#include <memory>

#include "raster/Pixels.h"

namespace kreslio {

class TSystemPixels : public TPixels {
public:
  TSystemPixels() = default;
  TSystemPixels(int32_t Width, int32_t Height);
  ~TSystemPixels() override;

protected:
  // Always a new section, even for the same byte count; "Memory error." when
  // it cannot be had, the old section kept.
  void AllocBits(int32_t Width, int32_t Height) override;
  void FreeBits() override;
  // Blends the premultiplied pixels over the canvas.
  void DrawToDC(TCanvas& Canvas, const TRect& Dest) const override;

  // The section holding the pixels; null when the image is empty.
  std::unique_ptr<uint8_t[]> FBitmap;
};

} // namespace kreslio
