/*
 * Forwards drawing in logical coordinates to a target canvas, scaling by FPercent. Its own pen,
 * brush and font are copied from the target at construction and pushed back by Sync before each
 * drawing call. The pen position is kept in logical units.
 */
#include "editor/ScaledCanvas.h"

#include <vector>

namespace kreslio {

TScaledCanvas::TScaledCanvas(TCanvas& Target, int32_t Percent) : FTarget(Target), FPercent(Percent) {
  Pen = Target.Pen;
  Brush = Target.Brush;
  Font = Target.Font;
}

int32_t TScaledCanvas::Scale(int32_t V) const {
  const int64_t P = static_cast<int64_t>(V) * FPercent;
  // Floor division, also for negative coordinates.
  return static_cast<int32_t>(P >= 0 ? P / 100 : -((-P + 99) / 100));
}

TRect TScaledCanvas::Scale(const TRect& R) const {
  return {Scale(R.Left), Scale(R.Top), Scale(R.Right), Scale(R.Bottom)};
}

void TScaledCanvas::Sync() {
  FTarget.Pen = Pen;
  FTarget.Brush = Brush;
  FTarget.Font = Font;
  FTarget.Font.Height = Scale(Font.Height);
}

void TScaledCanvas::OnMoveTo(int32_t X, int32_t Y) { FTarget.MoveTo(Scale(X), Scale(Y)); }

void TScaledCanvas::LineTo(int32_t X, int32_t Y) {
  Sync();
  FTarget.LineTo(Scale(X), Scale(Y));
  // Stores the logical point, not the scaled one.
  SetPenPos({X, Y});
}

void TScaledCanvas::Rectangle(const TRect& R) {
  Sync();
  FTarget.Rectangle(Scale(R));
}

void TScaledCanvas::FillRect(const TRect& R) {
  Sync();
  FTarget.FillRect(Scale(R));
}

void TScaledCanvas::Ellipse(const TRect& R) {
  Sync();
  FTarget.Ellipse(Scale(R));
}

void TScaledCanvas::Polygon(const TPoint* Points, int32_t Count) {
  Sync();
  // A negative Count gives an empty vector.
  std::vector<TPoint> Scaled(static_cast<size_t>(Count > 0 ? Count : 0));
  for (size_t I = 0; I < Scaled.size(); ++I)
    Scaled[I] = {Scale(Points[I].X), Scale(Points[I].Y)};
  FTarget.Polygon(Scaled.data(), Count);
}

void TScaledCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  Sync();
  FTarget.TextOut(Scale(X), Scale(Y), Text);
}

TSize TScaledCanvas::TextExtent(const std::string& Text) {
  Sync();
  const TSize S = FTarget.TextExtent(Text);
  // Converts back to logical units by truncating division: 30 pixels at 150 % is 20.
  return {S.CX * 100 / FPercent, S.CY * 100 / FPercent};
}

void TScaledCanvas::DrawImage(const TRect& Dest, const TImageView& Image) {
  // No Sync here: only the rectangle is scaled.
  FTarget.DrawImage(Scale(Dest), Image);
}

} // namespace kreslio
