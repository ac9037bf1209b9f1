#pragma once

// The drawing area's view and painting: where the turtle's origin lies on the
// screen, zooming and panning with mouse, wheel and keys, and painting white,
// the background picture, the grid, the display list and the turned turtle.
// It knows no window: it paints into a 24-bit bitmap the caller shows.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "raster/PictureFile.h"
#include "util/Types.h"

namespace kreslio {

class TBitmap;
class TCanvas;
class TDisplayList;
struct TDrawingDifference;
class TPixels;
class TTurtle;

// Scale limits of the drawing area (pixels per turtle step).
constexpr int32_t MinScale = 1;
constexpr int32_t MaxScale = 128;
// Below this scale no grid is drawn.
constexpr int32_t GridMinScale = 8;
// A turtle picture larger than this on a side is refused: its eight turned
// copies would take too much memory.
constexpr int32_t MaxObjectSide = 1024;

class TDrawingView {
public:
  TDrawingView();
  ~TDrawingView();
  TDrawingView(const TDrawingView&) = delete;
  TDrawingView& operator=(const TDrawingView&) = delete;

  // Told whenever dragging or zooming changes the view, with the arguments of
  // the shown procedure's SetView. Keyboard panning does not tell.
  std::function<void(int32_t X, int32_t Y, int32_t FromScale, int32_t ToScale)> OnViewChanged;
  // Told when the picture must be shown again; Immediate asks for it at once.
  std::function<void(bool Immediate)> OnInvalidate;

  int32_t Scale() const { return FScale; }
  int32_t OffsetX() const { return FOffsetX; }
  int32_t OffsetY() const { return FOffsetY; }
  int32_t OffsetScale() const { return FOffsetScale; }
  bool Dragging() const { return FDragging; }
  int32_t WheelAccumulator() const { return FWheelAccumulator; }

  // Takes a view as stored by a procedure; the scale is brought into 1..128.
  void SetView(int32_t X, int32_t Y, int32_t Scale);
  void SetView(int32_t X, int32_t Y, int32_t OffsetScale, int32_t Scale);
  // The pixel of the turtle's (0, 0) in an area of Width x Height, computed
  // in 64 bits and limited to the int32 range.
  TPoint Origin(int32_t Width, int32_t Height) const;

  // Keyboard zoom about the centre: one step (Fine) or about a quarter.
  void ZoomIn(bool Fine);
  void ZoomOut(bool Fine);
  // The wheel over the drawing; Delta in multiples of 120 per notch.
  void Wheel(int32_t Delta);
  // Keyboard panning by a tenth of the area; DX, DY are -1, 0 or 1 in the
  // direction the drawing moves.
  void PanBy(int32_t DX, int32_t DY, int32_t Width, int32_t Height);
  // Dragging the drawing with the mouse.
  void MouseDown(int32_t X, int32_t Y);
  void MouseMove(int32_t X, int32_t Y);
  void MouseUp();

  // The background picture and where its pixel (X0, Y0) lies at Scale.
  void SetBackground(std::unique_ptr<TBitmap> Picture, int32_t X0, int32_t Y0, int32_t Scale);
  void FreeBackground();
  const TBitmap* Background() const { return FBackground.get(); }

  // Loads the turtle's picture and its eight turns; a missing, unreadable or
  // oversized file leaves no picture. True when a picture was loaded.
  bool LoadObject(const std::string& FileName);
  // The same from a picture already read.
  bool SetObject(std::unique_ptr<TPixels> Source);
  void FreeObject();
  // The turned picture for a direction 0..7, or null.
  const TPixels* ObjectPicture(int32_t Direction) const;

  // What a drawing lacks and has besides compared with a model solution:
  // painted with the drawing, the missing pieces as light ghosts under it
  // and the extra ones in light red over it. Null paints no hint; the
  // difference must live while it is set. Every call, also with the same
  // difference changed, makes the hint's layer anew at the next paint.
  void SetHint(const TDrawingDifference* Hint) {
    FHint = Hint;
    FGhostValid = false;
  }
  const TDrawingDifference* Hint() const { return FHint; }

  // Paints everything onto Bitmap; the background only when ShowBackground.
  void Paint(TBitmap& Bitmap, const TDisplayList& List, const TTurtle& Turtle, bool ShowBackground) const;

private:
  void ApplyZoom(int32_t NewScale);
  void PaintHint(TCanvas& Canvas, TPoint Origin, bool Missing) const;
  std::unique_ptr<TPixels> TurnObject(int32_t Direction) const;

  int32_t FOffsetX = 0;
  int32_t FOffsetY = 0;
  int32_t FOffsetScale = 64;
  int32_t FScale = 64;
  int32_t FDragX = 0;
  int32_t FDragY = 0;
  bool FDragging = false;
  int32_t FWheelAccumulator = 0;
  std::unique_ptr<TBitmap> FBackground;
  int32_t FBackgroundX0 = 0;
  int32_t FBackgroundY0 = 0;
  int32_t FBackgroundScale = 64;
  std::unique_ptr<TPixels> FObjectSource;
  mutable std::array<std::unique_ptr<TPixels>, 8> FObjectPictures; // turned when first shown
  const TDrawingDifference* FHint = nullptr;
  // The missing pieces' layer, kept between paints while the hint, the view
  // and the size stay.
  mutable std::unique_ptr<TBitmap> FGhost;
  mutable TPoint FGhostOrigin;
  mutable int32_t FGhostScale = 0;
  mutable bool FGhostValid = false;
};

// The hint's colours: a missing piece's own colour faded three quarters of
// the way to white, and every extra piece light red.
TColor GhostColor(TColor Color);
constexpr TColor ExtraHintColor = 0x9696FF; // RGB 255, 150, 150

// Reads a picture named ".bmp", ".jpg", ".jpeg" or ".png" (any case) as
// what its content is, within Budget; null for any other extension. An
// unreadable or too large file raises an exception.
std::unique_ptr<TPixels> LoadPicture(const std::string& FileName,
                                     const TPictureBudget& Budget = BackgroundBudget);

// Darken one pixel row or column of a 24-bit bitmap: each channel v becomes
// v - (31 v + 127) div 255. Outside the bitmap nothing happens.
void ShadeRow(TBitmap& Bitmap, int32_t Y);
void ShadeColumn(TBitmap& Bitmap, int32_t X);

// The change of the scale for an accumulated wheel delta: at least one step a
// notch, about e^(1/4) a notch at larger scales.
int32_t WheelScaleChange(int32_t Scale, int32_t Accumulator);

} // namespace kreslio
