/*
 * Maps turtle steps to pixels through an offset stored at one scale (FOffsetScale) and the current
 * zoom (FScale), and changes them on keyboard zoom, wheel, keyboard panning and mouse dragging,
 * telling OnViewChanged and OnInvalidate. Paint builds the picture in layers on a 24-bit bitmap:
 * white, the stretched background, grid lines darkened pixel by pixel, the hint's missing pieces
 * multiplied in from a cached layer, the display list, the extra pieces, and last the turtle
 * picture. The turned turtle pictures and the ghost layer are mutable caches that const painting
 * fills on first need.
 */
#include "app/DrawingView.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/DisplayList.h"
#include "engine/DrawingCompare.h"
#include "engine/Turtle.h"
#include "formats/ActivityPaths.h"
#include "platform/graphics/Bitmap.h"
#include "raster/DrawQuad.h"
#include "raster/PictureFile.h"
#include "raster/PixelOps.h"
#include "raster/Pixels.h"
#include "raster/StretchBitmap.h"
#include "raster/SystemPixels.h"
#include "util/Text.h"
#include "util/Utils.h"

namespace kreslio {

namespace {

// Values out of range saturate at the int32 limits instead of wrapping.
int32_t ClampInt32(int64_t V) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(V, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t ClampScale(int64_t S) { return static_cast<int32_t>(std::clamp<int64_t>(S, MinScale, MaxScale)); }

// V measured at From, expressed at To (truncating toward zero).
int32_t Rescale(int32_t V, int32_t To, int32_t From) {
  // A From of 0 or less counts as 1. For example, 100 at 64 becomes 50 at 32, and -3 at 2 becomes
  // -1 at 1.
  return ClampInt32(static_cast<int64_t>(V) * To / std::max(1, From));
}

// v - (31 v + 127) div 255 for every byte value: v * 224 / 255 rounded.
struct TShadeTable {
  uint8_t Value[256];
  TShadeTable() {
    for (int32_t V = 0; V < 256; ++V)
      Value[V] = static_cast<uint8_t>(V - (31 * V + 127) / 255);
  }
};
const TShadeTable ShadeTable;

// The first of X0 + k * Step at or above 0.
int32_t FirstLine(int32_t X0, int32_t Step) {
  // Adding Step before the second modulo keeps the result non-negative. X0 = -10 with Step 8 gives
  // 6, that is -10 + 2 * 8; X0 = 20 gives 4.
  int32_t R = static_cast<int32_t>(((static_cast<int64_t>(X0) % Step) + Step) % Step);
  return R;
}

} // namespace

TDrawingView::TDrawingView() = default;
TDrawingView::~TDrawingView() = default;

void TDrawingView::SetView(int32_t X, int32_t Y, int32_t Scale) { SetView(X, Y, Scale, Scale); }

void TDrawingView::SetView(int32_t X, int32_t Y, int32_t OffsetScale, int32_t Scale) {
  FOffsetX = X;
  FOffsetY = Y;
  // The offsets stay measured at the stored scale; only the zoom is limited.
  FOffsetScale = std::max(1, OffsetScale);
  FScale = ClampScale(Scale);
}

TPoint TDrawingView::Origin(int32_t Width, int32_t Height) const {
  // Example: offset 10 stored at 64, scale 128 and width 400 give X = 10 * 128 / 64 + 200 = 220.
  const int64_t S = std::max(1, FOffsetScale);
  return {ClampInt32(static_cast<int64_t>(FOffsetX) * FScale / S + Width / 2),
          ClampInt32(static_cast<int64_t>(FOffsetY) * FScale / S + Height / 2)};
}

void TDrawingView::ApplyZoom(int32_t NewScale) {
  FScale = ClampScale(NewScale);
  // The offsets stay at FOffsetScale, so zooming keeps the same turtle point at the centre.
  if (OnViewChanged)
    OnViewChanged(FOffsetX, FOffsetY, FOffsetScale, FScale);
  if (OnInvalidate)
    OnInvalidate(true);
}

// The +1 lets a coarse zoom in leave scale 1, going to 2; 64 goes to 81. A coarse zoom out takes
// 64 to 51 and 2 to 1, while 1 gives 0, which the clamp raises back to 1.
void TDrawingView::ZoomIn(bool Fine) { ApplyZoom(Fine ? FScale + 1 : FScale * 5 / 4 + 1); }

void TDrawingView::ZoomOut(bool Fine) { ApplyZoom(Fine ? FScale - 1 : (FScale * 4 - 1) / 5); }

int32_t WheelScaleChange(int32_t Scale, int32_t Accumulator) {
  // Notches truncates, so 119 is still 0 notches. D is a quarter per notch, capped at 16 so exp
  // stays finite.
  const int32_t Notches = Accumulator / 120;
  const double D = std::clamp(Accumulator / 120.0 / 4.0, -16.0, 16.0);
  // nearbyint rounds halves to even in the default rounding mode.
  const double G = std::nearbyint(std::exp(D) * Scale - Scale);
  // exp(16) times 128 exceeds the int32 range, so the growth is capped at a billion before the
  // casts.
  const int64_t Growth = static_cast<int64_t>(std::clamp(G, -1e9, 1e9));
  // At small scales the rounded growth can be 0. The notch count then still gives one step per
  // whole notch, and nothing below a notch.
  return std::abs(Notches) > std::abs(Growth) ? Notches : static_cast<int32_t>(Growth);
}

void TDrawingView::Wheel(int32_t Delta) {
  FWheelAccumulator = ClampInt32(static_cast<int64_t>(FWheelAccumulator) + Delta);
  int64_t New = static_cast<int64_t>(FScale) + WheelScaleChange(FScale, FWheelAccumulator);
  // With less than a step, the accumulator is kept, so slow scrolling still adds up to a change.
  if (New == FScale)
    return; // small deltas keep adding up
  New = ClampScale(New);
  // Once a step is taken the accumulator is cleared, also when the clamp leaves the scale
  // unchanged; so wheeling past a limit never builds up.
  FWheelAccumulator = 0;
  if (New == FScale)
    return;
  // This is told before FScale changes, passing the new scale as ToScale and the offsets still at
  // FOffsetScale.
  if (OnViewChanged)
    OnViewChanged(FOffsetX, FOffsetY, FOffsetScale, static_cast<int32_t>(New));
  FScale = static_cast<int32_t>(New);
  if (OnInvalidate)
    OnInvalidate(true);
}

void TDrawingView::PanBy(int32_t DX, int32_t DY, int32_t Width, int32_t Height) {
  // The offsets are first brought to the current scale, so the pixel step adds to them directly. A
  // width of 405 moves 40 pixels, and a width below 10 moves none.
  FOffsetX = Rescale(FOffsetX, FScale, FOffsetScale);
  FOffsetY = Rescale(FOffsetY, FScale, FOffsetScale);
  FOffsetScale = FScale;
  FOffsetX = ClampInt32(static_cast<int64_t>(FOffsetX) + static_cast<int64_t>(DX) * (Width / 10));
  FOffsetY = ClampInt32(static_cast<int64_t>(FOffsetY) + static_cast<int64_t>(DY) * (Height / 10));
  if (OnInvalidate)
    OnInvalidate(true);
}

void TDrawingView::MouseDown(int32_t X, int32_t Y) {
  FDragX = X;
  FDragY = Y;
  FDragging = true;
}

void TDrawingView::MouseMove(int32_t X, int32_t Y) {
  if (!FDragging)
    return;
  // The offset is rebased to the current scale and then moved by the pointer's travel since the
  // last event. Example: 10 stored at 64 with scale 128 is 20; a move from 100 to 103 makes it 23,
  // now stored at 128.
  FOffsetX = ClampInt32(static_cast<int64_t>(X) + Rescale(FOffsetX, FScale, FOffsetScale) - FDragX);
  FOffsetY = ClampInt32(static_cast<int64_t>(Y) + Rescale(FOffsetY, FScale, FOffsetScale) - FDragY);
  FOffsetScale = FScale;
  if (OnViewChanged)
    OnViewChanged(FOffsetX, FOffsetY, FScale, FScale);
  // The drag point follows the pointer, so each move adds only its own travel.
  FDragX = X;
  FDragY = Y;
  if (OnInvalidate)
    OnInvalidate(true);
}

void TDrawingView::MouseUp() { FDragging = false; }

void TDrawingView::SetBackground(std::unique_ptr<TBitmap> Picture, int32_t X0, int32_t Y0, int32_t Scale) {
  FBackground = std::move(Picture);
  FBackgroundX0 = X0;
  FBackgroundY0 = Y0;
  // Paint divides by this scale, so it is kept at 1 or more.
  FBackgroundScale = std::max(1, Scale);
}

void TDrawingView::FreeBackground() { SetBackground(nullptr, 0, 0, 64); }

std::unique_ptr<TPixels> LoadPicture(const std::string& FileName, const TPictureBudget& Budget) {
  if (!IsPictureName(FileName))
    return nullptr;
  return LoadPictureFile(FileName, Budget);
}

void TDrawingView::FreeObject() {
  for (auto& P : FObjectPictures)
    P.reset();
  FObjectSource.reset();
}

bool TDrawingView::LoadObject(const std::string& FileName) {
  // The old picture is dropped first, so every failure below leaves no turtle picture.
  FreeObject();
  std::error_code Error;
  // The error_code form does not throw; an error reading the path counts as a missing file.
  if (!std::filesystem::exists(FileName, Error))
    return false;
  std::unique_ptr<TPixels> Source;
  try {
    Source = LoadPicture(FileName, ObjectBudget);
  } catch (const std::exception&) {
    return false; // an unreadable picture: no turtle, no message
  }
  return SetObject(std::move(Source));
}

bool TDrawingView::SetObject(std::unique_ptr<TPixels> Source) {
  FreeObject();
  // An empty or oversized source is destroyed here, and the earlier FreeObject has already cleared
  // the old one.
  if (!Source || Source->Empty() || Source->Width() > MaxObjectSide || Source->Height() > MaxObjectSide)
    return false;
  FObjectSource = std::move(Source);
  return true;
}

// Each direction's picture is turned when it is first shown: a start shows
// one of the eight.
const TPixels* TDrawingView::ObjectPicture(int32_t Direction) const {
  if (Direction < 0 || Direction > 7 || !FObjectSource)
    return nullptr;
  // The cache is mutable, so this const method fills it. FreeObject empties it, which makes a new
  // source build its turns again.
  auto& Turned = FObjectPictures[static_cast<size_t>(Direction)];
  if (!Turned)
    Turned = TurnObject(Direction);
  return Turned.get();
}

std::unique_ptr<TPixels> TDrawingView::TurnObject(int32_t Direction) const {
  constexpr double Epsilon = 1.0 / 65536;
  const double W = FObjectSource->Width() - Epsilon;
  const double H = FObjectSource->Height() - Epsilon;
  const TQuadCorners Base = {TPointF{0, 0}, TPointF{W, 0}, TPointF{W, H}, TPointF{0, H}};
  // Clockwise on the screen (y grows downwards) by Direction eighths of a turn.
  const double A = Direction * std::numbers::pi / 4;
  const double C = std::cos(A);
  const double S = std::sin(A);
  TQuadCorners Q;
  for (size_t K = 0; K < 4; ++K)
    Q[K] = TPointF{Base[K].X * C - Base[K].Y * S, Base[K].X * S + Base[K].Y * C};
  // The turned quad is shifted so its bounding box starts at (0, 0). Its size is kept within
  // 1..MaxSide.
  const TRect B = QuadBounds(Q);
  for (auto& P : Q)
    P = TPointF{P.X - B.Left, P.Y - B.Top};
  auto Turned = std::make_unique<TSystemPixels>(std::clamp(B.Width(), 1, TPixels::MaxSide),
                                                std::clamp(B.Height(), 1, TPixels::MaxSide));
  Clear(*Turned);
  DrawQuad(*Turned, *FObjectSource, Q);
  Premultiply(*Turned);
  return Turned;
}

void ShadeRow(TBitmap& Bitmap, int32_t Y) {
  if (Y < 0 || Y >= Bitmap.Height())
    return;
  uint8_t* P = Bitmap.ScanLine(Y);
  // Three bytes per pixel: every channel of every pixel in the row is darkened through the table.
  for (int32_t I = 0, N = Bitmap.Width() * 3; I < N; ++I)
    P[I] = ShadeTable.Value[P[I]];
}

void ShadeColumn(TBitmap& Bitmap, int32_t X) {
  if (X < 0 || X >= Bitmap.Width())
    return;
  for (int32_t Y = 0; Y < Bitmap.Height(); ++Y) {
    uint8_t* P = Bitmap.ScanLine(Y) + static_cast<size_t>(X) * 3;
    P[0] = ShadeTable.Value[P[0]];
    P[1] = ShadeTable.Value[P[1]];
    P[2] = ShadeTable.Value[P[2]];
  }
}

TColor GhostColor(TColor Color) {
  // Each channel moves three quarters of the way to 255: 0 becomes 191, 100 becomes 216, and 255
  // stays 255. It is then shifted back into place.
  auto Fade = [Color](int Shift) { return (((Color >> Shift) & 0xFF) + 3 * 255) / 4 << Shift; };
  return Fade(0) | Fade(8) | Fade(16);
}

// Missing pieces in their faded colours, or extra pieces in light red, at
// least 3 pixels wide so that a thin line's hint is seen at every zoom.
void TDrawingView::PaintHint(TCanvas& Canvas, TPoint Origin, bool Missing) const {
  // A turtle step becomes FScale pixels from the origin, computed in 64 bits and clamped.
  auto Map = [&](TPoint P) {
    return TPoint{ClampInt32(int64_t{Origin.X} + int64_t{P.X} * FScale),
                  ClampInt32(int64_t{Origin.Y} + int64_t{P.Y} * FScale)};
  };
  auto ColorOf = [Missing](TColor C) { return Missing ? GhostColor(C) : ExtraHintColor; };
  const auto& Fills = Missing ? FHint->MissingFills : FHint->ExtraFills;
  const auto& Lines = Missing ? FHint->MissingLines : FHint->ExtraLines;
  const auto& Dots = Missing ? FHint->MissingDots : FHint->ExtraDots;
  std::vector<TPoint> Polygon;
  Canvas.Brush.Style = bsSolid;
  for (const TDrawnFill& F : Fills) {
    Polygon.clear();
    for (const TPoint P : F.Path)
      Polygon.push_back(Map(P));
    Canvas.Pen.Style = psClear;
    Canvas.Brush.Color = ColorOf(F.Color);
    Canvas.Polygon(Polygon);
  }
  Canvas.Pen.Style = psSolid;
  for (const TDrawnLine& L : Lines) {
    Canvas.Pen.Color = ColorOf(L.Color);
    // The pen is at least 3 pixels wide, whatever the zoom and the line's own width.
    Canvas.Pen.Width = std::max(3, TDisplayList::PenPixels(FScale, L.Width));
    const TPoint A = Map(L.A), B = Map(L.B);
    Canvas.MoveTo(A.X, A.Y);
    Canvas.LineTo(B.X, B.Y);
  }
  for (const TDrawnDot& D : Dots) {
    Canvas.Pen.Color = Canvas.Brush.Color = ColorOf(D.Color);
    Canvas.Pen.Width = 0;
    // Each dot gets a radius of at least 2. The box reaches one pixel past P + R on the right and
    // bottom, so the dot is centred on P.
    const int32_t R = std::max(2, TDisplayList::DotRadius(FScale, D.Size));
    const TPoint P = Map({D.X, D.Y});
    Canvas.Ellipse({ClampInt32(int64_t{P.X} - R), ClampInt32(int64_t{P.Y} - R),
                    ClampInt32(int64_t{P.X} + R + 1), ClampInt32(int64_t{P.Y} + R + 1)});
  }
}

void TDrawingView::Paint(TBitmap& Bitmap, const TDisplayList& List, const TTurtle& Turtle,
                         bool ShowBackground) const {
  const int32_t W = Bitmap.Width();
  const int32_t H = Bitmap.Height();
  if (W <= 0 || H <= 0)
    return;
  const TPoint O = Origin(W, H);
  // Every byte is set to 255, so the picture starts white.
  for (int32_t Y = 0; Y < H; ++Y)
    std::fill_n(Bitmap.ScanLine(Y), static_cast<size_t>(W) * 3, uint8_t{255});

  if (ShowBackground && FBackground && FBackground->Width() > 0) {
    // In 64 bits: an origin far outside the picture must not overflow.
    auto Scaled = [this](int64_t V) { return V * FScale / FBackgroundScale; };
    const int64_t X0 = Scaled(FBackgroundX0);
    const int64_t Y0 = Scaled(FBackgroundY0);
    const int64_t BW = Scaled(int64_t{FBackground->Width()} - FBackgroundX0);
    const int64_t BH = Scaled(int64_t{FBackground->Height()} - FBackgroundY0);
    // StretchBitmap fits the whole picture into R, so zooming stretches the background with the
    // drawing.
    const TRect R{ClampInt32(O.X - X0), ClampInt32(O.Y - Y0), ClampInt32(O.X + BW), ClampInt32(O.Y + BH)};
    StretchBitmap(*FBackground, Bitmap, R);
  }

  if (FScale >= GridMinScale) {
    // A line falls every FScale pixels through the origin. Where a column crosses a row, the pixel
    // is darkened twice.
    for (int32_t X = FirstLine(O.X, FScale); X < W; X += FScale)
      ShadeColumn(Bitmap, X);
    for (int32_t Y = FirstLine(O.Y, FScale); Y < H; Y += FScale)
      ShadeRow(Bitmap, Y);
  }

  if (FHint) {
    // The missing pieces are laid on by multiplying, so the background's own
    // marks and the grid still show through the ghost: plainly, each channel
    // becomes Picture * Ghost / 255, and white ghost paper changes nothing.
    if (!FGhost || !FGhostValid || FGhost->Width() != W || FGhost->Height() != H || FGhostOrigin != O ||
        FGhostScale != FScale) {
      if (!FGhost)
        FGhost = std::make_unique<TBitmap>();
      FGhost->SetSize(W, H); // white
      PaintHint(FGhost->Canvas(), O, true);
      FGhostOrigin = O;
      FGhostScale = FScale;
      FGhostValid = true;
    }
    const TBitmap& Ghost = *FGhost;
    for (int32_t Y = 0; Y < H; ++Y) {
      uint8_t* P = Bitmap.ScanLine(Y);
      const uint8_t* G = Ghost.ScanLine(Y);
      // Only pixels where the ghost is not white change. For example, a picture byte of 200 under
      // a ghost byte of 191 becomes (38200 + 127) / 255 = 150.
      for (int32_t I = 0; I < W * 3; ++I)
        if (G[I] != 255)
          P[I] = static_cast<uint8_t>((P[I] * G[I] + 127) / 255);
    }
  }
  // The list is painted after the ghost and before the extra pieces. So missing pieces lie under
  // the drawing, and extra ones lie over it.
  List.Paint(Bitmap.Canvas(), O.X, O.Y, FScale);
  if (FHint)
    PaintHint(Bitmap.Canvas(), O, false);

  // The turtle picture for the current direction is drawn last, centred on the turtle's pixel.
  if (const TPixels* P = ObjectPicture(Turtle.Direction())) {
    const int64_t CX = int64_t{O.X} + int64_t{Turtle.X()} * FScale;
    const int64_t CY = int64_t{O.Y} + int64_t{Turtle.Y()} * FScale;
    // L and T use the integer halves of the picture's size. They stay in 64 bits until the bounds
    // test shows the picture overlaps the bitmap.
    const int64_t L = CX - P->Width() / 2;
    const int64_t T = CY - P->Height() / 2;
    // A turtle far outside the area is not drawn (and no coordinate overflows).
    if (L < W && T < H && L + P->Width() > 0 && T + P->Height() > 0)
      Bitmap.Canvas().Draw(static_cast<int32_t>(L), static_cast<int32_t>(T), *P);
  }
}

} // namespace kreslio
