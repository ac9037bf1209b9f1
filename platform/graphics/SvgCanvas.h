#pragma once

// A canvas that writes SVG: lines and polylines with round caps and joins,
// ellipses, even-odd polygons, rectangles, text and embedded PNG pictures,
// on a white page of the given size. Coordinates are pixels; strokes run
// through pixel centres like the bitmap canvas draws them.

#include <cstdint>
#include <string>
#include <vector>

#include "util/Canvas.h"

namespace kreslio {

class TSvgCanvas : public TCanvas {
public:
  TSvgCanvas(int32_t Width, int32_t Height);

  void LineTo(int32_t X, int32_t Y) override;
  void Rectangle(const TRect& R) override;
  void FillRect(const TRect& R) override;
  void Ellipse(const TRect& R) override;
  void Polygon(const TPoint* Points, int32_t Count) override;
  using TCanvas::Polygon;
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override;
  TSize TextExtent(const std::string& Text) override;
  void DrawImage(const TRect& Dest, const TImageView& Image) override;

  // The finished document.
  std::string Text();
  // Writes the document; EInOutError on failure.
  void SaveToFile(const std::string& FileName);

private:
  void Element(const std::string& Markup);
  void FlushPolyline();
  std::string ClipAttribute();

  int32_t FWidth;
  int32_t FHeight;
  std::string FBody;
  std::string FDefs;
  // Consecutive lines in one pen become one polyline.
  std::vector<std::pair<int64_t, int64_t>> FPolyline;
  TPen FPolylinePen;
  std::string FPolylineClip;
  std::vector<TRect> FClips;
};

} // namespace kreslio
