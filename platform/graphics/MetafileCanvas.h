#pragma once

// A canvas that records every drawing call into a TMetafile, in device
// coordinates (origin applied) with the current clip.

#include "platform/graphics/Metafile.h"
#include "util/Canvas.h"

namespace kreslio {

class TMetafileCanvas : public TCanvas {
public:
  explicit TMetafileCanvas(TMetafile& Metafile) : FMetafile(Metafile) {}

  void LineTo(int32_t X, int32_t Y) override;
  void Rectangle(const TRect& R) override;
  void FillRect(const TRect& R) override;
  void Ellipse(const TRect& R) override;
  void Polygon(const TPoint* Points, int32_t Count) override;
  using TCanvas::Polygon;
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override;
  TSize TextExtent(const std::string& Text) override;
  void DrawImage(const TRect& Dest, const TImageView& Image) override;

private:
  TPoint Device(int32_t X, int32_t Y) const;
  TMetaRecord Start(TMetaKind Kind) const;
  void AddRect(TMetaKind Kind, const TRect& R);

  TMetafile& FMetafile;
};

} // namespace kreslio
