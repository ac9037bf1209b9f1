#pragma once

// A canvas that draws on another one at a percentage of its logical size:
// the editor paints its blocks, laid out at 100 %, at 100 to 200 %. Every
// coordinate and the font's height are scaled, so text is drawn at its size
// rather than enlarged pixels; pen widths stay, so lines stay crisp.

#include "util/Canvas.h"

namespace kreslio {

class TScaledCanvas : public TCanvas {
public:
  // Target is not owned and outlives this canvas; its origin is kept.
  TScaledCanvas(TCanvas& Target, int32_t Percent);

  void LineTo(int32_t X, int32_t Y) override;
  void Rectangle(const TRect& R) override;
  void FillRect(const TRect& R) override;
  void Ellipse(const TRect& R) override;
  void Polygon(const TPoint* Points, int32_t Count) override;
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override;
  TSize TextExtent(const std::string& Text) override;
  void DrawImage(const TRect& Dest, const TImageView& Image) override;
  int32_t ScalePercent() const override { return FPercent; }

  // A logical coordinate in device pixels, rounded down, so that touching
  // rectangles stay touching.
  int32_t Scale(int32_t V) const;
  TRect Scale(const TRect& R) const;

protected:
  void OnMoveTo(int32_t X, int32_t Y) override;

private:
  // Passes pen, brush and font (its height scaled) on to the target.
  void Sync();

  TCanvas& FTarget;
  int32_t FPercent;
};

} // namespace kreslio
