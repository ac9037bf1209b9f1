#pragma once

// A canvas that writes a PDF document through cairo's PDF surface: vector
// lines with round ends and joins, ellipses, even-odd polygons, rectangles,
// real (searchable) text and embedded pictures. Canvas coordinates are
// pixels; SetPlacement says where pixels land on the page and how large
// they are, so one page can hold parts drawn at different sizes.

#include <cstdint>
#include <memory>
#include <string>

#include "util/Canvas.h"

namespace kreslio {

class TPdfCanvas : public TCanvas {
public:
  // A document of pages Width x Height points (1/72 inch), written beside
  // FileName and renamed over it by Finish; EInOutError when it cannot be made.
  TPdfCanvas(const std::string& FileName, double Width, double Height);
  ~TPdfCanvas() override;
  TPdfCanvas(const TPdfCanvas&) = delete;
  TPdfCanvas& operator=(const TPdfCanvas&) = delete;

  // Pixel (x, y) lands on the page at (X + Scale * x, Y + Scale * y) points.
  void SetPlacement(double X, double Y, double Scale);
  // Ends the page and starts the next.
  void NewPage();
  int32_t PageCount() const { return FPageCount; }
  // Ends the document and puts it in place; EInOutError on failure, and then
  // the file named keeps what it held.
  void Finish();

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
  // Strokes the lines gathered so far: lines that follow on in one pen are
  // one path, so 10,000 turtle steps are not 10,000 strokes.
  void FlushLines();
  // Clips to the canvas clip for one primitive (cairo state saved).
  void BeginShape();
  void EndShape();
  void SetColor(TColor Color);

  struct TDocument; // the file and the cairo surface and context
  std::unique_ptr<TDocument> FDocument;
  int32_t FPageCount = 1;
  bool FFinished = false;
  bool FLinesOpen = false;
  TPen FLinesPen;
  TPoint FLinesEnd;
  TRect FLinesClip;
  bool FLinesClipped = false;
};

} // namespace kreslio
