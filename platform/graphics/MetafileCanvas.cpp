/*
 * Records drawing calls into the referenced TMetafile instead of painting them. Every recorded
 * call starts from Start, which captures pen, brush and the clip state. Its points pass through
 * Device, which adds the canvas origin, and the record is then appended. The canvas still tracks
 * its own pen position, so a later LineTo starts from the right place. Text extents come from the
 * same font metrics the other canvases use.
 */
#include "platform/graphics/MetafileCanvas.h"

#include <algorithm>
#include <limits>

#include "platform/graphics/FontMetrics.h"

namespace kreslio {

TPoint TMetafileCanvas::Device(int32_t X, int32_t Y) const {
  // The sums are computed in 64 bits and saturated to 32 bits, so a large origin plus a coordinate
  // cannot wrap around.
  return {Saturate32(int64_t(X) + Origin().X), Saturate32(int64_t(Y) + Origin().Y)};
}

TMetaRecord TMetafileCanvas::Start(TMetaKind Kind) const {
  TMetaRecord R;
  R.Kind = Kind;
  R.Pen = Pen;
  R.Brush = Brush;
  R.HasClip = HasClip();
  // The clip rectangle is copied even when there is no clip; replay looks at it only when HasClip
  // is set.
  R.Clip = ClipRect();
  return R;
}

void TMetafileCanvas::AddRect(TMetaKind Kind, const TRect& Rect) {
  TMetaRecord R = Start(Kind);
  R.Points = {Device(Rect.Left, Rect.Top), Device(Rect.Right, Rect.Bottom)};
  FMetafile.Add(std::move(R));
}

void TMetafileCanvas::LineTo(int32_t X, int32_t Y) {
  const TPoint From = PenPos();
  // The pen position advances before the clear-pen check, so invisible moves still move the pen.
  SetPenPos({X, Y});
  if (Pen.Style == psClear)
    return;
  TMetaRecord R = Start(mkLine);
  R.Points = {Device(From.X, From.Y), Device(X, Y)};
  FMetafile.Add(std::move(R));
}

void TMetafileCanvas::Rectangle(const TRect& R) { AddRect(mkRectangle, R); }

void TMetafileCanvas::FillRect(const TRect& R) {
  // Only FillRect drops a clear brush; Rectangle and Ellipse are always recorded and keep their
  // brush for replay.
  if (Brush.Style == bsClear)
    return;
  AddRect(mkFillRect, R);
}

void TMetafileCanvas::Ellipse(const TRect& R) { AddRect(mkEllipse, R); }

void TMetafileCanvas::Polygon(const TPoint* Points, int32_t Count) {
  // A null array or fewer than two points records nothing.
  if (!Points || Count < 2)
    return;
  TMetaRecord R = Start(mkPolygon);
  for (int32_t I = 0; I < Count; ++I)
    R.Points.push_back(Device(Points[I].X, Points[I].Y));
  FMetafile.Add(std::move(R));
}

void TMetafileCanvas::TextOut(int32_t X, int32_t Y, const std::string& Text) {
  TMetaRecord R = Start(mkText);
  R.Font = Font;
  R.Points = {Device(X, Y)};
  R.Text = Text;
  FMetafile.Add(std::move(R));
}

TSize TMetafileCanvas::TextExtent(const std::string& Text) { return GetFontMetrics(Font)->TextExtent(Text); }

void TMetafileCanvas::DrawImage(const TRect& Dest, const TImageView& Image) {
  if (!Image.Bits || Image.Width <= 0 || Image.Height <= 0 || Dest.Width() <= 0 || Dest.Height() <= 0)
    return;
  TMetaRecord R = Start(mkImage);
  R.Points = {Device(Dest.Left, Dest.Top), Device(Dest.Right, Dest.Bottom)};
  R.ImageWidth = Image.Width;
  R.ImageHeight = Image.Height;
  // The pixels are stored as straight-alpha BGRA. BGR24 gets alpha 255 and BGRA32 is copied as it
  // is. Any other format is divided by alpha: A = 128 and a channel of 64 give (16320 + 64) / 128
  // = 128, clamped to 255, while A = 0 copies the channels unchanged.
  R.Pixels.resize(size_t(Image.Width) * size_t(Image.Height) * 4);
  uint8_t* D = R.Pixels.data();
  for (int32_t Y = 0; Y < Image.Height; ++Y) {
    const uint8_t* S = Image.Row(Y);
    for (int32_t X = 0; X < Image.Width; ++X, D += 4) {
      if (Image.Format == ifBGR24) {
        D[0] = S[0], D[1] = S[1], D[2] = S[2], D[3] = 255;
        S += 3;
        continue;
      }
      const unsigned A = S[3];
      for (int K = 0; K < 3; ++K)
        D[K] = Image.Format == ifBGRA32 || A == 0
                   ? S[K]
                   : static_cast<uint8_t>(std::min(255u, (S[K] * 255u + A / 2) / A));
      D[3] = static_cast<uint8_t>(A);
      S += 4;
    }
  }
  FMetafile.Add(std::move(R));
}

} // namespace kreslio
