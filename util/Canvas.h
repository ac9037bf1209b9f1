#pragma once

// The abstract canvas. Core code (the display list, the blocks) paints through
// it; the graphics library implements it for 24-bit bitmaps, metafiles and SVG.
// It holds the drawing state; the primitives are virtual.

#include <cstdint>
#include <string>
#include <vector>

#include "util/SystemColors.h"
#include "util/Types.h"

namespace kreslio {

enum TPenStyle : uint8_t { psSolid, psClear };
enum TBrushStyle : uint8_t { bsSolid, bsClear };

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

struct TPen {
  TColor Color = clBlack;
  int32_t Width = 1; // pixels; 0 and 1 both draw the thinnest line
  TPenStyle Style = psSolid;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

struct TFont {
  std::string Name = "DejaVu Sans";
  // Logical-font height: negative is the character height in pixels,
  // positive the cell height.
  int32_t Height = -12;
  uint8_t Style = 0; // TFontStyle bits
  TColor Color = clWindowText;
  friend bool operator==(const TFont&, const TFont&) = default;
};

// Pixel layouts a canvas can take in DrawImage.
enum TImageFormat : uint8_t {
  ifBGR24,       // 3 bytes a pixel: blue, green, red
  ifBGRA32,      // 4 bytes a pixel, straight (unassociated) alpha
  ifBGRA32Premul // 4 bytes a pixel, colour premultiplied by alpha
};

// A read-only view of pixel rows. Stride may be negative (bottom-up storage):
// row y starts at Bits + y * Stride.
struct TImageView {
  const uint8_t* Bits = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Stride = 0;
  TImageFormat Format = ifBGR24;
  const uint8_t* Row(int32_t Y) const { return Bits + static_cast<std::ptrdiff_t>(Y) * Stride; }
};

class TCanvas;

// A picture a canvas can draw: a bitmap, a pixel image, a metafile.
class TGraphic {
public:
  virtual ~TGraphic() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  // Draws the picture scaled into Dest (logical coordinates of Canvas).
  virtual void DrawOn(TCanvas& Canvas, const TRect& Dest) const = 0;
};

class TCanvas {
public:
  virtual ~TCanvas() = default;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  TPoint PenPos() const { return FPenPos; }
  void MoveTo(int32_t X, int32_t Y) {
    FPenPos = {X, Y};
    OnMoveTo(X, Y);
  }

  // A line from the pen position to (X, Y), both ends included; the pen moves there.
  virtual void LineTo(int32_t X, int32_t Y) = 0;
  // Frame in the pen, inside in the brush.
  virtual void Rectangle(const TRect& R) = 0;
  // The rectangle in the brush, no frame.
  virtual void FillRect(const TRect& R) = 0;
  // An ellipse inside R (right and bottom excluded): outline in the pen, inside in the brush.
  virtual void Ellipse(const TRect& R) = 0;
  // Even-odd fill in the brush, outline in the pen unless the pen is clear.
  virtual void Polygon(const TPoint* Points, int32_t Count) = 0;
  void Polygon(const std::vector<TPoint>& Points) {
    Polygon(Points.data(), static_cast<int32_t>(Points.size()));
  }
  // UTF-8 text with its cell's top-left at (X, Y); the background is the brush
  // colour unless the brush is clear.
  virtual void TextOut(int32_t X, int32_t Y, const std::string& Text) = 0;
  virtual TSize TextExtent(const std::string& Text) = 0;
  // How many device pixels a hundred logical ones cover (bigger blocks);
  // pictures drawn larger may choose a sharper image.
  virtual int32_t ScalePercent() const { return 100; }
  // Pixel rows scaled into Dest.
  virtual void DrawImage(const TRect& Dest, const TImageView& Image) = 0;

  void Draw(int32_t X, int32_t Y, const TGraphic& Graphic) {
    Graphic.DrawOn(*this, {X, Y, X + Graphic.Width(), Y + Graphic.Height()});
  }
  void StretchDraw(const TRect& Dest, const TGraphic& Graphic) { Graphic.DrawOn(*this, Dest); }

  // The drawing origin: logical (0, 0) lands on device pixel Origin.
  TPoint Origin() const { return FOrigin; }
  void SetOrigin(TPoint Origin) { FOrigin = Origin; }
  // The clip rectangle in device pixels; empty when nothing clips.
  bool HasClip() const { return FHasClip; }
  TRect ClipRect() const { return FClip; }
  // Narrows the clip to R, given in logical coordinates.
  void IntersectClip(const TRect& R);

  // Saves origin, clip, pen, brush, font and pen position; Restore brings back
  // the last saved state.
  void Save();
  void Restore();

protected:
  // Told when the pen moves by MoveTo (recording canvases write it out).
  virtual void OnMoveTo(int32_t, int32_t) {}
  void SetPenPos(TPoint P) { FPenPos = P; }

private:
  struct TState {
    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint PenPos;
    TPoint Origin;
    TRect Clip;
    bool HasClip;
  };
  TPoint FPenPos;
  TPoint FOrigin;
  TRect FClip;
  bool FHasClip = false;
  std::vector<TState> FSaved;
};

// Saves the canvas state for a scope and restores it on every path.
class TCanvasSaver {
public:
  explicit TCanvasSaver(TCanvas& Canvas) : FCanvas(Canvas) { FCanvas.Save(); }
  ~TCanvasSaver() { FCanvas.Restore(); }
  TCanvasSaver(const TCanvasSaver&) = delete;
  TCanvasSaver& operator=(const TCanvasSaver&) = delete;

private:
  TCanvas& FCanvas;
};

} // namespace kreslio
