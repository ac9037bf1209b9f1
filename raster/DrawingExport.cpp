#include "raster/DrawingExport.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafileCanvas.h"
#include "platform/graphics/PngCodec.h"
#include "platform/graphics/SvgCanvas.h"
#include "raster/StretchBitmap.h"
#include "util/Errors.h"
#include "util/Translate.h"

namespace kreslio {

namespace {

constexpr int32_t ThumbnailSize = 32;
constexpr int32_t WorkSize = 128;
constexpr int32_t MaxPngSide = 4096;

bool Fits32(int64_t V) { return V >= INT32_MIN && V <= INT32_MAX; }

} // namespace

namespace {

// Passes every call on to Target, with lines at least MinWidth pixels wide,
// so a thin line keeps its colour when averaged down.
class TThickLineCanvas : public TCanvas {
public:
  TThickLineCanvas(TCanvas& Target, int32_t MinWidth) : FTarget(Target), FMinWidth(MinWidth) {}
  void LineTo(int32_t X, int32_t Y) override {
    Sync();
    FTarget.Pen.Width = std::max(FTarget.Pen.Width, FMinWidth);
    FTarget.LineTo(X, Y);
    SetPenPos({X, Y});
  }
  void Rectangle(const TRect& R) override { Sync(), FTarget.Rectangle(R); }
  void FillRect(const TRect& R) override { Sync(), FTarget.FillRect(R); }
  void Ellipse(const TRect& R) override { Sync(), FTarget.Ellipse(R); }
  void Polygon(const TPoint* Points, int32_t Count) override { Sync(), FTarget.Polygon(Points, Count); }
  void TextOut(int32_t X, int32_t Y, const std::string& Text) override {
    Sync(), FTarget.TextOut(X, Y, Text);
  }
  TSize TextExtent(const std::string& Text) override { return Sync(), FTarget.TextExtent(Text); }
  void DrawImage(const TRect& Dest, const TImageView& Image) override {
    Sync(), FTarget.DrawImage(Dest, Image);
  }

protected:
  void OnMoveTo(int32_t X, int32_t Y) override { FTarget.MoveTo(X, Y); }

private:
  void Sync() {
    FTarget.Pen = Pen;
    FTarget.Brush = Brush;
    FTarget.Font = Font;
  }
  TCanvas& FTarget;
  int32_t FMinWidth;
};

// A drawing fills about this much of the work picture's side.
constexpr int64_t FittedSize = 96;
// The largest scale: a single dot or step is not blown up further.
constexpr int32_t MaxThumbnailScale = 96;
// Five work pixels average to at least one thumbnail pixel of the line's
// own colour.
constexpr int32_t MinThumbnailLine = 5;

} // namespace

std::unique_ptr<TBitmap> CreateThumbnail(const TDisplayList& List) {
  auto Result = std::make_unique<TBitmap>(ThumbnailSize, ThumbnailSize);
  // In 64 bits: far from the origin the bounds at scale 16 pass 2^31.
  const TRect64 B = List.GetExtent(16);
  if (B.Left >= B.Right || B.Top >= B.Bottom)
    return Result;
  // Every drawing, small or large, is fitted to the picture.
  const int64_t Size = std::max(B.Width(), B.Height());
  int32_t S = static_cast<int32_t>(std::clamp<int64_t>(FittedSize * 16 / Size, 1, MaxThumbnailScale));
  // Centre the drawing in the work picture; far from the origin a smaller
  // scale keeps the shift within 32 bits.
  int64_t OffsetX = 0, OffsetY = 0;
  for (;; S /= 2) {
    OffsetX = (WorkSize - (B.Left + B.Right) * S / 16) / 2;
    OffsetY = (WorkSize - (B.Top + B.Bottom) * S / 16) / 2;
    if (S == 1 || (Fits32(OffsetX) && Fits32(OffsetY)))
      break;
  }
  TBitmap Work(WorkSize, WorkSize);
  TThickLineCanvas Canvas(Work.Canvas(), MinThumbnailLine);
  List.Paint(Canvas, Saturate32(OffsetX), Saturate32(OffsetY), S);
  StretchBitmap(Work, *Result, {0, 0, ThumbnailSize, ThumbnailSize});
  return Result;
}

TRect ExportBounds(const TDisplayList& List, int32_t Scale) {
  TRect64 B = List.GetExtent(Scale);
  if (B.Left > B.Right || B.Top > B.Bottom)
    return {0, 0, 1, 1}; // an empty drawing: one white pixel
  B.Right = B.Left + std::max<int64_t>(1, B.Width());
  B.Bottom = B.Top + std::max<int64_t>(1, B.Height());
  // Painting shifts every point by -Left, -Top: the sides and the size must
  // all be 32-bit values, or the picture would come out distorted.
  if (!Fits32(B.Left) || !Fits32(B.Top) || !Fits32(B.Right) || !Fits32(B.Bottom) || !Fits32(B.Width()) ||
      !Fits32(B.Height()))
    throw Exception(Fill(Tr("The drawing is too large to export at scale %1 (%2 x %3 pixels)"),
                         {std::to_string(Scale), std::to_string(B.Width()), std::to_string(B.Height())}));
  return {static_cast<int32_t>(B.Left), static_cast<int32_t>(B.Top), static_cast<int32_t>(B.Right),
          static_cast<int32_t>(B.Bottom)};
}

void ExportMetafile(const TDisplayList& List, int32_t Scale, const std::string& FileName) {
  const TRect B = ExportBounds(List, Scale);
  TMetafile Metafile(B.Width(), B.Height());
  TMetafileCanvas Canvas(Metafile);
  Canvas.Pen.Style = psClear;
  Canvas.Brush.Color = clWhite;
  Canvas.FillRect({0, 0, B.Width(), B.Height()});
  Canvas.Pen.Style = psSolid;
  List.Paint(Canvas, -B.Left, -B.Top, Scale);
  Metafile.SaveToFile(FileName);
}

void ExportPng(const TDisplayList& List, int32_t Scale, const std::string& FileName) {
  const TRect B = ExportBounds(List, Scale);
  // A drawing larger than the limit is cut from the top-left of its bounds.
  TBitmap Picture(std::clamp(B.Width(), 1, MaxPngSide), std::clamp(B.Height(), 1, MaxPngSide));
  List.Paint(Picture.Canvas(), -B.Left, -B.Top, Scale);
  WritePng(FileName, Picture);
}

void ExportSvg(const TDisplayList& List, int32_t Scale, const std::string& FileName) {
  const TRect B = ExportBounds(List, Scale);
  TSvgCanvas Canvas(B.Width(), B.Height());
  List.Paint(Canvas, -B.Left, -B.Top, Scale);
  Canvas.SaveToFile(FileName);
}

} // namespace kreslio
