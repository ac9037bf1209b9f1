#include "cli/ReportPictures.h"

#include <algorithm>
#include <vector>

#include "cli/SheetIcons.h"
#include "engine/DisplayList.h"
#include "engine/Runner.h"
#include "formats/Program.h"
#include "model/Body.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PngCodec.h"

namespace kreslio {

namespace {

constexpr TColor GridColor = 0xEBEBEB;
constexpr int32_t DrawingMargin = 4;

// Many small flat pictures: the fast writer (full effort took three quarters of a class report's time).
std::string PngBytes(const TBitmap& Bitmap) {
  const std::vector<uint8_t> Png = WritePngMemory(Bitmap, TPngEffort::Fast);
  return {Png.begin(), Png.end()};
}

// The largest grid step at which the drawing fits the picture; 1 when none does.
int32_t FittingScale(const TDisplayList& List) {
  static const int32_t Scales[] = {32, 24, 16, 12, 8, 6, 4, 3, 2};
  for (const int32_t Scale : Scales) {
    const TRect B = List.GetBounds(Scale);
    // Nothing drawn: the bounds are inverted, and any grid fits.
    if (B.Left >= B.Right || B.Top >= B.Bottom)
      return Scale;
    if (int64_t{B.Right} - B.Left <= ReportDrawingWidth - 2 * DrawingMargin &&
        int64_t{B.Bottom} - B.Top <= ReportDrawingHeight - 2 * DrawingMargin)
      return Scale;
  }
  return 1;
}

} // namespace

std::string DrawingPng(const TDisplayList& List) {
  TBitmap Bitmap(ReportDrawingWidth, ReportDrawingHeight);
  TCanvas& Canvas = Bitmap.Canvas();
  const int32_t Scale = FittingScale(List);
  const TRect B = List.GetBounds(Scale);
  const bool Empty = B.Left >= B.Right || B.Top >= B.Bottom;
  // The drawing's centre at the picture's; an empty drawing's origin there.
  const int32_t OX = ReportDrawingWidth / 2 - (Empty ? 0 : (B.Left + B.Right) / 2);
  const int32_t OY = ReportDrawingHeight / 2 - (Empty ? 0 : (B.Top + B.Bottom) / 2);
  if (Scale >= 6) { // a finer grid would only grey the picture
    Canvas.Pen.Width = 1;
    Canvas.Pen.Color = GridColor;
    for (int32_t X = ((OX % Scale) + Scale) % Scale; X < ReportDrawingWidth; X += Scale) {
      Canvas.MoveTo(X, 0);
      Canvas.LineTo(X, ReportDrawingHeight);
    }
    for (int32_t Y = ((OY % Scale) + Scale) % Scale; Y < ReportDrawingHeight; Y += Scale) {
      Canvas.MoveTo(0, Y);
      Canvas.LineTo(ReportDrawingWidth, Y);
    }
  }
  List.Paint(Canvas, OX, OY, Scale);
  return PngBytes(Bitmap);
}

std::vector<TReportProcedure> BlockPictures(const TProgram& Program, const TTurtleState& MainStart,
                                            const TPalette& Palette) {
  GiveThumbnails(Program, MainStart);
  std::vector<TReportProcedure> Pictures;
  const TSubroutines& Procedures = Program.Procedures();
  for (size_t K = 0; K < Procedures.size(); ++K) {
    // The main procedure (the last) first, then the others in number order.
    const TSubroutine& P = *Procedures[K == 0 ? Procedures.size() - 1 : K - 1];
    TBody* Body = P.Body();
    Body->MeasureTree();
    Body->SetBounds(0, 0, Body->Width(), Body->Height());
    TBitmap Bitmap(std::clamp(Body->Width(), 1, TBitmap::MaxSide),
                   std::clamp(Body->Height(), 1, ReportBlocksMaxHeight));
    Bitmap.Canvas().Font = TFont{};
    Body->Paint(Bitmap.Canvas(), nullptr, Palette);
    Pictures.push_back({P.Index(), K == 0, PngBytes(Bitmap)});
  }
  return Pictures;
}

} // namespace kreslio
